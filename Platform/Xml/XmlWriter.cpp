/*
 * Builds an indented document in a buffer of code units and hands it to the stream in pieces. A
 * start tag is held back without its ">" until the next call shows whether the element has
 * content: a child or instruction closes it through CloseStartTag, an immediate EndElement turns
 * it into "/>". FNames and FOpen form a stack that gives EndElement the name to write and NewLine
 * the indentation depth. Once Finish has run, the writing methods return at once.
 */
#include "XmlWriter.h"

#include <Platform/Io/Stream.h>

#include <bit>

namespace Platform::Xml {

namespace {

constexpr UStringView Declaration = u"<?xml version=\"1.0\" encoding=\"UTF-16\"?>";
constexpr UStringView LineEnd = u"\r\n";
constexpr std::size_t IndentWidth = 4;
// Output is handed over in pieces of about this many code units.
constexpr std::size_t FlushThreshold = 32 * 1024;

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Whether the unit goes into text as it is: no markup, no character reference needed and
// no character XML 1.0 refuses. Surrogates are looked at in pairs by the caller.
bool IsPlain(char16_t unit)
{
    // A carriage return is left out here on purpose, so AppendEscaped reaches its case for it.
    if (unit < 0x20)
        return unit == u'\t' || unit == u'\n';
    return unit != u'&' && unit != u'<' && unit != u'>' && unit < 0xD800;
}

}  // namespace

TXmlWriter::TXmlWriter(TStream& stream)
    : FStream(stream)
{
    // The size is checked only after a whole tag or text element is in the buffer, so it can pass
    // the threshold; the extra room spares a reallocation for short overshoots.
    FBuffer.reserve(FlushThreshold + 1024);
    FBuffer.push_back(u'\uFEFF');
    Append(Declaration);
}

TXmlWriter::~TXmlWriter() = default;

void TXmlWriter::ProcessingInstruction(UStringView target, UStringView data)
{
    if (FFinished)
        return;
    CloseStartTag();
    NewLine();
    Append(u"<?");
    Append(target);
    if (!data.empty()) {
        FBuffer.push_back(u' ');
        Append(data);
    }
    Append(u"?>");
    FlushIfFull();
}

void TXmlWriter::StartElement(UStringView name)
{
    if (FFinished)
        return;
    OpenTag(name);
    FStartTagOpen = true;
    FNames.append(name);
    FOpen.push_back(static_cast<std::uint32_t>(name.size()));
    FlushIfFull();
}

void TXmlWriter::EndElement()
{
    if (FFinished || FOpen.empty())
        return;
    // With "a" and "row" open, FNames is "arow" and FOpen holds 1 and 3: the end tag takes the
    // last 3 units, "row". The length is popped before NewLine so that the end tag lines up with
    // its start tag, and FNames shrinks only after the name is copied.
    const std::size_t length = FOpen.back();
    FOpen.pop_back();
    if (FStartTagOpen) {
        Append(u"/>");
        FStartTagOpen = false;
    } else {
        NewLine();
        Append(u"</");
        Append(UStringView(FNames).substr(FNames.size() - length));
        FBuffer.push_back(u'>');
    }
    FNames.resize(FNames.size() - length);
    FlushIfFull();
}

void TXmlWriter::TextElement(UStringView name, UStringView text)
{
    if (FFinished)
        return;
    OpenTag(name);
    FinishTextElement<true>(name, text);
}

void TXmlWriter::PlainTextElement(UStringView name, UStringView text)
{
    if (FFinished)
        return;
    OpenTag(name);
    FinishTextElement<false>(name, text);
}

template <bool Escaped>
void TXmlWriter::FinishTextElement(UStringView name, UStringView text)
{
    // The element is complete within one call, so it never enters FOpen and leaves FStartTagOpen
    // false.
    if (text.empty()) {
        Append(u"/>");
    } else {
        FBuffer.push_back(u'>');
        if constexpr (Escaped)
            AppendEscaped(text);
        else
            Append(text);
        Append(u"</");
        Append(name);
        FBuffer.push_back(u'>');
    }
    FlushIfFull();
}

bool TXmlWriter::Finish()
{
    if (FFinished)
        return !FFailed;
    while (!FOpen.empty())
        EndElement();
    Flush();
    // Set only after the loop: EndElement does nothing once this is true, and the loop would not
    // end.
    FFinished = true;
    return !FFailed;
}

void TXmlWriter::NewLine()
{
    Append(LineEnd);
    FBuffer.append(FOpen.size() * IndentWidth, u' ');
}

void TXmlWriter::OpenTag(UStringView name)
{
    CloseStartTag();
    NewLine();
    FBuffer.push_back(u'<');
    Append(name);
}

void TXmlWriter::CloseStartTag()
{
    if (!FStartTagOpen)
        return;
    FBuffer.push_back(u'>');
    FStartTagOpen = false;
}

void TXmlWriter::Append(UStringView text)
{
    FBuffer.append(text);
}

void TXmlWriter::AppendEscaped(UStringView text)
{
    std::size_t plainStart = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsPlain(unit))
            continue;
        // A valid pair stays in the current run; stepping over its low half keeps that from being
        // taken for a lone surrogate.
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            ++i;
            continue;
        }
        if (unit >= 0xE000 && unit <= 0xFFFD)
            continue;
        // Unchanged units are copied as whole runs. For "a<b", i = 1 copies "a", the reference
        // follows, plainStart becomes 2 and the final append adds "b".
        FBuffer.append(text.substr(plainStart, i - plainStart));
        plainStart = i + 1;
        switch (unit) {
        case u'&':
            Append(u"&amp;");
            break;
        case u'<':
            Append(u"&lt;");
            break;
        case u'>':
            Append(u"&gt;");
            break;
        case u'\r':
            // A parser turns a bare carriage return into a line feed; the reference keeps it.
            Append(u"&#13;");
            break;
        default:
            FBuffer.push_back(u'?');
            break;
        }
    }
    FBuffer.append(text.substr(plainStart));
}

void TXmlWriter::FlushIfFull()
{
    if (FBuffer.size() >= FlushThreshold)
        Flush();
}

void TXmlWriter::Flush()
{
    if (FBuffer.empty())
        return;
    // After a failed write, later output is dropped, so the buffer cannot grow without bound.
    if (FFailed) {
        FBuffer.clear();
        return;
    }
    static_assert(sizeof(char16_t) == 2);
    if constexpr (std::endian::native != std::endian::little) {
        for (char16_t& unit : FBuffer)
            unit = static_cast<char16_t>((unit >> 8) | (unit << 8));
    }
    const auto count = static_cast<std::int64_t>(FBuffer.size() * sizeof(char16_t));
    try {
        // A short write counts as failure just as a thrown EStreamError does.
        FFailed = FStream.Write(FBuffer.data(), count) != count;
    } catch (const EStreamError&) {
        FFailed = true;
    }
    FBuffer.clear();
}

}  // namespace Platform::Xml
