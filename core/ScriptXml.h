// The XML of landscape script files. The script tree reads and writes it only through here, so
// that a build without an XML library (the browser edition) links the rest of the core: there
// reading fails with a clear description and writing raises.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ornavel {

// One "ScriptNode" element as the script tree needs it.
struct TScriptElement {
  int32_t Level = 0;                 // 0 for the top node, one more per nesting
  std::string LTName;                // empty when the attribute is missing
  std::optional<std::string> Count;  // as written; nothing when the attribute is missing
};

// False in a build without an XML reader: there every script fails to read and to write.
bool ScriptXmlAvailable();

// Reads a script file's text: the document element's first child element (level 0), then its
// descendants depth first in document order; text, comments and the like are skipped. Collection
// stops after the first element at levelLimit, which no reader takes. Returns false with the
// parser's description when the text is not well-formed; then the elements are left alone.
bool ParseScriptXml(std::string_view text, int32_t levelLimit,
                    std::vector<TScriptElement>& elements, std::string& problem);

// The text of a script file: a "script" document element holding the elements, given in
// document order with levels as ParseScriptXml hands them over.
std::string FormatScriptXml(const std::vector<TScriptElement>& elements);

}  // namespace ornavel
