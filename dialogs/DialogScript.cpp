/*
 * The script editor: a tree of script lines shown from a script node and built back into one,
 * beside a list of landscape titles that can be dropped onto the tree. SetParameters fills the
 * title list from the definition's landscape types and shows its script. From then on the tree is
 * the working state, and BuildScript rebuilds script_ from the tree lines before apply, save or
 * OK. A line fault found while building is shown, its line is made current, and OK or Save stops
 * there. Lines are edited through the text field: selecting a line copies its text in, Edit writes
 * it back, and Add, Add from list and drops add a line at the selected line or the drop target.
 */
#include "dialogs/DialogScript.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>

#include "ui/Controls.h"
#include "ui/FileKinds.h"
#include "ui/Prompts.h"
#include "dialogs/ScriptRules.h"

namespace ornavel {

namespace {

constexpr int kClientWidth = 429;
constexpr int kClientHeight = 502;

// The tree of script lines: a line is dragged onto another line (never onto itself or one of
// its own sub-lines) or onto empty space, and landscape titles are dropped onto it.
class TScriptTree final : public QTreeWidget {
 public:
  explicit TScriptTree(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::DragDrop);
    // A drop copies: the view must not remove the dragged line itself, MoveLine moves it.
    setDefaultDropAction(Qt::CopyAction);
  }

 protected:
  // Drags of the tree's own lines are recognised by OwnLineRow in the drag handlers below, not
  // through this list.
  QStringList mimeTypes() const override { return {kLandscapeTitleFormat}; }

  QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override {
    if (items.isEmpty()) return nullptr;
    // The data only marks the drag as coming from this tree; the dragged line itself is found
    // again through the selection when it drops.
    return OwnLineMimeData(this, 0);
  }

  // A drag of a line enters over the line itself: where it may drop is decided while it moves.
  void dragEnterEvent(QDragEnterEvent* event) override {
    const QMimeData* data = event->mimeData();
    if (!MimeText(data, kLandscapeTitleFormat) && !OwnLineRow(data, this)) return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
  }
  // Answer checks again at every position, so the cursor shows a refusal over places
  // AcceptsLineDrop rejects, such as the dragged line itself or its sub-lines.
  void dragMoveEvent(QDragMoveEvent* event) override { Answer(event); }

  void dropEvent(QDropEvent* event) override {
    // A drop at a place Answer refuses does nothing.
    if (!Answer(event)) return;
    // itemAt gives null over empty space, and that null is passed on as the target.
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    // A drag that carries a landscape title is always taken as a title, even if it also marks one
    // of this tree's lines.
    if (const std::optional<QString> title = MimeText(event->mimeData(), kLandscapeTitleFormat)) {
      AddLine(*this, target, *title);
    } else {
      MoveLine(*this, Dragged(), target);
    }
  }

 private:
  // The dragged line is the selected one.
  QTreeWidgetItem* Dragged() const { return selectedItems().value(0); }

  bool Accepts(const QMimeData* data, QPoint point) const {
    if (MimeText(data, kLandscapeTitleFormat)) return true;
    // A title may drop anywhere. A line of this tree may drop only where AcceptsLineDrop allows
    // it, for the selected line and the item under the point.
    return OwnLineRow(data, this) && AcceptsLineDrop(Dragged(), itemAt(point));
  }

