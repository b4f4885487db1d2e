// The bird preferences dialog and the rules behind it: values in and out of the private copy,
// the recording folder, loading and saving, the checks on OK and the generator buttons.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>

#include "dialogs/BirdParametersRules.h"
#include "ui/Controls.h"
#include "tests/gui/support/DialogAccess.h"
#include "dialogs/DialogBirdParameters.h"
#include "tests/gui/support/MainFormDriver.h"
#include "core/Model.h"
#include "tests/gui/support/ScriptedPrompts.h"
#include "tests/support/TestSupport.h"

using ornavel::test::TPromptScope;

namespace ornavel {

namespace {

// Expected whenever the folder field holds a blank or one of the listed characters, on OK as well
// as on "Uložit" (the "my run" and "a=b" cases). It is compared as it stands, not through
// test::CoreMessage, so this check has no core text behind it and its error details stay empty.
const QString kBlankFolderMessage = QStringLiteral(
    "Název adresáře pro ukládání nesmí obsahovat mezeru, tabulátor ani znaky ; = # [ ]");
// The confirmation the folder browser asks when the chosen folder already holds a recording (the
// "recorded" folder with its OV3). browsedFolder expects it among the confirmations whether the
// answer is OK or cancel.
const QString kOvWarning = QStringLiteral(
    "Some OV files found in the directory. Please choose another directory or create new "
    "directory.");

using test::Child;
using test::Click;

// Distinct values everywhere, texts that the record can hold.
void FillSample(TPopulationParameters& p) {
  // Each value differs from what everyFieldReachesItsValue types in (7.25, -4242, colour 1, 2,
  // 250, saving off, another folder). A control wired to the wrong member therefore shows up as a
  // difference in the record's text.
  p.General.ticks = 40;
  p.General.color = TRGBColor(10, 20, 30);
  p.Evo.youngMean = 2.5;
  p.Evo.mutation = 0.05;
  p.Evo.maxDist = 7;
  p.Evo.maxSigns = 4;
  p.Evo.age = 3;
  p.Evo.color = TRGBColor(200, 0, 0);
  p.Hatchery.youngMean = 1.75;
  p.Hatchery.maxDist = 5;
  p.Hatchery.age = 2;
  p.Hatchery.color = TRGBColor(0, 200, 0);
  p.Imprint.youngMean = 3;
  p.Imprint.maxDist = 9;
  p.Imprint.maxSigns = 6;
  // A negative age and, below, a negative neighbourhood radius: the fields take values below zero,
  // as the -4242 cases also rely on.
  p.Imprint.age = -4;
  p.Imprint.color = TRGBColor(0, 0, 200);
  p.ImprintProb.youngMean = 0.5;
  // visibleFieldsRoundTrip expects exactly "1.5E-7" in the mutation field. A change in how reals
  // are formatted for display breaks that check.
  p.ImprintProb.mutation = 1.5E-7;
  p.ImprintProb.maxDist = -11;
  // The largest 32-bit signed value; the spin box must reach it and show "2147483647" unchanged.
  p.ImprintProb.maxSigns = 2147483647;
  p.ImprintProb.age = 5;
  p.ImprintProb.color = TRGBColor(1, 2, 3);
  // From here on the saving section. Its flags, savingFrequency and filename have no control in
  // the dialog, so hiddenSavingValuesComeBackUnchanged depends on these exact values (13,
  // "gen.txt", true/false mix).
  p.Save.save = true;
  p.Save.saveMap = true;
  p.Save.saveEvoBirds = false;
  p.Save.saveHatcheryBirds = true;
  p.Save.saveImprintBirds = false;
  p.Save.saveImprintProbBirds = true;
  p.Save.savingFrequency = 13;
  p.Save.filename = "gen.txt";
  p.Save.folder = "/tmp/recordings";
}

// Compares whole records through their file text, so one string comparison covers every field that
// FileText writes.
std::string Text(const TPopulationParameters& p) {
  return p.FileText();
}

// The label, edit and button must switch together. If they disagree, qFatal ends the whole run
// rather than returning a value that only one of them backs.
bool FolderControlsEnabled(QObject& dialog) {
  const bool label = Child<QLabel>(dialog, "LblFolder")->isEnabled();
  const bool edit = Child<QLineEdit>(dialog, "EdtFolder")->isEnabled();
  const bool button = Child<QPushButton>(dialog, "BtnChangeFolder")->isEnabled();
  if (label != edit || edit != button) qFatal("folder controls disagree");
  return edit;
}

// The tab captions in index order, for one list comparison.
QStringList TabCaptions(QTabWidget& tabs) {
  QStringList captions;
  for (int i = 0; i < tabs.count(); ++i) captions << tabs.tabText(i);
  return captions;
}

}  // namespace

// QtTest runs the private slots in declaration order, each "_data" slot feeding the rows of its
// namesake. initTestCase runs once before all of them.
class BirdParametersDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();

  void randSeedAnswers_data();
  void randSeedAnswers();
  void chosenFolders_data();
  void chosenFolders();

  void layoutAndTexts();
  void folderControlsFollowSave();
  void visibleFieldsRoundTrip();
  void everyFieldReachesItsValue();
  void aDecimalCommaReadsAsThePoint();
  void hiddenSavingValuesComeBackUnchanged();
  void stornoAfterLoadLeavesSource();
  void failedLoadKeepsShownValues();
  void unreadableFieldKeepsDialogOpen_data();
  void unreadableFieldKeepsDialogOpen();
  void saveButtonWritesFileOrNothing();
  void emptyFolderIsAccepted();
  void browsedFolder_data();
  void browsedFolder();
  void setRandSeedButton_data();
  void setRandSeedButton();
  void randomizeReseedsAtOnce();
  void recordingFolderCheckedOnOk();

