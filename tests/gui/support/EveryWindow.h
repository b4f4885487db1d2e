// Opens every window and dialog of the program the way a user reaches it, after a short run on
// the example map, and hands each one to a visitor while it is shown.
#pragma once

#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>

#include "tests/gui/support/MainFormDriver.h"

namespace ornavel::test {

// The visitor gets the window (the main window, a dialog, the help) and a name for messages.
using TWindowVisitor = std::function<void(QWidget& window, const QString& name)>;

// The main window's size for a screen of that many device pixels under QT_SCALE_FACTOR.
QSize LogicalScreen(QSize devicePixels);

// The main window at `size` with its views after a run of every strategy on the example map,
// then each guided task, then every dialog of the menus (the map definition's editors too), the
// draw order, the About box and the help. Every box is answered; nothing is changed.
void VisitEveryWindow(TMainFormDriver& driver, QSize size, const TWindowVisitor& visit);

}  // namespace ornavel::test
