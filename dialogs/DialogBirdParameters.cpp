/*
 * Builds and runs the bird preferences dialog, a fixed-size window holding a general tab, four
 * strategy tabs and a saving tab. All edits go to a private copy, parameters_. SetParameters fills
 * it and shows it in the fields. ReadValues writes the fields back into it and stops at the first
 * faulty field with a TFieldFault naming that field. ApplyParameters, OK, Save and Load all go
 * through this copy, so the caller's parameters change only when ApplyParameters assigns them.
 * Load restores the copy when the file fails partway.
 */
#include "dialogs/DialogBirdParameters.h"

#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "ui/Appearance.h"
#include "dialogs/BirdParametersRules.h"
#include "ui/Controls.h"
#include "core/Model.h"
#include "app/Seed.h"
#include "ui/FileKinds.h"
#include "ui/Prompts.h"

namespace ornavel {

namespace {

// Pixel sizes of the designed layout. The 43 pixels between kTabsHeight and kClientHeight hold the
// button row.
constexpr int kClientWidth = 291;
constexpr int kClientHeight = 340;
constexpr int kTabsWidth = 289;
constexpr int kTabsHeight = 297;
constexpr int kPageWidth = 285;  // a page inside the tab frame
constexpr int kLabelLeft = 16;
constexpr int kFieldLeft = 120;
constexpr int kRowTop = 16;
constexpr int kRowStep = 32;
constexpr int kFieldHeight = 21;
constexpr int kButtonHeight = 25;
constexpr int kSwatchWidth = 41;

// FieldColumn measures only these captions, so a field-row label added without being listed here
// may be cut off by PlaceLabel's width.
const char* const kFieldLabels[] = {
    "Max. podkroků",        "Barva", "Velikost ptačí paměti", "Pravděpod. mutace",
    "Maximální vzdálenost", "Věk",   "Průměrně potomků",      "Poloměr sousedství",
    "Do adresáře"};

// The field column stands where the resource puts it unless a label of this font needs more.
int FieldColumn(const QFontMetrics& metrics) {
  int widest = 0;
  for (const char* label : kFieldLabels) {
    widest = std::max(widest, metrics.horizontalAdvance(QString::fromUtf8(label)));
  }
  // For example, if the widest caption measures 150 px, the result is max(120, 16 + 150 + 8) =
  // 174. PlaceLabel then gives labels 174 − 16 − 4 = 154 px, enough for that caption.
  return std::max(kFieldLeft, kLabelLeft + widest + 8);
}

int RowTop(int row) {
  return kRowTop + row * kRowStep;
}

// The Error from the conversion is raised again as a TFieldFault carrying the edit's object name,
// so the fault points at this field.
double ReadReal(QLineEdit* edit) {
  try {
    return StrToFloat(TypedReal(edit->text()));
  } catch (const Error& error) {
    throw TFieldFault(UserMessage(error), edit->objectName());
  }
}

// FormatReal writes "." as the decimal separator whatever the locale.
void ShowReal(QLineEdit* edit, double value) {
  edit->setText(QString::fromStdString(FormatReal(value)));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Building

TFBirdParameters::TFBirdParameters(QWidget* parent) : QDialog(parent) {
  SetUpDialog(*this, QStringLiteral("FBirdParameters"), QStringLiteral("Předvolby"));
  // fieldLeft_ must be known before any tab is built, because PlaceLabel, PlaceField and
  // AddColorField position everything from it.
  fieldLeft_ = FieldColumn(fontMetrics());

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("TabParameters"));
  tabs_->setAccessibleName(QStringLiteral("Předvolby ptáků"));
  tabs_->setGeometry(1, 0, kTabsWidth, kTabsHeight);
  tabs_->addTab(BuildGeneralTab(), QStringLiteral("Obecné"));
  tabs_->addTab(BuildStrategyTab(QStringLiteral("Evo"), true, true, evo_),
                QStringLiteral("Evoluce"));
  tabs_->addTab(BuildStrategyTab(QStringLiteral("Hatchery"), false, false, hatchery_),
                QStringLiteral("Filopatrie"));
  tabs_->addTab(BuildStrategyTab(QStringLiteral("Imprint"), true, false, imprint_),
                QStringLiteral("Vtištění"));
  tabs_->addTab(BuildStrategyTab(QStringLiteral("ImprintProb"), true, true, imprintProb_),
                QStringLiteral("Předurčené vtištění"));
  tabs_->addTab(BuildSaveTab(), QStringLiteral("Ukládání"));
  tabs_->setCurrentIndex(0);
  // Every tab stays in sight, "Ukládání" too: no scroll arrows, no cut captions; the dialog
  // widens when the captions need more than the designed width.
  tabs_->setUsesScrollButtons(false);
  tabs_->setElideMode(Qt::ElideNone);
  // The tabs start at x = 1, so they get width − 2. For example, a tab bar hint of 300 px gives a
  // width of 308 and tabs 306 px wide. Otherwise the designed 291 is kept.
  const int width = std::max(kClientWidth, tabs_->tabBar()->sizeHint().width() + 8);
  tabs_->resize(width - 2, kTabsHeight);

  // The buttons are spread over the final width, so they must be built after the width is known.
  BuildButtons(width);
  setFixedSize(width, kClientHeight);
}

QLabel* TFBirdParameters::PlaceLabel(QWidget* page, int row, const QString& text) {
  auto* label = new QLabel(text, page);
  label->setGeometry(kLabelLeft, RowTop(row), fieldLeft_ - kLabelLeft - 4, kFieldHeight);
  return label;
}

void TFBirdParameters::PlaceField(QWidget* field, int row) const {
  // With fieldLeft_ = 120 a field is 285 − 16 − 120 = 149 px wide. A wider label column narrows
  // every field.
  field->setGeometry(fieldLeft_, RowTop(row), kPageWidth - kLabelLeft - fieldLeft_, kFieldHeight);
}

QSpinBox* TFBirdParameters::AddIntegerField(QWidget* page, int row, const QString& label,
                                            const QString& name) {
  QLabel* caption = PlaceLabel(page, row, label);
  QSpinBox* spin = NewIntegerField(page, name);
  caption->setBuddy(spin);
  PlaceField(spin, row);
  return spin;
}

QLineEdit* TFBirdParameters::AddRealField(QWidget* page, int row, const QString& label,
                                          const QString& name) {
  QLabel* caption = PlaceLabel(page, row, label);
  auto* edit = new QLineEdit(page);
  caption->setBuddy(edit);
  edit->setObjectName(name);
  PlaceField(edit, row);
  return edit;
}

TColorSwatch* TFBirdParameters::AddColorField(QWidget* page, int row, const QString& key) {
  PlaceLabel(page, row, QStringLiteral("Barva"));
  auto* swatch = new TColorSwatch(page);
  // The names are built from the key: "Evo" gives "EdtEvoColor" here and "BtnEvoColor" for the
  // button.
  swatch->setObjectName("Edt" + key + "Color");
  swatch->setGeometry(fieldLeft_, RowTop(row), kSwatchWidth, kFieldHeight);
  QPushButton* button = NewButton(page, QStringLiteral("Změnit barvu"), "Btn" + key + "Color");
  const int buttonLeft = fieldLeft_ + kSwatchWidth + 6;
  // The 25 px button starts 2 px above the 21 px swatch. With fieldLeft_ = 120, buttonLeft is 167
  // and the button is 285 − 16 − 167 = 102 px wide.
  button->setGeometry(buttonLeft, RowTop(row) - 2, kPageWidth - kLabelLeft - buttonLeft,
                      kButtonHeight);
  // The colour dialog is not preset with the field's colour.
  connect(button, &QPushButton::clicked, swatch, [swatch] {
    // When the colour dialog gives no colour, the swatch keeps the one it had.
    if (const std::optional<QColor> color = Prompts().ChooseColor()) {
      swatch->SetColor(FromQColor(*color));
    }
  });
  return swatch;
}

QWidget* TFBirdParameters::BuildGeneralTab() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TabGeneral"));
  ticks_ =
      AddIntegerField(page, 0, QStringLiteral("Max. podkroků"), QStringLiteral("SpnGeneralTicks"));
  generalColor_ = AddColorField(page, 1, QStringLiteral("General"));

