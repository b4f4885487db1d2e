/*
 * Tests for the map definition readers and writers: sign visualizations, landscape types, fitness
 * modificators, the landscape script tree, the general parameters and the TMapParameters that
 * holds them all. Most tests build a record or a file in a temporary folder, read it through the
 * class under test, and compare either the fields or the text that FormatRecord or SaveToFile
 * writes back, so each round trip pins both the parser and the formatter. Failure cases check the
 * exact exception text through ErrorOf and which state survives a failed read. The script tests
 * run deep and wide trees on a 512 KiB thread stack, and two seeded random loops feed mangled
 * input to every reader.
 */
#include "core/MapFeatures.h"

#include <climits>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <tuple>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include "tests/support/MapDefinitions.h"
#include "tests/support/TestSupport.h"

namespace ornavel {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

using test::ErrorOf;

// A definition with the given sign records and NumberOfSigns.
void SetSigns(TMapParameters& parameters, const std::vector<std::string>& records,
              int32_t numberOfSigns) {
  // Signs are added in order, so record i becomes sign index i. NumberOfSigns is set separately
  // and may be smaller or larger than the list, which the lookup tests depend on.
  auto list = std::make_unique<TSignVisualizationsList>();
  for (const auto& record : records) list->Add(std::make_unique<TSignVisualization>(record));
  parameters.SetSignVisualizations(std::move(list));
  parameters.SetNumberOfSigns(numberOfSigns);
}

// Five signs a b c d e, all Main.
void SetFiveSigns(TMapParameters& parameters) {
  // Tests that use this expect masks of five entries, index 0 for a through index 4 for e.
  SetSigns(parameters, {"Name=a;", "Name=b;", "Name=c;", "Name=d;", "Name=e;"}, 5);
}

// --- Signs -----------------------------------------------------------------------------------

struct SignCase {
  // The input record. formatted is the canonical text FormatRecord must give: keys in the order
  // Name, Category, Color, with a blank after every semicolon.
  const char* record;
  const char* name;
  TSignCategory category;
  // nullopt stands for Color=none; a value is compared through ToColorRef.
  std::optional<uint32_t> colorRef;
  const char* formatted;
};

class MapFeaturesSigns : public ::testing::TestWithParam<SignCase> {};

TEST_P(MapFeaturesSigns, RecordReadsAndFormats) {
  const SignCase& c = GetParam();
  // A record without Category reads as Main, as the pine case shows.
  const TSignVisualization sign(c.record);
  EXPECT_EQ(sign.Name, c.name);
  EXPECT_EQ(sign.Category, c.category);
  // ASSERT ends the case before Color is dereferenced when its presence differs from the
  // expectation.
  ASSERT_EQ(sign.Color.has_value(), c.colorRef.has_value());
  if (c.colorRef) {
    EXPECT_EQ(sign.Color->ToColorRef(), *c.colorRef);
  }
  EXPECT_EQ(sign.FormatRecord(), c.formatted);
  // Reading the formatted text again must give the same text, so one round of formatting reaches a
  // fixed point.
  EXPECT_EQ(TSignVisualization(sign.FormatRecord()).FormatRecord(), c.formatted);
  // Clone must copy every field that FormatRecord writes.
  EXPECT_EQ(sign.Clone()->FormatRecord(), c.formatted);
}

// In the last case, Category=Odd leaves the category at Main. The lowercase name key is passed
// over like any unknown key, so only Name=y sets the name.
INSTANTIATE_TEST_SUITE_P(
    MapFeaturesRecords, MapFeaturesSigns,
    ::testing::Values(SignCase{"Name=oak; Category=Sub; Color=none; ", "oak", TSignCategory::Sub,
                               std::nullopt, "Name=oak; Category=Sub; Color=none; "},
                      SignCase{"Name=pine; Color=32768;", "pine", TSignCategory::Main, 32768u,
                               "Name=pine; Category=Main; Color=32768; "},
                      // the later of two colours wins
                      SignCase{"Name=oak; Color=255; Color=65280; ", "oak", TSignCategory::Main,
                               65280u, "Name=oak; Category=Main; Color=65280; "},
                      // an unknown key with its value is passed over
                      SignCase{"Name=oak; Size=3; Category=Sub; Color=1; ", "oak",
                               TSignCategory::Sub, 1u, "Name=oak; Category=Sub; Color=1; "},
                      // an empty name must not swallow the next key
                      SignCase{"Name=; Category=Sub; Color=none; ", "", TSignCategory::Sub,
                               std::nullopt, "Name=; Category=Sub; Color=none; "},
                      // an unknown category word keeps the category; keys are case-sensitive
                      SignCase{"Category=Odd; name=x; Name=y;", "y", TSignCategory::Main,
                               std::nullopt, "Name=y; Category=Main; Color=none; "}));

TEST(MapFeaturesSignErrors, NameTheSignReadSoFar) {
  // The message quotes the name read before the bad value. A Color placed before Name gives an
  // empty name. A value with no closing semicolon, as 1.5 here, is still read and refused.
  const std::pair<const char*, const char*> cases[] = {
      {"Color=abc; Name=oak;", "Error While Reading SignVisualization \"\"."},
      {"Name=oak; Color=abc;", "Error While Reading SignVisualization \"oak\"."},
      {"Name=oak; Color=1.5", "Error While Reading SignVisualization \"oak\"."},
  };
  for (const auto& [record, message] : cases) {
    // Each record is read by a fresh sign, so a name from an earlier case cannot appear in a later
    // message.
    EXPECT_EQ(ErrorOf([text = record] { TSignVisualization sign(text); }), message) << record;
  }
}

TEST(MapFeaturesSignErrors, ColourNoneRemovesAnEarlierColour) {
  TSignVisualization sign("Name=a; Color=255;");
  // ParseRecord on an existing sign applies only the keys present. Color=none clears the colour,
  // and Name stays a.
  sign.ParseRecord("Color=none;");
  EXPECT_FALSE(sign.Color.has_value());
  EXPECT_EQ(sign.Name, "a");  // a later record overrides only its own keys
}

// --- Record files of the three lists ---------------------------------------------------------

// One list kind behind a common face: load, count and the first object's record.
struct ListKind {
  // The header line that must come before each record of this kind for the record to be read.
  const char* header;
  const char* goodRecord;
  // A record this kind's reader refuses, placed to make a load fail midway.
  const char* badRecord;
  // count is written on success and on failure alike.
  std::function<int32_t(const std::string&, int32_t&)> load;  // returns the error-free count
};

class MapFeaturesLists : public ::testing::TestWithParam<ListKind> {};

template <class List>
std::function<int32_t(const std::string&, int32_t&)> Loader() {
  // The list lives only inside the lambda, so count is the only way the test sees how many objects
  // a failed load kept.
  return [](const std::string& fileName, int32_t& count) {
    List list;
    try {
      list.LoadFromFile(fileName);
    } catch (...) {
      // The count is taken before rethrowing, so the caller still sees the objects read before the
      // failure.
      count = list.Count();
      throw;
    }
    count = list.Count();
    return count;
  };
}

TEST_P(MapFeaturesLists, ReadsMatchingPairsAndKeepsObjectsBeforeAFailure) {
  const ListKind& kind = GetParam();
  test::TempDir dir;
  // One header line and one record, each ended by CRLF.
  const std::string good = std::string(kind.header) + "\r\n" + kind.goodRecord + "\r\n";
  int32_t count = -1;

  // pairs under other headers are skipped; a last header without a record gives a default one
  test::WriteFile(dir.File("a"), good + "something else\r\nName=x;\r\n" + good + kind.header);
  // File a holds a good pair, a pair under an unknown header, a good pair, then a bare header at
  // the end. The 2 good objects plus 1 default object give 3.
  EXPECT_EQ(kind.load(dir.File("a"), count), 3);

  // LF-only line ends read the same
  test::WriteFile(dir.File("b"), std::string(kind.header) + "\n" + kind.goodRecord + "\n");
  // Line ends of LF alone give the same single object.
  EXPECT_EQ(kind.load(dir.File("b"), count), 1);

  // Two good pairs, a bad pair, then a good pair. The load throws at the third pair, so the fourth
  // is never read.
  test::WriteFile(dir.File("c"),
                  good + good + kind.header + "\r\n" + kind.badRecord + "\r\n" + good);
  // The error is the generic text err. The two objects read before the bad pair stay, so count is
  // 2.
  EXPECT_EQ(ErrorOf([&] { kind.load(dir.File("c"), count); }), "err");
  EXPECT_EQ(count, 2);

  // A missing file fails with the same text and leaves an empty list, count 0.
  EXPECT_EQ(ErrorOf([&] { kind.load(dir.File("missing"), count); }), "err");
  EXPECT_EQ(count, 0);
}

// The bad records differ per kind: an unreadable colour word, a fraction where meanX takes an
// integer, and a word where modificator takes a number.
INSTANTIATE_TEST_SUITE_P(
    MapFeaturesKinds, MapFeaturesLists,
    ::testing::Values(ListKind{"sign visualization", "Name=oak; Category=Sub; Color=none; ",
                               "Name=oak; Color=red; ", Loader<TSignVisualizationsList>()},
                      ListKind{"landscape type", "title=forest; meanX=2; ", "title=x; meanX=2.5; ",
                               Loader<TLandscapeTypesList>()},
                      ListKind{"fitness modificator", "name=wet; modificator=-20; ",
                               "name=wet; modificator=many; ",
                               Loader<TFitnessModificatorsList>()}));

TEST(MapFeaturesListFiles, LoadEmptiesTheListFirstAndSaveWritesPairs) {
  test::TempDir dir;
  TSignVisualizationsList list;
  // These records are not canonical. The save must write each formatted record, with Category and
  // Color filled in.
  list.Add(std::make_unique<TSignVisualization>("Name=oak; Category=Sub;"));
  list.Add(std::make_unique<TSignVisualization>("Name=pine; Color=32768;"));
  // Each object is written as a header line and then its formatted record, each ended by CRLF.
  list.SaveToFile(dir.File("s.mmsv"));
  EXPECT_EQ(test::ReadFile(dir.File("s.mmsv")),
            "sign visualization\r\nName=oak; Category=Sub; Color=none; \r\n"
            "sign visualization\r\nName=pine; Category=Main; Color=32768; \r\n");

  // The list already holds two signs and must end with exactly the file's two, so loading empties
  // the list before reading.
  list.LoadFromFile(dir.File("s.mmsv"));
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Items(1)->Name, "pine");

