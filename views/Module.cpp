#include "Module.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QMdiArea>

#include "IMainForm.h"

namespace ornavel {

QFont ModuleFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setPointSize(8);
  return font;
}

TModule::TModule(QMdiArea* area, IMainForm& mainForm) : mainForm_(mainForm) {
  setAttribute(Qt::WA_DeleteOnClose);
  // A tool window whose only frame button closes it.
  setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFont(ModuleFont());
  if (area != nullptr) area->addSubWindow(this);
  show();
}

void TModule::SetPosition(int top, int left) { move(left, top); }

void TModule::SetPositionAndSize(int top, int left, int width, int height) {
  SetPosition(top, left);
  resize(width, height);
}

void TModule::SetClientSize(int width, int height) {
  const QSize frame = size() - (widget() != nullptr ? widget()->size() : QSize(0, 0));
  resize(QSize(width, height) + frame);
}

void TModule::closeEvent(QCloseEvent* event) {
  // The main window must forget the module before it is freed.
  mainForm_.ModuleClosed(this);
  QMdiSubWindow::closeEvent(event);
}

}  // namespace ornavel
