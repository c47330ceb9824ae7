#include "VarString2.h"

#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/StrToInt.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Expressions/Parser.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMData/Values/CharFilter.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Bo_ns {

using Platform::UString;
using Platform::UStringView;

const TQXMClassID ClassID_TBVarString2{
    0x710645F4, 0x780E, 0x40BD, {0xB0, 0xAC, 0xA8, 0x8A, 0x98, 0x21, 0x15, 0xE2}};

namespace {

// The parameters of a string value's class info.
constexpr std::size_t ParamText = 0;
constexpr std::size_t ParamMaxLength = 1;
constexpr std::size_t ParamOptions = 2;
constexpr std::size_t ParamFilter = 3;

TQXMVarParam StringParams(UStringView text,
                          std::uint32_t maxLength,
                          std::uint32_t options,
                          const ICharFilter* filter)
{
    return TQXMVarParam(TQXMPropertyData(UString(text)), TQXMPropertyData(maxLength),
                        TQXMPropertyData(options),
                        TQXMPropertyData(static_cast<const void*>(filter)));
}

// The longest prefix of at most limit bytes that ends at a character's start.
std::size_t Utf8Prefix(const std::string& bytes, std::size_t limit)
{
    if (bytes.size() <= limit)
        return bytes.size();
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80)
        --end;
    return end;
}

// Whether every unit lies in 1 to 0x7F: the text holds no NUL, and each of its characters is
// its own byte in code page 1252 and in UTF-8. Nearly every label is such a text, so four
// units are taken at a time: a unit above 0x7F has a bit of 0xFF80, and a unit of at most 0x7F
// plus 0x7F reaches 0x80 unless it is zero, with no carry into the next unit.
bool IsPlainAscii(UStringView text)
{
    const char16_t* at = text.data();
    const std::size_t size = text.size();
    const auto plain = [at](std::size_t from) {
        constexpr std::uint64_t Eighth = 0x0080008000800080;
        std::uint64_t units = 0;
        std::memcpy(&units, at + from, sizeof(units));
        return (units & 0xFF80FF80FF80FF80) == 0
               && ((units + 0x007F007F007F007F) & Eighth) == Eighth;
    };
    if (size < 4) {
        for (std::size_t i = 0; i < size; ++i) {
            if (at[i] == 0 || at[i] > 0x7F)
                return false;
        }
        return true;
    }
    // Labels are short: a loop that leaves at the first unit outside stays a plain loop.
    std::size_t i = 0;
    for (; i + 4 <= size; i += 4) {
        if (!plain(i))
            return false;
    }
    // The last units again with the ones before them.
    return i == size || plain(size - 4);
}

// The first count units of a plain text (IsPlainAscii) as one byte each, four at a time: of
// the units a, b, c, d in a 64-bit word, the word ORed with itself moved by a byte holds a, b
// in its bytes 0 and 1 and c, d in its bytes 4 and 5.
void PutPlainNarrow(std::uint8_t* out, const char16_t* units, std::size_t count)
{
    static_assert(std::endian::native == std::endian::little, "the host order is little-endian");
    std::size_t i = 0;
#if defined(__SSE2__)
    // Eight at a time where the processor packs them: each unit is at most 0x7F, so the
    // saturating pack keeps it as it is. The last eight again with the ones before them.
    if (count >= 8) {
        const auto putEight = [out, units](std::size_t from) {
            const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + from));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + from),
                             _mm_packus_epi16(eight, eight));
        };
        for (; i + 8 <= count; i += 8)
            putEight(i);
        if (i < count)
            putEight(count - 8);
        return;
    }
#endif
    for (; i + 4 <= count; i += 4) {
        std::uint64_t four = 0;
        std::memcpy(&four, units + i, sizeof(four));
        const std::uint64_t pairs = four | four >> 8;
        const auto bytes =
            static_cast<std::uint32_t>((pairs & 0xFFFF) | (pairs >> 16 & 0xFFFF0000));
        std::memcpy(out + i, &bytes, sizeof(bytes));
    }
    for (; i < count; ++i)
        out[i] = static_cast<std::uint8_t>(units[i]);
}

