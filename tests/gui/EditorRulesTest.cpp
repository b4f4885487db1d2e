// The plain rules behind the map-definition editors, without any window: names the record text
// holds, sign-name lines, list edits, the fields of signs, fitness modificators and landscape
// types, the draw order, the script lines and the general values of a definition.
#include <QTest>
#include <QTreeWidget>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/SignEditorRules.h"
#include "ui/EditorRules.h"
#include "dialogs/LandscapeRules.h"
#include "dialogs/MapDefinitionRules.h"
#include "dialogs/ScriptRules.h"
#include "tests/gui/support/ScriptOutline.h"
#include "tests/gui/support/ScriptedPrompts.h"
#include "tests/support/TestSupport.h"

// Lets QTest columns hold std::vector<std::string>, which nameLines_data uses for its expected
// names.
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace ornavel {

namespace {

using test::FaultOf;
using test::Outline;

// One message is used for every refused sign name: in record fields, in name lines and in the
// landscape property list.
const QString kNameMessage =
    QStringLiteral("Název znaku nesmí obsahovat mezeru, tabulátor ani znaky ; = # [ ]");

// A list of fitness modificators named by the letters of the text, for watching their order.
TFitnessModificatorsList Rules(const std::string& names) {
  TFitnessModificatorsList list;
  // Each character becomes one item named by it, so "abcd" gives four items whose order can be
  // read back as the same four letters.
  for (const char name : names) {
    auto rule = std::make_unique<TFitnessModificator>();
    rule->Name = std::string(1, name);
    list.Add(std::move(rule));
  }
  return list;
}

// Joins the item names in list order; with one-letter names the result spells the order, e.g.
// "bcad" after moving item 0 onto place 2.
std::string Names(const TFitnessModificatorsList& list) {
  std::string names;
  for (int32_t i = 0; i < list.Count(); ++i) names += list.Items(i)->Name;
  return names;
}

// Paths into this tree: {0} "1 louka", {0,0} "2 les", {0,0,0} "1 okraj", {0,1} "3 rybník", {1} "2
// skály"; treeLineDrops and scriptFaultNamesLine address lines by these paths.
std::vector<TScriptLine> SampleLines() {
  return {{"1 louka", {{"2 les", {{"1 okraj", {}}}}, {"3 rybník", {}}}}, {"2 skály", {}}};
}

}  // namespace

// Tests the editors' rules as free functions on field structs and model types. Only the
// script-tree slots build a QTreeWidget, and each slot makes its own data.
class EditorRulesTest : public QObject {
  Q_OBJECT

 private slots:
  void recordNames_data();
  void recordNames();
  void nameLines_data();
  void nameLines();
  void refusedNameLineIsNamed();
  void appendNameLine_data();
  void appendNameLine();
  void moveItem_data();
  void moveItem();
  void insertRow();

  void signFields();
  void refusedSignNameChangesNothing();
  void signLineColors_data();
  void signLineColors();
  void drawOrderAdd_data();
  void drawOrderAdd();
  void drawOrderRemove_data();
  void drawOrderRemove();
  void drawOrderDropRow();
  void fitnessFields();

  void landscapeRead_data();
  void landscapeRead();
  void landscapeShow();
  void landscapeFaults_data();
  void landscapeFaults();
  void landscapeEnables();

  void scriptLine_data();
  void scriptLine();
  void scriptLinesRoundTrip();
  void scriptFaultNamesLine();
  void emptyTreeGivesEmptyRoot();
  void treeLineDrops_data();
  void treeLineDrops();
  void treeEdits();

  void generalNumbers_data();
  void generalNumbers();
  void generalFileNames_data();
  void generalFileNames();
  void writableNamesUnderGeneralFile();
};

// --- names and lines --------------------------------------------------------------------------

void EditorRulesTest::recordNames_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("fits");
  QTest::newRow("plain") << "tráva" << true;
  QTest::newRow("underscore") << "vysoká_tráva" << true;
  // An empty name passes FitsRecord; only blanks, tabs and the five reserved characters refuse a
  // name.
  QTest::newRow("empty") << "" << true;
  QTest::newRow("blank") << "vysoká tráva" << false;
  QTest::newRow("tab") << "a\tb" << false;
  // Each reserved character gets its own row, named by that character and placed between two
  // letters.
  for (const char* c : {";", "=", "#", "[", "]"}) {
    QTest::newRow(c) << QString("a%1b").arg(c) << false;
  }
}

