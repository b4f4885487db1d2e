// The kinds of file the program opens and saves, each with the filter and default suffix its file
// dialogs offer.
#pragma once

#include <QString>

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
};

// What a file dialog is given: a filter (a description, then every file) and the suffix a name
// typed without one takes. Both empty: every file, no suffix.
struct TFileType {
  QString filter;
  QString suffix;
};

const TFileType& FileType(TFileKind kind);

// A file of that kind to open or to save, asked through Prompts(); empty when cancelled.
QString AskFileToOpen(TFileKind kind);
QString AskFileToSave(TFileKind kind);

}  // namespace ornavel
