#include "XMLFilter.h"

#include <Platform/Io/MemoryStream.h>
#include <Platform/Io/Stream.h>
#include <Platform/Text/Format.h>
#include <Platform/Xml/XmlDocument.h>
#include <Platform/Xml/XmlWriter.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Filters/BlockFilterCache.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/Filters/Walks/BlockFilterRefSystem.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Values/BlockValue.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Sync/AutoLock.h>
#include <QXMUtil/Text/StringUtils.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Bo_ns {

namespace {

using Platform::UString;
using Platform::UStringView;
using Platform::Xml::TXmlNode;

constexpr UStringView RootName = u"QXM";
constexpr UStringView BlockInfoName = u"BlockInfo";
constexpr UStringView StylesheetTarget = u"xml-stylesheet";
constexpr UStringView StylesheetData = u"type=\"text/xsl\" href=\"qdpsimple.xslt\"";
constexpr std::int64_t ViewPreviewBytes = 256;
constexpr TFilterResult frNoTextInElement{1005};
constexpr TFilterResult frUnreadableText{1012};
// The walk that links a tree's references after a read, as the project's open does.
constexpr std::uint16_t ReferenceLinkFlags = 16;

using TXMLFilterCache = TBlockFilterCache<TXMLFilter, 64>;

TXMLFilter* NewChildFilter(TXMLFilter& parent)
{
    if (TXMLFilterCache* cache = TXMLFilterCache::GetCache())
        return cache->GetFilter(parent);
    auto* child = new TXMLFilter(parent);
    child->SetCacheID(TXMLFilterCache::HeapID);
    return child;
}

void ReleaseChildFilter(TXMLFilter* child)
{
    if (TXMLFilterCache* cache = TXMLFilterCache::GetCache()) {
        cache->ReleaseFilter(child);
        return;
    }
    delete child;
}

// "0x" and the lower-case hex digits of the value's bit pattern, two per byte.
// The buffer holds the text; the view is into it.
template <class T>
UStringView HexText(T value, char16_t (&buffer)[18])
{
    using TUnsigned = std::make_unsigned_t<T>;
    static constexpr char16_t Digits[] = u"0123456789abcdef";
    constexpr std::size_t digits = 2 * sizeof(T);
    auto bits = static_cast<std::uint64_t>(static_cast<TUnsigned>(value));
    buffer[0] = u'0';
    buffer[1] = u'x';
    for (std::size_t i = 0; i < digits; ++i, bits >>= 4)
        buffer[1 + digits - i] = Digits[bits & 0x0F];
    return UStringView(buffer, 2 + digits);
}

// The text as ASCII without the blanks around it into ascii; false when it holds anything
// else. Number texts are short: the string keeps them in itself.
bool AsciiNumberText(UStringView text, std::string& ascii)
{
    while (!text.empty() && text.front() <= u' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() <= u' ')
        text.remove_suffix(1);
    ascii.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] > 0x7F)
            return false;
        ascii[i] = static_cast<char>(text[i]);
    }
    return true;
}

// The 64-bit pattern of "0x" hex (at most 16 digits) or of a decimal number with an optional
// sign; nothing for any other text.
std::optional<std::uint64_t> ParseInteger(UStringView text)
{
    std::string ascii;
    if (!AsciiNumberText(text, ascii) || ascii.empty())
        return std::nullopt;
    const char* first = ascii.data();
    const char* last = first + ascii.size();
    std::uint64_t bits = 0;
    if (ascii.size() > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
        const auto [end, error] = std::from_chars(first + 2, last, bits, 16);
        if (error != std::errc() || end != last)
            return std::nullopt;
        return bits;
    }
    if (*first == '-') {
        std::int64_t signedValue = 0;
        const auto [end, error] = std::from_chars(first, last, signedValue);
        if (error != std::errc() || end != last)
            return std::nullopt;
        return static_cast<std::uint64_t>(signedValue);
    }
    if (*first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, last, bits);
    if (error != std::errc() || end != last)
        return std::nullopt;
    return bits;
}

