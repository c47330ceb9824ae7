#pragma once

#include <Platform/Xml/XmlDocument.h>

#include <string>

namespace Xmltree {

/// Loads a text to be shown, reading no DTD or entity from anywhere. A large text is parsed on
/// a worker while the main thread keeps serving its messages; a parse asked for from within
/// those messages runs at once, so that parses never pile up. False when the text is no XML.
bool LoadShownDocument(Platform::Xml::TXmlDocument& document, const std::string& text);

}  // namespace Xmltree
