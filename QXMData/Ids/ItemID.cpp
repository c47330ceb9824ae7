#include "ItemID.h"

#include <Platform/Base/VarType.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/StrToInt.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDConverter.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDFilter.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMData/Values/VarString2.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <optional>

namespace Bo_ns {

using namespace Platform;

namespace {

constexpr std::uint32_t ItemIDFixLine = Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError;

// The starting ID of parameter 3 by its value type; null when it gives none.
std::optional<std::uint32_t> StartingID(const TQXMPropertyData& value)
{
    switch (value.GetVarType()) {
    case VT_I2:
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(value.AsShort()));
    case VT_I4:
        return static_cast<std::uint32_t>(value.AsInt());
    case VT_UI4:
        return value.AsUInt();
    case VT_I1:
        return static_cast<std::uint32_t>(
            static_cast<std::int32_t>(static_cast<signed char>(value.AsChar())));
    case VT_UI1:
        return value.AsUChar();
    case VT_UI2:
        return value.AsUShort();
    default:
        return std::nullopt;
    }
}

constexpr char16_t NoProviderText[] = u"(no provider)";

void FormatValueText(UString& text,
                     IQXMClass* /*owner*/,
                     std::intptr_t value,
                     const std::vector<TQXMVarParam>& /*params*/)
{
    auto* object = reinterpret_cast<IQXMClass*>(value);
    if (auto* blockValue = dynamic_cast<IBlockValue*>(object)) {
        text = blockValue->GetAsText(true);
        return;
    }
    text = Format(u"%s:Unknown", u"ProviderObjectText");
}

void FormatAssignedText(UString& text,
                        IQXMClass* owner,
                        std::intptr_t value,
                        const std::vector<TQXMVarParam>& params)
{
    auto* reference = dynamic_cast<IItemIDRefBase*>(reinterpret_cast<IQXMClass*>(value));
    text.clear();
    if (reference && reference->IsAssigned())
        FormatValueText(text, owner, value, params);
}

}  // namespace

TItemID::TItemID(IBlockObject* owner,
                 IItemRegister* itemRegister,
                 IItemIDProvider* context,
                 const IQXMItemIDDef* definition)
    : TItemIDRefBase(owner, itemRegister, context, definition, &ClassID_TQXMItemIDDef)
{
    NotifyRegister(irnChanged);
}

TItemID::TItemID(IBlockObject* owner, TQXMClassInfo** classInfo)
    : TItemIDRefBase(owner, classInfo, &ClassID_TQXMItemIDDef)
{
    NotifyRegister(irnChanged);
    const TQXMVarParam& params = GetClassInfo()->GetParams();
    if (params.Count() <= 3)
        return;
    BeginUpdate();
    const TQXMPropertyData& start = params[3];
    if (const auto id = StartingID(start)) {
        SetValue(*id);
    } else if (start.GetVarType() == VT_USERDEFINED && start.AsObject()) {
        Assign(*start.AsObject());
    } else {
        SetValue(GetDefaultID());
    }
    EndUpdate();
}

TItemID::~TItemID() = default;

std::unique_ptr<IQXMClass> TItemID::Create(IBlockObject* owner, TQXMClassInfo** classInfo)
{
    return std::make_unique<TItemID>(owner, classInfo);
}

bool TItemID::Assign(const IQXMClass& source)
{
    if (const auto* other = dynamic_cast<const TItemID*>(&source))
        return SetValue(other->GetID());
    if (const auto* provider = dynamic_cast<const IItemIDProvider*>(&source))
        return SetValue(provider->GetIDValue());
    const auto* string = dynamic_cast<const TBVarString2*>(&source);
    if (!string)
        return false;
    const UString& text = string->GetText();
    if (text.empty())
        return false;
    const TObjectIDSchema* schema = GetSchema();
    if (!schema)
        return false;
    std::int32_t number = 0;
    // A text that is no decimal number ("$10" and "0x10" included) takes the default id, even
    // where the range holds the number that would stand for it.
    if (!TryDecimalStrToInt(text, number))
        return SetValue(schema->DefaultID);
    const auto value = static_cast<std::uint32_t>(number);
    const bool accepted = value == schema->DefaultID || value == schema->NoneID
                          || (value >= schema->Minimum && value <= schema->Maximum);
    return SetValue(accepted ? value : schema->DefaultID);
}

