// The help window: the program's Czech help page in a browser that fills the window.
#pragma once

#include <QDialog>
#include <QString>

class QTextBrowser;

namespace ornavel {

// Where the program's help page lies: help_cz.html in its "help" data folder.
QString ProgramHelpPage();

class THelpForm : public QDialog {
  Q_OBJECT

 public:
  // Shows the program's help page. The window frees itself when closed.
  explicit THelpForm(QWidget* parent = nullptr);
  // Shows the page at pagePath, or a short note when there is no such file.
  THelpForm(const QString& pagePath, QWidget* parent);

  QTextBrowser* Browser() const { return browser_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ShowPage(const QString& pagePath);

  QTextBrowser* browser_;
};

}  // namespace ornavel