std::optional<double> ParseAsciiDouble(std::string_view ascii)
{
    if (!ascii.empty() && ascii.front() == '+')
        ascii.remove_prefix(1);
    if (ascii.empty())
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (error != std::errc() || end != ascii.data() + ascii.size())
        return std::nullopt;
    return value;
}

std::optional<double> ParseDouble(UStringView text)
{
    std::string ascii;
    if (!AsciiNumberText(text, ascii))
        return std::nullopt;
    // A file written where the decimal separator is a comma stays readable.
    std::replace(ascii.begin(), ascii.end(), ',', '.');
    return ParseAsciiDouble(ascii);
}

bool SameDouble(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// A value whose exact binary value is a decimal of at most 15 significant digits, as most
// values in files are (levels in halves or quarters, whole numbers), has that decimal as its
// 15-digit general form: it is written from the digits without rounding or reading back. The
// length of the text, or 0 for any other value.
std::size_t ExactDecimalChars(double value, char (&buffer)[32])
{
    constexpr std::uint64_t DigitsLimit = 1'000'000'000'000'000;  // 10^15
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    if (biased == 0 || biased == 0x7FF) {
        if (mantissa != 0 || biased != 0)
            return 0;  // subnormals, infinities and NaN
    } else {
        mantissa |= std::uint64_t{1} << 52;
    }
    int exponent = biased - 1075;
    std::uint64_t whole = mantissa;
    std::size_t decimals = 0;
    if (mantissa != 0) {
        const int zeros = std::countr_zero(mantissa);
        whole >>= zeros;
        exponent += zeros;
        // value = whole * 2^exponent with whole odd; k = -exponent fractional bits make it
        // (whole * 5^k) / 10^k, a decimal of k places.
        if (exponent >= 0) {
            if (exponent > 50 || whole >= (DigitsLimit >> exponent))
                return 0;
            whole <<= exponent;
        } else {
            for (; decimals < static_cast<std::size_t>(-exponent); ++decimals) {
                if (whole >= DigitsLimit / 5)
                    return 0;
                whole *= 5;
            }
        }
    }
    char digits[20];
    const std::size_t length = static_cast<std::size_t>(
        std::to_chars(digits, digits + sizeof(digits), whole).ptr - digits);
    // The general form writes an exponent below a decimal exponent of -4.
    if (decimals > length + 3)
        return 0;
    char* out = buffer;
    if ((bits >> 63) != 0)
        *out++ = '-';
    if (decimals == 0) {
        out = std::copy(digits, digits + length, out);
    } else if (length > decimals) {
        out = std::copy(digits, digits + length - decimals, out);
        *out++ = '.';
        out = std::copy(digits + length - decimals, digits + length, out);
    } else {
        *out++ = '0';
        *out++ = '.';
        out = std::fill_n(out, decimals - length, '0');
        out = std::copy(digits, digits + length, out);
    }
    return static_cast<std::size_t>(out - buffer);
}

// The general form with 15 significant digits; where that does not give the value back,
// the fewest digits that do (at most 17), so no value changes on its way through a file.
std::size_t DoubleChars(double value, char (&buffer)[32])
{
    if (const std::size_t length = ExactDecimalChars(value, buffer); length > 0)
        return length;
    char* const last = buffer + sizeof(buffer);
    char* end = std::to_chars(buffer, last, value, std::chars_format::general, 15).ptr;
    const std::optional<double> back =
        ParseAsciiDouble(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    if (!back || !SameDouble(*back, value))
        end = std::to_chars(buffer, last, value).ptr;
    return static_cast<std::size_t>(end - buffer);
}

// The double's text in the buffer; the view is into it.
UStringView DoubleText(double value, char16_t (&buffer)[32])
{
    char chars[32];
    const std::size_t length = DoubleChars(value, chars);
    std::copy(chars, chars + length, buffer);
    return UStringView(buffer, length);
}

// The ASCII letters and digits, by code unit.
struct TAlphaNumericTable
{
    bool Has[128] = {};
    constexpr TAlphaNumericTable()
    {
        for (char16_t unit = 0; unit < 128; ++unit)
            Has[unit] = (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'Z')
                        || (unit >= u'a' && unit <= u'z');
    }
};
constexpr TAlphaNumericTable AlphaNumeric;

// The length of the terminated name when it is not empty, holds only ASCII letters and
// digits and starts with a letter, which is what the reduction leaves as it is; else 0.
std::size_t AsIsNameLength(const char16_t* name)
{
    if (*name >= u'0' && *name <= u'9')
        return 0;
    std::size_t length = 0;
    for (char16_t unit = name[0]; unit != u'\0'; unit = name[++length]) {
        if (unit >= 128 || !AlphaNumeric.Has[unit])
            return 0;
    }
    return length;
}

bool IsEmptyContainer(IBlockObject* object)
{
    // Asked for every named object written: the answer of the cast is one per class.
    const auto* container = CachedCast<IBBaseContainer>(object);
    return container && container->Size() == 0;
}

bool ApplicationModeForText()
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    return app && app->GetQXMMode() >= 0;
}

}  // namespace

