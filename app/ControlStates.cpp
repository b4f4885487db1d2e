/*
 * Sets the control flags for each program state and answers, from the command table, whether a
 * command may run. ApplyControlState hands each state to its own setter; the map states change
 * only a few flags and leave the rest as the previous state set them. Allowed looks up a command's
 * row by its enum value and refuses it while a worker runs if it needs a free model. Otherwise it
 * requires both the row's menu flag and its item flag, a null pointer counting as set.
 */
#include "app/ControlStates.h"

#include <cstddef>
#include <iterator>

namespace ornavel {

namespace {

void ApplyIdle(TControlStates& s, bool hasBirds) {
  s.mapMenu = true;
  s.addBirds = true;
  s.resetItem = true;
  s.stepItems = hasBirds;
  s.stopItem = false;
  s.populationPreferences = true;
  s.replayItem = true;
  s.tasksMenu = true;
  s.runButtonShown = true;
  s.stopButtonShown = false;
}

void ApplySimulationBusy(TControlStates& s) {
  s.mapMenu = false;
  s.addBirds = false;
  s.resetItem = false;
  s.stepItems = false;
  s.stopItem = true;
  s.populationPreferences = false;
  // No control may start a second worker.
  s.replayItem = false;
  s.tasksMenu = false;
  s.runButtonShown = false;
  s.stopButtonShown = true;
}

// Only the menus are closed; the item flags keep their earlier values until MapDone sets some
// again.
void ApplyMapBusy(TControlStates& s) {
  s.mapMenu = false;
  s.populationMenu = false;
  s.tasksMenu = false;
}

void ApplyMapDone(TControlStates& s, bool hasBirds) {
  s.mapMenu = true;
  s.populationMenu = true;
  s.replayItem = true;
  s.tasksMenu = true;
  // A new grid may have taken every bird: no step may start on an empty population.
  s.stepItems = hasBirds;
}

// CommandRule indexes kCommandRules by the enum's value, so row i must hold command i: Stop is 10,
// and its row is the eleventh.
constexpr bool RulesInEnumOrder() {
  for (std::size_t i = 0; i < std::size(kCommandRules); ++i) {
    if (static_cast<std::size_t>(kCommandRules[i].command) != i) return false;
  }
  return true;
}
static_assert(RulesInEnumOrder(), "kCommandRules lists every command once, in enum order");

}  // namespace

void ApplyControlState(TControlStates& states, TControlState state, bool hasBirds) {
  switch (state) {
    case TControlState::Idle: return ApplyIdle(states, hasBirds);
    case TControlState::SimulationBusy: return ApplySimulationBusy(states);
    case TControlState::MapBusy: return ApplyMapBusy(states);
    case TControlState::MapDone: return ApplyMapDone(states, hasBirds);
  }
}

const TCommandRule& CommandRule(TCommand command) {
  return kCommandRules[static_cast<std::size_t>(command)];
}

bool Allowed(const TControlStates& states, TCommand command, bool workerRunning) {
  const TCommandRule& rule = CommandRule(command);
  if (rule.needsFreeModel && workerRunning) return false;
  return (rule.menu == nullptr || states.*rule.menu) && (rule.item == nullptr || states.*rule.item);
}

}  // namespace ornavel