 private:
  // Created in initTestCase and kept for the whole run, so every test function sees the same
  // prepared folders.
  std::unique_ptr<test::TempDir> temp_;
  // Turns a relative name into a path inside the temporary folder, e.g. "recorded" into
  // <temp>/recorded.
  QString Path(const QString& name) const {
    return QString::fromStdString((temp_->Path() / name.toStdString()).string());
  }
};

// Builds the folders the folder rules are judged on. "unrelated" holds files whose names contain
// OV but are still accepted (xOV1, lower-case ov2). "recorded" holds an OV3 file, "subfolder" an
// OVold folder, and "my run" has a blank in its name.
void BirdParametersDialogTest::initTestCase() {
  temp_ = std::make_unique<test::TempDir>();
  namespace fs = std::filesystem;
  const fs::path root = temp_->Path();
  fs::create_directories(root / "unrelated");
  test::WriteFile((root / "unrelated" / "bpr.mbpr").string(), "x");
  test::WriteFile((root / "unrelated" / "xOV1").string(), "x");
  test::WriteFile((root / "unrelated" / "ov2").string(), "x");
  fs::create_directories(root / "recorded");
  test::WriteFile((root / "recorded" / "OV3").string(), "x");
  fs::create_directories(root / "subfolder" / "OVold");
  // Exists so the folder browser can hand back a real folder that is refused for its blank alone.
  fs::create_directories(root / "my run");
}

// ---------------------------------------------------------------------------------------------
// Rules

void BirdParametersDialogTest::randSeedAnswers_data() {
  // An invalid answer carries seed 0 only to fill the column; randSeedAnswers reads the seed just
  // for valid rows.
  QTest::addColumn<QString>("answer");
  QTest::addColumn<bool>("valid");
  QTest::addColumn<quint32>("seed");
  QTest::newRow("plain") << "123" << true << 123u;
  QTest::newRow("blanks around") << " 42 " << true << 42u;
  // "-1" gives 4294967295: the answer is read as a signed 32-bit number and its bits kept, so
  // "2147483648", one past the signed range, is refused.
  QTest::newRow("negative takes the bits") << "-1" << true << 4294967295u;
  QTest::newRow("largest") << "2147483647" << true << 2147483647u;
  QTest::newRow("beyond 32 bits") << "2147483648" << false << 0u;
  QTest::newRow("text") << "abc" << false << 0u;
  QTest::newRow("empty") << "" << false << 0u;
  QTest::newRow("real") << "1.5" << false << 0u;
}

void BirdParametersDialogTest::randSeedAnswers() {
  QFETCH(QString, answer);
  QFETCH(bool, valid);
  QFETCH(quint32, seed);
  // An empty optional means refused; blanks around the number are tolerated, text, empty and reals
  // are not.
  const std::optional<uint32_t> parsed = ParseRandSeed(answer);
  QCOMPARE(parsed.has_value(), valid);
  if (valid) QCOMPARE(*parsed, seed);
}

void BirdParametersDialogTest::chosenFolders_data() {
  // An empty folder stands for a cancelled browser and is passed unchanged; others are made
  // absolute with Path.
  QTest::addColumn<QString>("folder");  // inside the temporary folder unless empty
  QTest::addColumn<int>("choice");
  QTest::newRow("cancelled") << "" << int(TFolderChoice::Cancelled);
  QTest::newRow("unrelated files") << "unrelated" << int(TFolderChoice::Accepted);
  // "missing" does not exist and is still accepted: a folder that is not there holds no recording.
  QTest::newRow("missing folder") << "missing" << int(TFolderChoice::Accepted);
  QTest::newRow("OV file") << "recorded" << int(TFolderChoice::RecordingPresent);
  QTest::newRow("OV folder") << "subfolder" << int(TFolderChoice::RecordingPresent);
  QTest::newRow("blank") << "my run" << int(TFolderChoice::BadCharacters);
  // The folders with ";", "[" and a tab are never created, so BadCharacters is decided from the
  // name alone.
  QTest::newRow("semicolon") << "a;b" << int(TFolderChoice::BadCharacters);
  QTest::newRow("bracket") << "a[1]" << int(TFolderChoice::BadCharacters);
  QTest::newRow("tab") << "a\tb" << int(TFolderChoice::BadCharacters);
}

void BirdParametersDialogTest::chosenFolders() {
  QFETCH(QString, folder);
  QFETCH(int, choice);
  QCOMPARE(int(JudgeChosenFolder(folder.isEmpty() ? folder : Path(folder))), choice);
}

// ---------------------------------------------------------------------------------------------
// Dialog