void EditorRulesTest::recordNames() {
  QFETCH(QString, text);
  QFETCH(bool, fits);
  QCOMPARE(FitsRecord(text), fits);
  // A fitting name comes back unchanged from RecordValue. A refused one throws TFieldFault
  // carrying the shared message and the field name given as the third argument.
  if (fits) {
    QCOMPARE(QString::fromStdString(RecordValue(text, "Název znaku", "EdtName")), text);
    return;
  }
  const auto fault = FaultOf<TFieldFault>([&] { RecordValue(text, "Název znaku", "EdtName"); });
  QVERIFY2(fault, "refused name was taken");
  QCOMPARE(QString::fromUtf8(fault->what()), kNameMessage);
  QCOMPARE(fault->Field(), QString("EdtName"));
}

void EditorRulesTest::nameLines_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<std::vector<std::string>>("names");
  QTest::newRow("empty") << "" << std::vector<std::string>{};
  QTest::newRow("one") << "voda" << std::vector<std::string>{"voda"};
  QTest::newRow("line end at the end") << "voda\nstrom\n"
                                       << std::vector<std::string>{"voda", "strom"};
  // Empty lines, leading or repeated, are skipped, and duplicates are kept in order.
  QTest::newRow("empty lines hold no name")
      << "\nvoda\n\n\nstrom" << std::vector<std::string>{"voda", "strom"};
  QTest::newRow("the same twice") << "voda\nvoda" << std::vector<std::string>{"voda", "voda"};
}

void EditorRulesTest::nameLines() {
  QFETCH(QString, text);
  QFETCH(std::vector<std::string>, names);
  QCOMPARE(ReadNameLines(text, "Mem"), names);
}

void EditorRulesTest::refusedNameLineIsNamed() {
  const auto fault =
      FaultOf<TFieldFault>([&] { ReadNameLines("voda\n\nvysoká tráva\nstrom", "MemPositive"); });
  QVERIFY2(fault, "a line with a blank was taken");
  QCOMPARE(fault->Field(), QString("MemPositive"));
  // Line numbers count from 0 and include empty lines: "voda" is 0, the empty line is 1, and the
  // refused name is 2.
  QCOMPARE(fault->Line(), 2);
  QCOMPARE(QString::fromUtf8(fault->what()), kNameMessage);
}

void EditorRulesTest::appendNameLine_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("result");
  // AppendNameLine adds a line break only when the text does not already end with one, and it does
  // not refuse a name that is already present.
  QTest::newRow("empty field") << ""
                               << "voda";
  QTest::newRow("after a line") << "strom"
                                << "strom\nvoda";
  QTest::newRow("after a line end") << "strom\n"
                                    << "strom\nvoda";
  QTest::newRow("twice") << "voda"
                         << "voda\nvoda";
}

void EditorRulesTest::appendNameLine() {
  QFETCH(QString, text);
  QFETCH(QString, result);
  QCOMPARE(AppendNameLine(text, "voda"), result);
}

void EditorRulesTest::moveItem_data() {
  QTest::addColumn<int>("from");
  QTest::addColumn<int>("to");
  QTest::addColumn<bool>("moved");
  QTest::addColumn<QString>("order");
  // The item at "from" is taken out and reinserted at index "to": "abcd" with 0→2 gives "bcad" and
  // with 3→0 gives "dabc". An index outside 0..3 on either side returns false and leaves the order
  // alone; from == to counts as moved.
  QTest::newRow("first onto third") << 0 << 2 << true << "bcad";
  QTest::newRow("last onto first") << 3 << 0 << true << "dabc";
  QTest::newRow("onto itself") << 1 << 1 << true << "abcd";
  QTest::newRow("no target line") << 1 << -1 << false << "abcd";
  QTest::newRow("beyond the lines") << 0 << 4 << false << "abcd";
  QTest::newRow("no dragged line") << -1 << 2 << false << "abcd";
}

void EditorRulesTest::moveItem() {
  QFETCH(int, from);
  QFETCH(int, to);
  QFETCH(bool, moved);
  QFETCH(QString, order);
  TFitnessModificatorsList list = Rules("abcd");
  QCOMPARE(MoveItem(list, from, to), moved);
  QCOMPARE(QString::fromStdString(Names(list)), order);
}

void EditorRulesTest::insertRow() {
  QCOMPARE(InsertRow(-1), 0);  // nothing selected: first
  QCOMPARE(InsertRow(0), 0);
  QCOMPARE(InsertRow(2), 2);  // before the third, which moves to the fourth place
}

// --- signs, draw order, fitness ---------------------------------------------------------------

