#include "dialogs/DialogMapNew.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "ui/Controls.h"
#include "dialogs/DialogFitness.h"
#include "dialogs/DialogLandscapes.h"
#include "dialogs/DialogScript.h"
#include "dialogs/DialogSigns.h"

namespace ornavel {

namespace {

constexpr int kClientWidth = 348;
constexpr int kClientHeight = 443;

// Whether the general file alone can be read, without touching any definition.
bool GeneralFileReadable(const std::string& fileName) {
  try {
    TGeneralMapParameters general;
    general.LoadFromFile(fileName);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Sizes no map can have are refused as if they had been typed, with the same message, before
// anything loads. A file the reader refuses for another reason passes: loading it tells why.
void RequireUsableSizes(const std::string& fileName) {
  TGeneralMapParameters general;
  try {
    general.LoadFromFile(fileName);
  } catch (const TMapTooLarge&) {
    throw;
  } catch (const std::exception&) {
    return;
  }
  RequireUsableMapSize(general.MapSizeX, general.MapSizeY, general.NumberOfSigns);
}

}  // namespace

TFMapNew::TFMapNew(QWidget* parent) : TMapDefinitionDialog(parent) {
  // The window title stays English, as the form has always had it.
  SetUpDialog(*this, QStringLiteral("FMapNew"), QStringLiteral("Preferences"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildGeneralGroup(), 1);
  layout->addLayout(NewButtonRow(this, {{"Znaky…", "BtnSigns"},
                                        {"Krajiny…", "BtnLandscapes"},
                                        {"Skript…", "BtnScript"},
                                        {"Fitness…", "BtnFitness"}}));
  layout->addSpacing(8);
  layout->addLayout(NewButtonRow(
      this,
      {{"Nahrát", "BtnLoad"}, {"Uložit", "BtnSave"}, {"OK", "BtnOK"}, {"Storno", "BtnCancel"}}));
  ConnectCommands();
  setFixedSize(kClientWidth, kClientHeight);
}

QWidget* TFMapNew::BuildGeneralGroup() {
  auto* group = new QGroupBox(QStringLiteral("Obecné parametry"), this);
  QGridLayout* numbers = BuildNumberFields(group, false);

  auto* quick = new QGroupBox(QStringLiteral("Rychlé nahrání"), group);
  auto* names = new QGridLayout(quick);
  names->setColumnStretch(1, 1);
  const auto addName = [quick, names](const char* label, const QString& name) {
    auto* edit = new QLineEdit(quick);
    edit->setObjectName(name);
    const int row = names->rowCount();
    names->addWidget(new QLabel(QString::fromUtf8(label), quick), row, 0);
    names->addWidget(edit, row, 1);
    return edit;
  };
  signsFile_ = addName("Vizualizace znaků", kSignsFileField);
  landscapesFile_ = addName("Krajiny", kLandscapesFileField);
  scriptFile_ = addName("Soubor skriptu", kScriptFileField);
  fitnessFile_ = addName("Modifikátory fitness", kFitnessFileField);

  QHBoxLayout* generalButtons =
      NewButtonRow(group, {{"Nahrát", "BtnLoadGeneral"}, {"Uložit", "BtnSaveGeneral"}});
  generalButtons->insertStretch(0, 1);

  auto* layout = new QVBoxLayout(group);
  layout->addLayout(numbers);
  layout->addWidget(quick);
  layout->addStretch(1);
  layout->addLayout(generalButtons);
  return group;
}

void TFMapNew::ConnectCommands() {
  OnClick(*this, "BtnSigns", [this] { OpenEditorWithNumbers<TFSigns>(); });
  OnClick(*this, "BtnLandscapes", [this] { OpenEditorWithNumbers<TFLandscapes>(); });
  OnClick(*this, "BtnScript", [this] { OpenEditorWithNumbers<TFScript>(); });
  OnClick(*this, "BtnFitness", [this] { OpenEditorWithNumbers<TFFitness>(); });
  OnClick(*this, "BtnLoadGeneral", [this] { LoadGeneralClicked(); });
  OnClick(*this, "BtnSaveGeneral", [this] { SaveGeneralClicked(); });
  OnClick(*this, "BtnLoad", [this] { LoadAllClicked(); });
  OnClick(*this, "BtnSave", [this] { SaveAllClicked(); });
  ConnectOkCancel(*this);
}

// --- values -----------------------------------------------------------------------------------

TGeneralFields TFMapNew::Fields() const {
  TGeneralFields fields = TMapDefinitionDialog::Fields();
  fields.signsFile = signsFile_->text();
  fields.landscapesFile = landscapesFile_->text();
  fields.scriptFile = scriptFile_->text();
  fields.fitnessFile = fitnessFile_->text();
  return fields;
}

void TFMapNew::ShowValues() {
  TMapDefinitionDialog::ShowValues();
  const TGeneralFields fields = ShowGeneral(parameters_);
  signsFile_->setText(fields.signsFile);
  landscapesFile_->setText(fields.landscapesFile);
  scriptFile_->setText(fields.scriptFile);
  fitnessFile_->setText(fields.fitnessFile);
}

void TFMapNew::ReadValues() {
  ReadGeneral(Fields(), parameters_);
}

void TFMapNew::LoadAll(const std::string& fileName) {
  RequireUsableSizes(fileName);
  const bool generalReadable = GeneralFileReadable(fileName);
  try {
    parameters_.LoadAll(fileName);
  } catch (...) {
    // The general values did load: the fields show them, with the names of the files that
    // failed, instead of older values that OK would take back.
    if (generalReadable) ShowValues();
    throw;
  }
  ShowValues();
}

// --- commands ---------------------------------------------------------------------------------

template <class Editor>
void TFMapNew::OpenEditorWithNumbers() {
  ReadNumbers(Fields(), parameters_);
  ShowingErrors([this] { OpenEditor<Editor>(); });
  // A sign added by the signs editor must not fall off the end of the number of signs, where
  // the other editors, the masks and the map would lose it; OK reads the field back.
  if (CoverEverySign(parameters_)) signs_->setValue(parameters_.NumberOfSigns());
}

void TFMapNew::LoadGeneralClicked() {
  lastType_ = FileType(TFileKind::MapDefinition);
  WithFileToOpen(lastType_, [this](const std::string& name) {
    RequireUsableSizes(name);
    parameters_.LoadGeneral(name);
    ShowValues();
  });
}

void TFMapNew::SaveGeneralClicked() {
  lastType_ = FileType(TFileKind::MapDefinition);
  SaveWith(lastType_, &TMapParameters::SaveGeneral);
}

void TFMapNew::LoadAllClicked() {
  WithFileToOpen(lastType_, [this](const std::string& name) { LoadAll(name); });
}

void TFMapNew::SaveAllClicked() {
  SaveWith(lastType_, &TMapParameters::SaveAll);
}

void TFMapNew::SaveWith(const TFileType& type,
                        void (TMapParameters::*save)(const std::string&) const) {
  // Checked before the file is chosen, so that a faulty field costs no file dialog.
  if (!ReadValuesShowingFault()) return;
  WithFileToSave(type, [this, save](const std::string& name) {
    try {
      RequireWritableNames(parameters_, name);
    } catch (const TFieldFault& fault) {
      ShowFieldFault(*this, fault);
      return;
    }
    (parameters_.*save)(name);
  });
}

}  // namespace ornavel
