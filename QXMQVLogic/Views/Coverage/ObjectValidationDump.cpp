// How the coverage analysis reads one object: the key of each property's value, the number
// of settings a property can take, and the signature that groups objects into variants.

#include "ObjectValidationDump.h"

#include "ValidationBaseNode.h"

#include <Platform/Base/VarType.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Ids/ItemID.h>
#include <QXMData/Ids/ItemIDBits.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDTables.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicIDNames.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Objects/QVObject.h>

namespace Qvlogic_ns {

using Platform::UString;

namespace {

// The sizes of the name tables the keys of the ID kinds are made from.
constexpr std::uint32_t AudioTypeNameCount = 21;
// This count, like the logic type and flank counts, is used twice: as the bound tested before a
// name table is indexed, and as a factor in ReferenceSettings. It has to match the length of its
// table, or the keys and the possible settings drift apart.
constexpr std::uint32_t AudioFormatNameCount = 4;
constexpr std::uint32_t LogicTypeNameCount = 32;
constexpr std::uint32_t FlankNameCount = 4;
// Only a factor in ReferenceSettings: PotKey takes its name from the provider and indexes no table
// with it.
constexpr std::uint32_t PotTypeNameCount = 26;
constexpr std::uint32_t FlagSettings = 2;

constexpr char16_t UnknownName[] = u"?";
constexpr char16_t CardIOName[] = u"CardIO";

/// The value-type codes whose value text is the key.
bool IsPlainValueType(Platform::VARTYPE code)
{
    // Strings and floating-point values get a key here although GetPossibleSettingsCount gives 0
    // and 1 for them, so their settings are still listed when no real percentage can be made.
    switch (code) {
    case Platform::VT_I2:
    case Platform::VT_I4:
    case Platform::VT_R4:
    case Platform::VT_R8:
    case Platform::VT_BSTR:
    case Platform::VT_BOOL:
    case Platform::VT_I1:
    case Platform::VT_UI1:
    case Platform::VT_UI2:
    case Platform::VT_UI4:
        return true;
    default:
        return false;
    }
}

Platform::VARTYPE TypeCodeOf(Bo_ns::IQXMProperty& property)
{
    // A property without a type descriptor reads as VT_EMPTY, which no case of the callers
    // handles, so it gets no key and 0 possible settings.
    const Bo_ns::ttyp* type = property.GetInfo().GetType();
    return type ? type->GetTypeCode() : Platform::VT_EMPTY;
}

/// The object a reference-valued property holds; null for none.
Bo_ns::IQXMClass* ReferencedValue(Bo_ns::IQXMProperty& property)
{
    // A failed read looks the same as an empty reference. ReferenceKey turns the null into an
    // empty key, ReferenceSettings into 0.
    Bo_ns::TQXMPropertyData value;
    return property.GetValue(value) ? value.AsObject() : nullptr;
}

/// Whether the id names the device its owner belongs to.
std::uint32_t OwnDeviceFlag(Qvd_ns::IBaseDevice* ownerDevice, std::uint32_t deviceID)
{
    // The comparison binds tighter than the conditional: the flag is 1 only with an owner device
    // whose number equals the id, and 0 without an owner.
    return ownerDevice && Qvd_ns::DeviceNumberOf(*ownerDevice) == deviceID ? 1 : 0;
}

UString AudioKey(Qvd_ns::TAudioID& id)
{
    // Both numbers are checked before they index a table. A kind of 21 or more reads as "CardIO",
    // while a format of 4 or more reads as "?".
    const std::uint32_t kind = id.GetProviderKind();
    const UString type = kind < AudioTypeNameCount ? UString(Qvd_ns::AudioKindNames[kind].Long)
                                                   : UString(CardIOName);
    const std::uint32_t format = id.GetFormat();
    const UString formatName = format < AudioFormatNameCount
                                   ? UString(Qvd_ns::AudioFormats[format].Name)
                                   : UString(UnknownName);
    // The audio id carries no pre-amplifier of its own: the setting reads as none.
    constexpr std::uint32_t preAmp = 0;
    return Platform::Format(u"Type(%s)Format(%s)HasPreAmp(%u)OwnDev(%u)", type, formatName, preAmp,
                            OwnDeviceFlag(id.GetOwnerDevice(), id.GetDeviceID()));
}

UString NameOrUnknown(Platform::UStringView name)
{
    return name.empty() ? UString(UnknownName) : UString(name);
}

UString LogicKey(Qvd_ns::TLogicID& id)
{
    const std::uint32_t type = id.GetSourceType();
    const std::uint32_t flank = id.GetFlank();
    // A number beyond its table is passed on as an empty name, which NameOrUnknown turns into "?".
    // Type 32 with flank 4 and no owner device gives "Type(?)Flank(?)OwnDev(0)".
    return Platform::Format(
        u"Type(%s)Flank(%s)OwnDev(%u)",
        NameOrUnknown(type < LogicTypeNameCount ? Qvd_ns::LogicSourceTypeName(type) : u""),
        NameOrUnknown(flank < FlankNameCount ? Qvd_ns::FlankName(flank) : u""),
        OwnDeviceFlag(id.GetOwnerDevice(), id.GetDeviceID()));
}

UString PotKey(Qvd_ns::TPotID& id)
{
    Qvd_ns::IPotProviderID* provider = id.FindProvider();
    // Without a providing pot the id is of no type: the table's first name.
    const UString type = provider ? provider->GetKindText() : UString(u"(None)");
    // The parentheses of the fallback name stay inside those of the pattern: no provider and no
    // owner device give "Type((None))OwnDev(0)". A provider with an empty kind text gives
    // "Type(?)".
    return Platform::Format(u"Type(%s)OwnDev(%u)", NameOrUnknown(type),
                            OwnDeviceFlag(id.GetOwnerDevice(), id.GetDeviceID()));
}

// The casts are tried from top to bottom and the first match decides the form of the key. Null
// fails each cast and ends as the empty key, which BuildSignature skips.
UString ReferenceKey(Bo_ns::IQXMClass* value)
{
    if (auto* audio = dynamic_cast<Qvd_ns::TAudioID*>(value))
        return AudioKey(*audio);
    if (auto* logic = dynamic_cast<Qvd_ns::TLogicID*>(value))
        return LogicKey(*logic);
    if (auto* pot = dynamic_cast<Qvd_ns::TPotID*>(value))
        return PotKey(*pot);
    if (auto* item = dynamic_cast<Bo_ns::IItemID*>(value)) {
        const Bo_ns::IItemIDRefBase* reference = item->GetRefBase();
        return Platform::Format(u"ValueAssigned(%u)",
                                reference && reference->IsAssigned() ? 1u : 0u);
    }
    if (auto* bits = dynamic_cast<Bo_ns::IItemIDBits*>(value)) {
        const Bo_ns::IItemIDRefBase* reference = bits->GetRefBase();
        return Platform::Format(u"AnyBitSet(%u)", reference && reference->GetID() != 0 ? 1u : 0u);
    }
    // Only the presence of text counts, not its content: two objects with different non-empty
    // texts both get "Length>0(1)" and are not told apart by this property.
    if (auto* text = dynamic_cast<Bo_ns::TBVarString2*>(value))
        return Platform::Format(u"Length>0(%u)", text->GetText().empty() ? 0u : 1u);
    return UString();
}

// Tests the same types in the same order as ReferenceKey and multiplies the ranges of the fields
// in the matching key, so a field added there needs a factor here. A logic id has 32 types, 4
// flanks and a flag, 32 * 4 * 2 = 256; a pot id has 26 * 2 = 52.
std::uint32_t ReferenceSettings(Bo_ns::IQXMClass* value)
{
    if (dynamic_cast<Qvd_ns::TAudioID*>(value))
        return AudioTypeNameCount * AudioFormatNameCount * FlagSettings * FlagSettings;
    if (dynamic_cast<Qvd_ns::TLogicID*>(value))
        return LogicTypeNameCount * FlankNameCount * FlagSettings;
    if (dynamic_cast<Qvd_ns::TPotID*>(value))
        return PotTypeNameCount * FlagSettings;
    if (dynamic_cast<Bo_ns::IItemID*>(value) || dynamic_cast<Bo_ns::IItemIDBits*>(value)
        || dynamic_cast<Bo_ns::TBVarString2*>(value))
        return FlagSettings;
    return 0;
}

Bo_ns::IBlockObject* BlockObjectOf(Qvd_ns::IQVObject& object)
{
    return object.AsBO();
}

}  // namespace

TDumpTable& DumpTable()
{
    static TDumpTable table;
    return table;
}

TValueSetTable& ValueSetTable()
{
    static TValueSetTable table;
    return table;
}

void ClearValidationTables()
{
    // The dump table is keyed by object addresses and the class index holds the same raw pointers,
    // so they are dropped together, before those objects go away. References handed out by
    // EnsureObjectDump and ObjectsOfClass end here.
    DumpTable().clear();
    ValueSetTable().clear();
    ForgetClassObjectIndex();
}

void AddValueSetEntry(const UString& key, const UString& value)
{
    // An existing list is left as it is; a new one is named after its key. After "(Main)", the
    // value "(main)" is not added, although the signatures of the two objects still differ.
    auto [entry, made] = ValueSetTable().try_emplace(key, key, nullptr);
    if (!entry->second.ContainsCaption(value))
        entry->second.Add(Bo_ns::TListObject(value));
}

UString GetVariantValueKey(Qvd_ns::IQVObject& object, Bo_ns::IQXMProperty* property)
{
    if (!property)
        return UString();
    const Platform::VARTYPE code = TypeCodeOf(*property);
    // A plain value has at least the key "()", even with empty text or no property manager, so it
    // still counts in the signature. A value shown as 5 becomes "(5)".
    if (IsPlainValueType(code)) {
        Bo_ns::TQXMPropertyManager* properties = object.AsPropertyManager();
        // The value is foreign text: it is put in as it is, never read as a pattern.
        return u"("
               + (properties
                      ? properties->GetPropertyText(property->GetInfo().GetName(), nullptr, u"")
                      : UString())
               + u")";
    }
    if (code == Platform::VT_USERDEFINED)
        return ReferenceKey(ReferencedValue(*property));
    return UString();
}

std::uint32_t GetPossibleSettingsCount(Qvd_ns::IQVObject& /*object*/, Bo_ns::IQXMProperty* property)
{
    if (!property)
        return 0;
    const Bo_ns::ttyp* type = property->GetInfo().GetType();
    // A missing type descriptor falls to the default case, so the type is not null where its
    // bounds are read. Bounds 0 to 7 give 8 settings; a full 32-bit range wraps to 0, which
    // CoveragePercent reports as 0.
    switch (TypeCodeOf(*property)) {
    case Platform::VT_I2:
    case Platform::VT_I4:
    case Platform::VT_BOOL:
    case Platform::VT_I1:
    case Platform::VT_UI1:
    case Platform::VT_UI2:
    case Platform::VT_UI4:
        // The stored bounds in 32 bits: a full range wraps as it does there.
        return type->GetMaximum() - type->GetMinimum() + 1u;
    case Platform::VT_R4:
    case Platform::VT_R8:
        return 1;
    case Platform::VT_USERDEFINED:
        return ReferenceSettings(ReferencedValue(*property));
    default:
        return 0;
    }
}

std::uint32_t CoveragePercent(std::uint32_t distinct, std::uint32_t possible)
{
    // The zero test prevents a division by zero. The division drops the fraction: 3 of 8 gives 300
    // / 8 = 37, and 1 of 256 gives 0.
    return possible == 0 ? 0 : distinct * 100u / possible;
}

TObjectValidationDump::TObjectValidationDump()
    : FProperties(u"DumpVars", nullptr)
{}

// The new record starts with an empty property list, so whoever stores a copy has to assign the
// list afterwards, as EnsureObjectDump does.
TObjectValidationDump::TObjectValidationDump(const TObjectValidationDump& other)
    : FProperties(u"DumpVars", nullptr)
    , FSignature(other.FSignature)
    , FVariantID(other.FVariantID)
{}

// The target keeps the property list it had, which may then belong to another signature until a
// matching list is assigned.
TObjectValidationDump& TObjectValidationDump::operator=(const TObjectValidationDump& other)
{
    FSignature = other.FSignature;
    FVariantID = other.FVariantID;
    return *this;
}

TObjectValidationDump::~TObjectValidationDump() = default;

std::uint32_t TObjectValidationDump::VariantIDOf(Platform::UStringView signature)
{
    return signature.empty() ? 0 : Platform::Crc32Utf16Le(signature);
}

// Order matters: the text is hashed as it stands, so a change in the order of vectors or search
// properties changes the variant ids. Contributing properties are appended to the list without
// clearing it first, so each record is to be built once, from new.
UString TObjectValidationDump::BuildSignature(Qvd_ns::IQVObject& object)
{
    UString signature;
    Bo_ns::IBlockObject* block = BlockObjectOf(object);
    const UString className = block ? block->GetClassName() : UString();
    Bo_ns::TObjectsList search(u"SearchProps", nullptr);
    // Objects of other types leave the search list empty, and their signature then comes from
    // their child vectors alone.
    if (auto* qvObject = dynamic_cast<Qvd_ns::TQVObject*>(&object))
        (void)qvObject->GetSearchProperties(search);

    if (block && block->HasChilds()) {
        if (const Bo_ns::TBlockObjectSet* children = block->GetChildMap()) {
            for (Bo_ns::IBlockObject* child : *children) {
                auto* vector = dynamic_cast<Bo_ns::IBOBaseVector*>(child);
                if (!vector)
                    continue;
                Bo_ns::IBlockObject* vectorBlock = vector->GetBlockObject();
                const UString name =
                    Platform::Format(u"%s", vectorBlock ? vectorBlock->GetClassName() : UString());
                // The size is part of the signature: objects that differ only in holding 2 or 3
                // elements become two variants, with "(2 Elems)" and "(3 Elems)" as separate
                // settings.
                const UString elements = Platform::Format(u"(%u Elems)", vector->Size());
                AddValueSetEntry(className + u":" + name, elements);
                signature += name;
                signature += elements;
            }
        }
    }

    Bo_ns::TQXMPropertyManager* properties = object.AsPropertyManager();
    for (const Bo_ns::TListObject& entry : search) {
        Bo_ns::IQXMProperty* property =
            properties ? properties->FindProperty(entry.GetCaption(), false) : nullptr;
        const UString key = GetVariantValueKey(object, property);
        // A property that was not found gives an empty key too, so this test also keeps the null
        // pointer from the lines below.
        if (key.empty())
            continue;
        AddValueSetEntry(className + u":" + property->GetInfo().GetName(), key);
        FProperties.Add(entry);
        signature += key;
    }
    FSignature = signature;
    FVariantID = VariantIDOf(signature);
    return signature;
}

}  // namespace Qvlogic_ns
