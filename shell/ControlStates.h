// Which commands the main window offers in each of its four states. The states follow the
// workers: idle, a simulation running (steps or a replay), a map worker running, a map worker
// done. An entry a state leaves alone keeps the value the previous state gave it.
#pragma once

namespace ornavel {

enum class TControlState { Idle, SimulationBusy, MapBusy, MapDone };

// What the open task windows are told by a state.
enum class TTaskWindowsCall { None, Idle, Busy };

struct TControlStates {
  bool mapMenu = true;
  bool populationMenu = true;
  bool addBirds = true;         // "Přidej ptáky…"
  bool resetItem = true;        // "Reset"
  bool stepItems = false;       // "Krok", "Kroky…", "Spustit"
  bool stopItem = false;        // "Pozastavit"
  bool populationPreferences = true;
  bool replayItem = true;       // population "Nahrát…"
  bool tasksMenu = true;
  bool stepButtons = false;     // the step button and the step demonstration button
  bool runButtonShown = true;
  bool runButton = false;
  bool stopButtonShown = false;
  bool stopButton = false;
  bool resetButton = true;

  friend bool operator==(const TControlStates&, const TControlStates&) = default;
};

// Applies one state to the controls; hasBirds tells whether the population is not empty.
// Beyond the table of states, the replay command is also disabled while a simulation runs, so
// that no control can start a second worker, and the map-done state also sets the step items,
// since a map loaded under the birds may have left none.
TTaskWindowsCall ApplyControlState(TControlStates& states, TControlState state, bool hasBirds);

}  // namespace ornavel
