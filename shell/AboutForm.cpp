/*
 * Builds the fixed-size "about" dialog. A header holds the emblem beside the title, subtitle and
 * version. A thin line and the description and credits labels follow, and a right-aligned close
 * button sits at the bottom. Small helpers create each piece with the dialog as parent, so Qt's
 * parent ownership deletes them with it. Colours are set through each widget's palette, and the
 * dialog paints its own white background.
 */
#include "shell/AboutForm.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "shell/Artwork.h"

namespace ornavel {

namespace {

// Ink colour of the title.
const QColor kInk(0x1D, 0x4A, 0x6E);

void SetTextColor(QWidget* widget, const QColor& color) {
  // WindowText is the role QLabel uses for text and QFrame uses for its line, so one helper serves
  // both.
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, color);
  widget->setPalette(palette);
}

QLabel* NewLabel(const QString& text, const QString& objectName, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(objectName);
  // Word wrap lets the long texts fit the fixed dialog width.
  label->setWordWrap(true);
  return label;
}

QLabel* NewTitle(QWidget* parent) {
  QLabel* title = NewLabel(QStringLiteral("ORNAVEL"), QStringLiteral("TitleLabel"), parent);
  QFont font = title->font();
  // A pixel size keeps the title the same height on every screen. The subtitle instead grows by 2
  // points from its default font.
  font.setPixelSize(34);
  font.setBold(true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 3);
  title->setFont(font);
  SetTextColor(title, kInk);
  return title;
}

QLabel* NewSubtitle(QWidget* parent) {
  QLabel* subtitle = NewLabel(QStringLiteral("Simulace výběru hnízdiště"),
                              QStringLiteral("SubtitleLabel"), parent);
  QFont italic = subtitle->font();
  italic.setItalic(true);
  italic.setPointSize(italic.pointSize() + 2);
  subtitle->setFont(italic);
  return subtitle;
}

QString VersionText() {
  const QString version = QCoreApplication::applicationVersion();
  // An application without a set version shows the development label instead of an empty number.
  return version.isEmpty() ? QStringLiteral("Vývojová verze") : QStringLiteral("Verze ") + version;
}

QString DescriptionText() {
  return QStringLiteral(
      "Výuková simulace přirozeného výběru hnízdiště. Ptáci čtyř strategií (Evoluce, "
      "Filopatrie, Vtištění a Předurčené vtištění) si na mapě polí vybírají, kde zahnízdí. "
      "Vidí jen znaky polí, počet jejich potomků ale určuje skrytá fitness pole. Grafy pak "
      "ukazují, která strategie se z generace na generaci prosadí.");
}

QString CreditsText() {
  // The "<b>" and "<br>" tags make QLabel's automatic format detection render this as rich text.
  return QStringLiteral(
      "<b>Autoři:</b> Vývojový tým Ornavel<br>"
      "Program je určen studentům a učitelům biologie.<br>"
      "Napsáno v jazyce C++ s knihovnou Qt.");
}

// The emblem on the left; name, subtitle and version beside it.
QLayout* NewHeader(QWidget* parent) {
  auto* emblem = new QLabel(parent);
  emblem->setObjectName(QStringLiteral("PictureLabel"));
  // The picture is requested at 128 pixels to match the label's fixed 128 x 128 size.
  emblem->setPixmap(EmblemPicture(128));
  emblem->setFixedSize(128, 128);

  QLabel* version = NewLabel(VersionText(), QStringLiteral("VersionLabel"), parent);
  SetTextColor(version, QColor(0x5A, 0x66, 0x70));
  auto* text = new QVBoxLayout;
  text->addWidget(NewTitle(parent));
  text->addWidget(NewSubtitle(parent));
  text->addWidget(version);
  text->addStretch();

  auto* header = new QHBoxLayout;
  header->setSpacing(18);
  header->addWidget(emblem, 0, Qt::AlignTop);
  // Stretch factor 1 gives the text column all the width the emblem does not need.
  header->addLayout(text, 1);
  return header;
}

QFrame* NewRule(QWidget* parent) {
  auto* rule = new QFrame(parent);
  rule->setFrameShape(QFrame::HLine);
  rule->setFrameShadow(QFrame::Plain);
  // With a plain shadow the horizontal line is drawn in this WindowText colour.
  SetTextColor(rule, QColor(0xC8, 0xD6, 0xE0));
  return rule;
}

QLayout* NewCloseRow(QDialog* dialog) {
  auto* close = new QPushButton(QStringLiteral("Zavřít"), dialog);
  // As the default button it is triggered by Enter.
  close->setDefault(true);
  QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(close);
  return row;
}

}  // namespace

TAboutForm::TAboutForm(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("O programu"));
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(499, 380);
  // Without autoFillBackground the white Window colour would not be painted behind the dialog.
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(22, 22, 22, 16);
  layout->setSpacing(14);
  layout->addLayout(NewHeader(this));
  layout->addWidget(NewRule(this));
  layout->addWidget(NewLabel(DescriptionText(), QStringLiteral("DescriptionLabel"), this));
  layout->addWidget(NewLabel(CreditsText(), QStringLiteral("CreditsLabel"), this));
  // The stretch keeps the close row at the bottom of the fixed-height dialog.
  layout->addStretch();
  layout->addLayout(NewCloseRow(this));
}

}  // namespace ornavel