  TSignVisualizationsList empty;
  // An empty list writes an empty file, and loading that file clears the list.
  empty.SaveToFile(dir.File("s.mmsv"));
  EXPECT_EQ(test::ReadFile(dir.File("s.mmsv")), "");
  list.LoadFromFile(dir.File("s.mmsv"));
  EXPECT_EQ(list.Count(), 0);
}

TEST(MapFeaturesListFiles, FailedSaveKeepsThePreviousFile) {
  test::TempDir dir;
  TFitnessModificatorsList list;
  list.Add(std::make_unique<TFitnessModificator>("name=a;"));
  const std::string target = dir.File("f.mmfm");
  test::WriteFile(target, "old");
  {
    // Writes beyond 1 byte fail while this object lives, that is, only inside these braces.
    const test::TFileSizeLimit full(1);  // the disk fills up during the save
    EXPECT_THROW(list.SaveToFile(target), Error);
  }
  // The previous text remains, so a save that fails partway leaves the target file as it was.
  EXPECT_EQ(test::ReadFile(target), "old");
  // A folder that does not exist also raises Error.
  EXPECT_THROW(list.SaveToFile(dir.File("no/such/folder.mmfm")), Error);
}

// --- Landscape types -------------------------------------------------------------------------

TEST(MapFeaturesLandscapes, RecordReadsBackIntoTheSameValuesAndText) {
  // Every key, in the order FormatRecord writes them, so parsing and then formatting must give
  // back this exact text. Booleans appear as 0 and -1.
  const std::string forest =
      "title=forest; shape=spot; meanX=0; meanY=0; variance=0; attitudeMin=100; "
      "attitudeMax=255; left=0; top=0; right=0; bottom=0; coordinatesSetted=0; "
      "generateSpotMap=-1; generateCoordinates=0; conditionsPositive=[]; "
      "conditionsNegative=[water]; propertiesPositive=[tree]; propertiesNegative=[]; ";
  TLandscapeType type;
  type.ParseRecord(forest);
  EXPECT_EQ(type.Title, "forest");
  EXPECT_EQ(type.Shape, TLandscapeShape::Spot);
  EXPECT_EQ(type.AttitudeMin, 100);
  EXPECT_EQ(type.AttitudeMax, 255);
  EXPECT_FALSE(type.CoordinatesSetted);
  // -1 reads as true, matching the -1 that FormatRecord writes for true.
  EXPECT_TRUE(type.GenerateSpotMap);
  EXPECT_FALSE(type.GenerateCoordinates);
  EXPECT_TRUE(type.ConditionsPositive.empty());
  EXPECT_THAT(type.ConditionsNegative, ElementsAre("water"));
  EXPECT_THAT(type.PropertiesPositive, ElementsAre("tree"));
  EXPECT_EQ(type.FormatRecord(), forest);

  // An empty title, a negative meanY, a fractional variance and lists of several words. Each must
  // survive the round trip unchanged.
  const std::string lake =
      "title=; shape=rectangle; meanX=4; meanY=-3; variance=1.5; attitudeMin=0; "
      "attitudeMax=7; left=2; top=3; right=8; bottom=6; coordinatesSetted=-1; "
      "generateSpotMap=0; generateCoordinates=-1; conditionsPositive=[a b]; "
      "conditionsNegative=[]; propertiesPositive=[c]; propertiesNegative=[d e f]; ";
  TLandscapeType other;
  other.ParseRecord(lake);
  EXPECT_EQ(other.Title, "");
  EXPECT_EQ(other.Shape, TLandscapeShape::Rectangle);
  // 1.5 is exact in binary, so an equality test on the double holds.
  EXPECT_EQ(other.Variance, 1.5);
  EXPECT_EQ((std::vector<int32_t>{other.MeanX, other.MeanY, other.Left, other.Top, other.Right,
                                  other.Bottom}),
            (std::vector<int32_t>{4, -3, 2, 3, 8, 6}));
  EXPECT_THAT(other.PropertiesNegative, ElementsAre("d", "e", "f"));
  EXPECT_EQ(other.FormatRecord(), lake);
  // The clone must give the same text, lists and rectangle included.
  EXPECT_EQ(other.Clone()->FormatRecord(), lake);
}

TEST(MapFeaturesLandscapes, ShapeWords) {
  // circle is no known word and reads as Other, and so does an empty word. Formatting then writes
  // other, which reads back as Other.
  const std::pair<const char*, TLandscapeShape> cases[] = {
      {"shape=spot; meanX=1;", TLandscapeShape::Spot},
      {"shape=rectangle; meanX=1;", TLandscapeShape::Rectangle},
      {"shape=circle; meanX=1;", TLandscapeShape::Other},
      {"shape=other; meanX=1;", TLandscapeShape::Other},
      // the empty word older writers wrote for other
      {"shape=; meanX=1;", TLandscapeShape::Other},
  };
  for (const auto& [record, shape] : cases) {
    TLandscapeType type;
    type.ParseRecord(record);
    EXPECT_EQ(type.Shape, shape) << record;
    // The shape word must not disturb the key after it: meanX still reads 1.
    EXPECT_EQ(type.MeanX, 1) << record;
    TLandscapeType again;
    again.ParseRecord(type.FormatRecord());
    EXPECT_EQ(again.Shape, shape) << record;
  }
  // A type built in code with Other is written with the word other.
  TLandscapeType other;
  other.Shape = TLandscapeShape::Other;
  EXPECT_THAT(other.FormatRecord(), HasSubstr("shape=other; "));
}

TEST(MapFeaturesLandscapes, BooleansAndMalformedValues) {
  // nullopt means the record must be refused with the text Err. fALSE shows that the boolean words
  // ignore case. The last four are malformed numbers: a word, a comma as the decimal mark, and an
  // integer beyond 32 bits.
  const std::pair<const char*, std::optional<bool>> cases[] = {
      {"coordinatesSetted=True;", true},   {"coordinatesSetted=1;", true},
      {"coordinatesSetted=-1;", true},     {"coordinatesSetted=fALSE;", false},
      {"coordinatesSetted=0;", false},     {"coordinatesSetted=yes;", std::nullopt},
      {"meanX=abc;", std::nullopt},        {"variance=1,5;", std::nullopt},
      {"left=99999999999;", std::nullopt},
  };
  for (const auto& [record, expected] : cases) {
    TLandscapeType type;
    if (expected) {
      type.ParseRecord(record);
      EXPECT_EQ(type.CoordinatesSetted, *expected) << record;
    } else {
      // The record is captured by value into the lambda that ErrorOf runs.
      EXPECT_EQ(ErrorOf([&, text = record] { type.ParseRecord(text); }), "Err") << record;
    }
  }
}

