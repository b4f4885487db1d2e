// The start-up windows and the program's pictures: splash, tool-bar glyphs, the help window
// with its page, and the About box.
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QtTest>

#include "shell/AboutForm.h"
#include "shell/Artwork.h"
#include "shell/HelpForm.h"
#include "shell/SplashForm.h"

using namespace ornavel;

// Registers TGlyph with the meta-type system so that QTest::addColumn<TGlyph> and QFETCH in the
// data-driven glyph test can carry it. Without this, that column does not compile.
Q_DECLARE_METATYPE(ornavel::TGlyph)

namespace {

// Counts the unique ARGB values over every pixel. It is a cheap test that a picture is painted
// rather than filled: a one-colour image gives 1.
int DistinctColors(const QImage& image) {
  QSet<QRgb> colors;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) colors.insert(image.pixel(x, y));
  }
  return colors.size();
}

// A pixel counts only if it is visible (alpha above 0) and its channels differ. The RGB stored
// under fully transparent pixels therefore never matters, and a grey such as (128, 128, 128) gives
// false.
bool HasColoredPixel(const QImage& image) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.alpha() > 0 && (c.red() != c.green() || c.green() != c.blue())) return true;
    }
  }
  return false;
}

// Any alpha above zero counts, so half-transparent edge pixels are included along with solid ones.
int OpaquePixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
  }
  return count;
}

// Renders at 19 × 19, the size the glyph test expects the icon to hold. The result is converted to
// ARGB32 so that pixel and alpha reads behave the same whatever format the pixmap came in.
QImage GlyphImage(TGlyph glyph, QIcon::Mode mode) {
  return ToolGlyph(glyph)
      .pixmap(QSize(19, 19), mode)
      .toImage()
      .convertToFormat(QImage::Format_ARGB32);
}

// The order here must match the names array in glyphHasItsOwnGreyedDisabledImage_data, which pairs
// names[i] with kGlyphs[i]. A new glyph needs a name there as well.
const QList<TGlyph> kGlyphs{TGlyph::Step,    TGlyph::Run,     TGlyph::Stop,    TGlyph::Destroy,
                            TGlyph::Substep, TGlyph::BirdsOn, TGlyph::BirdsOff};

// The shipped help page as the program finds it (the build copies data/help beside each test).
QString ShippedHelpPage() {
  // Resolved against the executable's folder, not the current folder, so it still finds the page
  // while TCurrentFolder has moved elsewhere.
  return QDir(QCoreApplication::applicationDirPath()).filePath("help/help_cz.html");
}

// Changes the current folder for its lifetime.
class TCurrentFolder {
 public:
  // The old path is taken in the initializer list, before setCurrent runs, so the destructor has
  // the folder to return to.
  explicit TCurrentFolder(const QString& folder) : previous_(QDir::currentPath()) {
    QDir::setCurrent(folder);
  }
  // Runs on scope exit, so the folder is restored even when a failed QVERIFY returns early from
  // the test slot.
  ~TCurrentFolder() { QDir::setCurrent(previous_); }

 private:
  QString previous_;
};

}  // namespace

// QtTest runs each private slot as one test, and each _data slot supplies the rows for the slot of
// the same name without the suffix.
class StartupWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void splashPictureIsFullSizeAndPainted();
  void splashWindowIsBorderlessAndPictureSized();
  void glyphHasItsOwnGreyedDisabledImage_data();
  void glyphHasItsOwnGreyedDisabledImage();
  void glyphsAreAllDifferent();
  void disabledImageKeepsTheShapeAndDropsLightDetails();
  void programIconOffersSmallAndLargeSizes();

  void helpShowsTheProgramsPageFromAnyCurrentFolder();
  void helpBrowserFillsTheWindowAfterResizing();
  void helpIsFreedWhenClosed();
  void helpWithoutPageSaysSo();
  void helpPageHasTitleSectionsAndWorkingAnchors();

  void aboutBoxShowsNameVersionAndFixedSize();
  void aboutBoxContentFitsAndClosesWithZavrit();
};

void StartupWindowsTest::splashPictureIsFullSizeAndPainted() {
  const QImage picture = SplashPicture().toImage();
  QCOMPARE(picture.size(), QSize(320, 250));
  // With more than 200 distinct colours, a flat or empty fill cannot pass.
  QVERIFY2(DistinctColors(picture) > 200, "the splash looks blank");
  // No alpha channel means the splash is fully opaque.
  QVERIFY(!picture.hasAlphaChannel());
  // A second call must produce an identical image, so the picture depends on nothing that changes
  // between calls.
  QCOMPARE(SplashPicture().toImage(), picture);  // the same picture every time
}

