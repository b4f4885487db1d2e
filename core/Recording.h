// Recording a run: every generation goes into a file "OV<generation>" of one folder, beside the
// map and the preferences as of the first save there, so that the folder can be replayed.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/GenerationLine.h"
#include "core/Utilities.h"

namespace ornavel {

// A recording folder that holds generation files of another run. It keeps the folder and the
// first such file, so that the window can tell of them in its own language.
class TRecordingFolderUsed : public Error {
 public:
  TRecordingFolderUsed(const std::string& folderName, const std::string& fileName)
      : Error("The folder \"" + folderName + "\" already holds a recorded simulation (" + fileName +
              "); record into a new or empty folder"),
        folder(folderName),
        file(fileName) {}
  std::string folder;
  std::string file;
};

// The lines of a generation file, passed on to the file in pieces, so that the text of a large
// population is never whole in memory.
class TGenerationFileWriter {
 public:
  explicit TGenerationFileWriter(TSafeFile& file) : file_(file) {}
  // The line and its end, CR LF.
  void Add(const TGenerationLine& line);
  // Writes what is still held.
  void Flush();

 private:
  TSafeFile& file_;
  std::string text_;
};

// What the recorder asks of the run: the map file, the preferences file and the birds' lines of
// the current generation.
struct TRecordedRun {
  std::function<void(const std::string& fileName)> saveMap;
  std::function<void(const std::string& fileName)> savePreferences;
  std::function<void(TGenerationFileWriter& file)> writeBirds;
};

// One run's recording: the folder it writes into and the files it has written there.
class TRecorder {
 public:
  // Raises TRecordingFolderUsed when the folder holds generation files this run did not write,
  // so that two runs are never mixed in one folder, or an error when the folder cannot be
  // listed. The run may go on writing into the folder it has been recording into.
  void CheckFolder(const std::string& folder) const;
  // Writes the generation into the folder (with the map and the preferences where the folder
  // has none yet); raises CheckFolder's error before writing anything, or the file system's.
  void SaveGeneration(const std::string& folder, int32_t generation, const TRecordedRun& run);
  // A new run: the files written so far belong to another one.
  void Restart();

 private:
  // The folder as FolderIdentity gives it, and the generation files written there.
  std::string folder_;
  std::set<std::string> files_;
};

// A generation file of a folder.
struct TGenerationFile {
  std::string number;  // as it stands in the name, leading zeros included
  int32_t value;
  std::string Name() const { return "OV" + number; }
};

// The generation files of the folder in the order of their numbers; none when the folder is not
// there. Raises an error when it cannot be listed.
std::vector<TGenerationFile> GenerationFiles(const std::string& folder);

// The first regular file of the folder, in the file system's order, whose name ends with the
// extension; empty when there is none.
std::string FirstFileWithExtension(const std::string& folder, std::string_view extension);

// The folder path with a separator at its end.
std::string CompleteFolder(const std::string& folder);

}  // namespace ornavel
