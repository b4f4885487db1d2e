/*
 * Turns the core's error texts into Czech user messages and checks in three ways that none is left
 * to the general sentence. A table of samples pairs each raised text with a part of its Czech
 * sentence that only the right rule yields. A token scan of the core's sources then collects every
 * string literal that can reach an error's text and demands that each worded one appear inside
 * some sample. The last tests make the core raise real errors from models, maps, files and number
 * parsing, and check the sentence and the details kept beside it.
 */
#include "app/Messages.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <new>
#include <set>
#include <sstream>
#include <system_error>

#include "tests/support/BirdScenarios.h"
#include "tests/support/MapScenarios.h"
#include "tests/support/TestSupport.h"
#include "core/BirdsParameters.h"
#include "core/Map.h"
#include "core/MapFeatures.h"
#include "core/Model.h"
#include "core/Utilities.h"

namespace ornavel {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// --- every text the core raises ---------------------------------------------------------------

// A text the core raises and a part of its Czech sentence that only the right rule gives: the
// essential cause of a wrapped text, a value taken from the text.
struct TCoreText {
  std::string text;
  std::string czech;
};

// Shared by both spellings of the missing-map text the core raises and by the CheckMap test below.
const std::string kNoMap = "Není načtená žádná mapa.";

// Each sample is a whole text as the core builds it, so the scan test can find every raised
// literal inside one; a wrapped text carries its cause in brackets after the wrapper's own words.
std::vector<TCoreText> CoreTexts() {
  return {
      // birds
      {"Error While Adding Birds (Can Not Add Bird (Can Not Nest Bird.).). Added 1 Birds.",
       "Na mapě už není volné místo pro hnízdo: přidán 1 pták."},
      {"Error While Adding Birds (Can Not Add Bird (No Map.).). Added 0 Birds.",
       "Ptáky nelze přidat: není načtená žádná mapa."},
      {"Error While Adding Birds (Can Not Add Bird ('q' is not a valid integer value).). Added 7 "
       "Birds.",
       "Přidávání ptáků se zastavilo: přidáno 7 ptáků. Ptáka nelze přidat. „q“ není celé číslo."},
      {"Can Not Add Bird (Can Not Nest Bird.).", "jeho políčko je už obsazené"},
      {"Can Not Add Bird (Bod mimo mapu).", "Pták leží mimo mapu"},
      {"Can Not Add Bird (No Map.).", "Ptáka nelze přidat: není načtená žádná mapa."},
      {"Can Not Add Bird ('0:x' is not a valid floating point value).",
       "Ptáka nelze přidat. „0:x“ není číslo."},
      {"Can Not Nest Bird.", "Pták nemá kde zahnízdit"},
      {"No map", kNoMap},
      {"No Map.", kNoMap},
      {"List index out of bounds (2)", "chybí poloha ptáka"},
      {"No next item.", "Vnitřní chyba programu"},
      {TCancelled().what(), "Operace byla přerušena."},
      // numbers
      {"'abc' is not a valid integer value", "„abc“ není celé číslo."},
      {"'2,5' is not a valid floating point value", "„2,5“ není číslo."},
      {"'maybe' is not a valid boolean value", "„maybe“ není logická hodnota."},
      // files and folders; the file name may hold the very pieces the text is made of
      {FileErrorText("open", "/tmp/a.mmap", ENOENT),
       "Soubor „/tmp/a.mmap“ nelze otevřít: soubor nebo složka neexistuje."},
      {FileErrorText("open", "we\". ird (2).mmap", EACCES),
       "Soubor „we\". ird (2).mmap“ nelze otevřít: chybí oprávnění."},
      {FileErrorText("read", "a.mmap", EIO), "Soubor „a.mmap“ nelze přečíst: chyba čtení"},
      {FileErrorText("create", "a.csv", EROFS), "Soubor „a.csv“ nelze vytvořit: disk je jen pro"},
      {FileErrorText("write", "a.csv", ENOSPC),
       "Do souboru „a.csv“ nelze zapsat: na disku není volné místo."},
      {FileErrorText("replace", "a.csv", EISDIR), "Soubor „a.csv“ nelze nahradit novým: je to "},
      {FileErrorText("open", "a.mmap", EXDEV), "Soubor „a.mmap“ nelze otevřít. Zkontrolujte"},
      {"Cannot read \"/dev/null\": not a regular file", "„/dev/null“ není obyčejný soubor"},
      {"Cannot write \"/dev/null\": not a regular file", "Do „/dev/null“ nelze ukládat"},
      {"Cannot read \"big.mmcr\": larger than 1048576 bytes",
       "Soubor „big.mmcr“ je větší než 1\u00A0048\u00A0576 bajtů"},
      {"Cannot read the file: a line is longer than 1048576 bytes",
       "má řádek delší než 1\u00A0048\u00A0576 bajtů"},
      {"Cannot list folder \"rec\". " + std::generic_category().message(EMFILE),
       "Obsah složky „rec“ nelze zjistit: program má otevřeno příliš mnoho souborů."},
      {"Cannot create folder \"rec\". Not a folder",
       "Složku „rec“ nelze vytvořit: v cestě je soubor místo složky."},
      // names written into the record files
      {"Cannot write \"a b\" as Name: a record file cannot hold a blank, a tab, a line end or "
       "any of ; = # [ ]",
       "Text „a b“ nelze uložit do souboru: nesmí obsahovat mezeru"},
      {"Cannot write \"Color\" as Name: a record file would read it back as one of its keys",
       "Text „Color“ nelze uložit do souboru: při čtení by se z něj stal název položky."},
      {"Cannot write \"[\" as SignsFileName: it is no file name", "„[“ není název souboru."},
      {"Cannot write an empty name into PropertiesPositive", "Prázdný název nelze uložit."},
      {"Cannot write \"]\" into PropertiesPositive: it ends a list", "Název „]“ nelze uložit"},
      // map definitions
      {"err", "Soubor se nepodařilo načíst"},
      {"Err", "Záznam v souboru je poškozený"},
      {"Error while loading Sign Visualizations, Landscape Types, Fitness Modificators, "
       "Landscape Sript",
       "Nenačtené části: vizualizace znaků, typy krajin, modifikátory fitness, skript krajiny."},
      {"Error while loading General Map Parameters", "Nenačtené části: obecné parametry mapy."},
      {"Error while saving General Map Parameters, Landscape Sript",
       "Neuložené části: obecné parametry mapy, skript krajiny."},
      {"Sign water Not Found.", "Znak „water“ v definici mapy není."},
      {"Landscape Type \"forest\" Not Found.", "Typ krajiny „forest“ v definici mapy není."},
      {"Error While Reading SignVisualization \"water\".", "Vizualizaci znaku „water“"},
      {"Landscape script node without Count", "u jedné položky chybí počet"},
      {"Landscape script elements out of order", "nejsou ve správném pořadí"},
      {"Landscape script nested deeper than 10000 levels", "hlouběji než do 10\u00A0000 úrovní"},
      {"Cannot read landscape script \"s.mmcs\": Error parsing start element tag",
       "Skript krajiny „s.mmcs“ nelze přečíst: soubor není platný zápis XML."},
      {"Cannot read landscape script \"s.mmcs\": this build reads no landscape scripts",
       "Skript krajiny „s.mmcs“ nelze přečíst: tato verze programu skripty krajiny nečte."},
      {"This build writes no landscape scripts", "neumí ukládat skripty krajiny"},
      {"Out of memory while writing the landscape script", "nestačí paměť počítače"},
      {TMapTooLarge(70000, 2, 3).what(), MapSizeMessage(70000, 2, 3)},
      {"Picture too large: 800000000 x 2", "Obrázek 800\u00A0000\u00A0000 × 2 bodů"},
      // map files: the core's Czech texts, and the reader's texts it replaces by one of them
      {"Bod mimo mapu", "Bod mimo mapu"},
      {"Žádné volné pole.", "Žádné volné pole."},
      {"Během ukládání mapy se vyskytla chyba.", "Během ukládání mapy se vyskytla chyba."},
      {"Vyskytla se chyba během nahrávání mapy ze souboru a.mmap",
       "Vyskytla se chyba během nahrávání mapy ze souboru a.mmap"},
      {"file too short", "Soubor mapy je neúplný."},
      {"read failed", "Soubor mapy se nepodařilo přečíst."},
      {"negative size", "zápornou velikost"},
      {"record too long", "záznam znaku je delší než soubor"},
      {"patch block too short", "chybí v něm část políček"},
      {"no parameters", "Mapa nemá definici."},
      // bird preferences and recordings
      {"Error occured while loading parameters", "Preference ptáků se nepodařilo načíst"},
      {"Error occured while saving parameters", "Preference ptáků se nepodařilo uložit"},
      {TRecordingFolderUsed("rec", "OV3").what(),
       "Ve složce „rec“ už je zaznamenaná jiná simulace (OV3)."},
  };
}

// The core's own Czech texts; the last one matches by its start so that any file name may follow,
// as FilesThatAreMissingOrJunk shows with a temporary path.
bool IsCzechOwnText(const std::string& text) {
  return text == "Bod mimo mapu" || text == "Žádné volné pole." ||
         text == "Během ukládání mapy se vyskytla chyba." ||
         text.starts_with("Vyskytla se chyba během nahrávání mapy ze souboru ");
}

// Every sample must get a sentence of its own rather than the general one, and that sentence must
// hold its Czech part. A Czech text comes back as it is with no details; any other is replaced and
// kept whole in the details.
TEST(CoreMessages, EveryCoreTextHasItsCzechSentence) {
  for (const TCoreText& entry : CoreTexts()) {
    SCOPED_TRACE(entry.text);
    const TUserMessage message = UserMessage(entry.text);
    EXPECT_NE(message.text, UnknownErrorText());
    EXPECT_THAT(message.text, HasSubstr(entry.czech));
    if (IsCzechOwnText(entry.text)) {
      EXPECT_EQ(message.text, entry.text) << "the core's Czech texts pass unchanged";
      EXPECT_EQ(message.details, "");
    } else {
      EXPECT_NE(message.text, entry.text);
      EXPECT_EQ(message.details, entry.text) << "the original stays in the details";
    }
  }
}

// Near misses of known forms must all fall to the general sentence with the text in the details: a
// section list naming an unknown section, a file text cut short, a number text without its last
// word, and the empty text.
TEST(CoreMessages, AnUnknownTextGivesTheGeneralSentenceNeverTheText) {
  for (const std::string text :
       {"Something new went wrong", "", "Error while loading Fitness Modificators, Birds",
        "Cannot open file \"a\"", "'x' is not a valid integer"}) {
    SCOPED_TRACE(text);
    const TUserMessage message = UserMessage(text);
    EXPECT_EQ(message.text, UnknownErrorText());
    EXPECT_EQ(message.details, text);
  }
  // A wrapper still says what it knows; the unknown cause is the general sentence.
  EXPECT_EQ(UserMessage("Error While Adding Birds (Something new). Added 2 Birds.").text,
            "Přidávání ptáků se zastavilo: přidáni 2 ptáci. " + std::string(UnknownErrorText()));
}

// With a requested count the sentence reads "přidáno X z Y" and the noun agrees with Y (1 ptáka,
// 10 ptáků); without one it agrees with the count added: 1 pták, 3 ptáci, 0 and 5 ptáků. Numbers
// of four digits and more get grouped.
TEST(CoreMessages, AddedBirdsAreCountedAgainstTheRequest) {
  const std::string nested = "Error While Adding Birds (Can Not Add Bird (Can Not Nest Bird.).).";
  const struct {
    int added;
    std::optional<int32_t> requested;
    std::string czech;
  } cases[] = {
      {1, 10, "přidáno 1 z 10 ptáků."},
      {0, 1, "přidáno 0 z 1 ptáka."},
      {1234, 5000, "přidáno 1\u00A0234 z 5\u00A0000 ptáků."},
      {0, std::nullopt, "přidáno 0 ptáků."},
      {1, std::nullopt, "přidán 1 pták."},
      {3, std::nullopt, "přidáni 3 ptáci."},
      {5, std::nullopt, "přidáno 5 ptáků."},
  };
  for (const auto& c : cases) {
    const std::string text = nested + " Added " + std::to_string(c.added) + " Birds.";
    EXPECT_EQ(UserMessage(text, {.requestedBirds = c.requested}).text,
              "Na mapě už není volné místo pro hnízdo: " + c.czech +
                  " Pro další ptáky zvyšte v předvolbách mapy „Maximální množství hnízd“ nebo "
                  "vytvořte větší mapu.")
        << text;
  }
}

// Thousands are split by a no-break space, U+00A0, and a minus sign stays before the first group.
TEST(CoreMessages, CzechNumbersGroupThousands) {
  EXPECT_EQ(CzechNumber(0), "0");
  EXPECT_EQ(CzechNumber(999), "999");
  EXPECT_EQ(CzechNumber(1000), "1\u00A0000");
  EXPECT_EQ(CzechNumber(-1234567), "-1\u00A0234\u00A0567");
}

// --- the scan of the core's sources -----------------------------------------------------------
//
// A new text raised in the core must come with a sample above (and so with a rule): every
// string literal that goes into an error's text is looked for in the samples. Literals are
// those in the arguments of Error and of the constructors of its subclasses, with the named
// constants and the text-making functions those arguments use. Texts assembled elsewhere
// (the section names, the TSectionFailures start) are in the samples by hand.

struct TToken {
  // Word covers identifiers and numbers, Text a joined string literal, Mark any other single
  // character.
  enum Kind { Word, Text, Mark } kind;
  std::string text;
};

// Words (numbers among them), string literals (adjacent ones joined) and single marks;
// comments and character literals dropped.
std::vector<TToken> Tokens(const std::string& source) {
  std::vector<TToken> tokens;
  const auto isWord = [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
  };
  std::size_t i = 0;
  while (i < source.size()) {
    const char c = source[i];
    if (std::isspace(static_cast<unsigned char>(c)) != 0) {
      ++i;
    } else if (source.compare(i, 2, "//") == 0) {
      // A line comment ends at the newline; find returns npos on the last line, so min clamps the
      // index to the end.
      i = std::min(source.find('\n', i), source.size());
    } else if (source.compare(i, 2, "/*") == 0) {
      // An unclosed block comment swallows the rest of the source.
      const std::size_t end = source.find("*/", i);
      i = end == std::string::npos ? source.size() : end + 2;
    } else if (c == '"' || c == '\'') {
      std::string text;
      for (++i; i < source.size() && source[i] != c; ++i) {
        // Only \n and \t are translated; any other escaped character is kept as itself, so \"
        // stays inside the literal instead of ending it.
        if (source[i] == '\\') {
          ++i;
          text += source[i] == 'n' ? '\n' : source[i] == 't' ? '\t' : source[i];
        } else {
          text += source[i];
        }
      }
      ++i;
      // A character literal is read to its closing quote, so a quote or bracket inside it cannot
      // start a string or count as a mark, and is then dropped.
      if (c == '\'') continue;
      // Adjacent literals are joined as the compiler joins them, so a message split over source
      // lines is matched as one text.
      if (!tokens.empty() && tokens.back().kind == TToken::Text) {
        tokens.back().text += text;
      } else {
        tokens.push_back({TToken::Text, text});
      }
    } else if (isWord(c)) {
      // A number may hold digit separators: 1'000.
      const bool number = std::isdigit(static_cast<unsigned char>(c)) != 0;
      const std::size_t start = i;
      // Without the separator rule, the ' in 1'000 would open a character literal and swallow the
      // code after it.
      while (i < source.size() &&
             (isWord(source[i]) ||
              (number && source[i] == '\'' && i + 1 < source.size() && isWord(source[i + 1])))) {
        ++i;
      }
      tokens.push_back({TToken::Word, source.substr(start, i - start)});
    } else {
      // A scope operator becomes two : marks, which is why the std::string pattern below starts at
      // the word string.
      tokens.push_back({TToken::Mark, std::string(1, c)});
      ++i;
    }
  }
  return tokens;
}

// An index past the end is simply false, so patterns can look ahead without bounds checks; an
// empty text matches any token of the kind.
bool Is(const std::vector<TToken>& tokens, std::size_t i, TToken::Kind kind,
        const std::string& text = {}) {
  return i < tokens.size() && tokens[i].kind == kind && (text.empty() || tokens[i].text == text);
}

// The index just past the bracket that closes the one at `open`.
std::size_t PastClosing(const std::vector<TToken>& tokens, std::size_t open) {
  const std::string opening = tokens[open].text;
  // Only ( and { are ever passed; any opening other than ( is closed by }.
  const std::string closing = opening == "(" ? ")" : "}";
  int depth = 0;
  for (std::size_t i = open; i < tokens.size(); ++i) {
    if (Is(tokens, i, TToken::Mark, opening)) ++depth;
    if (Is(tokens, i, TToken::Mark, closing) && --depth == 0) return i + 1;
  }
  // An unclosed bracket runs to the end of the tokens.
  return tokens.size();
}

// Reads every .cpp and .h directly in the core folder of the source tree, not its subfolders, and
// tokenizes each file separately, so a token run never crosses from one file into another.
std::vector<std::vector<TToken>> CoreSources() {
  std::vector<std::vector<TToken>> sources;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(ORNAVEL_SOURCE_DIR) / "core")) {
    const std::string extension = entry.path().extension().string();
    if (extension != ".cpp" && extension != ".h") continue;
    std::ifstream file(entry.path());
    std::stringstream text;
    text << file.rdbuf();
    sources.push_back(Tokens(text.str()));
  }
  return sources;
}

