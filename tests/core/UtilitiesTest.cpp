/*
 * Checks the shared utilities that the rest of the program builds on. It covers the tokenizer, the
 * key-value record reader and writer, real and integer text conversion, colour byte orders, the
 * global linear congruential generator and its derived distributions, and file reading and atomic
 * saving. Records are checked as round trips, with TRecordWriter text fed back through
 * TRecordReader. Real conversions are checked against fixed tables and against std::to_chars and
 * std::from_chars over random bit patterns. The random tests set the global RandSeed themselves
 * and assert both the drawn value and the resulting state, so they fix how many draws each
 * function consumes.
 */
#include "core/Utilities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>

#include "tests/support/TestSupport.h"

namespace ornavel {
namespace {

using ::testing::ElementsAre;

// --- Tparser ----------------------------------------------------------------------------------

struct Token {
  // The token text as NextToken filled it.
  std::string text;
  // NextToken's return value, which is false only for the last token of the text.
  bool more;
  friend bool operator==(const Token&, const Token&) = default;
};

// Gives gtest a readable form of a token when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Token& t) {
  return out << "{\"" << t.text << "\", " << (t.more ? "more" : "end") << "}";
}

// Every token up to and including the one delivered with the end.
std::vector<Token> Tokens(const std::string& text) {
  Tparser parser(text);
  std::vector<Token> tokens;
  for (;;) {
    std::string token;
    const bool more = parser.NextToken(token);
    // The token delivered with false is kept too, which is why text ending in a separator shows a
    // final empty token.
    tokens.push_back({token, more});
    if (!more) return tokens;
  }
}

struct TokenCase {
  std::string text;
  std::vector<Token> tokens;
};

// Shows a case by its input text in gtest's output instead of as raw bytes.
void PrintTo(const TokenCase& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class TparserTest : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TparserTest, SplitsTextIntoTokens) {
  EXPECT_EQ(Tokens(GetParam().text), GetParam().tokens) << "text: " << GetParam().text;
}

// From these cases: a separator run after the last value yields an empty final token, brackets are
// tokens of their own, and '#' ends the current token and starts a comment.
INSTANTIATE_TEST_SUITE_P(
    Examples, TparserTest,
    ::testing::Values(
        TokenCase{"a=1", {{"a", true}, {"1", false}}},
        TokenCase{"a=1; ", {{"a", true}, {"1", true}, {"", false}}},
        TokenCase{"x=[p q]; y=2;",
                  {{"x", true}, {"[", true}, {"p", true}, {"q", true}, {"]", true},
                   {"y", true}, {"2", true}, {"", false}}},
        TokenCase{"x=[];", {{"x", true}, {"[", true}, {"]", true}, {"", false}}},
        TokenCase{"a=1 # note; b=2", {{"a", true}, {"1", true}, {"", false}}},
        TokenCase{"ab#cd", {{"ab", true}, {"", false}}},
        TokenCase{"", {{"", false}}},
        TokenCase{"a[b", {{"a", true}, {"[", true}, {"b", false}}},
        TokenCase{"a 1\tb\n2", {{"a", true}, {"1", true}, {"b", true}, {"2", false}}},
        // A comment ends at CR, not at LF; brackets inside it are swallowed too.
        TokenCase{"a#x]y\rb", {{"a", true}, {"b", false}}},
        TokenCase{"a#x\nb", {{"a", true}, {"", false}}},
        TokenCase{"Name=dub_č;", {{"Name", true}, {"dub_č", true}, {"", false}}}));

TEST(Tparser, SeparatorsAreInterchangeable) {
  // '=', ';' and whitespace all split tokens the same way, so these texts produce identical token
  // lists.
  EXPECT_EQ(Tokens("a=1;b=2"), Tokens("a 1 b 2"));
  EXPECT_EQ(Tokens("a=1;b=2"), Tokens("a=1; b=2"));
}

// --- Record reader and writer ----------------------------------------------------------------

TEST(RecordText, WriterAndReaderRoundTrip) {
  // The writer chains calls, ending each pair with "; ", and writes true as -1.
  const std::string text = TRecordWriter()
                               .String("name", "oak")
                               .Integer("count", -12)
                               .Real("mean", 2.5)
                               .Boolean("on", true)
                               .Boolean("off", false)
                               .List("items", {"p", "q"})
                               .List("none", {})
                               .Text();
  EXPECT_EQ(text,
            "name=oak; count=-12; mean=2.5; on=-1; off=0; items=[p q]; none=[]; ");

  std::string name;
  int32_t count = 0;
  double mean = 0;
  bool on = false, off = true;
  std::vector<std::string> items, none;
  TRecordReader r(text);
  // NextKey advances to the next key token. Is compares it, and the typed readers consume the
  // value that follows. Keys that are not matched here are skipped by the loop.
  while (r.NextKey()) {
    if (r.Is("name")) name = r.String();
    else if (r.Is("count")) count = r.Integer();
    else if (r.Is("mean")) mean = r.Real();
    else if (r.Is("on")) on = r.Boolean();
    else if (r.Is("off")) off = r.Boolean();
    else if (r.Is("items")) r.List(items);
    else if (r.Is("none")) r.List(none);
  }
  EXPECT_EQ(name, "oak");
  EXPECT_EQ(count, -12);
  EXPECT_EQ(mean, 2.5);
  EXPECT_TRUE(on);
  EXPECT_FALSE(off);
  EXPECT_THAT(items, ElementsAre("p", "q"));
  EXPECT_TRUE(none.empty());
}

// Reads the keys "a" (integer) and "l" (list) and records every key token it saw.
struct SmallRecord {
  int32_t a = 0;
  std::vector<std::string> l;
  std::vector<std::string> keys;
  // Collects every token that NextKey treated as a key, so the tests can show how the reader
  // realigns after unknown keys.
  explicit SmallRecord(const std::string& text) {
    TRecordReader r(text);
    while (r.NextKey()) {
      keys.push_back(r.Key());
      if (r.Is("a")) a = r.Integer();
      else if (r.Is("l")) r.List(l);
    }
  }
};

TEST(RecordText, UnknownKeyIsPassedOverTokenByToken) {
  // "x" is unknown, so its value "y" is read as the next key and passed over in turn.
  const SmallRecord record("x=y; a=7; b=5;");
  EXPECT_EQ(record.a, 7);
  // After the unknown "b", the value "5" is taken as a key, and the empty token after the trailing
  // separator is the last key seen.
  EXPECT_THAT(record.keys, ElementsAre("x", "y", "a", "b", "5", ""));
  // A value that happens to equal a known key is taken as that key.
  EXPECT_THROW(SmallRecord("x=a; a=7;"), Error);
}

TEST(RecordText, ListLeftOpenEndsWithTheRecord) {
  // An unclosed list takes every item up to the end of the text. A value without a bracket is not
  // a list and leaves it empty.
  EXPECT_THAT(SmallRecord("l=[p q").l, ElementsAre("p", "q"));
  EXPECT_THAT(SmallRecord("l=[p q ").l, ElementsAre("p", "q"));
  EXPECT_THAT(SmallRecord("l=p; a=3;").l, ::testing::IsEmpty());
}

TEST(RecordText, KeyAtTheEndReadsAnEmptyValue) {
  // A key at the very end has an empty value. Reading that as an integer throws, while an unknown
  // key is simply passed over.
  EXPECT_THROW(SmallRecord("a=1; a"), Error);
  EXPECT_EQ(SmallRecord("a=1; b").a, 1);
}

TEST(RecordText, EmptyTextValueKeepsTheNextKey) {
  constexpr std::array<std::string_view, 2> keys = {"first", "second"};
  std::string first = "unchanged", second = "unchanged";
  TRecordReader r("first=; second=x; ");
  while (r.NextKey()) {
    // With the list of known keys, an empty value is recognised when the next token is itself a
    // key. That token is then left for NextKey, so "second" is still read.
    if (r.Is("first")) first = r.String(keys);
    else if (r.Is("second")) second = r.String(keys);
  }
  EXPECT_EQ(first, "");
  EXPECT_EQ(second, "x");
}

TEST(RecordText, FitsRecordValueRefusesWhatDoesNotReadBack) {
  // Whatever it accepts comes back whole; it refuses every value that does not, and control
  // characters besides.
  constexpr std::array<std::string_view, 1> keys = {"folder"};
  // The values mix ordinary names with ones holding separators, comment and bracket characters,
  // leading blanks and control characters.
  for (const std::string value : {"out/run", "C:\\data\\x", "vysoká_tráva", "", "my run", "a;b",
                                  "a=b", "a#b", "a[b", "a]b", "a\tb", " lead", "a\x01", "b\x7F"}) {
    std::string read = "(none)";
    TRecordReader r(TRecordWriter().String("folder", value).Text());
    while (r.NextKey()) {
      if (r.Is("folder")) read = r.String(keys);
    }
    const bool control = value.find_first_of("\x01\x7F") != std::string::npos;
    // FitsRecordValue must be true exactly when the value reads back unchanged and contains
    // neither control character.
    EXPECT_EQ(FitsRecordValue(value), read == value && !control) << '"' << value << '"';
  }
}

TEST(RecordText, WritersRefuseNamesThatWouldReadBackDifferent) {
  constexpr std::array<std::string_view, 2> keys = {"name", "folder"};
  // Name checks the value against the record rules and the given keys. Valid values, the empty one
  // included, are written as plain pairs.
  EXPECT_EQ(TRecordWriter().Name("folder", "out/run", keys).Text(), "folder=out/run; ");
  EXPECT_EQ(TRecordWriter().Name("folder", "", keys).Text(), "folder=; ");
  EXPECT_EQ(TRecordWriter().NameList("signs", {"a", "b"}).Text(), "signs=[a b]; ");
  // Returns the error text a write throws, or "written" when it succeeds, so each refusal message
  // can be compared exactly.
  const auto refusal = [&](auto write) {
    try {
      write();
    } catch (const Error& e) {
      return std::string(e.what());
    }
    return std::string("written");
  };
  EXPECT_EQ(refusal([&] { TRecordWriter().Name("folder", "out/my run", keys); }),
            "Cannot write \"out/my run\" as folder: a record file cannot hold a blank, a tab, a "
            "line end or any of ; = # [ ]");
  // A value equal to one of the keys would be read back as that key, so it is refused with its own
  // message.
  EXPECT_EQ(refusal([&] { TRecordWriter().Name("folder", "name", keys); }),
            "Cannot write \"name\" as folder: a record file would read it back as one of its keys");
  EXPECT_EQ(refusal([&] {
              TRecordWriter().NameList("signs", {"a", "b]"});
            }),
            "Cannot write \"b]\" as signs: a record file cannot hold a blank, a tab, a line end or "
            "any of ; = # [ ]");
  // Inside a list an empty item and a lone "]" are refused, since the first cannot be written as
  // an item and the second would end the list.
  EXPECT_EQ(refusal([&] {
              TRecordWriter().NameList("signs", {"a", ""});
            }),
            "Cannot write an empty name into signs");
  EXPECT_EQ(refusal([&] { TRecordWriter().NameList("signs", {"]"}); }),
            "Cannot write \"]\" into signs: it ends a list");
  // A lone bracket is a token of its own, which a reader may have delivered as a value: it reads
  // back, and is written.
  EXPECT_EQ(TRecordWriter().Name("Name", "]", keys).Text(), "Name=]; ");
  // A lone "[" inside a list is written as is, giving "[[]".
  EXPECT_EQ(TRecordWriter().NameList("signs", {"["}).Text(), "signs=[[]; ");
  // A name read from a file holds no separator, but may hold another control character: it is
  // written, since it reads back.
  EXPECT_EQ(TRecordWriter().Name("Name", "a\x01", keys).Text(), "Name=a\x01; ");

  // RecordValueProblem returns an empty string for an acceptable value and the reason text
  // otherwise. Unlike Name, it refuses any control character.
  EXPECT_EQ(RecordValueProblem("out/run", keys), "");
  EXPECT_EQ(RecordValueProblem("a\x01", keys),
            "a record file cannot hold a blank, a control character or any of ; = # [ ]");
  EXPECT_EQ(RecordValueProblem("folder", keys),
            "a record file would read it back as one of its keys");
}

TEST(RecordText, ListWritingOfOddItems) {
  // Per these cases, an empty list is "[]", and items that are empty or hold a blank get spaces
  // around them in the written text.
  EXPECT_EQ(FormatList({}), "[]");
  EXPECT_EQ(FormatList({"a", "b"}), "[a b]");
  EXPECT_EQ(FormatList({""}), "[  ]");
  EXPECT_EQ(FormatList({"a b"}), "[ a  b ]");
  EXPECT_EQ(FormatList({"x", "a b"}), "[x  a  b ]");
  EXPECT_EQ(FormatList({"a", "", "b"}), "[a  b]");
}

// --- Numbers ---------------------------------------------------------------------------------

TEST(Numbers, RealFormat) {
  // FormatReal writes up to 15 significant digits. It switches to E notation below 1e-5 and from
  // 1e15 up, and writes negative zero as "0".
  const std::pair<double, const char*> cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {0.5, "0.5"},
      {-2.25, "-2.25"},
      {100.0, "100"},
      {1e-5, "0.00001"},
      {9.99999999999999e-6, "9.99999999999999E-6"},
      {9.999999999999999e-6, "0.00001"},  // rounds up to 1E-5 at 15 digits
      {1.5e-7, "1.5E-7"},
      {1e15, "1E15"},
      {999999999999999.0, "999999999999999"},
      {999999999999999.9, "1E15"},
      {-1.25e20, "-1.25E20"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {0.1 + 0.2, "0.3"},
      {123456789012345678.0, "1.23456789012346E17"},
      {53.2333333333333333, "53.2333333333333"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatReal(value), text) << value;
}

TEST(Numbers, IntegerConversion) {
  EXPECT_EQ(StrToInt("0"), 0);
  EXPECT_EQ(StrToInt("-17"), -17);
  // A leading plus sign is accepted, and both ends of the 32-bit range are read exactly.
  EXPECT_EQ(StrToInt("+5"), 5);
  EXPECT_EQ(StrToInt("2147483647"), 2147483647);
  EXPECT_EQ(StrToInt("-2147483648"), INT32_MIN);
  // Refused: empty text, a lone sign, fractions, surrounding blanks, values one past either end of
  // the range, hexadecimal and letters.
  for (const char* bad : {"", "-", "1.5", " 1", "1 ", "2147483648", "-2147483649", "0x10", "abc"}) {
    int32_t ignored = 0;
    EXPECT_FALSE(TryStrToInt(bad, ignored)) << bad;
  }
  try {
    StrToInt("abc");
    FAIL();
  } catch (const Error& e) {
    // A failed StrToInt throws Error with the text quoted in its message.
    EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
  }
}

TEST(Numbers, RealConversion) {
  const std::pair<const char*, double> good[] = {
      {"2.5", 2.5}, {"-3", -3}, {"+1e3", 1000}, {"1.5E-7", 1.5e-7}, {".5", 0.5}, {"5.", 5},
      {"0.1", 0.1}, {"1e+2", 100}};
  for (const auto& [text, value] : good) EXPECT_EQ(StrToFloat(text), value) << text;
  // No infinity or NaN words, no comma decimal point, no blanks, no incomplete exponent, and no
  // value that overflows the double range.
  for (const char* bad : {"", ".", "1,5", "1e", "inf", "nan", " 1", "1 ", "--1", "1e999"}) {
    double ignored = 0;
    EXPECT_FALSE(TryStrToFloat(bad, ignored)) << bad;
  }
  try {
    StrToFloat("abc");
    FAIL();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid floating point value");
  }
}

// Where the shortest digits, the 15-digit rounding and the range of doubles meet. The texts are
// those the program has always written.
TEST(Numbers, RealFormatAtTheEdges) {
  // The doubles just below the two notation thresholds, which round up to the threshold at 15
  // digits.
  const double below1e5 = std::nextafter(1e-5, 0.0);
  const double below1e15 = std::nextafter(1e15, 0.0);
  const double denormalMin = std::numeric_limits<double>::denorm_min();
  const std::pair<double, const char*> cases[] = {
      {denormalMin, "4.94065645841247E-324"},  // shortest would be 5E-324
      {-denormalMin, "-4.94065645841247E-324"},
      {3 * denormalMin, "1.48219693752374E-323"},
      {1e-320, "9.99988867182683E-321"},
      {2.2250738585072009e-308, "2.2250738585072E-308"},  // largest denormal
      {2.2250738585072014e-308, "2.2250738585072E-308"},  // smallest normal
      {std::numeric_limits<double>::max(), "1.79769313486232E308"},
      {-std::numeric_limits<double>::max(), "-1.79769313486232E308"},
      {1e308, "1E308"},
      {1e-300, "1E-300"},
      {1.5e300, "1.5E300"},
      {1e22, "1E22"},
      {1e23, "1E23"},  // 9.9999999999999992E22 as a double
      {below1e5, "0.00001"},
      {9.99999999999995e-6, "9.99999999999995E-6"},
      {9.999999999999949e-6, "9.99999999999995E-6"},
      {0.000015, "0.000015"},
      {-2.5e-6, "-2.5E-6"},
      {0.000123456789012345678, "0.000123456789012346"},
      {below1e15, "1E15"},
      {999999999999999.4, "999999999999999"},
      // Exact ties at the 16th digit round to even.
      {999999999999999.5, "1E15"},
      {999999999999998.5, "999999999999998"},
      {1000000000000005.0, "1E15"},
      {1000000000000015.0, "1.00000000000002E15"},
      {123456789012345.5, "123456789012346"},
      {123456789012344.5, "123456789012344"},
      {9007199254740993.0, "9.00719925474099E15"},
      {1.0000000000000002, "1"},
      {0.9999999999999999, "1"},
      {12345.678901234567, "12345.6789012346"},
      {1.0 / 7.0, "0.142857142857143"},
      {4.35, "4.35"},
      {1e100, "1E100"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(FormatReal(value), text) << value;
}

// Reading is correctly rounded down to the smallest denormal, zero mantissas accept any exponent,
// and digits beyond double precision still decide ties.
TEST(Numbers, RealReadingAtTheEdges) {
  const double denormalMin = std::numeric_limits<double>::denorm_min();
  const std::pair<const char*, double> good[] = {
      {"4.9e-324", denormalMin},
      {"2.4703282292062328e-324", denormalMin},  // just above half the smallest denormal
      {"2.2250738585072011e-308", 2.2250738585072009e-308},
      {"1.7976931348623158e308", std::numeric_limits<double>::max()},
      {"0e999999", 0.0},
      {"0e99999999999999999999", 0.0},
      {"9007199254740993", 9007199254740992.0},  // a tie: to even
      {"9007199254740993.0000000000000000000000001", 9007199254740994.0},
      {"0.1000000000000000055511151231257827021181583404541015625", 0.1},
      {"123456789012345678901234567890e-10", 1.2345678901234567e19},
      {"000000000000000000000000000000000000001.5", 1.5},
      {".5e1", 5.0},
      {"1E15", 1e15},
      {"9.99999999999999E-6", 9.99999999999999e-6},
  };
  for (const auto& [text, value] : good) {
    // The output starts at a sentinel so that a success that leaves it unset would show.
    double read = -7;
    EXPECT_TRUE(TryStrToFloat(text, read)) << text;
    EXPECT_EQ(read, value) << text;
  }
  double negativeZero = 1;
  EXPECT_TRUE(TryStrToFloat("-0.0e-5", negativeZero));
  // A negative zero keeps its sign through reading.
  EXPECT_TRUE(negativeZero == 0 && std::signbit(negativeZero));

  // Beyond the doubles either way: refused, not read as infinity or as zero.
  for (const char* bad : {"1e400", "-1e400", "1e-400", "-1e-400", "2.4703282292062327e-324",
                          "1.7976931348623159e308", "1e-99999999999999999999"}) {
    double untouched = -7;
    EXPECT_FALSE(TryStrToFloat(bad, untouched)) << bad;
    // A refused text leaves the output variable untouched.
    EXPECT_EQ(untouched, -7) << bad;
  }
}

// The significant digits of a number's text, without the zeros around them, and the decimal
// exponent of the first; so that texts in different notations compare.
std::pair<std::string, int> SignificantDigits(std::string_view text) {
  if (!text.empty() && text[0] == '-') text.remove_prefix(1);
  int exponent = 0;
  if (const auto e = text.find_first_of("eE"); e != std::string_view::npos) {
    exponent = std::stoi(std::string(text.substr(e + 1)));
    text = text.substr(0, e);
  }
  const auto point = std::min(text.find('.'), text.size());
  std::string digits(text.substr(0, point));
  if (point < text.size()) digits += text.substr(point + 1);
  const auto first = std::min(digits.find_first_not_of('0'), digits.size());
  exponent += static_cast<int>(point) - 1 - static_cast<int>(first);
  digits = digits.substr(first);
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  return {digits, exponent};
}

// The standard library's exact conversions of this compiler stand as the reference: 15 digits
// correctly rounded, and reading correctly rounded with the same range errors.
TEST(Numbers, RealTextAgreesWithTheStandardLibrary) {
  // from_chars takes no plus sign, so the sign is stripped here and a minus applied afterwards. An
  // out-of-range error or unread trailing characters count as a refusal.
  const auto readStandard = [](const std::string& text, double& value) {
    const char* const begin = text.data() + (text[0] == '-' || text[0] == '+' ? 1 : 0);
    const char* const end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(begin, end, value, std::chars_format::general);
    if (error != std::errc() || ptr != end) return false;
    if (text[0] == '-') value = -value;
    return true;
  };
  // Compares the bit patterns so that a zero of the wrong sign, or any off-by-one-ulp result,
  // fails.
  const auto bits = [](double value) {
    uint64_t u = 0;
    std::memcpy(&u, &value, sizeof u);
    return u;
  };
  std::mt19937_64 random(2024);
  char buffer[64];
  for (int i = 0; i < 100000; ++i) {
    uint64_t pattern = random();
    // Clearing the exponent bits keeps only the sign and mantissa, so a quarter of the samples are
    // denormal; an all-zero mantissa gives zero, which is skipped.
    if (i % 4 == 0) pattern &= 0x800fffffffffffff;  // a denormal
    double value = 0;
    std::memcpy(&value, &pattern, sizeof value);
    if (!std::isfinite(value) || value == 0) continue;

    // Scientific notation with 14 digits after the point gives the 15 correctly rounded
    // significant digits that FormatReal must match.
    const auto rounded =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    ASSERT_EQ(SignificantDigits(FormatReal(value)),
              SignificantDigits(std::string_view(buffer, rounded.ptr - buffer)))
        << FormatReal(value);

    // The shortest text that reads back as the value is one reading case.
    std::vector<std::string> texts{
        std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr)};
    // A run of digits, perhaps with a point, and an exponent reaching past either end.
    std::string digits = random() % 2 ? "-" : "";
    const int length = 1 + static_cast<int>(random() % 25);
    const int point = static_cast<int>(random() % (length + 1));
    for (int d = 0; d < length; ++d) {
      if (d == point) digits += '.';
      digits += static_cast<char>('0' + random() % 10);
    }
    // The other is a random digit run with an exponent from -350 to 349, which reaches beyond both
    // ends of the double range.
    texts.push_back(digits + "e" + std::to_string(static_cast<int>(random() % 700) - 350));
    for (const std::string& text : texts) {
      double ours = -7;
      double standard = -7;
      const bool standardReads = readStandard(text, standard);
      ASSERT_EQ(TryStrToFloat(text, ours), standardReads) << text;
      if (standardReads) {
        ASSERT_EQ(bits(ours), bits(standard)) << text;
      }
    }
  }
}

TEST(Numbers, BooleanConversion) {
  // Any numeric text other than zero is true, and the words are matched without regard to case.
  for (const char* yes : {"-1", "1", "2.5", "True", "TRUE", "true"}) EXPECT_TRUE(StrToBool(yes));
  for (const char* no : {"0", "0.0", "False", "fAlSe"}) EXPECT_FALSE(StrToBool(no));
  EXPECT_THROW(StrToBool("yes"), Error);
  EXPECT_THROW(StrToBool(""), Error);
}

TEST(Numbers, RoundingHalfToEven) {
  // Exact halves go to the even neighbour, in both signs.
  const std::pair<double, double> cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},     {-0.5, 0},
                                             {-1.5, -2}, {42.5, 42}, {43.5, 44},   {0.49999, 0},
                                             {76.5, 76}, {127.5, 128}, {178.5, 178}};
  for (const auto& [value, rounded] : cases) EXPECT_EQ(RoundHalfEven(value), rounded) << value;
  // Out-of-range results clamp to the int32 limits, and NaN gives 0.
  EXPECT_EQ(RoundToInt32(1e20), INT32_MAX);
  EXPECT_EQ(RoundToInt32(-1e20), INT32_MIN);
  EXPECT_EQ(RoundToInt32(std::nan("")), 0);
}

// --- Colours ---------------------------------------------------------------------------------

TEST(Colors, Conversions) {
  TRGBColor red;
  // A colour reference holds red in its low byte, so 255 is pure red, while ToPixel writes the
  // bytes in blue, green, red order.
  red.SetColorRef(255);
  EXPECT_EQ(red, TRGBColor(255, 0, 0));
  EXPECT_EQ(red.ToColorRef(), 255u);
  uint8_t pixel[3];
  red.ToPixel(pixel);
  EXPECT_THAT(pixel, ElementsAre(0, 0, 255));

  // The default colour is white, 0xFFFFFF, whose inversion is 0.
  EXPECT_EQ(TRGBColor().ToColorRef(), 16777215u);
  EXPECT_EQ(TRGBColor().InvertedColorRef(), 0u);

  // CreateFromRGB reads the bytes the other way round from SetColorRef, so 255 is blue here.
  const TRGBColor fromRGB = TRGBColor::CreateFromRGB(255);
  EXPECT_EQ(fromRGB, TRGBColor(0, 0, 255));

  TRGBColor green;
  green.SetColorRef(32768);
  EXPECT_EQ(green, TRGBColor(0, 128, 0));
  green.SetColorRef(0xFF00FF00u);  // higher bits are ignored
  EXPECT_EQ(green, TRGBColor(0, 255, 0));

  TRGBColor::MakePixel(1, 2, 3, pixel);
  // MakePixel also stores its three arguments in reverse order.
  EXPECT_THAT(pixel, ElementsAre(3, 2, 1));
}

// --- Random numbers --------------------------------------------------------------------------

TEST(Random, GeneratorFollowsItsDefinition) {
  // Each draw first advances the state to state × 134775813 + 1, then scales it: from seed 0 the
  // state becomes 1, and 1 × 100 >> 32 gives 0.
  RandSeed = 0;
  EXPECT_EQ(Random(100), 0);
  EXPECT_EQ(RandSeed, 1u);
  EXPECT_EQ(Random(100), 3);  // 134775814 × 100 >> 32
  EXPECT_EQ(RandSeed, 134775814u);

  RandSeed = 12345;
  EXPECT_EQ(Random(1000), 385);
  RandSeed = 0xFFFFFFFFu;
  // 0xFFFFFFFF × 134775813 + 1 wraps to 4160191484, and 4160191484 × 10 >> 32 is 9.68…, giving 9.
  EXPECT_EQ(Random(10), 9);
  EXPECT_EQ(RandSeed, 4160191484u);

  RandSeed = 0;
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(RandSeed, 1u) << "Random(0) still advances the state";

  RandSeed = 0;
  // The real-valued draw is the new state divided by 2^32, so from seed 0 it is 1 / 2^32.
  EXPECT_EQ(Random(), 1.0 / 4294967296.0);
}

TEST(Random, RangeDrawsOnceAndExcludesTheUpperEnd) {
  RandSeed = 9;
  // An empty range still takes one draw, which the state check proves.
  EXPECT_EQ(RandomRange(5, 5), 5);
  EXPECT_EQ(RandSeed, 9u * 134775813u + 1u);
  for (uint32_t seed = 0; seed < 200; ++seed) {
    RandSeed = seed;
    // The ends may come in either order. The lower one is included and the upper one excluded, so
    // (2, 0) gives 0 or 1.
    const int32_t up = RandomRange(2, 0);
    EXPECT_TRUE(up == 0 || up == 1);
    const int32_t down = RandomRange(-3, 4);
    EXPECT_TRUE(down >= -3 && down < 4);
  }
}

TEST(Random, GaussTakesTwoDraws) {
  RandSeed = 0;
  // Two draws from seed 0 leave the state at 1 and then 134775814.
  EXPECT_DOUBLE_EQ(GaussRandom(), 6.5313954213343335);
  EXPECT_EQ(RandSeed, 134775814u);
  RandSeed = 42;
  EXPECT_DOUBLE_EQ(GaussRandom(), 1.0868423795915447);
  EXPECT_EQ(RandSeed, 3768653856u);
}

TEST(Random, PoissonTakesOneDrawPerTurn) {
  RandSeed = 99;
  EXPECT_EQ(PoissonRandom(0), 0);
  // Even with mean 0, one draw is taken.
  EXPECT_EQ(RandSeed, 457903600u) << "mean 0 takes exactly one draw";
  RandSeed = 7;
  EXPECT_EQ(PoissonRandom(3.0), 2);
  EXPECT_EQ(RandSeed, 1081369482u);
  RandSeed = 5;
  EXPECT_EQ(PoissonRandom(2.5), 1);
  EXPECT_EQ(RandSeed, 771902595u);
  // draws = count + 1, whatever the seed
  for (uint32_t seed = 0; seed < 100; ++seed) {
    RandSeed = seed;
    const int32_t count = PoissonRandom(4.0);
    uint32_t expected = seed;
    // The expected state is rebuilt by applying the generator step count + 1 times.
    for (int32_t i = 0; i <= count; ++i) expected = expected * 134775813u + 1u;
    EXPECT_EQ(RandSeed, expected);
  }
}

TEST(Random, PoissonWithAHugeMeanEnds) {
  RandSeed = 1;
  // The test only requires that a very large mean returns, with a plausible count.
  EXPECT_GT(PoissonRandom(5000.0), 100);
}

// --- Files -----------------------------------------------------------------------------------

TEST(Files, LinesEndAtLfWithOptionalCr) {
  // Lines end at LF with an optional CR before it. A lone CR stays inside the line, and a final
  // line end adds no empty line.
  EXPECT_THAT(SplitLines("a\r\nb\nc"), ElementsAre("a", "b", "c"));
  EXPECT_THAT(SplitLines("a\r\n\r\nb\r\n"), ElementsAre("a", "", "b"));
  EXPECT_THAT(SplitLines("a\rb\r\n"), ElementsAre("a\rb"));
  EXPECT_TRUE(SplitLines("").empty());
}

TEST(Files, RecordPairsAndAMissingLastRecord) {
  test::TempDir dir;
  // The file mixes CRLF and LF endings, and its last header has no record line after it.
  test::WriteFile(dir.File("r.txt"), "h1\r\nrec1\r\nh2\nrec2\nh3\r\n");
  std::vector<std::pair<std::string, std::string>> pairs;
  ForEachRecordPair(dir.File("r.txt"), [&](const std::string& header, const std::string& record) {
    pairs.emplace_back(header, record);
  });
  // A header without a record is delivered with an empty record.
  EXPECT_THAT(pairs, ElementsAre(std::make_pair("h1", "rec1"), std::make_pair("h2", "rec2"),
                                 std::make_pair("h3", "")));
  const auto none = [](const std::string&, const std::string&) {};
  EXPECT_THROW(ForEachRecordPair(dir.File("missing.txt"), none), Error);
  // A missing file and a folder both throw.
  EXPECT_THROW(ForEachRecordPair(dir.Path().string(), none), Error) << "a folder is no empty file";
}

// Every line of the file, read through TLineReader.
std::vector<std::string> FileLines(const std::string& fileName) {
  TLineReader reader(fileName);
  std::vector<std::string> lines;
  std::string line;
  while (reader.ReadLine(line)) lines.push_back(line);
  return lines;
}

TEST(Files, LineReaderAgreesWithSplitLinesAcrossItsBuffer) {
  test::TempDir dir;
  // The 200000-character line exceeds one read of the file, so line ends must be found across
  // buffer refills.
  const std::string wide(200000, 'w');  // longer than one read of the file
  for (const std::string& text :
       {std::string(), std::string("a\r\nb\nc"), std::string("a\r\n\r\nb\r\n"),
        std::string("a\rb\r\n"), std::string("end\r"), "x\n" + wide + "\r\ny\n" + wide}) {
    test::WriteFile(dir.File("t.txt"), text);
    // SplitLines is the reference for every text, including an empty file and a file ending in a
    // lone CR.
    EXPECT_EQ(FileLines(dir.File("t.txt")), SplitLines(text)) << text.substr(0, 20);
  }
}

TEST(Files, LinesLongerThanAnyRealFileAreRefused) {
  test::TempDir dir;
  // A line of exactly kMaxLineLength bytes is read. One byte more is refused with an error
  // containing "longer than", with or without CRLF around it.
  const std::string longest(kMaxLineLength, 'x');
  test::WriteFile(dir.File("longest.txt"), "a\n" + longest + "\nb");
  EXPECT_THAT(FileLines(dir.File("longest.txt")), ElementsAre("a", longest, "b"));
  for (const std::string& text : {longest + "y", "a\r\n" + longest + "y\r\nb\r\n"}) {
    test::WriteFile(dir.File("long.txt"), text);
    try {
      FileLines(dir.File("long.txt"));
      ADD_FAILURE() << "a line of " << text.size() << " bytes was read";
    } catch (const Error& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr("longer than"));
    }
  }
}