void EditorRulesTest::signFields() {
  const TRGBColor background(240, 240, 240);
  // Color=32768 is 128 × 256, which comes out as TRGBColor(0, 128, 0); the category "Sub" shows as
  // index 1.
  TSignVisualization sign("Name=keř; Category=Sub; Color=32768; ");
  TSignFields fields = ShowSign(sign, background);
  QCOMPARE(fields.name, QString("keř"));
  QCOMPARE(fields.category, 1);
  QVERIFY(fields.hasColor);
  QCOMPARE(fields.color, TRGBColor(0, 128, 0));

  // Nothing selected as category: neither main nor subsidiary; no colour ticked: none.
  fields.category = -1;
  fields.hasColor = false;
  ReadSign(fields, sign);
  // Category -1 is stored as value 2, neither Main nor Sub, and an unticked colour empties Color.
  // Shown again, both come back as -1 and unticked, and the colour field shows the background
  // passed to ShowSign.
  QCOMPARE(static_cast<int>(sign.Category), 2);
  QVERIFY(!sign.Color);
  fields = ShowSign(sign, background);
  QCOMPARE(fields.category, -1);
  QVERIFY(!fields.hasColor);
  QCOMPARE(fields.color, background);

  fields.category = 0;
  fields.hasColor = true;  // the field's colour, whatever it shows
  ReadSign(fields, sign);
  QCOMPARE(sign.Category, TSignCategory::Main);
  // A ticked colour takes fields.color as it stands; here that is the background filled in by the
  // previous ShowSign.
  QCOMPARE(*sign.Color, background);
}

void EditorRulesTest::refusedSignNameChangesNothing() {
  TSignVisualization sign("Name=tráva; Category=Main; Color=none; ");
  TSignFields fields{"vysoká tráva", 1, true, TRGBColor(1, 2, 3)};
  // ReadSign refuses the name before it writes anything, so the category and colour the fields
  // carry are not applied either.
  QVERIFY_THROWS_EXCEPTION(TFieldFault, ReadSign(fields, sign));
  QCOMPARE(sign.Name, std::string("tráva"));
  QCOMPARE(sign.Category, TSignCategory::Main);
  QVERIFY(!sign.Color);
}

void EditorRulesTest::signLineColors_data() {
  QTest::addColumn<QString>("record");
  QTest::addColumn<bool>("selected");
  QTest::addColumn<QColor>("background");
  QTest::addColumn<QColor>("text");
  const QColor green(0, 128, 0);
  // White is the plain background, blue the plain text and yellow the selected text. A coloured
  // sign uses its colour as background, a sign without colour uses grey when selected, and a black
  // sign gets white text whether selected or not.
  QTest::newRow("coloured") << "Color=32768;" << false << green << QColor(Qt::blue);
  QTest::newRow("coloured, selected") << "Color=32768;" << true << green << QColor(Qt::yellow);
  QTest::newRow("no colour") << "Color=none;" << false << QColor(Qt::white) << QColor(Qt::blue);
  QTest::newRow("no colour, selected")
      << "Color=none;" << true << QColor(Qt::gray) << QColor(Qt::yellow);
  QTest::newRow("black") << "Color=0;" << false << QColor(Qt::black) << QColor(Qt::white);
  QTest::newRow("black, selected") << "Color=0;" << true << QColor(Qt::black) << QColor(Qt::white);
}

void EditorRulesTest::signLineColors() {
  QFETCH(QString, record);
  QFETCH(bool, selected);
  QFETCH(QColor, background);
  QFETCH(QColor, text);
  const TSignVisualization sign(record.toStdString());
  const TLineColors colors = SignLineColors(sign, selected, Qt::white, Qt::blue, Qt::yellow);
  QCOMPARE(colors.background, background);
  QCOMPARE(colors.text, text);
}

void EditorRulesTest::drawOrderAdd_data() {
  QTest::addColumn<int>("selectedName");
  QTest::addColumn<int>("selectedLine");
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<int>("newRow");
  QTest::newRow("nothing selected: first name, at the top")
      << -1 << -1 << QStringList{"a", "x", "y"} << 0;
  QTest::newRow("below the selected line") << 2 << 0 << QStringList{"x", "c", "y"} << 1;
  QTest::newRow("below the last line") << 1 << 1 << QStringList{"x", "y", "b"} << 2;
}

void EditorRulesTest::drawOrderAdd() {
  QFETCH(int, selectedName);
  QFETCH(int, selectedLine);
  QFETCH(QStringList, lines);
  QFETCH(int, newRow);
  QStringList order{"x", "y"};
  const std::optional<QString> name = NameToAdd({"a", "b", "c"}, selectedName);
  QVERIFY(name);
  QCOMPARE(AddDrawOrderLine(order, selectedLine, *name), newRow);
  QCOMPARE(order, lines);
  QVERIFY(!NameToAdd({}, -1));  // an empty list of names adds nothing
}

