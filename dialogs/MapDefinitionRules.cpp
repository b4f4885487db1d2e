/*
 * Checks and converts the general values of a map definition between the dialog fields and
 * TMapParameters. ReadGeneral first checks the map sizes, then each file name as a general file
 * would at least write it, and only then writes the numbers and the names. So a TFieldFault leaves
 * the parameters untouched and names the first field at fault.
 */
#include "dialogs/MapDefinitionRules.h"

#include <array>
#include <utility>

#include "app/Messages.h"

namespace ornavel {

namespace {

const QString kFileNameSubject = QStringLiteral("Název souboru definice");

// The part of a file name that every general file writes: an absolute name may be written
// relative to a general file in its folder, but its own last part is written in any case.
std::string AlwaysWritten(const std::string& name) {
  // Empty and relative names are written whole. For an absolute name only the part after the last
  // '/' is sure to be written, e.g. "/maps/a.scr" gives "a.scr".
  if (name.empty() || name.front() != '/') return name;
  return name.substr(name.rfind('/') + 1);
}

void RequireWritable(const std::string& written, const QString& field) {
  if (!FitsRecordValue(written))
    throw TFieldFault(RecordCharactersMessage(kFileNameSubject), field);
}

}  // namespace

bool MapSizeUsable(int32_t sizeX, int32_t sizeY, int32_t numberOfSigns) {
  return sizeX >= 1 && sizeY >= 1 && MapSizeFits(sizeX, sizeY, numberOfSigns);
}

void RequireUsableMapSize(int32_t sizeX, int32_t sizeY, int32_t numberOfSigns) {
  if (MapSizeUsable(sizeX, sizeY, numberOfSigns)) return;
  // Fields are blamed in this order: X outside 1..kMaxMapSide, then Y likewise, then sizes that do
  // not fit even with no signs (blamed on X), else the number of signs. For example, 10 by 0
  // blames SpnSizeY.
  const QString* field = &kSignsField;  // what is left: the signs on a map that fits alone
  if (sizeX < 1 || sizeX > kMaxMapSide) {
    field = &kSizeXField;
  } else if (sizeY < 1 || sizeY > kMaxMapSide) {
    field = &kSizeYField;
  } else if (!MapSizeFits(sizeX, sizeY, 0)) {
    field = &kSizeXField;
  }
  throw TFieldFault(QString::fromStdString(MapSizeMessage(sizeX, sizeY, numberOfSigns)), *field);
}

TGeneralFields ShowGeneral(const TMapParameters& parameters) {
  const auto text = [](const std::string& name) { return QString::fromStdString(name); };
  return {parameters.MapSizeX(),
          parameters.MapSizeY(),
          parameters.MaxNestCnt(),
          parameters.NumberOfSigns(),
          text(parameters.SignsFileName()),
          text(parameters.LandscapesFileName()),
          text(parameters.ScriptFileName()),
          text(parameters.FitnessFileName())};
}

void ReadNumbers(const TGeneralFields& fields, TMapParameters& parameters) {
  parameters.SetMapSizeX(fields.sizeX);
  parameters.SetMapSizeY(fields.sizeY);
  parameters.SetMaxNestCnt(fields.nestLimit);
  parameters.SetNumberOfSigns(fields.signs);
}

void ReadGeneral(const TGeneralFields& fields, TMapParameters& parameters) {
  // The array order decides which name field is reported first when several cannot be written.
  const std::array<std::pair<const QString*, const QString*>, 4> names = {{
      {&fields.scriptFile, &kScriptFileField},
      {&fields.landscapesFile, &kLandscapesFileField},
      {&fields.signsFile, &kSignsFileField},
      {&fields.fitnessFile, &kFitnessFileField},
  }};
  RequireUsableMapSize(fields.sizeX, fields.sizeY, fields.signs);
  // Every name is checked before ReadNumbers writes anything.
  for (const auto& [name, field] : names)
    RequireWritable(AlwaysWritten(name->toStdString()), *field);
  ReadNumbers(fields, parameters);
  parameters.SetScriptFileName(fields.scriptFile.toStdString());
  parameters.SetLandscapesFileName(fields.landscapesFile.toStdString());
  parameters.SetSignsFileName(fields.signsFile.toStdString());
  parameters.SetFitnessFileName(fields.fitnessFile.toStdString());
}

void RequireWritableNames(const TMapParameters& parameters, const std::string& generalFileName) {
  const std::array<std::pair<std::string, const QString*>, 4> names = {{
      {parameters.ScriptFileName(), &kScriptFileField},
      {parameters.LandscapesFileName(), &kLandscapesFileField},
      {parameters.SignsFileName(), &kSignsFileField},
      {parameters.FitnessFileName(), &kFitnessFileField},
  }};
  for (const auto& [name, field] : names) {
    // Each name is checked in the form WrittenFileName gives it for this general file.
    RequireWritable(WrittenFileName(generalFileName, name), *field);
  }
}

bool CoverEverySign(TMapParameters& parameters) {
  // No change when the sign visualizations do not outnumber the signs.
  if (parameters.SignVisualizationCount() <= parameters.NumberOfSigns()) return false;
  parameters.SetNumberOfSigns(parameters.SignVisualizationCount());
  return true;
}

}  // namespace ornavel