  template <class Event>
  bool Answer(Event* event) {
    if (!Accepts(event->mimeData(), event->position().toPoint())) {
      event->ignore();
      return false;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return true;
  }
};

}  // namespace

TFScript::TFScript(QWidget* parent) : QDialog(parent) {
  SetUpDialog(*this, QStringLiteral("FScript"), QStringLiteral("Skript"));
  BuildControls();
  // ConnectCommands uses tree_, which BuildControls creates, so it must run after it.
  ConnectCommands();
  setFixedSize(kClientWidth, kClientHeight);
}

TFScript::~TFScript() = default;

void TFScript::BuildControls() {
  auto* scriptGroup = new QGroupBox(QStringLiteral("Skript"), this);
  tree_ = new TScriptTree(scriptGroup);
  tree_->setObjectName(QStringLiteral("TreeScript"));
  tree_->setAccessibleName(QStringLiteral("Skript krajiny"));
  line_ = new QLineEdit(scriptGroup);
  line_->setObjectName(QStringLiteral("EdtLine"));
  QHBoxLayout* editRow = NewButtonRow(scriptGroup, {{"Upravit", "BtnEdit"}, {"Přidat", "BtnAdd"}});
  editRow->insertWidget(0, line_, 1);
  QHBoxLayout* commandRow = NewButtonRow(scriptGroup, {{"Odznačit", "BtnDeselect"},
                                                       {"Přidat ze seznamu", "BtnAddFromList"},
                                                       {"Smazat", "BtnDelete"}});
  auto* scriptLayout = new QVBoxLayout(scriptGroup);
  scriptLayout->addWidget(tree_, 1);
  scriptLayout->addLayout(editRow);
  scriptLayout->addLayout(commandRow);

  auto* titlesGroup = new QGroupBox(QStringLiteral("Krajiny"), this);
  titlesGroup->setFixedWidth(112);
  titles_ = new TDragSourceList(kLandscapeTitleFormat, titlesGroup);
  titles_->setObjectName(QStringLiteral("LstLandscapes"));
  titles_->setAccessibleName(QStringLiteral("Typy krajin"));
  auto* titlesLayout = new QVBoxLayout(titlesGroup);
  titlesLayout->setContentsMargins(4, 4, 4, 4);
  titlesLayout->addWidget(titles_);

  auto* groups = new QHBoxLayout;
  groups->addWidget(scriptGroup, 1);
  groups->addWidget(titlesGroup);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addLayout(groups, 1);
  layout->addLayout(NewButtonRow(
      this,
      {{"Uložit", "BtnSave"}, {"Nahrát", "BtnLoad"}, {"OK", "BtnOK"}, {"Storno", "BtnCancel"}}));
}

void TFScript::ConnectCommands() {
  // The selection, not the current line: a tree that takes the focus selects nothing.
  connect(tree_, &QTreeWidget::itemSelectionChanged, this,
          [this] { LineSelected(SelectedLine()); });
  OnClick(*this, "BtnEdit", [this] { EditClicked(); });
  OnClick(*this, "BtnAdd", [this] { AddClicked(); });
  OnClick(*this, "BtnDeselect", [this] { DeselectClicked(); });
  OnClick(*this, "BtnAddFromList", [this] { AddFromListClicked(); });
  OnClick(*this, "BtnDelete", [this] { DeleteClicked(); });
  OnClick(*this, "BtnSave", [this] { SaveClicked(); });
  ConnectOkCancel(*this);
  OnClick(*this, "BtnLoad", [this] {
    WithFileToOpen(FileType(TFileKind::Script), [this](const std::string& name) { LoadFromFile(name); });
  });
}

// --- the script -------------------------------------------------------------------------------

void TFScript::SetParameters(const TMapParameters& source) {
  // Cleared first, so that calling SetParameters again does not add the titles a second time.
  titles_->clear();
  for (int32_t i = 0; i < source.LandscapeTypeCount(); ++i) {
    titles_->addItem(QString::fromStdString(source.LandscapeType(i)->Title));
  }
  script_ = source.CopyScript();
  ShowTree();
}

void TFScript::ApplyParameters(TMapParameters& target) {
  // A line fault raised by BuildScript stops here, before SetScript, so the target keeps its
  // script.
  BuildScript();
  target.SetScript(script_->Clone());
}

void TFScript::ShowTree() {
  ShowLines(*tree_, ScriptLines(script_.get()));
}

void TFScript::BuildScript() {
  // If building raises, the assignment is not reached and script_ keeps its previous script.
  script_ = ornavel::BuildScript(TreeLines(*tree_));
}

void TFScript::LoadFromFile(const std::string& fileName) {
  // The file is read into a new node, and script_ and the tree change only after the read returns.
  // A read that raises leaves both as they were.
  auto root = std::make_unique<TScriptNode>();
  root->LoadFromFile(fileName);
  script_ = std::move(root);
  ShowTree();
}

void TFScript::SaveToFile(const std::string& fileName) {
  // What gets saved is what the tree shows, not the script last loaded or set.
  BuildScript();
  script_->SaveToFile(fileName);
}

// --- commands ---------------------------------------------------------------------------------

void TFScript::accept() {
  if (BuildScriptShowingFault()) QDialog::accept();
}

bool TFScript::BuildScriptShowingFault() {
  try {
    BuildScript();
    return true;
  } catch (const TScriptLineFault& fault) {
    ShowError(fault);
    // The fault's path leads back to the tree line that failed, which becomes current so the user
    // sees it.
    tree_->setCurrentItem(LineAt(*tree_, fault.Path()));
    tree_->setFocus(Qt::OtherFocusReason);
    return false;
  }
}

QTreeWidgetItem* TFScript::SelectedLine() const {
  // Null when nothing is selected; each command below either checks for that or passes the null on
  // as its target.
  return tree_->selectedItems().value(0);
}

void TFScript::LineSelected(QTreeWidgetItem* line) {
  // When the selection is cleared the line is null and the text field keeps its text.
  if (line != nullptr) line_->setText(line->text(0));
}

void TFScript::EditClicked() {
  if (QTreeWidgetItem* line = SelectedLine()) line->setText(0, line_->text());
}

void TFScript::AddClicked() {
  // With nothing selected, AddLine receives a null target.
  AddLine(*tree_, SelectedLine(), line_->text());
}

void TFScript::DeselectClicked() {
  tree_->clearSelection();
  // Clearing the current item as well as the selection leaves the tree with no line the next Add
  // could target.
  tree_->setCurrentItem(nullptr);
  line_->clear();
}

void TFScript::AddFromListClicked() {
  const int row = SelectedRow(*titles_);
  // A negative row means no title is chosen, and then nothing is added.
  if (row >= 0) AddLine(*tree_, SelectedLine(), titles_->item(row)->text());
}

void TFScript::DeleteClicked() {
  // Deleting a tree item removes it and its sub-lines from the tree. With nothing selected this
  // deletes null, which does nothing.
  delete SelectedLine();
}

void TFScript::SaveClicked() {
  // Checked before the file is chosen, so that a faulty line costs no file dialog.
  if (!BuildScriptShowingFault()) return;
  WithFileToSave(FileType(TFileKind::Script), [this](const std::string& name) { SaveToFile(name); });
}

}  // namespace ornavel
