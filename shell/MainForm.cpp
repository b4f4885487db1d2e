/*
 * The main window: it builds menus, tool buttons and a three-panel status bar, and runs every menu
 * item and tool button through ShowingErrors so that a thrown error is shown rather than lost.
 * Long work goes to jobs on a worker host. RunHandover maps each hand-over key a job sends to a
 * window step, and JobEnded restores the controls once the job ends. Commands registered with a
 * TCommand are enabled together by ShowControlStates from the session's allowed set. Reads of a
 * model a worker may hold are wrapped in WhenModelReady. The step animation shares Example_ with
 * TExampleJob and reads it under Example_.Lock.
 */
#include "shell/MainForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSlider>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "shell/AboutForm.h"
#include "core/BirdLinkedList.h"
#include "core/Birds.h"
#include "shell/DataPaths.h"
#include "dialogs/DialogBirdParameters.h"
#include "dialogs/DialogCreateBirds.h"
#include "dialogs/DialogDrawOrder.h"
#include "dialogs/DialogFitness.h"
#include "dialogs/DialogMapNew.h"
#include "views/Graph.h"
#include "shell/HelpForm.h"
#include "views/MapView.h"
#include "core/Model.h"
#include "ui/EditOnCopy.h"
#include "ui/FileKinds.h"
#include "ui/Prompts.h"
#include "views/StatisticsViews.h"
#include "views/Tasks.h"
#include "shell/ExampleJob.h"
#include "app/Messages.h"
#include "app/Pace.h"
#include "app/PreferenceCheck.h"

