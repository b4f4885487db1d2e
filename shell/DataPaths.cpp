/*
 * Resolves a shipped data folder, preferring one beside the program and then the installed share
 * tree; the beside path is returned even when missing, so callers always get a path.
 */
#include "shell/DataPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ornavel {

QString DataFolder(const QString& programFolder, const QString& name) {
  const QDir program(programFolder);
  const QString beside = program.filePath(name);
  if (QFileInfo(beside).isDir()) return beside;
  const QString installed = QDir::cleanPath(program.filePath("../share/ornavel/" + name));
  if (QFileInfo(installed).isDir()) return installed;
  return beside;
}

QString ProgramDataFolder(const QString& name) {
  return DataFolder(QCoreApplication::applicationDirPath(), name);
}

}  // namespace ornavel
