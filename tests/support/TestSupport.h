// Small helpers shared by the core tests.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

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

std::string ReadFile(const std::string& fileName);
// Every file of a folder (not below it) by name, with its content.
std::map<std::string, std::string> ReadFolder(const std::filesystem::path& folder);
void WriteFile(const std::string& fileName, const std::string& content);

// Runs the action on a thread of its own and passes on what it raises. When it is still running
// after the limit, the test program ends at once with a message: a hang fails the test instead
// of stalling the run.
void FinishWithin(std::chrono::seconds limit, const std::function<void()>& action);

}  // namespace ornavel::test