TEST(MapFeaturesLandscapes, ListKeysAppend) {
  TLandscapeType type;
  type.ConditionsPositive = {"x"};
  // Two lists for one key append to the preset x in order. The last list has no closing bracket.
  type.ParseRecord("conditionsPositive=[a]; conditionsPositive=[b c]; propertiesNegative=[d");
  EXPECT_THAT(type.ConditionsPositive, ElementsAre("x", "a", "b", "c"));
  EXPECT_THAT(type.PropertiesNegative, ElementsAre("d"));  // an open list ends with the record
}

struct MaskCase {
  const char* label;
  std::vector<std::string> conditionsPositive, conditionsNegative, propertiesPositive,
      propertiesNegative;
  // The expected masks, one entry per sign a to e: 1 for a name in the positive list, 0 for a name
  // in the negative list, and 2 for a sign in neither.
  std::vector<uint8_t> conditionMask, propertyMask;
};

TEST(MapFeaturesLandscapes, BuildMasks) {
  TMapParameters parameters;
  SetFiveSigns(parameters);
  // In the second case, conditions give a=1 and c=0, and properties give d and b 1 and e 0. In the
  // third case, a sign named in both lists ends as 0.
  const MaskCase cases[] = {
      {"negative only", {}, {"b", "e"}, {}, {}, {2, 0, 2, 2, 0}, {2, 2, 2, 2, 2}},
      {"all four", {"a"}, {"c"}, {"d", "b"}, {"e"}, {1, 2, 0, 2, 2}, {2, 1, 2, 1, 0}},
      {"both ways ends negative", {"a"}, {"a"}, {"c"}, {"c"}, {0, 2, 2, 2, 2}, {2, 2, 0, 2, 2}},
  };
  for (const MaskCase& c : cases) {
    TLandscapeType type;
    // A stale one-entry mask must be replaced by a fresh mask of five entries.
    type.ConditionMask = {9};
    type.ConditionsPositive = c.conditionsPositive;
    type.ConditionsNegative = c.conditionsNegative;
    type.PropertiesPositive = c.propertiesPositive;
    type.PropertiesNegative = c.propertiesNegative;
    type.BuildMasks(parameters);
    EXPECT_THAT(type.ConditionMask, ElementsAreArray(c.conditionMask)) << c.label;
    EXPECT_THAT(type.PropertyMask, ElementsAreArray(c.propertyMask)) << c.label;
  }
  TLandscapeType unknown;
  // a is a known sign and x is not. The error names the missing one.
  unknown.PropertiesNegative = {"a", "x"};
  EXPECT_EQ(ErrorOf([&] { unknown.BuildMasks(parameters); }), "Sign x Not Found.");
}

// --- Fitness modificators --------------------------------------------------------------------

TEST(MapFeaturesFitness, RecordsReadBackIntoTheSameValuesAndText) {
  const TFitnessModificator wet("name=wet; positive=[water]; negative=[]; modificator=-20; ");
  EXPECT_EQ(wet.Name, "wet");
  EXPECT_THAT(wet.Positive, ElementsAre("water"));
  EXPECT_TRUE(wet.Negative.empty());
  EXPECT_EQ(wet.Modificator, -20);
  // The formatted text matches the input because the input is already in canonical order.
  EXPECT_EQ(wet.FormatRecord(), "name=wet; positive=[water]; negative=[]; modificator=-20; ");

  // No modificator key is given, so the default 0 is kept and written.
  const TFitnessModificator unnamed("name=; positive=[]; negative=[a b]; ");
  EXPECT_EQ(unnamed.Name, "");
  EXPECT_THAT(unnamed.Negative, ElementsAre("a", "b"));
  EXPECT_EQ(unnamed.Modificator, 0);  // no entry leaves the default
  EXPECT_EQ(unnamed.FormatRecord(), "name=; positive=[]; negative=[a b]; modificator=0; ");

  // A fractional modificator is refused with Err, so the value is read as an integer.
  EXPECT_EQ(ErrorOf([] { TFitnessModificator("modificator=1.5;"); }), "Err");
}

TEST(MapFeaturesFitness, BuildMask) {
  TMapParameters parameters;
  SetFiveSigns(parameters);
  TFitnessModificator rule;
  // With both lists empty, every entry is 2. MaskLength equals NumberOfSigns, here 5.
  rule.BuildMask(parameters);
  EXPECT_EQ(rule.MaskLength, 5);
  EXPECT_THAT(rule.Mask, ElementsAre(2, 2, 2, 2, 2));  // matches every patch

  rule.Positive = {"a", "c"};
  rule.Negative = {"c", "e"};
  rule.BuildMask(parameters);
  // a=1, b=2, c=0 because it is in both lists, d=2, e=0.
  EXPECT_THAT(rule.Mask, ElementsAre(1, 2, 0, 2, 0));
  // The clone carries the built mask and its length, not only the name lists.
  const auto copy = rule.Clone();
  EXPECT_EQ(copy->MaskLength, 5);
  EXPECT_EQ(copy->Mask, rule.Mask);

  // An unknown name in either list makes BuildMask throw with that name.
  rule.Negative = {"zz"};
  EXPECT_EQ(ErrorOf([&] { rule.BuildMask(parameters); }), "Sign zz Not Found.");
}

// --- Landscape script ------------------------------------------------------------------------

std::unique_ptr<TScriptNode> SampleTree() {
  // A root with an empty name and count 0, children meadow:2 and forest:0, and glade:4 under
  // forest. ScriptOutline writes it as :0(meadow:2 forest:0(glade:4)).
  auto root = std::make_unique<TScriptNode>();
  root->AddChild(std::make_unique<TScriptNode>("meadow", 2));
  auto forest = std::make_unique<TScriptNode>("forest", 0);
  forest->AddChild(std::make_unique<TScriptNode>("glade", 4));
  root->AddChild(std::move(forest));
  return root;
}

TEST(MapFeaturesScript, TreeRoundTripsThroughTheXmlFile) {
  test::TempDir dir;
  const auto tree = SampleTree();
  tree->SaveToFile(dir.File("s.mmcs"));
  // The file nests node elements under a script element, indented two blanks per level, and writes
  // a childless node as an empty element.
  EXPECT_THAT(test::ReadFile(dir.File("s.mmcs")),
              HasSubstr("<script>\n  <ScriptNode LTName=\"\" Count=\"0\">\n"
                        "    <ScriptNode LTName=\"meadow\" Count=\"2\" />"));

  // A non-empty target shows that loading replaces the root's name, count and children.
  TScriptNode loaded("old", 7);
  loaded.AddChild(std::make_unique<TScriptNode>("stale", 1));
  loaded.LoadFromFile(dir.File("s.mmcs"));
  EXPECT_EQ(test::ScriptOutline(loaded), ":0(meadow:2 forest:0(glade:4))");
  // Parent links are set at every level read.
  EXPECT_EQ(loaded.LastChild()->Parent, &loaded);
  EXPECT_EQ(loaded.LastChild()->FirstChild->Parent, loaded.LastChild());
}

TEST(MapFeaturesScript, DocumentElementWithoutChildClearsChildrenAndKeepsTheRoot) {
  test::TempDir dir;
  // The document element holds only blanks.
  test::WriteFile(dir.File("s.mmcs"), "<?xml version=\"1.0\"?><script>  </script>");
  auto tree = SampleTree();
  tree->LTName = "kept";
  tree->Count = 3;
  tree->LoadFromFile(dir.File("s.mmcs"));
  // With no node element, loading clears the children but keeps the root's own name and count.
  EXPECT_EQ(test::ScriptOutline(*tree), "kept:3");
}

TEST(MapFeaturesScript, ReadsElementsWhateverTheirNamesAndSkipsOtherNodes) {
  test::TempDir dir;
  test::WriteFile(dir.File("s.mmcs"),
                  "<doc>text<!-- note --><n Count='0'>\n<x LTName='a' Count='-1'>ignored</x>"
                  "<?pi?><y Count='+2'/></n><second LTName='b' Count='1'/></doc>");
  TScriptNode root;
  root.LoadFromFile(dir.File("s.mmcs"));
  // The first element under the document element becomes the root, whatever its name. Text,
  // comments and processing instructions are skipped, and the text inside x is ignored. +2 reads
  // as 2 and a missing LTName as empty. The second top-level element is not read.
  EXPECT_EQ(test::ScriptOutline(root), ":0(a:-1 :2)");
}