void EditorRulesTest::drawOrderRemove_data() {
  QTest::addColumn<QStringList>("lines");
  QTest::addColumn<int>("selected");
  QTest::addColumn<QStringList>("left");
  QTest::addColumn<int>("newSelection");
  // The returned selection stays on the same row if one is left there, moves up to the new last
  // row after removing the last, and is -1 when the list empties or nothing was selected.
  QTest::newRow("the last of three: the new last")
      << QStringList{"a", "b", "c"} << 2 << QStringList{"a", "b"} << 1;
  QTest::newRow("middle: the same row")
      << QStringList{"a", "b", "c"} << 1 << QStringList{"a", "c"} << 1;
  QTest::newRow("the only line") << QStringList{"a"} << 0 << QStringList{} << -1;
  QTest::newRow("nothing selected") << QStringList{"a", "b"} << -1 << QStringList{"a", "b"} << -1;
}

void EditorRulesTest::drawOrderRemove() {
  QFETCH(QStringList, lines);
  QFETCH(int, selected);
  QFETCH(QStringList, left);
  QFETCH(int, newSelection);
  QCOMPARE(RemoveDrawOrderLine(lines, selected), newSelection);
  QCOMPARE(lines, left);
}

void EditorRulesTest::drawOrderDropRow() {
  // A real target row is kept, while -1 (empty space below the lines) becomes the row count, so
  // the drop appends; with no lines that is 0.
  QCOMPARE(DropRow(1, 3), 1);
  QCOMPARE(DropRow(-1, 3), 3);  // below the last line: the end
  QCOMPARE(DropRow(-1, 0), 0);
}

void EditorRulesTest::fitnessFields() {
  // A bracketed list of blank-separated names shows as one name per line.
  TFitnessModificator rule("name=wet; positive=[voda]; negative=[strom keř]; modificator=-20; ");
  const TFitnessFields shown = ShowModificator(rule);
  QCOMPARE(shown.negative, QString("strom\nkeř"));

  // The trailing line break in the positive names yields no empty name, so the record holds just
  // [strom].
  TFitnessFields fields{"sucho", "strom\n", "voda", 12};
  ReadModificator(fields, rule);
  QCOMPARE(rule.FormatRecord(),
           std::string("name=sucho; positive=[strom]; negative=[voda]; modificator=12; "));

  const std::string before = rule.FormatRecord();
  for (const TFitnessFields& refused :
       {TFitnessFields{"mokré louky", "", "", 1}, TFitnessFields{"x", "", "a=b", 1}}) {
    QVERIFY_THROWS_EXCEPTION(TFieldFault, ReadModificator(refused, rule));
    QCOMPARE(rule.FormatRecord(), before);
  }
}

// --- landscape types --------------------------------------------------------------------------

namespace {

// A spot type with bounds, sub-area and a property all set, so the record after ReadType shows
// which stored values a field choice keeps.
TLandscapeType StoredType() {
  TLandscapeType type;
  type.Title = "rybník";
  type.Shape = TLandscapeShape::Spot;
  type.AttitudeMin = 60;
  type.AttitudeMax = 255;
  type.GenerateSpotMap = true;
  type.CoordinatesSetted = true;
  type.Left = 1;
  type.Top = 2;
  type.Right = 30;
  type.Bottom = 20;
  type.GenerateCoordinates = true;
  type.MeanX = 14;
  type.MeanY = 10;
  type.Variance = 2.5;
  type.PropertiesPositive = {"voda"};
  return type;
}

// Fields that differ from StoredType everywhere.
TLandscapeFields OtherFields() {
  TLandscapeFields f;
  f.title = "les";
  f.spot = true;
  f.generateSpotMap = false;
  f.attitudeMin = 5;
  f.attitudeMax = 7;
  f.coordinatesGiven = true;
  f.left = 9;
  f.top = 8;
  // Right below left and bottom above top are stored as given; the first row of landscapeRead_data
  // shows them unchanged.
  f.right = 7;
  f.bottom = 6;
  f.generateSubArea = true;
  f.meanX = 3;
  f.meanY = 4;
  // Variance is text that ReadType parses; "0.25" with a decimal point is read as 0.25.
  f.variance = "0.25";
  f.conditionsNegative = "voda";
  f.propertiesPositive = "strom\nkeř";
  return f;
}

}  // namespace