void TItemID::ClearValue()
{
    StoreID(GetDefaultID());
}

IItemIDProvider* TItemID::GetProvider(const std::uint32_t* /*bit*/)
{
    IItemRegister* itemRegister = GetItemRegister();
    if (!itemRegister)
        return nullptr;
    if (IItemIDProvider* cached = itemRegister->GetCachedProvider(this))
        return cached;
    return itemRegister->FindProvider(GetSchema(), this, GetID());
}

UString TItemID::GetText(bool withNumber)
{
    const IItemIDProvider* provider = GetProvider(nullptr);
    const UString text = provider ? provider->GetGenericText(GetOwnerClass()) : NoProviderText;
    if (!withNumber)
        return text;
    const IItemIDConverter* converter = GetConverter();
    const std::uint8_t mode = converter ? converter->GetMode(nullptr, nullptr) : icmUInt32;
    switch (mode) {
    case icmByte:
        return Format(u"(0x%02x) %s", GetID(), text);
    case icmWord:
        return Format(u"(0x%04x) %s", GetID(), text);
    case icmUInt:
    case icmUInt32:
        return Format(u"(0x%08x) %s", GetID(), text);
    default:
        return text;
    }
}

std::optional<std::uint32_t> TItemID::IDOfText(UStringView text)
{
    if (const std::optional<std::uint32_t> id = IDNumberOfText(text))
        return id;
    if (text == NoProviderText)
        return GetDefaultID();
    IItemRegister* itemRegister = GetItemRegister();
    const TObjectIDSchema* schema = GetSchema();
    if (!itemRegister || !schema)
        return std::nullopt;
    TObjectsList providers(u"ItemID_IDOfText", nullptr);
    (void)itemRegister->ListProviders(schema, &providers);
    const IQXMClass* owner = GetOwnerClass();
    std::optional<std::uint32_t> found;
    for (const TListObject& entry : providers) {
        const auto* provider = dynamic_cast<const IItemIDProvider*>(entry.GetObject<IQXMClass>());
        if (!provider || !provider->IDPathMatch(this) || provider->GetGenericText(owner) != text)
            continue;
        // The register keeps its providers in address order: the lowest ID makes the choice
        // among equal texts the same in every run.
        const std::uint32_t id = provider->GetIDValue();
        if (id == GetID())
            return id;
        if (!found || id < *found)
            found = id;
    }
    return found;
}

bool TItemID::SetFromText(UStringView text)
{
    const std::optional<std::uint32_t> id = IDOfText(text);
    return id && SetValue(*id);
}

std::int32_t TItemID::Validate()
{
    IItemIDProvider* provider = GetProvider(nullptr);
    if (!provider)
        return -2;
    const IQXMItemIDDef* definition = GetDef();
    const TObjectIDFilter* filter = definition ? definition->GetFilter() : nullptr;
    const TObjectIDSchema* schema = GetSchema();
    if (filter && schema && !filter->Accept(GetOwnerClass(), provider, *schema))
        return -3;
    return 1;
}

std::int32_t TItemID::Fix(IQXMResultInfo& result, std::int32_t code)
{
    if (code == 0)
        code = Validate();
    if (code != -2 && code != -3)
        return 0;
    const TObjectIDSchema* schema = GetSchema();
    bool reported = true;
    if (code == -3) {
        const IItemIDProvider* provider = GetProvider(nullptr);
        reported = provider != nullptr;
        if (provider)
            result.SetResult(3, Format(u"%s is not (longer) allowed here. (Cleared)",
                                       provider->GetGenericText(GetOwnerClass())));
    } else {
        result.SetResult(3, Format(u"%s 0x%08x does not (longer) exist. (Cleared)",
                                   schema && schema->Name ? schema->Name : u"", GetID()));
    }
    if (reported)
        Qxminfo_ns::LogMessage(ItemIDFixLine, u"%s", result.GetMessageText({}));
    Reset();
    return 1;
}

tpres& tpresItemIDValueText()
{
    static tpres presentation(
        2, TQXMVarParam(TQXMPropertyData(reinterpret_cast<const void*>(&FormatValueText))));
    return presentation;
}

tpres& tpresItemIDAssignedText()
{
    static tpres presentation(
        2, TQXMVarParam(TQXMPropertyData(reinterpret_cast<const void*>(&FormatAssignedText))));
    return presentation;
}

}  // namespace Bo_ns