TEST(MapFeaturesScript, SiblingsAfterADeepBranchKeepTheirLevel) {
  test::TempDir dir;
  // After the deep branch under a closes, d and then f must attach to the root, not to the last
  // node read.
  test::WriteFile(dir.File("s.mmcs"),
                  "<script><n Count='0'><n LTName='a' Count='1'><n LTName='b' Count='2'>"
                  "<n LTName='c' Count='3'/></n></n><n LTName='d' Count='4'>"
                  "<n LTName='e' Count='5'/></n><n LTName='f' Count='6'/></n></script>");
  TScriptNode root;
  root.LoadFromFile(dir.File("s.mmcs"));
  EXPECT_EQ(test::ScriptOutline(root), ":0(a:1(b:2(c:3)) d:4(e:5) f:6)");
  // Saving and reading the tree again keeps its shape.
  root.SaveToFile(dir.File("again.mmcs"));
  TScriptNode again;
  again.LoadFromFile(dir.File("again.mmcs"));
  EXPECT_EQ(test::ScriptOutline(again), ":0(a:1(b:2(c:3)) d:4(e:5) f:6)");
}

TEST(MapFeaturesScript, BadFilesRaiseAndKeepTheNodesReadSoFar) {
  test::TempDir dir;
  struct Case {
    const char* xml;  // nullptr: no file at all
    const char* treeAfter;
  };
  // When the file is missing, malformed or empty, the tree is untouched. A failure inside a node
  // keeps what was read before it. A root without Count keeps its old count 1 but loses its
  // children. In the fifth case b is kept with count 0, and c and d are not read.
  const Case cases[] = {
      {nullptr, "old:1(x:1)"},
      {"<script><ScriptNode Count='0'>", "old:1(x:1)"},  // malformed: nothing changes
      {"", "old:1(x:1)"},
      {"<script><ScriptNode LTName='r'/></script>", "r:1"},
      {"<script><ScriptNode Count='0'><ScriptNode LTName='a' Count='1'/>"
       "<ScriptNode LTName='b' Count='x'><ScriptNode LTName='c' Count='1'/></ScriptNode>"
       "<ScriptNode LTName='d' Count='1'/></ScriptNode></script>",
       ":0(a:1 b:0)"},
      // the root takes its (missing) name before its count fails
      {"<script><ScriptNode Count=' 3'/></script>", ":1"},
      {"<script><ScriptNode LTName='r' Count='99999999999'/></script>", "r:1"},
  };
  for (const Case& c : cases) {
    const std::string file = dir.File("s.mmcs");
    // Removes the previous case's file, so the case with a null xml has no file at all.
    std::filesystem::remove(file);
    if (c.xml != nullptr) test::WriteFile(file, c.xml);
    TScriptNode root("old", 1);
    root.AddChild(std::make_unique<TScriptNode>("x", 1));
    // Every case here must raise Error; the outline then shows what survived.
    EXPECT_THROW(root.LoadFromFile(file), Error) << (c.xml ? c.xml : "missing");
    EXPECT_EQ(test::ScriptOutline(root), c.treeAfter) << (c.xml ? c.xml : "missing");
  }
}

// "<script>" with `levels` nested ScriptNode elements.
std::string NestedScript(int levels) {
  // Each opening tag is matched by a closing tag below, so the text is well formed at any depth.
  std::string xml = "<script>";
  for (int i = 0; i < levels; ++i) xml += "<ScriptNode LTName='n' Count='1'>";
  for (int i = 0; i < levels; ++i) xml += "</ScriptNode>";
  return xml + "</script>";
}

// Runs the work on a thread with a 512 KiB stack, far too small for a walk that recurses over
// 100 000 levels, so that such a walk crashes the test instead of passing by luck.
void RunOnSmallStack(const std::function<void()>& work) {
  // The stack size must be set in the attributes before the thread is created.
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, 512 * 1024);
  pthread_t thread;
  // Unary plus turns the captureless lambda into a plain function pointer, the form pthread_create
  // takes.
  auto* call = +[](void* argument) -> void* {
    (*static_cast<const std::function<void()>*>(argument))();
    return nullptr;
  };
  const int created =
      pthread_create(&thread, &attributes, call, const_cast<std::function<void()>*>(&work));
  // The thread keeps its own settings, so the attributes can be destroyed once it is created.
  pthread_attr_destroy(&attributes);
  // On failure, ASSERT returns from this function before it joins a thread that was never created.
  ASSERT_EQ(created, 0);
  pthread_join(thread, nullptr);
}

int Depth(const TScriptNode& root) {
  int depth = 1;
  // Only the first-child chain is followed. For the nested test files and chains this is the whole
  // tree; for a wide tree it is 2.
  for (const TScriptNode* node = &root; node->FirstChild; node = node->FirstChild) ++depth;
  return depth;
}

TEST(MapFeaturesScript, DepthIsBoundedWhenReading) {
  test::TempDir dir;
  const std::string file = dir.File("deep.mmcs");

  // NestedScript(kMaxDepth) gives kMaxDepth node levels. The script element is not counted, so the
  // root's depth is exactly the limit.
  test::WriteFile(file, NestedScript(TScriptNode::kMaxDepth));
  TScriptNode root;
  root.LoadFromFile(file);
  EXPECT_EQ(Depth(root), TScriptNode::kMaxDepth);
  root.SaveToFile(dir.File("again.mmcs"));  // what was read can be written and read again
  TScriptNode again;
  again.LoadFromFile(dir.File("again.mmcs"));
  EXPECT_EQ(Depth(again), TScriptNode::kMaxDepth);

  // One level over the limit and 100000 levels must both stop at the limit with the same message.
  // On the small stack, a reader that recursed once per level would crash on the second.
  for (int levels : {TScriptNode::kMaxDepth + 1, 100000}) {
    test::WriteFile(file, NestedScript(levels));
    RunOnSmallStack([&] {
      TScriptNode deep;
      EXPECT_EQ(ErrorOf([&] { deep.LoadFromFile(file); }),
                "Landscape script nested deeper than 1000 levels");
      EXPECT_EQ(Depth(deep), TScriptNode::kMaxDepth);  // the levels read before stay
    });
  }
}

TEST(MapFeaturesScript, HugeTreesAreCopiedAndFreedWithoutRecursion) {
  RunOnSmallStack([] {
    // Each new node becomes the tip, giving a chain of 100001 nodes counting the root.
    auto chain = std::make_unique<TScriptNode>();
    TScriptNode* tip = chain.get();
    for (int i = 0; i < 100000; ++i) {
      tip->AddChild(std::make_unique<TScriptNode>("n", i));
      tip = tip->FirstChild;
    }
    // Clone must handle 100001 levels on the 512 KiB stack.
    const auto copy = chain->Clone();
    EXPECT_EQ(Depth(*copy), 100001);
    test::TempDir dir;
    // The save refuses this depth with the same message as reading and leaves no file behind.
    EXPECT_EQ(ErrorOf([&] { chain->SaveToFile(dir.File("s.mmcs")); }),
              "Landscape script nested deeper than 1000 levels");
    EXPECT_FALSE(std::filesystem::exists(dir.File("s.mmcs")));
    // ClearChildren must free the 100000-node chain within the small stack.
    chain->ClearChildren();
    EXPECT_EQ(chain->FirstChild, nullptr);

    // 100000 siblings under one node: width rather than depth, which reading, counting, cloning
    // and freeing must also handle.
    std::string wide = "<script><ScriptNode Count='0'>";
    for (int i = 0; i < 100000; ++i) wide += "<ScriptNode Count='1'/>";
    test::WriteFile(dir.File("wide.mmcs"), wide + "</ScriptNode></script>");
    auto root = std::make_unique<TScriptNode>();
    root->LoadFromFile(dir.File("wide.mmcs"));
    EXPECT_EQ(root->ChildCount(), 100000);
    EXPECT_EQ(root->Clone()->ChildCount(), 100000);
    root.reset();  // the destructor walks the sibling chain without recursion
  });
}

TEST(MapFeaturesScript, NodeOperations) {
  auto tree = SampleTree();
  TScriptNode* forest = tree->LastChild();
  // Bounds are set on both nodes to show that Clone does not copy them.
  forest->Bounds = TRect{1, 2, 3, 4};
  tree->Bounds = TRect{5, 6, 7, 8};
  const auto copy = forest->Clone();
  EXPECT_EQ(test::ScriptOutline(*copy), "forest:0(glade:4)");
  // The copy gets default Bounds and is detached: it has no parent and no sibling, while its own
  // children point back to it.
  EXPECT_EQ(copy->Bounds, TRect{});
  EXPECT_EQ(copy->Parent, nullptr);
  EXPECT_EQ(copy->NextSibling, nullptr);
  EXPECT_EQ(copy->FirstChild->Parent, copy.get());

  // A null child is ignored, so the count stays 2.
  tree->AddChild(nullptr);
  EXPECT_EQ(tree->ChildCount(), 2);
  EXPECT_EQ(tree->RemoveChild(forest->FirstChild), nullptr);  // not a child of the root
  // RemoveChild hands back ownership of the detached node, with its parent and sibling links
  // cleared.
  const auto meadow = tree->RemoveChild(tree->FirstChild);
  ASSERT_NE(meadow, nullptr);
  EXPECT_EQ(meadow->Parent, nullptr);
  EXPECT_EQ(meadow->NextSibling, nullptr);
  EXPECT_EQ(test::ScriptOutline(*tree), ":0(forest:0(glade:4))");
  // A node without children has no last child.
  EXPECT_EQ(TScriptNode().LastChild(), nullptr);
}

