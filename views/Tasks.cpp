/*
 * Builds the guided-task windows and carries out what their buttons ask for. The base constructor
 * measures the column positions from the client's font, then each task's constructor adds one
 * block of labels and buttons per strategy and finally the command column. The strategy buttons
 * open an input box, read the answer with the TaskRules readers and pass each parameter change
 * through Change, which uses the gate when one is set. The command buttons call straight into the
 * main window. The main window feeds the window its model and preferences pointers and asks it to
 * redraw values and button states.
 */
#include "views/Tasks.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <memory>

#include "app/Session.h"
#include "core/BirdsParameters.h"
#include "views/IMainForm.h"
#include "core/Model.h"
#include "ui/FileKinds.h"
#include "ui/Prompts.h"
#include "views/TaskRules.h"

namespace ornavel {

namespace {

// RunStop picks its action by comparing the button's text with kRun, so ShowControlStates must set
// exactly one of these two texts.
const QString kRun = QStringLiteral("Spustit");
const QString kStop = QStringLiteral("Pozastavit");

// The add-birds box of a strategy: caption and prompt.
std::pair<QString, QString> AddBirdsBox(TBirdKind kind) {
  const QString name = QString::fromUtf8(StrategyName(kind).data(), StrategyName(kind).size());
  // For ImprintProb the prompt puts the name straight after the question, without the word used
  // for the other strategies.
  const QString prompt = kind == TBirdKind::ImprintProb
                             ? "Zadejte množství nových ptáků " + name
                             : "Zadejte množství nových ptáků strategie " + name;
  return {"Přidat ptáky strategie " + name, prompt};
}

QString RealText(double value) {
  return QString::fromStdString(FormatReal(value));
}

// The record with a mutation probability, for the strategies that have one.
TMutatingBirdParameters* MutatingRecord(TPopulationParameters& parameters, TBirdKind kind) {
  // Other kinds give null. ShowParameters and SetMutation use the result only for blocks with a
  // mutation row, which TTask3 builds for Evo and ImprintProb alone.
  if (kind == TBirdKind::Evo) return &parameters.Evo;
  if (kind == TBirdKind::ImprintProb) return &parameters.ImprintProb;
  return nullptr;
}

}  // namespace

// --- building ---------------------------------------------------------------------------------

TTaskWindow::TTaskWindow(QMdiArea* area, IMainForm& mainForm, const QString& caption)
    : TModule(area, mainForm) {
  setWindowTitle(caption);
  auto* client = new QWidget;
  // The client is installed before measuring, so the columns follow the font of the widget the
  // controls will be placed in.
  SetContent(client);
  columns_ = MeasureColumns(client->fontMetrics());
}

TTaskWindow::TColumns TTaskWindow::MeasureColumns(const QFontMetrics& metrics) {
  // The advance of the widest text in the list, or 0 for an empty list.
  const auto widest = [&metrics](std::initializer_list<const char*> texts) {
    int width = 0;
    for (const char* text : texts) {
      width = std::max(width, metrics.horizontalAdvance(QString::fromUtf8(text)));
    }
    return width;
  };
  TColumns columns;
  // Each column starts after the previous one, and the designed place is kept when it is wider.
  // Example: a widest label of 100 px gives 16 + 100 + 8 = 124, which beats 114, so the value
  // column and every column to its right move right.
  columns.value = std::max(
      columns.value, 16 + widest({"Počet ptáků:", "Průměrně potomků:", "Pravděp. mutace:"}) + 8);
  columns.button = std::max(columns.button, columns.value + widest({"0.0001", "1000000"}) + 8);
  columns.buttonWidth = std::max(
      columns.buttonWidth,
      widest({"Přidat ptáky...", "Průměrný počet potomků...", "Nastavit pravděp. mutace..."}) + 20);
  // With the designed values, 166 + 140 + 30 = 336, which is exactly the designed command column.
  columns.command = std::max(columns.command, columns.button + columns.buttonWidth + 30);
  columns.commandWidth =
      std::max(columns.commandWidth,
               widest({"Krok", "Spustit", "Pozastavit", "Reset", "Uložit…", "Nahrát…"}) + 20);
  return columns;
}

QSize TTaskWindow::NeededSize() const {
  // The lowest-right corner of all controls, plus an 8 px margin, grown by the frame margins into
  // a frame size.
  const QPoint corner = widget()->childrenRect().bottomRight() + QPoint(8, 8);
  return QSize(corner.x(), corner.y()).grownBy(FrameMargins());
}

void TTaskWindow::GrowToContent() {
  const QPoint corner = widget()->childrenRect().bottomRight() + QPoint(8, 8);
  const QSize client = widget()->size();
  const QSize needed(corner.x(), corner.y());
  // The window only grows. Example: a client of 300×200 that needs 350×180 becomes 350×200.
  if (needed.width() > client.width() || needed.height() > client.height()) {
    SetClientSize(client.expandedTo(needed));
  }
}

QLabel* TTaskWindow::AddLabel(const QString& text, int left, int top, const QString& name) {
  auto* label = new QLabel(text, widget());
  label->setObjectName(name);
  label->move(left, top);
  label->adjustSize();
  // A widget created under a parent that is already visible stays hidden until shown, and blocks
  // can be added after the window appears.
  label->show();
  return label;
}

QLabel* TTaskWindow::AddValue(const QString& text, int top, int height, const QString& name) {
  QLabel* label = AddLabel(text, columns_.value, top, name);
  // The value label reaches to 2 px short of the button column, so a long value cannot run under
  // the button.
  label->resize(columns_.button - columns_.value - 2, height);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

QPushButton* TTaskWindow::AddButton(const QString& text, int left, int top, int width,
                                    const QString& name) {
  auto* button = new QPushButton(text, widget());
  button->setObjectName(name);
  button->setGeometry(left, top, width, 25);
  button->show();
  return button;
}

void TTaskWindow::AddBlock(TBirdKind kind, int top, const QString& header, const QString& suffix,
                           bool mutation) {
  // Header labels are numbered from 1 in the order blocks are added, independent of the suffix.
  const QString number = QString::number(blocks_.size() + 1);
  AddLabel(header, 8, top, "lblStrat" + number);
  AddLabel("Počet ptáků:", 16, top + 16, "lblBirdCount" + suffix);
  // Pointers start null. mutation and setMutation stay null without a mutation row, and
  // ShowParameters tests mutation before using it.
  TBlock block{kind, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  block.count = AddValue("0", top + 16, 22, "BC" + suffix + "Value");
  block.add = AddButton("Přidat ptáky...", columns_.button, top + 16, columns_.buttonWidth,
                        "btnAdd" + suffix);
  block.add->setProperty("command", static_cast<int>(TCommand::AddBirds));
  AddLabel("Průměrně potomků:", 16, top + 48, "lblYoungMean" + suffix);
  block.youngMean = AddValue("1", top + 48, 21, "YM" + suffix + "Value");
  block.setYoungMean = AddButton("Průměrný počet potomků...", columns_.button, top + 48,
                                 columns_.buttonWidth, "btnSetYM" + suffix);
  if (mutation) {
    AddLabel("Pravděp. mutace:", 16, top + 80, "lblMutation" + suffix);
    block.mutation =
        AddValue(kind == TBirdKind::Evo ? "0" : "", top + 80, 21, "Mut" + suffix + "Value");
    block.setMutation = AddButton("Nastavit pravděp. mutace...", columns_.button, top + 80,
                                  columns_.buttonWidth, "btnSetMut" + suffix);
  }
  blocks_.push_back(block);
  // The slots capture the index, not a reference to the block. A later push_back may reallocate
  // blocks_ and move earlier blocks, and blocks are never removed, so the index stays valid.
  const std::size_t index = blocks_.size() - 1;
  connect(block.add, &QPushButton::clicked, this, [this, index] { AddBirds(blocks_[index]); });
  connect(block.setYoungMean, &QPushButton::clicked, this,
          [this, index] { SetYoungMean(blocks_[index]); });
  if (mutation) {
    connect(block.setMutation, &QPushButton::clicked, this,
            [this, index] { SetMutation(blocks_[index]); });
  }
}

void TTaskWindow::AddCommands(bool saveAndLoad) {
  // The command buttons are spaced 32 px apart, the same pitch as a block's rows.
  const int left = columns_.command;
  const int width = columns_.commandWidth;
  btnStep = AddButton("Krok", left, 8, width, "btnStep");
  btnRunStop = AddButton(kRun, left, 40, width, "btnRunStop");
  btnReset = AddButton("Reset", left, 72, width, "btnReset");
  btnStep->setProperty("command", static_cast<int>(TCommand::Step));
  btnReset->setProperty("command", static_cast<int>(TCommand::Reset));
  connect(btnStep, &QPushButton::clicked, this, [this] { MainForm().StepSimulation(); });
  connect(btnRunStop, &QPushButton::clicked, this, &TTaskWindow::RunStop);
  connect(btnReset, &QPushButton::clicked, this, [this] { MainForm().ResetPopulation(); });
  if (saveAndLoad) {
    btnSave = AddButton("Uložit…", left, 104, width, "btnSave");
    btnLoad = AddButton("Nahrát…", left, 136, width, "btnLoad");
    btnSave->setProperty("command", static_cast<int>(TCommand::PreferencesSave));
    btnLoad->setProperty("command", static_cast<int>(TCommand::PreferencesLoad));
    connect(btnSave, &QPushButton::clicked, this, &TTaskWindow::SavePreferences);
    connect(btnLoad, &QPushButton::clicked, this, &TTaskWindow::LoadPreferences);
  }
}

TTask1::TTask1(QMdiArea* area, IMainForm& mainForm) : TTaskWindow(area, mainForm, "Úloha 1") {
  // Blocks without a mutation row are 96 px apart. In task 3, Evo's extra mutation row pushes the
  // next block to 134.
  AddBlock(TBirdKind::Imprint, 8, "Vtištění", "", false);
  AddCommands(false);
}

TTask2::TTask2(QMdiArea* area, IMainForm& mainForm) : TTaskWindow(area, mainForm, "Úloha 2") {
  AddBlock(TBirdKind::Evo, 8, "Evoluce", "E", false);
  AddBlock(TBirdKind::Hatchery, 104, "Filopatrie", "H", false);
  AddBlock(TBirdKind::Imprint, 200, "Vtištění", "I", false);
  AddBlock(TBirdKind::ImprintProb, 296, "Předurčené vtištění", "IP", false);
  AddCommands(true);
}

TTask3::TTask3(QMdiArea* area, IMainForm& mainForm) : TTaskWindow(area, mainForm, "Úloha 3") {
  AddBlock(TBirdKind::Evo, 8, "Evoluce", "E", true);
  AddBlock(TBirdKind::Imprint, 134, "Vtištění", "I", false);
  AddBlock(TBirdKind::ImprintProb, 230, "Předurčené vtištění", "IP", true);
  AddCommands(true);
}

// --- what the main window calls ---------------------------------------------------------------

void TTaskWindow::SetParameters(TPopulationParameters* parameters) {
  // With a null pointer, ShowParameters shows nothing and the labels keep their previous texts.
  Parameters = parameters;
  ShowParameters();
}

void TTaskWindow::ShowParameters() {
  if (Parameters == nullptr) return;
  for (const TBlock& block : blocks_) {
    block.youngMean->setText(RealText(StrategyParameters(*Parameters, block.kind).youngMean));
    if (block.mutation != nullptr) {
      block.mutation->setText(RealText(MutatingRecord(*Parameters, block.kind)->mutation));
    }
  }
}

void TTaskWindow::ShowControlStates() {
  const IMainForm& form = MainForm();
  // Only the add buttons follow the control state. The young-mean and mutation buttons are left
  // enabled, so they can act during a run.
  for (const TBlock& block : blocks_) block.add->setEnabled(form.Allowed(TCommand::AddBirds));
  btnReset->setEnabled(form.Allowed(TCommand::Reset));
  btnStep->setEnabled(form.Allowed(TCommand::Step));
  // Task 1 has no save or load buttons, so those pointers stay null.
  if (btnSave != nullptr) btnSave->setEnabled(form.Allowed(TCommand::PreferencesSave));
  if (btnLoad != nullptr) btnLoad->setEnabled(form.Allowed(TCommand::PreferencesLoad));
  // While stopping is offered, the button reads kStop and stays enabled. Otherwise it reads kRun
  // and is enabled only when a run is offered.
  const bool stop = form.Allowed(TCommand::Stop);
  btnRunStop->setText(stop ? kStop : kRun);
  btnRunStop->setEnabled(stop || form.Allowed(TCommand::Run));
}

void TTaskWindow::RefreshValues() {
  // Without a model, neither the counts nor the button states are refreshed.
  if (Model == nullptr) return;
  for (const TBlock& block : blocks_) {
    block.count->setText(QString::number(Model->CountBirds(block.kind)));
  }
  ShowControlStates();
}

int32_t TaskChangeKey(TTaskChange change, TBirdKind kind) {
  // The change kind goes in the upper part and the bird kind in the lower byte. For example,
  // Mutation (1) gives 256 plus the kind's value. Keys stay distinct while a kind's value is below
  // 256. Preferences uses the default kind, so every preference load shares one key.
  return static_cast<int32_t>(change) * 256 + static_cast<int32_t>(kind);
}

// --- the buttons ------------------------------------------------------------------------------

void TTaskWindow::Change(int32_t key, std::function<void()> change) {
  // The gate decides when the change runs and may keep it for later, so the change must not depend
  // on this call's stack.
  if (changeGate_) {
    changeGate_(key, std::move(change));
  } else {
    change();
  }
}

void TTaskWindow::AddBirds(const TBlock& block) {
  const TBoxScope scope(*this);
  const TBirdKind kind = block.kind;
  const auto [caption, prompt] = AddBirdsBox(kind);
  const TTaskAnswer<int32_t> answer = ReadBirdCount(Prompts().InputBox(caption, prompt, ""));
  // A run started behind the box owns the model now.
  if (scope.Closed() || MainForm().WorkerRunning()) return;
  // A refusal's message is shown after the checks above, so it never appears once a run has taken
  // over.
  if (!answer.Message.isEmpty()) Prompts().Message(answer.Message);
  if (scope.Closed()) return;
  if (answer.Value && Model != nullptr) {
    // "0" or "-3" parse as values: nothing is added, but the idle state below is still restored.
    if (*answer.Value > 0) {
      const std::optional<TUserMessage> failure = MainForm().AddBirds(kind, *answer.Value);
      // The views are refreshed before the failure box, so the birds added before the failure are
      // already counted behind it.
      MainForm().RefreshViews();
      if (failure) Prompts().Message(QString::fromStdString(failure->text));
      if (scope.Closed()) return;
    }
    // Also after a failure: the birds added before it can step.
    MainForm().SetIdleState();
  }
  // Reached for empty answers and refusals too, so the counts and buttons always end up current.
  RefreshValues();
}

void TTaskWindow::SetYoungMean(const TBlock& block) {
  const TBoxScope scope(*this);
  const TTaskAnswer<double> answer = ReadYoungMean(Prompts().InputBox(
      "Průměrný počet potomků", "Vložte novú hodnotu průměrného počtu potomků", ""));
  if (scope.Closed()) return;
  if (!answer.Message.isEmpty()) Prompts().Message(answer.Message);
  if (scope.Closed()) return;
  if (answer.Value && Parameters != nullptr) {
    // The pointer, kind and value are copied into the change because a gated change may run after
    // this call, or after the window is gone. The QPointer becomes null when the window is
    // destroyed, so the redraw is skipped then.
    TPopulationParameters* parameters = Parameters;
    const TBirdKind kind = block.kind;
    const double value = *answer.Value;
    QPointer<TTaskWindow> self(this);
    Change(TaskChangeKey(TTaskChange::YoungMean, kind), [=] {
      StrategyParameters(*parameters, kind).youngMean = value;
      if (self) self->ShowParameters();
    });
  }
  // This shows the values as they stand now. A change kept by the gate shows the new value again
  // when it runs.
  ShowParameters();
}

void TTaskWindow::SetMutation(const TBlock& block) {
  const TBoxScope scope(*this);
  const TTaskAnswer<double> answer = ReadMutation(
      Prompts().InputBox("Pravděpodobnost mutace", "Vložte novou pravděpodobnost mutace", ""));
  if (scope.Closed()) return;
  if (!answer.Message.isEmpty()) Prompts().Message(answer.Message);
  if (scope.Closed()) return;
  if (answer.Value && Parameters != nullptr) {
    TPopulationParameters* parameters = Parameters;
    const TBirdKind kind = block.kind;
    const double value = *answer.Value;
    QPointer<TTaskWindow> self(this);
    Change(TaskChangeKey(TTaskChange::Mutation, kind), [=] {
      MutatingRecord(*parameters, kind)->mutation = value;
      if (self) self->ShowParameters();
    });
  }
  ShowParameters();
}

void TTaskWindow::RunStop() {
  // The choice follows the button's text, which ShowControlStates keeps in step with the control
  // state.
  if (btnRunStop->text() == kRun) {
    MainForm().RunSimulation();
  } else {
    MainForm().StopSimulation();
  }
}

void TTaskWindow::SavePreferences() {
  const TBoxScope scope(*this);
  const QString fileName = AskFileToSave(TFileKind::BirdPreferences);
  // An empty file name means the file box gave no file.
  if (scope.Closed() || fileName.isEmpty() || Parameters == nullptr) return;
  ShowingErrors([&] { Parameters->SaveToFile(fileName.toStdString()); });
}

void TTaskWindow::LoadPreferences() {
  const TBoxScope scope(*this);
  const QString fileName = AskFileToOpen(TFileKind::BirdPreferences);
  if (scope.Closed() || fileName.isEmpty() || Parameters == nullptr) return;
  // A file that fails half-way must not leave the preferences half changed.
  std::shared_ptr<TPopulationParameters> loaded;
  ShowingErrors([&] { loaded = ReadPreferences(fileName.toStdString(), *Parameters); });
  // loaded stays empty unless the read returned a result, so the preferences are changed only when
  // the whole file was read.
  if (loaded && !scope.Closed()) {
    // The birds read their preferences during a step: a run started behind the box gets them
    // between two steps.
    TPopulationParameters* parameters = Parameters;
    QPointer<TTaskWindow> self(this);
    // The lambda holds its own copy of the shared pointer, which keeps the read preferences alive
    // until the gate runs the change.
    Change(TaskChangeKey(TTaskChange::Preferences), [=] {
      parameters->Assign(*loaded);
      // As after the main window's preferences: the graphs keep the strategies' colours.
      if (self) self->MainForm().PopPreferencesChanged();
    });
  }
  // Shows the current values at once. A gated load shows the new ones when it runs, through the
  // main window's preference handling.
  ShowParameters();
}

}  // namespace ornavel
