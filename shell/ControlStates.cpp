/*
 * Sets the main window's command flags for one of four states and returns what the open task
 * windows should be told. ApplyControlState hands each state to its own helper. Each helper writes
 * only the flags its state governs, so the resulting flags also depend on the state applied
 * before.
 */
#include "shell/ControlStates.h"

namespace ornavel {

namespace {

// Idle enables every control except stop; stepping and running also need birds, so with an empty
// population only those stay off.
TTaskWindowsCall ApplyIdle(TControlStates& s, bool hasBirds) {
  s.mapMenu = true;
  s.addBirds = true;
  s.resetItem = true;
  s.stepItems = hasBirds;
  s.stopItem = false;
  s.populationPreferences = true;
  s.replayItem = true;
  s.tasksMenu = true;
  s.stepButtons = hasBirds;
  s.runButtonShown = true;
  s.runButton = hasBirds;
  s.stopButtonShown = false;
  s.stopButton = false;
  s.resetButton = true;
  return TTaskWindowsCall::Idle;
}

TTaskWindowsCall ApplySimulationBusy(TControlStates& s) {
  s.mapMenu = false;
  s.addBirds = false;
  s.resetItem = false;
  s.stepItems = false;
  s.stopItem = true;
  s.populationPreferences = false;
  s.replayItem = false;
  s.tasksMenu = false;
  s.stepButtons = false;
  s.runButtonShown = false;
  s.runButton = false;
  s.stopButtonShown = true;
  s.stopButton = true;
  s.resetButton = false;
  return TTaskWindowsCall::Busy;
}

// Map busy only disables controls; the entries it leaves alone, such as the shown run and stop
// buttons, keep what the last state set.
TTaskWindowsCall ApplyMapBusy(TControlStates& s) {
  s.mapMenu = false;
  s.populationMenu = false;
  s.tasksMenu = false;
  s.stepButtons = false;
  s.runButton = false;
  s.stopButton = false;
  s.resetButton = false;
  return TTaskWindowsCall::None;
}

// Map done reopens what the map worker closed but leaves the add-birds, reset, stop-item and
// preference flags as they were.
TTaskWindowsCall ApplyMapDone(TControlStates& s, bool hasBirds) {
  s.mapMenu = true;
  s.populationMenu = true;
  s.replayItem = true;
  s.tasksMenu = true;
  // A new grid may have taken every bird: no step may start on an empty population.
  s.stepItems = hasBirds;
  s.stepButtons = hasBirds;
  s.runButton = hasBirds;
  s.stopButton = false;
  s.resetButton = true;
  return TTaskWindowsCall::None;
}

}  // namespace

TTaskWindowsCall ApplyControlState(TControlStates& states, TControlState state, bool hasBirds) {
  switch (state) {
    case TControlState::Idle: return ApplyIdle(states, hasBirds);
    case TControlState::SimulationBusy: return ApplySimulationBusy(states);
    case TControlState::MapBusy: return ApplyMapBusy(states);
    case TControlState::MapDone: return ApplyMapDone(states, hasBirds);
  }
  // Reached only for a value outside the four enumerators; the task windows are then told nothing.
  return TTaskWindowsCall::None;
}

}  // namespace ornavel
