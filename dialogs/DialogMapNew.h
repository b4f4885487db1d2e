// The new-map dialog ("Preferences"): the general values of a map definition (size, nest limit,
// number of signs, the four file names for quick loading), loading and saving the general file
// alone or the whole definition, and the four editors of signs, landscape types, the landscape
// script and fitness modificators, all on a private copy the caller takes back after OK.
//
// Object names of the controls: SpnSizeX, SpnSizeY, SpnNestLimit, SpnSigns; EdtSignsFile,
// EdtLandscapesFile, EdtScriptFile, EdtFitnessFile ("Rychlé nahrání"); BtnLoadGeneral and
// BtnSaveGeneral (the general file); BtnSigns, BtnLandscapes, BtnScript, BtnFitness (the
// editors); BtnLoad and BtnSave (the whole definition), BtnOK, BtnCancel.
#pragma once

#include <QString>
#include <string>

#include "dialogs/DialogMapParameters.h"
#include "ui/FileKinds.h"

class QLineEdit;

namespace ornavel {

class TFMapNew : public TMapDefinitionDialog {
  Q_OBJECT

 public:
  explicit TFMapNew(QWidget* parent = nullptr);

  // The four numbers and the four file names.
  void ShowValues() override;
  // The four numbers, then the four file names; raises TFieldFault for sizes no map can have
  // or a name that no general file could hold, before anything is read.
  void ReadValues() override;

  // The whole definition through its general file. A failed load raises its error; the fields
  // then show the definition's general values if its general file itself was read, else they
  // keep what they showed. A general file of sizes no map can have loads nothing and raises
  // the message typing them gives.
  void LoadAll(const std::string& fileName);

 private:
  QWidget* BuildGeneralGroup();
  void ConnectCommands();
  TGeneralFields Fields() const;
  // Opens an editor after the numbers typed so far were taken over, so that the editors list
  // the signs the number of signs says; afterwards the number of signs covers every sign.
  template <class Editor>
  void OpenEditorWithNumbers();

  void LoadGeneralClicked();
  void SaveGeneralClicked();
  void LoadAllClicked();
  void SaveAllClicked();
  // ReadValues, then the name to save under, then the save; a field the general file at that
  // name cannot hold is shown instead.
  void SaveWith(const TFileType& type, void (TMapParameters::*save)(const std::string&) const);

  QLineEdit* signsFile_ = nullptr;
  QLineEdit* landscapesFile_ = nullptr;
  QLineEdit* scriptFile_ = nullptr;
  QLineEdit* fitnessFile_ = nullptr;
  // The file dialogs of the bottom buttons keep the filter the general buttons set last.
  TFileType lastType_;
};

}  // namespace ornavel
