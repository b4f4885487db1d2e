// The bird preferences dialog ("Předvolby"): the general values, one tab per strategy and the
// recording options, edited on a private copy of the population parameters that the caller takes
// back with ApplyParameters after OK. It also saves and loads preferences files and reseeds the
// program's random generator.
//
// Object names of the controls:
//   TabParameters (the tabs) with the pages TabGeneral, TabEvo, TabHatchery, TabImprint,
//   TabImprintProb and TabSave.
//   TabGeneral: SpnGeneralTicks, EdtGeneralColor with BtnGeneralColor, BtnRandomize,
//   BtnSetRandSeed.
//   A strategy tab, S one of Evo, Hatchery, Imprint, ImprintProb: EdtSYoungMean,
//   EdtSMutation (Evo and ImprintProb), SpnSMaxDist, SpnSMaxSigns (all but Hatchery), SpnSAge,
//   EdtSColor with BtnSColor.
//   TabSave: ChkSave, LblFolder, EdtFolder, BtnChangeFolder.
//   Below the tabs: BtnSave ("Uložit"), BtnLoad ("Nahrát"), BtnOK, BtnCancel.
// Integer fields are QSpinBox, real fields QLineEdit, colour fields TColorSwatch.
#pragma once

#include <QDialog>
#include <functional>
#include <string>
#include <utility>

#include "core/BirdsParameters.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace ornavel {

class TColorSwatch;

class TFBirdParameters : public QDialog {
  Q_OBJECT

 public:
  explicit TFBirdParameters(QWidget* parent = nullptr);

  // Copies the source into the private copy and shows it.
  void SetParameters(const TPopulationParameters& source);
  // ReadValues, then copies the private copy into the target; a field that cannot be read
  // raises its error and leaves the target unchanged.
  void ApplyParameters(TPopulationParameters& target);
  // Shows every value of the private copy in its control.
  void ShowValues();
  // Reads every control into the private copy, strategy tabs first, then the general and the
  // recording values. Raises Error at the first real field that is not a number or a recording
  // folder that a preferences file cannot hold; the values read before it stay in the copy.
  void ReadValues();
  // Reads a preferences file into the private copy and shows it. A file that cannot be read
  // raises the reader's error and leaves the copy and the controls as they were.
  void LoadFromFile(const std::string& fileName);
  // ReadValues, then writes the private copy as a preferences file.
  void SaveToFile(const std::string& fileName);

  const TPopulationParameters& Parameters() const { return parameters_; }

  // Raises TRecordingFolderUsed (or the error of a folder it cannot look into) for a recording
  // folder the simulation would refuse at its next step.
  using TRecordingFolderCheck = std::function<void(const std::string& folder)>;
  // OK then also refuses, while saving is on, a folder the check refuses. Without a check no
  // folder is looked into.
  void SetRecordingFolderCheck(TRecordingFolderCheck check) { folderCheck_ = std::move(check); }

  // Closes with OK only when every field can be read and the recording folder can be used;
  // otherwise shows the first fault, brings its field forward and stays open with every edit
  // kept.
  void accept() override;

 private:
  // The controls of one strategy tab; mutation and maxSigns are absent where the strategy has
  // no such value.
  struct TStrategyFields {
    QLineEdit* youngMean = nullptr;
    QLineEdit* mutation = nullptr;
    QSpinBox* maxDist = nullptr;
    QSpinBox* maxSigns = nullptr;
    QSpinBox* age = nullptr;
    TColorSwatch* color = nullptr;
  };

  QLabel* PlaceLabel(QWidget* page, int row, const QString& text);
  void PlaceField(QWidget* field, int row) const;
  QSpinBox* AddIntegerField(QWidget* page, int row, const QString& label, const QString& name);
  QLineEdit* AddRealField(QWidget* page, int row, const QString& label, const QString& name);
  QWidget* BuildGeneralTab();
  QWidget* BuildStrategyTab(const QString& key, bool hasMemory, bool hasMutation,
                            TStrategyFields& fields);
  QWidget* BuildSaveTab();
  // The bottom row of buttons across a client area of that width.
  void BuildButtons(int clientWidth);
  TColorSwatch* AddColorField(QWidget* page, int row, const QString& key);

  static void ShowStrategy(const TStrategyFields& fields, const TBirdParameters& record,
                           const int32_t* maxSigns, const double* mutation);
  static void ReadStrategy(const TStrategyFields& fields, TBirdParameters& record,
                           int32_t* maxSigns, double* mutation);
  void ReadSaveValues();

  // ReadValues; a fault is shown in the error box with its field brought forward. True when
  // every value was read.
  bool ReadValuesShowingFault();
  void EnableFolder(bool enabled);
  // The folder check on the values read; a refusal is shown with the folder field brought
  // forward. True when the folder can be used.
  bool FolderUsableShowingFault();

  void SaveClicked();
  void LoadClicked();
  void SetRandSeedClicked();
  void ChangeFolderClicked();

  TPopulationParameters parameters_;
  int fieldLeft_ = 0;  // the field column, right of the widest label
  QTabWidget* tabs_ = nullptr;
  QSpinBox* ticks_ = nullptr;
  TColorSwatch* generalColor_ = nullptr;
  TStrategyFields evo_;
  TStrategyFields hatchery_;
  TStrategyFields imprint_;
  TStrategyFields imprintProb_;
  QCheckBox* save_ = nullptr;
  QLabel* folderLabel_ = nullptr;
  QLineEdit* folder_ = nullptr;
  QPushButton* changeFolder_ = nullptr;
  TRecordingFolderCheck folderCheck_;
};

}  // namespace ornavel
