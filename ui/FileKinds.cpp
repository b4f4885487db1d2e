/*
 * Maps each file kind to its dialog filter and suffix through one table, and remembers the last
 * folder used for each kind. The table must follow the order of TFileKind, which is checked at
 * compile time, so a kind indexes the table directly. Folders are kept for the session in a static
 * array with one extra slot for files of any kind. After RememberFoldersInSettings they are also
 * kept in QSettings. Each open or save dialog starts in the remembered folder and records the
 * folder of the chosen file.
 */
#include "ui/FileKinds.h"

#include <array>
#include <cstddef>
#include <iterator>

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "ui/Prompts.h"

namespace ornavel {

namespace {

struct TKindRow {
  TFileKind kind;
  const char* description;  // UTF-8
  const char* suffix;
};

constexpr TKindRow kKinds[] = {
    {TFileKind::Map, "Mapa", "mmap"},
    {TFileKind::BirdPreferences, "Preference ptáků", "mbpr"},
    {TFileKind::MapDefinition, "Definice mapy", "mmcr"},
    {TFileKind::Signs, "Vizualizace znaků", "mmsv"},
    {TFileKind::Landscapes, "Typy krajin", "mmlt"},
    {TFileKind::Fitness, "Modifikátory fitness", "mmfm"},
    {TFileKind::Script, "Skript krajiny", "mmcs"},
    {TFileKind::Picture, "Obrázek PNG", "png"},
    {TFileKind::Csv, "Tabulka CSV", "csv"},
    {TFileKind::Recording, "Záznam simulace", ""},
};
constexpr std::size_t kKindCount = std::size(kKinds);

// Rows in the order of the enumeration, so that a kind is its own index.
constexpr bool InEnumOrder() {
  for (std::size_t i = 0; i < kKindCount; ++i) {
    if (static_cast<std::size_t>(kKinds[i].kind) != i) return false;
  }
  return true;
}
// A row out of place stops compilation, instead of giving a kind another kind's suffix.
static_assert(InEnumOrder());

std::array<TFileType, kKindCount> Types() {
  std::array<TFileType, kKindCount> types;
  for (std::size_t i = 0; i < kKindCount; ++i) {
    const QString suffix = QString::fromLatin1(kKinds[i].suffix);
    // Example: the map row gives "Mapa (*.mmap);;Všechny soubory (*)".
    types[i] = {QString::fromUtf8(kKinds[i].description) + QStringLiteral(" (*.") + suffix +
                    QStringLiteral(");;Všechny soubory (*)"),
                suffix, kKinds[i].kind};
  }
  return types;
}

}  // namespace

const TFileType& FileType(TFileKind kind) {
  // Built once on first use; at() throws for a value outside the table.
  static const std::array<TFileType, kKindCount> types = Types();
  return types.at(static_cast<std::size_t>(kind));
}

namespace {

bool& InSettings() {
  static bool inSettings = false;
  return inSettings;
}

// One folder per kind, and the last for files of any kind.
std::array<QString, kKindCount + 1>& SessionFolders() {
  static std::array<QString, kKindCount + 1> folders;
  return folders;
}

std::size_t Slot(std::optional<TFileKind> kind) {
  // No kind selects the extra last slot, at index kKindCount.
  return kind ? static_cast<std::size_t>(*kind) : kKindCount;
}

QString SettingsKey(std::optional<TFileKind> kind) {
  if (!kind) return QStringLiteral("folders/*");
  // Keyed by the kind's description, so changing a description loses the folder saved under it.
  return QStringLiteral("folders/") +
         QString::fromUtf8(kKinds[Slot(kind)].description);
}

QSettings Settings() {
  return QSettings(QSettings::UserScope, QStringLiteral("Ornavel"), QStringLiteral("Ornavel"));
}

QString LastFolderOf(std::optional<TFileKind> kind) {
  QString folder = SessionFolders().at(Slot(kind));
  // The session value comes first; settings fill in only when the session has no value and
  // settings are switched on.
  if (folder.isEmpty() && InSettings()) folder = Settings().value(SettingsKey(kind)).toString();
  // A folder removed since is no place to start.
  if (folder.isEmpty() || !QFileInfo(folder).isDir()) return QDir::currentPath();
  return folder;
}

void RememberFolderOf(std::optional<TFileKind> kind, const QString& fileName) {
  if (fileName.isEmpty()) return;
  const QFileInfo file(fileName);
  // For recordings the chosen path itself is kept, since AskRecordingFolder picks a folder rather
  // than a file.
  const QString folder =
      kind == TFileKind::Recording ? file.absoluteFilePath() : file.absolutePath();
  SessionFolders().at(Slot(kind)) = folder;
  // Written on every choice, so the setting always holds the latest folder.
  if (InSettings()) Settings().setValue(SettingsKey(kind), folder);
}

}  // namespace

void RememberFoldersInSettings() {
  InSettings() = true;
}

QString LastFolder(TFileKind kind) {
  return LastFolderOf(kind);
}

void RememberFolder(TFileKind kind, const QString& fileName) {
  RememberFolderOf(kind, fileName);
}

QString AskFileToOpen(TFileKind kind) {
  return AskFileToOpen(FileType(kind));
}

QString AskFileToSave(TFileKind kind, const QString& offeredName) {
  return AskFileToSave(FileType(kind), offeredName);
}

QString AskFileToOpen(const TFileType& type) {
  const QString fileName =
      Prompts().OpenFileName(type.filter, type.suffix, LastFolderOf(type.kind));
  // Cancelling gives an empty name, which RememberFolderOf ignores, so the last folder is kept.
  RememberFolderOf(type.kind, fileName);
  return fileName;
}

QString AskFileToSave(const TFileType& type, const QString& offeredName) {
  QString start = LastFolderOf(type.kind);
  if (!offeredName.isEmpty()) {
    // Example: offering "Les: jih" for a map in folder F starts at F/"Les jih.mmap". The colon
    // becomes a blank, and simplified() merges the two blanks into one.
    start = QDir(start).filePath(FileNameOf(offeredName) + QLatin1Char('.') + type.suffix);
  }
  const QString fileName = Prompts().SaveFileName(type.filter, type.suffix, start);
  RememberFolderOf(type.kind, fileName);
  return fileName;
}

QString AskRecordingFolder(const QString& title) {
  const QString folder =
      Prompts().BrowseForFolder(title, LastFolder(TFileKind::Recording), true);
  // An empty result from a cancelled browse is ignored, so the earlier recording folder stays.
  RememberFolder(TFileKind::Recording, folder);
  return folder;
}

QString FileNameOf(const QString& title) {
  QString name = title;
  for (QChar& c : name) {
    if (c.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(c)) c = QLatin1Char(' ');
  }
  return name.simplified();
}

}  // namespace ornavel