void PutWide(std::uint8_t* at, UStringView text, std::size_t units)
{
    for (std::size_t i = 0; i < units; ++i) {
        at[2 * i] = static_cast<std::uint8_t>(text[i] & 0xFF);
        at[2 * i + 1] = static_cast<std::uint8_t>(text[i] >> 8);
    }
}

UString GetWide(const std::uint8_t* at, std::size_t units)
{
    UString text(units, u'\0');
    for (std::size_t i = 0; i < units; ++i)
        text[i] = static_cast<char16_t>(at[2 * i] | at[2 * i + 1] << 8);
    return text;
}

}  // namespace

TBVarString2::TBVarString2(IBlockObject* owner, TQXMClassInfo** classInfo)
    : IQXMClass(classInfo && *classInfo
                    ? *classInfo
                    : new TQXMClassInfo(&ClassID_TBVarString2, TQXMVarParam(), 0))
    , FOwner(owner)
{
    const TQXMVarParam& params = GetClassInfo()->GetParams();
    const std::size_t count = params.Count();
    if (count > ParamFilter)
        FFilter = static_cast<const ICharFilter*>(params[ParamFilter].AsPointer());
    if (count > ParamMaxLength)
        FMaxLength = static_cast<std::uint16_t>(params[ParamMaxLength].AsUInt());
    if (count > ParamOptions)
        SetOptions(static_cast<std::int32_t>(params[ParamOptions].AsUInt()));
    if (count > ParamText)
        FText = params[ParamText].ToString();
}

TBVarString2::TBVarString2(IBlockObject* owner)
    : IQXMClass(&ClassID_TBVarString2)
    , FOwner(owner)
{}

TBVarString2::TBVarString2(IBlockObject* owner,
                           std::uint16_t maxLength,
                           UStringView text,
                           std::int32_t options,
                           const ICharFilter* filter)
    : IQXMClass(&ClassID_TBVarString2)
    , FFilter(filter)
    , FMaxLength(maxLength)
    , FOwner(owner)
    , FText(text)
{
    SetOptions(options);
}

TBVarString2::TBVarString2(IBlockObject* owner,
                           std::uint16_t maxLength,
                           const char16_t* text,
                           std::int32_t options,
                           const ICharFilter* filter)
    : TBVarString2(owner, maxLength, text ? UStringView(text) : UStringView(), options, filter)
{}

TBVarString2::TBVarString2(UStringView text, std::uint16_t maxLength, std::int32_t options)
    : TBVarString2(nullptr, maxLength, text, options, nullptr)
{}

TBVarString2::TBVarString2(const TBVarString2& other)
    : IQXMClass(&ClassID_TBVarString2)
    , IBlockValue()
    , TBBaseStringIntf()
    , FFilter(other.FFilter)
    , FMaxLength(other.FMaxLength)
    , FFixedSize(other.FFixedSize)
    , FBigSize(other.FBigSize)
    , FNotifyOnChange(other.FNotifyOnChange)
    , FIsObjectLabel(other.FIsObjectLabel)
    , FUTF8(other.FUTF8)
    , FOwner(other.FOwner)
    , FText(other.FText)
{}

TBVarString2& TBVarString2::operator=(const TBVarString2& other)
{
    if (&other == this)
        return *this;
    FFilter = other.FFilter;
    FMaxLength = other.FMaxLength;
    FFixedSize = other.FFixedSize;
    FBigSize = other.FBigSize;
    FNotifyOnChange = other.FNotifyOnChange;
    FIsObjectLabel = other.FIsObjectLabel;
    FUTF8 = other.FUTF8;
    FOwner = other.FOwner;
    FText = other.FText;
    FPlainMark = PlainUnknown;
    FImage.reset();
    FImageSize = 0;
    FPlainImage = false;
    return *this;
}

TBVarString2::~TBVarString2() = default;

std::unique_ptr<IQXMClass> TBVarString2::Create(IBlockObject* owner, TQXMClassInfo** classInfo)
{
    return std::make_unique<TBVarString2>(owner, classInfo);
}