namespace ornavel {

namespace {

// QString::fromStdString decodes the bytes as UTF-8.
QString FromUtf8(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

// --- building the window ----------------------------------------------------------------------

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName("MainForm");
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* panel = new QWidget(central);
  panel->setObjectName("ToolBarPanel");
  // Holds the 19-pixel buttons placed at top 2, and the 21-pixel slider placed at top 0.
  panel->setFixedHeight(25);
  area_ = new QMdiArea(central);
  layout->addWidget(panel);
  layout->addWidget(area_);
  setCentralWidget(central);
  setWindowIcon(ProgramIcon());
  views_ = std::make_unique<TViewSet>(area_, *this);
  // Resizes of the area reach eventFilter, which rearranges the views until the user places them.
  area_->installEventFilter(this);

  CreateMenus();
  CreateToolBar(panel);
  CreateStatusBar();
  // FormCreate runs last: SetIdleState ends in ShowControlStates, which walks the items and
  // buttons registered above and shows or hides SpdRun and SpdStop.
  FormCreate();
}

void TMainForm::FormCreate() {
  setWindowTitle("Ornavel");
  taskFolder_ = ProgramDataFolder("tasks");
  host_ = new TWorkerHost(this, *this);
  SeedFromClock();
  // The session must exist before SetIdleState, which applies a control state to it.
  session_ = std::make_unique<TSession>();
  SetIdleState();
  // Polls ten times a second; ShowStatus reads only the model's locked values, so it may run while
  // a worker is at work.
  Timer = new QTimer(this);
  connect(Timer, &QTimer::timeout, this, &TMainForm::ShowStatus);
  Timer->start(100);
}

// A command given here is recorded in commandItems_, so ShowControlStates enables the item by the
// session's rules. An item without one, such as those in the view and help menus, is never
// disabled there. The operation is a member-function pointer called on this window inside
// ShowingErrors.
QAction* TMainForm::AddItem(QMenu* menu, const char* name, const QString& caption,
                            void (TMainForm::*operation)(), std::optional<TCommand> command,
                            const QKeySequence& shortcut) {
  QAction* item = menu->addAction(caption);
  item->setObjectName(name);
  item->setShortcut(shortcut);
  connect(item, &QAction::triggered, this,
          [this, operation] { ShowingErrors([this, operation] { (this->*operation)(); }); });
  if (command) {
    item->setProperty("command", static_cast<int>(*command));
    commandItems_.emplace_back(item, *command);
  }
  return item;
}

void TMainForm::CreateMenus() {
  const auto addMenu = [this](const char* name, const QString& caption) {
    QMenu* menu = menuBar()->addMenu(caption);
    menu->setObjectName(name);
    return menu;
  };
  const auto separator = [](QMenu* menu, const char* name) {
    menu->addSeparator()->setObjectName(name);
  };

  using C = TCommand;
  miTasksMenu = addMenu("miTasksMenu", "Úlohy");
  AddItem(miTasksMenu, "miTask1", "Úloha 1", &TMainForm::MiTask1Click, C::Task1);
  AddItem(miTasksMenu, "miTask2", "Úloha 2", &TMainForm::MiTask2Click, C::Task2);
  AddItem(miTasksMenu, "miTask3", "Úloha 3", &TMainForm::MiTask3Click, C::Task3);
  // Exit also carries a command, so the session can hold it back like the others.
  AddItem(miTasksMenu, "MiPrgExit", "Konec", &TMainForm::MiPrgExitClick, C::Exit);

  MiMapMenu = addMenu("MiMapMenu", "Mapa");
  AddItem(MiMapMenu, "MiMapNew", "Nová", &TMainForm::MiMapNewClick, C::MapNew);
  separator(MiMapMenu, "N3");
  AddItem(MiMapMenu, "MiMapSave", "Uložit jako…", &TMainForm::MiMapSaveClick, C::MapSave);
  AddItem(MiMapMenu, "MiMapLoad", "Nahrát…", &TMainForm::MiMapLoadClick, C::MapLoad);
  separator(MiMapMenu, "N4");
  AddItem(MiMapMenu, "MiMapReFitness", "Modifikovat fitness…", &TMainForm::MiMapReFitnessClick,
          C::MapRefitness);
  separator(MiMapMenu, "N5");
  AddItem(MiMapMenu, "MiMapPreferences", "Předvolby…", &TMainForm::MiMapPreferencesClick,
          C::MapPreferences);

  MiPopulationMenu = addMenu("MiPopulationMenu", "Populace");
  AddItem(MiPopulationMenu, "MiPopCreate", "Přidej ptáky…", &TMainForm::MiPopCreateClick,
          C::AddBirds, QKeySequence("Ctrl+C"));
  AddItem(MiPopulationMenu, "MiPopDestroy", "Reset", &TMainForm::ResetPopulation, C::Reset,
          QKeySequence("Ctrl+D"));
  separator(MiPopulationMenu, "N1");
  AddItem(MiPopulationMenu, "MiPopStep", "Krok", &TMainForm::StepSimulation, C::Step);
  AddItem(MiPopulationMenu, "MiPopSteps", "Kroky…", &TMainForm::MiPopStepsClick, C::Steps);
  AddItem(MiPopulationMenu, "MiPopRun", "Spustit", &TMainForm::RunSimulation, C::Run,
          QKeySequence("Ctrl+R"));
  AddItem(MiPopulationMenu, "MiPopStop", "Pozastavit", &TMainForm::StopSimulation, C::Stop,
          QKeySequence("Ctrl+S"));
  separator(MiPopulationMenu, "N2");
  AddItem(MiPopulationMenu, "MiPopPreferences", "Předvolby…", &TMainForm::MiPopPreferencesClick,
          C::PopulationPreferences, QKeySequence("Ctrl+P"));
  separator(MiPopulationMenu, "N6");
  AddItem(MiPopulationMenu, "MiPopLoad", "Nahrát…", &TMainForm::MiPopLoadClick, C::Replay);

  MiViewMenu = addMenu("MiViewMenu", "Zobrazit");
  // These and the help items have no command: they stay enabled in every state.
  AddItem(MiViewMenu, "MiViewModules", "Základní", &TMainForm::MiViewModulesClick);
  AddItem(MiViewMenu, "MiViewArrange", "Uspořádat", &TMainForm::MiViewArrangeClick);
  AddItem(MiViewMenu, "MiViewTile", "Dlaždice", &TMainForm::MiViewTileClick);

  miHelpMenu = addMenu("miHelpMenu", "Nápověda");
  AddItem(miHelpMenu, "Help1", "Nápověda", &TMainForm::Help1Click);
  AddItem(miHelpMenu, "About1", "O programu", &TMainForm::About1Click);
}

// Same wiring as AddItem, for a 19 by 19 auto-raise button at the given left edge on the tool
// panel.
QToolButton* TMainForm::AddSpeedButton(QWidget* panel, const char* name, int left, TGlyph glyph,
                                       const QString& hint, void (TMainForm::*operation)(),
                                       std::optional<TCommand> command) {
  auto* button = new QToolButton(panel);
  button->setObjectName(name);
  button->setAutoRaise(true);
  button->setGeometry(left, 2, 19, 19);
  button->setIconSize(QSize(19, 19));
  button->setIcon(ToolGlyph(glyph));
  button->setToolTip(hint);
  button->setAccessibleName(hint);
  connect(button, &QToolButton::clicked, this,
          [this, operation] { ShowingErrors([this, operation] { (this->*operation)(); }); });
  if (command) {
    button->setProperty("command", static_cast<int>(*command));
    commandButtons_.emplace_back(button, *command);
  }
  return button;
}

void TMainForm::CreateToolBar(QWidget* panel) {
  SpdStep = AddSpeedButton(panel, "SpdStep", 5, TGlyph::Step, "Jeden krok simulace",
                           &TMainForm::StepSimulation, TCommand::Step);
  SpdRun = AddSpeedButton(panel, "SpdRun", 24, TGlyph::Run, "Spustit simulaci (Ctrl + R)",
                          &TMainForm::RunSimulation, TCommand::Run);
  // Shares left 24 with SpdRun; runButtonShown and stopButtonShown decide which of the two shows,
  // and Stop starts hidden.
  SpdStop = AddSpeedButton(panel, "SpdStop", 24, TGlyph::Stop, "Pozastavit simulaci (Ctrl + S)",
                           &TMainForm::StopSimulation, TCommand::Stop);
  SpdStop->hide();
  SpdDestroy = AddSpeedButton(panel, "SpdDestroy", 43, TGlyph::Destroy, "Reset (Ctrl + D)",
                              &TMainForm::ResetPopulation, TCommand::Reset);

  TrkSpeed = new QSlider(Qt::Horizontal, panel);
  TrkSpeed->setObjectName("TrkSpeed");
  TrkSpeed->setGeometry(88, 0, 150, 21);
  // Eleven positions; PauseMs turns a position into the pause in milliseconds kept in Delay_.
  TrkSpeed->setRange(0, 10);
  TrkSpeed->setPageStep(1);
  TrkSpeed->setTickPosition(QSlider::TicksBelow);
  TrkSpeed->setToolTip("Pauza mezi kroky (sekundy)");
  TrkSpeed->setAccessibleName("Pauza mezi kroky");
  connect(TrkSpeed, &QSlider::valueChanged, this, &TMainForm::TrkSpeedChange);
  LblSpeed = new QLabel(panel);
  LblSpeed->setObjectName("LblSpeed");
  // QRect::right() is left plus width minus one, so 88 + 150 - 1 = 237, and the label starts at x
  // 241.
  LblSpeed->move(TrkSpeed->geometry().right() + 4, 4);
  // Called by hand because setting up the slider emits no valueChanged for its starting value;
  // this sets Delay_ and the label text.
  TrkSpeedChange(TrkSpeed->value());
  // The buttons after the label stand clear of its longest text.
  const int substepLeft =
      LblSpeed->x() +
      LblSpeed->fontMetrics().horizontalAdvance(QString::fromStdString(PauseText(kPausesMs[1]))) +
      10;

  // substepLeft is measured from the font and not from the label's current size, so it holds
  // whatever text the label shows first.
  SpdSubstep = AddSpeedButton(panel, "SpdSubstep", substepLeft, TGlyph::Substep,
                              "Ukázka jednoho kroku simulace", &TMainForm::SpdSubstepClick,
                              TCommand::StepAnimation);
  // BirdsOn and BirdsOff share one place. BeginExample shows On, each click swaps the two, and
  // EndExample hides both. Neither has a command, so control states never disable them.
  SpdSubstepBirdsOn =
      AddSpeedButton(panel, "SpdSubstepBirdsOn", substepLeft + 24, TGlyph::BirdsOn,
                     "Show other birds on map", &TMainForm::SpdSubstepBirdsOnOnClick);
  SpdSubstepBirdsOn->hide();
  SpdSubstepBirdsOff =
      AddSpeedButton(panel, "SpdSubstepBirdsOff", substepLeft + 24, TGlyph::BirdsOff,
                     "Hide other birds on map", &TMainForm::SpdSubstepBirdsOffClick);
  SpdSubstepBirdsOff->hide();
  // Their hints stay English; tools read them in Czech.
  SpdSubstepBirdsOn->setAccessibleName("Zobrazit ostatní ptáky na mapě");
  SpdSubstepBirdsOff->setAccessibleName("Skrýt ostatní ptáky na mapě");
}

void TMainForm::CreateStatusBar() {
  // The designed widths, widened at once for the longest texts of a usual run, so that the
  // panels do not jump while it goes on.
  const int widths[3] = {200, 100, 100};
  const QString longest[3] = {"přidávání nových jedinců do populace", "Generace: 9999999",
                              "Hledající: 9999999 Hnízdící: 9999999"};
  // Panel 0 shows the status text, panel 1 the generation and panel 2 the searching and nesting
  // counts, as SetPanelText's callers use them.
  for (int i = 0; i < 3; ++i) {
    statusPanels_[i] = new QLabel(statusBar());
    statusPanels_[i]->setObjectName(QString("StatusPanel%1").arg(i));
    statusPanels_[i]->setFixedWidth(widths[i]);
    statusBar()->addWidget(statusPanels_[i]);
    FitPanel(*statusPanels_[i], longest[i]);
  }
}

void TMainForm::FitPanel(QLabel& panel, const QString& text) {
  // Grows only: a panel that shrank with every shorter count would shake the ones beside it.
  const QMargins margins = panel.contentsMargins();
  const int needed = panel.fontMetrics().horizontalAdvance(text) + margins.left() +
                     margins.right() + 2 * panel.margin() + 2 * panel.frameWidth() + 6;
  // setFixedWidth also sets the minimum, so minimumWidth is the width last set, and the comparison
  // lets a panel only widen.
  if (needed > panel.minimumWidth()) panel.setFixedWidth(needed);
}

void TMainForm::SetPanelText(int index, const QString& text) {
  QLabel& panel = *statusPanels_[index];
  // Fitted before the text is set, so the panel never shows a clipped text for a moment.
  FitPanel(panel, text);
  panel.setText(text);
}

// --- status bar -------------------------------------------------------------------------------

void TMainForm::ShowStatus() {
  // Only the model's locked values: a worker may be at work.
  QString status = FromUtf8(Model().GetStatus());
  // A pending close outranks a stop, and both outrank the model's own status text.
  if (host_->ClosePending()) {
    status = QStringLiteral("Ukončování…");
  } else if (host_->Stopping()) {
    status = QStringLiteral("Zastavování…");
  }
  SetPanelText(0, status);
  QString counters;
  // A count of zero is left out; with both at zero panel 2 is empty but keeps its width.
  if (const int32_t searching = Model().GetSearchingCount(); searching > 0) {
    counters += "Hledající: " + QString::number(searching) + " ";
  }
  if (const int32_t nesting = Model().GetNestCount(); nesting > 0) {
    counters += "Hnízdící: " + QString::number(nesting);
  }
  SetPanelText(2, counters);
}

void TMainForm::ShowGeneration() {
  ShowGeneration(Model().GetGeneration());
}

// The overload lets RefreshViews show the generation from its snapshot instead of asking the model
// again.
void TMainForm::ShowGeneration(int32_t generation) {
  SetPanelText(1, "Generace: " + QString::number(generation));
}

void TMainForm::StepDone() {
  ShowStatus();
  RefreshViews();
}

// --- workers ----------------------------------------------------------------------------------

bool TMainForm::StartWorker(std::unique_ptr<TJob> job, std::function<void()> then) {
  // A null job or a start the host refuses leaves the session and the controls as they were and
  // returns false.
  if (job == nullptr || !host_->Start(std::move(job), std::move(then))) return false;
  // Marked running before ShowControlStates, so the commands a job holds back go disabled at once.
  session_->SetWorkerRunning(true);
  ShowControlStates();
  return true;
}

// Each case returns the result of a void call; a key without a case does nothing.
void TMainForm::RunHandover(THandover key) {
  switch (key) {
    case THandover::SimulationBusy: return SetSimulationBusyState();
    case THandover::Idle: return SetIdleState();
    case THandover::MapBusy: return SetMapBusyState();
    case THandover::MapDone: return SetMapDoneState();
    case THandover::MapChanged: return MapChanged();
    case THandover::RefreshViews: return RefreshViews();
    case THandover::StepDone: return StepDone();
    case THandover::ShowFitnessDefault: return ShowFitnessDefault();
    case THandover::ExampleBegin: return BeginExample();
    case THandover::ExampleBird: return ShowExampleBird();
    case THandover::ExampleFlap: return ShowExampleFlap();
    case THandover::ExampleNest: return ShowExampleNest();
    case THandover::ExampleYoung: return ShowExampleYoung();
    case THandover::ExampleSubstep: return ShowExampleSubstep();
    case THandover::ExampleEnd: return EndExample();
  }
}

void TMainForm::RunShowingErrors(const std::function<void()>& action) {
  ShowingErrors(action);
}

void TMainForm::JobEnded(const TJob& job, std::exception_ptr error) {
  // The commands a running job held back are offered again.
  session_->SetWorkerRunning(false);
  ShowControlStates();
  if (!error) return;
  // Rethrowing is how the object inside the exception_ptr is reached: a std::exception goes to
  // ShowError, and anything else gets a generic error box.
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    ShowError(e);
  } catch (...) {
    Prompts().ErrorBox("Neznámá chyba.");
  }
  // The job stopped half-way; its end state never came, and the views may lag behind what the
  // model holds (a step whose recording failed).
  if (job.MapWork()) SetMapDoneState();
  SetIdleState();
  RefreshViews();
}

void TMainForm::CloseAgain() {
  // A zero-delay single shot runs close() from the event loop, after the current call has
  // returned.
  QTimer::singleShot(0, this, &QWidget::close);
}

void TMainForm::StepSimulation() {
  StartWorker(session_->Steps(1));
}

void TMainForm::RunSimulation() {
  // Run passes -1 where Krok passes one step and Kroky the typed count.
  StartWorker(session_->Steps(-1));
}

void TMainForm::StopSimulation() {
  // Reaches a replay as well as a run: the stop button is shown for both.
  if (host_->Stop()) ShowStatus();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // The model must outlive the job: close once it has ended.
  if (!host_->Close([this] { Model().Cancel(); })) {
    // The closing text shows at once; the timer keeps running so that the status stays current
    // while the job winds down.
    ShowStatus();
    event->ignore();
    return;
  }
  if (Timer != nullptr) Timer->stop();
  event->accept();
}

TMainForm::~TMainForm() {
  // The area outlives the view set while the window's children go.
  area_->removeEventFilter(this);
  if (Timer != nullptr) Timer->stop();
  // Closed without a close event: the job ends here, its hand-overs answered without running.
  host_->Destroy([this] { Model().Cancel(); });
  // The animation's young live on the model's map.
  Example_.Release();
  // Reset after the job has ended in Destroy and the animation's young are released.
  session_.reset();
}

// --- control states ---------------------------------------------------------------------------

std::function<bool()> TMainForm::StillFree() const {
  // Captures this; EditOnCopy calls it after a dialog returns to check that the model is still
  // free.
  return [this] { return ModelStillFree(); };
}

bool TMainForm::ModelStillFree() const {
  // A screen reader reaches the menus behind a modal box: while the box ran, a worker may have
  // started on the model or the window may have closed. The answer is then dropped.
  return !host_->Running() && !host_->Closed();
}

void TMainForm::SetIdleState() {
  // Idle and MapDone go through WhenModelReady with the State kind, while the two busy states are
  // applied at once.
  WhenModelReady({TWaitingKind::State}, [this] { ApplyState(TControlState::Idle); });
}

void TMainForm::SetSimulationBusyState() {
  ApplyState(TControlState::SimulationBusy);
}

void TMainForm::SetMapBusyState() {
  ApplyState(TControlState::MapBusy);
}

void TMainForm::SetMapDoneState() {
  WhenModelReady({TWaitingKind::State}, [this] { ApplyState(TControlState::MapDone); });
}

void TMainForm::ApplyState(TControlState state) {
  session_->ApplyState(state);
  ShowControlStates();
}

bool TMainForm::Allowed(TCommand command) const {
  return session_->Allowed(command);
}

void TMainForm::TellTasks(void (TTaskWindow::*operation)()) {
  // The task pointers are QPointer, null once a window is gone; each live window gets the call.
  for (TTaskWindow* task : {Task1.data(), Task2.data(), Task3.data()}) {
    if (task != nullptr) (task->*operation)();
  }
}

void TMainForm::ShowControlStates() {
  for (const auto& [item, command] : commandItems_) item->setEnabled(Allowed(command));
  for (const auto& [button, command] : commandButtons_) button->setEnabled(Allowed(command));
  // An item of a disabled menu must not answer its shortcut either.
  for (QMenu* menu : {MiMapMenu, MiPopulationMenu, miTasksMenu}) {
    // A menu stays enabled while at least one real item in it is enabled; separators do not count.
    const QList<QAction*> items = menu->actions();
    menu->menuAction()->setEnabled(std::any_of(items.begin(), items.end(), [](QAction* item) {
      return !item->isSeparator() && item->isEnabled();
    }));
  }
  SpdRun->setVisible(session_->States().runButtonShown);
  SpdStop->setVisible(session_->States().stopButtonShown);
  // Task windows follow the same session states with their own controls.
  TellTasks(&TTaskWindow::ShowControlStates);
}

// --- commands ---------------------------------------------------------------------------------

void TMainForm::MiMapNewClick() {
  // Shortcuts and task windows can reach this while a worker runs, so the guard repeats what the
  // control states already do.
  if (WorkerRunning()) return;
  TMapParameters& definition = Model().MapParameters();
  TMapParameters previous;
  // The definition as it was before the dialog could apply changes; NewMap receives it.
  previous.Assign(definition);
  {
    // The dialog lives in its own block, so it is gone before a job is started.
    TFMapNew dialog(this);
    if (EditOnCopy(dialog, definition, StillFree()) != TEditOutcome::Applied) return;
  }
  std::unique_ptr<TJob> job = session_->NewMap(previous);
  if (job == nullptr) return;
  // The views are created before the job starts, so they exist when its hand-overs arrive.
  CreateViews();
  StartWorker(std::move(job));
}

void TMainForm::MiMapReFitnessClick() {
  if (WorkerRunning()) return;
  TMapParameters& definition = Model().MapParameters();
  {
    TFFitness dialog(this);
    if (EditOnCopy(dialog, definition, StillFree()) != TEditOutcome::Applied) return;
  }
  StartWorker(session_->Refitness());
}

void TMainForm::MiMapPreferencesClick() {
  if (WorkerRunning()) return;
  if (Model().GetMap() == nullptr) {
    Prompts().Message("Žádná mapa");
    return;
  }
  TEditOutcome outcome;
  {
    TFMapParameters dialog(this);
    outcome = EditOnCopy(dialog, Model().MapParameters(), StillFree());
  }
  // Abandoned returns at once. Any other outcome still shows the landscape, and only Applied first
  // redraws it from the definition.
  if (outcome == TEditOutcome::Abandoned) return;
  const bool accepted = outcome == TEditOutcome::Applied;
  // The signs editor may have changed the colours and reset the draw order.
  if (accepted) Model().RedrawLandscape();
  ShowLandscape();
}

void TMainForm::MiMapSaveClick() {
  // Said before the file dialog, which may already ask whether to overwrite a file.
  if (Model().GetMap() == nullptr) {
    Prompts().Message("Žádná mapa");
    return;
  }
  const QString fileName = AskFileToSave(TFileKind::Map);
  // An empty name means the file dialog was cancelled.
  if (fileName.isEmpty()) return;
  StartWorker(session_->SaveMap(fileName.toStdString()));
}

void TMainForm::MiMapLoadClick() {
  const QString fileName = AskFileToOpen(TFileKind::Map);
  if (fileName.isEmpty()) return;
  std::unique_ptr<TJob> job = session_->LoadMap(fileName.toStdString());
  if (job == nullptr) return;
  CreateViews();
  StartWorker(std::move(job));
}

void TMainForm::MiPopCreateClick() {
  if (WorkerRunning()) return;
  // Birds need a map to nest on: said before the dialog asks for them.
  if (Model().GetMap() == nullptr) {
    Prompts().Message("Žádná mapa");
    return;
  }
  OfferPreferences();
  // The preferences offer ran modal boxes, and a worker or a close may have come in meanwhile.
  if (!ModelStillFree()) return;
  std::exception_ptr error;
  {
    TFCreateBirds dialog(this);
    const bool accepted = Prompts().ShowModal(dialog) == QDialog::Accepted;
    if (!ModelStillFree()) return;
    if (accepted) {
      const std::optional<TBirdKind> kind = dialog.GetStrategy();
      const int32_t amount = dialog.GetAmount();
      // Nothing is added without a strategy or for an amount of zero or below, yet the views are
      // still refreshed after an accept.
      if (kind && amount > 0) {
        if (const auto failure = AddBirds(*kind, amount)) {
          // Kept until after SetIdleState; the rethrow then reaches the ShowingErrors wrapper of
          // the menu item or button.
          error = std::make_exception_ptr(TUserError(*failure));
        }
      }
      RefreshViews();
    }
  }
  // Also after an error: the birds added before it can step.
  SetIdleState();
  if (error) std::rethrow_exception(error);
}

void TMainForm::MiPopStepsClick() {
  const QString answer = Prompts().InputBox("Kroky…", "Nastavit počet kroků", "0");
  // A non-integer answer gets the message. Zero, the default, and negative counts start nothing.
  const std::optional<int32_t> steps = ReadInteger(answer);
  if (!steps) {
    Prompts().Message("Prosím zadejte celočíselnou hodnotu");
    return;
  }
  if (*steps > 0) StartWorker(session_->Steps(*steps));
}

void TMainForm::MiPopPreferencesClick() {
  if (WorkerRunning()) return;
  {
    TFBirdParameters dialog(this);
    dialog.SetRecordingFolderCheck(
        [this](const std::string& folder) { Model().CheckRecordingFolder(folder); });
    // Only Abandoned skips the follow-up; Applied and any other outcome both refresh the task
    // windows and graphs.
    if (EditOnCopy(dialog, Model().PopulationParameters(), StillFree()) ==
        TEditOutcome::Abandoned) {
      return;
    }
  }
  PopPreferencesChanged();
}

void TMainForm::OfferPreferences() {
  // Offered only when every population preference is zero.
  if (!PreferencesAllZero(Model().PopulationParameters())) return;
  if (!Prompts().Ask(QString::fromUtf8(kZeroPreferencesQuestion)) || !ModelStillFree()) return;
  const QString fileName = AskFileToOpen(TFileKind::BirdPreferences);
  if (fileName.isEmpty() || !ModelStillFree()) return;
  // Read aside first: a file that fails leaves the preferences as they were.
  TPopulationParameters loaded;
  // Both steps are inside ShowingErrors, so a file that fails to load never reaches Assign.
  ShowingErrors([&] {
    loaded.LoadFromFile(fileName.toStdString());
    Model().PopulationParameters().Assign(loaded);
    PopPreferencesChanged();
  });
}

std::optional<TUserMessage> TMainForm::AddBirds(TBirdKind kind, int32_t amount) {
  return session_->AddBirdsTold(kind, amount);
}

void TMainForm::PopPreferencesChanged() {
  TellTasks(&TTaskWindow::ShowParameters);
  // The strategies' colours may have changed; the graphs keep copies of them.
  WhenModelReady({TWaitingKind::Graphs}, [this] { RefreshGraphs(); });
}

void TMainForm::MiPopLoadClick() {
  const QString folder = AskRecordingFolder("Prosím vyberte složku");
  if (folder.isEmpty()) return;
  std::unique_ptr<TJob> job = session_->Replay(folder.toStdString());
  if (job == nullptr) return;
  CreateViews();
  StartWorker(std::move(job));
}

void TMainForm::ResetPopulation() {
  // Only its controls' states keep it from a running worker; a task window may still ask.
  if (WorkerRunning()) return;
  if (!Prompts().Confirm(
          "Tohle vymaže všechny ptáky na mapě a smaže data simulace. Jste si jistí?") ||
      !ModelStillFree()) {
    return;
  }
  // When the session refuses the reset, nothing is refreshed and the state is left as it was.
  if (!session_->Reset()) return;
  RefreshViews();
  SetIdleState();
}

void TMainForm::MiViewModulesClick() {
  CreateViews();
}

void TMainForm::MiViewTileClick() {
  area_->tileSubWindows();
}

void TMainForm::MiPrgExitClick() {
  close();
}

void TMainForm::Help1Click() {
  if (!help_) {
    help_ = new THelpForm(this);
    // Closing only hides it, so that it opens again at the same place and page position.
    help_->setAttribute(Qt::WA_DeleteOnClose, false);
  }
  help_->show();
  help_->raise();
  help_->activateWindow();
}

THelpForm* TMainForm::HelpWindow() const {
  return help_;
}

void TMainForm::About1Click() {
  QPointer<TAboutForm> about = new TAboutForm(this);
  // The QPointer goes null if the dialog is destroyed during the modal loop, and deleting a null
  // pointer does nothing.
  Prompts().ShowModal(*about);
  delete about.data();
}

void TMainForm::TrkSpeedChange(int position) {
  // For example, position 0 gives PauseMs(0), and the label text and its width follow that pause.
  Delay_ = PauseMs(position);
  LblSpeed->setText(QString::fromStdString(PauseText(Delay_)));
  LblSpeed->adjustSize();
}

// --- views ------------------------------------------------------------------------------------

void TMainForm::CreateViews() {
  // True when a new map view was made; only that view needs the landscape drawn at once.
  const bool newMapView = views_->Create();
  if (newMapView) ShowLandscape();
  // The graphs' upper bounds follow the map definition's MaxNestCnt.
  WhenModelReady({TWaitingKind::GraphScales},
                 [this] { views_->SetGraphTops(Model().MapParameters().MaxNestCnt()); });
  ArrangeViews();
}

void TMainForm::ArrangeViews() {
  // The map's size is read from the model, which a worker may hold.
  WhenModelReady({TWaitingKind::MapSize}, [this] { ArrangeNow(); });
}

void TMainForm::ArrangeNow() {
  std::optional<QSize> patches;
  // Without a map, patches stays empty and Arrange gets no map size.
  if (Model().GetMap() != nullptr) patches = QSize(Model().GetMapWidth(), Model().GetMapHeight());
  TMMap* map = MapViewWindow();
  if (map != nullptr && patches) map->SetMapSize(patches->width(), patches->height());
  TTaskWindow* task = TaskWindow();
  views_->Arrange(patches, task, task != nullptr ? TaskSize(*task) : QSize());
}

QSize TMainForm::TaskSize(TTaskWindow& task) const {
  // The designed sizes, larger where the platform's font needs more room.
  const int height = &task == Task1.data() ? 140 : &task == Task2.data() ? 420 : 388;
  return QSize(436, height).expandedTo(task.NeededSize());
}

void TMainForm::MiViewArrangeClick() {
  ArrangeViews();
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
  // The views follow the window's size until the user places them himself.
  if (watched == area_ && event->type() == QEvent::Resize && !views_->UserArranged()) {
    ArrangeViews();
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMainForm::RefreshViews() {
  WhenModelReady({TWaitingKind::Refresh}, [this] {
    // The snapshot is taken in one pass and then shown, so the views, the generation panel and the
    // task windows all show the same moment.
    TViewSnapshot& snapshot = views_->Snapshot();
    TakeSnapshot(Model(), views_->Request(), snapshot);
    ShowGeneration(snapshot.Status.Generation);
    views_->Show(snapshot);
    TellTasks(&TTaskWindow::RefreshValues);
  });
}

void TMainForm::RefreshGraphs() {
  TSnapshotRequest request = views_->Request();
  // Only the graphs are redrawn here, so the picture and the bird rows are left out of the
  // snapshot.
  request.Picture = request.BirdRows = false;
  TViewSnapshot& snapshot = views_->Snapshot();
  TakeSnapshot(Model(), request, snapshot);
  views_->ShowGraphs(snapshot);
}

void TMainForm::MapChanged() {
  // A new map: nothing of the previous one may stay on show.
  if (TMPatchInfo* patchInfo = PatchInfoView()) patchInfo->Memo()->clear();
  if (TMMap* map = MapViewWindow()) map->ForgetPicture();
  ShowLandscape();
}

void TMainForm::EditDrawOrder() {
  // The map view offers it at any time; a worker may be reading the definition.
  if (WorkerRunning()) return;
  TDrawOrder dialog(this);
  if (EditOnCopy(dialog, Model().MapParameters(), StillFree()) != TEditOutcome::Applied) return;
  // Without a map there is nothing to redraw; DrawLandscape then returns early as well.
  if (Model().GetMap() != nullptr) Model().RedrawLandscape();
  ShowLandscape();
}

void TMainForm::ShowLandscape() {
  WhenModelReady({TWaitingKind::Picture}, [this] { DrawLandscape(); });
}

void TMainForm::DrawLandscape() {
  TMMap* map = MapViewWindow();
  if (map == nullptr || Model().GetMap() == nullptr) return;
  const QSize patches(Model().GetMapWidth(), Model().GetMapHeight());
  // Compared before SetMapSize overwrites the view's old size.
  const bool newSize = map->MapSize() != patches;
  map->SetMapSize(patches.width(), patches.height());
  // A map of another size takes the room anew, unless the user placed the views.
  if (newSize && !views_->UserArranged()) ArrangeNow();
  map->ShowPicture(Model().GetLandscapeBitmap());
  map->SetGeneration(Model().GetGeneration());
  map->SetTitle("Krajina");
}

void TMainForm::ShowLandscapeAndBirds() {
  WhenModelReady({TWaitingKind::Picture}, [this] { DrawLandscapeAndBirds(); });
}

void TMainForm::DrawLandscapeAndBirds() {
  TMMap* map = MapViewWindow();
  if (map == nullptr) return;
  // Unlike DrawLandscape it does not check that a map exists, and it leaves the view's map size as
  // it is.
  map->ShowPicture(Model().GetBirdsBitmap());
  map->SetGeneration(Model().GetGeneration());
  map->SetTitle("Krajina a ptáci - Generace: " + QString::number(Model().GetGeneration()));
}

void TMainForm::ShowFitness(int32_t radius) {
  // The radius is captured by value, because the drawing may run later, once the model is free.
  WhenModelReady({TWaitingKind::Picture}, [this, radius] {
    TMMap* map = MapViewWindow();
    if (map == nullptr) return;
    map->ShowPicture(Model().GetFitnessBitmap(radius));
    map->SetGeneration(Model().GetGeneration());
    map->SetTitle("Fitness");
  });
}

void TMainForm::ShowPatchInfo(int32_t x, int32_t y) {
  WhenModelReady({TWaitingKind::Patch}, [this, x, y] {
    const Tmap* map = Model().GetMap();
    TMPatchInfo* patchInfo = PatchInfoView();
    // A click outside the map, a closed patch view or a missing map shows nothing.
    if (patchInfo == nullptr || map == nullptr || !map->IsInside({x, y})) return;
    patchInfo->ShowPatch(QString::number(x), QString::number(y),
                         FromUtf8(FormatReal(map->FitnessAt({x, y}))),
                         FromUtf8(map->MainSignNames({x, y})), FromUtf8(map->SubSignNames({x, y})),
                         FromUtf8(Model().GetBirdInfoAt({x, y})));
  });
}

void TMainForm::ModuleClosed(TModule* module) {
  // Forget returns true when the closed module was the map view; the host is told so.
  if (views_->Forget(module)) host_->MapViewClosed();
  for (QPointer<TTaskWindow>* task : {&Task1, &Task2, &Task3}) {
    // Cleared here so that TaskWindow and TellTasks skip the window as soon as it closes.
    if (task->data() == module) *task = nullptr;
  }
}

TTaskWindow* TMainForm::TaskWindow() const {
  for (TTaskWindow* task : {Task1.data(), Task2.data(), Task3.data()}) {
    // The first live window in the order 1, 2, 3.
    if (task != nullptr) return task;
  }
  return nullptr;
}

void TMainForm::CloseTasks() {
  for (TTaskWindow* task : {Task1.data(), Task2.data(), Task3.data()}) CloseModule(task);
}

// --- guided tasks -----------------------------------------------------------------------------

namespace {

// Reads both scenario files before anything changes: the map into a scratch grid, the
// preferences into `preferences`. The error names the file.
void CheckScenario(const QString& mapFile, const QString& preferencesFile,
                   TPopulationParameters& preferences) {
  TMapParameters scratch;
  // A throwaway grid with its own parameters, so a bad map file leaves the model's map untouched;
  // its error goes out unchanged.
  Tmap probe(&scratch);
  probe.LoadFromFile(mapFile.toStdString());
  try {
    preferences.LoadFromFile(preferencesFile.toStdString());
  } catch (const Error&) {
    throw TUserError(
        ("Předvolby úlohy nelze načíst ze souboru " + preferencesFile + ".").toStdString());
  }
}

}  // namespace

void TMainForm::OpenTask(int number) {
  if (WorkerRunning()) return;
  // For example, task 2 reads taskFolder_/task2.mmap and taskFolder_/task2.mbpr.
  const QString name = taskFolder_ + QString("/task%1").arg(number);
  // Shared so that the std::function below can be copied and still keeps the checked preferences
  // until the load job ends.
  auto preferences = std::make_shared<TPopulationParameters>();
  CheckScenario(name + ".mmap", name + ".mbpr", *preferences);
  CloseTasks();
  // Task 1 gets its views in FinishTask only; the others also have them before the map loads.
  if (number > 1) CreateViews();
  // ResetPopulation asks the user before it clears anything.
  if (Model().GetGeneration() > 0 || session_->HasBirds()) ResetPopulation();
  // The reset's confirmation box was modal, and a worker or a close may have come in during it.
  if (!ModelStillFree()) return;
  StartWorker(std::make_unique<TMapLoadJob>(Model(), (name + ".mmap").toStdString()),
              [this, number, preferences] { FinishTask(number, *preferences); });
}

void TMainForm::FinishTask(int number, const TPopulationParameters& preferences) {
  // Runs only after the map load job has finished and called back.
  Model().PopulationParameters().Assign(preferences);
  TTaskWindow* task = nullptr;
  if (number == 1) {
    task = Task1 = new TTask1(area_, *this);
  } else if (number == 2) {
    task = Task2 = new TTask2(area_, *this);
  } else {
    task = Task3 = new TTask3(area_, *this);
  }
  task->SetParameters(&Model().PopulationParameters());
  task->SetModel(&Model());
  // Each change a task window wants is run through WhenModelReady, keyed by TaskChange and the
  // window's own key.
  task->SetChangeGate([this](int32_t key, std::function<void()> change) {
    WhenModelReady({TWaitingKind::TaskChange, key}, std::move(change));
  });
  // Every task starts from the same seed, 0.
  SetRandSeed(0);
  // A class watches the first generations of a lesson: a run must not race past them.
  if (Delay_ < kTaskPauseMs) TrkSpeed->setValue(PausePosition(kTaskPauseMs));
  // The view set is told about the new window before CreateViews arranges the views.
  views_->Watch(*task);
  CreateViews();
  if (number == 1) {
    // The first task is about imprinting alone.
    CloseModule(EvoGraphView());
    CloseModule(ImprintProbGraphView());
    ArrangeViews();
  }
  // The new window takes the current control states and values at once, without waiting for the
  // next hand-over.
  task->ShowControlStates();
  task->RefreshValues();
}

void TMainForm::CloseModule(TModule* module) {
  if (module != nullptr) module->close();
}

// --- the step animation -----------------------------------------------------------------------
// The animation's worker only reads the model (apart from its locked status), so the bird
// buttons may draw from it while the worker runs; the young and trails they draw are read
// under the animation's lock.

void TMainForm::SpdSubstepClick() {
  // exampleSeed_ is handed over by copy; the job calls it before it hands over ExampleBegin.
  StartWorker(std::make_unique<TExampleJob>(Model(), Example_, exampleSeed_));
}

void TMainForm::BeginExample() {
  // Release drops the previous run's young and trails before the fields are reset.
  Example_.Release();
  {
    std::lock_guard lock(Example_.Lock);
    Example_.ExampleBird = nullptr;
    Example_.ExampleTick = 0;
    Example_.ExampleYoungCount = 0;
    Example_.ExampleDone = false;
  }
  // Set outside the lock: the window's buttons and painter use it, and TExampleJob never touches
  // it.
  Example_.ShowOtherBirds = false;
  SpdSubstepBirdsOn->show();
}

void TMainForm::EndExample() {
  // Both are hidden, whichever one was showing when the run ended.
  SpdSubstepBirdsOn->hide();
  SpdSubstepBirdsOff->hide();
  // Their hints stay English; tools read them in Czech.
  SpdSubstepBirdsOn->setAccessibleName("Zobrazit ostatní ptáky na mapě");
  SpdSubstepBirdsOff->setAccessibleName("Skrýt ostatní ptáky na mapě");
}

void TMainForm::SpdSubstepBirdsOnOnClick() {
  Example_.ShowOtherBirds = true;
  SpdSubstepBirdsOn->hide();
  SpdSubstepBirdsOff->show();
  // Redrawn at once, so the map switches its background without waiting for the job's next
  // substep.
  ShowExampleSubstep();
}

void TMainForm::SpdSubstepBirdsOffClick() {
  Example_.ShowOtherBirds = false;
  SpdSubstepBirdsOn->show();
  SpdSubstepBirdsOff->hide();
  ShowExampleSubstep();
}

void TMainForm::DrawExampleBackground() {
  // The background behind the animation: the landscape alone, or the landscape with the
  // population's birds.
  if (Example_.ShowOtherBirds) {
    DrawLandscapeAndBirds();
  } else {
    DrawLandscape();
  }
}

std::optional<TExamplePainter> TMainForm::ExamplePainter() {
  TMMap* map = MapViewWindow();
  // Without a map view no painter is made, so the animation's hand-overs draw nothing.
  if (map == nullptr) return std::nullopt;
  return TExamplePainter(*map, Example_, [this] { DrawExampleBackground(); });
}

void TMainForm::ShowExampleBird() {
  if (auto painter = ExamplePainter()) painter->Bird();
}

void TMainForm::ShowExampleFlap() {
  if (auto painter = ExamplePainter()) painter->Flap();
}

void TMainForm::ShowExampleNest() {
  if (auto painter = ExamplePainter()) painter->Nest();
}

void TMainForm::ShowExampleYoung() {
  if (auto painter = ExamplePainter()) painter->Young();
}

void TMainForm::ShowExampleSubstep() {
  if (auto painter = ExamplePainter()) painter->Substep();
}

}  // namespace ornavel
