/*
 * Builds the fitness editor in three columns: the modificator list with Load and Save, a group of
 * fields for one modificator, and a drag-source list of sign names. The rules are held by
 * modificators_, a TEditedList bound to list_ that labels each line with the rule's Name. Edit,
 * Add, Delete, Move, Load and Save all go through that list. Selecting a line copies its rule into
 * the fields through ShowModificator, and Edit and Add read the fields back through
 * ReadModificator.
 */
#include "dialogs/DialogFitness.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <utility>

#include "ui/Controls.h"
#include "ui/FileKinds.h"
#include "ui/Prompts.h"

namespace ornavel {

namespace {

constexpr int kClientWidth = 594;
constexpr int kClientHeight = 426;

}  // namespace

// list_ must exist before modificators_ is built, because modificators_ binds to it; this relies
// on list_ being declared before modificators_.
TFFitness::TFFitness(QWidget* parent)
    : QDialog(parent),
      list_(new TLineList(this)),
      modificators_(list_, [](const TFitnessModificator& rule) { return rule.Name; }) {
  SetUpDialog(*this, QStringLiteral("FFitness"), QStringLiteral("Fitness"));
  BuildControls();
  setFixedSize(kClientWidth, kClientHeight);
}

QWidget* TFFitness::BuildFields() {
  auto* group = new QGroupBox(QStringLiteral("Vlastnosti fitness"), this);
  name_ = new QLineEdit(group);
  name_->setObjectName(kModificatorNameField);
  // The positive and negative sign fields accept names dragged from LstSigns, one per line.
  positive_ = new TNameLinesEdit(group);
  positive_->setObjectName(kPositiveField);
  negative_ = new TNameLinesEdit(group);
  negative_->setObjectName(kNegativeField);
  value_ = NewIntegerField(group, QStringLiteral("SpnModificator"));

  auto* layout = new QVBoxLayout(group);
  layout->addWidget(new QLabel(QStringLiteral("Jméno"), group));
  layout->addWidget(name_);
  layout->addWidget(new QLabel(QStringLiteral("Pozitivní znaky"), group));
  layout->addWidget(positive_, 1);
  layout->addWidget(new QLabel(QStringLiteral("Negativní znaky"), group));
  layout->addWidget(negative_, 1);
  layout->addWidget(new QLabel(QStringLiteral("Modifikátor"), group));
  layout->addWidget(value_);
  layout->addLayout(
      NewButtonRow(group, {{"Úpravy", "BtnEdit"}, {"Přidat", "BtnAdd"}, {"Smazat", "BtnDelete"}}));
  return group;
}

void TFFitness::BuildControls() {
  list_->setObjectName(QStringLiteral("LstModificators"));
  list_->setAccessibleName(QStringLiteral("Modifikátory fitness"));
  auto* left = new QVBoxLayout;
  left->addWidget(list_, 1);
  left->addLayout(NewButtonRow(this, {{"Nahrát", "BtnLoad"}, {"Uložit", "BtnSave"}}));

  auto* signsGroup = new QGroupBox(QStringLiteral("Znaky"), this);
  signs_ = new TDragSourceList(kSignNameFormat, signsGroup);
  signs_->setObjectName(QStringLiteral("LstSigns"));
  signs_->setAccessibleName(QStringLiteral("Znaky"));
  (new QVBoxLayout(signsGroup))->addWidget(signs_);

  auto* columns = new QHBoxLayout;
  // The three columns share the width in the ratio 5 : 6 : 4.
  columns->addLayout(left, 5);
  columns->addWidget(BuildFields(), 6);
  columns->addWidget(signsGroup, 4);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns, 1);
  layout->addLayout(NewOkCancelRow(*this));

  // The selection, not the current line: a list that takes the focus selects nothing.
  connect(list_, &QListWidget::itemSelectionChanged, this,
          [this] { LineSelected(SelectedRow(*list_)); });
  // A drag inside the list reorders the rules in modificators_ itself, not only the shown lines.
  connect(list_, &TLineList::LineMoved, this,
          [this](int from, int to) { modificators_.Move(from, to); });
  // Edit and Add both use this reader. It fills the given rule from the fields as they stand at
  // the click, and ReadShowingFault shows any read error.
  const auto read = [this](TFitnessModificator& rule) {
    return ReadShowingFault(*this, [&] { ReadModificator(Fields(), rule); });
  };
  OnClick(*this, "BtnEdit", [this, read] { modificators_.Edit(read); });
  OnClick(*this, "BtnAdd", [this, read] { modificators_.Add(read); });
  OnClick(*this, "BtnDelete", [this] { modificators_.Delete(); });
  // WithFileToOpen asks for a file of the fitness kind and passes its name to LoadFromFile.
  OnClick(*this, "BtnLoad", [this] {
    WithFileToOpen(FileType(TFileKind::Fitness), [this](const std::string& name) { LoadFromFile(name); });
  });
  OnClick(*this, "BtnSave", [this] {
    WithFileToSave(FileType(TFileKind::Fitness), [this](const std::string& name) { SaveToFile(name); });
  });
}

// --- the private list -------------------------------------------------------------------------

void TFFitness::SetParameters(const TMapParameters& source) {
  // Sign names come from the source so they can be dragged into the sign fields.
  ShowSignNames(*signs_, source);
  // The list works on a copy, so the source changes only when the caller applies the result.
  modificators_.Replace(source.CopyFitnessModificators());
}

void TFFitness::ApplyParameters(TMapParameters& target) const {
  // Hands over a copy, so later edits in the dialog do not reach the target.
  target.SetFitnessModificators(modificators_.Copy());
}

// --- fields -----------------------------------------------------------------------------------

TFitnessFields TFFitness::Fields() const {
  // Takes the current text of each field as typed; checking it is left to ReadModificator.
  return {name_->text(), positive_->toPlainText(), negative_->toPlainText(), value_->value()};
}

// --- commands ---------------------------------------------------------------------------------

void TFFitness::LineSelected(int row) {
  const TFitnessModificator* modificator = modificators_.At(row);
  // At gives null for a row with no rule, such as -1 after the selection is cleared; the fields
  // then keep what they show.
  if (modificator == nullptr) return;
  // ShowModificator turns the rule into field texts and a value, which are copied into the
  // controls one by one.
  const TFitnessFields fields = ShowModificator(*modificator);
  name_->setText(fields.name);
  positive_->setPlainText(fields.positive);
  negative_->setPlainText(fields.negative);
  value_->setValue(fields.modificator);
}

}  // namespace ornavel
