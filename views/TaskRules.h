// What the answers typed into the guided tasks' boxes mean: a number of birds to add, a young
// mean, a mutation probability — or a refusal with the message to show.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace ornavel {

// An answer: empty (nothing to do), refused (Message says why), or a value.
template <class T>
struct TTaskAnswer {
  std::optional<T> Value;
  QString Message;
  bool Empty() const { return !Value && Message.isEmpty(); }
};

// Any integer; blanks around it allowed. Only a positive count adds birds.
TTaskAnswer<int32_t> ReadBirdCount(const QString& answer);
// A real number ≥ 0.
TTaskAnswer<double> ReadYoungMean(const QString& answer);
// A real number from 0 to 1.
TTaskAnswer<double> ReadMutation(const QString& answer);

}  // namespace ornavel
