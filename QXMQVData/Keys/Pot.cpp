/*
 * Ties a pot to the address range that its id names and derives its type, level limits, label and
 * owning unit from that range. The range is looked up afresh on each request, so the answers
 * follow the current id and the ranges registered at that moment. A change of id pushes the
 * range's kind into the "Type" property, after which the property class is chosen again and the
 * levels are set. Without a matching range, type, offset and local number read as 0 and the owner
 * as null.
 */
#include "Pot.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint8_t RegisteredOptions = 2;
constexpr char16_t UndefinedDefine[] = u"ID_UNDEFINED";

// Types 16 and 17 are the left pots of a balance pair, 18 and 19 the right ones; the label suffix
// and the joint renaming depend on this split.
bool IsBalanceLeft(std::uint32_t type)
{
    return type == 16 || type == 17;
}

bool IsBalanceRight(std::uint32_t type)
{
    return type == 18 || type == 19;
}

}  // namespace

TPot::TPot(IBlockObject* parent, std::uint32_t id)
    : TQVXMLObject(parent, id, true, RegisteredOptions, NoTypeClass)
{
    SetClassID(&ClassID_TPot, TQXMVarParam());
    SetElemName(u"POT");
}

TPot::~TPot() = default;

std::unique_ptr<IQXMClass> TPot::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TPot>(parent, 0);
}

// The project's ranges are searched only when the pot has no device; a device that offers no
// ranges gives null without falling back to the project. The first match wins.
IPotProviderID* TPot::FindProvider() const
{
    IAllocProvider* space = nullptr;
    if (IBaseDevice* device = GetDevice())
        space = device->AsAllocProvider();
    else if (IQVProject* project = GetProject())
        space = project->AsAllocProvider();
    if (!space)
        return nullptr;
    // Only the low 16 bits of the id are compared, so id 0x00010020 matches address 0x0020.
    const auto address = static_cast<std::uint16_t>(GetID() & 0xFFFF);
    for (IPotProviderID* range : space->GetRegisteredPotProviders()) {
        if (range && range->GetEncoderAddr() == address)
            return range;
    }
    return nullptr;
}

IPotProviderID* TPot::GetPotProvider()
{
    return FindProvider();
}

std::uint32_t TPot::GetEncoderType() const
{
    const IPotProviderID* provider = FindProvider();
    return provider ? provider->GetKind() : 0;
}

std::uint16_t TPot::GetProviderOffset() const
{
    const IPotProviderID* provider = FindProvider();
    return provider ? provider->GetOffset() : 0;
}

void TPot::ApplyEncoderType(std::uint32_t encoderType)
{
    // The reference is set quietly and the class chosen afterwards: a change event would
    // rebuild the property set, and so delete the reference, while it is still being set.
    auto* type = HasProperty(TypeName, false) ? GetPropValue<IItemIDRefBase>(TypeName) : nullptr;
    // Reset may replace the properties, so the reference must not be used after it. The levels
    // below are written afterwards so that they land in the property set of the new type.
    if (type && type->SetID(encoderType, false))
        TQXMXMLDefined::Reset();
    // Signed 8-bit values: the property manager takes them as char.
    char low = 0;
    char high = 0;
    switch (encoderType) {
    case 1:
    case 2:
    case 3:
    case 6:
    case 25:
        low = -101;
        high = 0;
        break;
    case 4:
        low = -30;
        high = 10;
        break;
    // Other types keep the limits that their class gives them.
    default:
        return;
    }
    (void)SetPropValue(u"Min", low);
    (void)SetPropValue(u"Max", high);
    (void)SetPropValue(u"Default", char{0});
}

// The base class goes first; the lookup then uses the pot's current id. If no range matches, the
// former type stays.
void TPot::OnIDChanged(std::uint32_t oldID, std::uint32_t newID)
{
    TQVXMLObject::OnIDChanged(oldID, newID);
    if (const IPotProviderID* provider = FindProvider())
        ApplyEncoderType(provider->GetKind());
}