// --- General parameters ----------------------------------------------------------------------

TEST(MapFeaturesGeneral, SettersClamp) {
  struct Case {
    int32_t sizeX, sizeY, value, stored;
  };
  // MaxNestCnt is kept between 0 and sizeX*sizeY. 10x20 is 200, so 500 stores 200, -3 stores 0 and
  // 150 stays. Zero or negative sizes give 0. At 100000x100000 the area passes INT_MAX, and
  // INT_MAX is kept.
  const Case cases[] = {
      {10, 20, 500, 200}, {10, 20, -3, 0}, {10, 20, 150, 150},
      {0, 0, 5, 0},       {-4, 5, 3, 0},   {100000, 100000, INT_MAX, INT_MAX},
  };
  for (const Case& c : cases) {
    TMapParameters parameters;
    parameters.SetMapSizeX(c.sizeX);
    parameters.SetMapSizeY(c.sizeY);
    parameters.SetMaxNestCnt(c.value);
    EXPECT_EQ(parameters.MaxNestCnt(), c.stored) << c.sizeX << "x" << c.sizeY << " " << c.value;
  }
  TMapParameters parameters;
  // A negative count stores 0. LastSignIndex is the count minus 1, here -1.
  parameters.SetNumberOfSigns(-2);
  EXPECT_EQ(parameters.NumberOfSigns(), 0);
  EXPECT_EQ(parameters.LastSignIndex(), -1);
}

TEST(MapFeaturesGeneral, RecordTextAndBothFitnessKeys) {
  TGeneralMapParameters general;
  // The keys arrive in any order. The older FitnessModificatorsFileName key sets FitnessFileName,
  // and the unknown Extra is passed over.
  general.ParseRecord(
      "MapSizeX=10; MapSizeY=20; NumberOfSigns=3; MaxNestCnt=500; ScriptFileName=; "
      "SignsFileName=s.mmsv; FitnessModificatorsFileName=f.mmfm; LandscapesFileName=l.mmlt; "
      "Extra=1; ");
  EXPECT_EQ(general.MaxNestCnt, 500);  // read as stored, without clamping
  // Written in a fixed order, with the newer FitnessFileName key.
  EXPECT_EQ(general.FormatRecord(),
            "NumberOfSigns=3; MapSizeX=10; MapSizeY=20; MaxNestCnt=500; ScriptFileName=; "
            "SignsFileName=s.mmsv; FitnessFileName=f.mmfm; LandscapesFileName=l.mmlt; ");
  // The newer key is read as well.
  general.ParseRecord("FitnessFileName=g.mmfm;");
  EXPECT_EQ(general.FitnessFileName, "g.mmfm");
  // A word where an integer belongs is refused with Err.
  EXPECT_EQ(ErrorOf([&] { general.ParseRecord("MapSizeX=ten;"); }), "Err");
  EXPECT_EQ(general.Clone()->FormatRecord(), general.FormatRecord());
}

TEST(MapFeaturesGeneral, ReadingPutsTheFolderInFrontOfRelativeNames) {
  test::TempDir dir;
  const std::string folder = dir.Path().string() + "/";
  const std::string file = dir.File("g.mmcr");
  // The unknown header and its record are skipped. The second general record adds NumberOfSigns
  // without resetting the fields of the first.
  test::WriteFile(file,
                  "general parameters\r\nMapSizeX=10; MapSizeY=20; MaxNestCnt=500; "
                  "SignsFileName=signs.mmsv; FitnessModificatorsFileName=sub/f.mmfm; "
                  "LandscapesFileName=/abs/l.mmlt; \r\n"
                  "other header\r\nMapSizeX=99;\r\n"
                  "general parameters\r\nNumberOfSigns=4;\r\n");
  TGeneralMapParameters general;
  general.LoadFromFile(file);
  EXPECT_EQ(general.MapSizeX, 10);
  EXPECT_EQ(general.NumberOfSigns, 4);  // a later record adds to the earlier one
  EXPECT_EQ(general.MaxNestCnt, 500);
  // Relative names get the general file's folder in front. An absolute name is kept as written. A
  // missing name gives the folder itself.
  EXPECT_EQ(general.SignsFileName, folder + "signs.mmsv");
  EXPECT_EQ(general.FitnessFileName, folder + "sub/f.mmfm");
  EXPECT_EQ(general.LandscapesFileName, "/abs/l.mmlt");
  EXPECT_EQ(general.ScriptFileName, folder);  // no entry: the folder itself

  // A bad number in a general file gives err, the same text as the list readers.
  test::WriteFile(file, "general parameters\r\nMapSizeX=1x;\r\n");
  EXPECT_EQ(ErrorOf([&] { general.LoadFromFile(file); }), "err");
  EXPECT_EQ(ErrorOf([&] { general.LoadFromFile(dir.File("missing")); }), "err");
}

TEST(MapFeaturesGeneral, WritingStoresNamesInsideTheFolderRelatively) {
  test::TempDir dir;
  const std::string folder = dir.Path().string() + "/";
  TGeneralMapParameters general;
  // Names inside the folder are saved relative: the folder itself becomes empty, and the others
  // become signs.mmsv and sub/f.mmfm. A name outside the folder is saved whole.
  general.ScriptFileName = folder;
  general.SignsFileName = folder + "signs.mmsv";
  general.FitnessFileName = folder + "sub/f.mmfm";
  general.LandscapesFileName = "/elsewhere/l.mmlt";
  general.SaveToFile(folder + "g.mmcr");
  EXPECT_EQ(test::ReadFile(folder + "g.mmcr"),
            "general parameters\r\nNumberOfSigns=0; MapSizeX=0; MapSizeY=0; MaxNestCnt=0; "
            "ScriptFileName=; SignsFileName=signs.mmsv; FitnessFileName=sub/f.mmfm; "
            "LandscapesFileName=/elsewhere/l.mmlt; \r\n");
  // FormatRecord keeps the names as held
  EXPECT_THAT(general.FormatRecord(), HasSubstr("SignsFileName=" + folder + "signs.mmsv; "));

  TGeneralMapParameters loaded;
  // Loading resolves the names against the same folder, so the held names come back equal.
  loaded.LoadFromFile(folder + "g.mmcr");
  EXPECT_EQ(loaded.FormatRecord(), general.FormatRecord());
  loaded.SaveToFile(folder + "g.mmcr");  // no second folder on a second round
  TGeneralMapParameters again;
  again.LoadFromFile(folder + "g.mmcr");
  EXPECT_EQ(again.FormatRecord(), general.FormatRecord());
}

TEST(MapFeaturesGeneral, MapSizeLimits) {
  struct Case {
    int32_t sizeX, sizeY, signs;
    bool fits;
  };
  // The limits from the message are 65536 per side, 16777216 patches, 1024 signs and 268435456
  // patches x signs. 4096x4096 is 16777216 patches, and with 16 signs that is exactly 268435456,
  // so it fits. 17 signs passes the product, and 4096x4097 passes the patch count. 1x1x1024 fits,
  // while 1025 signs do not. The negative sizes here fit.
  const Case cases[] = {
      {65536, 0, 0, true},     {65537, 0, 0, false},       {0, 65537, 3, false},
      {INT_MAX, 0, 0, false},  {4096, 4096, 16, true},     {4096, 4097, 0, false},
      {4096, 4096, 17, false}, {1, 1, 1024, true},         {0, 0, 1025, false},
      {-5, 3, -1, true},       {100000, 100000, 5, false}, {INT_MAX, INT_MAX, INT_MAX, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MapSizeFits(c.sizeX, c.sizeY, c.signs), c.fits)
        << c.sizeX << " x " << c.sizeY << " x " << c.signs;
  }
  // The message gives the requested sizes and every limit.
  EXPECT_EQ(ErrorOf([] { CheckMapSize(100000, 100000, 5); }),
            "Map too large: 100000 x 100000 patches with 5 signs; a map has at most 65536 "
            "patches per side, 16777216 patches, 1024 signs and 268435456 patches x signs");
}

