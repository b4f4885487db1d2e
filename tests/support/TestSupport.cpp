/*
 * Test utilities on POSIX: unique temporary folders, whole-file reads and writes, and the capture
 * of raised messages. Others run code under lowered resource limits, restoring the saved limit and
 * signal action afterwards. FinishWithin runs an action on its own thread and ends the process
 * when it overruns its time.
 */
#include "tests/support/TestSupport.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <future>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "core/Utilities.h"

#include <fcntl.h>
#include <unistd.h>

namespace ornavel::test {

// The static counter is shared by every TempDir of the process and the pid separates processes.
// The loop retries only while create_directory returns false because the name exists; other
// failures throw.
TempDir::TempDir() {
  static std::atomic<int> counter{0};
  const auto base = std::filesystem::temp_directory_path();
  for (;;) {
    path_ = base / ("ornavel-test-" + std::to_string(::getpid()) + "-" +
                    std::to_string(counter++));
    if (std::filesystem::create_directory(path_)) break;
  }
}

// Owner permissions are added back first, in case a test removed them, so the removal can reach
// inside; errors are ignored.
TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadFile(const std::string& fileName) {
  std::ifstream in(fileName, std::ios::binary);
  // A missing or unreadable file throws rather than returning empty text.
  if (!in) throw std::runtime_error("cannot read " + fileName);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::map<std::string, std::string> ReadFolder(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    files[entry.path().filename().string()] = ReadFile(entry.path().string());
  }
  return files;
}

void WriteFile(const std::string& fileName, const std::string& content) {
  std::ofstream out(fileName, std::ios::binary);
  out << content;
  // The stream is checked after the write, so a short write also throws.
  if (!out) throw std::runtime_error("cannot write " + fileName);
}

namespace {

void SetLimit(int resource, const rlimit& limit) {
  if (::setrlimit(resource, &limit) != 0) throw std::runtime_error("cannot set a resource limit");
}

}  // namespace

// The old limit and action are saved before any change; only the soft limit drops, and the hard
// limit is kept. Ignoring SIGXFSZ makes an oversized write fail with EFBIG instead of ending the
// process.
TFileSizeLimit::TFileSizeLimit(std::uint64_t bytes) {
  ::getrlimit(RLIMIT_FSIZE, &saved_);
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &savedAction_);
  SetLimit(RLIMIT_FSIZE, rlimit{static_cast<rlim_t>(bytes), saved_.rlim_max});
}

TFileSizeLimit::~TFileSizeLimit() {
  ::setrlimit(RLIMIT_FSIZE, &saved_);
  ::sigaction(SIGXFSZ, &savedAction_, nullptr);
}

// Only ornavel::Error is caught; any other exception passes through.
std::string ErrorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& error) {
    return error.what();
  }
  return "(no error)";
}

std::string ErrorWithoutFreeDescriptors(const std::function<void()>& action) {
  rlimit saved{};
  ::getrlimit(RLIMIT_NOFILE, &saved);
  // A new descriptor takes the lowest free number; a limit at that number leaves none.
  const int lowestFree = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (lowestFree < 0) throw std::runtime_error("cannot open /dev/null");
  ::close(lowestFree);
  // If descriptors 0–2 are open, the lowest free number is 3; a soft limit of 3 then allows no new
  // descriptor.
  SetLimit(RLIMIT_NOFILE, rlimit{static_cast<rlim_t>(lowestFree), saved.rlim_max});
  std::exception_ptr raised;
  try {
    action();
  } catch (...) {
    raised = std::current_exception();
  }
  // The limit is restored before the message is read, and before any rethrow.
  SetLimit(RLIMIT_NOFILE, saved);
  if (!raised) return "(no error)";
  try {
    std::rethrow_exception(raised);
  } catch (const std::exception& e) {
    return e.what();
  }
}

// The packaged task stores whatever the action raises, and done.get rethrows it on this thread
// after the join.
void FinishWithin(std::chrono::seconds limit, const std::function<void()>& action) {
  std::packaged_task<void()> task(action);
  std::future<void> done = task.get_future();
  std::thread worker(std::move(task));
  if (done.wait_for(limit) != std::future_status::ready) {
    std::fprintf(stderr, "FAILED: still running after %lld s; the test program stops here\n",
                 static_cast<long long>(limit.count()));
    std::fflush(stderr);
    // _Exit ends the process without unwinding; the worker thread is still running and cannot be
    // joined.
    std::_Exit(1);
  }
  worker.join();
  done.get();
}

}  // namespace ornavel::test