  QPushButton* randomize =
      NewButton(page, QStringLiteral("Randomize"), QStringLiteral("BtnRandomize"));
  QPushButton* setSeed =
      NewButton(page, QStringLiteral("Set Randseed..."), QStringLiteral("BtnSetRandSeed"));
  // (285 − 32 − 8) / 2 = 122 px each under integer division, with an 8 px gap between the two
  // buttons.
  const int width = (kPageWidth - 2 * kLabelLeft - 8) / 2;
  randomize->setGeometry(kLabelLeft, RowTop(3), width, kButtonHeight);
  setSeed->setGeometry(kLabelLeft + width + 8, RowTop(3), width, kButtonHeight);
  // The reseeding runs as soon as the button is clicked, so Storno does not undo it.
  connect(randomize, &QPushButton::clicked, this, [] { SeedFromClock(); });
  connect(setSeed, &QPushButton::clicked, this, &TFBirdParameters::SetRandSeedClicked);
  return page;
}

QWidget* TFBirdParameters::BuildStrategyTab(const QString& key, bool hasMemory, bool hasMutation,
                                            TStrategyFields& fields) {
  auto* page = new QWidget;
  page->setObjectName("Tab" + key);
  // Rows are packed, so a tab without memory or mutation moves its later fields up. Hatchery's
  // distance sits on row 0, Evo's on row 2. Fields that are not built stay unset, so ShowStrategy
  // and ReadStrategy must get nullptr for them.
  int row = 0;
  if (hasMemory) {
    fields.maxSigns = AddIntegerField(page, row++, QStringLiteral("Velikost ptačí paměti"),
                                      "Spn" + key + "MaxSigns");
  }
  if (hasMutation) {
    fields.mutation =
        AddRealField(page, row++, QStringLiteral("Pravděpod. mutace"), "Edt" + key + "Mutation");
  }
  // Hatchery birds fly around their natal patch, so their range reads as a neighbourhood.
  const QString distance = key == QStringLiteral("Hatchery")
                               ? QStringLiteral("Poloměr sousedství")
                               : QStringLiteral("Maximální vzdálenost");
  fields.maxDist = AddIntegerField(page, row++, distance, "Spn" + key + "MaxDist");
  fields.age = AddIntegerField(page, row++, QStringLiteral("Věk"), "Spn" + key + "Age");
  fields.youngMean =
      AddRealField(page, row++, QStringLiteral("Průměrně potomků"), "Edt" + key + "YoungMean");
  // The colour always takes the last row. For Evo that is row 5, at 16 + 5 × 32 = 176.
  fields.color = AddColorField(page, row, key);
  return page;
}

QWidget* TFBirdParameters::BuildSaveTab() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TabSave"));
  save_ = new QCheckBox(QStringLiteral("Uložit"), page);
  save_->setObjectName(QStringLiteral("ChkSave"));
  save_->setGeometry(kLabelLeft, RowTop(0), kPageWidth - 2 * kLabelLeft, kFieldHeight);

