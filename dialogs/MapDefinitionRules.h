// Plain rules behind the new-map and map-parameters dialogs: the general values of a map
// definition as fields, and the file names a general file can hold.
#pragma once

#include <QString>
#include <cstdint>
#include <string>

#include "ui/FieldRules.h"
#include "core/MapFeatures.h"

namespace ornavel {

// Object names of the number and file-name fields, which faults name.
inline const QString kSizeXField = QStringLiteral("SpnSizeX");
inline const QString kSizeYField = QStringLiteral("SpnSizeY");
inline const QString kSignsField = QStringLiteral("SpnSigns");
inline const QString kSignsFileField = QStringLiteral("EdtSignsFile");
inline const QString kLandscapesFileField = QStringLiteral("EdtLandscapesFile");
inline const QString kScriptFileField = QStringLiteral("EdtScriptFile");
inline const QString kFitnessFileField = QStringLiteral("EdtFitnessFile");

// The general values of a definition as the dialogs show them.
struct TGeneralFields {
  int32_t sizeX = 0;      // "Horizontální velikost mapy"
  int32_t sizeY = 0;      // "Vertikální velikost mapy"
  int32_t nestLimit = 0;  // "Maximální množství hnízd"
  int32_t signs = 0;      // "Počet znaků"
  QString signsFile;
  QString landscapesFile;
  QString scriptFile;
  QString fitnessFile;
};

// Whether a map can be made in these sizes: at least one patch each way, and within the limits
// of MapSizeFits (a negative number of signs counts as none).
bool MapSizeUsable(int32_t sizeX, int32_t sizeY, int32_t numberOfSigns);
// Raises TFieldFault (MapSizeMessage of app/Messages.h, the first field at fault) unless
// MapSizeUsable.
void RequireUsableMapSize(int32_t sizeX, int32_t sizeY, int32_t numberOfSigns);

TGeneralFields ShowGeneral(const TMapParameters& parameters);
// Sizes, nest limit and number of signs in this order, so that the limit is lowered to the new
// number of patches and neither the limit nor the number of signs is negative.
void ReadNumbers(const TGeneralFields& fields, TMapParameters& parameters);
// ReadNumbers, then the four file names. Raises TFieldFault, before anything is written, for
// sizes no map can have (RequireUsableMapSize) and for a name that no general file could hold: a
// relative name is written as it is, an absolute one at least with its own last part.
void ReadGeneral(const TGeneralFields& fields, TMapParameters& parameters);
// Raises TFieldFault for a file name of the definition that a general file saved under
// `generalFileName` could not hold as it writes it (relative to its folder where it can).
void RequireWritableNames(const TMapParameters& parameters, const std::string& generalFileName);
// Raises the number of signs to the number of sign visualizations where it is lower, so that no
// sign falls out of the lists of sign names, the masks and the map. True when it changed.
bool CoverEverySign(TMapParameters& parameters);

}  // namespace ornavel
