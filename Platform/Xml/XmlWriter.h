#pragma once

#include <Platform/Text/UString.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Platform {
class TStream;
}  // namespace Platform

namespace Platform::Xml {

/// Writes an XML document front to back onto a stream: UTF-16LE with the byte-order mark
/// FF FE and the declaration <?xml version="1.0" encoding="UTF-16"?>, then one element per
/// line (CR LF), indented by four blanks per level. An element without content is written
/// "<Name/>". Text is escaped; a character that XML 1.0 cannot carry (a control character
/// other than tab, line feed and carriage return, a lone surrogate, U+FFFE, U+FFFF) becomes
/// "?", so whatever the caller hands over, the document stays well-formed. Names are the
/// caller's to keep valid.
///
/// Output is collected and handed to the stream in large pieces. A write the stream refuses
/// ends the output; Finish then answers false.
class TXmlWriter
{
public:
    /// Starts the document at the stream's position with the mark and the declaration.
    explicit TXmlWriter(TStream& stream);
    ~TXmlWriter();
    TXmlWriter(const TXmlWriter&) = delete;
    TXmlWriter& operator=(const TXmlWriter&) = delete;

    /// A processing instruction on a line of its own, <?target data?>.
    void ProcessingInstruction(UStringView target, UStringView data);
    /// Opens an element inside the open one (or as the document element).
    void StartElement(UStringView name);
    /// Closes the innermost open element; nothing when none is open.
    void EndElement();
    /// An element that holds only the text, on one line.
    void TextElement(UStringView name, UStringView text);
    /// TextElement for a text the caller made of characters that go as they are (printable
    /// ASCII other than "&", "<" and ">", as in numbers): the same bytes, without the look
    /// at each character. Like names, such texts are the caller's to keep valid.
    void PlainTextElement(UStringView name, UStringView text);
    /// How many elements are open.
    std::size_t Depth() const { return FOpen.size(); }

    /// Closes every open element and hands the rest to the stream; false when the stream
    /// refused any of the output. Writing after it does nothing.
    [[nodiscard]] bool Finish();

private:
    void NewLine();
    // A new line and "<name", after the ">" of the start tag still open.
    void OpenTag(UStringView name);
    void CloseStartTag();
    void Append(UStringView text);
    // The rest of a text element after "<name": its text, as it is or escaped, and the end tag.
    template <bool Escaped>
    void FinishTextElement(UStringView name, UStringView text);
    void AppendEscaped(UStringView text);
    void FlushIfFull();
    void Flush();

    TStream& FStream;
    UString FBuffer;
    // The names of the open elements, one after another, with the length of each.
    UString FNames;
    std::vector<std::uint32_t> FOpen;
    bool FStartTagOpen = false;  // "<Name" written, its ">" or "/>" not yet
    bool FFailed = false;
    bool FFinished = false;
};

}  // namespace Platform::Xml
