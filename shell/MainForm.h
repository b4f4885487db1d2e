// The program's main window: it owns the model, offers every command through its menus and tool
// bar, runs the long ones on workers, keeps the status bar current and serves the child windows.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ControlStates.h"
#include "app/Jobs.h"
#include "app/Seed.h"
#include "app/Session.h"
#include "shell/Artwork.h"
#include "views/IMainForm.h"
#include "shell/StepAnimation.h"
#include "shell/WorkerHost.h"
#include "shell/ViewSet.h"
#include "core/Utilities.h"

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QSlider;
class QTimer;
class QToolButton;

namespace ornavel {

class THelpForm;
class TMBirdsInfo;
class TTaskWindow;
class TMGraph;
class TMMap;
class TMPatchInfo;
class TModel;
class TPopulationParameters;

class TMainForm : public QMainWindow, public IMainForm, private IWorkerFrontEnd {
  Q_OBJECT

 public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // --- services for the child windows
  void MapChanged() override;
  void RefreshViews() override;
  void EditDrawOrder() override;
  void ShowLandscapeAndBirds() override;
  void ShowFitness(int32_t radius) override;
  void ShowLandscape() override;
  void ShowPatchInfo(int32_t x, int32_t y) override;
  void ModuleClosed(TModule* module) override;
  void SetIdleState() override;
  void StepSimulation() override;
  void RunSimulation() override;
  void StopSimulation() override;
  void ResetPopulation() override;

  // --- operations of the window
  void ShowStatus();
  void ShowGeneration();
  void ShowGeneration(int32_t generation);
  // Status bar and every view show the generation just made or loaded.
  void StepDone();
  void SetRandSeed(int32_t value) { SetSeed(static_cast<uint32_t>(value)); }
  void CreateViews();
  void ArrangeViews();
  void RefreshGraphs();
  void CloseModule(TModule* module);
  void ShowFitnessDefault() { ShowFitness(0); }
  void PopPreferencesChanged() override;
  std::optional<TUserMessage> AddBirds(TBirdKind kind, int32_t amount) override;
  void SetSimulationBusyState();
  void SetMapBusyState();
  void SetMapDoneState();

  // --- the step animation: its drawing operations, run by hand-over, and its buttons
  void ShowExampleBird();
  void ShowExampleFlap();
  void ShowExampleNest();
  void ShowExampleYoung();
  void ShowExampleSubstep();
  // The animation begins: nothing left of the previous one, the other birds hidden, the
  // show-birds button shown.
  void BeginExample();
  // The animation ends: both bird buttons hidden.
  void EndExample();
  TStepExample& Example() { return Example_; }
  // Seeds the generator for the animation: from the clock, unless a test fixes it.
  void SeedExample() { exampleSeed_(); }
  void SetExampleSeed(std::function<void()> seed) { exampleSeed_ = std::move(seed); }

  // The pause between steps in milliseconds, as the speed track bar shows it.
  int32_t Delay() const override { return Delay_; }
  TModel& Model() { return session_->Model(); }
  TSession& Session() { return *session_; }
  const TControlStates& ControlStates() const { return session_->States(); }
  // Whether a worker is at work; at most one ever is.
  bool WorkerRunning() const override { return host_->Running(); }
  bool Allowed(TCommand command) const override;

  // Runs the action at once when the model may be read (no worker, or inside a hand-over), else
  // at the end of the next hand-over or when the worker ends. A later action under the same key
  // replaces one still waiting, so only the latest request of a kind is kept.
  void WhenModelReady(TWaitingKey key, std::function<void()> action) {
    host_->WhenModelReady(key, std::move(action));
  }
  TWorkerHost& Workers() { return *host_; }

  // --- the child windows, none when closed
  TMGraph* GraphView(TArchiveKind kind) const { return views_->Graph(kind); }
  TMGraph* SizeGraphView() const { return GraphView(TArchiveKind::Size); }
  TMGraph* FitnessGraphView() const { return GraphView(TArchiveKind::Fitness); }
  TMGraph* EvoGraphView() const { return GraphView(TArchiveKind::Evo); }
  TMGraph* ImprintGraphView() const { return GraphView(TArchiveKind::Imprint); }
  TMGraph* ImprintProbGraphView() const { return GraphView(TArchiveKind::ImprintProb); }
  // The help stays open beside the work; opened again, it is the same window where it was.
  THelpForm* HelpWindow() const;
  TMMap* MapViewWindow() const { return views_->Map(); }
  TMBirdsInfo* BirdsInfoView() const { return views_->BirdsInfo(); }
  TMPatchInfo* PatchInfoView() const { return views_->PatchInfo(); }
  QMdiArea* Area() const { return area_; }
  // The open guided task window, none when closed.
  TTaskWindow* TaskWindow() const;
  // Where the task scenarios are looked for (tests use their own).
  void SetTaskFolder(const QString& folder) { taskFolder_ = folder; }
  void CloseTasks();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // --- building the window
  void CreateMenus();
  void CreateToolBar(QWidget* panel);
  void CreateStatusBar();
  // A status panel grows to show its text whole.
  static void FitPanel(QLabel& panel, const QString& text);
  void SetPanelText(int index, const QString& text);
  // A control with a command takes its enabled state from the command table.
  QAction* AddItem(QMenu* menu, const char* name, const QString& caption,
                   void (TMainForm::*operation)(), std::optional<TCommand> command = {},
                   const QKeySequence& shortcut = {});
  QToolButton* AddSpeedButton(QWidget* panel, const char* name, int left, TGlyph glyph,
                              const QString& hint, void (TMainForm::*operation)(),
                              std::optional<TCommand> command = {});
  void FormCreate();

