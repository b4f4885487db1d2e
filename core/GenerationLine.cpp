/*
 * Writes a bird's generation line field by field and splits such a line back into trimmed
 * comma-separated fields. AppendGenerationLine stops after fitness for Hatchery and after memory
 * for every kind but ImprintProb. The reader keeps the fields as strings, parses the position at
 * construction and parses fields 4 and 5 only on request.
 */
#include "core/GenerationLine.h"

namespace ornavel {

void AppendGenerationLine(std::string& text, const TGenerationLine& line) {
  text += StrategyWord(line.kind);
  text += ", ";
  text += std::to_string(line.position.x);
  text += ", ";
  text += std::to_string(line.position.y);
  text += ", ";
  text += FormatReal(line.fitness);
  // A Hatchery line ends after fitness, as in "Hatchery, 3, 4, 57".
  if (line.kind == TBirdKind::Hatchery) return;
  text += ", ";
  AppendMemoryField(text, line.memory);
  if (line.kind != TBirdKind::ImprintProb) return;
  text += ", ";
  AppendProbabilityField(text, line.probabilities);
}

void AppendMemoryField(std::string& text, std::span<const int32_t> signs) {
  // Each sign is led by a space, so {2, 5} gives " 2 5" and an empty memory gives nothing after
  // the ", ".
  for (const int32_t sign : signs) {
    text += ' ';
    text += std::to_string(sign);
  }
}

void AppendProbabilityField(std::string& text,
                            std::span<const std::pair<int32_t, double>> probabilities) {
  for (const auto& [sign, probability] : probabilities) {
    text += ' ';
    text += std::to_string(sign);
    text += ':';
    text += FormatReal(probability);
  }
}

namespace {

std::string Trim(std::string_view text) {
  const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// Pieces between the separators; empty pieces are dropped.
std::vector<std::string_view> SplitDroppingEmpty(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  // The loop runs once more with start equal to the size, so the last piece is found. "a,,b" gives
  // "a" and "b".
  while (start <= text.size()) {
    std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

}  // namespace

TGenerationLineReader::TGenerationLineReader(std::string_view line) {
  // Empty pieces are dropped before trimming. A ",," therefore shifts the later fields left, while
  // a blank-only piece survives as an empty field.
  for (const std::string_view field : SplitDroppingEmpty(line, ',')) fields_.push_back(Trim(field));
  if (fields_.size() < 3) throw Error("List index out of bounds (2)");
  position_.y = StrToInt(fields_[2]);
  position_.x = StrToInt(fields_[1]);
}

std::string_view TGenerationLineReader::Field(std::size_t index) const {
  // A missing field reads as empty, so Memory on a Hatchery line returns no signs.
  return index < fields_.size() ? std::string_view(fields_[index]) : std::string_view();
}

std::vector<int32_t> TGenerationLineReader::Memory() const {
  std::vector<int32_t> signs;
  for (const std::string_view piece : SplitDroppingEmpty(Field(4), ' '))
    signs.push_back(StrToInt(piece));
  return signs;
}

std::vector<std::pair<int32_t, double>> TGenerationLineReader::Probabilities() const {
  std::vector<std::pair<int32_t, double>> probabilities;
  for (const std::string_view piece : SplitDroppingEmpty(Field(5), ' ')) {
    const auto colon = piece.find(':');
    const double probability =
        StrToFloat(colon == std::string_view::npos ? std::string_view() : piece.substr(colon + 1));
    probabilities.emplace_back(StrToInt(piece.substr(0, colon)), probability);
  }
  return probabilities;
}

}  // namespace ornavel