struct TXMLFilter::TWalk
{
    Platform::Xml::TXmlDocument Document;
    std::optional<Platform::Xml::TXmlWriter> Writer;
    // The elements taken by blocks with option bit 0, which share their enclosing element.
    std::unordered_set<TXmlNode> Taken;
    bool ApplicationMode = false;
    UString NameBuffer;
    std::vector<TDeferredText> DeferredTexts;

    // The element name of a block or value name: its ASCII letters and digits. A name left
    // empty or starting with a digit would make the document unreadable, so it gets a
    // leading "_", which no reduced name has. Valid until the next call and while the name
    // lives.
    UStringView ElementName(const char16_t* name)
    {
        // Most names are letters and digits already: those are their own element name, as
        // is the rest of a member name after its "&".
        if (name) {
            const char16_t* const rest = *name == u'&' ? name + 1 : name;
            if (const std::size_t length = AsIsNameLength(rest); length > 0)
                return UStringView(rest, length);
        }
        Qxmutil_ns::KeepAlphaNumeric(name ? UStringView(name) : UStringView(), NameBuffer);
        if (NameBuffer.empty() || (NameBuffer[0] >= u'0' && NameBuffer[0] <= u'9'))
            NameBuffer.insert(NameBuffer.begin(), u'_');
        return NameBuffer;
    }
};

TXMLFilter::TXMLFilter(Platform::TStream* stream,
                       std::uint16_t flags,
                       const TBlockFilterVersion* version)
    : TBlockFilterBase(stream, flags, version)
{
    SetFilterKind(fkXMLFilter);
}

TXMLFilter::TXMLFilter(const Platform::UString& fileName,
                       std::uint16_t flags,
                       const TBlockFilterVersion* version)
    : TBlockFilterBase(fileName, flags, version)
{
    SetFilterKind(fkXMLFilter);
}

TXMLFilter::TXMLFilter(TXMLFilter& parent)
    : TBlockFilterBase(parent)
    , FWalk(parent.FWalk)
    , FCurrentNode(parent.FCurrentNode)
{
    SetFilterKind(fkXMLFilter);
}

TXMLFilter::~TXMLFilter()
{
    if (FOpenChild)
        ReleaseChildFilter(FOpenChild);
}

TXMLFilter* TXMLFilter::GetParentXMLFilter() const
{
    return static_cast<TXMLFilter*>(GetParentFilter());
}

// ---- Top-level walks ----------------------------------------------------------------------

TFilterResult TXMLFilter::Write(Platform::UStringView name, IBlockObject* object)
{
    if (BeginWalk(ioWrite)) {
        FOwnWalk = std::make_unique<TWalk>();
        FWalk = FOwnWalk.get();
        FWalk->ApplicationMode = ApplicationModeForText();
        Platform::Xml::TXmlWriter& writer = FWalk->Writer.emplace(*GetStream());
        if (FStylesheet)
            writer.ProcessingInstruction(StylesheetTarget, StylesheetData);
        writer.StartElement(RootName);
        if ((GetFlags() & bffNoHeader) == 0) {
            (void)GetFileID().SetText(name);
            (void)DoFileHeader();
        }
        const UString text(name);
        IBlockObject* top = object;
        (void)DoIONamedBO(text.c_str(), top, 0);
        if (!writer.Finish()) {
            SetResult(frError);
            Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelError,
                                   u"TXMLFilter::Write: the stream took not all of %s", text);
        }
        FWalk = nullptr;
        FOwnWalk.reset();
    }
    EndWalk();
    return GetHighestMessageCode();
}

