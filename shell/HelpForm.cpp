/*
 * Builds a help dialog around one text browser that always covers the dialog's whole client area:
 * the constructor sizes the dialog first and the browser second, and resizeEvent keeps the two
 * matched afterwards. ShowPage either opens the file as a local URL or writes an inline note
 * naming the missing path, escaped as HTML so any characters in it display literally.
 */
#include "shell/HelpForm.h"

#include <QDir>
#include <QFileInfo>
#include <QResizeEvent>
#include <QTextBrowser>
#include <QUrl>

#include "shell/DataPaths.h"

namespace ornavel {

QString ProgramHelpPage() {
  return QDir(ProgramDataFolder("help")).filePath("help_cz.html");
}

THelpForm::THelpForm(QWidget* parent) : THelpForm(ProgramHelpPage(), parent) {}

THelpForm::THelpForm(const QString& pagePath, QWidget* parent)
    : QDialog(parent), browser_(new QTextBrowser(this)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Nápověda"));
  setWindowFlag(Qt::WindowMinMaxButtonsHint);
  browser_->setFrameShape(QFrame::NoFrame);
  browser_->setAccessibleName(QStringLiteral("Nápověda"));
  resize(716, 438);
  // Set after resize() so the browser starts at the dialog's final 716 by 438 size.
  browser_->setGeometry(rect());
  ShowPage(pagePath);
}

void THelpForm::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  browser_->setGeometry(rect());
}

void THelpForm::ShowPage(const QString& pagePath) {
  if (QFileInfo(pagePath).isFile()) {
    browser_->setSource(QUrl::fromLocalFile(QFileInfo(pagePath).absoluteFilePath()));
    return;
  }
  browser_->setHtml(
      QStringLiteral("<h2>Nápověda není k dispozici</h2><p>Soubor %1 nebyl nalezen.</p>")
          .arg(pagePath.toHtmlEscaped()));
}

}  // namespace ornavel
