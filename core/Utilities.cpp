#include "core/Utilities.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <numbers>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fast_float/fast_float.h>
#include <fmt/compile.h>

namespace ornavel {

// ---------------------------------------------------------------------------------------------
// Numbers as text

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Fixed notation from significant digits d1 d2 ... and the decimal exponent of d1.
void AppendFixed(std::string& out, const char* digits, int count, int exponent) {
  const auto size = static_cast<std::size_t>(count);
  if (exponent < 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-exponent - 1), '0');
    out.append(digits, size);
  } else if (const auto intLength = static_cast<std::size_t>(exponent) + 1; size <= intLength) {
    out.append(digits, size);
    out.append(intLength - size, '0');
  } else {
    out.append(digits, intLength);
    out += '.';
    out.append(digits + intLength, size - intLength);
  }
}

// The digits of a positive finite value rounded correctly to 15 significant digits, without
// trailing zeros, into digits[0..15); returns their count and sets the decimal exponent of the
// first. The shortest digits that read back as a normal double already are the rounded ones
// when there are at most 15 of them; longer ones round to the same digits unless they end
// exactly half way, for only then can a 15-digit midpoint lie between them and the exact value.
// Denormals and that rare case take the exact but slower conversion.
int RoundedDigits(double magnitude, char* digits, int& exponent) {
  uint64_t significand = 0;
  int exponent10 = 0;  // magnitude ≈ significand × 10^exponent10
  int count = 0;
  bool rounded = false;
  if (magnitude >= std::numeric_limits<double>::min()) {
    const auto shortest = fmt::detail::dragonbox::to_decimal(magnitude);
    significand = shortest.significand;
    exponent10 = shortest.exponent;
    for (uint64_t rest = significand; rest != 0; rest /= 10) ++count;
    rounded = count <= 15;
    if (!rounded) {
      const uint64_t divisor = count == 16 ? 10 : 100;
      const uint64_t tail = significand % divisor;
      if (tail * 2 != divisor) {
        significand = significand / divisor + (tail * 2 > divisor ? 1 : 0);
        exponent10 += count - 15;
        count = 15;
        if (significand == 1'000'000'000'000'000) {
          significand /= 10;
          ++exponent10;
        }
        rounded = true;
      }
    }
  }
  if (!rounded) {
    char scientific[32];  // d.dddddddddddddde±xx[x]
    const char* const end = fmt::format_to(scientific, FMT_COMPILE("{:.14e}"), magnitude);
    significand = static_cast<uint64_t>(scientific[0] - '0');
    for (int i = 2; i < 16; ++i) {
      significand = significand * 10 + static_cast<uint64_t>(scientific[i] - '0');
    }
    int power = 0;
    for (const char* p = scientific + 18; p < end; ++p) power = power * 10 + (*p - '0');
    exponent10 = (scientific[17] == '-' ? -power : power) - 14;
    count = 15;
  }
  while (count > 1 && significand % 10 == 0) {
    significand /= 10;
    ++exponent10;
    --count;
  }
  for (int i = count - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + significand % 10);
    significand /= 10;
  }
  exponent = exponent10 + count - 1;
  return count;
}

}  // namespace

std::string FormatReal(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";

  char digits[15];
  int exponent = 0;
  const int count = RoundedDigits(std::fabs(value), digits, exponent);
  std::string out;
  if (value < 0) out += '-';
  // The notation follows the rounded value, so 999999999999999.9 becomes "1E15".
  if (exponent >= -5 && exponent < 15) {
    AppendFixed(out, digits, count, exponent);
  } else {
    out += digits[0];
    if (count > 1) {
      out += '.';
      out.append(digits + 1, static_cast<std::size_t>(count - 1));
    }
    out += 'E';
    out += std::to_string(exponent);
  }
  return out;
}

bool TryStrToInt(std::string_view text, int32_t& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return false;
  int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return false;
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > int64_t{1} << 31) return false;
  }
  const int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue > std::numeric_limits<int32_t>::max()) return false;
  value = static_cast<int32_t>(signedValue);
  return true;
}

