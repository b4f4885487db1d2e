// The guided tasks: small windows through which a student adds birds, changes the young mean
// (and in task 3 the mutation probability) and steps, runs, stops and resets a prepared
// scenario. Everything they do is a call into the model, its bird preferences or the main
// window.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/Birds.h"
#include "views/Module.h"

class QFontMetrics;
class QLabel;
class QMdiArea;
class QPushButton;

namespace ornavel {

class TModel;
class TPopulationParameters;

// Runs a change of the bird preferences when the simulation allows it: at once while no
// worker runs, else between two steps. The key names the kind of change (TaskChangeKey); a
// later change of the same kind replaces one still waiting.
using TChangeGate = std::function<void(int32_t key, std::function<void()> change)>;
enum class TTaskChange : uint8_t { YoungMean, Mutation, Preferences };
int32_t TaskChangeKey(TTaskChange change, TBirdKind kind = TBirdKind::Evo);

class TTaskWindow : public TModule {
  Q_OBJECT

 public:
  void SetModel(TModel* model) { Model = model; }
  // The preferences shown and changed; ShowParameters follows.
  void SetParameters(TPopulationParameters* parameters);
  // How changes reach the preferences; without a gate they are made at once.
  void SetChangeGate(TChangeGate gate) { changeGate_ = std::move(gate); }

  // The young means (and mutation probabilities) of the shown strategies.
  void ShowParameters();
  // Enables the buttons the main window's control state offers; during a run the young-mean
  // and mutation buttons act, and the run button stops.
  void ShowControlStates();
  // The bird counts, and the buttons.
  void RefreshValues();
  // Enlarges the window where its controls need more room than it has.
  void GrowToContent();
  // The frame size that shows every control.
  QSize NeededSize() const;

 protected:
  TTaskWindow(QMdiArea* area, IMainForm& mainForm, const QString& caption);

  // A strategy's controls. The suffix names them after their block ("E", "H", "I", "IP"; none
  // in task 1): BC…Value, btnAdd…, YM…Value, btnSetYM…, Mut…Value, btnSetMut….
  void AddBlock(TBirdKind kind, int top, const QString& header, const QString& suffix,
                bool mutation);
  // The right column: btnStep, btnRunStop, btnReset, and btnSave, btnLoad when asked.
  void AddCommands(bool saveAndLoad);

 private:
  // Where the columns stand: the designed places, moved right where this font's texts need
  // more room.
  struct TColumns {
    int value = 114;
    int button = 166;
    int buttonWidth = 140;
    int command = 336;
    int commandWidth = 75;
  };
  static TColumns MeasureColumns(const QFontMetrics& metrics);

  struct TBlock {
    TBirdKind kind;
    QLabel* count;
    QLabel* youngMean;
    QLabel* mutation;  // none without a mutation row
    QPushButton* add;
    QPushButton* setYoungMean;
    QPushButton* setMutation;
  };

  QLabel* AddLabel(const QString& text, int left, int top, const QString& name = {});
  QLabel* AddValue(const QString& text, int top, int height, const QString& name);
  QPushButton* AddButton(const QString& text, int left, int top, int width, const QString& name);
  void Change(int32_t key, std::function<void()> change);

  void AddBirds(const TBlock& block);
  void SetYoungMean(const TBlock& block);
  void SetMutation(const TBlock& block);
  void RunStop();
  void SavePreferences();
  void LoadPreferences();

  TColumns columns_;
  std::vector<TBlock> blocks_;
  QPushButton* btnStep = nullptr;
  QPushButton* btnRunStop = nullptr;
  QPushButton* btnReset = nullptr;
  QPushButton* btnSave = nullptr;
  QPushButton* btnLoad = nullptr;
  TPopulationParameters* Parameters = nullptr;
  TModel* Model = nullptr;
  TChangeGate changeGate_;
};

// "Úloha 1": imprinting birds only.
class TTask1 final : public TTaskWindow {
  Q_OBJECT

 public:
  TTask1(QMdiArea* area, IMainForm& mainForm);
};

// "Úloha 2": all four strategies.
class TTask2 final : public TTaskWindow {
  Q_OBJECT

 public:
  TTask2(QMdiArea* area, IMainForm& mainForm);
};

// "Úloha 3": inheritance, imprinting and predetermined imprinting, with mutation.
class TTask3 final : public TTaskWindow {
  Q_OBJECT

 public:
  TTask3(QMdiArea* area, IMainForm& mainForm);
};

}  // namespace ornavel