void EditorRulesTest::landscapeRead_data() {
  QTest::addColumn<bool>("spot");
  QTest::addColumn<bool>("boundsGiven");
  QTest::addColumn<bool>("subArea");
  QTest::addColumn<QString>("record");
  // True flags are written as -1 and false ones as 0; the spot-map flag comes from the fields
  // (false) even though the type is a spot.
  QTest::newRow("every choice taken")
      << true << true << true
      << "title=les; shape=spot; meanX=3; meanY=4; variance=0.25; attitudeMin=5; attitudeMax=7; "
         "left=9; top=8; right=7; bottom=6; coordinatesSetted=-1; generateSpotMap=0; "
         "generateCoordinates=-1; conditionsPositive=[]; conditionsNegative=[voda]; "
         "propertiesPositive=[strom keř]; propertiesNegative=[]; ";
  // "Obdélníkový" keeps the attitudes and the spot choice; "Použít rodičovské" keeps the stored
  // bounds; no sub-area keeps the means and the spread.
  QTest::newRow("nothing but the choices")
      << false << false << false
      << "title=les; shape=rectangle; meanX=14; meanY=10; variance=2.5; attitudeMin=60; "
         "attitudeMax=255; left=1; top=2; right=30; bottom=20; coordinatesSetted=0; "
         "generateSpotMap=-1; generateCoordinates=0; conditionsPositive=[]; "
         "conditionsNegative=[voda]; propertiesPositive=[strom keř]; propertiesNegative=[]; ";
}

void EditorRulesTest::landscapeRead() {
  QFETCH(bool, spot);
  QFETCH(bool, boundsGiven);
  QFETCH(bool, subArea);
  QFETCH(QString, record);
  TLandscapeFields fields = OtherFields();
  fields.spot = spot;
  fields.coordinatesGiven = boundsGiven;
  fields.generateSubArea = subArea;
  TLandscapeType type = StoredType();
  ReadType(fields, type);
  QCOMPARE(QString::fromStdString(type.FormatRecord()), record);

  // "Přidat" reads into a new type: with "Obdélníkový" its attitudes stay those of a new type.
  if (!spot) {
    // ReadType into a default type shows that a rectangle leaves the attitudes and spot map at the
    // new type's defaults instead of copying them from the fields.
    TLandscapeType added;
    ReadType(fields, added);
    QCOMPARE(added.AttitudeMin, 0);
    QCOMPARE(added.AttitudeMax, 0);
    QVERIFY(!added.GenerateSpotMap);
    QCOMPARE(added.Shape, TLandscapeShape::Rectangle);
  }
}

void EditorRulesTest::landscapeShow() {
  TLandscapeType type = StoredType();
  // The second argument supplies the current fields; ShowType uses them for choices the type
  // itself doesn't settle.
  TLandscapeFields shown = ShowType(type, TLandscapeFields());
  QVERIFY(shown.spot && shown.generateSpotMap && shown.coordinatesGiven && shown.generateSubArea);
  QCOMPARE(shown.attitudeMax, 255);
  QCOMPARE(shown.bottom, 20);
  // The variance 2.5 is shown as the text "2.5".
  QCOMPARE(shown.variance, QString("2.5"));
  QCOMPARE(shown.propertiesPositive, QString("voda"));

  // Values the type does not use show 0; a rectangle keeps the spot choice the fields had.
  type.Shape = TLandscapeShape::Other;
  type.CoordinatesSetted = false;
  type.GenerateCoordinates = false;
  TLandscapeFields current;
  current.generateSpotMap = true;
  shown = ShowType(type, current);
  QVERIFY(!shown.spot);
  QVERIFY(shown.generateSpotMap);
  QCOMPARE(shown.attitudeMin, 0);
  QCOMPARE(shown.attitudeMax, 0);
  QCOMPARE(shown.left, 0);
  QCOMPARE(shown.bottom, 0);
  QCOMPARE(shown.meanX, 0);
  QCOMPARE(shown.variance, QString("0"));
}

void EditorRulesTest::landscapeFaults_data() {
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("variance");
  QTest::addColumn<QString>("properties");
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("details");  // the core's text behind the message
  // For a number the core cannot read, the message is CoreMessage wrapped around the core's text,
  // and Details returns that text unwrapped; name faults carry empty details.
  const QString notReal = "'1,5,0' is not a valid floating point value";
  QTest::newRow("variance") << "les"
                            << "1,5,0"
                            << "" << kVarianceField << test::CoreMessage(notReal) << notReal;
  QTest::newRow("title") << "vysoký les"
                         << "1"
                         << "" << kTitleField
                         << "Jméno krajiny nesmí obsahovat mezeru, tabulátor ani znaky ; = # [ ]"
                         << QString();
  // A bad sign name inside the property list is reported against the properties field with the
  // shared sign-name message.
  QTest::newRow("sign name") << "les"
                             << "1"
                             << "strom\n[x]" << kPropertiesPositiveField << kNameMessage
                             << QString();
}