TFilterResult TXMLFilter::Read(Platform::UStringView name, IBlockObject* object)
{
    if (BeginWalk(ioRead)) {
        FOwnWalk = std::make_unique<TWalk>();
        FWalk = FOwnWalk.get();
        FWalk->ApplicationMode = ApplicationModeForText();
        if (IsFilterSuccess(ParseDocument())) {
            FCurrentNode = FWalk->Document.DocumentElement();
            if ((GetFlags() & bffNoHeader) == 0) {
                (void)GetFileID().SetText(name);
                (void)DoFileHeader();
            }
            // A header value missing is a warning with its message; the object is read all
            // the same, since a warning must not stand for a read that never happened.
            if (IsFilterSuccess(GetResult())) {
                ResetResult();
                const UString text(name);
                IBlockObject* top = object;
                (void)DoIONamedBO(text.c_str(), top, 0);
            }
        }
        FCurrentNode = {};
        FDeferredTexts = std::move(FWalk->DeferredTexts);
        FWalk = nullptr;
        FOwnWalk.reset();
    }
    EndWalk();
    FinishRead(name, object, GetHighestMessageCode());
    ReadDeferredTexts(name, object);
    return GetHighestMessageCode();
}

TFilterResult TXMLFilter::ParseDocument()
{
    Platform::TStream& stream = *GetStream();
    const std::int64_t position = stream.GetPosition();
    const std::int64_t size = std::max<std::int64_t>(0, stream.GetSize() - position);
    std::string copy;
    std::string_view bytes;
    if (auto* memory = dynamic_cast<Platform::TMemoryStream*>(&stream)) {
        bytes = std::string_view(reinterpret_cast<const char*>(memory->Memory()) + position,
                                 static_cast<std::size_t>(size));
    } else {
        try {
            copy.resize(static_cast<std::size_t>(size));
            stream.ReadBuffer(copy.data(), size);
        } catch (const Platform::EStreamError&) {
            SetResult(frError);
            return GetResult();
        }
        bytes = copy;
    }
    // Projects and exports never need a DTD or another file: the strict policy holds. The
    // walk reads elements and the text of value elements only, so the indents of a written
    // document need no nodes.
    if (FWalk->Document.LoadXML(bytes, Platform::Xml::TLoadPolicy{},
                                Platform::Xml::TTextKept::LeafElementText))
        return frOk;
    const Platform::Xml::TParseError& error = FWalk->Document.ParseError();
    const UString context =
        Platform::Format(u"XML parse error %d, line %d, column %d: %s", error.ErrorCode, error.Line,
                         error.LinePos, error.Reason);
    ResetResult(frError);
    AddBlockMsg(GetMessages(), frError, context);
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelError,
                           u"TXMLFilter::Read: %s", context);
    return frError;
}

// ---- Elements and texts -------------------------------------------------------------------

TXmlNode TXMLFilter::FindChildElement(TXmlNode parent, const char16_t* name, bool optional)
{
    if (!parent || !FWalk) {
        SetResult(frBlockTooShort);
        return {};
    }
    const UStringView tag = FWalk->ElementName(name);
    if (IsListPending()) {
        const TXmlNode found =
            FLastListNode ? FLastListNode.NextSiblingElement() : parent.FirstChildElementByTag(tag);
        FLastListNode = found;
        if (!found) {
            SetListPending(false);
            SetResult(frEndOfList);
        } else if (parent == FCurrentNode) {
            FLastTaken = found;
        }
        return found;
    }
    TXmlNode found = parent.FirstChildElementByTag(tag);
    if (FInline) {
        // Objects without an element of their own share their parent's, often with equal
        // names: each takes the first element of the name that none took before.
        while (found && !FWalk->Taken.insert(found).second)
            found = found.NextSiblingElementByTag(tag);
    }
    if (!found)
        SetResult(optional ? frOtherBlockID : frBlockTooShort);
    else if (parent == FCurrentNode)
        FLastTaken = found;
    return found;
}

