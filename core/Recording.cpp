#include "core/Recording.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace ornavel {

namespace fs = std::filesystem;

namespace {

// Enough text for one write, and little beside a population's memory.
constexpr std::size_t kWriteBytes = std::size_t{1} << 16;

// Calls visit for every entry of the folder until it returns false; a folder that is not there
// (or a file in its place) has none. A folder that cannot be listed, or whose listing breaks
// off, raises an error: taken for an empty folder it would make a replay of nothing look
// successful, or let a recording mix with an earlier one.
void ForEachEntry(const std::string& folder,
                  const std::function<bool(const fs::directory_entry&)>& visit) {
  std::error_code error;
  fs::directory_iterator it(folder, error);
  if (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory) return;
  for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
    if (!visit(*it)) return;
  }
  if (error) throw Error("Cannot list folder \"" + folder + "\". " + error.message());
}

// An entry whose kind cannot be told (a link to nowhere) is no regular file.
bool IsRegularFile(const fs::directory_entry& entry) {
  std::error_code error;
  return entry.is_regular_file(error);
}

// The folder as one text whatever way it is written (relative, with "." or a trailing
// separator), to tell whether two names mean the same folder.
std::string FolderIdentity(const std::string& folder) {
  std::error_code error;
  const fs::path path = fs::weakly_canonical(fs::absolute(folder, error), error);
  return error ? folder : path.lexically_normal().string();
}

}  // namespace

// --- writing --------------------------------------------------------------------------------

void TGenerationFileWriter::Add(const TGenerationLine& line) {
  AppendGenerationLine(text_, line);
  text_ += "\r\n";
  if (text_.size() >= kWriteBytes) Flush();
}

void TGenerationFileWriter::Flush() {
  file_.Write(text_);
  text_.clear();
}

void TRecorder::CheckFolder(const std::string& folder) const {
  if (folder.empty()) return;  // no folder to look into; saving reports it
  const bool ours = FolderIdentity(folder) == folder_;
  for (const TGenerationFile& file : GenerationFiles(CompleteFolder(folder))) {
    if (ours && files_.count(file.Name()) > 0) continue;
    throw TRecordingFolderUsed(folder, file.Name());
  }
}

void TRecorder::SaveGeneration(const std::string& folderOption, int32_t generation,
                               const TRecordedRun& run) {
  CreateFolder(folderOption);
  CheckFolder(folderOption);
  const std::string folder = CompleteFolder(folderOption);
  const std::string identity = FolderIdentity(folderOption);
  if (identity != folder_) {
    folder_ = identity;
    files_.clear();
  }
  // The map and the preferences are kept as of the first save into the folder.
  if (FirstFileWithExtension(folder, ".mmap").empty()) run.saveMap(folder + "map.mmap");
  if (FirstFileWithExtension(folder, ".mbpr").empty()) run.savePreferences(folder + "bpr.mbpr");
  const std::string name = "OV" + std::to_string(generation);
  TSafeFile file(folder + name);
  TGenerationFileWriter writer(file);
  run.writeBirds(writer);
  writer.Flush();
  file.Commit();
  files_.insert(name);
}

void TRecorder::Restart() {
  folder_.clear();
  files_.clear();
}

// --- reading --------------------------------------------------------------------------------

std::vector<TGenerationFile> GenerationFiles(const std::string& folder) {
  std::vector<TGenerationFile> files;
  ForEachEntry(folder, [&](const fs::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    int32_t value = 0;
    if (IsRegularFile(entry) && name.rfind("OV", 0) == 0 &&
        TryStrToInt(std::string_view(name).substr(2), value)) {
      files.push_back({name.substr(2), value});
    }
    return true;
  });
  std::stable_sort(
      files.begin(), files.end(),
      [](const TGenerationFile& a, const TGenerationFile& b) { return a.value < b.value; });
  return files;
}

std::string FirstFileWithExtension(const std::string& folder, std::string_view extension) {
  std::string found;
  ForEachEntry(folder, [&](const fs::directory_entry& entry) {
    const std::string name = entry.path().filename().string();
    if (IsRegularFile(entry) && name.size() >= extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0) {
      found = entry.path().string();
    }
    return found.empty();
  });
  return found;
}

std::string CompleteFolder(const std::string& folder) {
  if (!folder.empty() && folder.back() == '/') return folder;
  return folder + "/";
}

}  // namespace ornavel