bool TBVarString2::ApplyClassFunction(const TBaseQXMDataTypeDef* definition,
                                      IQXMClass* /*owner*/,
                                      IQXMPropertyManager* attributes,
                                      TQXMClassInfo* classInfo)
{
    const auto* strings = dynamic_cast<const TQXMVarStringDef*>(definition);
    if (!strings || !classInfo)
        return true;
    struct TOption
    {
        std::int32_t Bit;
        const char16_t* Name;
    };
    static constexpr TOption Options[] = {
        {vsoFixedSize, u"FixedSize"},
        {vsoBigSize, u"BigSize"},
        {vsoNotifyOnChange, u"NotifyOnChange"},
        {vsoIsObjectLabel, u"IsObjectLabel"},
        {vsoUTF8, u"UTF8"},
    };
    std::int32_t options = strings->GetOptions();
    for (const TOption& option : Options) {
        if (attributes && attributes->HasProperty(option.Name, false)
            && attributes->GetPropValue<bool>(option.Name, false))
            options |= option.Bit;
    }
    std::int32_t maxLength = strings->GetMaxLength();
    if (attributes && attributes->HasProperty(u"MaxLength", false))
        maxLength = attributes->GetPropValue<int>(u"MaxLength", false);
    UString text;
    if (attributes)
        text = attributes->GetPropertyText(u"Value", nullptr, u"");
    else if (classInfo->GetParamCount() > 0)
        text = classInfo->GetParams()[ParamText].ToString();
    TQXMVarParam params =
        StringParams(text, static_cast<std::uint32_t>(maxLength),
                     static_cast<std::uint32_t>(options), strings->GetCharFilter());
    classInfo->GetParams().Take(params);
    return true;
}

TBVarString2& TBVarString2::GetEmpty()
{
    static TBVarString2 empty(nullptr);
    return empty;
}

bool TBVarString2::Assign(const IQXMClass& source)
{
    const auto* other = dynamic_cast<const TBVarString2*>(&source);
    if (!other)
        return false;
    return AssignText(const_cast<TBVarString2*>(other));
}

std::unique_ptr<IQXMClass> TBVarString2::Clone() const
{
    const std::int32_t options = GetOptions() & (vsoFixedSize | vsoBigSize | vsoUTF8);
    const TQXMVarStringDef definition(FMaxLength, options, FFilter);
    auto info = std::make_unique<TQXMClassInfo>(*GetClassInfo());
    ApplyClassFunction(&definition, nullptr, nullptr, info.get());
    TQXMVarParam params =
        StringParams(FText, FMaxLength, static_cast<std::uint32_t>(options), FFilter);
    info->GetParams().Take(params);
    TQXMClassInfo* handed = info.get();
    std::unique_ptr<IQXMClass> clone =
        TQXMClassBroker::GetInstance().CreateObject(&ClassID_TBVarString2, nullptr, &handed, false);
    // The new object took the class info over, unless its class made one of its own.
    if (clone && clone->GetClassInfo() == handed)
        (void)info.release();
    return clone;
}

void TBVarString2::Clear()
{
    FText.clear();
    FPlainMark = PlainUnknown;
    NotifyChange();
}

bool TBVarString2::Reset()
{
    const bool changed = !FText.empty();
    Clear();
    return changed;
}

bool TBVarString2::IsEqual(const IBlockValue& other) const
{
    const auto* text = dynamic_cast<const TBBaseStringIntf*>(&other);
    return text && text->GetText() == FText;
}

UString TBVarString2::GetTypeName() const
{
    return Platform::Format(u"TBVarString2[%d]", static_cast<int>(FMaxLength));
}

UString TBVarString2::GetAsText()
{
    Trim();
    return FText;
}

std::int32_t TBVarString2::AsNumber()
{
    // No context object: a text a user typed may name properties, but sets none.
    TQXMPropertyData value;
    if (!Qxmparser::EvaluateExpression(GetAsText(), value, nullptr, u"", 0))
        return 0;
    // The word of a text would be its address.
    if (value.GetVarType() == Platform::VT_LPWSTR || value.GetVarType() == Platform::VT_BSTR)
        return 0;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value.GetPayloadBits()));
}