void BirdParametersDialogTest::layoutAndTexts() {
  // A fresh dialog with no SetParameters call, checked for size, captions and layout.
  TFBirdParameters dialog;
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Předvolby"));
  // The designed 291 × 340, wider when the tab captions need it.
  QCOMPARE(dialog.height(), 340);
  QVERIFY(dialog.width() >= 291);
  auto* tabs = Child<QTabWidget>(dialog, "TabParameters");
  QCOMPARE(tabs->size(), QSize(dialog.width() - 2, 297));
  QCOMPARE(tabs->currentIndex(), 0);
  QCOMPARE(TabCaptions(*tabs), QStringList({"Obecné", "Evoluce", "Filopatrie", "Vtištění",
                                            "Předurčené vtištění", "Ukládání"}));

  // The bottom buttons in a row below the tabs, left to right.
  QStringList row;
  // Starting at -1 lets the first button sit at x 0; each further one must lie strictly to the
  // right of the one before.
  int left = -1;
  for (const char* name : {"BtnSave", "BtnLoad", "BtnOK", "BtnCancel"}) {
    auto* button = Child<QPushButton>(dialog, name);
    QVERIFY(button->x() > left);
    // At or below y 297, the tab widget's height, so no button sits inside the tabs.
    QVERIFY(button->y() >= 297);
    left = button->x();
    row << button->text();
  }
  QCOMPARE(row, QStringList({"Uložit", "Nahrát", "OK", "Storno"}));
  QCOMPARE(Child<QPushButton>(dialog, "BtnRandomize")->text(), QStringLiteral("Randomize"));
  QCOMPARE(Child<QPushButton>(dialog, "BtnSetRandSeed")->text(), QStringLiteral("Set Randseed..."));
  QCOMPARE(Child<QPushButton>(dialog, "BtnEvoColor")->text(), QStringLiteral("Změnit barvu"));
  QCOMPARE(Child<QPushButton>(dialog, "BtnChangeFolder")->text(), QStringLiteral("Změnit adresář"));

  QStringList saveTexts;
  // The labels are compared in the order findChildren returns them, so reordering their creation
  // changes the expected list.
  for (const QLabel* label : Child<QWidget>(dialog, "TabSave")->findChildren<QLabel*>()) {
    saveTexts << label->text();
  }
  QCOMPARE(saveTexts,
           QStringList({"Do adresáře", "Pokud chcete uložit simulaci, vyberte si adresář,",
                        "kde budou data uložena ve formě „OV#“, kde # je ", "číslo generace."}));

  // Labels in one column left of the fields on every tab.
  QStringList hatcheryLabels;
  // Every label starts at x 16 and ends no further right than the age spin box, so labels never
  // reach into the field column.
  for (const QLabel* label : Child<QWidget>(dialog, "TabHatchery")->findChildren<QLabel*>()) {
    QCOMPARE(label->x(), 16);
    QVERIFY(label->x() + label->width() <= Child<QWidget>(dialog, "SpnHatcheryAge")->x());
    hatcheryLabels << label->text();
  }
  QCOMPARE(hatcheryLabels, QStringList({"Poloměr sousedství", "Věk", "Průměrně potomků", "Barva"}));
}

// A dialog never given parameters starts with saving off and the folder controls disabled.
void BirdParametersDialogTest::folderControlsFollowSave() {
  TFBirdParameters dialog;
  QVERIFY(!FolderControlsEnabled(dialog));

  TPopulationParameters source;
  FillSample(source);
  // SetParameters with saving on checks the box and enables the folder controls; with saving off
  // they follow it back.
  dialog.SetParameters(source);
  QVERIFY(Child<QCheckBox>(dialog, "ChkSave")->isChecked());
  QVERIFY(FolderControlsEnabled(dialog));

  source.Save.save = false;
  dialog.SetParameters(source);
  QVERIFY(!FolderControlsEnabled(dialog));

  // Clicking the check box toggles the controls at once, with no OK needed.
  Child<QCheckBox>(dialog, "ChkSave")->click();
  QVERIFY(FolderControlsEnabled(dialog));
  Child<QCheckBox>(dialog, "ChkSave")->click();
  QVERIFY(!FolderControlsEnabled(dialog));
}

// Set then Apply must give back the same record text, hidden saving values included.
void BirdParametersDialogTest::visibleFieldsRoundTrip() {
  TPopulationParameters source;
  FillSample(source);
  TFBirdParameters dialog;
  dialog.SetParameters(source);
  QCOMPARE(Child<QLineEdit>(dialog, "EdtImprintProbMutation")->text(), QStringLiteral("1.5E-7"));
  QCOMPARE(Child<QSpinBox>(dialog, "SpnImprintProbMaxSigns")->text(), QStringLiteral("2147483647"));
  QCOMPARE(Child<TColorSwatch>(dialog, "EdtEvoColor")->Color(), TRGBColor(200, 0, 0));

  // A default record: everything in it comes from the dialog, none from the target's own values.
  TPopulationParameters target;
  dialog.ApplyParameters(target);
  QCOMPARE(Text(target), Text(source));
}

