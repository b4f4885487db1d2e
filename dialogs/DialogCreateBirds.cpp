/*
 * Builds the add-birds dialog with fixed pixel geometry: a read-only combo box listing the
 * strategy names in the order of kBirdKinds, and a spin box for the number of birds, above OK and
 * Cancel. The caller runs the dialog and then reads GetStrategy and GetAmount. GetStrategy maps
 * the shown text back to a kind through StrategyFromName, so the list text must stay exactly what
 * StrategyName produced.
 */
#include "dialogs/DialogCreateBirds.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <limits>

#include "ui/Appearance.h"
#include "dialogs/BirdParametersRules.h"

namespace ornavel {

namespace {

// The client area is fixed at 236 by 130, and every control below is placed at absolute
// coordinates inside it, so a change here means rechecking the tops used further down.
constexpr int kClientWidth = 236;
constexpr int kClientHeight = 130;
constexpr int kMargin = 8;
// Fields span the width less a margin on each side: 236 - 2 * 8 = 220 pixels.
constexpr int kFieldWidth = kClientWidth - 2 * kMargin;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;

QLabel* NewLabel(QWidget* parent, const QString& text, int top) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(kMargin, top, kFieldWidth, 16);
  return label;
}

QPushButton* NewButton(QWidget* parent, const QString& text, const QString& name, int left) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  // Both buttons share one bottom row, 130 - 8 - 25 = 97 pixels from the top.
  button->setGeometry(left, kClientHeight - kMargin - kButtonHeight, kButtonWidth, kButtonHeight);
  return button;
}

}  // namespace

TFCreateBirds::TFCreateBirds(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FCreateBirds"));
  setWindowTitle(QStringLiteral("Populace"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setFont(SmallFont());

  QLabel* strategyLabel = NewLabel(this, QStringLiteral("Typ Strategie"), kMargin);
  strategy_ = new QComboBox(this);
  strategy_->setObjectName(QStringLiteral("CmbStrategy"));
  strategy_->setEditable(false);
  for (const TBirdKind kind : kBirdKinds) {
    const std::string_view name = StrategyName(kind);
    strategy_->addItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
  }
  // Starts with no selection, so GetStrategy gives none until the user picks a strategy; otherwise
  // the first added item would already be selected.
  strategy_->setCurrentIndex(-1);
  strategyLabel->setBuddy(strategy_);
  strategy_->setGeometry(kMargin, 26, kFieldWidth, 21);

  QLabel* amountLabel = NewLabel(this, QStringLiteral("Počet ptáků"), 52);
  amount_ = new QSpinBox(this);
  amountLabel->setBuddy(amount_);
  amount_->setObjectName(QStringLiteral("SpnAmount"));
  // The C locale keeps how the number is shown and typed independent of the system locale.
  amount_->setLocale(QLocale::c());
  // The full int32 range, so 0 and negative counts can be typed; GetAmount passes them on
  // unchanged.
  amount_->setRange(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  amount_->setValue(0);
  amount_->setGeometry(kMargin, 70, kFieldWidth, 21);

  // OK stands at 236 - 2 * (75 + 8) = 70 and Cancel at 236 - 75 - 8 = 153, leaving an 8-pixel gap
  // between them (70 + 75 = 145).
  QPushButton* ok = NewButton(this, QStringLiteral("OK"), QStringLiteral("BtnOK"),
                              kClientWidth - 2 * (kButtonWidth + kMargin));
  QPushButton* cancel = NewButton(this, QStringLiteral("Storno"), QStringLiteral("BtnCancel"),
                                  kClientWidth - kButtonWidth - kMargin);
  // The default button, so Enter in either field accepts the dialog.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &TFCreateBirds::accept);
  connect(cancel, &QPushButton::clicked, this, &TFCreateBirds::reject);

  setFixedSize(kClientWidth, kClientHeight);
}

std::optional<TBirdKind> TFCreateBirds::GetStrategy() const {
  // Index -1 is the state set in the constructor, before anything is chosen.
  if (strategy_->currentIndex() < 0) return std::nullopt;
  return StrategyFromName(strategy_->currentText());
}

int32_t TFCreateBirds::GetAmount() const {
  return amount_->value();
}

}  // namespace ornavel
