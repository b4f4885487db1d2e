/*
 * The shared base of the map-definition dialogs and the "Parametry mapy" dialog built on it.
 * SetParameters copies the source into parameters_, and ShowValues puts its values into the four
 * spin boxes. Fields starts from the private definition's own fields and overwrites the four
 * numbers with what is typed, and ReadValues hands that to ReadNumbers. ApplyParameters and accept
 * both read the fields first, so a fault stops them before the target is assigned or the dialog
 * closes. BuildNumberFields must run before any of these, since they use the spin boxes it
 * creates.
 */
#include "dialogs/DialogMapParameters.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/Controls.h"
#include "dialogs/DialogSigns.h"

namespace ornavel {

namespace {

constexpr int kParametersWidth = 263;
constexpr int kParametersHeight = 167;

}  // namespace

// --- the shared base --------------------------------------------------------------------------

TMapDefinitionDialog::TMapDefinitionDialog(QWidget* parent) : QDialog(parent) {}

// The grid is made without a parent and the caller adds it to a layout; the fields and labels
// belong to parent.
QGridLayout* TMapDefinitionDialog::BuildNumberFields(QWidget* parent, bool nestLimitLast) {
  sizeX_ = NewIntegerField(parent, QStringLiteral("SpnSizeX"));
  sizeY_ = NewIntegerField(parent, QStringLiteral("SpnSizeY"));
  nestLimit_ = NewIntegerField(parent, QStringLiteral("SpnNestLimit"));
  signs_ = NewIntegerField(parent, QStringLiteral("SpnSigns"));
  auto* grid = new QGridLayout;
  const auto add = [grid, parent](int row, const char* label, QSpinBox* field) {
    auto* caption = new QLabel(QString::fromUtf8(label), parent);
    // The buddy lets the label's shortcut move the focus to its field.
    caption->setBuddy(field);
    grid->addWidget(caption, row, 0);
    grid->addWidget(field, row, 1);
  };
  add(0, "Horizontální velikost mapy", sizeX_);
  add(1, "Vertikální velikost mapy", sizeY_);
  // With nestLimitLast the nest limit takes row 3 and the signs row 2. "Parametry mapy" passes
  // true and the new-map dialog passes false.
  add(nestLimitLast ? 3 : 2, "Maximální množství hnízd", nestLimit_);
  add(nestLimitLast ? 2 : 3, "Počet znaků", signs_);
  grid->setColumnStretch(1, 1);
  return grid;
}

void TMapDefinitionDialog::SetParameters(const TMapParameters& source) {
  parameters_.Assign(source);
  ShowValues();
}

void TMapDefinitionDialog::ApplyParameters(TMapParameters& target) {
  // If ReadValues raises, Assign is never reached and the target keeps its values.
  ReadValues();
  target.Assign(parameters_);
}

TGeneralFields TMapDefinitionDialog::Fields() const {
  // Starting from the definition's own fields keeps every member other than the four numbers at
  // the definition's value. A subclass can then fill in its own fields on top.
  TGeneralFields fields = ShowGeneral(parameters_);
  fields.sizeX = sizeX_->value();
  fields.sizeY = sizeY_->value();
  fields.nestLimit = nestLimit_->value();
  fields.signs = signs_->value();
  return fields;
}

void TMapDefinitionDialog::ShowValues() {
  const TGeneralFields fields = ShowGeneral(parameters_);
  sizeX_->setValue(fields.sizeX);
  sizeY_->setValue(fields.sizeY);
  nestLimit_->setValue(fields.nestLimit);
  signs_->setValue(fields.signs);
}

void TMapDefinitionDialog::ReadValues() {
  ReadNumbers(Fields(), parameters_);
}

void TMapDefinitionDialog::accept() {
  if (ReadValuesShowingFault()) QDialog::accept();
}

bool TMapDefinitionDialog::ReadValuesShowingFault() {
  return ReadShowingFault(*this, [this] { ReadValues(); });
}

// --- "Parametry mapy" -------------------------------------------------------------------------

TFMapParameters::TFMapParameters(QWidget* parent) : TMapDefinitionDialog(parent) {
  SetUpDialog(*this, QStringLiteral("FMapParameters"), QStringLiteral("Parametry mapy"));
  QGridLayout* fields = BuildNumberFields(this, true);
  // The size and the signs of an existing map stay; only its nest limit can change.
  for (QSpinBox* fixed : {sizeX_, sizeY_, signs_}) fixed->setEnabled(false);

  QHBoxLayout* buttons = NewOkCancelRow(*this);
  buttons->insertWidget(0, NewButton(this, QStringLiteral("Znaky…"), "BtnSigns"));
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addStretch(1);
  layout->addLayout(buttons);

  OnClick(*this, "BtnSigns", [this] { SignsClicked(); });
  setFixedSize(kParametersWidth, kParametersHeight);
}

void TFMapParameters::SignsClicked() {
  ShowingErrors([this] { OpenEditor<TFSigns>(); });
  // Runs after ShowingErrors, so the fields follow the definition whether the editor ended with
  // OK, Cancel or an error.
  ShowValues();
}

}  // namespace ornavel
