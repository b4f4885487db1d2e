#include "views/Module.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMdiArea>
#include <algorithm>
#include <vector>

#include "ui/Appearance.h"
#include "views/IMainForm.h"

namespace ornavel {

namespace {

// The windows whose handlers hold boxes open, innermost last. Boxes run on the user-interface
// thread only.
std::vector<TModule*>& AskingWindows() {
  static std::vector<TModule*> windows;
  return windows;
}

}  // namespace

TModule::TModule(QMdiArea* area, IMainForm& mainForm) : mainForm_(mainForm) {
  setAttribute(Qt::WA_DeleteOnClose);
  // A tool window whose only frame button closes it.
  setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFont(SmallFont());
  if (area != nullptr) area->addSubWindow(this);
  show();
}

void TModule::SetPosition(int top, int left) { move(left, top); }

void TModule::SetPositionAndSize(int top, int left, int width, int height) {
  SetPosition(top, left);
  resize(width, height);
}

QMargins TModule::FrameMargins() const {
  return contentsMargins() + layout()->contentsMargins();
}

void TModule::SetContent(QWidget* content) {
  setWidget(content);
  content->show();
}

void TModule::SetClientSize(QSize size) {
  // The frame is the window's contents margins: the difference of window and content sizes
  // cannot tell it while the window is smaller than its frame or not yet laid out.
  resize(size.grownBy(FrameMargins()));
  // Lay out at once: a top-level window (tests) hears of its new size only from the event loop.
  layout()->invalidate();
  layout()->activate();
}

void TModule::closeEvent(QCloseEvent* event) {
  // The main window must forget the module before it is freed.
  mainForm_.ModuleClosed(this);
  QMdiSubWindow::closeEvent(event);
  if (!event->isAccepted()) return;
  closed_ = true;
  // A handler of the window is still inside a box: it returns here, so the window must outlive
  // it. The last box scope frees it.
  if (openBoxes_ > 0) setAttribute(Qt::WA_DeleteOnClose, false);
}

TModule* TModule::Asking() {
  return AskingWindows().empty() ? nullptr : AskingWindows().back();
}

TModule::TBoxScope::TBoxScope(TModule& module) : module_(module) {
  ++module_.openBoxes_;
  AskingWindows().push_back(&module);
}

TModule::TBoxScope::~TBoxScope() {
  std::vector<TModule*>& windows = AskingWindows();
  windows.erase(std::find(windows.rbegin(), windows.rend(), &module_).base() - 1);
  if (--module_.openBoxes_ == 0 && module_.closed_ &&
      !module_.testAttribute(Qt::WA_DeleteOnClose)) {
    module_.deleteLater();
  }
}

}  // namespace ornavel