void EditorRulesTest::landscapeFaults() {
  QFETCH(QString, title);
  QFETCH(QString, variance);
  QFETCH(QString, properties);
  QFETCH(QString, field);
  QFETCH(QString, message);
  QFETCH(QString, details);
  TLandscapeFields fields = OtherFields();
  fields.title = title;
  fields.variance = variance;
  fields.propertiesPositive = properties;
  TLandscapeType type = StoredType();
  const std::string before = type.FormatRecord();
  const auto fault = FaultOf<TFieldFault>([&] { ReadType(fields, type); });
  QVERIFY2(fault, "a faulty field was taken");
  QCOMPARE(fault->Field(), field);
  QCOMPARE(QString::fromUtf8(fault->what()), message);
  QCOMPARE(QString::fromStdString(fault->Details()), details);
  QCOMPARE(type.FormatRecord(), before);  // nothing written before the fault
}

void EditorRulesTest::landscapeEnables() {
  TLandscapeFields fields;  // the editor's start: rectangle, both "Použít rodičovské"
  TLandscapeEnables enables = EnablesFor(fields);
  // The defaults disable all three groups; turning on spot, given bounds and sub-area together
  // enables all three.
  QVERIFY(!enables.bounds && !enables.subArea && !enables.position);
  fields.spot = true;
  fields.coordinatesGiven = true;
  fields.generateSubArea = true;
  enables = EnablesFor(fields);
  QVERIFY(enables.bounds && enables.subArea && enables.position);
}

// --- script -----------------------------------------------------------------------------------

void EditorRulesTest::scriptLine_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("valid");
  QTest::addColumn<int>("count");
  QTest::addColumn<QString>("title");
  // The text before the first blank is the count when it is an integer, and the rest is the title.
  // A line without a blank is a title with count 1, "4 " gives an empty title, and a first word
  // that isn't an integer (or is empty, as in " les") throws Error.
  QTest::newRow("count and title") << "2 les" << true << 2 << "les";
  QTest::newRow("bare title") << "les" << true << 1 << "les";
  QTest::newRow("two blanks: the second belongs to the title") << "3  les" << true << 3 << " les";
  QTest::newRow("blanks inside the title") << "1 vysoký les" << true << 1 << "vysoký les";
  QTest::newRow("negative count") << "-2 les" << true << -2 << "les";
  QTest::newRow("count only") << "4 " << true << 4 << "";
  QTest::newRow("bare title with a blank") << "vysoký les" << false << 0 << "";
  QTest::newRow("leading blank") << " les" << false << 0 << "";
}

void EditorRulesTest::scriptLine() {
  QFETCH(QString, text);
  QFETCH(bool, valid);
  QFETCH(int, count);
  QFETCH(QString, title);
  if (!valid) {
    QVERIFY_THROWS_EXCEPTION(Error, ParseScriptLine(text));
    return;
  }
  const TScriptEntry entry = ParseScriptLine(text);
  QCOMPARE(entry.count, count);
  QCOMPARE(QString::fromStdString(entry.title), title);
}

void EditorRulesTest::scriptLinesRoundTrip() {
  // The root BuildScript returns has an empty name and count 0; the lines hang below it as
  // FirstChild chains, and ScriptLines turns them back into the same outline.
  const std::unique_ptr<TScriptNode> root = BuildScript(SampleLines());
  QCOMPARE(root->LTName, std::string());
  QCOMPARE(root->Count, 0);
  QCOMPARE(Outline(ScriptLines(root.get())), Outline(SampleLines()));

  // A bare title becomes an entry with the count 1, shown with it.
  const std::unique_ptr<TScriptNode> bare = BuildScript({{"les", {}}});
  // A bare title is stored with count 1 and written back with that count in front.
  QCOMPARE(bare->FirstChild->Count, 1);
  QCOMPARE(Outline(ScriptLines(bare.get())), QString("1 les"));
}

