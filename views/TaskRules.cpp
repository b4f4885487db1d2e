/*
 * Turns the text typed into a guided task's box into a TTaskAnswer. An empty text gives the empty
 * answer. A text that does not parse, or whose value lies outside the allowed range, gives a
 * refusal carrying the Czech message. Any other text gives the value.
 */
#include "views/TaskRules.h"

#include "ui/FieldRules.h"
#include "ui/Prompts.h"
#include "core/Utilities.h"

namespace ornavel {

namespace {

// The real in an answer as the number parser reads it; none when it is no number.
std::optional<double> ReadReal(const QString& answer) {
  double value = 0;
  if (!TryStrToFloat(TypedReal(answer), value)) return std::nullopt;
  return value;
}

}  // namespace

TTaskAnswer<int32_t> ReadBirdCount(const QString& answer) {
  // An empty box means nothing to do: the caller gets neither a value nor a message.
  if (answer.isEmpty()) return {};
  if (const std::optional<int32_t> count = ReadInteger(answer)) return {*count, {}};
  return {std::nullopt, "Prosím zadejte celočíselnou hodnotu"};
}

TTaskAnswer<double> ReadYoungMean(const QString& answer) {
  if (answer.isEmpty()) return {};
  const std::optional<double> value = ReadReal(answer);
  if (!value) return {std::nullopt, "Prosím zadejte číselnou hodnotu"};
  // The negated comparison refuses a NaN as well as a negative value, because a NaN compares false
  // with everything.
  if (!(*value >= 0)) return {std::nullopt, "Prosím zadejte nezápornou hodnotu."};
  return {*value, {}};
}

TTaskAnswer<double> ReadMutation(const QString& answer) {
  if (answer.isEmpty()) return {};
  const std::optional<double> value = ReadReal(answer);
  if (!value) return {std::nullopt, "Prosím zadejte číselnou hodnotu"};
  // Both ends belong to the range: 0 and 1 are accepted, 1.0001 is refused.
  if (*value < 0 || *value > 1) return {std::nullopt, "Prosím zadejte hodnotu z intervalu <0-1>."};
  return {*value, {}};
}

}  // namespace ornavel
