// The pause between generations that the speed track bar offers: a position from 0 to 10
// stands for a pause from none to ten seconds, most of the steps below one second, because a
// generation of today's machines takes a few milliseconds and a class must still follow it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace ornavel {

inline constexpr std::array<int32_t, 11> kPausesMs = {0,    50,   100,  200,  300,  500,
                                                      1000, 2000, 3000, 5000, 10000};

// The pause a guided task starts with: five generations a second, so that the first forty
// generations of a lesson take some eight seconds to watch.
inline constexpr int32_t kTaskPauseMs = 200;

// The pause of a track bar position; positions outside the range are held at its ends.
int32_t PauseMs(int position);
// The position whose pause is the longest not above the given one.
int PausePosition(int32_t milliseconds);
// The track bar's label: "Pauza: 0.05 s", "Pauza: 2 s".
std::string PauseText(int32_t milliseconds);

}  // namespace ornavel