int32_t StrToInt(std::string_view text) {
  int32_t value = 0;
  if (!TryStrToInt(text, value)) {
    throw Error("'" + std::string(text) + "' is not a valid integer value");
  }
  return value;
}

bool TryStrToFloat(std::string_view text, double& value) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::size_t numberStart = i;
  std::size_t digits = 0;
  bool nonzero = false;
  for (; i < text.size() && IsDigit(text[i]); ++i, ++digits) nonzero |= text[i] != '0';
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IsDigit(text[i]); ++i, ++digits) nonzero |= text[i] != '0';
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t exponentStart = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i == exponentStart) return false;
  }
  if (i != text.size()) return false;

  // Correctly rounded and locale-independent; the sign stays ours, since a leading "+" is not
  // taken there.
  double magnitude = 0;
  const char* const end = text.data() + text.size();
  const auto result = fast_float::from_chars(text.data() + numberStart, end, magnitude);
  if (result.ec != std::errc() || result.ptr != end) return false;
  // Beyond the doubles: refused rather than taken as infinity, or as zero when not written so.
  if (std::isinf(magnitude) || (magnitude == 0 && nonzero)) return false;
  value = (numberStart > 0 && text[0] == '-') ? -magnitude : magnitude;
  return true;
}

double StrToFloat(std::string_view text) {
  double value = 0;
  if (!TryStrToFloat(text, value)) {
    throw Error("'" + std::string(text) + "' is not a valid floating point value");
  }
  return value;
}

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

bool StrToBool(std::string_view text) {
  double number = 0;
  if (TryStrToFloat(text, number)) return number != 0;
  if (EqualsIgnoringCase(text, "true")) return true;
  if (EqualsIgnoringCase(text, "false")) return false;
  throw Error("'" + std::string(text) + "' is not a valid boolean value");
}

std::string BoolToStr(bool value) { return value ? "-1" : "0"; }

// ---------------------------------------------------------------------------------------------
// Tparser

Tparser::Tparser(std::string text) : text_(std::move(text)) { NextChar(); }

bool Tparser::NextChar() {
  if (position_ > text_.size()) {
    atEnd_ = true;
    return false;
  }
  current_ = text_[position_ - 1];
  ++position_;
  return true;
}

bool Tparser::NextToken(std::string& token) {
  token.clear();
  bool running = !atEnd_;
  bool started = false;
  bool comment = false;
  while (running) {
    const char c = current_;
    if (c == '\r') comment = false;  // a comment runs to the next CR, which then separates
    if (c == '\r' || c == '\t' || c == '\n' || c == ' ' || c == ';' || c == '=') {
      if (started) break;
      running = NextChar();
    } else if (c == '#') {
      if (started) break;
      comment = true;
      running = NextChar();
    } else if (c == '[' || c == ']') {
      if (comment) {
        running = NextChar();
      } else if (started) {
        break;
      } else {
        token.assign(1, c);
        NextChar();
        break;
      }
    } else {
      if (!comment) {
        token += c;
        started = true;
      }
      running = NextChar();
    }
  }
  return !atEnd_;
}

// ---------------------------------------------------------------------------------------------
// Record reader and writer

TRecordReader::TRecordReader(std::string text) : parser_(std::move(text)) {}

bool TRecordReader::NextKey() {
  if (hasPendingKey_) {
    hasPendingKey_ = false;
    key_ = std::move(pendingKey_);
    return true;
  }
  if (!more_) return false;
  more_ = parser_.NextToken(key_);
  return true;
}

std::string TRecordReader::String() {
  std::string value;
  more_ = parser_.NextToken(value);
  return value;
}

std::string TRecordReader::String(std::span<const std::string_view> recordKeys) {
  std::string value = String();
  if (std::find(recordKeys.begin(), recordKeys.end(), value) == recordKeys.end()) return value;
  pendingKey_ = std::move(value);
  hasPendingKey_ = true;
  return std::string();
}

