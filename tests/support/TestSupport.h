// Small helpers shared by the core tests.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <signal.h>
#include <sys/resource.h>

namespace ornavel::test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The path of a file inside the folder, as a string.
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// The message of the core error (ornavel::Error) the action raises, or "(no error)".
std::string ErrorOf(const std::function<void()>& action);

// The fault of that type the action raises, or none; any other error passes on.
template <class Fault, class Action>
std::optional<Fault> FaultOf(Action&& action) {
  try {
    action();
  } catch (const Fault& fault) {
    return fault;
  }
  return std::nullopt;
}

std::string ReadFile(const std::string& fileName);
// Every file of a folder (not below it) by name, with its content.
std::map<std::string, std::string> ReadFolder(const std::filesystem::path& folder);
void WriteFile(const std::string& fileName, const std::string& content);

// While it lives, no file of this process grows beyond the given size: a write that would
// fails part-way, as on a full disk (EFBIG, with SIGXFSZ ignored).
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(std::uint64_t bytes);
  ~TFileSizeLimit();
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  struct sigaction savedAction_ {};
};

// Runs the action while this process can open no file or folder (EMFILE) — a folder that
// cannot be listed, even for root, whom permissions do not stop — and returns the message of
// what it raised, "(no error)" when nothing. The message is read only once files can be opened
// again: the sanitizers' own checks need them.
std::string ErrorWithoutFreeDescriptors(const std::function<void()>& action);

// Runs the action on a thread of its own and passes on what it raises. When it is still running
// after the limit, the test program ends at once with a message: a hang fails the test instead
// of stalling the run.
void FinishWithin(std::chrono::seconds limit, const std::function<void()>& action);

}  // namespace ornavel::test