// Works in two passes over all files. The first learns the raising classes, the string constants
// and the text-making functions wherever they are defined; the second walks every call to a raiser
// and gathers what its arguments can contribute. A single pass would miss a constant or subclass
// defined in a file read after its use.
std::set<std::string> RaisedLiterals() {
  const std::vector<std::vector<TToken>> sources = CoreSources();
  std::set<std::string> raisers = {"Error"};
  std::map<std::string, std::string> constants;
  std::map<std::string, std::vector<std::string>> textFunctions;
  for (const auto& t : sources) {
    for (std::size_t i = 0; i < t.size(); ++i) {
      // class Name : public Error
      if (Is(t, i, TToken::Word, "class") && Is(t, i + 2, TToken::Mark, ":") &&
          Is(t, i + 3, TToken::Word, "public") && Is(t, i + 4, TToken::Word, "Error")) {
        raisers.insert(t[i + 1].text);
      }
      // name = "…" and name[] = "…"
      std::size_t equals = i + 1;
      // Skipping an empty [] lets a char array such as kText[] = "…" count like a plain constant;
      // any word followed by = and a literal counts, assignments in function bodies included.
      if (Is(t, equals, TToken::Mark, "[") && Is(t, equals + 1, TToken::Mark, "]")) equals += 2;
      if (Is(t, i, TToken::Word) && Is(t, equals, TToken::Mark, "=") &&
          Is(t, equals + 1, TToken::Text)) {
        // A later definition of the same name replaces an earlier one.
        constants[t[i].text] = t[equals + 1].text;
      }
      // std::string Name(…) { … }
      if (Is(t, i, TToken::Word, "string") && Is(t, i + 1, TToken::Word) &&
          Is(t, i + 2, TToken::Mark, "(")) {
        const std::size_t body = PastClosing(t, i + 2);
        // A declaration without a body gives no literals.
        if (!Is(t, body, TToken::Mark, "{")) continue;
        std::vector<std::string>& literals = textFunctions[t[i + 1].text];
        for (std::size_t j = body; j < PastClosing(t, body); ++j) {
          // Every literal in the body counts, including ones that never reach the returned text.
          if (t[j].kind == TToken::Text) literals.push_back(t[j].text);
        }
      }
    }
  }
  std::set<std::string> literals;
  for (const auto& t : sources) {
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
      // Any raiser's name followed by ( counts as a call, whether in a throw or in a constructor
      // with arguments.
      if (!Is(t, i, TToken::Word) || raisers.count(t[i].text) == 0 ||
          !Is(t, i + 1, TToken::Mark, "(")) {
        continue;
      }
      const std::size_t end = PastClosing(t, i + 1);
      for (std::size_t j = i + 2; j < end; ++j) {
        if (t[j].kind == TToken::Text) literals.insert(t[j].text);
        if (t[j].kind != TToken::Word) continue;
        // A constant counts wherever its name appears in the arguments; a text function counts
        // only when it is called, with ( after its name.
        if (const auto constant = constants.find(t[j].text); constant != constants.end()) {
          literals.insert(constant->second);
        }
        if (const auto function = textFunctions.find(t[j].text);
            function != textFunctions.end() && Is(t, j + 1, TToken::Mark, "(")) {
          literals.insert(function->second.begin(), function->second.end());
        }
      }
    }
  }
  return literals;
}

