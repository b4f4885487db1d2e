/*
 * Builds the signs editor window and keeps its private list of sign visualizations in step with
 * the list widget. `signs_` is bound to the widget and names each line by the sign's Name, while a
 * delegate paints every line in its sign's colours. Selecting a line fills the fields through
 * ShowSign, and Edit and Add write the fields back through ReadSign. Dragging a line moves the
 * same sign in `signs_`. SetParameters and ApplyParameters copy the list in and out, and Load and
 * Save go through file dialogs of the signs kind.
 */
#include "dialogs/DialogSigns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <functional>
#include <utility>

#include "ui/Appearance.h"
#include "ui/Controls.h"
#include "ui/FileKinds.h"
#include "ui/Prompts.h"

namespace ornavel {

namespace {

// The fixed client size; the constructor applies it only after the controls are built.
constexpr int kClientWidth = 358;
constexpr int kClientHeight = 388;

// Draws a sign's line on its colour, as the signs editor shows it.
class TSignLineDelegate final : public QStyledItemDelegate {
 public:
  // `sign` maps a row to its sign, or to null where the row has no sign.
  TSignLineDelegate(QObject* parent, std::function<const TSignVisualization*(int)> sign)
      : QStyledItemDelegate(parent), sign_(std::move(sign)) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const TSignVisualization* sign = sign_(index.row());
    // A row without a sign is painted the default way.
    if (sign == nullptr) return QStyledItemDelegate::paint(painter, option, index);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette& colors = option.palette;
    // Colours come from SignLineColors, with the palette's Base as the window colour. Background()
    // uses the same colour, so an uncoloured line matches the colour field of an uncoloured sign.
    const TLineColors line =
        SignLineColors(*sign, selected, colors.color(QPalette::Base), colors.color(QPalette::Text),
                       colors.color(QPalette::HighlightedText));
    // Saving and restoring the painter keeps this row's pen from reaching the rows painted after
    // it.
    painter->save();
    painter->fillRect(option.rect, line.background);
    painter->setPen(line.text);
    painter->drawText(option.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignTop,
                      index.data().toString());
    if (selected) {
      // The selected line keeps its colour; a dotted frame marks it.
      painter->setPen(QPen(line.text, 1, Qt::DotLine));
      // The rectangle is shrunk by one pixel right and bottom so the dotted frame stays inside the
      // row.
      painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
  }