  folderLabel_ = new QLabel(QStringLiteral("Do adresáře"), page);
  folderLabel_->setObjectName(QStringLiteral("LblFolder"));
  folderLabel_->setGeometry(kLabelLeft, RowTop(1), fieldLeft_ - kLabelLeft - 4, kFieldHeight);
  folder_ = new QLineEdit(page);
  folder_->setObjectName(QStringLiteral("EdtFolder"));
  PlaceField(folder_, 1);
  folderLabel_->setBuddy(folder_);
  changeFolder_ =
      NewButton(page, QStringLiteral("Změnit adresář"), QStringLiteral("BtnChangeFolder"));
  changeFolder_->setGeometry(fieldLeft_, RowTop(2) - 4, kPageWidth - kLabelLeft - fieldLeft_,
                             kButtonHeight);

  const QString lines[] = {QStringLiteral("Pokud chcete uložit simulaci, vyberte si adresář,"),
                           QStringLiteral("kde budou data uložena ve formě „OV#“, kde # je "),
                           QStringLiteral("číslo generace.")};
  // The explanation is wider than the field rows: it uses the page nearly to its edges.
  int top = RowTop(3) + 8;
  for (const QString& line : lines) {
    auto* label = new QLabel(line, page);
    label->setGeometry(4, top, kPageWidth - 4, 16);
    top += 16;
  }

  // The folder controls start disabled to match the unchecked box. toggled fires only on a change,
  // so ShowValues enabling the box is what turns them on.
  EnableFolder(false);
  connect(save_, &QCheckBox::toggled, this, &TFBirdParameters::EnableFolder);
  connect(changeFolder_, &QPushButton::clicked, this, &TFBirdParameters::ChangeFolderClicked);
  return page;
}