void StartupWindowsTest::splashWindowIsBorderlessAndPictureSized() {
  TSplashForm splash;
  // The window takes exactly the picture's 320 × 250, and white shows behind it.
  QCOMPARE(splash.size(), QSize(320, 250));
  QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
  QCOMPARE(splash.pixmap().size(), QSize(320, 250));
  QCOMPARE(splash.palette().color(QPalette::Window), QColor(Qt::white));
}

void StartupWindowsTest::glyphHasItsOwnGreyedDisabledImage_data() {
  QTest::addColumn<TGlyph>("glyph");
  const char* names[] = {"step", "run", "stop", "destroy", "substep", "birds on", "birds off"};
  // Seven names for seven glyphs; each row is named by names[i] and carries kGlyphs[i].
  for (int i = 0; i < kGlyphs.size(); ++i) QTest::newRow(names[i]) << kGlyphs[i];
}

void StartupWindowsTest::glyphHasItsOwnGreyedDisabledImage() {
  QFETCH(TGlyph, glyph);
  const QIcon icon = ToolGlyph(glyph);
  // availableSizes only lists sizes stored for that mode, so both checks require a 19 px image
  // that the icon holds itself for Normal and for Disabled.
  QVERIFY(icon.availableSizes(QIcon::Normal).contains(QSize(19, 19)));
  QVERIFY(icon.availableSizes(QIcon::Disabled).contains(QSize(19, 19)));

  const QImage normal = GlyphImage(glyph, QIcon::Normal);
  const QImage disabled = GlyphImage(glyph, QIcon::Disabled);
  QCOMPARE(normal.size(), QSize(19, 19));
  QCOMPARE(disabled.size(), QSize(19, 19));
  QVERIFY(normal != disabled);
  // Normal must have colour and disabled must have none. In HasColoredPixel's terms, every visible
  // disabled pixel has equal red, green and blue.
  QVERIFY(HasColoredPixel(normal));
  QVERIFY2(!HasColoredPixel(disabled), "the disabled glyph is not grey");
  // Clear at 19 px: a real shape that leaves a margin free.
  QVERIFY(OpaquePixels(normal) > 40);
  // More than 40 of the 361 pixels must be visible in the greyed image too, so greying may not
  // erase the shape.
  QVERIFY(OpaquePixels(disabled) > 40);
  // A transparent corner pixel shows that the normal glyph leaves its edge free.
  QCOMPARE(qAlpha(normal.pixel(0, 0)), 0);
}

void StartupWindowsTest::glyphsAreAllDifferent() {
  // Compares every pair once with j > i, which gives 21 comparisons for 7 glyphs. The message
  // names the two indices into kGlyphs.
  for (int i = 0; i < kGlyphs.size(); ++i) {
    for (int j = i + 1; j < kGlyphs.size(); ++j) {
      QVERIFY2(GlyphImage(kGlyphs[i], QIcon::Normal) != GlyphImage(kGlyphs[j], QIcon::Normal),
               qPrintable(QString("glyphs %1 and %2 look the same").arg(i).arg(j)));
    }
  }
}

void StartupWindowsTest::disabledImageKeepsTheShapeAndDropsLightDetails() {
  // A 5 × 5 transparent image holds one dark red pixel at (1, 1) and one white pixel at (3, 1).
  QImage normal(5, 5, QImage::Format_ARGB32);
  normal.fill(Qt::transparent);
  normal.setPixelColor(1, 1, QColor(200, 0, 0));      // dark ink
  normal.setPixelColor(3, 1, QColor(255, 255, 255));  // a light detail
  const QImage disabled = DisabledGlyphImage(normal);
  // The dark pixel must become mid grey (128, 128, 128), and a white relief pixel must appear one
  // step down and right, at (2, 2).
  QCOMPARE(disabled.pixelColor(1, 1), QColor(128, 128, 128));
  QCOMPARE(disabled.pixelColor(2, 2), QColor(255, 255, 255));  // relief below and right
  // The white pixel at (3, 1) must vanish, together with the relief it would have cast at (4, 2).
  // Untouched transparent pixels such as (0, 0) stay transparent.
  QCOMPARE(disabled.pixelColor(3, 1).alpha(), 0);
  QCOMPARE(disabled.pixelColor(0, 0).alpha(), 0);
  QCOMPARE(disabled.pixelColor(4, 2).alpha(), 0);  // no relief of a light detail
}

