// What every window of the program shares in looks: its small font and the conversion of the
// core's colours.
#pragma once

#include <QColor>
#include <QFont>

#include "core/Utilities.h"

namespace ornavel {

// The platform's sans serif at 8 points: the font of the child windows, dialogs and graphs.
QFont SmallFont();

QColor ToQColor(const TRGBColor& color);
TRGBColor FromQColor(const QColor& color);

}  // namespace ornavel
