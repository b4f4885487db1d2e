// The start-up window: the splash picture in a borderless window in the middle of the screen.
#pragma once

#include <QSplashScreen>

namespace ornavel {

class TSplashForm : public QSplashScreen {
  Q_OBJECT

 public:
  // A white, borderless window of exactly the picture's size (320 × 250), centred on the
  // screen and kept in front; not shown yet.
  TSplashForm();
};

}  // namespace ornavel