void StartupWindowsTest::programIconOffersSmallAndLargeSizes() {
  const QIcon icon = ProgramIcon();
  QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
  QVERIFY(icon.availableSizes().contains(QSize(256, 256)));
  // 64 px need not be one of the stored sizes, and the pixmap Qt returns for it must still show
  // more than 50 colours.
  QVERIFY(DistinctColors(icon.pixmap(QSize(64, 64)).toImage()) > 50);
}

void StartupWindowsTest::helpShowsTheProgramsPageFromAnyCurrentFolder() {
  // A fresh temporary folder is made current, so a page lookup relative to the current folder
  // would miss the shipped file.
  QTemporaryDir elsewhere;
  QVERIFY(elsewhere.isValid());
  TCurrentFolder current(elsewhere.path());

  // Canonical paths let two different spellings of the same file compare equal.
  QCOMPARE(QFileInfo(ProgramHelpPage()).canonicalFilePath(),
           QFileInfo(ShippedHelpPage()).canonicalFilePath());
  // Built without a page argument, the form is expected to open the program's own page, as the
  // source comparison below checks.
  THelpForm* form = new THelpForm;
  QCOMPARE(form->windowTitle(), QString("Nápověda"));
  QCOMPARE(form->size(), QSize(716, 438));
  QCOMPARE(QFileInfo(form->Browser()->source().toLocalFile()).canonicalFilePath(),
           QFileInfo(ShippedHelpPage()).canonicalFilePath());
  QCOMPARE(form->Browser()->documentTitle(), QString("Ornavel – nápověda"));
  QVERIFY(form->Browser()->toPlainText().contains("Čtyři strategie"));
  // The form has no parent, so it is deleted here by hand.
  delete form;
}

void StartupWindowsTest::helpBrowserFillsTheWindowAfterResizing() {
  auto* form = new THelpForm(ShippedHelpPage(), nullptr);
  form->show();
  QVERIFY(QTest::qWaitForWindowExposed(form));
  // The browser must cover the whole client rect, first right after showing and then after each
  // resize.
  QCOMPARE(form->Browser()->geometry(), form->rect());
  for (const QSize& size : {QSize(500, 300), QSize(900, 650)}) {
    form->resize(size);
    // QTRY_ repeats the check while events are processed, because resize and layout take effect
    // through the event loop.
    QTRY_COMPARE(form->size(), size);
    QTRY_COMPARE(form->Browser()->geometry(), QRect(QPoint(0, 0), size));
  }
  // Closing also frees the form; helpIsFreedWhenClosed checks this.
  form->close();
}

void StartupWindowsTest::helpIsFreedWhenClosed() {
  // A QPointer becomes null when its object is destroyed. QTRY_VERIFY keeps the event loop turning
  // so that a deferred delete after close can run.
  QPointer<THelpForm> form = new THelpForm(ShippedHelpPage(), nullptr);
  form->show();
  QVERIFY(form->close());
  QTRY_VERIFY(form.isNull());
}

void StartupWindowsTest::helpWithoutPageSaysSo() {
  QTemporaryDir empty;
  // The file name inside a fresh empty folder cannot exist, so the form must fall back to a
  // message that includes the missing path.
  const QString missing = QDir(empty.path()).filePath("help_cz.html");
  THelpForm* form = new THelpForm(missing, nullptr);
  QVERIFY(form->Browser()->toPlainText().contains("Nápověda není k dispozici"));
  QVERIFY(form->Browser()->toPlainText().contains(missing));
  delete form;
}

