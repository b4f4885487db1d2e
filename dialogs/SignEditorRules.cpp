/*
 * Keeps the sign editor, draw-order editor and fitness editor rules separate from their widgets.
 * ShowSign and ShowModificator turn a record into plain field values, and ReadSign and
 * ReadModificator write edited fields back. Both readers let RecordValue or ReadNameLines raise
 * before any member is assigned. SignLineColors picks the colours of one list line. The draw-order
 * helpers edit a QStringList and return the row the caller should select next.
 */
#include "dialogs/SignEditorRules.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace ornavel {

namespace {

QString FromStd(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

// --- signs ------------------------------------------------------------------------------------

TSignFields ShowSign(const TSignVisualization& sign, const TRGBColor& background) {
  // The category becomes a combo-box row: Main gives 0, Sub gives 1, and any other stored value
  // gives -1, meaning no selection.
  TSignFields fields;
  fields.name = FromStd(sign.Name);
  switch (sign.Category) {
    case TSignCategory::Main:
      fields.category = 0;
      break;
    case TSignCategory::Sub:
      fields.category = 1;
      break;
    default:
      fields.category = -1;
  }
  fields.hasColor = sign.Color.has_value();
  // The colour field always holds a colour; `hasColor` alone tells whether the sign owns one.
  fields.color = sign.Color.value_or(background);
  return fields;
}

void ReadSign(const TSignFields& fields, TSignVisualization& sign) {
  // The name is the first write, so when RecordValue raises the sign is left unchanged.
  sign.Name = RecordValue(fields.name, kSignNameSubject, kSignNameField);
  // Without a category the sign is neither painted by default nor listed among either kind.
  sign.Category = fields.category == 0   ? TSignCategory::Main
                  : fields.category == 1 ? TSignCategory::Sub
                                         : static_cast<TSignCategory>(2);
  if (fields.hasColor) {
    sign.Color = fields.color;
  } else {
    sign.Color.reset();
  }
}

TLineColors SignLineColors(const TSignVisualization& sign, bool selected, const QColor& window,
                           const QColor& text, const QColor& selectedText) {
  TLineColors colors;
  // A sign's own colour is used whether or not the line is selected.
  if (sign.Color) {
    colors.background = QColor(sign.Color->Red, sign.Color->Green, sign.Color->Blue);
  } else {
    colors.background = selected ? QColor(Qt::gray) : window;
  }
  // The test runs on the background already chosen. A sign coloured (0, 0, 0) gets white text even
  // while selected.
  if (colors.background == QColor(Qt::black)) {
    colors.text = Qt::white;
  } else {
    colors.text = selected ? selectedText : text;
  }
  return colors;
}

// --- draw order -------------------------------------------------------------------------------

std::optional<QString> NameToAdd(const QStringList& signNames, int selectedRow) {
  if (signNames.isEmpty()) return std::nullopt;
  // A row out of range, such as -1 for no selection, falls back to the first name.
  if (selectedRow >= 0 && selectedRow < signNames.size()) return signNames[selectedRow];
  return signNames.front();
}

int AddDrawOrderLine(QStringList& lines, int selectedRow, const QString& name) {
  // With 5 lines and row 2 selected, the name goes to row 3. With row -1 or a stale row, it goes
  // to row 0.
  const int row = selectedRow >= 0 && selectedRow < lines.size() ? selectedRow + 1 : 0;
  lines.insert(row, name);
  return row;
}

int RemoveDrawOrderLine(QStringList& lines, int selectedRow) {
  if (selectedRow < 0 || selectedRow >= lines.size()) return -1;
  lines.removeAt(selectedRow);
  if (lines.isEmpty()) return -1;
  // With 3 lines and row 2 removed, 2 lines remain and min(2, 1) selects row 1. Removing row 0 of
  // 3 selects row 0 again.
  return std::min<int>(selectedRow, lines.size() - 1);
}

// --- fitness modificators ---------------------------------------------------------------------

TFitnessFields ShowModificator(const TFitnessModificator& modificator) {
  // Brace order follows TFitnessFields: name, positive lines, negative lines, value.
  return {FromStd(modificator.Name), NameLinesText(modificator.Positive),
          NameLinesText(modificator.Negative), modificator.Modificator};
}

void ReadModificator(const TFitnessFields& fields, TFitnessModificator& modificator) {
  // Everything is read before anything is written, so that a refused field changes nothing.
  std::string name =
      RecordValue(fields.name, QStringLiteral("Název modifikátoru"), kModificatorNameField);
  std::vector<std::string> positive = ReadNameLines(fields.positive, kPositiveField);
  std::vector<std::string> negative = ReadNameLines(fields.negative, kNegativeField);
  modificator.Name = std::move(name);
  modificator.Positive = std::move(positive);
  modificator.Negative = std::move(negative);
  // The integer needs no check, so it is written last without risk of a throw.
  modificator.Modificator = fields.modificator;
}

}  // namespace ornavel