// Glue such as "\". " or " x " says nothing on its own.
bool HasWords(const std::string& literal) {
  int run = 0;
  for (const char c : literal) {
    // Bytes from 0x80 up count as letters, so the UTF-8 bytes of a Czech letter extend a run just
    // as ASCII letters do.
    const bool letter =
        std::isalpha(static_cast<unsigned char>(c)) != 0 || static_cast<unsigned char>(c) >= 0x80;
    run = letter ? run + 1 : 0;
    if (run >= 2) return true;
  }
  return false;
}

TEST(CoreMessages, EveryLiteralTheCoreRaisesIsInASample) {
  const std::set<std::string> literals = RaisedLiterals();
  // The scan itself must see the texts it exists for, directly, through a constant, through a
  // function and through a subclass.
  for (const std::string known : {"No map", "err", "Error occured while loading parameters",
                                  "Landscape script nested deeper than ", "Map too large: ",
                                  "\" already holds a recorded simulation (", " file \""}) {
    EXPECT_EQ(literals.count(known), 1u) << "the scan misses \"" << known << "\"";
  }
  const std::vector<TCoreText> samples = CoreTexts();
  // A literal passes when it is a substring of a sample's whole text, so one sample can cover
  // several literals of one message.
  for (const std::string& literal : literals) {
    if (!HasWords(literal)) continue;
    const bool sampled = std::any_of(samples.begin(), samples.end(), [&](const TCoreText& s) {
      return s.text.find(literal) != std::string::npos;
    });
    EXPECT_TRUE(sampled) << "The core raises a text with \"" << literal
                         << "\" that no sample shows: add a sample above and a Czech sentence "
                            "for it to app/Messages.cpp";
  }
}

