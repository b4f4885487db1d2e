// The expected availability of every state-dependent command after a sequence of control
// states, shared by the table test of the application layer and the main window's test, which
// drives its menus, tool bar and task windows into the same states.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "app/ControlStates.h"

namespace ornavel::test {

struct TControlStateCase {
  const char* name;
  std::vector<TControlState> sequence;  // applied from a new window's idle state
  bool birds;
  bool workerRunning;
  // One letter per command in the order of kCommandRules: 1 allowed, 0 refused.
  std::string allowed;
};

// Column order: map new, save, load, refitness, preferences | add birds, reset, step, steps,
// run, stop, population preferences, replay | task 1–3, exit | step animation | task
// preferences save, load.
inline const std::vector<TControlStateCase>& ControlStateCases() {
  using S = TControlState;
  static const std::vector<TControlStateCase> cases = {
      {"idle, no birds", {S::Idle}, false, false, "11111" "11000011" "1111" "0" "11"},
      {"idle, birds", {S::Idle}, true, false, "11111" "11111011" "1111" "1" "11"},
      {"simulation", {S::Idle, S::SimulationBusy}, true, false,
       "00000" "00000100" "0000" "0" "00"},
      {"map busy", {S::Idle, S::MapBusy}, true, false, "00000" "00000000" "0000" "0" "00"},
      {"map done, birds", {S::Idle, S::MapBusy, S::MapDone}, true, false,
       "11111" "11111011" "1111" "1" "11"},
      {"map done, none", {S::Idle, S::MapBusy, S::MapDone}, false, false,
       "11111" "11000011" "1111" "0" "11"},
      {"map done, then a run", {S::Idle, S::MapBusy, S::MapDone, S::SimulationBusy}, true, false,
       "00000" "00000100" "0000" "0" "00"},
      // The last hand-over of a worker has set the idle state; the worker has not yet ended.
      {"idle, worker ending", {S::Idle, S::SimulationBusy, S::Idle}, true, true,
       "00000" "00000000" "0001" "0" "11"},
      {"simulation, worker at work", {S::Idle, S::SimulationBusy}, true, true,
       "00000" "00000100" "0000" "0" "00"},
  };
  return cases;
}

inline TControlStates StatesOf(const TControlStateCase& c) {
  TControlStates states;
  for (TControlState state : c.sequence) ApplyControlState(states, state, c.birds);
  return states;
}

inline std::size_t CommandCount() {
  return std::size(kCommandRules);
}

}  // namespace ornavel::test