int32_t TRecordReader::Integer() { return StrToInt(String()); }

double TRecordReader::Real() { return StrToFloat(String()); }

bool TRecordReader::Boolean() { return StrToBool(String()); }

void TRecordReader::List(std::vector<std::string>& items) {
  std::string token;
  more_ = parser_.NextToken(token);
  if (token != "[") return;
  while (more_) {
    more_ = parser_.NextToken(token);
    if (token == "]") return;
    // A list left open ends with the record; the token delivered with the end still counts.
    if (!token.empty()) items.push_back(token);
  }
}

TRecordWriter& TRecordWriter::String(std::string_view key, std::string_view value) {
  text_.append(key).append("=").append(value).append("; ");
  return *this;
}

TRecordWriter& TRecordWriter::Integer(std::string_view key, int64_t value) {
  return String(key, std::to_string(value));
}

TRecordWriter& TRecordWriter::Real(std::string_view key, double value) {
  return String(key, FormatReal(value));
}

TRecordWriter& TRecordWriter::Boolean(std::string_view key, bool value) {
  return String(key, BoolToStr(value));
}

TRecordWriter& TRecordWriter::List(std::string_view key, const std::vector<std::string>& items) {
  return String(key, FormatList(items));
}

namespace {

constexpr std::string_view kSeparatingCharacters = " \t\r\n;=#[]";

bool IsKey(std::string_view text, std::span<const std::string_view> recordKeys) {
  return !text.empty() && std::find(recordKeys.begin(), recordKeys.end(), text) != recordKeys.end();
}

// Whether the tokenizer gives the text back as one token: so does a lone "[" or "]", which a
// reader may well have delivered as a value.
bool ReadsBackAsOneToken(std::string_view text) {
  Tparser parser{std::string(text)};
  std::string token;
  std::string rest;
  parser.NextToken(token);
  parser.NextToken(rest);
  return token == text && rest.empty();
}

// A value as a writer takes it: whatever reads back as written, control characters included.
void CheckWrittenValue(std::string_view key, std::string_view value,
                       std::span<const std::string_view> recordKeys) {
  const char* problem = nullptr;
  if (!ReadsBackAsOneToken(value)) {
    problem = "a record file cannot hold a blank, a tab, a line end or any of ; = # [ ]";
  } else if (IsKey(value, recordKeys)) {
    problem = "a record file would read it back as one of its keys";
  }
  if (problem != nullptr) {
    throw Error("Cannot write \"" + std::string(value) + "\" as " + std::string(key) + ": " +
                problem);
  }
}

}  // namespace

TRecordWriter& TRecordWriter::Name(std::string_view key, std::string_view value,
                                   std::span<const std::string_view> recordKeys) {
  CheckWrittenValue(key, value, recordKeys);
  return String(key, value);
}

TRecordWriter& TRecordWriter::NameList(std::string_view key,
                                       const std::vector<std::string>& items) {
  for (const std::string& item : items) {
    // Inside a list no key is looked for, but an empty item leaves no token, and "]" ends it.
    if (item.empty()) throw Error("Cannot write an empty name into " + std::string(key));
    if (item == "]")
      throw Error("Cannot write \"]\" into " + std::string(key) + ": it ends a list");
    CheckWrittenValue(key, item, {});
  }
  return List(key, items);
}

bool FitsRecordValue(std::string_view text) {
  return std::none_of(text.begin(), text.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < ' ' || u == 0x7F || kSeparatingCharacters.find(c) != std::string_view::npos;
  });
}

std::string RecordValueProblem(std::string_view text,
                               std::span<const std::string_view> recordKeys) {
  if (!FitsRecordValue(text)) {
    return "a record file cannot hold a blank, a control character or any of ; = # [ ]";
  }
  if (IsKey(text, recordKeys)) return "a record file would read it back as one of its keys";
  return std::string();
}