TEST(MapFeaturesGeneral, AFileAskingForTooLargeAMapChangesNothing) {
  test::TempDir dir;
  const std::string file = dir.File("huge.mmcr");
  // 100000 per side passes the 65536 limit.
  test::WriteFile(file,
                  "general parameters\r\nNumberOfSigns=5; MapSizeX=100000; MapSizeY=100000; "
                  "MaxNestCnt=500; ScriptFileName=s.mmcs; SignsFileName=s.mmsv; "
                  "FitnessFileName=f.mmfm; LandscapesFileName=l.mmlt; \r\n");
  TMapParameters parameters;
  test::FillSampleDefinition(parameters);
  // The general record text is kept to compare after the failed load.
  const std::string before = parameters.General().FormatRecord();
  // LoadAll names only the general section and leaves the general parameters as they were.
  EXPECT_EQ(ErrorOf([&] { parameters.LoadAll(file); }),
            "Error while loading General Map Parameters");
  EXPECT_EQ(parameters.General().FormatRecord(), before);
  // The reader's text stays "err", but the sizes go with it for a message of their own.
  TGeneralMapParameters general;
  try {
    general.LoadFromFile(file);
    ADD_FAILURE() << "a map beyond the limits was read";
  } catch (const TMapTooLarge& error) {
    EXPECT_STREQ(error.what(), "err");
    EXPECT_EQ(std::tuple(error.sizeX, error.sizeY, error.numberOfSigns),
              std::tuple(100000, 100000, 5));
  }
  // The failed read leaves the object's fields at their defaults: MapSizeX is 0, although the file
  // says 100000.
  EXPECT_EQ(general.MapSizeX, 0);
}

// A lone bracket is a token, so a reader would take it for a file name; put behind the folder,
// no general file could write it back. It is no file name either way.
TEST(MapFeaturesGeneral, ALoneBracketIsNoFileNameReadOrWritten) {
  test::TempDir dir;
  const std::string folder = dir.Path().string() + "/";
  std::filesystem::create_directory(folder + "other");
  for (const std::string bracket : {"[", "]"}) {
    for (const char* key : {"ScriptFileName", "SignsFileName", "FitnessFileName",
                            "FitnessModificatorsFileName", "LandscapesFileName"}) {
      // MapSizeX=3 comes before the bracket, so MapSizeX staying 0 shows that the refused record
      // changes nothing.
      test::WriteFile(folder + "g.mmcr", "general parameters\r\nMapSizeX=3; " + std::string(key) +
                                             "=" + bracket + "; \r\n");
      TGeneralMapParameters read;
      EXPECT_EQ(ErrorOf([&] { read.LoadFromFile(folder + "g.mmcr"); }), "err") << key;
      EXPECT_EQ(read.MapSizeX, 0) << key;
    }
    // Beside the general file it would be written as the bracket alone, elsewhere behind its
    // folder: refused both ways, and no file is written.
    TGeneralMapParameters general;
    general.SignsFileName = folder + bracket;
    // Beside the general file the name would be written as the bracket alone, and elsewhere as
    // folder plus bracket. Both saves are refused before any file is created.
    for (const std::string target : {"g2.mmcr", "other/g2.mmcr"}) {
      EXPECT_THAT(ErrorOf([&] { general.SaveToFile(folder + target); }),
                  ::testing::StartsWith("Cannot write \""))
          << target;
      EXPECT_FALSE(std::filesystem::exists(folder + target)) << target;
    }
  }
}

TEST(MapFeaturesGeneral, NamesThatWouldReadBackDifferentAreNotWritten) {
  test::TempDir dir;
  // The folder's own name holds a blank.
  const std::string folder = dir.Path().string() + "/my maps/";
  std::filesystem::create_directory(folder);
  TGeneralMapParameters general;
  // Inside the general file's folder only the relative name is written: a blank in the
  // folder's own name does no harm.
  general.SignsFileName = folder + "signs.mmsv";
  general.SaveToFile(folder + "g.mmcr");
  TGeneralMapParameters loaded;
  loaded.LoadFromFile(folder + "g.mmcr");
  EXPECT_EQ(loaded.SignsFileName, folder + "signs.mmsv");

  // This name lies outside the general file's folder, so it would be written whole, blank
  // included, and the save is refused.
  general.SignsFileName = dir.File("other maps/signs.mmsv");
  EXPECT_EQ(ErrorOf([&] { general.SaveToFile(folder + "g2.mmcr"); }),
            "Cannot write \"" + general.SignsFileName +
                "\" as SignsFileName: a record file cannot hold a blank, a tab, a line end or any "
                "of ; = # [ ]");
  EXPECT_FALSE(std::filesystem::exists(folder + "g2.mmcr"));
}

// --- The whole definition --------------------------------------------------------------------

TEST(MapFeaturesDefinition, LookupsByIndexAndName) {
  TMapParameters parameters;
  // Four sign records but NumberOfSigns 3, so d is in the list but is not a counted sign.
  SetSigns(parameters, {"Name=a; Color=255;", "Name=b; Category=Sub;", "Name=c;", "Name=d;"}, 3);
  EXPECT_EQ(parameters.SignName(1), "b");
  // Index 4 is beyond the list and -1 is below it. Both give the text no Name.
  EXPECT_EQ(parameters.SignName(4), "no Name");
  EXPECT_EQ(parameters.SignName(-1), "no Name");
  ASSERT_TRUE(parameters.HasSignColor(0));
  EXPECT_EQ(parameters.SignColor(0)->Red, 255);
  EXPECT_FALSE(parameters.HasSignColor(1));
  EXPECT_FALSE(parameters.HasSignColor(9));
  // SignCategory gives 0 for Main, 1 for Sub and 2 for an index without a sign.
  EXPECT_EQ(parameters.SignCategory(0), 0);
  EXPECT_EQ(parameters.SignCategory(1), 1);
  EXPECT_EQ(parameters.SignCategory(4), 2);
  EXPECT_EQ(parameters.SignVisualization(4), nullptr);
  EXPECT_EQ(parameters.LandscapeType(0), nullptr);
  EXPECT_EQ(parameters.FitnessModificator(-1), nullptr);

  EXPECT_EQ(parameters.FindSign("c"), 2);
  EXPECT_EQ(parameters.FindSign("d"), -1);  // in the list, but beyond NumberOfSigns - 1
  EXPECT_EQ(parameters.FindSign("A"), -1);
  // A count of 6, past the list's four records, makes d findable.
  parameters.SetNumberOfSigns(6);
  EXPECT_EQ(parameters.FindSign("d"), 3);
  EXPECT_EQ(parameters.FindSign("no Name"), -1);  // a missing sign is not found by its text

  test::FillSampleDefinition(parameters);
  // Landscape types are looked up by their exact title, so lake and Lake differ.
  EXPECT_EQ(parameters.FindLandscapeType("lake"), parameters.LandscapeType(1));
  EXPECT_EQ(parameters.FindLandscapeType("Lake"), nullptr);
}

TEST(MapFeaturesDefinition, DrawOrder) {
  TMapParameters parameters;
  SetSigns(parameters, {"Name=a;", "Name=b; Category=Sub;", "Name=c;"}, 3);
  EXPECT_THAT(parameters.DrawOrder(), ElementsAre("0", "2"));  // Sub signs are not painted

  // The order is cleared and then filled by name. c resolves to 2, and the unknown x stays as an
  // entry with index -1 and an empty name.
  parameters.ClearDrawOrder();
  parameters.AddToDrawOrder("c");
  parameters.AddToDrawOrder("x");
  EXPECT_EQ(parameters.DrawOrderCount(), 2);
  EXPECT_EQ(parameters.DrawOrderSign(0), 2);
  EXPECT_EQ(parameters.DrawOrderSignName(0), "c");
  EXPECT_EQ(parameters.DrawOrderSign(1), -1);
  EXPECT_EQ(parameters.DrawOrderSignName(1), "");
  // Indices outside the order also give -1.
  EXPECT_EQ(parameters.DrawOrderSign(2), -1);
  EXPECT_EQ(parameters.DrawOrderSign(-1), -1);

  // ResetDrawOrder rebuilds the default order from the signs: Main signs only, in index order.
  parameters.ResetDrawOrder();
  EXPECT_THAT(parameters.DrawOrder(), ElementsAre("0", "2"));
  parameters.SetSignVisualizations(nullptr);  // an empty list, and no draw order left
  EXPECT_EQ(parameters.SignVisualizationCount(), 0);
  EXPECT_EQ(parameters.DrawOrderCount(), 0);
}

