/*
 * Converts between speed track bar positions and pauses in milliseconds, and labels a pause.
 */
#include "app/Pace.h"

#include <algorithm>

#include "core/Utilities.h"

namespace ornavel {

int32_t PauseMs(int position) {
  const int last = static_cast<int>(kPausesMs.size()) - 1;
  return kPausesMs[static_cast<std::size_t>(std::clamp(position, 0, last))];
}

int PausePosition(int32_t milliseconds) {
  int position = 0;
  for (int i = 0; i < static_cast<int>(kPausesMs.size()); ++i) {
    // The table rises, so the last match wins: 250 gives position 3 (200 ms), and negative values
    // give 0.
    if (kPausesMs[static_cast<std::size_t>(i)] <= milliseconds) position = i;
  }
  return position;
}

std::string PauseText(int32_t milliseconds) {
  return "Pauza: " + FormatReal(milliseconds / 1000.0) + " s";
}

}  // namespace ornavel
