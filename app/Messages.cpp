/*
 * Turns the core's error texts, mostly English, into Czech sentences for the user, and keeps the
 * core's text as details whenever the sentence differs from it. Translate tries kRules in order.
 * Apply matches a rule's pattern with MatchPattern, which is built on SplitPattern, then shows
 * each hole through ShowHole. ShowHole translates a wrapped {i} text by calling Translate again
 * one level deeper. The sentence then comes from Fill of the rule's template, or from the rule's
 * render function. The exception overload first checks error types that carry their own data, then
 * falls back to the text; a text that no rule matches gets the unknown-error sentence.
 */
#include "app/Messages.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <new>
#include <system_error>
#include <vector>

#include "core/MapFeatures.h"
#include "core/Model.h"

namespace ornavel {

namespace {

// --- holes: the variable parts of a core text ---------------------------------------------------
//
// A pattern is the core's text with holes: {t} any text (a file name, a typed value), {n} a whole
// number, {i} a core text of its own (a wrapped error, translated in turn), {r} the system's
// reason for a file error, {s} the sections of a map definition, {x} the XML reader's problem.

constexpr std::string_view kHoleKinds = "tnirsx";

// Shared by the "No map" and "No Map." rules, so both spellings give the same sentence.
const char kNoMap[] =
    "Není načtená žádná mapa. Nejdřív vytvořte novou mapu nebo nahrajte mapu ze souboru.";
// Appended by NoNestLeft after the count of birds that were added.
const char kNoNestAdvice[] =
    "Pro další ptáky zvyšte v předvolbách mapy „Maximální množství hnízd“ nebo vytvořte větší "
    "mapu.";
// The sentence for std::bad_alloc in the exception overload.
const char kMemory[] = "Na tuto operaci nestačí paměť počítače.";

// Deeper wrappings than the core makes are not unpacked.
constexpr int kMaxNesting = 8;

// Accepts only a whole decimal integer: "-7" gives -7, but " 7", "+7" and "12a" give none
// (from_chars stops early, so last != end). An empty text and a value outside int64
// (result_out_of_range) also give none.
std::optional<int64_t> ReadNumber(std::string_view text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || last != end) return std::nullopt;
  return value;
}

// ": <reason>" for a reason the table knows, else nothing: the sentence stands without it and
// the details keep it.
std::string ReasonClause(std::string_view reason) {
  // Each code's system message is compared with the reason as it stands, and the first equal one
  // wins. EBUSY and ETXTBSY share a Czech text, so either one reads the same.
  static const std::pair<int, const char*> kReasons[] = {
      {ENOENT, "soubor nebo složka neexistuje"},
      {EACCES, "chybí oprávnění"},
      {EPERM, "operace není povolena"},
      {EISDIR, "je to složka"},
      {ENOTDIR, "část cesty není složka"},
      {ENOSPC, "na disku není volné místo"},
      {EDQUOT, "je vyčerpaná kvóta disku"},
      {EFBIG, "soubor by byl příliš velký"},
      {EROFS, "disk je jen pro čtení"},
      {ENAMETOOLONG, "název je příliš dlouhý"},
      {ELOOP, "cesta obsahuje smyčku symbolických odkazů"},
      {EIO, "chyba čtení nebo zápisu na disku"},
      {EMFILE, "program má otevřeno příliš mnoho souborů"},
      {ENFILE, "systém má otevřeno příliš mnoho souborů"},
      {EBUSY, "soubor je právě používán"},
      {ETXTBSY, "soubor je právě používán"},
      {EEXIST, "soubor už existuje"},
      {ENOTEMPTY, "složka není prázdná"},
      {ENOMEM, "nestačí paměť"},
  };
  // A literal reason checked before the table, as no code's message is compared against it.
  if (reason == "Not a folder") return ": v cestě je soubor místo složky";
  for (const auto& [code, czech] : kReasons) {
    if (reason == std::generic_category().message(code)) return std::string(": ") + czech;
  }
  // An empty clause drops the template's {2}: "Soubor „a.txt“ nelze otevřít." ends right after the
  // verb.
  return {};
}

// The Czech names of the failed sections, or none when one is unknown.
std::optional<std::string> SectionList(std::string_view sections) {
  // The section names are matched byte for byte as they stand here.
  static const std::pair<std::string_view, const char*> kSections[] = {
      {"General Map Parameters", "obecné parametry mapy"},
      {"Sign Visualizations", "vizualizace znaků"},
      {"Landscape Types", "typy krajin"},
      {"Fitness Modificators", "modifikátory fitness"},
      {"Landscape Sript", "skript krajiny"},
  };
  std::string list;
  // Splits on ", ": "Landscape Types, Fitness Modificators" gives "typy krajin, modifikátory
  // fitness". One unknown name fails the whole hole, so the rule does not apply.
  while (!sections.empty()) {
    const std::size_t comma = sections.find(", ");
    const std::string_view name = sections.substr(0, comma);
    const auto known = std::find_if(std::begin(kSections), std::end(kSections),
                                    [name](const auto& section) { return section.first == name; });
    if (known == std::end(kSections)) return std::nullopt;
    if (!list.empty()) list += ", ";
    list += known->second;
    // With no ", " left, the view empties and the loop ends after the last name.
    sections = comma == std::string_view::npos ? std::string_view() : sections.substr(comma + 2);
  }
  // An empty sections text fails the hole too, so "Error while loading " followed by nothing
  // matches no sentence of that rule.
  if (list.empty()) return std::nullopt;
  return list;
}

std::string XmlClause(std::string_view problem) {
  // The only problem text this function recognizes; any other becomes the general clause, and the
  // exact problem reaches the user only through the details.
  if (problem == "this build reads no landscape scripts") {
    return ": tato verze programu skripty krajiny nečte";
  }
  return ": soubor není platný zápis XML";
}

// Declared ahead because ShowHole and Translate call each other for wrapped texts.
TUserMessage Translate(std::string_view text, const TMessageContext& context, int depth);

// A hole's text as the Czech sentence shows it; none when the hole cannot hold that text.
std::optional<std::string> ShowHole(char kind, std::string_view text,
                                    const TMessageContext& context, int depth) {
  // Kinds not handled here ('t', and any other) pass the raw text through unchanged.
  switch (kind) {
    case 'n': {
      const std::optional<int64_t> number = ReadNumber(text);
      if (!number) return std::nullopt;
      // Grouped for display: "12345" shows as 12 345 with a no-break space.
      return CzechNumber(*number);
    }
    case 'i':
      // An empty wrapped text fails, so "Can Not Add Bird ()." does not take the {i} rule. A
      // non-empty one always yields text, because Translate never fails.
      if (text.empty()) return std::nullopt;
      // When the inner text matches nothing, the unknown-error sentence is placed inside the outer
      // sentence.
      return Translate(text, context, depth + 1).text;
    case 'r':
      // Never fails: an unknown reason just gives an empty clause.
      return ReasonClause(text);
    case 's':
      return SectionList(text);
    case 'x':
      return XmlClause(text);
    default:
      return std::string(text);
  }
}

// --- rules ------------------------------------------------------------------------------------

struct THole {
  // One of the letters of kHoleKinds.
  char kind;
  // A view into the text being translated; it is valid only during Apply.
  std::string_view raw;
  // The text as the Czech sentence shows it, produced by ShowHole.
  std::string shown;
};

using TRender = std::string (*)(const std::vector<THole>& holes, const TMessageContext& context);

// A core text and its Czech sentence: a template whose {1}, {2}… are the holes as shown, or,
// where a template cannot say it, a function of the holes.
struct TRule {
  std::string_view pattern;
  // A template with {1}…{9}; it is used only when render is null.
  std::string_view czech;
  TRender render = nullptr;
};

// Used only on {n} holes, whose text ShowHole has already read as a number, so the 0 fallback is
// not reached from the rules.
int32_t HoleNumber(const THole& hole) {
  return static_cast<int32_t>(ReadNumber(hole.raw).value_or(0));
}

// "přidáno 1 z 10 ptáků", or the count alone when the front end did not say what was asked.
std::string AddedBirds(const THole& added, const TMessageContext& context) {
  const std::string& count = added.shown;
  if (context.requestedBirds) {
    const int32_t requested = *context.requestedBirds;
    return "přidáno " + count + " z " + CzechNumber(requested) +
           (requested == 1 ? " ptáka" : " ptáků");
  }
  // The raw number chooses the grammatical form, while the shown text supplies the grouped digits.
  const int64_t n = HoleNumber(added);
  if (n == 1) return "přidán 1 pták";
  if (n >= 2 && n <= 4) return "přidáni " + count + " ptáci";
  return "přidáno " + count + " ptáků";
}

// holes[0] is the pattern's only {n}, the count of birds added.
std::string NoNestLeft(const std::vector<THole>& holes, const TMessageContext& context) {
  return "Na mapě už není volné místo pro hnízdo: " + AddedBirds(holes[0], context) + ". " +
         kNoNestAdvice;
}

std::string AddingStopped(const std::vector<THole>& holes, const TMessageContext& context) {
  // holes[0] is the wrapped error, already translated; holes[1] is the count. The cause goes last
  // in the sentence.
  return "Přidávání ptáků se zastavilo: " + AddedBirds(holes[1], context) + ". " + holes[0].shown;
}

std::string MapTooLarge(const std::vector<THole>& holes, const TMessageContext&) {
  // Only the first three numbers are read. The sentence quotes the program's own limits, not the
  // limit numbers in the text.
  return MapSizeMessage(HoleNumber(holes[0]), HoleNumber(holes[1]), HoleNumber(holes[2]));
}

std::string FolderUsed(const std::vector<THole>& holes, const TMessageContext&) {
  // The raw texts keep the folder and file names exactly as the core wrote them.
  return RecordingFolderUsedMessage(std::string(holes[0].raw), std::string(holes[1].raw));
}

// The first rule that matches wins: wrapped texts come before their wrappers' general rules,
// so that the sentence names the cause that matters.
const TRule kRules[] = {
    // --- birds
    {"Error While Adding Birds (Can Not Add Bird (Can Not Nest Bird.).). Added {n} Birds.",
     {},
     NoNestLeft},
    {"Error While Adding Birds (Can Not Add Bird (No Map.).). Added {n} Birds.",
     "Ptáky nelze přidat: není načtená žádná mapa. Nejdřív vytvořte novou mapu nebo nahrajte "
     "mapu ze souboru."},
    {"Error While Adding Birds ({i}). Added {n} Birds.", {}, AddingStopped},
    {"Can Not Add Bird (Can Not Nest Bird.).",
     "Ptáka nelze umístit na mapu: jeho políčko je už obsazené nebo mapa už má nejvyšší povolený "
     "počet hnízd. Zkontrolujte, že ptáci patří k této mapě a že mapa dovoluje dost hnízd."},
    {"Can Not Add Bird (Bod mimo mapu).",
     "Pták leží mimo mapu: záznam ptáků patří k jiné, větší mapě. Nahrajte mapu, ke které "
     "záznam patří."},
    {"Can Not Add Bird (No Map.).",
     "Ptáka nelze přidat: není načtená žádná mapa. Nejdřív vytvořte novou mapu nebo nahrajte "
     "mapu ze souboru."},
    {"Can Not Add Bird ({i}).", "Ptáka nelze přidat. {1}"},
    {"Can Not Nest Bird.",
     "Pták nemá kde zahnízdit: jeho políčko je obsazené nebo mapa už má nejvyšší povolený počet "
     "hnízd."},
    {"No map", kNoMap},
    {"No Map.", kNoMap},
    {"List index out of bounds (2)",
     "Řádek se záznamem ptáka je neúplný: chybí poloha ptáka. Soubor je poškozený, nebo to není "
     "záznam simulace."},
    {"No next item.",
     "Vnitřní chyba programu: seznam ptáků už nemá další řádek. Zkuste akci zopakovat."},
    {"Cancelled", "Operace byla přerušena."},

    // --- numbers typed or read
    {"'{t}' is not a valid integer value",
     "„{1}“ není celé číslo. Použijte celé číslo, například 10."},
    {"'{t}' is not a valid floating point value",
     "„{1}“ není číslo. Použijte číslo, například 2.5."},
    {"'{t}' is not a valid boolean value",
     "„{1}“ není logická hodnota. Použijte 1 (ano) nebo 0 (ne)."},

    // --- files and folders
    {"Cannot open file \"{t}\". {r}",
     "Soubor „{1}“ nelze otevřít{2}. Zkontrolujte název souboru, jeho složku a oprávnění."},
    {"Cannot read file \"{t}\". {r}",
     "Soubor „{1}“ nelze přečíst{2}. Zkontrolujte, že je soubor dostupný, a zkuste to znovu."},
    {"Cannot create file \"{t}\". {r}",
     "Soubor „{1}“ nelze vytvořit{2}. Uložte ho do složky, do které můžete zapisovat."},
    {"Cannot write file \"{t}\". {r}",
     "Do souboru „{1}“ nelze zapsat{2}. Uvolněte místo na disku nebo uložte jinam."},
    {"Cannot replace file \"{t}\". {r}",
     "Soubor „{1}“ nelze nahradit novým{2}. Zvolte jiný název nebo jinou složku."},
    {"Cannot read \"{t}\": not a regular file",
     "„{1}“ není obyčejný soubor (je to například složka nebo zařízení). Vyberte soubor."},
    {"Cannot write \"{t}\": not a regular file",
     "Do „{1}“ nelze ukládat: není to obyčejný soubor, ale například zařízení. Zvolte jiný název "
     "souboru."},
    {"Cannot read \"{t}\": larger than {n} bytes",
     "Soubor „{1}“ je větší než {2} bajtů, takže to nejspíš není soubor tohoto programu. Vyberte "
     "jiný soubor."},
    {"Cannot read the file: a line is longer than {n} bytes",
     "Soubor nelze přečíst: má řádek delší než {1} bajtů, takže to nejspíš není soubor tohoto "
     "programu. Vyberte jiný soubor."},
    {"Cannot list folder \"{t}\". {r}",
     "Obsah složky „{1}“ nelze zjistit{2}. Zkontrolujte, že složka existuje a máte do ní přístup."},
    {"Cannot create folder \"{t}\". {r}", "Složku „{1}“ nelze vytvořit{2}. Zvolte jiné umístění."},

    // --- names and values written into the record files
    {"Cannot write \"{t}\" as {t}: a record file cannot hold a blank, a tab, a line end or any of "
     "; = # [ ]",
     "Text „{1}“ nelze uložit do souboru: nesmí obsahovat mezeru, tabulátor, konec řádku ani znaky "
     "; = # [ ]. Upravte ho."},
    {"Cannot write \"{t}\" as {t}: a record file would read it back as one of its keys",
     "Text „{1}“ nelze uložit do souboru: při čtení by se z něj stal název položky. Zvolte jiný "
     "text."},
    {"Cannot write \"{t}\" as {t}: it is no file name",
     "„{1}“ není název souboru. Zadejte skutečný název souboru."},
    {"Cannot write an empty name into {t}", "Prázdný název nelze uložit. Doplňte chybějící název."},
    {"Cannot write \"]\" into {t}: it ends a list",
     "Název „]“ nelze uložit, protože v souboru ukončuje seznam. Zvolte jiný název."},

    // --- map definitions
    {"err",
     "Soubor se nepodařilo načíst: chybí, je poškozený, nebo nemá správný formát. Vyberte jiný "
     "soubor."},
    {"Err",
     "Záznam v souboru je poškozený: obsahuje neplatnou hodnotu. Opravte soubor nebo vyberte "
     "jiný."},
    {"Error while loading {s}",
     "Definici mapy se nepodařilo načíst celou. Nenačtené části: {1}. Zkontrolujte, že jejich "
     "soubory existují a nejsou poškozené."},
    {"Error while saving {s}",
     "Definici mapy se nepodařilo uložit celou. Neuložené části: {1}. Zkontrolujte, že do složky "
     "můžete zapisovat a na disku je místo."},
    {"Sign {t} Not Found.",
     "Znak „{1}“ v definici mapy není. Přidejte ho do vizualizace znaků, nebo ho přestaňte "
     "používat v typech krajin a modifikátorech fitness."},
    {"Landscape Type \"{t}\" Not Found.",
     "Typ krajiny „{1}“ v definici mapy není. Přidejte ho do typů krajin, nebo ho odstraňte ze "
     "skriptu krajiny."},
    {"Error While Reading SignVisualization \"{t}\".",
     "Vizualizaci znaku „{1}“ se nepodařilo přečíst: záznam je poškozený. Opravte soubor "
     "vizualizace znaků nebo vyberte jiný."},
    {"Landscape script node without Count",
     "Skript krajiny je poškozený: u jedné položky chybí počet. Vyberte jiný soubor skriptu."},
    {"Landscape script elements out of order",
     "Skript krajiny je poškozený: jeho položky nejsou ve správném pořadí. Vyberte jiný soubor "
     "skriptu."},
    {"Landscape script nested deeper than {n} levels",
     "Skript krajiny je vnořený hlouběji než do {1} úrovní. Zmenšete hloubku vnoření."},
    {"Cannot read landscape script \"{t}\": {x}",
     "Skript krajiny „{1}“ nelze přečíst{2}. Vyberte jiný soubor skriptu."},
    {"This build writes no landscape scripts",
     "Tato verze programu neumí ukládat skripty krajiny."},
    {"Out of memory while writing the landscape script",
     "Na uložení skriptu krajiny nestačí paměť počítače. Zavřete jiné programy a zkuste to znovu."},
    {"Map too large: {n} x {n} patches with {n} signs; a map has at most {n} patches per side, "
     "{n} patches, {n} signs and {n} patches x signs",
     {},
     MapTooLarge},
    {"Picture too large: {n} x {n}", "Obrázek {1} × {2} bodů je příliš velký. Zmenšete mapu."},

    // --- map files: the core's own Czech texts stay; the reader's inner texts never leave it
    {"Bod mimo mapu", "Bod mimo mapu"},
    {"Žádné volné pole.", "Žádné volné pole."},
    {"Během ukládání mapy se vyskytla chyba.", "Během ukládání mapy se vyskytla chyba."},
    {"Vyskytla se chyba během nahrávání mapy ze souboru {t}",
     "Vyskytla se chyba během nahrávání mapy ze souboru {1}"},
    {"file too short", "Soubor mapy je neúplný. Vyberte jiný soubor mapy."},
    {"read failed", "Soubor mapy se nepodařilo přečíst. Zkuste to znovu nebo vyberte jiný soubor."},
    {"negative size",
     "Soubor mapy je poškozený: udává zápornou velikost. Vyberte jiný soubor mapy."},
    {"record too long",
     "Soubor mapy je poškozený: záznam znaku je delší než soubor. Vyberte jiný "
     "soubor mapy."},
    {"patch block too short",
     "Soubor mapy je neúplný: chybí v něm část políček. Vyberte jiný soubor mapy."},
    {"no parameters", "Mapa nemá definici. Vytvořte novou mapu."},

    // --- bird preferences and recordings
    {"Error occured while loading parameters",
     "Preference ptáků se nepodařilo načíst: soubor chybí, je poškozený, nebo to není soubor "
     "preferencí (.mbpr). Vyberte jiný soubor."},
    {"Error occured while saving parameters",
     "Preference ptáků se nepodařilo uložit. Zkontrolujte, že do složky můžete zapisovat a na "
     "disku je místo."},
    {"The folder \"{t}\" already holds a recorded simulation ({t}); record into a new or empty "
     "folder",
     {},
     FolderUsed},
};

// Splits a pattern into its literal pieces (one more than its holes) and its hole kinds.
void SplitPattern(std::string_view pattern, std::vector<std::string_view>& pieces,
                  std::string& kinds) {
  // Both outputs are reset, so the caller's vectors can be reused.
  pieces.clear();
  kinds.clear();
  std::size_t start = 0;
  // Stopping at size − 2 keeps pattern[i + 2] in range. A brace pair whose letter is not a hole
  // kind stays literal. For example, "Sign {t} Not Found." gives the pieces "Sign " and " Not
  // Found." with the kinds "t".
  for (std::size_t i = 0; i + 2 < pattern.size(); ++i) {
    if (pattern[i] == '{' && pattern[i + 2] == '}' &&
        kHoleKinds.find(pattern[i + 1]) != std::string_view::npos) {
      pieces.push_back(pattern.substr(start, i - start));
      kinds += pattern[i + 1];
      start = i + 3;
      // Together with the loop's ++i, this moves past the three characters of the hole.
      i += 2;
    }
  }
  // The final piece is always pushed, so pieces always has one more entry than kinds, even when
  // the pattern ends in a hole (an empty piece).
  pieces.push_back(pattern.substr(start));
}

// Matches the text against the pattern. The holes are filled from the right: every piece is the
// last occurrence before what follows it, so the leftmost hole, where the core puts the free
// text (a file name, a wrapped message), takes whatever the fixed tail leaves.
bool MatchPattern(std::string_view pattern, std::string_view text,
                  std::vector<std::pair<char, std::string_view>>& holes) {
  std::vector<std::string_view> pieces;
  std::string kinds;
  SplitPattern(pattern, pieces, kinds);
  holes.assign(kinds.size(), {});
  // A pattern without holes matches only identical text.
  if (kinds.empty()) return text == pattern;
  const std::string_view head = pieces.front();
  const std::string_view tail = pieces.back();
  // The size check keeps head and tail from overlapping. For example, "ab" starts with "ab" and
  // ends with "b", yet it is shorter than 3, so it is rejected.
  if (text.size() < head.size() + tail.size() || !text.starts_with(head) || !text.ends_with(tail)) {
    return false;
  }
  std::string_view rest = text.substr(head.size(), text.size() - head.size() - tail.size());
  // Goes from the last hole down to hole 1; hole 0 takes what is left. Trace: for 'Cannot read
  // "a": larger than 9 bytes', rest is 'a": larger than 9'. The piece '": larger than ' is found
  // at 1, so hole 1 is "9" and hole 0 is "a".
  for (std::size_t k = kinds.size() - 1; k > 0; --k) {
    const std::string_view piece = pieces[k];
    // rfind means a file name that itself contains the piece's text still ends up whole in the
    // earlier hole.
    const std::size_t at = rest.rfind(piece);
    if (at == std::string_view::npos) return false;
    holes[k] = {kinds[k], rest.substr(at + piece.size())};
    rest = rest.substr(0, at);
  }
  holes[0] = {kinds[0], rest};
  return true;
}

std::string Fill(std::string_view czech, const std::vector<THole>& holes) {
  std::string text;
  for (std::size_t i = 0; i < czech.size(); ++i) {
    if (czech[i] == '{' && i + 2 < czech.size() && czech[i + 2] == '}' && czech[i + 1] >= '1' &&
        czech[i + 1] <= '9') {
      const auto index = static_cast<std::size_t>(czech[i + 1] - '1');
      // A placeholder beyond the rule's holes is dropped; other braces are copied as they stand.
      if (index < holes.size()) text += holes[index].shown;
      i += 2;
    } else {
      text += czech[i];
    }
  }
  return text;
}

// Returns none when the pattern does not match or a hole cannot be shown, and Translate then goes
// on to the next rule. The hole kinds therefore also act as checks: "Error while loading {s}" with
// an unknown section is left to later rules.
std::optional<std::string> Apply(const TRule& rule, std::string_view text,
                                 const TMessageContext& context, int depth) {
  std::vector<std::pair<char, std::string_view>> matched;
  if (!MatchPattern(rule.pattern, text, matched)) return std::nullopt;
  std::vector<THole> holes;
  for (const auto& [kind, raw] : matched) {
    std::optional<std::string> shown = ShowHole(kind, raw, context, depth);
    if (!shown) return std::nullopt;
    holes.push_back({kind, raw, std::move(*shown)});
  }
  return rule.render != nullptr ? rule.render(holes, context) : Fill(rule.czech, holes);
}

TUserMessage Translate(std::string_view text, const TMessageContext& context, int depth) {
  const std::string original(text);
  // Deeper than kMaxNesting no rule is tried, so a wrapped text beyond that depth becomes the
  // unknown-error sentence.
  if (depth <= kMaxNesting) {
    for (const TRule& rule : kRules) {
      if (std::optional<std::string> czech = Apply(rule, text, context, depth)) {
        // The details stay empty when the sentence equals the core's text, as with the core's own
        // Czech texts that map to themselves.
        return {*czech, *czech == original ? std::string() : original};
      }
    }
  }
  // The original is kept in the details, which is where the unknown-error sentence sends the user.
  return {std::string(UnknownErrorText()), original};
}

}  // namespace

