// The kit the views and dialogs share: the file dialogs' filters and default suffixes, which
// users see and type names against, and an editing dialog run on a copy.
#include <QDialog>
#include <QTest>

#include "tests/gui/support/ScriptedPrompts.h"
#include "ui/EditOnCopy.h"
#include "ui/FieldRules.h"
#include "ui/FileKinds.h"

// Both enums are registered as metatypes so they can serve as data columns and be read with
// QFETCH.
Q_DECLARE_METATYPE(ornavel::TFileKind)
Q_DECLARE_METATYPE(ornavel::TEditOutcome)

namespace ornavel {

namespace {

// An editor of one number that keeps what it was given apart until it is applied.
class TNumberEditor final : public QDialog {
 public:
  // Holds the source value in copy_ and leaves the target untouched until ApplyParameters.
  void SetParameters(int source) { copy_ = source; }
  // Applying writes copy_ + 1, so an applied edit turns 7 into 8. That is how the test tells an
  // applied edit from an untouched one.
  void ApplyParameters(int& target) const { target = copy_ + 1; }

 private:
  int copy_ = 0;
};

}  // namespace

class UiKitTest : public QObject {
  Q_OBJECT

 private slots:
  // A Czech decimal comma reads as the point; anything else reaches the parser as typed, so that
  // its refusal quotes what the user wrote.
  void typedReal_data() {
    // A comma becomes a point only when the text then reads as one number. Two commas, a comma
    // together with a point, trailing letters or a lone comma are all passed through unchanged.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("parsed");
    QTest::newRow("comma") << "2,5" << "2.5";
    QTest::newRow("negative comma") << "-0,125" << "-0.125";
    QTest::newRow("point") << "2.5" << "2.5";
    QTest::newRow("exponent") << "1,5e3" << "1.5e3";
    QTest::newRow("two commas") << "1,2,3" << "1,2,3";
    QTest::newRow("comma and point") << "1.000,5" << "1.000,5";
    QTest::newRow("no number") << "2,5x" << "2,5x";
    QTest::newRow("comma alone") << "," << ",";
  }

  void typedReal() {
    QFETCH(QString, typed);
    QFETCH(QString, parsed);
    // TypedReal returns a std::string, which is converted to a QString to compare with the
    // expected text.
    QCOMPARE(QString::fromStdString(TypedReal(typed)), parsed);
  }

  void filterAndSuffix_data() {
    QTest::addColumn<TFileKind>("kind");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    const auto row = [](const char* name, TFileKind kind, const char* filter, const char* suffix) {
      QTest::newRow(name) << kind << QString::fromUtf8(filter) << QString::fromUtf8(suffix);
    };
    row("map", TFileKind::Map, "Mapa (*.mmap);;Všechny soubory (*)", "mmap");
    row("preferences", TFileKind::BirdPreferences,
        "Preference ptáků (*.mbpr);;Všechny soubory (*)", "mbpr");
    row("definition", TFileKind::MapDefinition, "Definice mapy (*.mmcr);;Všechny soubory (*)",
        "mmcr");
    row("signs", TFileKind::Signs, "Vizualizace znaků (*.mmsv);;Všechny soubory (*)", "mmsv");
    row("landscapes", TFileKind::Landscapes, "Typy krajin (*.mmlt);;Všechny soubory (*)", "mmlt");
    row("fitness", TFileKind::Fitness, "Modifikátory fitness (*.mmfm);;Všechny soubory (*)",
        "mmfm");
    row("script", TFileKind::Script, "Skript krajiny (*.mmcs);;Všechny soubory (*)", "mmcs");
    row("picture", TFileKind::Picture, "Obrázek PNG (*.png);;Všechny soubory (*)", "png");
    row("csv", TFileKind::Csv, "Tabulka CSV (*.csv);;Všechny soubory (*)", "csv");
  }

  void filterAndSuffix() {
    QFETCH(TFileKind, kind);
    QFETCH(QString, filter);
    QFETCH(QString, suffix);
    QCOMPARE(FileType(kind).filter, filter);
    QCOMPARE(FileType(kind).suffix, suffix);

    test::TPromptScope prompts;
    // Two queued answers: "a" for the open dialog, and an empty name for the save dialog, which
    // counts as cancelled.
    prompts->files = {QStringLiteral("a"), QString()};
    QCOMPARE(AskFileToOpen(kind), QStringLiteral("a"));
    QVERIFY(AskFileToSave(kind).isEmpty());
    // Both dialogs must have received the same filter for the kind.
    QCOMPARE(prompts->fileFilters, QStringList({filter, filter}));
  }

  void editOnCopy_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("stillWanted");
    QTest::addColumn<TEditOutcome>("outcome");
    QTest::addColumn<int>("value");
    // Only OK while the edit is still wanted applies it, turning 7 into 8. Storno cancels, and
    // when the edit is no longer wanted either answer abandons it; in both cases 7 stays.
    QTest::newRow("ok") << int(QDialog::Accepted) << true << TEditOutcome::Applied << 8;
    QTest::newRow("storno") << int(QDialog::Rejected) << true << TEditOutcome::Cancelled << 7;
    QTest::newRow("ok, taken over meanwhile")
        << int(QDialog::Accepted) << false << TEditOutcome::Abandoned << 7;
    QTest::newRow("storno, taken over meanwhile")
        << int(QDialog::Rejected) << false << TEditOutcome::Abandoned << 7;
  }

  void editOnCopy() {
    QFETCH(int, answer);
    QFETCH(bool, stillWanted);
    QFETCH(TEditOutcome, outcome);
    QFETCH(int, value);
    test::TPromptScope prompts;
    int target = 7;
    // The scripted dialog returns the row's result without being shown.
    prompts->dialogs.push_back([&](QDialog&) { return answer; });
    TNumberEditor editor;
    // The lambda tells EditOnCopy whether the edit is still wanted.
    QCOMPARE(EditOnCopy(editor, target, [&] { return stillWanted; }), outcome);
    QCOMPARE(target, value);
    // Every queued dialog answer was used.
    QVERIFY(prompts->unanswered.isEmpty());
  }
};

}  // namespace ornavel

QTEST_MAIN(ornavel::UiKitTest)
#include "UiKitTest.moc"