 private:
  std::function<const TSignVisualization*(int)> sign_;
};

}  // namespace

// `list_` is declared before `signs_`, so it already exists when `signs_` is built on it.
TFSigns::TFSigns(QWidget* parent)
    : QDialog(parent),
      list_(new TLineList(this)),
      signs_(list_, [](const TSignVisualization& sign) { return sign.Name; }) {
  SetUpDialog(*this, QStringLiteral("FSigns"), QStringLiteral("Vizualizace znaků"));
  BuildControls();
  setFixedSize(kClientWidth, kClientHeight);
}

void TFSigns::BuildControls() {
  list_->setObjectName(QStringLiteral("LstSigns"));
  list_->setAccessibleName(QStringLiteral("Znaky"));
  // The delegate has `list_` as its parent and looks each row up in `signs_` at paint time, so a
  // line painted after an edit or a move shows the current sign.
  list_->setItemDelegate(new TSignLineDelegate(list_, [this](int row) { return signs_.At(row); }));

  index_ = new QLabel(this);
  index_->setObjectName(QStringLiteral("LblIndex"));
  name_ = new QLineEdit(this);
  name_->setObjectName(kSignNameField);
  name_->setAccessibleName(QStringLiteral("Jméno"));
  category_ = new QComboBox(this);
  category_->setObjectName(QStringLiteral("CmbCategory"));
  category_->setAccessibleName(QStringLiteral("Kategorie"));
  category_->addItems({QStringLiteral("Hlavní"), QStringLiteral("Vedlejší")});
  // No category is selected at the start, which TSignFields holds as -1.
  category_->setCurrentIndex(-1);
  color_ = new TColorSwatch(this);
  color_->setObjectName(QStringLiteral("EdtColor"));
  color_->setFixedSize(41, 21);
  // The colour field starts with the colour that a sign without a colour shows.
  color_->SetColor(Background());
  hasColor_ = new QCheckBox(QStringLiteral("Má barvu"), this);
  hasColor_->setObjectName(QStringLiteral("ChkHasColor"));

  auto* fields = new QGridLayout;
  auto* indexRow = new QHBoxLayout;
  indexRow->addWidget(new QLabel(QStringLiteral("Ukazatel :"), this));
  indexRow->addWidget(index_, 1);
  fields->addLayout(indexRow, 0, 0, 1, 2);
  fields->addWidget(new QLabel(QStringLiteral("Jméno :"), this), 1, 0, 1, 2);
  fields->addWidget(name_, 2, 0, 1, 2);
  fields->addWidget(new QLabel(QStringLiteral("Kategorie"), this), 3, 0, 1, 2);
  fields->addWidget(category_, 4, 0, 1, 2);
  fields->addWidget(new QLabel(QStringLiteral("Barva"), this), 5, 0, 1, 2);
  fields->addWidget(color_, 6, 0);
  fields->addWidget(hasColor_, 6, 1);
  QPushButton* colorButton = NewButton(this, QStringLiteral("Změnit barvu"), "BtnColor");
  fields->addWidget(colorButton, 7, 0, 1, 2);
  // Row 8 is a 12-pixel gap. The loop then puts the three buttons in rows 9 to 11, and the stretch
  // on row 12 keeps them at the top.
  fields->setRowMinimumHeight(8, 12);
  int row = 9;
  for (const auto& [text, name] : {std::pair{"Úpravy", "BtnEdit"}, std::pair{"Přidat", "BtnAdd"},
                                   std::pair{"Smazat", "BtnDelete"}}) {
    fields->addWidget(NewButton(this, QString::fromUtf8(text), name), row++, 0, 1, 2);
  }
  fields->setRowStretch(row, 1);

  auto* top = new QHBoxLayout;
  top->addWidget(list_, 1);
  top->addLayout(fields);

  QHBoxLayout* buttons = NewButtonRow(
      this,
      {{"Nahrát", "BtnLoad"}, {"Uložit", "BtnSave"}, {"OK", "BtnOK"}, {"Storno", "BtnCancel"}});

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addLayout(buttons);

  // The selection, not the current line: a list that takes the focus selects nothing.
  connect(list_, &QListWidget::itemSelectionChanged, this,
          [this] { LineSelected(SelectedRow(*list_)); });
  // Mirroring each drag into `signs_` keeps the private order equal to the shown order, which is
  // the order of the sign indices.
  connect(list_, &TLineList::LineMoved, this, [this](int from, int to) { signs_.Move(from, to); });
  connect(colorButton, &QPushButton::clicked, this, &TFSigns::ColorClicked);
  // The fields are read by ReadSign inside ReadShowingFault. A refused name leaves the sign
  // unchanged, because ReadSign changes nothing when it raises TFieldFault.
  const auto read = [this](TSignVisualization& sign) {
    return ReadShowingFault(*this, [&] { ReadSign(Fields(), sign); });
  };
  OnClick(*this, "BtnEdit", [this, read] { signs_.Edit(read); });
  OnClick(*this, "BtnAdd", [this, read] { signs_.Add(read); });
  OnClick(*this, "BtnDelete", [this] { signs_.Delete(); });
  ConnectOkCancel(*this);
  OnClick(*this, "BtnLoad", [this] {
    WithFileToOpen(FileType(TFileKind::Signs), [this](const std::string& name) { LoadFromFile(name); });
  });
  OnClick(*this, "BtnSave", [this] {
    WithFileToSave(FileType(TFileKind::Signs), [this](const std::string& name) { SaveToFile(name); });
  });
}

TRGBColor TFSigns::Background() const {
  return FromQColor(palette().color(QPalette::Base));
}

// --- the private list -------------------------------------------------------------------------

void TFSigns::SetParameters(const TMapParameters& source) {
  signs_.Replace(source.CopySignVisualizations());
}

void TFSigns::ApplyParameters(TMapParameters& target) const {
  target.SetSignVisualizations(signs_.Copy());
}

// --- fields -----------------------------------------------------------------------------------

TSignFields TFSigns::Fields() const {
  // The order follows TSignFields: name, category row, "Má barvu", then the shown colour.
  return {name_->text(), category_->currentIndex(), hasColor_->isChecked(), color_->Color()};
}

void TFSigns::ShowFields(const TSignFields& fields) {
  name_->setText(fields.name);
  category_->setCurrentIndex(fields.category);
  hasColor_->setChecked(fields.hasColor);
  color_->SetColor(fields.color);
}

// --- commands ---------------------------------------------------------------------------------

void TFSigns::LineSelected(int row) {
  // When At gives no sign for the row, only the index label is cleared and the fields keep what
  // they showed.
  const TSignVisualization* sign = signs_.At(row);
  if (sign == nullptr) {
    index_->clear();
    return;
  }
  // The row is shown as the index because the list order is the order of the sign indices.
  index_->setText(QString::number(row));
  ShowFields(ShowSign(*sign, Background()));
}

void TFSigns::ColorClicked() {
  // A cancelled choice changes nothing. A chosen colour also ticks "Má barvu", because ReadSign
  // drops the colour of a sign whose box is empty.
  if (const std::optional<QColor> color = Prompts().ChooseColor()) {
    color_->SetColor(FromQColor(*color));
    hasColor_->setChecked(true);
  }
}

}  // namespace ornavel
