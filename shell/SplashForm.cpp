/*
 * Builds the splash window from the splash picture, with a white background, a size fixed to the
 * picture and a place centred on its screen.
 */
#include "shell/SplashForm.h"

#include <QScreen>

#include "shell/Artwork.h"

namespace ornavel {

TSplashForm::TSplashForm() : QSplashScreen(SplashPicture(), Qt::WindowStaysOnTopHint) {
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setFixedSize(pixmap().size());
  if (const QScreen* display = screen()) move(display->geometry().center() - rect().center());
}

}  // namespace ornavel