void TFBirdParameters::BuildButtons(int clientWidth) {
  const std::pair<QString, QString> buttons[] = {
      {QStringLiteral("Uložit"), QStringLiteral("BtnSave")},
      {QStringLiteral("Nahrát"), QStringLiteral("BtnLoad")},
      {QStringLiteral("OK"), QStringLiteral("BtnOK")},
      {QStringLiteral("Storno"), QStringLiteral("BtnCancel")}};
  constexpr int kGap = 5;
  // At width 291: (291 − 8 − 15) / 4 = 67 px per button, and top = 297 + (340 − 297 − 25) / 2 =
  // 306.
  const int buttonWidth = (clientWidth - 2 * 4 - 3 * kGap) / 4;
  const int top = kTabsHeight + (kClientHeight - kTabsHeight - kButtonHeight) / 2;
  std::vector<QPushButton*> row;
  int left = 4;
  for (const auto& [text, name] : buttons) {
    QPushButton* button = NewButton(this, text, name);
    button->setGeometry(left, top, buttonWidth, kButtonHeight);
    row.push_back(button);
    left += buttonWidth + kGap;
  }
  // Indices follow the array order: Uložit, Nahrát, OK, Storno. As the default button, OK also
  // takes Enter, which goes through the overridden accept.
  row[2]->setDefault(true);
  connect(row[0], &QPushButton::clicked, this, &TFBirdParameters::SaveClicked);
  connect(row[1], &QPushButton::clicked, this, &TFBirdParameters::LoadClicked);
  connect(row[2], &QPushButton::clicked, this, &TFBirdParameters::accept);
  connect(row[3], &QPushButton::clicked, this, &TFBirdParameters::reject);
}

// ---------------------------------------------------------------------------------------------
// Values

void TFBirdParameters::SetParameters(const TPopulationParameters& source) {
  // Only the copy is filled; the source is not kept or changed.
  parameters_.Assign(source);
  ShowValues();
}

void TFBirdParameters::ApplyParameters(TPopulationParameters& target) {
  // A fault raised while reading leaves the copy partly updated, but the target is assigned only
  // after the whole read has succeeded.
  ReadValues();
  target.Assign(parameters_);
}

void TFBirdParameters::ShowStrategy(const TStrategyFields& fields, const TBirdParameters& record,
                                    const int32_t* maxSigns, const double* mutation) {
  ShowReal(fields.youngMean, record.youngMean);
  // These pointers are non-null exactly for the tabs that built the matching field (see
  // ShowValues).
  if (mutation != nullptr) ShowReal(fields.mutation, *mutation);
  fields.maxDist->setValue(record.maxDist);
  if (maxSigns != nullptr) fields.maxSigns->setValue(*maxSigns);
  fields.age->setValue(record.age);
  fields.color->SetColor(record.color);
}

void TFBirdParameters::ShowValues() {
  TPopulationParameters& p = parameters_;
  ShowStrategy(evo_, p.Evo, &p.Evo.maxSigns, &p.Evo.mutation);
  ShowStrategy(hatchery_, p.Hatchery, nullptr, nullptr);
  ShowStrategy(imprint_, p.Imprint, &p.Imprint.maxSigns, nullptr);
  ShowStrategy(imprintProb_, p.ImprintProb, &p.ImprintProb.maxSigns, &p.ImprintProb.mutation);
  ticks_->setValue(p.General.ticks);
  generalColor_->SetColor(p.General.color);
  save_->setChecked(p.Save.save);
  folder_->setText(QString::fromStdString(p.Save.folder));
}

void TFBirdParameters::ReadStrategy(const TStrategyFields& fields, TBirdParameters& record,
                                    int32_t* maxSigns, double* mutation) {
  record.youngMean = ReadReal(fields.youngMean);
  if (mutation != nullptr) *mutation = ReadReal(fields.mutation);
  record.maxDist = fields.maxDist->value();
  if (maxSigns != nullptr) *maxSigns = fields.maxSigns->value();
  record.age = fields.age->value();
  record.color = fields.color->Color();
}

void TFBirdParameters::ReadSaveValues() {
  // The other saving values have no control: they stay in the copy as they came.
  parameters_.Save.save = save_->isChecked();
  const QString folder = folder_->text();
  // The folder text is checked even when saving is off.
  if (!FitsRecord(folder)) {
    throw TFieldFault(RecordCharactersMessage(kRecordingFolderSubject), folder_->objectName());
  }
  parameters_.Save.folder = folder.toStdString();
}

void TFBirdParameters::ReadValues() {
  TPopulationParameters& p = parameters_;
  // Fields are read in this order, so the first faulty one in it raises, and the fields after it
  // are not read.
  ReadStrategy(evo_, p.Evo, &p.Evo.maxSigns, &p.Evo.mutation);
  ReadStrategy(hatchery_, p.Hatchery, nullptr, nullptr);
  ReadStrategy(imprint_, p.Imprint, &p.Imprint.maxSigns, nullptr);
  ReadStrategy(imprintProb_, p.ImprintProb, &p.ImprintProb.maxSigns, &p.ImprintProb.mutation);
  p.General.ticks = ticks_->value();
  p.General.color = generalColor_->Color();
  ReadSaveValues();
}

