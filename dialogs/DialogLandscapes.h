// The landscapes editor ("Krajiny"): the landscape types of a map definition with where they
// lie, their shape, their spot and sub-area settings and the signs they need and set. It edits a
// private copy of the list, which the caller takes back with ApplyParameters after OK.
//
// Object names of the controls: LstLandscapes (the titles) with BtnSave and BtnLoad below;
// EdtTitle; RadSpot ("Kruhový"), RadRectangle ("Obdélníkový"); RadBoundsParent, RadBoundsGiven
// with SpnLeft, SpnTop ("Dolní"), SpnRight, SpnBottom ("Horní"); ChkSubArea with SpnMeanX,
// SpnMeanY, EdtVariance; MemConditionsPositive, MemConditionsNegative, MemPropertiesPositive,
// MemPropertiesNegative (sign names, one per line; they take names dragged from LstSigns);
// GrpPosition with RadPositionParent, RadPositionGenerate, SpnAttitudeMin, SpnAttitudeMax;
// BtnEdit ("Upravit"), BtnAdd, BtnDelete; LstSigns (the sign names, a drag source); BtnOK,
// BtnCancel.
#pragma once

#include <QDialog>
#include <string>

#include "ui/EditedList.h"
#include "dialogs/LandscapeRules.h"
#include "core/MapFeatures.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;

namespace ornavel {

class TDragSourceList;
class TNameLinesEdit;

class TFLandscapes : public QDialog {
  Q_OBJECT

 public:
  explicit TFLandscapes(QWidget* parent = nullptr);

  // The source's sign names (a missing sign reads "no Name") and a copy of its landscape types.
  void SetParameters(const TMapParameters& source);
  // Gives the target a copy of the private list.
  void ApplyParameters(TMapParameters& target) const;
  // Reads a landscape types file into the private list and shows what the list then holds, also
  // after a file that fails part-way (its error is raised after).
  void LoadFromFile(const std::string& fileName) { types_.Load(fileName); }
  void SaveToFile(const std::string& fileName) const { types_.Save(fileName); }

  const TLandscapeTypesList& LandscapeTypes() const { return types_.Items(); }

  // The fields as they stand, and showing fields (with the enabled states they imply).
  TLandscapeFields Fields() const;
  void ShowFields(const TLandscapeFields& fields);

 private:
  QGroupBox* BuildName();
  QGroupBox* BuildShape();
  QGroupBox* BuildBounds();
  QGroupBox* BuildSubArea();
  QGroupBox* BuildPosition();
  QGroupBox* BuildSignLines(const QString& title, const QString& positiveName,
                            const QString& negativeName);
  QWidget* BuildProperties();
  void BuildControls();
  void ConnectCommands();
  void ShowEnables();
  void LineSelected(int row);

  QListWidget* list_ = nullptr;
  TEditedList<TLandscapeTypesList, TLandscapeType> types_;
  QLineEdit* title_ = nullptr;
  QRadioButton* spot_ = nullptr;
  QRadioButton* rectangle_ = nullptr;
  QRadioButton* boundsParent_ = nullptr;
  QRadioButton* boundsGiven_ = nullptr;
  QSpinBox* left_ = nullptr;
  QSpinBox* top_ = nullptr;
  QSpinBox* right_ = nullptr;
  QSpinBox* bottom_ = nullptr;
  QCheckBox* subArea_ = nullptr;
  QSpinBox* meanX_ = nullptr;
  QSpinBox* meanY_ = nullptr;
  QLineEdit* variance_ = nullptr;
  QGroupBox* position_ = nullptr;
  QRadioButton* positionParent_ = nullptr;
  QRadioButton* positionGenerate_ = nullptr;
  QSpinBox* attitudeMin_ = nullptr;
  QSpinBox* attitudeMax_ = nullptr;
  TDragSourceList* signs_ = nullptr;
};

}  // namespace ornavel
