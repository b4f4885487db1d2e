// Shared pieces of the core: the error type, points, number text, the record text of the
// parameter files, colours, the program-wide random generator and safe file writing.
#pragma once

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace ornavel {

// The one error type of the program: a failure is its message text, nothing more.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raised by long work whose cancellation was asked for. It is no Error, so that no handler of
// ordinary failures takes it for one; what it interrupted is to be discarded.
class TCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "Cancelled"; }
};

// A request, from any thread, to abandon long work; the work checks it now and then.
class TCancellation {
 public:
  void Request() { requested_.store(true, std::memory_order_relaxed); }
  bool Requested() const { return requested_.load(std::memory_order_relaxed); }
  // Raises TCancelled once cancellation has been requested.
  void Check() const {
    if (Requested()) throw TCancelled();
  }

 private:
  std::atomic<bool> requested_ = false;
};

// A patch of the grid: x is the column, y the row; (0, 0) is the top-left patch.
struct TPoint {
  int32_t x = 0;
  int32_t y = 0;
  friend bool operator==(TPoint, TPoint) = default;
};

// An inclusive rectangle of patches.
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
};

// ---------------------------------------------------------------------------------------------
// Numbers as text. Locale-independent: "." is always the decimal separator.

// Shortest general form with at most 15 significant digits: "0", "2.5", "-2.25", "1E-5" is
// written "0.00001", "1.5E-7", "1E15".
std::string FormatReal(double value);

// Decimal 32-bit integer with optional sign; raises "'text' is not a valid integer value".
int32_t StrToInt(std::string_view text);
bool TryStrToInt(std::string_view text, int32_t& value);

// Optional sign, digits with an optional "." fraction, optional exponent;
// raises "'text' is not a valid floating point value".
double StrToFloat(std::string_view text);
bool TryStrToFloat(std::string_view text, double& value);

// Any number (non-zero is true) or "true"/"false" in any letter case;
// raises "'text' is not a valid boolean value".
bool StrToBool(std::string_view text);

// Boolean as the record files write it: "-1" or "0".
std::string BoolToStr(bool value);

