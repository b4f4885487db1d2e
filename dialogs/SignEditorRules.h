// Plain rules behind the signs, draw-order and fitness editors, kept apart from the widgets that
// show them: the fields of a sign and of a fitness modificator, the colours of a sign's line, and
// the lines of the draw order.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/MapFeatures.h"
#include "ui/EditorRules.h"

namespace ornavel {

// --- signs ------------------------------------------------------------------------------------

// Object names of the sign editor's fields, which faults name.
inline const QString kSignNameField = QStringLiteral("EdtName");

// The fields of the signs editor for one sign.
struct TSignFields {
  QString name;
  int category = -1;  // the row of "Hlavní" (0) or "Vedlejší" (1); -1 for nothing selected
  bool hasColor = false;
  TRGBColor color;  // what the colour field shows
};

// The fields showing a sign; a sign without a colour shows `background` in the colour field.
TSignFields ShowSign(const TSignVisualization& sign, const TRGBColor& background);
// Writes the fields into the sign: nothing selected as category stores 2 (neither main nor
// subsidiary); "Má barvu" empty removes the colour. Raises TFieldFault for a name a record file
// cannot hold, changing nothing.
void ReadSign(const TSignFields& fields, TSignVisualization& sign);

// Colours of a sign's line in the signs list.
struct TLineColors {
  QColor background;
  QColor text;
};
// The sign's colour, or the window colour without one (grey while selected); white text on
// black, else the list's text colour (the selected-text colour while selected).
TLineColors SignLineColors(const TSignVisualization& sign, bool selected, const QColor& window,
                           const QColor& text, const QColor& selectedText);

// --- draw order -------------------------------------------------------------------------------

// The sign name "Přidat" adds: the selected one, else the first; none for an empty list.
std::optional<QString> NameToAdd(const QStringList& signNames, int selectedRow);
// Inserts the name just below the selected line, or at the top when none is; the new line's row.
int AddDrawOrderLine(QStringList& lines, int selectedRow, const QString& name);
// Removes the selected line; the row to select then: the same row, or the new last row when the
// last line was removed; -1 when no line is left or none was selected (nothing is removed).
int RemoveDrawOrderLine(QStringList& lines, int selectedRow);

// --- fitness modificators ---------------------------------------------------------------------

inline const QString kModificatorNameField = QStringLiteral("EdtName");
inline const QString kPositiveField = QStringLiteral("MemPositive");
inline const QString kNegativeField = QStringLiteral("MemNegative");

// The fields of the fitness editor for one modificator.
struct TFitnessFields {
  QString name;
  QString positive;
  QString negative;
  int32_t modificator = 0;
};

TFitnessFields ShowModificator(const TFitnessModificator& modificator);
// Writes the fields into the modificator, or raises TFieldFault for a name or line a record file
// cannot hold, changing nothing.
void ReadModificator(const TFitnessFields& fields, TFitnessModificator& modificator);

}  // namespace ornavel
