// The add-birds dialog ("Populace"): a strategy and a number of birds to add.
//
// Object names of the controls: CmbStrategy (the four strategies, nothing selected at first),
// SpnAmount (the number of birds, initially 0), BtnOK, BtnCancel.
#pragma once

#include <QDialog>
#include <cstdint>
#include <optional>

#include "core/Birds.h"

class QComboBox;
class QSpinBox;

namespace ornavel {

class TFCreateBirds : public QDialog {
  Q_OBJECT

 public:
  explicit TFCreateBirds(QWidget* parent = nullptr);

  // The strategy whose name the list shows; none while nothing is selected.
  std::optional<TBirdKind> GetStrategy() const;
  // The number typed; it may be 0 or negative, which the caller takes as no birds.
  int32_t GetAmount() const;

 private:
  QComboBox* strategy_ = nullptr;
  QSpinBox* amount_ = nullptr;
};

}  // namespace ornavel
