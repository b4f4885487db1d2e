#include "app/StatisticsText.h"

#include <cmath>
#include <string_view>

#include <fmt/format.h>

namespace ornavel {

namespace {

constexpr int kSignificantDigits = 4;
constexpr int kDecimals = 2;

// The value rounded to the significant digits, as "d.ddde±x" (exactly, ties to even).
std::string Scientific(double value) {
  return fmt::format("{:.{}e}", value, kSignificantDigits - 1);
}

int ExponentOf(const std::string& scientific) {
  return std::stoi(scientific.substr(scientific.find('e') + 1));
}

struct TDigits {
  std::string integer;
  std::string fraction;
};

// The digits of "d.ddde±x" placed around the point, the fraction padded to kDecimals.
TDigits FromScientific(const std::string& scientific) {
  const std::string digits = scientific.substr(0, 1) + scientific.substr(2, kSignificantDigits - 1);
  const auto integerDigits = static_cast<std::size_t>(ExponentOf(scientific) + 1);
  TDigits split{digits.substr(0, integerDigits),
                integerDigits < digits.size() ? digits.substr(integerDigits) : std::string()};
  split.integer.resize(integerDigits, '0');
  split.fraction.resize(kDecimals, '0');
  return split;
}

// The value rounded to kDecimals (only values below 100 come here).
TDigits FromFixed(double value) {
  const std::string fixed = fmt::format("{:.{}f}", value, kDecimals);
  const std::size_t point = fixed.find('.');
  return {fixed.substr(0, point), fixed.substr(point + 1)};
}

// "1234567" → "1 234 567".
std::string GroupThousands(std::string_view digits) {
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ' ';
    grouped += digits[i];
  }
  return grouped;
}

}  // namespace

std::string MeanFitnessText(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (value == 0) value = 0;  // no "-0.00"
  const bool negative = value < 0;
  const double magnitude = std::fabs(value);
  // Below 100 the two decimals are the coarser limit, from 100 on the four digits are; either
  // way the value is rounded once, from its exact binary value.
  const std::string scientific = Scientific(magnitude);
  const bool digitsLimit = kSignificantDigits - (ExponentOf(scientific) + 1) < kDecimals;
  const TDigits digits = digitsLimit ? FromScientific(scientific) : FromFixed(magnitude);
  return (negative ? "-" : "") + GroupThousands(digits.integer) + "." + digits.fraction;
}

}  // namespace ornavel
