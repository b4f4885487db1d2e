// Which commands the program offers in each of its four states. The states follow the workers:
// idle, a simulation running (steps or a replay), a map worker running, a map worker done. An
// entry a state leaves alone keeps the value the previous state gave it. Every front end takes
// the enabled state of its menus, buttons and task windows from Allowed, so a command that
// depends on the state is one row of the command table plus its control.
#pragma once

#include <cstdint>

namespace ornavel {

enum class TControlState { Idle, SimulationBusy, MapBusy, MapDone };

struct TControlStates {
  bool mapMenu = true;
  bool populationMenu = true;
  bool addBirds = true;         // "Přidej ptáky…"
  bool resetItem = true;        // "Reset"
  bool stepItems = false;       // "Krok", "Kroky…", "Spustit", the step demonstration
  bool stopItem = false;        // "Pozastavit"
  bool populationPreferences = true;
  bool replayItem = true;       // population "Nahrát…"
  bool tasksMenu = true;
  // The run and stop buttons share one place on the tool bar.
  bool runButtonShown = true;
  bool stopButtonShown = false;

  friend bool operator==(const TControlStates&, const TControlStates&) = default;
};

// Applies one state; hasBirds tells whether the population is not empty. The map-done state
// also sets the step items, since a map loaded under the birds may have left none.
void ApplyControlState(TControlStates& states, TControlState state, bool hasBirds);

// Every command whose availability depends on the state, in the order of kCommandRules.
enum class TCommand : uint8_t {
  MapNew,
  MapSave,
  MapLoad,
  MapRefitness,
  MapPreferences,
  AddBirds,
  Reset,
  Step,
  Steps,
  Run,
  Stop,
  PopulationPreferences,
  Replay,
  Task1,
  Task2,
  Task3,
  Exit,
  StepAnimation,
  PreferencesSave,  // a task window's "Uložit…"
  PreferencesLoad,  // a task window's "Nahrát…"
};

struct TCommandRule {
  TCommand command;
  const char* name;  // for messages and tests
  // The command is offered when both entries are set (a missing one counts as set).
  bool TControlStates::*menu;
  bool TControlStates::*item;
  // Refused while any worker is at work: it would start a second one or change the model
  // under it.
  bool needsFreeModel;
};

inline constexpr TCommandRule kCommandRules[] = {
    {TCommand::MapNew, "MapNew", &TControlStates::mapMenu, nullptr, true},
    {TCommand::MapSave, "MapSave", &TControlStates::mapMenu, nullptr, true},
    {TCommand::MapLoad, "MapLoad", &TControlStates::mapMenu, nullptr, true},
    {TCommand::MapRefitness, "MapRefitness", &TControlStates::mapMenu, nullptr, true},
    {TCommand::MapPreferences, "MapPreferences", &TControlStates::mapMenu, nullptr, true},
    {TCommand::AddBirds, "AddBirds", &TControlStates::populationMenu, &TControlStates::addBirds,
     true},
    {TCommand::Reset, "Reset", &TControlStates::populationMenu, &TControlStates::resetItem, true},
    {TCommand::Step, "Step", &TControlStates::populationMenu, &TControlStates::stepItems, true},
    {TCommand::Steps, "Steps", &TControlStates::populationMenu, &TControlStates::stepItems, true},
    {TCommand::Run, "Run", &TControlStates::populationMenu, &TControlStates::stepItems, true},
    {TCommand::Stop, "Stop", &TControlStates::populationMenu, &TControlStates::stopItem, false},
    {TCommand::PopulationPreferences, "PopulationPreferences", &TControlStates::populationMenu,
     &TControlStates::populationPreferences, true},
    {TCommand::Replay, "Replay", &TControlStates::populationMenu, &TControlStates::replayItem,
     true},
    {TCommand::Task1, "Task1", &TControlStates::tasksMenu, nullptr, true},
    {TCommand::Task2, "Task2", &TControlStates::tasksMenu, nullptr, true},
    {TCommand::Task3, "Task3", &TControlStates::tasksMenu, nullptr, true},
    {TCommand::Exit, "Exit", &TControlStates::tasksMenu, nullptr, false},
    {TCommand::StepAnimation, "StepAnimation", &TControlStates::populationMenu,
     &TControlStates::stepItems, true},
    // Saving only reads the preferences; loading goes through the change gate. Both wait for
    // the idle state all the same, as the other population commands do.
    {TCommand::PreferencesSave, "PreferencesSave", &TControlStates::populationMenu,
     &TControlStates::populationPreferences, false},
    {TCommand::PreferencesLoad, "PreferencesLoad", &TControlStates::populationMenu,
     &TControlStates::populationPreferences, false},
};

const TCommandRule& CommandRule(TCommand command);

// Whether the command may run now. At most one worker is ever at work: a command that would
// start one, or change the model, is refused while one is.
bool Allowed(const TControlStates& states, TCommand command, bool workerRunning);

}  // namespace ornavel