TEST(MapFeaturesDefinition, MasksOfEveryTypeAndRule) {
  TMapParameters parameters;
  test::FillSampleDefinition(parameters);
  // Both builds use the sample definition's signs. The expected masks depend on its four signs and
  // on its types and rules.
  parameters.BuildLandscapeMasks();
  parameters.BuildFitnessMasks();
  EXPECT_THAT(parameters.LandscapeType(1)->PropertyMask, ElementsAre(0, 1, 0, 2));
  EXPECT_THAT(parameters.FitnessModificator(1)->Mask, ElementsAre(1, 0, 2, 2));

  // Adding an unknown sign name to any list makes the next build throw with that name.
  parameters.LandscapeType(0)->ConditionsPositive.push_back("rock");
  EXPECT_EQ(ErrorOf([&] { parameters.BuildLandscapeMasks(); }), "Sign rock Not Found.");
  parameters.FitnessModificator(1)->Negative.push_back("sand");
  EXPECT_EQ(ErrorOf([&] { parameters.BuildFitnessMasks(); }), "Sign sand Not Found.");
}

TEST(MapFeaturesDefinition, AssignAndCopiesAreDeepAndIndependent) {
  TMapParameters source;
  test::FillSampleDefinition(source);
  // A file name and built fitness masks show that Assign copies these too.
  source.SetSignsFileName("s");
  source.BuildFitnessMasks();

  TMapParameters target;
  // The target's own script must be replaced.
  target.SetScript(std::make_unique<TScriptNode>("old", 1));
  target.Assign(source);
  EXPECT_EQ(test::DefinitionText(target, true), test::DefinitionText(source, true));
  EXPECT_EQ(target.FitnessModificator(0)->Mask, source.FitnessModificator(0)->Mask);

  // Changes to the source after Assign must not reach the target: the title, the script count and
  // the map size.
  source.LandscapeType(0)->Title = "changed";
  source.Script()->FirstChild->Count = 99;
  source.SetMapSizeX(1);
  EXPECT_EQ(target.LandscapeType(0)->Title, "forest");
  EXPECT_EQ(target.Script()->FirstChild->Count, 3);
  EXPECT_EQ(target.MapSizeX(), 20);

  // Assigning a definition to itself keeps its contents: the type count stays 2.
  target.Assign(target);
  EXPECT_EQ(target.LandscapeTypeCount(), 2);

  TMapParameters withoutScript;
  // Assigning from a definition without a script removes the target's script.
  target.Assign(withoutScript);
  EXPECT_EQ(target.Script(), nullptr);
  EXPECT_EQ(test::DefinitionText(target, true), test::DefinitionText(withoutScript, true));

  // The copies are taken after the source edits, so the script copy carries Count 99.
  auto signs = source.CopySignVisualizations();
  auto types = source.CopyLandscapeTypes();
  auto rules = source.CopyFitnessModificators();
  auto script = source.CopyScript();
  // Editing the copy leaves the source's sign named tree.
  signs->Items(0)->Name = "copy";
  EXPECT_EQ(source.SignName(0), "tree");
  target.SetSignVisualizations(std::move(signs));
  target.SetLandscapeTypes(std::move(types));
  target.SetFitnessModificators(std::move(rules));
  target.SetScript(std::move(script));
  // Setting a sign list resets the draw order to every Main sign of that list.
  EXPECT_THAT(target.DrawOrder(), ElementsAre("0", "1", "2"));
  EXPECT_EQ(target.LandscapeTypeCount(), 2);
  EXPECT_EQ(target.FitnessModificatorCount(), 2);
  EXPECT_EQ(test::ScriptOutline(*target.Script()), ":0(forest:99(lake:1) lake:2)");
  // A definition without a script copies to null.
  EXPECT_EQ(withoutScript.CopyScript(), nullptr);

  target.ClearSignVisualizations();
  target.AddSignVisualization(std::make_unique<TSignVisualization>("Name=z;"));
  EXPECT_EQ(target.SignVisualizationCount(), 1);
  EXPECT_EQ(target.SignName(0), "z");
}

// A sample definition whose four files lie in `folder`, named as a user would name them.
void NameFiles(TMapParameters& parameters, const std::string& folder) {
  parameters.SetSignsFileName(folder + "/signs.mmsv");
  parameters.SetLandscapesFileName(folder + "/types.mmlt");
  parameters.SetFitnessFileName(folder + "/rules.mmfm");
  parameters.SetScriptFileName(folder + "/script.mmcs");
}

TEST(MapFeaturesDefinition, SavedFolderLoadsBackFromACopyElsewhere) {
  test::TempDir dir;
  const std::string first = dir.File("first");
  const std::string second = dir.File("second");
  std::filesystem::create_directory(first);
  TMapParameters written;
  test::FillSampleDefinition(written);
  NameFiles(written, first);
  // SaveAll writes the general file and the four parts. The parts lie beside it, so their names
  // are stored relative.
  written.SaveAll(first + "/map.mmcr");
  // Copying and then removing the first folder shows that the loaded names do not point back to
  // it.
  std::filesystem::copy(first, second);
  std::filesystem::remove_all(first);

  TMapParameters loaded;
  loaded.LoadAll(second + "/map.mmcr");
  // the draw order is the loaded signs' default one; everything else comes back
  written.ResetDrawOrder();
  EXPECT_EQ(test::DefinitionText(loaded), test::DefinitionText(written));
  TMapParameters expected;
  NameFiles(expected, second);
  // Every loaded name resolves into the second folder.
  EXPECT_EQ(loaded.SignsFileName(), expected.SignsFileName());
  EXPECT_EQ(loaded.LandscapesFileName(), expected.LandscapesFileName());
  EXPECT_EQ(loaded.FitnessFileName(), expected.FitnessFileName());
  EXPECT_EQ(loaded.ScriptFileName(), expected.ScriptFileName());
}

// Part names typed without a folder are taken relative to the general file's folder when it is
// read; saving must put them there too, not into whatever folder the program runs in.
TEST(MapFeaturesDefinition, PartsNamedWithoutAFolderAreSavedBesideTheGeneralFile) {
  test::TempDir dir;
  std::filesystem::create_directory(dir.Path() / "current");
  // Changes the working folder for its lifetime and restores the previous one when destroyed.
  struct TCurrentFolder {
    std::filesystem::path previous = std::filesystem::current_path();
    explicit TCurrentFolder(const std::filesystem::path& folder) {
      std::filesystem::current_path(folder);
    }
    ~TCurrentFolder() { std::filesystem::current_path(previous); }
  };
  // Held in an optional so that reset restores the working folder before the checks.
  std::optional<TCurrentFolder> current(std::in_place, dir.Path() / "current");
  const std::string elsewhere = dir.File("elsewhere");
  std::filesystem::create_directories(elsewhere + "/parts");
  TMapParameters written;
  test::FillSampleDefinition(written);
  written.SetSignsFileName("signs.mmsv");
  written.SetLandscapesFileName("parts/types.mmlt");  // relative with a folder: below it
  written.SetFitnessFileName("rules.mmfm");
  written.SetScriptFileName(elsewhere + "/script.mmcs");
  written.SaveAll(elsewhere + "/map.mmcr");
  current.reset();
  // Nothing may land in the working folder, because relative names are placed below the general
  // file's folder.
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path() / "current"));
  for (const char* part : {"signs.mmsv", "parts/types.mmlt", "rules.mmfm", "script.mmcs"}) {
    EXPECT_TRUE(std::filesystem::exists(elsewhere + "/" + part)) << part;
  }

  TMapParameters loaded;
  loaded.LoadAll(elsewhere + "/map.mmcr");
  written.ResetDrawOrder();
  EXPECT_EQ(test::DefinitionText(loaded), test::DefinitionText(written));
  // After loading, the relative name comes back with the general file's folder in front.
  EXPECT_EQ(loaded.LandscapesFileName(), elsewhere + "/parts/types.mmlt");
}

TEST(MapFeaturesDefinition, OlderFitnessKeyStillLoadsTheRules) {
  test::TempDir dir;
  TMapParameters source;
  test::FillSampleDefinition(source);
  NameFiles(source, dir.Path().string());
  source.SaveAll(dir.File("map.mmcr"));
  // Overwrites the general file so that it names the rules only through the older
  // FitnessModificatorsFileName key. The parts written above remain.
  test::WriteFile(dir.File("map.mmcr"),
                  "general parameters\r\nNumberOfSigns=4; SignsFileName=signs.mmsv; "
                  "FitnessModificatorsFileName=rules.mmfm; LandscapesFileName=types.mmlt; "
                  "ScriptFileName=script.mmcs; \r\n");
  TMapParameters loaded;
  loaded.LoadAll(dir.File("map.mmcr"));
  EXPECT_EQ(loaded.FitnessModificatorCount(), 2);
  // The rules name resolves against the general file's folder.
  EXPECT_EQ(loaded.FitnessFileName(), dir.File("rules.mmfm"));
}