std::int32_t TBVarString2::AsInteger() const
{
    return Platform::StrToIntDef(FText, static_cast<std::int32_t>(0x80000000u));
}

bool TBVarString2::SetText(UStringView text)
{
    if (text == FText)
        return false;
    const UString previous = FText;
    FText = UString(text);
    FPlainMark = PlainUnknown;
    Trim();
    if (FText == previous)
        return false;
    NotifyChange();
    return true;
}

bool TBVarString2::AssignText(TBBaseStringIntf* other)
{
    if (!other)
        return false;
    return SetText(other->GetAsText());
}

UString TBVarString2::SetTextValue(UStringView text)
{
    SetText(text);
    return FText;
}

void TBVarString2::SetFromWide(const char16_t* chars, std::size_t count)
{
    if (!chars || count == 0) {
        SetText(UStringView());
        return;
    }
    SetText(count == static_cast<std::size_t>(-1) ? UStringView(chars) : UStringView(chars, count));
}

void TBVarString2::SetFromAnsi(const char* chars, std::size_t count)
{
    SetText(Platform::Cp1252ToUString(std::string_view(chars ? chars : "", chars ? count : 0)));
}

std::string TBVarString2::GetAnsiText() const
{
    return Platform::UStringToCp1252(FText);
}

bool TBVarString2::TryGetInt(std::int32_t& value)
{
    return Platform::TryStrToInt(GetAsText(), value);
}

bool TBVarString2::Trim()
{
    const std::size_t before = FText.size();
    if (before <= FMaxLength && (FPlainMark == PlainYes || IsPlainAscii(FText)))
        return false;
    if (FText.size() > FMaxLength) {
        FText.resize(FMaxLength);
    } else if (const std::size_t nul = FText.find(u'\0'); nul != UString::npos) {
        FText.resize(nul);
    }
    if (FText.size() == before)
        return false;
    FPlainMark = PlainUnknown;
    return true;
}

std::int32_t TBVarString2::GetSize(TBlockFilter* /*filter*/, bool wide) const
{
    if (!FFixedSize)
        return -1;
    return wide ? 2 * static_cast<std::int32_t>(FMaxLength) : FMaxLength;
}

bool TBVarString2::IsPlainPassing() const
{
    if (FPlainMark != PlainUnknown && !FTextLent)
        return FPlainMark == PlainYes;
    const bool plain = IsPlainAscii(FText) && GetCharFilter().IsTextAllowed(FText.c_str(), cfkAll);
    // A lent text may change behind the value's back: nothing is kept for it.
    if (!FTextLent)
        FPlainMark = plain ? PlainYes : PlainNo;
    return plain;
}

std::size_t TBVarString2::NarrowImage(std::uint8_t* out, std::size_t limit, bool plainKnown) const
{
    const ICharFilter& filter = GetCharFilter();
    // Most texts pass their filter whole: they are encoded as they are, without a copy. The
    // check stops at a NUL, which a text longer than its maximum may still hold.
    const bool plain = plainKnown || IsPlainAscii(FText);
    const bool passes = (plain || FText.find(u'\0') == UString::npos)
                        && filter.IsTextAllowed(FText.c_str(), cfkAll);
    if (plain && passes) {
        // Both encodings keep such a text as it is, a byte per unit.
        const std::size_t kept = std::min(FText.size(), limit);
        PutPlainNarrow(out, FText.data(), kept);
        if (kept < FText.size())
            LogCut(kept, FText.size(), u"bytes");
        return kept;
    }
    UString filtered;
    if (!passes) {
        filtered = FText;
        if (filter.ReplaceInvalid(filtered, u'_'))
            Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelInfo,
                                   u"Character Filter '%s' applied to String(%s), Original(%s)",
                                   filter.GetName(), filtered, FText);
    }
    const UStringView text = passes ? UStringView(FText) : UStringView(filtered);
    std::size_t length = 0;
    std::size_t kept = 0;
    if (FUTF8) {
        const std::string bytes = Platform::UStringToUtf8(text);
        length = bytes.size();
        kept = Utf8Prefix(bytes, limit);
        std::memcpy(out, bytes.data(), kept);
    } else {
        // Straight into the image: a code page 1252 prefix is the prefix of the encoding.
        length = Platform::UStringToCp1252(text, reinterpret_cast<char*>(out), limit);
        kept = std::min(length, limit);
    }
    if (kept < length)
        LogCut(kept, length, u"bytes");
    return kept;
}