std::string FormatList(const std::vector<std::string>& items) {
  if (items.size() == 1 && items[0].empty()) return "[  ]";
  std::string out = "[";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ' ';
    const std::string& item = items[i];
    const bool odd = std::any_of(item.begin(), item.end(),
                                 [](char c) { return static_cast<unsigned char>(c) <= ' '; });
    if (!odd) {
      out += item;
      continue;
    }
    out += ' ';
    for (char c : item) {
      out += c;
      if (c == ' ') out += ' ';
    }
    out += ' ';
  }
  return out + "]";
}

// ---------------------------------------------------------------------------------------------
// Text files

std::string FileErrorText(std::string_view action, const std::string& fileName, int errorNumber) {
  return "Cannot " + std::string(action) + " file \"" + fileName + "\". " +
         std::generic_category().message(errorNumber);
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    const bool lastLine = end == std::string_view::npos;
    if (lastLine) end = text.size();
    std::size_t length = end - start;
    if (!lastLine && length > 0 && text[end - 1] == '\r') --length;
    lines.emplace_back(text.substr(start, length));
    start = end + 1;
  }
  return lines;
}

TRegularFile::TRegularFile(const std::string& fileName) : fileName_(fileName) {
  // Opening without blocking: a named pipe would otherwise wait here for a writer.
  descriptor_ = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (descriptor_ < 0) throw Error(FileErrorText("open", fileName, errno ? errno : EIO));
  struct stat status {};
  const int statResult = ::fstat(descriptor_, &status);
  const int error = errno;
  if (statResult != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor_);
    if (statResult != 0) throw Error(FileErrorText("open", fileName, error ? error : EIO));
    throw Error("Cannot read \"" + fileName + "\": not a regular file");
  }
  size_ = static_cast<uint64_t>(status.st_size);
}

TRegularFile::~TRegularFile() {
  ::close(descriptor_);
}

std::size_t TRegularFile::Read(void* target, std::size_t n) {
  auto* bytes = static_cast<char*>(target);
  std::size_t done = 0;
  while (done < n) {
    const ssize_t got = ::read(descriptor_, bytes + done, n - done);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      throw Error(FileErrorText("read", fileName_, errno));
    }
    done += static_cast<std::size_t>(got);
  }
  return done;
}

std::string ReadRegularFile(const std::string& fileName, std::size_t maxBytes) {
  TRegularFile file(fileName);
  std::string content;
  char buffer[65536];
  // Bounded by what is read, not by the size at opening: a file may grow while it is read.
  while (const std::size_t n = file.Read(buffer, sizeof buffer)) {
    if (n > maxBytes - content.size()) {
      throw Error("Cannot read \"" + fileName + "\": larger than " + std::to_string(maxBytes) +
                  " bytes");
    }
    content.append(buffer, n);
  }
  return content;
}

TLineReader::TLineReader(const std::string& fileName) : file_(fileName) {}

bool TLineReader::Fill() {
  constexpr std::size_t kChunk = 65536;
  buffer_.erase(0, position_);
  position_ = 0;
  const std::size_t kept = buffer_.size();
  buffer_.resize(kept + kChunk);
  const std::size_t n = file_.Read(buffer_.data() + kept, kChunk);
  buffer_.resize(kept + n);
  return n > 0;
}

namespace {

[[noreturn]] void ThrowLineTooLong() {
  throw Error("Cannot read the file: a line is longer than " + std::to_string(kMaxLineLength) +
              " bytes");
}

}  // namespace

bool TLineReader::ReadLine(std::string& line) {
  std::size_t end = buffer_.find('\n', position_);
  bool lastLine = false;
  while (end == std::string::npos) {
    const std::size_t unread = buffer_.size() - position_;
    if (unread > kMaxLineLength) ThrowLineTooLong();
    // Fill moves the unread bytes to the front; they hold no line end.
    if (!Fill()) {
      if (buffer_.empty()) return false;
      lastLine = true;
      end = buffer_.size();
    } else {
      end = buffer_.find('\n', unread);
    }
  }
  std::size_t length = end - position_;
  if (length > kMaxLineLength) ThrowLineTooLong();
  if (!lastLine && length > 0 && buffer_[end - 1] == '\r') --length;
  line.assign(buffer_, position_, length);
  position_ = lastLine ? end : end + 1;
  return true;
}

