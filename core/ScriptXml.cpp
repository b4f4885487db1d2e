/*
 * Converts script XML text to a flat list of elements, each with a depth level, and converts such
 * a list back to XML text. This uses pugixml when the build includes it; otherwise every entry
 * point reports that scripts are unavailable. Parsing walks the tree without recursion, starting
 * at the document element's first child element. Formatting rebuilds the nesting from the levels
 * by keeping the last node written at each level.
 */
#include "core/ScriptXml.h"

#include "core/Utilities.h"

#if ORNAVEL_WITH_PUGIXML

#include <sstream>

#include <pugixml.hpp>

namespace ornavel {

namespace {

// Child nodes of other kinds (text, comments) are not script nodes.
pugi::xml_node FirstElement(const pugi::xml_node& node) {
  pugi::xml_node child = node.first_child();
  while (child && child.type() != pugi::node_element) child = child.next_sibling();
  return child;
}

pugi::xml_node NextElement(const pugi::xml_node& node) {
  pugi::xml_node sibling = node.next_sibling();
  while (sibling && sibling.type() != pugi::node_element) sibling = sibling.next_sibling();
  return sibling;
}

TScriptElement ElementOf(const pugi::xml_node& node, int32_t level) {
  TScriptElement element;
  element.Level = level;
  element.LTName = node.attribute("LTName").as_string();
  // Count stays empty only when the attribute is absent; a present but empty attribute gives an
  // empty string.
  if (const pugi::xml_attribute count = node.attribute("Count")) element.Count = count.value();
  return element;
}

}  // namespace

bool ScriptXmlAvailable() {
  return true;
}

bool ParseScriptXml(std::string_view text, int32_t levelLimit,
                    std::vector<TScriptElement>& elements, std::string& problem) {
  pugi::xml_document document;
  const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
  if (!result) {
    problem = result.description();
    return false;
  }
  elements.clear();
  const pugi::xml_node top = FirstElement(document.document_element());
  if (!top) return true;
  // Without recursion: a script file may nest far deeper than the stack would take.
  pugi::xml_node node = top;
  int32_t level = 0;
  for (;;) {
    elements.push_back(ElementOf(node, level));
    // Reaching the limit ends the whole walk, not just the descent, so the element at levelLimit
    // is the last one collected.
    if (level >= levelLimit) break;
    pugi::xml_node next = FirstElement(node);
    if (next) {
      node = next;
      ++level;
      continue;
    }
    // Climbs until some ancestor below top has a next sibling. Reaching top ends the walk, so
    // top's own siblings are never read.
    while (node != top && !(next = NextElement(node))) {
      node = node.parent();
      --level;
    }
    if (node == top) break;
    node = next;
  }
  return true;
}

std::string FormatScriptXml(const std::vector<TScriptElement>& elements) {
  pugi::xml_document document;
  // open[l] receives the elements of level l.
  std::vector<pugi::xml_node> open{document.append_child("script")};
  for (const TScriptElement& element : elements) {
    // For levels 0, 1, 1, the second level-1 element shrinks open to two entries, dropping the
    // first level-1 node. It is then appended under the level-0 node as a sibling.
    open.resize(static_cast<std::size_t>(element.Level) + 1);
    pugi::xml_node node = open.back().append_child("ScriptNode");
    if (!node) throw Error("Out of memory while writing the landscape script");
    node.append_attribute("LTName").set_value(element.LTName.c_str());
    // An absent Count is written as an empty attribute, so reading the text back gives an empty
    // string rather than nothing.
    node.append_attribute("Count").set_value(element.Count ? element.Count->c_str() : "");
    open.push_back(node);
  }
  std::ostringstream text;
  document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
  return text.str();
}

}  // namespace ornavel

#else

namespace ornavel {

bool ScriptXmlAvailable() {
  return false;
}

bool ParseScriptXml(std::string_view, int32_t, std::vector<TScriptElement>&, std::string& problem) {
  problem = "this build reads no landscape scripts";
  return false;
}

std::string FormatScriptXml(const std::vector<TScriptElement>&) {
  throw Error("This build writes no landscape scripts");
}

}  // namespace ornavel

#endif
