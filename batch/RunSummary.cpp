#include "batch/RunSummary.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "core/BirdFeatures.h"
#include "core/Model.h"
#include "core/Utilities.h"

namespace ornavel {

namespace {

// The fixed series of the size and fitness archives, in their order.
constexpr std::array<std::string_view, 5> kSeriesColumns = {"all", "Evo", "Hatchery", "Imprint",
                                                            "ImprintProb"};

double LastValue(const TArchive& archive, std::size_t series) {
  const auto& values = archive.Values();
  if (series >= values.size() || values[series].empty()) return 0;
  return values[series].back();
}

// Closes the descriptor on every path.
class TDescriptor {
 public:
  explicit TDescriptor(int descriptor) : descriptor_(descriptor) {}
  ~TDescriptor() {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  int Get() const { return descriptor_; }

 private:
  int descriptor_;
};

[[noreturn]] void Fail(const std::string& fileName, const std::string& what) {
  throw Error("Cannot append to the summary \"" + fileName + "\": " + what);
}

// Appends the bytes to a file of the given size; after a short or failed write (a full disk) the
// file is cut back to that size, so that no torn line is left for the next run to append to.
void AppendAll(int descriptor, const std::string& fileName, off_t size, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
      continue;
    }
    const std::string error = std::strerror(written == 0 ? EIO : errno);
    while (::ftruncate(descriptor, size) != 0) {
      if (errno != EINTR) {
        Fail(fileName,
             error + "; a part of this run's line is left in it (" + std::strerror(errno) + ")");
      }
    }
    Fail(fileName, error);
  }
}

std::string FirstLine(int descriptor, const std::string& fileName, std::size_t limit) {
  std::string line;
  char c = 0;
  while (line.size() <= limit) {
    const ssize_t got = ::pread(descriptor, &c, 1, static_cast<off_t>(line.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Fail(fileName, std::strerror(errno));
    if (got == 0 || c == '\n') break;
    line += c;
  }
  return line;
}

// The file's size; raises when it is no regular file or begins with another header.
off_t CheckOpenSummary(int descriptor, const std::string& fileName, const std::string& header) {
  struct stat status {};
  if (::fstat(descriptor, &status) != 0) Fail(fileName, std::strerror(errno));
  if (!S_ISREG(status.st_mode)) Fail(fileName, "not a regular file");
  if (status.st_size == 0) return 0;
  std::string first = FirstLine(descriptor, fileName, header.size() + 1);
  if (!first.empty() && first.back() == '\r') first.pop_back();
  if (first != header) Fail(fileName, "it begins with other columns than this run's: " + header);
  return status.st_size;
}

}  // namespace

std::string SummaryHeader(const std::vector<TParameterOverride>& overrides) {
  std::string header = "seed";
  for (const TParameterOverride& override : overrides) header += "," + CsvField(override.key);
  header += ",generation";
  for (std::string_view column : kSeriesColumns) {
    header += ",birds_" + std::string(column) + ",fitness_" + std::string(column);
  }
  return header;
}

std::string SummaryLine(uint32_t seed, const std::vector<TParameterOverride>& overrides,
                        TModel& model) {
  std::string line = std::to_string(seed);
  for (const TParameterOverride& override : overrides) line += "," + CsvField(override.value);
  line += "," + std::to_string(model.GetGeneration());
  for (std::size_t series = 0; series < kSeriesColumns.size(); ++series) {
    line += "," + FormatReal(LastValue(model.GetSizeArchive(), series));
    line += "," + FormatReal(LastValue(model.GetFitnessArchive(), series));
  }
  return line;
}

void CheckSummary(const std::string& fileName, const std::string& header) {
  const TDescriptor file(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (file.Get() < 0) {
    if (errno == ENOENT) return;
    Fail(fileName, std::strerror(errno));
  }
  CheckOpenSummary(file.Get(), fileName, header);
}

void AppendSummary(const std::string& fileName, const std::string& header,
                   const std::string& line) {
  const TDescriptor file(
      ::open(fileName.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644));
  if (file.Get() < 0) Fail(fileName, std::strerror(errno));
  // The lock makes the check of the header and the append one step for runs sharing the file.
  while (::flock(file.Get(), LOCK_EX) != 0) {
    if (errno != EINTR) Fail(fileName, std::strerror(errno));
  }
  const off_t size = CheckOpenSummary(file.Get(), fileName, header);
  if (size == 0) {
    AppendAll(file.Get(), fileName, 0, header + "\n" + line + "\n");
    return;
  }
  // A last line left without its end (an edit by hand) must not absorb this run's line.
  char last = '\n';
  if (::pread(file.Get(), &last, 1, size - 1) != 1) Fail(fileName, std::strerror(errno));
  AppendAll(file.Get(), fileName, size, (last == '\n' ? "" : "\n") + line + "\n");
}

}  // namespace ornavel
