/*
 * Builds the landscape-type editor: a list of types on the left, a large property group in the
 * middle, and the sign names with OK and Cancel on the right. The types are held by types_, a
 * TEditedList bound to list_ that labels each line with the type's Title. All field traffic goes
 * through the TLandscapeFields snapshot. Fields reads every control, ShowFields writes every
 * control, and ReadType and ShowType convert between a snapshot and a type. ShowEnables derives
 * which groups can be edited from the current snapshot through EnablesFor, and it is called again
 * whenever a shape, bounds or sub-area toggle changes.
 */
#include "dialogs/DialogLandscapes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <utility>

#include "ui/Controls.h"
#include "ui/FileKinds.h"
#include "ui/Prompts.h"

namespace ornavel {

namespace {

constexpr int kClientWidth = 740;
constexpr int kClientHeight = 503;
// Both side columns, the type list and the sign names, are fixed at 120 pixels, so the property
// group takes the rest of the 740-pixel width.
constexpr int kSideColumnWidth = 120;

QRadioButton* NewRadio(QWidget* parent, const QString& text, const QString& name) {
  auto* radio = new QRadioButton(text, parent);
  radio->setObjectName(name);
  return radio;
}

// The groups of the middle column stand close: the column is tall for the dialog.
template <class Layout>
Layout* Tight(Layout* layout) {
  // Small margins and spacing, because five groups are stacked in the middle column of a
  // 503-pixel-high dialog.
  layout->setContentsMargins(6, 2, 6, 4);
  layout->setSpacing(3);
  return layout;
}

// A label and its field in two cells of a grid row.
void AddRow(QGridLayout* grid, int row, int column, const QString& label, QWidget* field) {
  // The label gets the field's parent, so it sits in the same group box as its field.
  grid->addWidget(new QLabel(label, field->parentWidget()), row, column);
  grid->addWidget(field, row, column + 1);
}

}  // namespace

// list_ is built in the initializer because types_ binds to it; this relies on list_ being
// declared before types_.
TFLandscapes::TFLandscapes(QWidget* parent)
    : QDialog(parent),
      list_(new QListWidget(this)),
      types_(list_, [](const TLandscapeType& type) { return type.Title; }) {
  SetUpDialog(*this, QStringLiteral("FLandscapes"), QStringLiteral("Krajiny"));
  BuildControls();
  ConnectCommands();
  // Shows a default snapshot, so each radio pair has one button checked and the enables are set
  // before any type is selected.
  ShowFields(TLandscapeFields());
  setFixedSize(kClientWidth, kClientHeight);
}

// --- building ---------------------------------------------------------------------------------

QGroupBox* TFLandscapes::BuildName() {
  auto* group = new QGroupBox(QStringLiteral("Jméno"), this);
  title_ = new QLineEdit(group);
  title_->setObjectName(kTitleField);
  // The group box's name field; the shape, bounds, sub-area and position groups below it follow
  // the same pattern.
  Tight(new QVBoxLayout(group))->addWidget(title_);
  return group;
}

QGroupBox* TFLandscapes::BuildShape() {
  auto* group = new QGroupBox(QStringLiteral("Tvar"), this);
  // The two radio buttons share a parent and are therefore exclusive: checking one unchecks the
  // other.
  spot_ = NewRadio(group, QStringLiteral("Kruhový"), QStringLiteral("RadSpot"));
  rectangle_ = NewRadio(group, QStringLiteral("Obdélníkový"), QStringLiteral("RadRectangle"));
  auto* layout = Tight(new QHBoxLayout(group));
  layout->addWidget(spot_);
  layout->addWidget(rectangle_);
  return group;
}

QGroupBox* TFLandscapes::BuildBounds() {
  auto* group = new QGroupBox(QStringLiteral("Meze"), this);
  boundsParent_ =
      NewRadio(group, QStringLiteral("Použít rodičovské"), QStringLiteral("RadBoundsParent"));
  boundsGiven_ = NewRadio(group, QStringLiteral("Použít dané"), QStringLiteral("RadBoundsGiven"));
  // The four bounds follow the order left, top, right, bottom, but the grid below shows them under
  // screen-oriented Czech labels.
  left_ = NewIntegerField(group, QStringLiteral("SpnLeft"));
  top_ = NewIntegerField(group, QStringLiteral("SpnTop"));
  right_ = NewIntegerField(group, QStringLiteral("SpnRight"));
  bottom_ = NewIntegerField(group, QStringLiteral("SpnBottom"));
  auto* grid = Tight(new QGridLayout(group));
  // Each radio button spans two grid columns, so it lines up above a label and its field.
  grid->addWidget(boundsParent_, 0, 0, 1, 2);
  grid->addWidget(boundsGiven_, 0, 2, 1, 2);
  // Top is the smaller Y, the upper edge on the screen: the lower bound of Y, "Dolní".
  AddRow(grid, 1, 0, QStringLiteral("Levý"), left_);
  AddRow(grid, 1, 2, QStringLiteral("Dolní"), top_);
  AddRow(grid, 2, 0, QStringLiteral("Pravý"), right_);
  AddRow(grid, 2, 2, QStringLiteral("Horní"), bottom_);
  // Only the field columns stretch, so labels keep their natural width.
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  return group;
}

QGroupBox* TFLandscapes::BuildSubArea() {
  auto* group = new QGroupBox(QStringLiteral("Podmeze"), this);
  subArea_ = new QCheckBox(QStringLiteral("Generuj podoblast"), group);
  subArea_->setObjectName(QStringLiteral("ChkSubArea"));
  meanX_ = NewIntegerField(group, QStringLiteral("SpnMeanX"));
  meanY_ = NewIntegerField(group, QStringLiteral("SpnMeanY"));
  // The variance is free text, not a spin box; ReadType does the conversion and reports a bad
  // value.
  variance_ = new QLineEdit(group);
  variance_->setObjectName(kVarianceField);
  auto* grid = Tight(new QGridLayout(group));
  grid->addWidget(subArea_, 0, 0, 1, 4);
  AddRow(grid, 1, 0, QStringLiteral("Průměr X"), meanX_);
  AddRow(grid, 1, 2, QStringLiteral("Průměr Y"), meanY_);
  AddRow(grid, 2, 0, QStringLiteral("Odchylka"), variance_);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  return group;
}

QGroupBox* TFLandscapes::BuildPosition() {
  // Kept as a member because ShowEnables enables or disables the whole position group at once.
  position_ = new QGroupBox(QStringLiteral("Pozice"), this);
  position_->setObjectName(QStringLiteral("GrpPosition"));
  positionParent_ =
      NewRadio(position_, QStringLiteral("Použít rodičovské"), QStringLiteral("RadPositionParent"));
  positionGenerate_ =
      NewRadio(position_, QStringLiteral("Generovat"), QStringLiteral("RadPositionGenerate"));
  attitudeMin_ = NewIntegerField(position_, QStringLiteral("SpnAttitudeMin"));
  attitudeMax_ = NewIntegerField(position_, QStringLiteral("SpnAttitudeMax"));
  auto* grid = Tight(new QGridLayout(position_));
  grid->addWidget(positionParent_, 0, 0, 1, 2);
  grid->addWidget(positionGenerate_, 0, 2, 1, 2);
  AddRow(grid, 1, 0, QStringLiteral("Min. poloha"), attitudeMin_);
  AddRow(grid, 1, 2, QStringLiteral("Max. poloha"), attitudeMax_);
  grid->setColumnStretch(1, 1);
  grid->setColumnStretch(3, 1);
  return position_;
}

QGroupBox* TFLandscapes::BuildSignLines(const QString& title, const QString& positiveName,
                                        const QString& negativeName) {
  auto* group = new QGroupBox(title, this);
  auto* layout = Tight(new QVBoxLayout(group));
  // Builds the positive and negative line fields of one group. They are not stored in members and
  // are later found again by their object names, so the names passed here must match the ones
  // Fields and ShowFields look up.
  for (const auto& [label, name] : {std::pair{QStringLiteral("Pozitivní znaky"), positiveName},
                                    std::pair{QStringLiteral("Negativní znaky"), negativeName}}) {
    auto* lines = new TNameLinesEdit(group);
    lines->setObjectName(name);
    layout->addWidget(new QLabel(label, group));
    layout->addWidget(lines, 1);
  }
  return group;
}

QWidget* TFLandscapes::BuildProperties() {
  auto* group = new QGroupBox(QStringLiteral("Vlastnosti krajiny"), this);
  auto* left = new QVBoxLayout;
  left->setSpacing(4);
  left->addWidget(BuildName());
  left->addWidget(BuildShape());
  left->addWidget(BuildBounds());
  left->addWidget(BuildSubArea());
  left->addWidget(BuildPosition());
  // The stretch keeps the five groups at the top of the left column instead of spreading them out.
  left->addStretch(1);
  auto* right = new QVBoxLayout;
  right->setSpacing(4);
  right->addWidget(BuildSignLines(QStringLiteral("Podmínky"), kConditionsPositiveField,
                                  kConditionsNegativeField),
                   1);
  right->addWidget(BuildSignLines(QStringLiteral("Vlastnosti"), kPropertiesPositiveField,
                                  kPropertiesNegativeField),
                   1);
  auto* columns = new QHBoxLayout;
  // The property group gives two thirds of its width to the groups and one third to the sign
  // lines.
  columns->addLayout(left, 2);
  columns->addLayout(right, 1);
  auto* layout = new QVBoxLayout(group);
  layout->setContentsMargins(6, 4, 6, 6);
  layout->addLayout(columns, 1);
  layout->addLayout(
      NewButtonRow(group, {{"Upravit", "BtnEdit"}, {"Přidat", "BtnAdd"}, {"Smazat", "BtnDelete"}}));
  return group;
}

void TFLandscapes::BuildControls() {
  auto* typesGroup = new QGroupBox(QStringLiteral("Krajiny"), this);
  typesGroup->setFixedWidth(kSideColumnWidth);
  // list_ was created with the dialog as its parent in the initializer; it is moved into the type
  // group here.
  list_->setParent(typesGroup);
  list_->setObjectName(QStringLiteral("LstLandscapes"));
  list_->setAccessibleName(QStringLiteral("Typy krajin"));
  auto* typesLayout = new QVBoxLayout(typesGroup);
  typesLayout->addWidget(list_, 1);
  typesLayout->addLayout(NewButtonRow(typesGroup, {{"Uložit", "BtnSave"}, {"Nahrát", "BtnLoad"}}));

  auto* signsGroup = new QGroupBox(QStringLiteral("Znaky"), this);
  signs_ = new TDragSourceList(kSignNameFormat, signsGroup);
  signs_->setObjectName(QStringLiteral("LstSigns"));
  signs_->setAccessibleName(QStringLiteral("Znaky"));
  (new QVBoxLayout(signsGroup))->addWidget(signs_);

  // Fixed to the same width as the type list, so the property group gets the same width on both
  // sides.
  signsGroup->setFixedWidth(kSideColumnWidth);
  auto* right = new QVBoxLayout;
  right->addWidget(signsGroup, 1);
  right->addLayout(NewOkCancelRow(*this));

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(typesGroup);
  layout->addWidget(BuildProperties(), 1);
  layout->addLayout(right);
}

void TFLandscapes::ConnectCommands() {
  // The selection, not the current line: a list that takes the focus selects nothing.
  connect(list_, &QListWidget::itemSelectionChanged, this,
          [this] { LineSelected(SelectedRow(*list_)); });
  // Only these five toggles re-run ShowEnables; the position radio pair is not among them.
  for (QAbstractButton* toggle : std::initializer_list<QAbstractButton*>{
           spot_, rectangle_, boundsParent_, boundsGiven_, subArea_}) {
    connect(toggle, &QAbstractButton::toggled, this, &TFLandscapes::ShowEnables);
  }
  // Edit and Add both use this reader. It fills the given type from the fields as they stand at
  // the click, and ReadShowingFault shows any read error.
  const auto read = [this](TLandscapeType& type) {
    return ReadShowingFault(*this, [&] { ReadType(Fields(), type); });
  };
  OnClick(*this, "BtnEdit", [this, read] { types_.Edit(read); });
  OnClick(*this, "BtnAdd", [this, read] { types_.Add(read); });
  OnClick(*this, "BtnDelete", [this] { types_.Delete(); });
  OnClick(*this, "BtnSave", [this] {
    WithFileToSave(FileType(TFileKind::Landscapes),
                   [this](const std::string& name) { SaveToFile(name); });
  });
  OnClick(*this, "BtnLoad", [this] {
    WithFileToOpen(FileType(TFileKind::Landscapes),
                   [this](const std::string& name) { LoadFromFile(name); });
  });
}

// --- the private list -------------------------------------------------------------------------

void TFLandscapes::SetParameters(const TMapParameters& source) {
  ShowSignNames(*signs_, source);
  // The list works on a copy of the source's types, so the source changes only through
  // ApplyParameters.
  types_.Replace(source.CopyLandscapeTypes());
}

void TFLandscapes::ApplyParameters(TMapParameters& target) const {
  // Hands over a copy, so later edits in the dialog do not reach the target.
  target.SetLandscapeTypes(types_.Copy());
}

// --- fields -----------------------------------------------------------------------------------

namespace {

// Looks a line field up by object name among the dialog's children; the result depends on
// BuildSignLines having set that name.
TNameLinesEdit* Lines(const QObject& dialog, const QString& name) {
  return dialog.findChild<TNameLinesEdit*>(name);
}

}  // namespace

// A snapshot of every control as it stands, with no checking; the variance and sign lines stay
// text.
TLandscapeFields TFLandscapes::Fields() const {
  TLandscapeFields f;
  f.title = title_->text();
  f.spot = spot_->isChecked();
  f.generateSpotMap = positionGenerate_->isChecked();
  f.attitudeMin = attitudeMin_->value();
  f.attitudeMax = attitudeMax_->value();
  f.coordinatesGiven = boundsGiven_->isChecked();
  f.left = left_->value();
  f.top = top_->value();
  f.right = right_->value();
  f.bottom = bottom_->value();
  f.generateSubArea = subArea_->isChecked();
  f.meanX = meanX_->value();
  f.meanY = meanY_->value();
  f.variance = variance_->text();
  f.conditionsPositive = Lines(*this, kConditionsPositiveField)->toPlainText();
  f.conditionsNegative = Lines(*this, kConditionsNegativeField)->toPlainText();
  f.propertiesPositive = Lines(*this, kPropertiesPositiveField)->toPlainText();
  f.propertiesNegative = Lines(*this, kPropertiesNegativeField)->toPlainText();
  return f;
}

void TFLandscapes::ShowFields(const TLandscapeFields& f) {
  title_->setText(f.title);
  (f.spot ? spot_ : rectangle_)->setChecked(true);
  (f.generateSpotMap ? positionGenerate_ : positionParent_)->setChecked(true);
  attitudeMin_->setValue(f.attitudeMin);
  attitudeMax_->setValue(f.attitudeMax);
  (f.coordinatesGiven ? boundsGiven_ : boundsParent_)->setChecked(true);
  left_->setValue(f.left);
  top_->setValue(f.top);
  right_->setValue(f.right);
  bottom_->setValue(f.bottom);
  // Each setChecked that changes state emits toggled and runs ShowEnables against partly updated
  // fields.
  subArea_->setChecked(f.generateSubArea);
  meanX_->setValue(f.meanX);
  meanY_->setValue(f.meanY);
  variance_->setText(f.variance);
  Lines(*this, kConditionsPositiveField)->setPlainText(f.conditionsPositive);
  Lines(*this, kConditionsNegativeField)->setPlainText(f.conditionsNegative);
  Lines(*this, kPropertiesPositiveField)->setPlainText(f.propertiesPositive);
  Lines(*this, kPropertiesNegativeField)->setPlainText(f.propertiesNegative);
  // The final call makes the enables match the complete snapshot, including when no toggle changed
  // state and so nothing was emitted.
  ShowEnables();
}

void TFLandscapes::ShowEnables() {
  // EnablesFor decides from the current fields which groups can be edited.
  const TLandscapeEnables enables = EnablesFor(Fields());
  for (QWidget* bound : {left_, top_, right_, bottom_}) bound->setEnabled(enables.bounds);
  for (QWidget* field : std::initializer_list<QWidget*>{meanX_, meanY_, variance_}) {
    field->setEnabled(enables.subArea);
  }
  // The position group is switched as a whole, its radio buttons included.
  position_->setEnabled(enables.position);
}

void TFLandscapes::LineSelected(int row) {
  // ShowType receives the type together with the current fields and returns the snapshot to show;
  // a row with no type leaves the fields as they are.
  if (const TLandscapeType* type = types_.At(row)) ShowFields(ShowType(*type, Fields()));
}

}  // namespace ornavel