// --- errors the core really raises ------------------------------------------------------------

TUserMessage MessageOf(const std::function<void()>& action, const TMessageContext& context = {}) {
  // Runs the action and turns the std::exception it throws into a user message with the given
  // context. If nothing is thrown, the test fails and an empty message comes back, so the checks
  // that follow still run.
  try {
    action();
  } catch (const std::exception& error) {
    return UserMessage(error, context);
  }
  ADD_FAILURE() << "no error";
  return {};
}

// A 3 × 3 map with the given nest limit and every strategy set the same way; with a limit of 1,
// only the first of ten birds finds a nest, as the next test expects.
std::unique_ptr<TModel> SmallModel(int32_t nestLimit) {
  auto model = std::make_unique<TModel>();
  model->MapParameters().Assign(*test::DefinitionBuilder(3, 3).NestLimit(nestLimit).Build());
  model->CreateMap();
  test::SetEveryStrategy(model->PopulationParameters(), {.maxDist = 2, .age = 5, .maxSigns = 3});
  return model;
}

TEST(CoreMessages, BirdsThatFindNoPlaceOrNoMap) {
  auto model = SmallModel(1);
  const TUserMessage full =
      MessageOf([&] { model->AddBirds(TBirdKind::Evo, 10); }, {.requestedBirds = 10});
  EXPECT_THAT(full.text, StartsWith("Na mapě už není volné místo pro hnízdo: přidáno 1 z 10 "
                                    "ptáků. "));
  EXPECT_EQ(full.details,
            "Error While Adding Birds (Can Not Add Bird (Can Not Nest Bird.).). Added 1 Birds.");

  // A model without a map raises the no-map texts both while adding birds and from CheckMap.
  TModel withoutMap;
  EXPECT_THAT(MessageOf([&] { withoutMap.AddBirds(TBirdKind::Hatchery, 3); }).text,
              StartsWith("Ptáky nelze přidat: není načtená žádná mapa."));
  EXPECT_THAT(MessageOf([&] { withoutMap.CheckMap(); }).text, StartsWith(kNoMap));

  test::TempDir folder;
  const struct {
    std::string line;
    std::string czech;
  } lines[] = {
      {"Evo, 1", "chybí poloha ptáka"},
      {"Evo, 9, 9, 0", "Pták leží mimo mapu"},
      {"Evo, 1, y", "„y“ není celé číslo."},
      {"ImprintProb, 1, 1, 0, 0, 0:zz", "Ptáka nelze přidat. „zz“ není číslo."},
  };
  for (const auto& c : lines) {
    // Each bad line is written as a bird file with a CRLF line end and loaded into a fresh model,
    // so no bird from an earlier line is around.
    const std::string file = folder.File("OV1");
    test::WriteFile(file, c.line + "\r\n");
    auto birds = SmallModel(9);
    const TUserMessage message = MessageOf([&] { birds->LoadBirds(file); });
    // The details are printed on failure to show which core text came through.
    EXPECT_THAT(message.text, HasSubstr(c.czech)) << message.details;
    EXPECT_NE(message.text, UnknownErrorText());
  }
}