void ForEachRecordPair(const std::string& fileName,
                       const std::function<void(const std::string&, const std::string&)>& handle) {
  TLineReader reader(fileName);
  std::string header;
  std::string record;
  while (reader.ReadLine(header)) {
    if (!reader.ReadLine(record)) record.clear();
    handle(header, record);
  }
}

std::string FormatRecordPairs(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string out;
  for (const auto& [header, record] : pairs) out += header + "\r\n" + record + "\r\n";
  return out;
}

// ---------------------------------------------------------------------------------------------
// Safe files

namespace {

constexpr std::size_t kMaxNameBytes = 255;  // of one name in a folder

// Creates a temporary file beside the target that no other writer uses: the process and a count
// within it tell writers apart, and O_EXCL passes over a name that is taken (another host's
// writer in a shared folder, a file a killed run left). Returns the descriptor, or -1 with errno.
int CreateTemporary(const std::string& target, std::string& temporary) {
  static std::atomic<uint64_t> count{0};
  const std::size_t slash = target.rfind('/');
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  for (int attempt = 0; attempt < 1000; ++attempt) {
    const std::string suffix =
        "." + std::to_string(::getpid()) + "-" + std::to_string(count++) + ".part";
    // A long target name is shortened, so that the suffix never makes the name too long.
    const std::size_t nameBytes =
        std::min(target.size() - nameStart, kMaxNameBytes - suffix.size());
    temporary = target.substr(0, nameStart + nameBytes) + suffix;
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor >= 0 || errno != EEXIST) return descriptor;
  }
  errno = EEXIST;
  return -1;
}

// A rename would put a plain file in place of a device, a pipe or a socket (as root, /dev/null
// itself), so only a regular file or nothing is ever replaced.
void RefuseSpecialTarget(const std::string& target) {
  struct stat status {};
  if (::stat(target.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
      !S_ISDIR(status.st_mode)) {
    throw Error("Cannot write \"" + target + "\": not a regular file");
  }
}

}  // namespace

TSafeFile::TSafeFile(std::string fileName) : target_(std::move(fileName)) {
  RefuseSpecialTarget(target_);
  errno = 0;
  const int descriptor = CreateTemporary(target_, temporary_);
  if (descriptor < 0) throw Error(FileErrorText("create", target_, errno ? errno : EIO));
  file_ = ::fdopen(descriptor, "wb");
  if (file_ == nullptr) {
    const int error = errno ? errno : EIO;
    ::close(descriptor);
    ::unlink(temporary_.c_str());
    throw Error(FileErrorText("create", target_, error));
  }
}

TSafeFile::~TSafeFile() {
  Discard();
}

void TSafeFile::Discard() noexcept {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

void TSafeFile::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    throw Error(FileErrorText("write", target_, errno ? errno : EIO));
  }
}

void TSafeFile::Finish() {
  if (finished_) return;
  errno = 0;
  std::FILE* file = file_;
  file_ = nullptr;
  if (std::fclose(file) != 0) {
    const int error = errno ? errno : EIO;
    Discard();
    throw Error(FileErrorText("write", target_, error));
  }
  finished_ = true;
}

void TSafeFile::Commit() {
  Finish();
  RefuseSpecialTarget(target_);
  errno = 0;
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno ? errno : EIO;
    Discard();
    throw Error(FileErrorText("replace", target_, error));
  }
  temporary_.clear();
}

void CreateFolder(const std::string& folder) {
  std::error_code error;
  if (std::filesystem::is_directory(folder, error)) return;
  std::filesystem::create_directories(folder, error);
  if (error || !std::filesystem::is_directory(folder, error)) {
    throw Error("Cannot create folder \"" + folder + "\". " +
                (error ? error.message() : std::string("Not a folder")));
  }
}

void SaveTextFile(const std::string& fileName, std::string_view content) {
  TSafeFile file(fileName);
  file.Write(content);
  file.Commit();
}

