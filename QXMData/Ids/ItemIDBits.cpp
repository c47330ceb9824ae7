#include "ItemIDBits.h"

#include <Platform/Text/Format.h>
#include <Platform/Text/StrToInt.h>
#include <QXMData/Ids/ItemIDConverter.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDFilter.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMData/Values/VarString2.h>

#include <string_view>
#include <vector>

namespace Bo_ns {

using namespace Platform;

namespace {

std::uint32_t BitMaskOf(std::uint32_t id)
{
    return 1u << (id % 32);
}

}  // namespace

TItemIDBits::TItemIDBits(IBlockObject* owner, TQXMClassInfo** classInfo)
    : TItemIDRefBase(owner, classInfo, &ClassID_TQXMItemIDBitsDef)
{
    SetValue(0);
}

TItemIDBits::~TItemIDBits() = default;

std::unique_ptr<IQXMClass> TItemIDBits::Create(IBlockObject* owner, TQXMClassInfo** classInfo)
{
    return std::make_unique<TItemIDBits>(owner, classInfo);
}

bool TItemIDBits::Assign(const IQXMClass& source)
{
    if (const auto* other = dynamic_cast<const TItemIDBits*>(&source))
        return SetValue(other->GetID());
    if (const auto* provider = dynamic_cast<const IItemIDProvider*>(&source))
        return SetValue(provider->GetIDValue());
    const auto* string = dynamic_cast<const TBVarString2*>(&source);
    if (!string || string->GetText().empty())
        return false;
    std::int32_t number = 0;
    // Only a decimal number is one: "$10" and "0x10" give the default id.
    if (!TryDecimalStrToInt(string->GetText(), number)) {
        const TObjectIDSchema* schema = GetSchema();
        return SetValue(schema ? schema->DefaultID : 0);
    }
    return SetValue(static_cast<std::uint32_t>(number));
}

std::uint32_t TItemIDBits::GetFirstID() const
{
    const auto* definition = dynamic_cast<const TQXMItemIDBitsDef*>(GetDef());
    return definition ? definition->GetFirstID() : 0;
}

std::uint32_t TItemIDBits::GetWidth() const
{
    const IItemIDConverter* converter = GetConverter();
    return converter ? 8 * converter->GetSize(nullptr, GetOwner()) : 32;
}

bool TItemIDBits::CollectIfReferences(const IItemIDProvider* provider, TValueRegister& values)
{
    bool found = false;
    const std::uint32_t width = GetWidth();
    for (std::uint32_t bit = 0; bit < width; ++bit) {
        if (HasID(&bit) && GetProvider(&bit) == provider) {
            values.insert(this);
            found = true;
        }
    }
    return found;
}

void TItemIDBits::AddID(const std::uint32_t* id)
{
    if (id)
        SetValue(GetID() | BitMaskOf(*id));
}

void TItemIDBits::ReplaceID(const std::uint32_t* oldID, const std::uint32_t* newID)
{
    if (!oldID || !newID)
        return;
    const std::uint32_t oldBit = BitMaskOf(*oldID);
    const std::uint32_t newBit = BitMaskOf(*newID);
    const std::uint32_t value = GetID();
    SetValue((value & ~(oldBit | newBit)) | ((value & oldBit) != 0 ? newBit : 0));
}

bool TItemIDBits::RemoveID(const std::uint32_t* id)
{
    return id && SetValue(GetID() & ~BitMaskOf(*id));
}

bool TItemIDBits::HasID(const std::uint32_t* id) const
{
    return id && (GetID() & BitMaskOf(*id)) != 0;
}

IItemIDProvider* TItemIDBits::GetProvider(const std::uint32_t* bit)
{
    IItemRegister* itemRegister = GetItemRegister();
    if (!bit || !itemRegister)
        return nullptr;
    return itemRegister->FindProvider(GetSchema(), this, GetFirstID() + *bit);
}

bool TItemIDBits::IsRefused(std::uint32_t bit, std::int32_t* code)
{
    const IItemIDProvider* provider = GetProvider(&bit);
    if (!provider) {
        *code = -2;
        return true;
    }
    const IQXMItemIDDef* definition = GetDef();
    const TObjectIDFilter* filter = definition ? definition->GetFilter() : nullptr;
    const TObjectIDSchema* schema = GetSchema();
    if (filter && schema && !filter->Accept(GetOwnerClass(), provider, *schema)) {
        *code = -3;
        return true;
    }
    return false;
}

std::int32_t TItemIDBits::Validate()
{
    const std::uint32_t width = GetWidth();
    for (std::uint32_t bit = 0; bit < width; ++bit) {
        std::int32_t code = 1;
        if (HasID(&bit) && IsRefused(bit, &code))
            return code;
    }
    return 1;
}

std::int32_t TItemIDBits::Fix(IQXMResultInfo& result, std::int32_t code)
{
    if (code == 0)
        code = Validate();
    if (code != -2 && code != -3)
        return 0;
    bool removed = false;
    const std::uint32_t width = GetWidth();
    for (std::uint32_t bit = 0; bit < width; ++bit) {
        std::int32_t refusal = 1;
        // The bit number, not the ID: the two differ by the definition's first ID.
        if (HasID(&bit) && IsRefused(bit, &refusal))
            removed = RemoveID(&bit) || removed;
    }
    if (!removed)
        return 0;
    const TObjectIDSchema* schema = GetSchema();
    result.SetResult(3, Format(u"%s %08x does not exist or is not accepted here. (Cleared)",
                               schema && schema->Name ? schema->Name : u"", GetID()));
    return 1;
}

UString TItemIDBits::GetText(bool withNumber)
{
    const std::uint32_t width = GetWidth();
    const std::uint32_t value = GetID();
    UString text;
    if (withNumber) {
        if (width == 8)
            text = Format(u"(0x%02X) ", value);
        else if (width == 16)
            text = Format(u"%04X ", value);
        else if (width == 32)
            text = Format(u"%08X ", value);
    }
    bool any = false;
    for (std::uint32_t bit = 0; bit < width; ++bit) {
        if (!HasID(&bit))
            continue;
        any = true;
        if (!text.empty())
            text += u", ";
        const IItemIDProvider* provider = GetProvider(&bit);
        text += provider ? provider->GetGenericText(GetOwnerClass()) : u" (unknown prov.)";
    }
    const TObjectIDSchema* schema = GetSchema();
    if (!any && schema && schema->TextGetter)
        text += schema->TextGetter->GetText(schema->DefaultID, GetOwner());
    return text;
}

std::optional<std::uint32_t> TItemIDBits::IDOfText(UStringView text)
{
    const std::uint32_t width = GetWidth();
    if (const std::optional<std::uint32_t> id = IDNumberOfText(text))
        return width == 32 || *id >> width == 0 ? id : std::nullopt;
    std::vector<UString> texts(width);
    for (std::uint32_t bit = 0; bit < width; ++bit) {
        const IItemIDProvider* provider = GetProvider(&bit);
        texts[bit] = provider ? provider->GetGenericText(GetOwnerClass()) : UString();
    }
    // The writer joins the texts of the set bits with ", ", and a label may hold ", "
    // itself: the parts are matched against the texts from the end of the text on, so
    // sets[at] is the set the text from position at stands for.
    constexpr UStringView UnknownProvider = u" (unknown prov.)";
    constexpr UStringView Separator = u", ";
    std::vector<std::optional<std::uint32_t>> sets(text.size() + 1);
    sets[text.size()] = 0;
    for (std::size_t at = text.size(); at-- > 0;) {
        const UStringView rest = text.substr(at);
        const auto take = [&](UStringView part, std::uint32_t bits) {
            if (part.empty() || !rest.starts_with(part))
                return false;
            const std::size_t next = at + part.size();
            const std::optional<std::uint32_t> after =
                next == text.size() ? sets[next]
                : text.substr(next).starts_with(Separator) && next + Separator.size() < text.size()
                    ? sets[next + Separator.size()]
                    : std::nullopt;
            if (after)
                sets[at] = bits | *after;
            return after.has_value();
        };
        for (std::uint32_t bit = 0; bit < width && !sets[at]; ++bit)
            (void)take(texts[bit], 1u << bit);
        if (!sets[at])
            (void)take(UnknownProvider, 0);
    }
    if (sets[0])
        return sets[0];
    const TObjectIDSchema* schema = GetSchema();
    if (schema && schema->TextGetter
        && schema->TextGetter->GetText(schema->DefaultID, GetOwner()) == text)
        return 0;
    return std::nullopt;
}

bool TItemIDBits::SetFromText(UStringView text)
{
    const std::optional<std::uint32_t> set = IDOfText(text);
    return set && SetValue(*set);
}

}  // namespace Bo_ns
