/*
 * Writes an archive as CSV: a header of the series names, quoted only when needed, then one row
 * per generation index with each series' value at that column.
 */
#include "ArchiveCsv.h"

#include "BirdFeatures.h"
#include "Utilities.h"

namespace ornavel {

std::string CsvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    quoted += c;
    // Each quote inside is doubled: a"b becomes "a""b".
    if (c == '"') quoted += '"';
  }
  return quoted + "\"";
}

std::string FormatArchiveCsv(const TArchive& archive) {
  std::string out = "generation";
  for (const std::string& name : archive.Names()) out += "," + CsvField(name);
  out += "\n";
  for (int32_t j = 0; j < archive.GenerationCount(); ++j) {
    out += std::to_string(j);
    for (const auto& series : archive.Values()) {
      const auto column = static_cast<std::size_t>(j);
      // A series shorter than the generation count is padded with 0, so every row has as many
      // fields as the header.
      out += "," + FormatReal(column < series.size() ? series[column] : 0.0);
    }
    out += "\n";
  }
  return out;
}

}  // namespace ornavel
