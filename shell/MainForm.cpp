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
#include "dialogs/Prompts.h"
#include "views/StatisticsViews.h"
#include "views/Tasks.h"
#include "shell/Workers.h"
#include "app/Messages.h"

namespace ornavel {

namespace {

QString FromUtf8(const std::string& text) {
  return QString::fromStdString(text);
}

bool Cancelled(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const TCancelled&) {
    return true;
  } catch (...) {
  }
  return false;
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
  panel->setFixedHeight(25);
  area_ = new QMdiArea(central);
  layout->addWidget(panel);
  layout->addWidget(area_);
  setCentralWidget(central);
  setWindowIcon(ProgramIcon());
  views_ = std::make_unique<TViewSet>(area_, *this);

  CreateMenus();
  CreateToolBar(panel);
  CreateStatusBar();
  FormCreate();
}

void TMainForm::FormCreate() {
  setWindowTitle("Ornavel");
  taskFolder_ = ProgramDataFolder("tasks");
  Randomize();
  Model_ = std::make_unique<TModel>();
  SetIdleState();
  Timer = new QTimer(this);
  connect(Timer, &QTimer::timeout, this, &TMainForm::ShowStatus);
  Timer->start(100);
}

QAction* TMainForm::AddItem(QMenu* menu, const char* name, const QString& caption,
                            void (TMainForm::*command)(), const QKeySequence& shortcut) {
  QAction* item = menu->addAction(caption);
  item->setObjectName(name);
  item->setShortcut(shortcut);
  if (command == nullptr) {
    item->setEnabled(false);  // its dialog or window comes with a later version
  } else {
    connect(item, &QAction::triggered, this,
            [this, command] { ShowingErrors([this, command] { (this->*command)(); }); });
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

  miTasksMenu = addMenu("miTasksMenu", "Úlohy");
  AddItem(miTasksMenu, "miTask1", "Úloha 1", &TMainForm::MiTask1Click);
  AddItem(miTasksMenu, "miTask2", "Úloha 2", &TMainForm::MiTask2Click);
  AddItem(miTasksMenu, "miTask3", "Úloha 3", &TMainForm::MiTask3Click);
  AddItem(miTasksMenu, "MiPrgExit", "Konec", &TMainForm::MiPrgExitClick);

  MiMapMenu = addMenu("MiMapMenu", "Mapa");
  AddItem(MiMapMenu, "MiMapNew", "Nová", &TMainForm::MiMapNewClick);
  separator(MiMapMenu, "N3");
  AddItem(MiMapMenu, "MiMapSave", "Uložit jako…", &TMainForm::MiMapSaveClick);
  AddItem(MiMapMenu, "MiMapLoad", "Nahrát…", &TMainForm::MiMapLoadClick);
  separator(MiMapMenu, "N4");
  AddItem(MiMapMenu, "MiMapReFitness", "Modifikovat fitness…", &TMainForm::MiMapReFitnessClick);
  separator(MiMapMenu, "N5");
  AddItem(MiMapMenu, "MiMapPreferences", "Předvolby…", &TMainForm::MiMapPreferencesClick);

  MiPopulationMenu = addMenu("MiPopulationMenu", "Populace");
  MiPopCreate = AddItem(MiPopulationMenu, "MiPopCreate", "Přidej ptáky…",
                        &TMainForm::MiPopCreateClick, QKeySequence("Ctrl+C"));
  MiPopDestroy = AddItem(MiPopulationMenu, "MiPopDestroy", "Reset", &TMainForm::ResetPopulation,
                         QKeySequence("Ctrl+D"));
  separator(MiPopulationMenu, "N1");
  MiPopStep = AddItem(MiPopulationMenu, "MiPopStep", "Krok", &TMainForm::StepSimulation);
  MiPopSteps = AddItem(MiPopulationMenu, "MiPopSteps", "Kroky…", &TMainForm::MiPopStepsClick);
  MiPopRun = AddItem(MiPopulationMenu, "MiPopRun", "Spustit", &TMainForm::RunSimulation,
                     QKeySequence("Ctrl+R"));
  MiPopStop = AddItem(MiPopulationMenu, "MiPopStop", "Pozastavit", &TMainForm::StopSimulation,
                      QKeySequence("Ctrl+S"));
  separator(MiPopulationMenu, "N2");
  MiPopPreferences = AddItem(MiPopulationMenu, "MiPopPreferences", "Předvolby…",
                             &TMainForm::MiPopPreferencesClick, QKeySequence("Ctrl+P"));
  separator(MiPopulationMenu, "N6");
  MiPopLoad = AddItem(MiPopulationMenu, "MiPopLoad", "Nahrát…", &TMainForm::MiPopLoadClick);

  MiViewMenu = addMenu("MiViewMenu", "Zobrazit");
  AddItem(MiViewMenu, "MiViewModules", "Základní", &TMainForm::MiViewModulesClick);
  AddItem(MiViewMenu, "MiViewTile", "Dlaždice", &TMainForm::MiViewTileClick);

  miHelpMenu = addMenu("miHelpMenu", "Nápověda");
  AddItem(miHelpMenu, "Help1", "Nápověda", &TMainForm::Help1Click);
  AddItem(miHelpMenu, "About1", "O programu", &TMainForm::About1Click);
}

QToolButton* TMainForm::AddSpeedButton(QWidget* panel, const char* name, int left, TGlyph glyph,
                                       const QString& hint, void (TMainForm::*command)()) {
  auto* button = new QToolButton(panel);
  button->setObjectName(name);
  button->setAutoRaise(true);
  button->setGeometry(left, 2, 19, 19);
  button->setIconSize(QSize(19, 19));
  button->setIcon(ToolGlyph(glyph));
  button->setToolTip(hint);
  connect(button, &QToolButton::clicked, this,
          [this, command] { ShowingErrors([this, command] { (this->*command)(); }); });
  return button;
}

void TMainForm::CreateToolBar(QWidget* panel) {
  SpdStep = AddSpeedButton(panel, "SpdStep", 5, TGlyph::Step, "Jeden krok simulace",
                           &TMainForm::StepSimulation);
  SpdRun = AddSpeedButton(panel, "SpdRun", 24, TGlyph::Run, "Spustit simulaci (Ctrl + R)",
                          &TMainForm::RunSimulation);
  SpdStop = AddSpeedButton(panel, "SpdStop", 24, TGlyph::Stop, "Pozastavit simulaci (Ctrl + S)",
                           &TMainForm::StopSimulation);
  SpdStop->hide();
  SpdDestroy = AddSpeedButton(panel, "SpdDestroy", 43, TGlyph::Destroy, "Reset (Ctrl + D)",
                              &TMainForm::ResetPopulation);

  TrkSpeed = new QSlider(Qt::Horizontal, panel);
  TrkSpeed->setObjectName("TrkSpeed");
  TrkSpeed->setGeometry(88, 0, 150, 21);
  TrkSpeed->setRange(0, 10);
  TrkSpeed->setPageStep(1);
  TrkSpeed->setTickPosition(QSlider::TicksBelow);
  TrkSpeed->setToolTip("Pauza mezi kroky (sekundy)");
  connect(TrkSpeed, &QSlider::valueChanged, this, &TMainForm::TrkSpeedChange);

  SpdSubstep = AddSpeedButton(panel, "SpdSubstep", 248, TGlyph::Substep,
                              "Ukázka jednoho kroku simulace", &TMainForm::SpdSubstepClick);
  SpdSubstepBirdsOn =
      AddSpeedButton(panel, "SpdSubstepBirdsOn", 272, TGlyph::BirdsOn, "Show other birds on map",
                     &TMainForm::SpdSubstepBirdsOnOnClick);
  SpdSubstepBirdsOn->hide();
  SpdSubstepBirdsOff =
      AddSpeedButton(panel, "SpdSubstepBirdsOff", 272, TGlyph::BirdsOff, "Hide other birds on map",
                     &TMainForm::SpdSubstepBirdsOffClick);
  SpdSubstepBirdsOff->hide();
}

void TMainForm::CreateStatusBar() {
  // The designed widths, widened at once for the longest texts of a usual run, so that the
  // panels do not jump while it goes on.
  const int widths[3] = {200, 100, 100};
  const QString longest[3] = {"přidávání nových jedinců do populace", "Generace: 9999999",
                              "Hledající: 9999999 Hnízdící: 9999999"};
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
  if (needed > panel.minimumWidth()) panel.setFixedWidth(needed);
}

void TMainForm::SetPanelText(int index, const QString& text) {
  QLabel& panel = *statusPanels_[index];
  FitPanel(panel, text);
  panel.setText(text);
}

// --- status bar -------------------------------------------------------------------------------

void TMainForm::ShowStatus() {
  // Only the model's locked values: a worker may be at work.
  QString status = FromUtf8(Model_->GetStatus());
  if (closePending_) {
    status = QStringLiteral("Ukončování…");
  } else if (stopping_) {
    status = QStringLiteral("Zastavování…");
  }
  SetPanelText(0, status);
  QString counters;
  if (const int32_t searching = Model_->GetSearchingCount(); searching > 0) {
    counters += "Hledající: " + QString::number(searching) + " ";
  }
  if (const int32_t nesting = Model_->GetNestCount(); nesting > 0) {
    counters += "Hnízdící: " + QString::number(nesting);
  }
  SetPanelText(2, counters);
}

void TMainForm::ShowGeneration() {
  ShowGeneration(Model_->GetGeneration());
}

void TMainForm::ShowGeneration(int32_t generation) {
  SetPanelText(1, "Generace: " + QString::number(generation));
}

void TMainForm::StepDone() {
  ShowStatus();
  RefreshViews();
}

void TMainForm::SetRandSeed(int32_t value) {
  RandSeed = static_cast<uint32_t>(value);
}

// --- reading the model while workers run ------------------------------------------------------

void TMainForm::WhenModelReady(const QString& key, std::function<void()> action) {
  if (worker_ == nullptr || inHandover_) {
    // Inside a hand-over an error belongs to the worker, which reports it.
    if (inHandover_) {
      action();
    } else {
      ShowingErrors(action);
    }
    return;
  }
  for (auto& [waitingKey, waitingAction] : waiting_) {
    if (waitingKey == key) {
      waitingAction = std::move(action);
      return;
    }
  }
  waiting_.emplace_back(key, std::move(action));
}

void TMainForm::FlushWaitingActions() {
  std::vector<std::pair<QString, std::function<void()>>> actions;
  actions.swap(waiting_);
  for (auto& entry : actions) ShowingErrors(entry.second);
}

std::exception_ptr TMainForm::RunHandover(const std::function<void()>& operation) {
  if (destroying_) return nullptr;
  std::exception_ptr error;
  inHandover_ = true;
  try {
    operation();
  } catch (...) {
    error = std::current_exception();
  }
  FlushWaitingActions();
  inHandover_ = false;
  return error;
}

// --- workers ----------------------------------------------------------------------------------

bool TMainForm::StartWorker(TWorker* worker) {
  // The control states keep every starting control disabled while a worker runs; this is the
  // last guard.
  if (worker_ != nullptr || closePending_ || closed_ || destroying_) {
    delete worker;
    return false;
  }
  worker_ = worker;
  if (worker->Stoppable()) SimulationThread = worker;
  threads_.emplace_back(worker);
  worker->start();
  return true;
}

void TMainForm::WorkerEnded(TWorker& worker, std::exception_ptr error) {
  if (&worker == worker_) {
    worker_ = nullptr;
    SimulationThread = nullptr;
    stopping_ = false;
  }
  if (destroying_) return;
  if (error && Cancelled(error)) {
    // The window is closing: the model is half way through the abandoned work and is only to
    // be freed, so nothing may show it or read it.
    waiting_.clear();
  } else if (error) {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      ShowError(e);
    } catch (...) {
      Prompts().ErrorBox("Neznámá chyba.");
    }
    // The worker stopped half-way; its end state never came, and the views may lag behind
    // what the model holds (a step whose recording failed).
    if (worker.MapWork()) SetMapDoneState();
    SetIdleState();
    RefreshViews();
  }
  FlushWaitingActions();
  if (!error && worker.Next() && !closePending_) ShowingErrors(worker.Next());
  if (closePending_) QTimer::singleShot(0, this, &QWidget::close);
}

void TMainForm::StepSimulation() {
  StartWorker(new TSimulationThread(*this, *Model_, 1));
}

void TMainForm::RunSimulation() {
  StartWorker(new TSimulationThread(*this, *Model_, -1));
}

void TMainForm::StopSimulation() {
  // Reaches a replay as well as a run: the stop button is shown for both.
  if (SimulationThread == nullptr) return;
  SimulationThread->requestInterruption();
  // The step under way is undone at once, but a sleep between steps runs to its end.
  stopping_ = true;
  ShowStatus();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  if (worker_ != nullptr) {
    // The model must outlive the worker: close once it has ended.
    closePending_ = true;
    StopSimulation();
    Model_->Cancel();
    worker_->Abandon();
    ShowStatus();
    event->ignore();
    return;
  }
  StopTimerAndWorkers();
  closed_ = true;
  event->accept();
}

void TMainForm::StopTimerAndWorkers() {
  if (Timer != nullptr) Timer->stop();
  for (QPointer<TWorker>& thread : threads_) {
    if (thread) {
      thread->wait();
      delete thread.data();
    }
  }
  threads_.clear();
}

TMainForm::~TMainForm() {
  destroying_ = true;
  if (worker_ != nullptr) {
    // Closed without a close event: end the worker here. Its hand-overs are answered without
    // running, so it cannot wait on this window for ever.
    worker_->requestInterruption();
    Model_->Cancel();
    worker_->Abandon();
    while (worker_ != nullptr) {
      QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
      if (worker_ != nullptr) worker_->wait(10);
    }
  }
  StopTimerAndWorkers();
  // The animation's young live on the model's map.
  Example_.Release();
  Model_.reset();
}

// --- control states ---------------------------------------------------------------------------

bool TMainForm::ModelStillFree() const {
  // A screen reader reaches the menus behind a modal box: while the box ran, a worker may have
  // started on the model or the window may have closed. The answer is then dropped.
  return worker_ == nullptr && !closed_;
}

bool TMainForm::HasBirds() {
  return Model_->CountBirds(kAllBirds) > 0;
}

void TMainForm::SetIdleState() {
  WhenModelReady("state", [this] { ApplyState(TControlState::Idle); });
}

void TMainForm::SetSimulationBusyState() {
  ApplyState(TControlState::SimulationBusy);
}

void TMainForm::SetMapBusyState() {
  ApplyState(TControlState::MapBusy);
}

void TMainForm::SetMapDoneState() {
  WhenModelReady("state", [this] { ApplyState(TControlState::MapDone); });
}

void TMainForm::ApplyState(TControlState state) {
  const bool hasBirds =
      state == TControlState::Idle || state == TControlState::MapDone ? HasBirds() : false;
  const TTaskWindowsCall tasks = ApplyControlState(states_, state, hasBirds);
  ShowControlStates();
  if (tasks == TTaskWindowsCall::Idle) TellTasks(&TTaskWindow::SetIdleState);
  if (tasks == TTaskWindowsCall::Busy) TellTasks(&TTaskWindow::SetBusyState);
  // Beyond the table: no task button may start a worker or change the population while a map
  // worker runs.
  if (state == TControlState::MapBusy) TellTasks(&TTaskWindow::SetMapBusyState);
  if (state == TControlState::MapDone) TellTasks(&TTaskWindow::SetIdleState);
}

void TMainForm::TellTasks(void (TTaskWindow::*operation)()) {
  for (TTaskWindow* task : {Task1.data(), Task2.data(), Task3.data()}) {
    if (task != nullptr) (task->*operation)();
  }
}

void TMainForm::ShowControlStates() {
  const TControlStates& s = states_;
  // An item of a disabled menu must not answer its shortcut either.
  MiMapMenu->menuAction()->setEnabled(s.mapMenu);
  for (const char* name :
       {"MiMapNew", "MiMapSave", "MiMapLoad", "MiMapReFitness", "MiMapPreferences"}) {
    findChild<QAction*>(name)->setEnabled(s.mapMenu);
  }
  MiPopulationMenu->menuAction()->setEnabled(s.populationMenu);
  MiPopCreate->setEnabled(s.populationMenu && s.addBirds);
  MiPopDestroy->setEnabled(s.populationMenu && s.resetItem);
  for (QAction* item : {MiPopStep, MiPopSteps, MiPopRun}) {
    item->setEnabled(s.populationMenu && s.stepItems);
  }
  MiPopStop->setEnabled(s.populationMenu && s.stopItem);
  MiPopPreferences->setEnabled(s.populationMenu && s.populationPreferences);
  MiPopLoad->setEnabled(s.populationMenu && s.replayItem);
  miTasksMenu->menuAction()->setEnabled(s.tasksMenu);
  for (const char* name : {"miTask1", "miTask2", "miTask3", "MiPrgExit"}) {
    findChild<QAction*>(name)->setEnabled(s.tasksMenu);
  }

  SpdStep->setEnabled(s.stepButtons);
  SpdSubstep->setEnabled(s.stepButtons);
  SpdRun->setVisible(s.runButtonShown);
  SpdRun->setEnabled(s.runButton);
  SpdStop->setVisible(s.stopButtonShown);
  SpdStop->setEnabled(s.stopButton);
  SpdDestroy->setEnabled(s.resetButton);
}

// --- commands ---------------------------------------------------------------------------------

void TMainForm::MiMapNewClick() {
  if (WorkerRunning()) return;
  TMapParameters& definition = Model_->MapParameters();
  TMapParameters previous;
  previous.Assign(definition);
  {
    TFMapNew dialog(this);
    dialog.SetParameters(definition);
    if (Prompts().ShowModal(dialog) != QDialog::Accepted || !ModelStillFree()) return;
    dialog.ApplyParameters(definition);
  }
  try {
    Model_->CreateMap();
  } catch (...) {
    // A grid the memory cannot hold leaves the map as it was: so must its definition.
    definition.Assign(previous);
    throw;
  }
  CreateViews();
  StartWorker(new TMapCreateThread(*this, *Model_));
}

void TMainForm::MiMapReFitnessClick() {
  if (WorkerRunning()) return;
  TMapParameters& definition = Model_->MapParameters();
  {
    TFFitness dialog(this);
    dialog.SetParameters(definition);
    if (Prompts().ShowModal(dialog) != QDialog::Accepted || !ModelStillFree()) return;
    dialog.ApplyParameters(definition);
  }
  definition.BuildFitnessMasks();
  // Without a map the rules wait for the next map; there is no fitness to compute yet.
  if (Model_->GetMap() != nullptr) StartWorker(new TMapGenerateFitnessThread(*this, *Model_));
}

void TMainForm::MiMapPreferencesClick() {
  if (WorkerRunning()) return;
  if (Model_->GetMap() == nullptr) {
    Prompts().Message("Žádná mapa");
    return;
  }
  bool accepted = false;
  {
    TFMapParameters dialog(this);
    dialog.SetParameters(Model_->MapParameters());
    accepted = Prompts().ShowModal(dialog) == QDialog::Accepted;
    if (!ModelStillFree()) return;
    if (accepted) dialog.ApplyParameters(Model_->MapParameters());
  }
  // The signs editor may have changed the colours and reset the draw order.
  if (accepted) Model_->RedrawLandscape();
  ShowLandscape();
}

void TMainForm::MiMapSaveClick() {
  // Said before the file dialog, which may already ask whether to overwrite a file.
  if (Model_->GetMap() == nullptr) {
    Prompts().Message("Žádná mapa");
    return;
  }
  const QString fileName = Prompts().SaveFileName(kMapFilter, "mmap");
  if (fileName.isEmpty()) return;
  StartWorker(new TMapSaveThread(*this, *Model_, fileName.toStdString()));
}

void TMainForm::MiMapLoadClick() {
  const QString fileName = Prompts().OpenFileName(kMapFilter, "mmap");
  if (fileName.isEmpty()) return;
  CreateViews();
  StartWorker(new TMapLoadThread(*this, *Model_, fileName.toStdString()));
}

void TMainForm::MiPopCreateClick() {
  if (WorkerRunning()) return;
  // Birds need a map to nest on: said before the dialog asks for them.
  if (Model_->GetMap() == nullptr) {
    Prompts().Message("Žádná mapa");
    return;
  }
  std::exception_ptr error;
  {
    TFCreateBirds dialog(this);
    const bool accepted = Prompts().ShowModal(dialog) == QDialog::Accepted;
    if (!ModelStillFree()) return;
    if (accepted) {
      const std::optional<TBirdKind> kind = dialog.GetStrategy();
      const int32_t amount = dialog.GetAmount();
      if (kind && amount > 0) {
        try {
          Model_->AddBirds(*kind, amount);
        } catch (const std::exception& e) {
          // Told with the number asked for, which the core's text does not hold.
          error = std::make_exception_ptr(TUserError(UserMessage(e, {.requestedBirds = amount})));
        } catch (...) {
          error = std::current_exception();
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
  const std::optional<int32_t> steps = ReadInteger(answer);
  if (!steps) {
    Prompts().Message("Prosím zadejte celočíselnou hodnotu");
    return;
  }
  if (*steps > 0) StartWorker(new TSimulationThread(*this, *Model_, *steps));
}

void TMainForm::MiPopPreferencesClick() {
  if (WorkerRunning()) return;
  {
    TFBirdParameters dialog(this);
    dialog.SetParameters(Model_->PopulationParameters());
    dialog.SetRecordingFolderCheck(
        [this](const std::string& folder) { Model_->CheckRecordingFolder(folder); });
    const bool accepted = Prompts().ShowModal(dialog) == QDialog::Accepted;
    if (!ModelStillFree()) return;
    if (accepted) dialog.ApplyParameters(Model_->PopulationParameters());
  }
  PopPreferencesChanged();
}

void TMainForm::PopPreferencesChanged() {
  TellTasks(&TTaskWindow::ShowParameters);
  // The strategies' colours may have changed; the graphs keep copies of them.
  WhenModelReady("graphs", [this] { RefreshGraphs(); });
}

void TMainForm::MiPopLoadClick() {
  const QString folder =
      Prompts().BrowseForFolder("Prosím vyberte složku", QDir::currentPath(), true);
  if (folder.isEmpty()) return;
  CreateViews();
  StartWorker(new TSimulationLoadThread(*this, *Model_, folder.toStdString()));
}

void TMainForm::ResetPopulation() {
  // Only its controls' states keep it from a running worker; a task window may still ask.
  if (WorkerRunning()) return;
  if (!Prompts().Confirm(
          "Tohle vymaže všechny ptáky na mapě a smaže data simulace. Jste si jistí?") ||
      !ModelStillFree()) {
    return;
  }
  Model_->Reset();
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
  QPointer<THelpForm> help = new THelpForm(this);
  Prompts().ShowModal(*help);
  delete help.data();
}

void TMainForm::About1Click() {
  QPointer<TAboutForm> about = new TAboutForm(this);
  Prompts().ShowModal(*about);
  delete about.data();
}

void TMainForm::TrkSpeedChange(int position) {
  Delay_ = position;
}

// --- views ------------------------------------------------------------------------------------

void TMainForm::CreateViews() {
  const bool newMapView = views_->Create();
  if (newMapView) ShowLandscape();
  WhenModelReady("graph scales",
                 [this] { views_->SetGraphTops(Model_->MapParameters().MaxNestCnt()); });
  ArrangeViews();
}

void TMainForm::ArrangeViews() {
  views_->Arrange();
  struct TPlace {
    TModule* module;
    int top, left, width, height;
  };
  const TPlace places[] = {
      {Task1, 200, 600, 436, 140},
      {Task2, 200, 600, 436, 420},
      {Task3, 200, 600, 436, 388},
  };
  for (const TPlace& place : places) {
    if (place.module != nullptr) {
      place.module->SetPositionAndSize(place.top, place.left, place.width, place.height);
    }
  }
  // The task windows' texts may need more room in the platform's font than in the designed one.
  TellTasks(&TTaskWindow::GrowToContent);
  if (MapViewWindow() != nullptr) {
    WhenModelReady("map size", [this] {
      if (TMMap* map = MapViewWindow(); map != nullptr && Model_->GetMap() != nullptr) {
        map->SetMapSize(Model_->GetMapWidth(), Model_->GetMapHeight());
      }
    });
  }
}

void TMainForm::RefreshViews() {
  WhenModelReady("refresh", [this] {
    TViewSnapshot& snapshot = views_->Snapshot();
    TakeSnapshot(*Model_, views_->Request(), snapshot);
    ShowGeneration(snapshot.Status.Generation);
    views_->Show(snapshot);
    TellTasks(&TTaskWindow::RefreshValues);
  });
}

void TMainForm::RefreshGraphs() {
  TSnapshotRequest request = views_->Request();
  request.Picture = request.BirdRows = false;
  TViewSnapshot& snapshot = views_->Snapshot();
  TakeSnapshot(*Model_, request, snapshot);
  views_->ShowGraphs(snapshot);
}

void TMainForm::MapChanged() {
  ShowLandscape();
}

void TMainForm::EditDrawOrder() {
  // The map view offers it at any time; a worker may be reading the definition.
  if (WorkerRunning()) return;
  TDrawOrder dialog(this);
  dialog.SetParameters(Model_->MapParameters());
  if (Prompts().ShowModal(dialog) != QDialog::Accepted || !ModelStillFree()) return;
  dialog.ApplyParameters(Model_->MapParameters());
  if (Model_->GetMap() != nullptr) Model_->RedrawLandscape();
  ShowLandscape();
}

void TMainForm::ShowLandscape() {
  WhenModelReady("picture", [this] { DrawLandscape(); });
}

void TMainForm::DrawLandscape() {
  TMMap* map = MapViewWindow();
  if (map == nullptr || Model_->GetMap() == nullptr) return;
  map->SetMapSize(Model_->GetMapWidth(), Model_->GetMapHeight());
  map->ShowPicture(Model_->GetLandscapeBitmap());
  map->SetTitle("Krajina");
}

void TMainForm::ShowLandscapeAndBirds() {
  WhenModelReady("picture", [this] { DrawLandscapeAndBirds(); });
}

void TMainForm::DrawLandscapeAndBirds() {
  TMMap* map = MapViewWindow();
  if (map == nullptr) return;
  map->ShowPicture(Model_->GetBirdsBitmap());
  map->SetTitle("Krajina a ptáci - Generace: " + QString::number(Model_->GetGeneration()));
}

void TMainForm::ShowFitness(int32_t radius) {
  WhenModelReady("picture", [this, radius] {
    TMMap* map = MapViewWindow();
    if (map == nullptr) return;
    map->ShowPicture(Model_->GetFitnessBitmap(radius));
    map->SetTitle("Fitness");
  });
}

void TMainForm::ShowPatchInfo(int32_t x, int32_t y) {
  WhenModelReady("patch", [this, x, y] {
    const Tmap* map = Model_->GetMap();
    TMPatchInfo* patchInfo = PatchInfoView();
    if (patchInfo == nullptr || map == nullptr || !map->IsInside({x, y})) return;
    patchInfo->ShowPatch(QString::number(x), QString::number(y),
                         FromUtf8(FormatReal(map->FitnessAt({x, y}))),
                         FromUtf8(map->MainSignNames({x, y})), FromUtf8(map->SubSignNames({x, y})),
                         FromUtf8(Model_->GetBirdInfoAt({x, y})));
  });
}

void TMainForm::ModuleClosed(TModule* module) {
  if (views_->Forget(module) && worker_ != nullptr) worker_->MapViewClosed();
  for (QPointer<TTaskWindow>* task : {&Task1, &Task2, &Task3}) {
    if (task->data() == module) *task = nullptr;
  }
}

TTaskWindow* TMainForm::TaskWindow() const {
  for (TTaskWindow* task : {Task1.data(), Task2.data(), Task3.data()}) {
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
  const QString name = taskFolder_ + QString("/task%1").arg(number);
  auto preferences = std::make_shared<TPopulationParameters>();
  CheckScenario(name + ".mmap", name + ".mbpr", *preferences);
  CloseTasks();
  if (number > 1) CreateViews();
  if (Model_->GetGeneration() > 0 || HasBirds()) ResetPopulation();
  if (!ModelStillFree()) return;
  auto* load = new TMapLoadThread(*this, *Model_, (name + ".mmap").toStdString());
  load->Then([this, number, preferences] { FinishTask(number, *preferences); });
  StartWorker(load);
}

void TMainForm::FinishTask(int number, const TPopulationParameters& preferences) {
  Model_->PopulationParameters().Assign(preferences);
  TTaskWindow* task = nullptr;
  if (number == 1) {
    task = Task1 = new TTask1(area_, *this);
  } else if (number == 2) {
    task = Task2 = new TTask2(area_, *this);
  } else {
    task = Task3 = new TTask3(area_, *this);
  }
  task->SetParameters(&Model_->PopulationParameters());
  task->SetModel(Model_.get());
  task->SetChangeGate([this](const QString& key, std::function<void()> change) {
    WhenModelReady("task: " + key, std::move(change));
  });
  SetRandSeed(0);
  CreateViews();
  if (number == 1) {
    // The first task is about imprinting alone.
    CloseModule(EvoGraphView());
    CloseModule(ImprintProbGraphView());
    if (TMGraph* imprint = ImprintGraphView()) imprint->SetPositionAndSize(250, 306, 600, 125);
  }
  task->SetIdleState();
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
  StartWorker(new TMapSubstepExampleThread(*this, *Model_));
}

void TMainForm::BeginExample() {
  Example_.Release();
  {
    std::lock_guard lock(Example_.Lock);
    Example_.ExampleBird = nullptr;
    Example_.ExampleTick = 0;
    Example_.ExampleYoungCount = 0;
    Example_.ExampleDone = false;
  }
  Example_.ShowOtherBirds = false;
  SpdSubstepBirdsOn->show();
}

void TMainForm::EndExample() {
  SpdSubstepBirdsOn->hide();
  SpdSubstepBirdsOff->hide();
}

void TMainForm::SpdSubstepBirdsOnOnClick() {
  Example_.ShowOtherBirds = true;
  SpdSubstepBirdsOn->hide();
  SpdSubstepBirdsOff->show();
  ShowExampleSubstep();
}

void TMainForm::SpdSubstepBirdsOffClick() {
  Example_.ShowOtherBirds = false;
  SpdSubstepBirdsOn->show();
  SpdSubstepBirdsOff->hide();
  ShowExampleSubstep();
}

void TMainForm::DrawExampleBackground() {
  if (Example_.ShowOtherBirds) {
    DrawLandscapeAndBirds();
  } else {
    DrawLandscape();
  }
}

std::optional<TExamplePainter> TMainForm::ExamplePainter() {
  TMMap* map = MapViewWindow();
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