// One case per control: its object name, how to change it, and the single member that change
// should alter. A fresh dialog and prompt scope per case keep each change separate.
void BirdParametersDialogTest::everyFieldReachesItsValue() {
  enum TKind { kReal, kInteger, kColour, kCheck, kText };
  using P = TPopulationParameters;
  // The colour the scripted colour prompt answers with for every colour button.
  const TRGBColor chosen(1, 2, 250);
  struct TCase {
    const char* name;
    TKind kind;
    void (*expect)(P&);
  };
  const TCase cases[] = {
      {"EdtEvoYoungMean", kReal, [](P& p) { p.Evo.youngMean = 7.25; }},
      {"EdtEvoMutation", kReal, [](P& p) { p.Evo.mutation = 7.25; }},
      {"SpnEvoMaxDist", kInteger, [](P& p) { p.Evo.maxDist = -4242; }},
      {"SpnEvoMaxSigns", kInteger, [](P& p) { p.Evo.maxSigns = -4242; }},
      {"SpnEvoAge", kInteger, [](P& p) { p.Evo.age = -4242; }},
      {"EdtEvoColor", kColour, [](P& p) { p.Evo.color = TRGBColor(1, 2, 250); }},
      {"EdtHatcheryYoungMean", kReal, [](P& p) { p.Hatchery.youngMean = 7.25; }},
      {"SpnHatcheryMaxDist", kInteger, [](P& p) { p.Hatchery.maxDist = -4242; }},
      {"SpnHatcheryAge", kInteger, [](P& p) { p.Hatchery.age = -4242; }},
      {"EdtHatcheryColor", kColour, [](P& p) { p.Hatchery.color = TRGBColor(1, 2, 250); }},
      {"EdtImprintYoungMean", kReal, [](P& p) { p.Imprint.youngMean = 7.25; }},
      {"SpnImprintMaxDist", kInteger, [](P& p) { p.Imprint.maxDist = -4242; }},
      {"SpnImprintMaxSigns", kInteger, [](P& p) { p.Imprint.maxSigns = -4242; }},
      {"SpnImprintAge", kInteger, [](P& p) { p.Imprint.age = -4242; }},
      {"EdtImprintColor", kColour, [](P& p) { p.Imprint.color = TRGBColor(1, 2, 250); }},
      {"EdtImprintProbYoungMean", kReal, [](P& p) { p.ImprintProb.youngMean = 7.25; }},
      {"EdtImprintProbMutation", kReal, [](P& p) { p.ImprintProb.mutation = 7.25; }},
      {"SpnImprintProbMaxDist", kInteger, [](P& p) { p.ImprintProb.maxDist = -4242; }},
      {"SpnImprintProbMaxSigns", kInteger, [](P& p) { p.ImprintProb.maxSigns = -4242; }},
      {"SpnImprintProbAge", kInteger, [](P& p) { p.ImprintProb.age = -4242; }},
      {"EdtImprintProbColor", kColour, [](P& p) { p.ImprintProb.color = TRGBColor(1, 2, 250); }},
      {"SpnGeneralTicks", kInteger, [](P& p) { p.General.ticks = -4242; }},
      {"EdtGeneralColor", kColour, [](P& p) { p.General.color = TRGBColor(1, 2, 250); }},
      {"ChkSave", kCheck, [](P& p) { p.Save.save = false; }},
      {"EdtFolder", kText, [](P& p) { p.Save.folder = "/elsewhere/Záznam"; }},
  };
  // A new TPromptScope per case, so queued answers and unanswered prompts cannot carry over to the
  // next control.
  for (const TCase& c : cases) {
    TPromptScope prompts;
    P source;
    FillSample(source);
    TFBirdParameters dialog;
    dialog.SetParameters(source);
    const QByteArray name(c.name);
    switch (c.kind) {
      case kReal:
        Child<QLineEdit>(dialog, c.name)->setText("7.25");
        break;
      case kInteger:
        Child<QSpinBox>(dialog, c.name)->setValue(-4242);
        break;
      case kCheck:
        Child<QCheckBox>(dialog, c.name)->click();
        break;
      case kText:
        Child<QLineEdit>(dialog, c.name)->setText("/elsewhere/Záznam");
        break;
      case kColour:
        prompts->colors.push_back(ToQColor(chosen));
        // The button is found from the swatch's name: "EdtEvoColor".mid(3) is "EvoColor", giving
        // "BtnEvoColor".
        Click(dialog, ("Btn" + name.mid(3)).constData());
        break;
    }
    P target;
    dialog.ApplyParameters(target);
    P expected;
    FillSample(expected);
    // The expected record is the sample with just this case's member changed, so any other member
    // that moved fails the comparison.
    c.expect(expected);
    QVERIFY2(Text(target) == Text(expected), c.name);
    // Every case must also have used up its scripted answers, which proves a colour button really
    // asked for a colour.
    QVERIFY2(prompts->unanswered.isEmpty(), c.name);
  }
}

// "2,75" and "0,125" must read as 2.75 and 0.125. Both are exact in binary, so QCOMPARE on doubles
// is exact.
void BirdParametersDialogTest::aDecimalCommaReadsAsThePoint() {
  TPopulationParameters source;
  FillSample(source);
  TFBirdParameters dialog;
  dialog.SetParameters(source);
  Child<QLineEdit>(dialog, "EdtEvoYoungMean")->setText("2,75");
  Child<QLineEdit>(dialog, "EdtImprintProbMutation")->setText("0,125");
  TPopulationParameters target;
  dialog.ApplyParameters(target);
  QCOMPARE(target.Evo.youngMean, 2.75);
  QCOMPARE(target.ImprintProb.mutation, 0.125);
}

