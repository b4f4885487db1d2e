// Plain rules behind the map-definition editors, kept apart from the widgets that show them:
// the lines of sign-name fields, moving and inserting the objects of an editor's list, the
// fields of a sign and of a fitness modificator, the colours of a sign's line, and the lines of
// the draw order.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/FieldRules.h"
#include "core/MapFeatures.h"

namespace ornavel {

// What the messages that refuse a name call it.
inline const QString kSignNameSubject = QStringLiteral("Název znaku");

// --- lists of an editor ---------------------------------------------------------------------

// The row a new object takes: before the selected one, or first when none is selected (-1).
int InsertRow(int selectedRow);

// Moves the object at row `from` to row `to` (taken out, then put in before the object now at
// `to`); false, changing nothing, unless both rows exist.
template <class T>
bool MoveItem(TOwnedList<T>& list, int from, int to) {
  if (from < 0 || to < 0 || from >= list.Count() || to >= list.Count()) return false;
  list.Insert(to, list.Extract(from));
  return true;
}

// --- sign-name fields -------------------------------------------------------------------------

// The names of a multi-line field, one per line. Empty lines hold no name and are passed over.
// Raises TFieldFault (field, line) for a line that a record file cannot hold.
std::vector<std::string> ReadNameLines(const QString& text, const QString& field);
// The names as the lines of a field.
QString NameLinesText(const std::vector<std::string>& names);
// The text with the name as a new last line.
QString AppendNameLine(const QString& text, const QString& name);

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
// Where a dropped line goes: the line under the point, or the end below the last line.
int DropRow(int rowUnderPoint, int count);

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