// A pot that has no "Type" property yet gets the class for no type, which is also the one the
// constructor passes on.
void TPot::ReapplyClass()
{
    Platform::UString name = NoTypeClass;
    if (HasProperty(GetClassPropertyName(), false)) {
        const std::uint32_t type = GetItemIDValue(GetClassPropertyName());
        IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
        name = database ? database->GetDefineText(TypeFamily, type)
                        : Platform::UString(UndefinedDefine);
    }
    (void)SetClassName(name);
}

// The pot's own label comes before the display name of its range. Without a range the label is
// returned as it is, possibly empty and with no side letter. With a range of type 17, the label
// "Bal" becomes "BalL" when the side is asked for.
Platform::UString TPot::GetEncoderLabel(bool withSide) const
{
    auto* self = const_cast<TPot*>(this);
    Platform::UString text;
    if (self->HasProperty(LabelName, false))
        text = self->GetPropertyText(LabelName, nullptr, u"");
    const IPotProviderID* provider = FindProvider();
    if (!provider)
        return text;
    if (text.empty())
        text = provider->GetDisplayName(0);
    if (withSide && IsBalanceLeft(provider->GetKind()))
        text += u"L";
    else if (withSide && IsBalanceRight(provider->GetKind()))
        text += u"R";
    return text;
}

// The right pot is expected at the next id. The call repeats itself on that partner and ends at
// the first pot that is not a left one.
bool TPot::SetLabel(Platform::UStringView label)
{
    IBaseDevice* device = GetDevice();
    if (IsBalanceLeft(GetEncoderType()) && device) {
        IEncoderList* pots = device->GetEncoderList();
        if (auto* partner = pots ? dynamic_cast<TPot*>(pots->GetByID(GetID() + 1)) : nullptr)
            (void)partner->SetLabel(label);
    }
    // The result speaks for this pot alone. The "Label" property is a second copy, updated only
    // once the base class has taken the text.
    const bool done = TQVObject::SetLabel(label);
    if (done && HasProperty(LabelName, false))
        (void)SetPropertyValue(LabelName, TQXMPropertyData(Platform::UString(label)));
    return done;
}

Bo_ns::IBlockObject* TPot::GetOwnerUnit(bool resolveHost)
{
    IPotProviderID* provider = FindProvider();
    IQVObject* owner = provider ? provider->GetOwner() : nullptr;
    IBlockObject* result = owner ? owner->AsBO() : nullptr;
    auto* unit = dynamic_cast<IIOUnit*>(result);
    IBaseDevice* device = owner ? owner->GetDevice() : nullptr;
    if (!resolveHost || !unit || !device)
        return result;
    // An id of 0 means that there is no such relation, and an id the device can't resolve leaves
    // the result found so far.
    if (const std::uint32_t host = unit->GetHostUnitID()) {
        if (IIOUnit* hostUnit = device->GetIOUnit(host))
            result = hostUnit->AsQVO()->AsBO();
    }
    if (const std::uint32_t owning = unit->GetComponentOwnerID()) {
        if (IIOUnit* ownerUnit = device->GetIOUnit(owning))
            result = ownerUnit->AsQVO()->AsBO();
    }
    return result;
}

std::uint32_t TPot::GetLocalNumber(std::uint32_t encoderType)
{
    if (encoderType == 0)
        return 0;
    // The direct owner is needed here: the offset comes from that unit's range and would not fit a
    // host unit.
    auto* unit = dynamic_cast<IIOUnit*>(GetOwnerUnit(false));
    return unit ? unit->GetEncoderPotPosition(GetProviderOffset(), encoderType) : 0;
}

void TPot::DoIOObject(TBlockFilter*& filter)
{
    const bool fullBigWrite = filter->GetIOState() == 2
                              && filter->GetFilterKind() == fkBigBinaryFilter
                              && (filter->GetFlags() & (0x400 | 0x800)) == 0;
    // This has to happen before the base class call below, which writes the properties out.
    if (fullBigWrite && HasProperty(LocalNumberName, false)) {
        const std::uint32_t type = GetItemIDValue(TypeName);
        (void)SetPropValue(LocalNumberName, static_cast<std::uint8_t>(GetLocalNumber(type)));
    }
    TQVXMLObject::DoIOObject(filter);
}

}  // namespace Qvd_ns
