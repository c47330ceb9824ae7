#pragma once

#include <libxml/tree.h>

#include <string>

namespace Platform::Xml {

// libxml2 writes names and the texts of comments and processing instructions as they are
// given: one that breaks the grammar would be saved as a document nobody can read back.

/// Whether the UTF-8 text is an XML name (prefixed or not).
inline bool IsXmlName(const std::string& utf8)
{
    return !utf8.empty() && xmlValidateName(reinterpret_cast<const xmlChar*>(utf8.c_str()), 0) == 0;
}

/// Whether the UTF-8 text can stand between "<!--" and "-->".
inline bool IsCommentText(const std::string& utf8)
{
    return utf8.find("--") == std::string::npos && (utf8.empty() || utf8.back() != '-');
}

/// Whether the UTF-8 text can stand as the data of a processing instruction.
inline bool IsInstructionText(const std::string& utf8)
{
    return utf8.find("?>") == std::string::npos;
}

}  // namespace Platform::Xml