void TBVarString2::LogCut(std::size_t kept, std::size_t length, const char16_t* unit) const
{
    // The stored text stays whole; only this write is short. An owner without a unique name
    // is named by its class.
    UString owner = u"(no owner)";
    if (FOwner) {
        owner = FOwner->GetFullUniqueName();
        if (owner.empty())
            owner = FOwner->GetClassName();
    }
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelWarning,
                           u"String value of %s written cut: %u of %u %s", owner,
                           static_cast<unsigned>(kept), static_cast<unsigned>(length), unit);
}

std::uint8_t* TBVarString2::GetBinary(TBlockFilter* filter,
                                      bool wide,
                                      std::uint8_t& allocated,
                                      std::uint8_t* buffer,
                                      std::size_t bufferSize)
{
    const bool reading = filter && filter->GetIOState() != ioWrite;
    // The common write: a counted narrow text that is its own image, whole within its count.
    if (!reading && !FFixedSize && !wide && buffer && FText.size() <= FMaxLength
        && IsPlainPassing()) {
        const std::size_t prefix = FBigSize ? 2 : 1;
        const std::size_t count = FText.size();
        if (count <= (FBigSize ? 65535u : 255u) && prefix + count <= bufferSize) {
            FPlainImage = true;
            FImage.reset();
            FImageSize = bufferSize;
            allocated = 0;
            if (FBigSize) {
                buffer[0] = static_cast<std::uint8_t>(count >> 8);
                buffer[1] = static_cast<std::uint8_t>(count & 0xFF);
            } else {
                buffer[0] = static_cast<std::uint8_t>(count);
            }
            PutPlainNarrow(buffer + prefix, FText.data(), count);
            return buffer;
        }
    }
    // A read replaces the text, so only a text to be written is trimmed first. A plain text
    // within its maximum has nothing to trim: it is looked at once for the whole write.
    FPlainImage = !reading && FText.size() <= FMaxLength && IsPlainAscii(FText);
    if (!reading && !FPlainImage)
        Trim();
    FImage.reset();
    const auto field = static_cast<std::size_t>(FFixedSize ? GetSize(filter, wide) : 0);
    allocated = 0;
    if (FFixedSize && (field > bufferSize || !buffer)) {
        // The field does not fit the filter's buffer: a block of its own, freed by SetBinary.
        FImage = std::make_unique<std::uint8_t[]>(field);
        buffer = FImage.get();
        bufferSize = field;
        allocated = 1;
    }
    if (!buffer)
        return nullptr;
    FImageSize = bufferSize;
    // A counted text read takes only the bytes its count says, all of them read; the other
    // forms leave bytes of the buffer that the stream does not fill.
    if (reading && !FFixedSize)
        return buffer;
    // A fixed field is written whole, its rest as zeros; a counted text written gives only its
    // count and the bytes the count says, all of them set below (an empty text's count here).
    if (FFixedSize)
        std::memset(buffer, 0, std::min<std::size_t>(bufferSize, field));
    else
        std::memset(buffer, 0, std::min<std::size_t>(bufferSize, FBigSize ? 2 : 1));
    if (reading)
        return buffer;
    if (FText.empty())
        return buffer;

    const std::size_t prefix = FFixedSize ? 0 : (FBigSize ? 2 : 1);
    const std::size_t room = FFixedSize ? std::min(field, bufferSize) : bufferSize - prefix;
    std::size_t count = 0;
    if (wide) {
        // The fixed field holds the whole text; the counted forms hold what their count can
        // say.
        const std::size_t formUnits = FFixedSize ? FMaxLength : (FBigSize ? 32767 : 127);
        const std::size_t units = std::min({FText.size(), formUnits, room / 2});
        if (units < FText.size())
            LogCut(units, FText.size(), u"characters");
        PutWide(buffer + prefix, FText, units);
        count = 2 * units;
    } else {
        const std::size_t formBytes = FFixedSize ? field : (FBigSize ? 65535 : 255);
        count = NarrowImage(buffer + prefix, std::min(formBytes, room), FPlainImage);
    }
    if (FBigSize && !FFixedSize) {
        buffer[0] = static_cast<std::uint8_t>(count >> 8);
        buffer[1] = static_cast<std::uint8_t>(count & 0xFF);
    } else if (!FFixedSize) {
        buffer[0] = static_cast<std::uint8_t>(count);
    }
    return buffer;
}

