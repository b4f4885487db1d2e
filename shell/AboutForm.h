// The About box: the program's name, version, purpose and authors.
#pragma once

#include <QDialog>

namespace ornavel {

class TAboutForm : public QDialog {
  Q_OBJECT

 public:
  // A white box of a fixed 499 × 380 client area, captioned "O programu"; the version is the
  // application's version. "Zavřít" closes it.
  explicit TAboutForm(QWidget* parent = nullptr);
};

}  // namespace ornavel
