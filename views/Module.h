// The base of every child window of the main window: one window style, the main window as a
// service, and one closing rule (tell the main window, then free the window, but never while a
// box of the window is still open).
#pragma once

#include <QMdiSubWindow>

class QMdiArea;

namespace ornavel {

class IMainForm;

class TModule : public QMdiSubWindow {
  Q_OBJECT

 public:
  // Joins the area (when given) and is shown at once. Without an area the module is a top-level
  // window of its own, which is how tests use it.
  TModule(QMdiArea* area, IMainForm& mainForm);

  // Top and left of the frame inside the main window's area.
  void SetPosition(int top, int left);
  // Width and height of the whole frame.
  void SetPositionAndSize(int top, int left, int width, int height);
  // What the frame adds around the content (title bar and borders).
  QMargins FrameMargins() const;
  // The window whose handler holds a box open now (the innermost), none outside a box: what a
  // box is about, such as the view an exported file comes from.
  static TModule* Asking();

 protected:
  // Held by a handler of the window while its boxes (or a dialog it asked for) run. A screen
  // reader reaches the menus behind a modal box, so the window may be closed meanwhile: it is
  // then freed only once the last such handler has returned, and the handler drops the answer.
  class TBoxScope {
   public:
    explicit TBoxScope(TModule& module);
    ~TBoxScope();
    TBoxScope(const TBoxScope&) = delete;
    TBoxScope& operator=(const TBoxScope&) = delete;

    // The window was closed while the box ran: the answer is for a window that is gone.
    bool Closed() const { return module_.closed_; }

   private:
    TModule& module_;
  };

  IMainForm& MainForm() const { return mainForm_; }
  // Puts the content widget in and shows it at once: the module is already shown, and a
  // hidden content would neither paint nor take part in the layout before the event loop runs.
  void SetContent(QWidget* content);
  // Sizes the frame so that its content measures exactly this size.
  void SetClientSize(QSize size);
  void closeEvent(QCloseEvent* event) override;

 private:
  IMainForm& mainForm_;
  int openBoxes_ = 0;
  bool closed_ = false;
};

}  // namespace ornavel