void StartupWindowsTest::helpPageHasTitleSectionsAndWorkingAnchors() {
  QTextBrowser browser;
  browser.setSource(QUrl::fromLocalFile(ShippedHelpPage()));
  const QTextDocument& page = *browser.document();
  QCOMPARE(page.metaInformation(QTextDocument::DocumentTitle), QString("Ornavel – nápověda"));

  QStringList headings;
  QSet<QString> anchors;
  QStringList links;
  // Walks every block. It collects level-2 heading texts, then looks at each fragment for anchor
  // names and internal links; an href "#x" is stored as "x".
  for (QTextBlock block = page.begin(); block.isValid(); block = block.next()) {
    if (block.blockFormat().headingLevel() == 2) headings << block.text().trimmed();
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      const QTextCharFormat format = fragment.fragment().charFormat();
      for (const QString& name : format.anchorNames()) anchors.insert(name);
      if (format.anchorHref().startsWith('#')) links << format.anchorHref().mid(1);
    }
  }
  for (const char* heading :
       {"Obsah", "3. Mapa: pole, znaky a fitness", "4. Co se děje v jedné generaci",
        "5. Čtyři strategie", "7. Nabídky programu", "11. Záznam a přehrání simulace",
        "15. Úlohy"}) {
    QVERIFY2(headings.contains(heading), qPrintable(QString("no heading ") + heading));
  }
  // Requiring at least 15 internal links keeps the anchor loop below from passing with nothing to
  // check.
  QVERIFY(links.size() >= 15);
  // Every internal link must name an anchor that exists somewhere on the page.
  for (const QString& link : links) {
    QVERIFY2(anchors.contains(link), qPrintable("link to a missing anchor #" + link));
  }
  // The strategies under their Czech names, the shortcuts and the shipped example.
  const QString text = page.toPlainText();
  for (const char* needle :
       {"Evoluce", "Filopatrie", "Vtištění", "Předurčené vtištění", "Ctrl+C", "Ctrl+D", "Ctrl+R",
        "Ctrl+S", "Ctrl+P", "Pauza mezi kroky (sekundy)", "data/examples/meadow/"}) {
    QVERIFY2(text.contains(needle), qPrintable(QString("the page does not mention ") + needle));
  }
}

void StartupWindowsTest::aboutBoxShowsNameVersionAndFixedSize() {
  // Set before the box is built, because the version label is expected to read it, as "Verze
  // 7.8.9" shows.
  QCoreApplication::setApplicationVersion("7.8.9");
  TAboutForm about;
  about.show();
  QVERIFY(QTest::qWaitForWindowExposed(&about));
  QCOMPARE(about.windowTitle(), QString("O programu"));
  QCOMPARE(about.size(), QSize(499, 380));
  // Equal minimum and maximum sizes fix the box at 499 × 380.
  QCOMPARE(about.minimumSize(), QSize(499, 380));
  QCOMPARE(about.maximumSize(), QSize(499, 380));
  QVERIFY(about.autoFillBackground());
  QCOMPARE(about.palette().color(QPalette::Window), QColor(Qt::white));

  // Labels are found by objectName, so renaming one in the form breaks these lookups.
  const auto* title = about.findChild<QLabel*>("TitleLabel");
  QVERIFY(title);
  QCOMPARE(title->text(), QString("ORNAVEL"));
  const auto* version = about.findChild<QLabel*>("VersionLabel");
  QVERIFY(version);
  QCOMPARE(version->text(), QString("Verze 7.8.9"));
  QVERIFY(about.findChild<QLabel*>("CreditsLabel")->text().contains("Vývojový tým Ornavel"));
  QVERIFY(!about.findChild<QLabel*>("DescriptionLabel")->text().isEmpty());
  QVERIFY(!about.findChild<QLabel*>("PictureLabel")->pixmap().isNull());
}

void StartupWindowsTest::aboutBoxContentFitsAndClosesWithZavrit() {
  TAboutForm about;
  about.show();
  QVERIFY(QTest::qWaitForWindowExposed(&about));
  QLayout* layout = about.layout();
  // The layout's height for the fixed width, and its minimum width, must both fit inside 499 ×
  // 380, so no content is clipped.
  QVERIFY(layout->totalHeightForWidth(499) <= 380);
  QVERIFY(layout->totalMinimumSize().width() <= 499);

  QPushButton* close = nullptr;
  // The button is found by its text; if several buttons match, the last one wins.
  for (QPushButton* button : about.findChildren<QPushButton*>()) {
    if (button->text() == "Zavřít") close = button;
  }
  QVERIFY(close);
  close->click();
  // The click must accept the dialog and hide it.
  QCOMPARE(about.result(), int(QDialog::Accepted));
  QVERIFY(!about.isVisible());
}

// QTEST_MAIN creates the application object and runs the slots. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(StartupWindowsTest)
#include "StartupWindowsTest.moc"