bool TXMLFilter::ReadText(const char16_t* name, Platform::UString& text)
{
    if (!FWalk || GetResult() >= frError)
        return false;
    const TXmlNode element = FindChildElement(FCurrentNode, name, false);
    if (!element)
        return false;
    if (element.HasChildElements()) {
        text.clear();
        SetResult(frNoTextInElement);
        return false;
    }
    text = element.Text();
    return true;
}

void TXMLFilter::WriteText(const char16_t* name, Platform::UStringView text)
{
    if (!FWalk || !FWalk->Writer || GetResult() >= frError)
        return;
    if (IsViewPane()) {
        const UString shown =
            Qxmutil_ns::ReplaceUnsupportedChars(text.data(), static_cast<int>(text.size()));
        FWalk->Writer->TextElement(FWalk->ElementName(name), shown);
        return;
    }
    FWalk->Writer->TextElement(FWalk->ElementName(name), text);
}

void TXMLFilter::WritePlainText(const char16_t* name, Platform::UStringView text)
{
    if (!FWalk || !FWalk->Writer || GetResult() >= frError)
        return;
    FWalk->Writer->PlainTextElement(FWalk->ElementName(name), text);
}

// ---- Values -------------------------------------------------------------------------------

template <class T>
TFilterResult TXMLFilter::DoHexValue(const char16_t* name, T& value)
{
    const TValueNameScope scope(*this, name);
    if (GetIOState() == ioWrite) {
        char16_t buffer[18];
        WritePlainText(name, HexText(value, buffer));
    } else if (GetIOState() == ioRead) {
        UString text;
        if (ReadText(name, text)) {
            if (const std::optional<std::uint64_t> bits = ParseInteger(text))
                value = static_cast<T>(*bits);
        }
    }
    return GetResult();
}

TFilterResult TXMLFilter::DoIO(const char16_t* name, unsigned char& value)
{
    return DoHexValue(name, value);
}

TFilterResult TXMLFilter::DoIO(const char16_t* name, unsigned short& value)
{
    return DoHexValue(name, value);
}

TFilterResult TXMLFilter::DoIO(const char16_t* name, unsigned int& value)
{
    return DoHexValue(name, value);
}

TFilterResult TXMLFilter::DoIO(const char16_t* name, char& value)
{
    return DoHexValue(name, value);
}

TFilterResult TXMLFilter::DoIO(const char16_t* name, char16_t& value)
{
    return DoHexValue(name, value);
}

TFilterResult TXMLFilter::DoIO(const char16_t* name, short& value)
{
    return DoHexValue(name, value);
}

TFilterResult TXMLFilter::DoIO(const char16_t* name, int& value)
{
    return DoHexValue(name, value);
}

TFilterResult TXMLFilter::DoIO(const char16_t* name, std::int64_t& value)
{
    return DoHexValue(name, value);
}

TFilterResult TXMLFilter::DoIO(const char16_t* name, double& value)
{
    const TValueNameScope scope(*this, name);
    if (GetIOState() == ioWrite) {
        char16_t buffer[32];
        WritePlainText(name, DoubleText(value, buffer));
    } else if (GetIOState() == ioRead) {
        UString text;
        if (ReadText(name, text)) {
            if (const std::optional<double> read = ParseDouble(text))
                value = *read;
        }
    }
    return GetResult();
}

TFilterResult TXMLFilter::DoIO(const char16_t* name, bool& value)
{
    const TValueNameScope scope(*this, name);
    if (GetIOState() == ioWrite) {
        WritePlainText(name, value ? u"true" : u"false");
    } else if (GetIOState() == ioRead) {
        UString text;
        if (ReadText(name, text))
            value = text == u"true";
    }
    return GetResult();
}