// The target's hidden values all differ from the sample, yet after ApplyParameters they equal the
// sample: the dialog writes back the hidden values it was given, not the target's.
void BirdParametersDialogTest::hiddenSavingValuesComeBackUnchanged() {
  TPopulationParameters source;
  FillSample(source);
  TFBirdParameters dialog;
  dialog.SetParameters(source);
  Child<QSpinBox>(dialog, "SpnEvoAge")->setValue(8);
  // Saving is switched off, but the hidden saving values must still come back unchanged.
  Child<QCheckBox>(dialog, "ChkSave")->click();

  TPopulationParameters target;  // all hidden values differ from the sample
  target.Save.saveEvoBirds = true;
  target.Save.saveImprintBirds = true;
  target.Save.savingFrequency = 1;
  target.Save.filename = "old";
  dialog.ApplyParameters(target);
  QCOMPARE(target.Save.saveMap, true);
  QCOMPARE(target.Save.saveEvoBirds, false);
  QCOMPARE(target.Save.saveHatcheryBirds, true);
  QCOMPARE(target.Save.saveImprintBirds, false);
  QCOMPARE(target.Save.saveImprintProbBirds, true);
  QCOMPARE(target.Save.savingFrequency, 13);
  QCOMPARE(target.Save.filename, std::string("gen.txt"));

  // "Nahrát" brings the file's hidden values, and they come out as loaded.
  TPopulationParameters file;
  // A file with other hidden values. After "Nahrát" the whole record equals the file, including
  // the age 8 edit going back to the file's 3.
  FillSample(file);
  file.Save.saveMap = false;
  file.Save.saveEvoBirds = true;
  file.Save.savingFrequency = -2;
  file.Save.filename = "other.bin";
  const QString fileName = Path("hidden.mbpr");
  file.SaveToFile(fileName.toStdString());
  TPromptScope prompts;
  prompts->files.push_back(fileName);
  Click(dialog, "BtnLoad");
  dialog.ApplyParameters(target);
  QCOMPARE(Text(target), Text(file));
  QVERIFY(prompts->errors.isEmpty());
}

// Load and Storno change only the dialog's copy; the caller's record is written only by
// ApplyParameters, which is never called here.
void BirdParametersDialogTest::stornoAfterLoadLeavesSource() {
  TPopulationParameters source;
  FillSample(source);
  const std::string before = Text(source);
  TPopulationParameters file;
  file.Evo.age = 77;
  const QString fileName = Path("storno.mbpr");
  file.SaveToFile(fileName.toStdString());

  TPromptScope prompts;
  prompts->files.push_back(fileName);
  TFBirdParameters dialog;
  dialog.SetParameters(source);
  dialog.show();
  Click(dialog, "BtnLoad");
  // The load prompt must offer just the bird preferences filter.
  QCOMPARE(prompts->fileFilters, QStringList({FileType(TFileKind::BirdPreferences).filter}));
  QCOMPARE(Child<QSpinBox>(dialog, "SpnEvoAge")->value(), 77);
  Click(dialog, "BtnCancel");
  QCOMPARE(dialog.result(), int(QDialog::Rejected));
  QVERIFY(!dialog.isVisible());
  QCOMPARE(Text(source), before);
}

// The three loads (a partly readable file, a missing one and one with no preferences section) each
// raise the same load error. Neither the shown values nor the hidden ones take anything from them.
void BirdParametersDialogTest::failedLoadKeepsShownValues() {
  // The reader applies the saving section before it fails on the general one.
  const QString fileName = Path("broken.mbpr");
  test::WriteFile(fileName.toStdString(),
                  "SaveParameters\r\nsave=0; saveMap=0; saveEvoBirds=-1; saveHatcheryBirds=0; "
                  "saveImprintBirds=-1; saveImprintProbBirds=0; savingFrequency=1; "
                  "filename=loaded; folder=/loaded; \r\n"
                  "GeneralParameters\r\nticks=abc; \r\n");
  TPopulationParameters source;
  FillSample(source);
  TFBirdParameters dialog;
  dialog.SetParameters(source);
  Child<QSpinBox>(dialog, "SpnEvoAge")->setValue(99);

  // A file holding no section of preferences is no preferences file either.
  const QString junk = Path("junk.mbpr");
  test::WriteFile(junk.toStdString(), "no preferences here\n");

  TPromptScope prompts;
  prompts->files = {fileName, Path("missing.mbpr"), junk};
  for (int i = 0; i < 3; ++i) Click(dialog, "BtnLoad");
  const QString loadError = QStringLiteral("Error occured while loading parameters");
  // test::CoreMessage gives the shown error for the core's text; the details list holds the core's
  // text itself.
  QCOMPARE(prompts->errors, QStringList(3, test::CoreMessage(loadError)));
  QCOMPARE(prompts->errorDetails, QStringList(3, loadError));
  QCOMPARE(Child<QSpinBox>(dialog, "SpnEvoAge")->value(), 99);
  // Saving stays on and the folder is still "/tmp/recordings", although the broken file's saving
  // section says otherwise.
  QVERIFY(Child<QCheckBox>(dialog, "ChkSave")->isChecked());
  QCOMPARE(Child<QLineEdit>(dialog, "EdtFolder")->text(), QStringLiteral("/tmp/recordings"));
  QCOMPARE(dialog.Parameters().Save.filename, std::string("gen.txt"));

  TPopulationParameters target;
  dialog.ApplyParameters(target);
  // The only difference from the source is the age edit made before the failed loads.
  source.Evo.age = 99;
  QCOMPARE(Text(target), Text(source));
}

