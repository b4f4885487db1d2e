// Plain rules behind the landscapes editor: which fields show a landscape type, how they are
// written back, and which fields are enabled.
#pragma once

#include <QString>

#include "ui/FieldRules.h"
#include "core/MapFeatures.h"

namespace ornavel {

// Object names of the fields that faults name.
inline const QString kTitleField = QStringLiteral("EdtTitle");
inline const QString kVarianceField = QStringLiteral("EdtVariance");
inline const QString kConditionsPositiveField = QStringLiteral("MemConditionsPositive");
inline const QString kConditionsNegativeField = QStringLiteral("MemConditionsNegative");
inline const QString kPropertiesPositiveField = QStringLiteral("MemPropertiesPositive");
inline const QString kPropertiesNegativeField = QStringLiteral("MemPropertiesNegative");

// The fields of the landscapes editor; a new object holds the editor's state at its start.
struct TLandscapeFields {
  QString title;
  bool spot = false;                       // "Kruhový"; else "Obdélníkový"
  bool generateSpotMap = false;            // "Generovat"; else "Použít rodičovské" (Pozice)
  int32_t attitudeMin = 0;                 // "Min. poloha"
  int32_t attitudeMax = 0;                 // "Max. poloha"
  bool coordinatesGiven = false;           // "Použít dané"; else "Použít rodičovské" (Meze)
  int32_t left = 0;                        // "Levý"
  int32_t top = 0;                         // "Dolní": the smaller Y
  int32_t right = 0;                       // "Pravý"
  int32_t bottom = 0;                      // "Horní": the larger Y
  bool generateSubArea = false;            // "Generuj podoblast"
  int32_t meanX = 0;                       // "Průměr X"
  int32_t meanY = 0;                       // "Průměr Y"
  QString variance = QStringLiteral("0");  // "Odchylka"
  QString conditionsPositive;
  QString conditionsNegative;
  QString propertiesPositive;
  QString propertiesNegative;
};

// The fields showing a type. Values the type does not use show 0 (attitudes of a rectangle,
// bounds of a type inside its parent, the sub-area without generation); the "Pozice" choice of a
// rectangle is kept from `current`.
TLandscapeFields ShowType(const TLandscapeType& type, const TLandscapeFields& current);

// Writes the fields into the type. Only a spot takes the attitudes and the "Pozice" choice, only
// given bounds take the four bounds, only a generated sub-area takes its means and "Odchylka":
// the other values keep what the type held. Raises TFieldFault for a title or sign name a record
// file cannot hold or an "Odchylka" that is not a number, changing nothing.
void ReadType(const TLandscapeFields& fields, TLandscapeType& type);

// Which groups of fields are enabled.
struct TLandscapeEnables {
  bool bounds = false;    // the four bounds of "Meze"
  bool subArea = false;   // "Průměr X", "Průměr Y", "Odchylka"
  bool position = false;  // the whole group "Pozice"
};
TLandscapeEnables EnablesFor(const TLandscapeFields& fields);

}  // namespace ornavel
