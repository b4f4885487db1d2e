// Statistics archives as CSV: a header "generation" plus the series names, then one line per
// generation column.
#pragma once

#include <string>
#include <string_view>

namespace ornavel {

class TArchive;

// RFC 4180 quoting for a field holding a comma, a double quote or a line break.
std::string CsvField(std::string_view text);

// Lines end "\n"; values in the record files' real format.
std::string FormatArchiveCsv(const TArchive& archive);

}  // namespace ornavel