void BirdParametersDialogTest::unreadableFieldKeepsDialogOpen_data() {
  // Each row names the fields made unreadable, the one reported (the first in reading order), the
  // tab shown, the message and its details.
  QTest::addColumn<QStringList>("badFields");  // each gets "abc", the folder "my run"
  QTest::addColumn<QString>("reported");
  QTest::addColumn<QString>("tab");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("details");  // the core's text behind the message
  const QString notReal = QStringLiteral("'abc' is not a valid floating point value");
  QTest::newRow("one real") << QStringList{"EdtHatcheryYoungMean"} << "EdtHatcheryYoungMean"
                            << "Filopatrie" << test::CoreMessage(notReal) << notReal;
  // Both Evo reals are bad, but young mean is read first, so it alone is reported.
  QTest::newRow("young mean read before mutation")
      << QStringList{"EdtEvoMutation", "EdtEvoYoungMean"} << "EdtEvoYoungMean"
      << "Evoluce" << test::CoreMessage(notReal) << notReal;
  // The imprint tab is read before the predetermined-imprint tab, whichever bad field comes first
  // in the list.
  QTest::newRow("strategy tabs in order")
      << QStringList{"EdtImprintProbMutation", "EdtImprintYoungMean"} << "EdtImprintYoungMean"
      << "Vtištění" << test::CoreMessage(notReal) << notReal;
  // The folder fault comes from the dialog's own check, so its details are empty.
  QTest::newRow("folder") << QStringList{"EdtFolder"} << "EdtFolder"
                          << "Ukládání" << kBlankFolderMessage << QString();
  // A bad real wins over a bad folder: the reals are checked before the folder.
  QTest::newRow("real before folder")
      << QStringList{"EdtFolder", "EdtImprintProbMutation"} << "EdtImprintProbMutation"
      << "Předurčené vtištění" << test::CoreMessage(notReal) << notReal;
}

void BirdParametersDialogTest::unreadableFieldKeepsDialogOpen() {
  QFETCH(QStringList, badFields);
  QFETCH(QString, reported);
  QFETCH(QString, tab);
  QFETCH(QString, message);
  QFETCH(QString, details);
  TPopulationParameters source;
  FillSample(source);
  TFBirdParameters dialog;
  dialog.SetParameters(source);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  // An edit made before the failed OK, checked later to prove nothing typed was lost.
  Child<QSpinBox>(dialog, "SpnGeneralTicks")->setValue(55);
  for (const QString& name : badFields) {
    // The folder is given a blank, since that is what the folder check refuses.
    const char* text = name == "EdtFolder" ? "my run" : "abc";
    Child<QLineEdit>(dialog, name.toLatin1().constData())->setText(text);
  }

  TPromptScope prompts;
  Click(dialog, "BtnOK");
  QCOMPARE(prompts->errors, QStringList{message});
  QCOMPARE(prompts->errorDetails, QStringList{details});
  QVERIFY(dialog.isVisible());
  // The dialog stays open with the Rejected result a dialog has before any accept.
  QCOMPARE(dialog.result(), int(QDialog::Rejected));
  auto* tabs = Child<QTabWidget>(dialog, "TabParameters");
  QCOMPARE(tabs->tabText(tabs->currentIndex()), tab);
  auto* field = Child<QLineEdit>(dialog, reported.toLatin1().constData());
  // The reported field gets the focus with its whole text selected, ready to be typed over.
  QCOMPARE(QApplication::focusWidget(), field);
  QCOMPARE(field->selectedText(), field->text());
  // Every edit is still there.
  QCOMPARE(Child<QSpinBox>(dialog, "SpnGeneralTicks")->value(), 55);
  for (const QString& name : badFields) {
    QVERIFY(!Child<QLineEdit>(dialog, name.toLatin1().constData())->text().isEmpty());
  }

  // The caller's copy stays as it was when ApplyParameters meets the fault.
  TPopulationParameters target;
  FillSample(target);
  const std::string before = Text(target);
  // ApplyParameters throws for the same fault and leaves the target as it was, not half written.
  QVERIFY_THROWS_EXCEPTION(Error, dialog.ApplyParameters(target));
  QCOMPARE(Text(target), before);

  // Mended, OK closes and the edits arrive.
  for (const QString& name : badFields) {
    // "0.25" is a readable real and "/tmp/mended" has no blank, so the next OK succeeds.
    const char* text = name == "EdtFolder" ? "/tmp/mended" : "0.25";
    Child<QLineEdit>(dialog, name.toLatin1().constData())->setText(text);
  }
  Click(dialog, "BtnOK");
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QVERIFY(!dialog.isVisible());
  dialog.ApplyParameters(target);
  QCOMPARE(target.General.ticks, 55);
  // Still one error: the successful OK raised none.
  QCOMPARE(prompts->errors.size(), 1);
}