  // --- commands
  void MiMapNewClick();
  void MiMapReFitnessClick();
  void MiMapPreferencesClick();
  void MiMapSaveClick();
  void MiMapLoadClick();
  void MiPopCreateClick();
  // Birds on preferences that are all zero die at once: says so and offers to load some.
  void OfferPreferences();
  void MiPopStepsClick();
  void MiPopPreferencesClick();
  void MiPopLoadClick();
  void MiViewModulesClick();
  void MiViewArrangeClick();
  void MiViewTileClick();
  void MiPrgExitClick();
  void MiTask1Click() { OpenTask(1); }
  void MiTask2Click() { OpenTask(2); }
  void MiTask3Click() { OpenTask(3); }
  void Help1Click();
  void About1Click();
  void TrkSpeedChange(int position);
  void SpdSubstepClick();
  void SpdSubstepBirdsOnOnClick();
  void SpdSubstepBirdsOffClick();

  // --- guided tasks
  // Loads task n's scenario over the current one (after the reset confirmation when there is
  // a population) and opens its window. Damaged or missing scenario files change nothing.
  void OpenTask(int number);
  void FinishTask(int number, const TPopulationParameters& preferences);
  void TellTasks(void (TTaskWindow::*operation)());

  // --- workers
  // Starts the job unless another one is at work (then it is dropped).
  bool StartWorker(std::unique_ptr<TJob> job, std::function<void()> then = {});
  void RunHandover(THandover key) override;
  void JobEnded(const TJob& job, std::exception_ptr error) override;
  void RunShowingErrors(const std::function<void()>& action) override;
  void CloseAgain() override;

  // --- control states
  void ApplyState(TControlState state);
  void ShowControlStates();
  // Whether an answer to a box may still change the model: no worker started and the window
  // is not closed.
  bool ModelStillFree() const;
  // ModelStillFree as the check an edited copy is written back under.
  std::function<bool()> StillFree() const;

  // --- views
  // The arrangement at once, for callers that may read the model now.
  void ArrangeNow();
  // The frame size a task window's controls need.
  QSize TaskSize(TTaskWindow& task) const;
  // The pictures at once, for callers that may read the model now.
  void DrawLandscape();
  void DrawLandscapeAndBirds();
  // The animation's background: the landscape, with the other birds when they are shown.
  void DrawExampleBackground();
  // The animation's painter on the map view; none while the map view is closed.
  std::optional<TExamplePainter> ExamplePainter();

  QTimer* Timer = nullptr;
  QPointer<THelpForm> help_;
  std::unique_ptr<TViewSet> views_;
  QPointer<TTaskWindow> Task1;
  QPointer<TTaskWindow> Task2;
  QPointer<TTaskWindow> Task3;
  // Written by the user-interface thread, read by the workers at their waits.
  std::atomic<int32_t> Delay_ = 0;
  std::unique_ptr<TSession> session_;
  TStepExample Example_;
  std::function<void()> exampleSeed_ = [] { SeedFromClock(); };

  QMdiArea* area_ = nullptr;
  QLabel* statusPanels_[3] = {};
  QSlider* TrkSpeed = nullptr;
  QLabel* LblSpeed = nullptr;
  QToolButton* SpdStep = nullptr;
  QToolButton* SpdRun = nullptr;
  QToolButton* SpdStop = nullptr;
  QToolButton* SpdDestroy = nullptr;
  QToolButton* SpdSubstep = nullptr;
  QToolButton* SpdSubstepBirdsOn = nullptr;
  QToolButton* SpdSubstepBirdsOff = nullptr;
  QMenu* miTasksMenu = nullptr;
  QMenu* MiMapMenu = nullptr;
  QMenu* MiPopulationMenu = nullptr;
  QMenu* MiViewMenu = nullptr;
  QMenu* miHelpMenu = nullptr;
  std::vector<std::pair<QAction*, TCommand>> commandItems_;
  std::vector<std::pair<QToolButton*, TCommand>> commandButtons_;

  QString taskFolder_;
  TWorkerHost* host_ = nullptr;
};

}  // namespace ornavel