// The top level of the wrapping, at depth 0.
TUserMessage UserMessage(std::string_view coreText, const TMessageContext& context) {
  return Translate(coreText, context, 0);
}

// The checks run in order. A user error's text is already the sentence; the other error types are
// identified by type, whatever their text says. Only then is the text translated.
TUserMessage UserMessage(const std::exception& error, const TMessageContext& context) {
  const std::string original = error.what();
  const auto withDetails = [&original](std::string text) {
    return TUserMessage{text, text == original ? std::string() : original};
  };
  if (const auto* user = dynamic_cast<const TUserError*>(&error)) {
    // A TUserError's what() is shown as it stands, with the details it carries.
    return {original, user->Details()};
  }
  if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) return withDetails(kMemory);
  if (dynamic_cast<const TCancelled*>(&error) != nullptr) {
    return withDetails("Operace byla přerušena.");
  }
  // These carry what the sentence needs, whatever their text says (the general file's reader
  // raises a map size with its "err").
  if (const auto* tooLarge = dynamic_cast<const TMapTooLarge*>(&error)) {
    return withDetails(MapSizeMessage(tooLarge->sizeX, tooLarge->sizeY, tooLarge->numberOfSigns));
  }
  if (const auto* used = dynamic_cast<const TRecordingFolderUsed*>(&error)) {
    return withDetails(RecordingFolderUsedMessage(used->folder, used->file));
  }
  // Any other error is translated from its what() text.
  return UserMessage(original, context);
}