// "Uložit" first writes the dialog's current values, with the age edit, to the chosen file.
void BirdParametersDialogTest::saveButtonWritesFileOrNothing() {
  TPopulationParameters source;
  FillSample(source);
  TFBirdParameters dialog;
  dialog.SetParameters(source);
  Child<QSpinBox>(dialog, "SpnHatcheryAge")->setValue(21);

  TPromptScope prompts;
  const QString fileName = Path("saved.mbpr");
  prompts->files.push_back(fileName);
  Click(dialog, "BtnSave");
  QCOMPARE(prompts->fileFilters, QStringList({FileType(TFileKind::BirdPreferences).filter}));
  TPopulationParameters loaded;
  loaded.LoadFromFile(fileName.toStdString());
  source.Hatchery.age = 21;
  QCOMPARE(Text(loaded), Text(source));

  // A faulty field: the message, no file dialog and no file.
  prompts->files.push_back(fileName);
  // "a=b" fails for the "=" the message lists, just as "my run" fails for its blank.
  for (const char* folder : {"my run", "a=b"}) {
    QFile::remove(fileName);
    Child<QLineEdit>(dialog, "EdtFolder")->setText(folder);
    Click(dialog, "BtnSave");
    QCOMPARE(prompts->errors.last(), kBlankFolderMessage);
    QVERIFY(!QFile::exists(fileName));
  }
  Child<QLineEdit>(dialog, "EdtFolder")->setText("/tmp/x");
  // "2,5,0" stays unreadable even though a single comma is read as the point; the message quotes
  // the text as typed.
  Child<QLineEdit>(dialog, "EdtEvoYoungMean")->setText("2,5,0");
  Click(dialog, "BtnSave");
  const QString notReal = QStringLiteral("'2,5,0' is not a valid floating point value");
  QCOMPARE(prompts->errors.last(), test::CoreMessage(notReal));
  QCOMPARE(prompts->errorDetails.last(), notReal);
  // Three errors: two for the folders and one for the real.
  QCOMPARE(prompts->errors.size(), 3);
  // The second queued name is still there, so the file prompt never opened for the faulty fields.
  QCOMPARE(prompts->files.size(), std::size_t{1});  // never asked
  QVERIFY(!QFile::exists(fileName));
  QVERIFY(prompts->unanswered.isEmpty());
}

// An empty folder passes the folder check on OK and comes out as an empty string.
void BirdParametersDialogTest::emptyFolderIsAccepted() {
  TPopulationParameters source;
  FillSample(source);
  TFBirdParameters dialog;
  dialog.SetParameters(source);
  Child<QLineEdit>(dialog, "EdtFolder")->setText("");
  TPromptScope prompts;
  Click(dialog, "BtnOK");
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
  QVERIFY(prompts->errors.isEmpty());
  TPopulationParameters target;
  dialog.ApplyParameters(target);
  QCOMPARE(target.Save.folder, std::string());
}

void BirdParametersDialogTest::browsedFolder_data() {
  QTest::addColumn<QString>("chosen");  // inside the temporary folder unless empty
  QTest::addColumn<bool>("confirmAnswer");
  QTest::addColumn<bool>("accepted");
  QTest::addColumn<QStringList>("confirmations");
  QTest::addColumn<QStringList>("messages");
  // Answering OK to the warning still does not take a folder that holds a recording; it only ends
  // the warning.
  QTest::newRow("unrelated files")
      << "unrelated" << false << true << QStringList() << QStringList();
  QTest::newRow("OV3, warning answered OK")
      << "recorded" << true << false << QStringList{kOvWarning} << QStringList();
  QTest::newRow("OV3, warning cancelled")
      << "recorded" << false << false << QStringList{kOvWarning} << QStringList();
  QTest::newRow("blank") << "my run" << false << false << QStringList()
                         << QStringList{kBlankFolderMessage};
  // A cancelled browser shows no warning or message.
  QTest::newRow("browser cancelled") << "" << false << false << QStringList() << QStringList();
}

void BirdParametersDialogTest::browsedFolder() {
  QFETCH(QString, chosen);
  QFETCH(bool, confirmAnswer);
  QFETCH(bool, accepted);
  QFETCH(QStringList, confirmations);
  QFETCH(QStringList, messages);
  TPopulationParameters source;
  FillSample(source);
  TFBirdParameters dialog;
  dialog.SetParameters(source);

  TPromptScope prompts;
  const QString folder = chosen.isEmpty() ? chosen : Path(chosen);
  prompts->folders.push_back(folder);
  // An answer is queued only when a confirmation is expected, so an unexpected one shows up as
  // unanswered.
  if (!confirmations.isEmpty()) prompts->confirms.push_back(confirmAnswer);
  Click(dialog, "BtnChangeFolder");
  QCOMPARE(prompts->folderTitles, QStringList{"Please select a folder"});
  QCOMPARE(prompts->confirmations, confirmations);
  QCOMPARE(prompts->messages, messages);
  // A refused or cancelled choice leaves the field empty, not with the sample's "/tmp/recordings".
  QCOMPARE(Child<QLineEdit>(dialog, "EdtFolder")->text(), accepted ? folder : QString());
  QVERIFY(prompts->unanswered.isEmpty());
}

void BirdParametersDialogTest::setRandSeedButton_data() {
  QTest::addColumn<bool>("cancel");
  QTest::addColumn<QString>("answer");
  QTest::addColumn<bool>("valid");
  QTest::newRow("123") << false << "123" << true;
  QTest::newRow("abc") << false << "abc" << false;
  QTest::newRow("cancelled") << true << "" << false;
}

// The seed button asks for a value through the input prompt and sets the global RandSeed only for
// a valid whole number.
void BirdParametersDialogTest::setRandSeedButton() {
  QFETCH(bool, cancel);
  QFETCH(QString, answer);
  QFETCH(bool, valid);
  TFBirdParameters dialog;
  TPromptScope prompts;
  if (cancel) {
    // An empty optional stands for a cancelled input prompt.
    prompts->inputs.push_back(std::nullopt);
  } else {
    prompts->inputs.push_back(answer);
  }
  // A known seed beforehand shows whether the button changed it.
  RandSeed = 987654;
  Click(dialog, "BtnSetRandSeed");
  // The caption is recorded as title|prompt|default, here with an empty default.
  QCOMPARE(prompts->inputCaptions,
           QStringList{"Nastavit randSeed|Vložte novou hodnotu pro generátor náhodných čísel|"});
  QCOMPARE(RandSeed, valid ? 123u : 987654u);
  QCOMPARE(prompts->messages,
           valid ? QStringList() : QStringList{"Prosím zadejte celočíselnou hodnotu"});
}