TEST(MapFeaturesDefinition, LoadAllNamesEveryFailedSectionAndKeepsTheRest) {
  test::TempDir dir;
  TMapParameters source;
  test::FillSampleDefinition(source);
  NameFiles(source, dir.Path().string());
  source.SaveAll(dir.File("map.mmcr"));
  // The types file is removed and the script node has no Count, so those two sections fail while
  // signs and rules still load.
  std::filesystem::remove(dir.File("types.mmlt"));
  test::WriteFile(dir.File("script.mmcs"), "<script><ScriptNode LTName='x'/></script>");

  TMapParameters loaded;
  EXPECT_EQ(ErrorOf([&] { loaded.LoadAll(dir.File("map.mmcr")); }),
            "Error while loading Landscape Types, Landscape Sript");
  EXPECT_EQ(loaded.SignVisualizationCount(), 4);
  EXPECT_EQ(loaded.FitnessModificatorCount(), 2);
  EXPECT_EQ(loaded.LandscapeTypeCount(), 0);
  EXPECT_THAT(loaded.DrawOrder(), ElementsAre("0", "1", "2"));

  // Now the signs have a bad colour and the rules are gone too, so four sections fail.
  test::WriteFile(dir.File("signs.mmsv"), "sign visualization\r\nColor=x;\r\n");
  std::filesystem::remove(dir.File("rules.mmfm"));
  EXPECT_EQ(ErrorOf([&] { loaded.LoadAll(dir.File("map.mmcr")); }),
            "Error while loading Sign Visualizations, Landscape Types, Fitness Modificators, "
            "Landscape Sript");

  // When the general record itself fails, only that section is named; no part section is listed.
  test::WriteFile(dir.File("map.mmcr"), "general parameters\r\nMapSizeX=;\r\n");
  EXPECT_EQ(ErrorOf([&] { loaded.LoadAll(dir.File("map.mmcr")); }),
            "Error while loading General Map Parameters");
}

TEST(MapFeaturesDefinition, SaveAllNamesEveryFailedSectionAndWritesNoMissingScript) {
  test::TempDir dir;
  TMapParameters parameters;
  test::FillSampleDefinition(parameters);
  // The parts point into a folder that does not exist. The general file is written, but every part
  // fails.
  NameFiles(parameters, dir.File("no-such-folder"));
  EXPECT_EQ(ErrorOf([&] { parameters.SaveAll(dir.File("map.mmcr")); }),
            "Error while saving Sign Visualizations, Landscape Types, Fitness Modificators, "
            "Landscape Sript");
  // With the general file in the missing folder too, all five sections are named.
  EXPECT_EQ(ErrorOf([&] { parameters.SaveAll(dir.File("no-such-folder/map.mmcr")); }),
            "Error while saving General Map Parameters, Sign Visualizations, Landscape Types, "
            "Fitness Modificators, Landscape Sript");

  NameFiles(parameters, dir.Path().string());
  // Without a script, SaveAll writes no script file and raises no error.
  parameters.SetScript(nullptr);
  parameters.SaveAll(dir.File("map.mmcr"));
  EXPECT_TRUE(std::filesystem::exists(dir.File("signs.mmsv")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("script.mmcs")));
}

TEST(MapFeaturesDefinition, SingleFileLoadsCreateMissingParts) {
  test::TempDir dir;
  TMapParameters source;
  test::FillSampleDefinition(source);
  source.SaveScript(dir.File("s.mmcs"));
  source.SaveSigns(dir.File("v.mmsv"));

  TMapParameters parameters;
  // The fresh definition has no script, so LoadScript creates one.
  parameters.LoadScript(dir.File("s.mmcs"));
  ASSERT_NE(parameters.Script(), nullptr);
  EXPECT_EQ(test::ScriptOutline(*parameters.Script()), ":0(forest:3(lake:1) lake:2)");
  parameters.LoadSigns(dir.File("v.mmsv"));
  // Loading signs sets the draw order to the loaded Main signs.
  EXPECT_THAT(parameters.DrawOrder(), ElementsAre("0", "1", "2"));
}

// --- Bad input -------------------------------------------------------------------------------

// Random texts: raw bytes, or pieces of the record syntax, which reach deeper into the readers.
std::string RandomText(std::mt19937& random, bool recordLike) {
  // Key names, punctuation, line ends, numbers and words that the record readers know, plus two
  // pieces made of bytes above 127.
  static const char* const pieces[] = {
      "Name",
      "Color",
      "Category",
      "title",
      "shape",
      "meanX",
      "variance",
      "left",
      "coordinatesSetted",
      "conditionsPositive",
      "name",
      "positive",
      "modificator",
      "NumberOfSigns",
      "MapSizeX",
      "SignsFileName",
      "=",
      ";",
      " ",
      "[",
      "]",
      "#",
      "\r",
      "\n",
      "\t",
      "-",
      "1",
      "255",
      "1.5E3",
      "True",
      "none",
      "Sub",
      "spot",
      "x",
      "\xc4\x8d",
      "\xff",
  };
  std::string text;
  // The length is 0 to 59 pieces or bytes, so an empty text is possible.
  const int length = static_cast<int>(random() % 60);
  for (int i = 0; i < length; ++i) {
    if (recordLike) {
      text += pieces[random() % std::size(pieces)];
    } else {
      // Any byte from 0 to 255, NUL included.
      text += static_cast<char>(random() % 256);
    }
  }
  return text;
}

TEST(MapFeaturesBadInput, RandomRecordFilesReadOrFailWithErr) {
  test::TempDir dir;
  const std::string file = dir.File("r");
  // The fixed seed makes every run feed the same 400 files.
  std::mt19937 random(12345);
  const char* const headers[] = {"sign visualization", "landscape type", "fitness modificator",
                                 "general parameters"};
  for (int round = 0; round < 400; ++round) {
    std::string content;
    // Even rounds use record-like pieces, odd rounds raw bytes.
    const bool recordLike = round % 2 == 0;
    for (int pair = 0; pair < 3; ++pair) {
      // Every fifth round replaces the headers with random text, so most of its pairs are skipped.
      // Other rounds use a real header chosen at random, often not the one the reader looks for.
      content +=
          round % 5 == 4 ? RandomText(random, recordLike) : std::string(headers[random() % 4]);
      // The record is followed by a lone LF, so line ends are mixed.
      content += "\r\n" + RandomText(random, recordLike) + "\n";
    }
    test::WriteFile(file, content);
    for (const auto& load :
         std::vector<std::function<void()>>{[&] { TSignVisualizationsList().LoadFromFile(file); },
                                            [&] { TLandscapeTypesList().LoadFromFile(file); },
                                            [&] { TFitnessModificatorsList().LoadFromFile(file); },
                                            [&] { TGeneralMapParameters().LoadFromFile(file); }}) {
      const std::string error = ErrorOf(load);
      // Each reader must either load or fail with its own text err. ErrorOf reports (no error)
      // when nothing was thrown.
      EXPECT_TRUE(error == "(no error)" || error == "err") << error;
    }
  }
}

TEST(MapFeaturesBadInput, RandomXmlLoadsOrFailsWithAnError) {
  test::TempDir dir;
  const std::string file = dir.File("s.mmcs");
  std::mt19937 random(6789);
  const std::string valid =
      "<?xml version=\"1.0\"?><script><ScriptNode LTName=\"\" Count=\"0\">"
      "<ScriptNode LTName=\"a\" Count=\"2\"><ScriptNode LTName=\"b\" Count=\"1\"/></ScriptNode>"
      "</ScriptNode></script>";
  for (int round = 0; round < 400; ++round) {
    std::string content;
    if (round % 2 == 0) {
      content = RandomText(random, false);
    } else {
      content = valid;  // a valid document with a few bytes changed, dropped or repeated
      for (int edit = 0; edit < 3; ++edit) {
        // The valid text is long enough that three edits, each removing at most 8 bytes, never
        // empty it, so at is always a valid index.
        const std::size_t at = random() % content.size();
        switch (random() % 3) {
          case 0:
            // One of 13 characters that change how XML is read.
            content[at] = "<>/=\"' a0&!?-"[random() % 13];
            break;
          case 1:
            // std::string cuts an erase count that runs past the end at the end.
            content.erase(at, 1 + random() % 8);
            break;
          default:
            // substr likewise cuts its length at the end. The piece of up to 40 bytes is inserted
            // where it was copied from, so it is repeated.
            content.insert(at, content.substr(at, random() % 40));
            break;
        }
      }
    }
    test::WriteFile(file, content);
    TScriptNode root;
    try {
      // The load may succeed or throw Error. Either way, the tree it leaves must stay within the
      // depth limit.
      root.LoadFromFile(file);
    } catch (const Error&) {
    }
    EXPECT_LE(Depth(root), TScriptNode::kMaxDepth);
  }
}

}  // namespace
}  // namespace ornavel
