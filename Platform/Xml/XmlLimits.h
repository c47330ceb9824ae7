#pragma once

#include "XmlDocument.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Platform::Xml {

/// The most attributes one element may have. The parser checks an element's attributes for
/// duplicates pair by pair, so the time an element costs grows with the square of their number.
inline constexpr std::size_t MaxElementAttributes = 4096;

/// The reason given for an element with more than MaxElementAttributes attributes.
std::string TooManyAttributesReason(std::string_view elementName);

/// One pass over a document's bytes, before the parser sees them. It refuses an element with
/// more than MaxElementAttributes attributes, anything after the root element but white space,
/// comments and processing instructions (NUL bytes, which the parser takes for the end of its
/// input, included), and an encoding whose characters the pass cannot read the parser's way
/// (only 8-bit code pages that leave ASCII as it is, UTF-8 and UTF-16 are read). The pass
/// follows the markup only as far as it is well-formed: from the first fault on, the parser
/// refuses the document itself, and the pass stops looking.
std::optional<TParseError> ScanDocumentLimits(std::string_view bytes);

/// The same check of attributes for the bytes of an external parsed entity, which the parser
/// reads as content wherever the entity is referenced: its byte-order mark and text declaration
/// name its encoding as a document's do, and its content is read as an internal entity's text
/// (below). Line and LinePos count in the entity.
std::optional<TParseError> ScanExternalEntityLimits(std::string_view bytes);

/// The same check of attributes for the replacement text of an internal entity (UTF-8, as the
/// parser hands it over), which the parser reads as content wherever the entity is referenced.
/// The parser goes on after a fault in such a text, so the pass does too, the parser's way.
/// Line and LinePos count in the text.
std::optional<TParseError> ScanContentLimits(std::string_view utf8);

}  // namespace Platform::Xml