void EditorRulesTest::scriptFaultNamesLine() {
  std::vector<TScriptLine> lines = SampleLines();
  // Breaks the line at path {0,0,0} ("1 okraj") so that the fault has to name it through three
  // levels.
  lines[0].children[0].children[0].text = "vysoký les";
  const auto fault = FaultOf<TScriptLineFault>([&] { BuildScript(lines); });
  QVERIFY2(fault, "a line without a count was taken");
  // Path lists the line's index at each level from the top down.
  QCOMPARE(fault->Path(), (std::vector<int>{0, 0, 0}));
  const QString notInteger = "'vysoký' is not a valid integer value";
  QCOMPARE(QString::fromUtf8(fault->what()), test::CoreMessage(notInteger));
  QCOMPARE(QString::fromStdString(fault->Details()), notInteger);
  // Typing a count in front repairs it.
  lines[0].children[0].children[0].text = "1 vysoký les";
  // After the repair, the line at {0,0,0} is reached as the first child three levels below the
  // root.
  QCOMPARE(BuildScript(lines)->FirstChild->FirstChild->FirstChild->LTName, "vysoký les");
}

void EditorRulesTest::emptyTreeGivesEmptyRoot() {
  const std::unique_ptr<TScriptNode> root = BuildScript({});
  QVERIFY(root->FirstChild == nullptr);
  QCOMPARE(root->Count, 0);
  // A null root gives no lines rather than failing.
  QVERIFY(ScriptLines(nullptr).empty());
}

void EditorRulesTest::treeLineDrops_data() {
  QTest::addColumn<std::vector<int>>("line");
  QTest::addColumn<std::vector<int>>("target");  // empty: empty space
  QTest::addColumn<bool>("accepted");
  QTest::addColumn<QString>("outline");
  // A line may not be dropped onto itself or any of its sub-lines at any depth. An accepted drop
  // onto a line makes the dragged one its first sub-line, and a drop onto empty space makes it the
  // last top-level line.
  QTest::newRow("onto itself") << std::vector<int>{0} << std::vector<int>{0} << false
                               << Outline(SampleLines());
  QTest::newRow("onto its sub-line")
      << std::vector<int>{0} << std::vector<int>{0, 0} << false << Outline(SampleLines());
  QTest::newRow("onto a sub-line two levels down")
      << std::vector<int>{0} << std::vector<int>{0, 0, 0} << false << Outline(SampleLines());
  QTest::newRow("onto another line: its first sub-line")
      << std::vector<int>{1} << std::vector<int>{0, 1} << true
      << "1 louka(2 les(1 okraj), 3 rybník(2 skály))";
  QTest::newRow("a sub-line onto its parent's parent")
      << std::vector<int>{0, 0, 0} << std::vector<int>{0} << true
      << "1 louka(1 okraj, 2 les, 3 rybník), 2 skály";
  QTest::newRow("onto empty space: last top-level line")
      << std::vector<int>{0, 0} << std::vector<int>{} << true
      << "1 louka(3 rybník), 2 skály, 2 les(1 okraj)";
}

void EditorRulesTest::treeLineDrops() {
  QFETCH(std::vector<int>, line);
  QFETCH(std::vector<int>, target);
  QFETCH(bool, accepted);
  QFETCH(QString, outline);
  QTreeWidget tree;
  ShowLines(tree, SampleLines());
  QTreeWidgetItem* dragged = LineAt(tree, line);
  QTreeWidgetItem* onto = target.empty() ? nullptr : LineAt(tree, target);
  // MoveLine is called even when the drop is refused; the unchanged outline shows it does nothing
  // then.
  QCOMPARE(AcceptsLineDrop(dragged, onto), accepted);
  MoveLine(tree, dragged, onto);
  QCOMPARE(Outline(TreeLines(tree)), outline);
  if (accepted) {
    // After an accepted drop the moved line is expanded, and when it was dropped onto a line that
    // line becomes current.
    QVERIFY(dragged->isExpanded());
    if (onto != nullptr) QCOMPARE(tree.currentItem(), onto);
  }
}

void EditorRulesTest::treeEdits() {
  QTreeWidget tree;
  ShowLines(tree, {});
  QTreeWidgetItem* first = AddLine(tree, nullptr, "1 louka");
  AddLine(tree, nullptr, "2 skály");
  AddLine(tree, first, "2 les");
  AddLine(tree, first, "3 rybník");  // the first sub-line, before the earlier one
  QCOMPARE(Outline(TreeLines(tree)), QString("1 louka(3 rybník, 2 les), 2 skály"));
  QVERIFY(first->isExpanded());
  // A path past the last top-level line gives null instead of a line.
  QVERIFY(LineAt(tree, {5}) == nullptr);
  QVERIFY(!AcceptsLineDrop(nullptr, first));  // no line selected: no drag
}

// --- general values ---------------------------------------------------------------------------