// Nearest integer, ties to the even one. Inline and without a library call, because every
// flight step rounds twice.
inline double RoundHalfEven(double value) {
  return std::rint(value);
}
// RoundHalfEven clamped into the 32-bit range (NaN gives 0), for sizes computed from reals.
// Inline: a graph rounds every point it draws.
inline int32_t RoundToInt32(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = RoundHalfEven(value);
  if (rounded <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (rounded >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(rounded);
}

// ---------------------------------------------------------------------------------------------
// Record text: "key=value; " entries split by Tparser.

class Tparser {
 public:
  explicit Tparser(std::string text);

  // Reads the next character into Current; false at the end of the text.
  bool NextChar();
  // Delivers the next token (empty when there is none); false exactly when the end of the text
  // has been reached, also when it came while the delivered token was being read.
  bool NextToken(std::string& token);

  bool AtEnd() const { return atEnd_; }

 private:
  std::string text_;
  std::size_t position_ = 1;  // 1-based index of the next character to read
  char current_ = '\0';
  bool atEnd_ = false;
};

// The reader loop every record class uses:
//   TRecordReader r(text);
//   while (r.NextKey()) { if (r.Is("Name")) name = r.String(); else if ... }
// A key the record does not know is simply not consumed further, so its value is read as the
// next key and passed over in turn: this is how files of other versions stay readable.
class TRecordReader {
 public:
  explicit TRecordReader(std::string text);

  // Reads the next key token; false once an earlier read has reached the end of the text.
  bool NextKey();
  const std::string& Key() const { return key_; }
  bool Is(std::string_view key) const { return key_ == key; }

  // Values. Conversion failures raise Error; callers replace the text with their own.
  std::string String();
  // A text value that may have been written empty. An empty value leaves no token, so the
  // tokenizer delivers the next key in its place: a token that is one of the record's own keys
  // is taken as the empty value and is read again as the next key.
  std::string String(std::span<const std::string_view> recordKeys);
  int32_t Integer();
  double Real();
  bool Boolean();
  // A colour reference; the caller applies it with SetColorRef.
  int32_t ColorRef() { return Integer(); }
  // Reads "[" item ... "]" and appends the items; a token other than "[" reads no list.
  void List(std::vector<std::string>& items);

 private:
  Tparser parser_;
  bool more_ = true;
  std::string key_;
  std::string pendingKey_;
  bool hasPendingKey_ = false;
};

// One pass of the reader loop over a record text. The handler may return false to end the pass
// early (or return nothing). Every failure inside becomes Error(errorText), the record's own text.
template <class HandleKey>
void ReadRecordKeys(const std::string& text, const char* errorText, HandleKey handleKey) {
  try {
    TRecordReader reader(text);
    while (reader.NextKey()) {
      if constexpr (std::is_same_v<decltype(handleKey(reader)), bool>) {
        if (!handleKey(reader)) return;
      } else {
        handleKey(reader);
      }
    }
  } catch (const std::exception&) {
    throw Error(errorText);
  }
}

// Builds a record line: every entry is key, "=", value and "; ".
class TRecordWriter {
 public:
  TRecordWriter& String(std::string_view key, std::string_view value);
  TRecordWriter& Integer(std::string_view key, int64_t value);
  TRecordWriter& Real(std::string_view key, double value);
  TRecordWriter& Boolean(std::string_view key, bool value);
  TRecordWriter& List(std::string_view key, const std::vector<std::string>& items);
  // A text chosen by a user (a name, a file or folder name). Raises Error naming the value when
  // it would not read back as written: the tokenizer would not give it back as one token (it
  // holds a separator, "#", "[" or "]"), or it is a key.
  TRecordWriter& Name(std::string_view key, std::string_view value,
                      std::span<const std::string_view> recordKeys);
  // A list of names; raises Error naming an item that is empty or would not read back whole.
  TRecordWriter& NameList(std::string_view key, const std::vector<std::string>& items);
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

// Whether a text a user gives may become a plain record value: it reads back as written (no
// blank, tab, line end or ; = # [ ]) and holds no other control character either.
bool FitsRecordValue(std::string_view text);
// The visible characters FitsRecordValue refuses, for telling the user.
inline constexpr std::string_view kRecordBreakingCharacters = " ;=#[]";
// Why a text a user gives cannot become the value of a record with these keys (FitsRecordValue
// refuses it, or it equals a key, as which it would be read back); empty when it can.
std::string RecordValueProblem(std::string_view text,
                               std::span<const std::string_view> recordKeys = {});

// "[" items "]": items joined by blanks; an item holding a blank or control character is
// written with a blank before and after and its blanks doubled; a lone empty item is "[  ]".
std::string FormatList(const std::vector<std::string>& items);

// Lines of a text: a line ends at LF, and a CR right before the LF is dropped.
std::vector<std::string> SplitLines(std::string_view text);

// No line of a file the program reads comes near this length; a longer line means that the file
// is none of ours (or never ends), and reading it stops with an error.
inline constexpr std::size_t kMaxLineLength = std::size_t{1} << 20;

// A regular file opened for reading. A folder, a named pipe or a device is refused before
// anything is read from it, so that no read can block or run without end.
class TRegularFile {
 public:
  // Raises Error naming the file when it cannot be opened or is no regular file.
  explicit TRegularFile(const std::string& fileName);
  ~TRegularFile();
  TRegularFile(const TRegularFile&) = delete;
  TRegularFile& operator=(const TRegularFile&) = delete;

  // The size of the file when it was opened.
  uint64_t Size() const { return size_; }
  // Up to n bytes, fewer only at the end of the file. Raises Error when reading fails.
  std::size_t Read(void* target, std::size_t n);

 private:
  std::string fileName_;
  int descriptor_ = -1;
  uint64_t size_ = 0;
};

// The whole content of a regular file; raises Error as TRegularFile does, and for a file larger
// than maxBytes.
std::string ReadRegularFile(const std::string& fileName, std::size_t maxBytes);

// The lines of a regular file, one at a time: a line ends at LF, and a CR right before the LF is
// dropped.
class TLineReader {
 public:
  // Raises Error as TRegularFile does.
  explicit TLineReader(const std::string& fileName);

  // The next line; false at the end of the file. Raises Error when reading fails or a line is
  // longer than kMaxLineLength.
  bool ReadLine(std::string& line);

 private:
  bool Fill();

  TRegularFile file_;
  std::string buffer_;
  std::size_t position_ = 0;
};

// Calls handle(header, record) for every header and record line pair of a record file, as it
// reads; the record of a header on the last line is empty. Raises as TLineReader does, leaving
// the pairs handled before.
void ForEachRecordPair(const std::string& fileName,
                       const std::function<void(const std::string&, const std::string&)>& handle);

// ---------------------------------------------------------------------------------------------
// Files that must never be half-written: everything goes to a temporary file beside the target,
// which then replaces the target in one rename. Each writer has a temporary file of its own, so
// writers of one target never mix their bytes, and the files a killed writer left are never
// reused.

class TSafeFile {
 public:
  // Raises Error with the system's message when the temporary file cannot be created.
  explicit TSafeFile(std::string fileName);
  ~TSafeFile();
  TSafeFile(const TSafeFile&) = delete;
  TSafeFile& operator=(const TSafeFile&) = delete;

  // Raises Error with the system's message on failure.
  void Write(std::string_view bytes);
  // Closes the temporary file, raising the error of any write that had not reached it yet; the
  // target is still untouched.
  void Finish();
  // Finishes, then renames the temporary file over the target.
  void Commit();

  const std::string& Target() const { return target_; }

 private:
  void Discard() noexcept;

  std::string target_;
  std::string temporary_;
  std::FILE* file_ = nullptr;
  bool finished_ = false;
};

// Creates the folder with any missing parents; raises "Cannot create folder …" with the system's
// message when that fails.
void CreateFolder(const std::string& folder);

// Writes the whole content safely, raising the system's error on failure.
void SaveTextFile(const std::string& fileName, std::string_view content);

// Files of one folder that belong together (name, content). Every file is written whole before
// the first one replaces its target, so a failure leaves the previous set as it was; writers of
// the same set in one folder replace it one after the other.
void SaveTextFileSet(const std::string& folder,
                     const std::vector<std::pair<std::string, std::string>>& files);

// Record file of header/record pairs, lines ending CR LF.
std::string FormatRecordPairs(const std::vector<std::pair<std::string, std::string>>& pairs);

// The system's message for a failed file operation, naming the file.
std::string FileErrorText(std::string_view action, const std::string& fileName, int errorNumber);

// ---------------------------------------------------------------------------------------------
// Colours.

// Bytes in the order of a 24-bit pixel: blue, green, red. A new colour is white.
struct TRGBColor {
  uint8_t Blue = 255;
  uint8_t Green = 255;
  uint8_t Red = 255;

  TRGBColor() = default;
  TRGBColor(uint8_t red, uint8_t green, uint8_t blue) : Blue(blue), Green(green), Red(red) {}

  // Blue from bits 0-7, green 8-15, red 16-23 (a value laid out red-green-blue from the top).
  static TRGBColor CreateFromRGB(uint32_t value);
  // The three pixel bytes blue, green, red.
  void ToPixel(uint8_t* pixel) const;
  // Red + 256 × Green + 65536 × Blue, as files and the windowing system use it.
  uint32_t ToColorRef() const;
  uint32_t InvertedColorRef() const;
  // Red from bits 0-7, green 8-15, blue 16-23; higher bits are ignored.
  void SetColorRef(uint32_t value);
  static void MakePixel(uint8_t red, uint8_t green, uint8_t blue, uint8_t* pixel);

  friend bool operator==(const TRGBColor&, const TRGBColor&) = default;
};

// ---------------------------------------------------------------------------------------------
// The program-wide random generator. Every draw first sets RandSeed := RandSeed × 134775813 + 1
// (mod 2^32); the order of draws is behaviour, since a seed must reproduce a map and a run.

extern uint32_t RandSeed;

// Uniform integer in [0, n) for n ≥ 0 (0 for n = 0, which still advances the state).
int32_t Random(int32_t n);
// Same for the whole unsigned range.
uint32_t RandomU(uint32_t n);
// Uniform real in [0, 1).
double Random();
// Seeds RandSeed from the clock.
void Randomize();

// One draw in [a, b) (or [b, a)); a when a = b.
int32_t RandomRange(int32_t a, int32_t b);
// Standard normal value (Box-Muller, cosine branch); two draws.
double GaussRandom();
// Poisson count with the given mean (product method); one draw per loop turn.
int32_t PoissonRandom(double mean);

}  // namespace ornavel
