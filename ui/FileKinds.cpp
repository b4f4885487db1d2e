#include "ui/FileKinds.h"

#include <array>
#include <cstddef>
#include <iterator>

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
};
constexpr std::size_t kKindCount = std::size(kKinds);

// Rows in the order of the enumeration, so that a kind is its own index.
constexpr bool InEnumOrder() {
  for (std::size_t i = 0; i < kKindCount; ++i) {
    if (static_cast<std::size_t>(kKinds[i].kind) != i) return false;
  }
  return true;
}
static_assert(InEnumOrder());

std::array<TFileType, kKindCount> Types() {
  std::array<TFileType, kKindCount> types;
  for (std::size_t i = 0; i < kKindCount; ++i) {
    const QString suffix = QString::fromLatin1(kKinds[i].suffix);
    types[i] = {QString::fromUtf8(kKinds[i].description) + QStringLiteral(" (*.") + suffix +
                    QStringLiteral(");;Všechny soubory (*)"),
                suffix};
  }
  return types;
}

}  // namespace

const TFileType& FileType(TFileKind kind) {
  static const std::array<TFileType, kKindCount> types = Types();
  return types.at(static_cast<std::size_t>(kind));
}

QString AskFileToOpen(TFileKind kind) {
  const TFileType& type = FileType(kind);
  return Prompts().OpenFileName(type.filter, type.suffix);
}

QString AskFileToSave(TFileKind kind) {
  const TFileType& type = FileType(kind);
  return Prompts().SaveFileName(type.filter, type.suffix);
}

}  // namespace ornavel