void TBVarString2::SetBinary(TBlockFilter* /*filter*/,
                             bool wide,
                             std::uint8_t /*allocated*/,
                             bool reading,
                             const std::uint8_t* image)
{
    const std::size_t size = FImageSize;
    bool trimmed = false;
    if (reading && image && size > 0) {
        // Decodes into the text itself: a value read again and again keeps its memory. One
        // byte of code page 1252 is one character, so its bytes are cut as Trim cuts the text
        // and the text needs no second pass.
        const auto decode = [this, &trimmed](const std::uint8_t* at, std::size_t bytes) {
            const char* chars = reinterpret_cast<const char*>(at);
            if (FUTF8) {
                FText = Platform::Utf8ToUString(std::string_view(chars, bytes));
                return;
            }
            // Labels are short: a plain scan costs less than a library call.
            if (bytes > FMaxLength)
                bytes = FMaxLength;
            else
                bytes = static_cast<std::size_t>(std::find(chars, chars + bytes, '\0') - chars);
            Platform::Cp1252ToUString(std::string_view(chars, bytes), FText);
            trimmed = true;
        };
        if (FFixedSize) {
            const std::size_t field = std::min<std::size_t>(
                size, wide ? 2 * static_cast<std::size_t>(FMaxLength) : FMaxLength);
            if (wide)
                FText = GetWide(image, field / 2);
            else
                decode(image, field);
        } else {
            const std::size_t prefix = FBigSize ? 2 : 1;
            std::size_t count = 0;
            if (size >= prefix)
                count = FBigSize ? (image[0] << 8 | image[1]) : image[0];
            // A count from a damaged file may say more than the buffer holds.
            const std::size_t available = size >= prefix ? size - prefix : 0;
            if (wide) {
                std::size_t units = count / 2;
                if (!FBigSize)
                    units &= 0x7F;
                FText = GetWide(image + prefix, std::min(units, available / 2));
            } else {
                decode(image + prefix, std::min(count, available));
            }
        }
    }
    if (reading)
        FPlainMark = PlainUnknown;
    FImage.reset();
    FImageSize = 0;
    // A written plain text is as GetBinary found it.
    if (!trimmed && (reading || !FPlainImage))
        Trim();
    FPlainImage = false;
}

std::int32_t TBVarString2::GetOptions() const
{
    return (FIsObjectLabel ? vsoIsObjectLabel : 0) | (FFixedSize ? vsoFixedSize : 0)
           | (FBigSize ? vsoBigSize : 0) | (FNotifyOnChange ? vsoNotifyOnChange : 0)
           | (FUTF8 ? vsoUTF8 : 0);
}

const ICharFilter& TBVarString2::GetCharFilter() const
{
    return FFilter ? *FFilter : CharFilterAllValid();
}

void TBVarString2::SetOptions(std::int32_t options)
{
    FIsObjectLabel = (options & vsoIsObjectLabel) != 0;
    FFixedSize = (options & vsoFixedSize) != 0;
    FBigSize = (options & vsoBigSize) != 0;
    FNotifyOnChange = (options & vsoNotifyOnChange) != 0;
    FUTF8 = (options & vsoUTF8) != 0;
}

void TBVarString2::NotifyChange()
{
    if (!FNotifyOnChange)
        return;
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    if (!app)
        return;
    auto* owner = dynamic_cast<IQXMClass*>(FOwner);
    Platform::SendMessage(app->GetHandle(), Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED, 0,
                          reinterpret_cast<Platform::LPARAM>(owner));
}

}  // namespace Bo_ns