// Used by Translate for any text that no rule turns into a sentence.
std::string_view UnknownErrorText() {
  return "Operace se nezdařila kvůli neočekávané chybě. Původní popis chyby je uveden "
         "v podrobnostech.";
}

// Either size below 1 gives the too-small sentence, and the sign count is not used. Otherwise the
// too-large sentence quotes the four map limits from the map features.
std::string MapSizeMessage(int32_t sizeX, int32_t sizeY, int32_t numberOfSigns) {
  if (sizeX < 1 || sizeY < 1) {
    return "Mapa " + CzechNumber(sizeX) + " × " + CzechNumber(sizeY) +
           " políček je příliš malá. Mapa musí mít na každé straně aspoň 1 políčko.";
  }
  return "Mapa " + CzechNumber(sizeX) + " × " + CzechNumber(sizeY) + " políček s " +
         CzechNumber(numberOfSigns) + " znaky je příliš velká. Mapa smí mít nejvýše " +
         CzechNumber(kMaxMapSide) + " políček na stranu, " + CzechNumber(kMaxMapPatches) +
         " políček celkem a " + CzechNumber(kMaxMapSigns) +
         " znaků; počet políček krát počet znaků smí být nejvýše " +
         CzechNumber(kMaxMapSignEntries) + ".";
}

std::string RecordingFolderUsedMessage(const std::string& folder, const std::string& file) {
  return "Ve složce „" + folder + "“ už je zaznamenaná jiná simulace (" + file +
         "). Simulaci ukládejte do nové nebo prázdné složky.";
}

// Grouping counts from the right, after the sign. For -1234567: digits is "-1234567", sign is 1
// and count is 7, so a no-break space goes before i = 1 and i = 4, which gives -1 234 567.
// INT64_MIN works too, since std::to_string formats it.
std::string CzechNumber(int64_t value) {
  const std::string digits = std::to_string(value);
  const std::size_t sign = value < 0 ? 1 : 0;
  std::string text = digits.substr(0, sign);
  const std::size_t count = digits.size() - sign;
  for (std::size_t i = 0; i < count; ++i) {
    // A separator goes in whenever the remaining digit count is a multiple of three, except before
    // the first digit.
    if (i > 0 && (count - i) % 3 == 0) text += "\u00A0";
    text += digits[sign + i];
  }
  return text;
}

}  // namespace ornavel