TFilterResult TXMLFilter::DoIO(const char16_t* name, IBlockValue& value, const void* key)
{
    const TValueNameScope scope(*this, name);
    const int state = GetIOState();
    if (state != ioWrite && state != ioRead)
        return GetResult();
    TStreamedValues& streamed = GetStreamedValues();
    if (key && streamed.Addresses.Contains(key))
        return GetResult();
    if (state == ioWrite) {
        WriteText(name, value.GetAsText(FWalk && FWalk->ApplicationMode));
    } else {
        UString text;
        if (ReadText(name, text) && !value.SetFromText(text) && !value.IsReadableText(text)
            && !DeferText(name, value, text))
            ReportUnreadableText(GetContextText(), text);
    }
    if (key)
        (void)streamed.Addresses.Insert(key);
    return GetResult();
}

TFilterResult TXMLFilter::DoIO(const char16_t* name, Platform::TStream& stream)
{
    const TValueNameScope scope(*this, name);
    const int state = GetIOState();
    if (state != ioWrite && state != ioRead)
        return GetResult();
    const UString sizeName = UString(name ? name : u"") + u"Size";
    if (state == ioRead) {
        unsigned int size = 0;  // the pairs of the text tell the size
        (void)DoIO(sizeName.c_str(), size);
        UString text;
        if (!ReadText(name, text))
            return GetResult();
        try {
            Qxmutil_ns::HexTextToStream(text, stream);
        } catch (const Platform::EStreamError&) {
            SetResult(frError);  // the given stream could not take the bytes
        }
        return GetResult();
    }
    const std::int64_t size = stream.GetSize();
    auto sizeValue = static_cast<unsigned int>(
        std::min<std::int64_t>(size, std::numeric_limits<unsigned int>::max()));
    (void)DoIO(sizeName.c_str(), sizeValue);
    UString text;
    if (size > 0) {
        try {
            stream.SetPosition(0);
            Qxmutil_ns::StreamToHexText(stream, text,
                                        IsViewPane() ? std::min(size, ViewPreviewBytes) : size);
        } catch (const Platform::EStreamError&) {
            SetResult(frError);
            return GetResult();
        }
    }
    WritePlainText(name, text);
    stream.SetPosition(size);
    return GetResult();
}

// ---- Blocks -------------------------------------------------------------------------------

TFilterResult TXMLFilter::DoIONamedBO(const char16_t* name, IBlockObject*& object, std::uint32_t id)
{
    const bool writing = GetIOState() == ioWrite;
    if (writing && (!object || (id != 0 && IsEmptyContainer(object))))
        return GetResult();
    if (object)
        object->BeforeIO(*this);
    std::uint32_t blockID = id;
    if (writing && id == 0)
        blockID = object->GetID();
    std::uint32_t option = object ? object->GetBlockOptionRef() : 0;
    // Only an object without the inline mark has its element read with a block header.
    const bool headerRead = !writing && object && (option & BlockOptionInline) == 0;

    TBlockFilter* child = this;
    BeginBlock(child, name, blockID, option, id != 0, -1, false);
    if (headerRead && (option & BlockOptionInline) != 0)
        static_cast<TXMLFilter*>(child)->RefuseInlineOption(
            option, u"TXMLFilter::DoIONamedBO Error: Inline BlockOption in a Block Header "
                    u"(Near Object \"%s\")");
    if (GetResult() != frOk || child->GetResult() != frOk) {
        if (!writing && object)
            object->ClearWithoutNotify();
    } else if (object) {
        // Without an object nothing can take the element: it is passed over.
        object->SetBlockOption(static_cast<std::uint8_t>(option));
        if (!writing && (object->GetOptions() & booKeepID) == 0)
            (void)object->SetID(blockID, sidQuiet);
        child->SetCurrentObject(object);
        const Qxmutil_ns::TBAutoLock lock(LockOf(object), !writing, QXM_LOCATION);
        AddProcessedCount(1);
        object->DoIOObject(child);
    }
    EndBlock(child, option);
    return GetResult();
}

