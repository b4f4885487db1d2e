/*
 * Converts a landscape type to the editor's fields and back, and decides which field groups are
 * enabled. ShowType starts from default fields, so the values a type does not use show their
 * defaults. ReadType fills a copy of the type and assigns it only once every field has been read,
 * so a TFieldFault from the title, the variance or a name line leaves the type untouched.
 */
#include "dialogs/LandscapeRules.h"

#include <string>
#include <utility>

#include "ui/EditorRules.h"

namespace ornavel {

TLandscapeFields ShowType(const TLandscapeType& type, const TLandscapeFields& current) {
  // Default-constructed fields show 0 for the values the type does not use, and "0" for the
  // variance.
  TLandscapeFields fields;
  fields.title = QString::fromStdString(type.Title);
  fields.spot = type.Shape == TLandscapeShape::Spot;
  // A rectangle has no Pozice of its own, so the editor's current choice is kept.
  fields.generateSpotMap = fields.spot ? type.GenerateSpotMap : current.generateSpotMap;
  if (fields.spot) {
    fields.attitudeMin = type.AttitudeMin;
    fields.attitudeMax = type.AttitudeMax;
  }
  fields.coordinatesGiven = type.CoordinatesSetted;
  if (type.CoordinatesSetted) {
    fields.left = type.Left;
    fields.top = type.Top;
    fields.right = type.Right;
    fields.bottom = type.Bottom;
  }
  fields.generateSubArea = type.GenerateCoordinates;
  if (type.GenerateCoordinates) {
    fields.meanX = type.MeanX;
    fields.meanY = type.MeanY;
    // The variance is held as text so that ReadVariance can refuse a value that is not a number.
    fields.variance = QString::fromStdString(FormatReal(type.Variance));
  }
  fields.propertiesPositive = NameLinesText(type.PropertiesPositive);
  fields.propertiesNegative = NameLinesText(type.PropertiesNegative);
  fields.conditionsPositive = NameLinesText(type.ConditionsPositive);
  fields.conditionsNegative = NameLinesText(type.ConditionsNegative);
  return fields;
}

namespace {

// A conversion error is turned into a TFieldFault that names the variance field, carrying the
// error's user message.
double ReadVariance(const QString& text) {
  try {
    return StrToFloat(TypedReal(text));
  } catch (const Error& error) {
    throw TFieldFault(UserMessage(error), kVarianceField);
  }
}

}  // namespace

void ReadType(const TLandscapeFields& fields, TLandscapeType& type) {
  // Read into a copy, so that a refused field leaves the type as it was.
  TLandscapeType read = type;
  read.Title = RecordValue(fields.title, QStringLiteral("Jméno krajiny"), kTitleField);
  read.Shape = fields.spot ? TLandscapeShape::Spot : TLandscapeShape::Rectangle;
  if (fields.spot) {
    read.AttitudeMin = fields.attitudeMin;
    read.AttitudeMax = fields.attitudeMax;
    read.GenerateSpotMap = fields.generateSpotMap;
  }
  read.CoordinatesSetted = fields.coordinatesGiven;
  if (fields.coordinatesGiven) {
    read.Left = fields.left;
    read.Top = fields.top;
    read.Right = fields.right;
    read.Bottom = fields.bottom;
  }
  read.GenerateCoordinates = fields.generateSubArea;
  if (fields.generateSubArea) {
    read.MeanX = fields.meanX;
    read.MeanY = fields.meanY;
    read.Variance = ReadVariance(fields.variance);
  }
  read.PropertiesPositive = ReadNameLines(fields.propertiesPositive, kPropertiesPositiveField);
  read.PropertiesNegative = ReadNameLines(fields.propertiesNegative, kPropertiesNegativeField);
  read.ConditionsPositive = ReadNameLines(fields.conditionsPositive, kConditionsPositiveField);
  read.ConditionsNegative = ReadNameLines(fields.conditionsNegative, kConditionsNegativeField);
  // Assigned last, after every field that could raise has been read.
  type = std::move(read);
}

TLandscapeEnables EnablesFor(const TLandscapeFields& fields) {
  // Positional: bounds follow "Použít dané", the sub-area follows "Generuj podoblast", and Pozice
  // follows the spot shape.
  return {fields.coordinatesGiven, fields.generateSubArea, fields.spot};
}

}  // namespace ornavel
