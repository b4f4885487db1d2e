#include "app/StatisticsText.h"

#include <gtest/gtest.h>

#include <limits>

namespace ornavel {
namespace {

TEST(StatisticsTextTest, MeanFitnessRoundsOnceToFourDigitsOrTwoDecimals) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {12.3456, "12.35"},           // two decimals
      {1234.6, "1 235.00"},         // four digits, thousands grouped
      {100.0, "100.00"},
      {123.456, "123.50"},          // three digits and one decimal
      {99.996, "100.00"},           // rounds up to the next power of ten
      {1234567.0, "1 235 000.00"},
      {0.123456, "0.12"},           // small: the two decimals are the limit
      {0.004, "0.00"},
      {0.13496, "0.13"},            // one rounding only
      {12.125, "12.12"},            // an exact tie goes to the even digit
      {0.0, "0.00"},
      {-0.0, "0.00"},
      {-1234.6, "-1 235.00"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
  };
  for (const auto& c : cases) EXPECT_EQ(MeanFitnessText(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace ornavel
