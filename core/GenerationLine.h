// A bird's line in a generation file:
//   "<word>, <x>, <y>, <fitness>[, <memory>[, <probabilities>]]"
// The memory (" 2 5": the remembered sign indices) follows for the strategies that remember,
// the probabilities (" 0:0.5 1:0": every sign with its probability) for ImprintProb alone.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Birds.h"
#include "core/Utilities.h"

namespace ornavel {

// What a bird writes of itself.
struct TGenerationLine {
  TBirdKind kind = TBirdKind::Evo;
  TPoint position;
  double fitness = 0;
  std::vector<int32_t> memory;                            // in sign-index order
  std::vector<std::pair<int32_t, double>> probabilities;  // sign, probability
};

// Appends the line, without a line end.
void AppendGenerationLine(std::string& text, const TGenerationLine& line);
// Append one field: " 2 5", " 0:0.5 1:0".
void AppendMemoryField(std::string& text, std::span<const int32_t> signs);
void AppendProbabilityField(std::string& text,
                            std::span<const std::pair<int32_t, double>> probabilities);

// A line as read. The position is read at once; the memory and the probabilities only when a
// bird asks for them, after it has taken its nest, so that a line fails on its first fault in
// that order.
class TGenerationLineReader {
 public:
  // Raises "List index out of bounds (2)" for fewer than three fields, else the number error of
  // y, then of x.
  explicit TGenerationLineReader(std::string_view line);

  // Nothing for a word of no strategy.
  std::optional<TBirdKind> Kind() const { return StrategyFromWord(fields_[0]); }
  TPoint Position() const { return position_; }
  // The signs of the memory field in the order given; raises the error of a bad number.
  std::vector<int32_t> Memory() const;
  // Sign and probability of every piece "sign:probability" of the probability field, the
  // probability read first; raises the error of a bad number.
  std::vector<std::pair<int32_t, double>> Probabilities() const;

 private:
  std::string_view Field(std::size_t index) const;

  std::vector<std::string> fields_;
  TPoint position_;
};

}  // namespace ornavel
