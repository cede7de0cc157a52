// Reading XML texts from outside (the language files): a document, or one line saying why
// not. A text that is not well-formed, or nests elements deeper than a language file ever
// does, is refused.
#pragma once

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace platform {

/// Deepest nesting of elements accepted in an XML text from outside.
inline constexpr int kMaxXmlDepth = 16;

/// The document of text, or null with problem set ("unexpected end of data at byte 120",
/// "elements nested deeper than 16 levels").
std::shared_ptr<pugi::xml_document> ParseXml(std::string_view text, std::string& problem,
                                             int maxDepth = kMaxXmlDepth);

}  // namespace platform