void TXMLFilter::BeginBlock(TBlockFilter*& current,
                            const char16_t* name,
                            std::uint32_t& id,
                            std::uint32_t& option,
                            bool checkID,
                            std::int32_t /*fixedSize*/,
                            bool /*big*/)
{
    auto* parent = static_cast<TXMLFilter*>(current);
    const bool isInline = (option & BlockOptionInline) != 0;
    parent->FSavedNode = parent->FCurrentNode;
    if (!isInline && parent->FWalk) {
        if (parent->GetIOState() == ioWrite && parent->FWalk->Writer)
            parent->FWalk->Writer->StartElement(parent->FWalk->ElementName(name));
        else if (parent->GetIOState() == ioRead && parent->GetResult() < frError)
            parent->FCurrentNode = parent->FindChildElement(parent->FCurrentNode, name, checkID);
    }
    TXMLFilter* child = NewChildFilter(*parent);
    child->FInline = isInline;
    // After an error nothing is read or written any more, below as above.
    if (parent->GetResult() >= frError)
        child->ResetResult(parent->GetResult());
    parent->FOpenChild = child;
    current = child;
    if (parent->GetResult() == frOk)
        child->DoBlockHeader(name, id, option);
}

void TXMLFilter::DoBlockHeader(const char16_t* name, std::uint32_t& id, std::uint32_t& option)
{
    SetBlockName(name);
    if ((option & BlockOptionInline) != 0 || !FWalk)
        return;
    if (GetIOState() == ioWrite) {
        if (!FWalk->Writer)
            return;
        Platform::Xml::TXmlWriter& writer = *FWalk->Writer;
        writer.StartElement(BlockInfoName);
        // Every block writes these two: their names are element names as they are and hex
        // digits need no filtering, so they go to the writer directly.
        if (GetResult() < frError) {
            char16_t buffer[18];
            writer.PlainTextElement(u"ID", HexText(id, buffer));
            writer.PlainTextElement(u"BlockOption", HexText(option, buffer));
        }
        writer.EndElement();
        return;
    }
    if (GetIOState() != ioRead || GetResult() >= frError)
        return;
    const TXmlNode block = FCurrentNode;
    const TXmlNode info = FindChildElement(block, BlockInfoName.data(), false);
    FCurrentNode = info;
    if (!FCurrentNode)
        return;  // the object is not read: it has no block header
    (void)DoIO(u"ID", id);
    (void)DoIO(u"BlockOption", option);
    FCurrentNode = block;
    FLastTaken = info;
}

void TXMLFilter::DoBlockFooter()
{
    SetBlockName(nullptr);
    SetCurrentObject(nullptr);
}

std::int32_t TXMLFilter::EndBlock(TBlockFilter*& current, std::uint32_t /*option*/)
{
    auto* child = static_cast<TXMLFilter*>(current);
    TXMLFilter* parent = child->GetParentXMLFilter();
    if (!parent)
        return -1;
    parent->MergeChild(*child);
    child->DoBlockFooter();
    // The block's own element, not the option it read, tells what to close.
    const bool isInline = child->FInline;
    parent->FOpenChild = nullptr;
    ReleaseChildFilter(child);
    current = parent;
    if (parent->GetResult() == frOtherBlockID)
        parent->ResetResult();
    if (!isInline) {
        if (parent->GetIOState() == ioWrite && parent->FWalk && parent->FWalk->Writer)
            parent->FWalk->Writer->EndElement();
        else
            parent->FCurrentNode = parent->FSavedNode;
        parent->FSavedNode = {};
    }
    parent->ReportProgress();
    return -1;
}

void TXMLFilter::BeginList()
{
    TBlockFilterBase::BeginList();
    FLastListNode = {};
}

std::uint32_t TXMLFilter::PeekBlockID()
{
    // Optional members are written only where they exist, and read only when their block
    // comes next: without a look at the next element every one of them would be lost.
    if (GetIOState() != ioRead || !FCurrentNode || GetResult() >= frError)
        return 0;
    const TXmlNode next =
        FLastTaken ? FLastTaken.NextSiblingElement() : FCurrentNode.FirstChildElement();
    return BlockIDOf(next).value_or(0);
}