namespace {

// Holds an exclusive lock on the folder while it lives, so that writers of one set of files
// replace it one after the other. Where the file system has no such lock, the set goes without.
class TFolderLock {
 public:
  explicit TFolderLock(const std::string& folder)
      : descriptor_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (descriptor_ < 0) return;
    while (::flock(descriptor_, LOCK_EX) != 0) {
      if (errno != EINTR) break;
    }
  }
  ~TFolderLock() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;

 private:
  int descriptor_;
};

}  // namespace

void SaveTextFileSet(const std::string& folder,
                     const std::vector<std::pair<std::string, std::string>>& files) {
  const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  // Writing is where a full disk or a quota strikes; only when every file is whole on the disk
  // do the renames begin, and those need no room.
  std::vector<std::unique_ptr<TSafeFile>> written;
  for (const auto& [name, content] : files) {
    written.push_back(std::make_unique<TSafeFile>(prefix + name));
    written.back()->Write(content);
    written.back()->Finish();
  }
  const TFolderLock lock(folder.empty() ? std::string(".") : folder);
  // A folder in a file's place would stop the renames half-way.
  for (const auto& file : written) {
    struct stat status {};
    if (::lstat(file->Target().c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
      throw Error(FileErrorText("replace", file->Target(), EISDIR));
    }
  }
  for (const auto& file : written) file->Commit();
}

// ---------------------------------------------------------------------------------------------
// Colours

TRGBColor TRGBColor::CreateFromRGB(uint32_t value) {
  return TRGBColor(static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
                   static_cast<uint8_t>(value));
}

void TRGBColor::ToPixel(uint8_t* pixel) const {
  pixel[0] = Blue;
  pixel[1] = Green;
  pixel[2] = Red;
}

uint32_t TRGBColor::ToColorRef() const {
  return uint32_t{Red} + 256u * Green + 65536u * Blue;
}

uint32_t TRGBColor::InvertedColorRef() const {
  return TRGBColor(255 - Red, 255 - Green, 255 - Blue).ToColorRef();
}

void TRGBColor::SetColorRef(uint32_t value) {
  Red = static_cast<uint8_t>(value);
  Green = static_cast<uint8_t>(value >> 8);
  Blue = static_cast<uint8_t>(value >> 16);
}

void TRGBColor::MakePixel(uint8_t red, uint8_t green, uint8_t blue, uint8_t* pixel) {
  pixel[0] = blue;
  pixel[1] = green;
  pixel[2] = red;
}

// ---------------------------------------------------------------------------------------------
// Random numbers

uint32_t RandSeed = 0;

namespace {

uint32_t Advance() {
  RandSeed = RandSeed * 134775813u + 1u;
  return RandSeed;
}

}  // namespace

uint32_t RandomU(uint32_t n) {
  return static_cast<uint32_t>((uint64_t{Advance()} * n) >> 32);
}

int32_t Random(int32_t n) { return static_cast<int32_t>(RandomU(static_cast<uint32_t>(n))); }

double Random() { return Advance() / 4294967296.0; }

void Randomize() {
  const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  RandSeed = static_cast<uint32_t>(ticks);
}

int32_t RandomRange(int32_t a, int32_t b) {
  const int64_t low = std::min(a, b);
  const int64_t span = int64_t{std::max(a, b)} - low;
  return static_cast<int32_t>(RandomU(static_cast<uint32_t>(span)) + low);
}

double GaussRandom() {
  const double u1 = Random();
  const double u2 = Random();
  if (u1 == 0) return 0;
  return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
}

int32_t PoissonRandom(double mean) {
  const double limit = std::exp(-mean);
  double p = 1.0;
  int32_t count = 0;
  while (p >= limit) {
    p *= Random();
    ++count;
    // For a mean so large that exp(-mean) is 0 the product would stay at or above the limit
    // for ever once it reaches 0; it can never grow again, so stop there.
    if (p == 0) break;
  }
  return count - 1;
}

}  // namespace ornavel