TEST(Files, SafeFileReplacesTheTargetOnlyOnCommit) {
  test::TempDir dir;
  const std::string target = dir.File("t.txt");
  test::WriteFile(target, "old");
  {
    // Writing goes to a temporary file beside the target. Leaving scope without Commit discards
    // it.
    TSafeFile file(target);
    file.Write("new");
    // not committed: the old file stays and the temporary file goes
  }
  EXPECT_EQ(test::ReadFile(target), "old");
  // Only the target remains in the folder, so the uncommitted temporary file was removed.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

  // SaveTextFile writes and commits in one call, and leaves no temporary file behind.
  SaveTextFile(target, "new");
  EXPECT_EQ(test::ReadFile(target), "new");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

  try {
    SaveTextFile(dir.File("no/such/folder/t.txt"), "x");
    FAIL();
  } catch (const Error& e) {
    // A failed save names the file in its error.
    EXPECT_THAT(e.what(), ::testing::HasSubstr("t.txt"));
  }
}

// Writers of one target at once, each in many small writes: every save succeeds, the target is
// always some writer's whole file, and no temporary file stays behind.
TEST(Files, ParallelWritersOfOneTargetNeverMixTheirFiles) {
  test::TempDir dir;
  const std::string target = dir.File("t.txt");
  constexpr int kWriters = 6;
  constexpr std::size_t kChunks = 64;
  const std::string chunk(1000, 'x');
  // Counters shared by all writer threads, hence atomic.
  std::atomic<int> failed{0};
  std::atomic<int> mixed{0};
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      const std::string piece(chunk.size(), static_cast<char>('a' + w));
      for (int round = 0; round < 20; ++round) {
        try {
          TSafeFile file(target);
          // 64 writes of 1000 bytes, all of the writer's own letter.
          for (std::size_t i = 0; i < kChunks; ++i) file.Write(piece);
          file.Commit();
        } catch (const Error&) {
          ++failed;
          continue;
        }
        const std::string now = test::ReadFile(target);
        // Right after its own commit, the target must be 64000 bytes of a single letter. It may be
        // another writer's letter, but never a mix.
        if (now.size() != kChunks * chunk.size() ||
            now.find_first_not_of(now.front()) != std::string::npos) {
          ++mixed;
        }
      }
    });
  }
  for (std::thread& writer : writers) writer.join();
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(mixed, 0);
  // After all rounds the target is the only entry in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

