// The kinds of file the program opens and saves, each with the filter and default suffix its file
// dialogs offer.
#pragma once

#include <QString>
#include <optional>

namespace ornavel {

enum class TFileKind {
  Map,
  BirdPreferences,
  MapDefinition,
  Signs,
  Landscapes,
  Fitness,
  Script,
  Picture,
  Csv,
  Recording,  // a folder of a recorded simulation
};

// What a file dialog is given: a filter (a description, then every file) and the suffix a name
// typed without one takes. Both empty: every file, no suffix.
struct TFileType {
  QString filter;
  QString suffix;
  // None for any file: such files share a last folder of their own.
  std::optional<TFileKind> kind;
};

const TFileType& FileType(TFileKind kind);

// The folder where a file of that kind was last chosen; the current folder before the first.
// Remembered per kind for the session, and in the program's settings once
// RememberFoldersInSettings was called (the program does, tests need not).
QString LastFolder(TFileKind kind);
// The file's folder (a folder itself for a recording) becomes the kind's last folder.
void RememberFolder(TFileKind kind, const QString& fileName);
void RememberFoldersInSettings();

// A file of that kind to open or to save, asked through Prompts() in the kind's last folder;
// empty when cancelled. A save may offer a name (without suffix) for the file.
QString AskFileToOpen(TFileKind kind);
QString AskFileToSave(TFileKind kind, const QString& offeredName = QString());
QString AskFileToOpen(const TFileType& type);
QString AskFileToSave(const TFileType& type, const QString& offeredName = QString());
// A recording's folder, asked through Prompts() from the last one.
QString AskRecordingFolder(const QString& title);

// A name for a file made of a window's title: the characters a file name cannot hold become
// blanks.
QString FileNameOf(const QString& title);

}  // namespace ornavel