void EditorRulesTest::generalNumbers_data() {
  QTest::addColumn<int>("sizeX");
  QTest::addColumn<int>("sizeY");
  QTest::addColumn<int>("nests");
  QTest::addColumn<int>("signs");
  QTest::addColumn<int>("storedNests");
  QTest::addColumn<int>("storedSigns");
  // 10 × 20 gives 200 patches, and a nest limit above that is cut to 200. Negative limits and sign
  // counts are stored as 0, and with both sizes at 2147483647 the stored limit stays 2147483647.
  QTest::newRow("limit above the patches") << 10 << 20 << 500 << 4 << 200 << 4;
  QTest::newRow("limit below") << 10 << 20 << 150 << 4 << 150 << 4;
  QTest::newRow("negative") << 10 << 20 << -3 << -2 << 0 << 0;
  QTest::newRow("huge sizes") << 2147483647 << 2147483647 << 2147483647 << 1 << 2147483647 << 1;
}

void EditorRulesTest::generalNumbers() {
  QFETCH(int, sizeX);
  QFETCH(int, sizeY);
  QFETCH(int, nests);
  QFETCH(int, signs);
  QFETCH(int, storedNests);
  QFETCH(int, storedSigns);
  TMapParameters definition;
  TGeneralFields fields;
  fields.sizeX = sizeX;
  fields.sizeY = sizeY;
  fields.nestLimit = nests;
  fields.signs = signs;
  ReadNumbers(fields, definition);
  QCOMPARE(definition.MapSizeX(), sizeX);
  QCOMPARE(definition.MaxNestCnt(), storedNests);
  QCOMPARE(definition.NumberOfSigns(), storedSigns);
}

void EditorRulesTest::generalFileNames_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("taken");
  // Blanks are allowed only in the folder part of an absolute name; a blank anywhere in a relative
  // name, in the file's own name, or a semicolon refuses it.
  QTest::newRow("relative") << "znaky.mmsv" << true;
  QTest::newRow("empty") << "" << true;
  QTest::newRow("absolute") << "/data/mapy/znaky.mmsv" << true;
  QTest::newRow("absolute in a folder with a blank") << "/data/moje mapy/znaky.mmsv" << true;
  QTest::newRow("relative with a blank") << "moje znaky.mmsv" << false;
  QTest::newRow("relative in a folder with a blank") << "moje mapy/znaky.mmsv" << false;
  QTest::newRow("absolute, own name with a blank") << "/data/moje znaky.mmsv" << false;
  QTest::newRow("semicolon") << "znaky;1.mmsv" << false;
}

void EditorRulesTest::generalFileNames() {
  QFETCH(QString, name);
  QFETCH(bool, taken);
  TMapParameters definition;
  // ShowGeneral copies this name into the fields, so the check below shows that ReadGeneral keeps
  // it while replacing the fitness name.
  definition.SetSignsFileName("before.mmsv");
  TGeneralFields fields = ShowGeneral(definition);
  fields.fitnessFile = name;
  fields.sizeX = 7;
  fields.sizeY = 5;
  if (taken) {
    ReadGeneral(fields, definition);
    QCOMPARE(QString::fromStdString(definition.FitnessFileName()), name);
    QCOMPARE(definition.SignsFileName(), std::string("before.mmsv"));
    return;
  }
  const auto fault = FaultOf<TFieldFault>([&] { ReadGeneral(fields, definition); });
  QVERIFY2(fault, "a file name the general file cannot hold was taken");
  QCOMPARE(fault->Field(), kFitnessFileField);
  QCOMPARE(QString::fromUtf8(fault->what()),
           QString("Název souboru definice nesmí obsahovat mezeru, tabulátor ani znaky "
                   "; = # [ ]"));
  QCOMPARE(definition.MapSizeX(), 0);  // nothing read before the fault
}

void EditorRulesTest::writableNamesUnderGeneralFile() {
  // Whether a name fits depends on where the general file lies, so the same stored name is checked
  // against two general-file paths.
  TMapParameters definition;
  definition.SetSignsFileName("/data/moje mapy/znaky.mmsv");
  // Beside the general file the name is written relative: it fits.
  RequireWritableNames(definition, "/data/moje mapy/louka.mmcr");
  // Elsewhere it is written whole, blank included.
  const auto fault =
      FaultOf<TFieldFault>([&] { RequireWritableNames(definition, "/data/louka.mmcr"); });
  QVERIFY2(fault, "an unwritable name was taken");
  QCOMPARE(fault->Field(), kSignsFileField);
}

}  // namespace ornavel

QTEST_MAIN(ornavel::EditorRulesTest)
#include "EditorRulesTest.moc"
