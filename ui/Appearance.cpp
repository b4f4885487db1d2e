/*
 * Builds the shared 8-point font and converts colours both ways between the core's RGB triple and
 * QColor.
 */
#include "ui/Appearance.h"

#include <QFontDatabase>

namespace ornavel {

QFont SmallFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPointSize(8);
  return font;
}

QColor ToQColor(const TRGBColor& color) { return QColor(color.Red, color.Green, color.Blue); }

TRGBColor FromQColor(const QColor& color) {
  // Converted to RGB first, so a colour held in another spec still yields its red, green and blue
  // channels.
  const QColor rgb = color.toRgb();
  return TRGBColor(static_cast<uint8_t>(rgb.red()), static_cast<uint8_t>(rgb.green()),
                   static_cast<uint8_t>(rgb.blue()));
}

}  // namespace ornavel