TEST(CoreMessages, FilesThatAreMissingOrJunk) {
  test::TempDir folder;
  const std::string junk = folder.File("junk");
  test::WriteFile(junk, "GeneralParameters\r\nticks=many; \r\n");
  const std::string missing = folder.File("missing.mmcr");

  TMapParameters definition;
  Tmap map(&definition);
  // Junk given to the map reader yields the core's own Czech text naming the file, which passes
  // with no details.
  const TUserMessage mapLoad = MessageOf([&] { map.LoadFromFile(junk); });
  EXPECT_EQ(mapLoad.text, "Vyskytla se chyba během nahrávání mapy ze souboru " + junk);
  EXPECT_EQ(mapLoad.details, "");

  TPopulationParameters preferences;
  EXPECT_THAT(MessageOf([&] { preferences.LoadFromFile(junk); }).text,
              StartsWith("Preference ptáků se nepodařilo načíst"));

  // The missing file is first read directly, with a size limit of 1000 bytes, and then as a whole
  // map definition, whose failure names the general parameters as the part not loaded.
  EXPECT_THAT(MessageOf([&] { ReadRegularFile(missing, 1000); }).text,
              StartsWith("Soubor „" + missing + "“ nelze otevřít: soubor nebo složka neexistuje."));
  EXPECT_THAT(MessageOf([&] { definition.LoadAll(missing); }).text,
              HasSubstr("Nenačtené části: obecné parametry mapy."));
  EXPECT_THAT(MessageOf([&] { TSignVisualizationsList().LoadFromFile(missing); }).text,
              StartsWith("Soubor se nepodařilo načíst"));

  // A general file whose parts are nowhere.
  const std::string general = folder.File("lone.mmcr");
  // The general file loads, but the four part files it names are absent from the folder, so every
  // part appears in the list of failures.
  test::WriteFile(general,
                  "general parameters\r\nNumberOfSigns=3; MapSizeX=5; MapSizeY=4; MaxNestCnt=20; "
                  "ScriptFileName=s.mmcs; SignsFileName=s.mmsv; FitnessFileName=f.mmfm; "
                  "LandscapesFileName=l.mmlt; \r\n");
  const TUserMessage parts = MessageOf([&] { definition.LoadAll(general); });
  EXPECT_THAT(parts.text, HasSubstr("Nenačtené části: vizualizace znaků, typy krajin, "
                                    "modifikátory fitness, skript krajiny."));
  EXPECT_EQ(parts.details,
            "Error while loading Sign Visualizations, Landscape Types, Fitness "
            "Modificators, Landscape Sript");

  // A size no map may have is told in full, though the reader's text is only "err".
  test::WriteFile(general,
                  "general parameters\r\nNumberOfSigns=3; MapSizeX=70000; MapSizeY=4; "
                  "MaxNestCnt=20; \r\n");
  TGeneralMapParameters sizes;
  const TUserMessage tooLarge = MessageOf([&] { sizes.LoadFromFile(general); });
  EXPECT_EQ(tooLarge.text, MapSizeMessage(70000, 4, 3));
  EXPECT_EQ(tooLarge.details, "err");
}