bool TXMLFilter::SeekToBlock(std::uint32_t id)
{
    // Elements are found by their names, so the block need only be there; the walk over
    // block sizes of the base has none to walk, and every block sought would be missed.
    if (GetIOState() != ioRead || !FCurrentNode || GetResult() >= frError)
        return false;
    TXmlNode before;
    for (TXmlNode node = FCurrentNode.FirstChildElement(); node;
         before = node, node = node.NextSiblingElement()) {
        if (BlockIDOf(node) != id)
            continue;
        // The block found is read next, though an earlier one ended this block.
        if (GetResult() == frEndOfBlock)
            ResetResult();
        FLastTaken = before;
        return true;
    }
    return false;
}

std::optional<std::uint32_t> TXMLFilter::BlockIDOf(const TXmlNode& element)
{
    const TXmlNode info = element ? element.FirstChildElementByTag(BlockInfoName) : TXmlNode();
    const TXmlNode idElement = info ? info.FirstChildElementByTag(u"ID") : TXmlNode();
    if (!idElement)
        return std::nullopt;
    const std::optional<std::uint64_t> id = ParseInteger(idElement.Text());
    if (!id)
        return std::nullopt;
    return static_cast<std::uint32_t>(*id);
}

namespace {

// The value object of a property, where the filter streams it from.
IBlockValue* ValueOfProperty(IQXMProperty& property)
{
    const tstor* storage = property.GetInfo().GetStorage();
    IQXMClass* object = storage && storage->Kind == tskObject
                            ? reinterpret_cast<IQXMClass*>(storage->Location)
                            : property.GetCachedValue().AsObject();
    return dynamic_cast<IBlockValue*>(object);
}

}  // namespace

bool TXMLFilter::DeferText(const char16_t* name, IBlockValue& value, Platform::UStringView text)
{
    // A reference may name an object the file holds further on, or one whose scope is
    // linked only once the whole tree is read. The value is found again by its owner's path
    // and its name, as objects read until then may be rebuilt. A block of values has no
    // object of its own: the owner is the nearest one above.
    IBlockObject* owner = nullptr;
    for (TXMLFilter* filter = this; filter && !owner; filter = filter->GetParentXMLFilter())
        owner = filter->GetCurrentObject();
    auto* properties = dynamic_cast<IQXMPropertyManager*>(owner);
    IQXMProperty* property = properties && name ? properties->FindProperty(name, false) : nullptr;
    TUID path;
    if (!FWalk || !property || ValueOfProperty(*property) != &value || !owner->GetUID(path))
        return false;
    FWalk->DeferredTexts.push_back({path.ToText(), name, UString(text), GetContextText()});
    return true;
}

void TXMLFilter::ReadDeferredTexts(Platform::UStringView name, IBlockObject* top)
{
    if (FDeferredTexts.empty())
        return;
    // After a failed read the tree is thrown away: nothing is linked or reported twice.
    if (top && IsFilterSuccess(GetHighestMessageCode())) {
        TBlockFilterRefSystem references(ReferenceLinkFlags, true);
        (void)references.Write(name, top);
        // The paths start at the root of the tree the object read belongs to.
        IBlockObject* root = top;
        while (root->GetParent())
            root = root->GetParent();
        for (const TDeferredText& deferred : FDeferredTexts) {
            TUID path;
            IBlockObject* owner = path.FromText(deferred.Owner) ? root->GetByUID(&path) : nullptr;
            auto* properties = dynamic_cast<IQXMPropertyManager*>(owner);
            IQXMProperty* property =
                properties ? properties->FindProperty(deferred.Name, false) : nullptr;
            IBlockValue* value = property ? ValueOfProperty(*property) : nullptr;
            if (!value
                || (!value->SetFromText(deferred.Text) && !value->IsReadableText(deferred.Text)))
                ReportUnreadableText(deferred.Context, deferred.Text);
        }
    }
    FDeferredTexts.clear();
}

void TXMLFilter::ReportUnreadableText(Platform::UStringView context, Platform::UStringView text)
{
    if (GetResult() < frUnreadableText)
        ResetResult(frUnreadableText);
    AddBlockMsg(GetMessages(), frUnreadableText, context);
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelError,
                           u"TXMLFilter::Read: %s: \"%s\" stands for no value of it", context,
                           text);
}

}  // namespace Bo_ns