// "Randomize" sets a new seed at once, and "Storno" does not bring the old one back.
void BirdParametersDialogTest::randomizeReseedsAtOnce() {
  TFBirdParameters dialog;
  dialog.show();
  RandSeed = 5;
  Click(dialog, "BtnRandomize");
  QVERIFY(RandSeed != 5u);
  // Not undone by "Storno".
  const uint32_t seed = RandSeed;
  Click(dialog, "BtnCancel");
  QCOMPARE(RandSeed, seed);
}

// OK checks the recording folder as the next step will: a folder of another run is refused in
// Czech with the folder field brought forward; the run's own folder, and any folder while saving
// is off, are taken. The step still checks on its own.
void BirdParametersDialogTest::recordingFolderCheckedOnOk() {
  // A real main window runs one step with saving on into "own", so "own" holds this run's OV1
  // before the dialog is opened.
  TPromptScope prompts;
  test::TMainFormDriver driver(*prompts);
  test::WriteMapFile(Path("map.mmap").toStdString(), 8, 8, 80);
  driver.LoadMap(Path("map.mmap"));
  TPopulationParameters& p = driver.Model().PopulationParameters();
  p.General.ticks = 10;
  p.Evo.youngMean = 2;
  p.Evo.age = 3;
  p.Evo.maxDist = 2;
  p.Save.save = true;
  p.Save.folder = Path("own").toStdString();
  driver.AddBirds(TBirdKind::Evo, 6);
  driver.Steps("1");
  QVERIFY(QFile::exists(Path("own/OV1")));

  struct Case {
    const char* folder;
    bool save;
    bool accepted;
  };
  // "recorded" is refused only while saving is on. "own" is this run's own folder and is taken.
  // "new" does not exist yet and is taken too.
  const Case cases[] = {{"recorded", true, false},
                        {"recorded", false, true},
                        {"own", true, true},
                        {"new", true, true}};
  for (const Case& c : cases) {
    // The model's parameters before the case, to prove a refused OK changes nothing.
    const std::string before = Text(p);
    prompts->errors.clear();
    prompts->errorDetails.clear();
    int result = -1;
    QString focus;
    QString tab;
    // The queued handler runs in place of the modal dialog. It sets the case's values, presses OK
    // and records the result, focus and tab, then cancels after a refusal so the dialog still
    // closes.
    prompts->dialogs.push_back([&](QDialog& dialog) {
      dialog.show();
      if (!QTest::qWaitForWindowExposed(&dialog)) qFatal("the dialog is not shown");
      Child<QCheckBox>(dialog, "ChkSave")->setChecked(c.save);
      Child<QLineEdit>(dialog, "EdtFolder")->setText(Path(c.folder));
      Click(dialog, "BtnOK");
      result = dialog.result();
      // The main window may stay the active one offscreen: the dialog's own focus child.
      focus = dialog.focusWidget() ? dialog.focusWidget()->objectName() : QString();
      auto* tabs = Child<QTabWidget>(dialog, "TabParameters");
      tab = tabs->tabText(tabs->currentIndex());
      if (result != QDialog::Accepted) Click(dialog, "BtnCancel");
      return result;
    });
    QVERIFY(driver.Trigger("MiPopPreferences"));
    QCOMPARE(result == QDialog::Accepted, c.accepted);
    if (c.accepted) {
      QVERIFY(prompts->errors.isEmpty());
      // An accepted OK writes the folder and saving flag into the model's parameters, which the
      // next cases start from.
      QCOMPARE(p.Save.folder, Path(c.folder).toStdString());
      QCOMPARE(p.Save.save, c.save);
    } else {
      // The refusal names the folder and the recording found there, OV3.
      QCOMPARE(prompts->errors, QStringList{"Ve složce „" + Path(c.folder) +
                                            "“ už je zaznamenaná jiná simulace (OV3). Simulaci "
                                            "ukládejte do nové nebo prázdné složky."});
      QCOMPARE(focus, QString("EdtFolder"));
      QCOMPARE(tab, QString("Ukládání"));
      QCOMPARE(Text(p), before);
    }
  }

  // Another run's file arrives after OK: the step refuses the folder, in Czech, with the core's
  // own text behind it.
  std::filesystem::create_directories(Path("new").toStdString());
  test::WriteFile(Path("new/OV7").toStdString(), "");
  const int32_t generation = driver.Model().GetGeneration();
  driver.Steps("1");
  QCOMPARE(prompts->errors.size(), 1);
  QCOMPARE(prompts->errors[0],
           QString::fromStdString(RecordingFolderUsedMessage(Path("new").toStdString(), "OV7")));
  QCOMPARE(prompts->errorDetails.size(), 1);
  QVERIFY2(prompts->errorDetails[0].startsWith("The folder \"" + Path("new") + "\" already holds"),
           qPrintable(prompts->errorDetails[0]));
  // The refused step does not advance the generation.
  QCOMPARE(driver.Model().GetGeneration(), generation);
  QVERIFY(prompts->unanswered.isEmpty());
}

}  // namespace ornavel

// QTEST_MAIN creates the application object and runs the slots of this test class.
QTEST_MAIN(ornavel::BirdParametersDialogTest)
#include "BirdParametersDialogTest.moc"