void TFBirdParameters::LoadFromFile(const std::string& fileName) {
  // The reader may apply some sections before it fails; a failed load must change nothing.
  TPopulationParameters before;
  // A full copy is taken before loading, because LoadChosenFile may have applied some sections
  // when it raises.
  before.Assign(parameters_);
  try {
    parameters_.LoadChosenFile(fileName);
  } catch (...) {
    // The fields keep showing the values from before the load, because ShowValues is reached only
    // on success.
    parameters_.Assign(before);
    throw;
  }
  ShowValues();
}

void TFBirdParameters::SaveToFile(const std::string& fileName) {
  // Reading first means the file gets what the fields show. A faulty field raises before anything
  // is written.
  ReadValues();
  parameters_.SaveToFile(fileName);
}

// ---------------------------------------------------------------------------------------------
// Commands

void TFBirdParameters::accept() {
  // The folder check uses the Save values that the read just stored, so it must come second. &&
  // skips it when the read fails.
  if (ReadValuesShowingFault() && FolderUsableShowingFault()) QDialog::accept();
}

bool TFBirdParameters::FolderUsableShowingFault() {
  // Without a check function, or with saving off, any folder is accepted.
  if (!folderCheck_ || !parameters_.Save.save) return true;
  try {
    folderCheck_(parameters_.Save.folder);
    return true;
  } catch (const Error& error) {
    // The error's text is shown against the folder field.
    ShowFieldFault(*this, TFieldFault(UserMessage(error), folder_->objectName()));
  }
  return false;
}

bool TFBirdParameters::ReadValuesShowingFault() {
  return ReadShowingFault(*this, [this] { ReadValues(); });
}

void TFBirdParameters::EnableFolder(bool enabled) {
  folderLabel_->setEnabled(enabled);
  folder_->setEnabled(enabled);
  changeFolder_->setEnabled(enabled);
}

void TFBirdParameters::SaveClicked() {
  // Checked before the file is chosen, so that a faulty field costs no file dialog.
  if (!ReadValuesShowingFault()) return;
  // A cancelled file dialog gives an empty name, and nothing is saved.
  const QString fileName = AskFileToSave(TFileKind::BirdPreferences);
  if (fileName.isEmpty()) return;
  ShowingErrors([&] { SaveToFile(fileName.toStdString()); });
}

void TFBirdParameters::LoadClicked() {
  const QString fileName = AskFileToOpen(TFileKind::BirdPreferences);
  if (fileName.isEmpty()) return;
  ShowingErrors([&] { LoadFromFile(fileName.toStdString()); });
}

void TFBirdParameters::SetRandSeedClicked() {
  const QString answer = Prompts().InputBox(
      QStringLiteral("Nastavit randSeed"),
      QStringLiteral("Vložte novou hodnotu pro generátor náhodných čísel"), QString());
  // For example, "-1" sets the seed to 4294967295. Text that is not an integer shows the message
  // and leaves the seed unchanged.
  if (const std::optional<uint32_t> seed = ParseRandSeed(answer)) {
    SetSeed(*seed);
  } else {
    Prompts().Message(QStringLiteral("Prosím zadejte celočíselnou hodnotu"));
  }
}

void TFBirdParameters::ChangeFolderClicked() {
  const QString folder = AskRecordingFolder(QStringLiteral("Please select a folder"));
  // An empty answer from the browser is judged Cancelled.
  const TFolderChoice choice = JudgeChosenFolder(folder);
  if (choice == TFolderChoice::RecordingPresent) {
    // The answer does not matter: the folder is refused either way.
    Prompts().Confirm(
        QStringLiteral("Some OV files found in the directory. Please choose "
                       "another directory or create new directory."));
  } else if (choice == TFolderChoice::BadCharacters) {
    Prompts().Message(RecordCharactersMessage(kRecordingFolderSubject));
  }
  // Every folder that is not taken leaves the field empty, as a cancelled browser does.
  folder_->setText(choice == TFolderChoice::Accepted ? folder : QString());
  // Focus moves only when the characters were refused, so the user can type a different name at
  // once.
  if (choice == TFolderChoice::BadCharacters) folder_->setFocus(Qt::OtherFocusReason);
}

}  // namespace ornavel