// What a killed writer left beside the target neither stops a later save nor mixes with it; and
// the temporary name never grows beyond what a folder holds.
TEST(Files, LeftoversOfAKilledWriterAreNeverUsed) {
  test::TempDir dir;
  const std::string target = dir.File("t.txt");
  // A folder and a file with names like temporary ones are placed beside the target. The save must
  // succeed and leave both as they were.
  std::filesystem::create_directories(target + ".part/inside");
  test::WriteFile(target + ".1-0.part", "junk");
  SaveTextFile(target, "new");
  EXPECT_EQ(test::ReadFile(target), "new");
  EXPECT_TRUE(std::filesystem::is_directory(target + ".part/inside"));
  EXPECT_EQ(test::ReadFile(target + ".1-0.part"), "junk");

  // A 255-character file name, so the save's temporary name must still fit in the folder.
  const std::string longest = dir.File(std::string(255, 'n'));
  SaveTextFile(longest, "long");
  EXPECT_EQ(test::ReadFile(longest), "long");
  // Four entries: the target, the leftover folder, the leftover file and the long-named file.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 4);
}

// A save never puts a plain file in place of a device or a pipe (as root, a save to /dev/null
// would otherwise replace the device); a fifo of the test's own stands for them.
TEST(Files, SafeFileNeverReplacesASpecialFile) {
  test::TempDir dir;
  const std::string fifo = dir.File("pipe");
  // Creates a named pipe with owner-only permissions to serve as the special file.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  try {
    SaveTextFile(fifo, "x");
    FAIL();
  } catch (const Error& e) {
    // The save is refused with an error saying the target is not a regular file.
    EXPECT_THAT(e.what(), ::testing::HasSubstr("not a regular file"));
  }
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));
  // The pipe is still a pipe and nothing else was created beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

}  // namespace
}  // namespace ornavel
