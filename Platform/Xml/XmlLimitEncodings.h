#pragma once

#include <string>

namespace Platform::Xml {

/// What a document's declaration of its encoding means to the limit pass.
enum class TDeclaredEncoding
{
    /// The parser goes on with the decoder it has: UTF-8 (it reads "UTF-8" itself, and for
    /// "UTF-16" in an 8-bit document it only reports the mismatch), or UTF-16 under a name
    /// of the same decoder.
    SameDecoder,
    /// An 8-bit code page whose decoder leaves every ASCII byte as that character and takes
    /// no markup character or blank after a byte beyond ASCII into a character of its own.
    /// A byte the decoder refuses does not matter: the parser stops there.
    CodePage,
    /// Any other: unknown to the parser, or read in a way the pass does not follow (another
    /// decoder taking over a UTF-16 document after its first line, shifts, ASCII bytes inside
    /// characters).
    Unreadable
};

/// The meaning of the declared name for a document read so far as UTF-16 (in the byte order
/// given) or in 8-bit units. Code pages are probed once per name in a process.
TDeclaredEncoding ClassifyDeclaredEncoding(const std::string& name, bool utf16, bool littleEndian);

}  // namespace Platform::Xml