TEST(CoreMessages, NumbersSizesFoldersAndTypedErrors) {
  // Number parsing errors get a hint with an example after the sentence.
  EXPECT_EQ(MessageOf([] { StrToInt("abc"); }).text,
            "„abc“ není celé číslo. Použijte celé číslo, například 10.");
  EXPECT_THAT(MessageOf([] { StrToFloat("2,5"); }).text, StartsWith("„2,5“ není číslo."));
  EXPECT_THAT(MessageOf([] { StrToBool("snad"); }).text, StartsWith("„snad“ není logická"));

  EXPECT_EQ(MessageOf([] { CheckMapSize(70000, 1, 0); }).text, MapSizeMessage(70000, 1, 0));
  EXPECT_EQ(MapSizeMessage(0, 3, 1),
            "Mapa 0 × 3 políček je příliš malá. Mapa musí mít na každé straně aspoň 1 políčko.");

  test::TempDir recording;
  // An empty OV7 file is enough for the folder to count as holding another recording, and the
  // sentence names it.
  test::WriteFile(recording.File("OV7"), "");
  auto model = SmallModel(9);
  const TUserMessage used =
      MessageOf([&] { model->CheckRecordingFolder(recording.Path().string()); });
  EXPECT_EQ(used.text, "Ve složce „" + recording.Path().string() +
                           "“ už je zaznamenaná jiná simulace (OV7). Simulaci ukládejte do nové "
                           "nebo prázdné složky.");
  // The details keep the core's English text.
  EXPECT_THAT(used.details, StartsWith("The folder \""));

  // Typed errors need no text rules: memory exhaustion and cancellation get fixed sentences, and a
  // TUserError carries its own Czech text and details.
  EXPECT_EQ(UserMessage(std::bad_alloc()).text, "Na tuto operaci nestačí paměť počítače.");
  EXPECT_EQ(UserMessage(TCancelled()).text, "Operace byla přerušena.");
  const TUserMessage own = UserMessage(TUserError("Soubor nelze uložit.", "Cannot write"));
  EXPECT_EQ(own.text, "Soubor nelze uložit.");
  EXPECT_EQ(own.details, "Cannot write");
}

}  // namespace
}  // namespace ornavel
