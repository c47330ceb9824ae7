/*
 * Holds the values of one link as properties: two audio ids for the ends and a number for the link
 * type. The constructor adds the properties before anything is set, and GetEnd, TakeEnd and
 * AssignFrom then reach the ends by name, passing over an end that was never added. Reading and
 * writing go through the property list, after which AfterUpgradeData refreshes the ends. The check
 * itself is done by TDeviceLinks; the link only remembers its result.
 */
#include "DeviceLink.h"

#include <Platform/Base/VarType.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Devices/DeviceLinks.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVPresentations.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The register of the project's audio-id values.
constexpr std::int32_t AudioIDRegister = 2;

}  // namespace

TDeviceLink::TDeviceLink(IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
{
    SetClassID(&ClassID_TDeviceLink, TQXMVarParam());
    AddFixedProperties();
}

// The delegated constructor has to run first: it adds the properties that TakeEnd and SetPropValue
// fill here.
TDeviceLink::TDeviceLink(const TAudioID& source,
                         const TAudioID& target,
                         std::int32_t linkType,
                         IBlockObject* parent)
    : TDeviceLink(parent)
{
    TakeEnd(SourceName, source);
    TakeEnd(TargetName, target);
    (void)SetPropValue(LinkTypeName, linkType);
    FBidirectional = 0;
}

TDeviceLink::~TDeviceLink() = default;

// The class info passed in is not used; the constructor sets the class id itself.
std::unique_ptr<IQXMClass> TDeviceLink::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TDeviceLink>(parent);
}

void TDeviceLink::AddFixedProperties()
{
    // The ends need the project's register of audio-id values for their type. Without a project
    // the register is null, and the loop below leaves out an end whose type comes back empty;
    // LinkType is added in either case.
    IQVProject* project = GetProject();
    TValueRegister* audioValues = project ? project->GetRegisteredValues(AudioIDRegister) : nullptr;
    const auto endType = [this, audioValues](const char16_t* name) {
        return ttyp(u"QV5_AUDIOID", this,
                    TQXMVarParam(TQXMPropertyData(static_cast<const void*>(audioValues)),
                                 TQXMPropertyData(name),
                                 TQXMPropertyData(static_cast<unsigned int>(255))));
    };
    const tpres& audioText = QVPresentationOrDefault(TQVPresentation::PresAudioID);
    for (const char16_t* name : {SourceName, TargetName}) {
        const ttyp type = endType(name);
        // Without the project's value types (a link used alone) a link has no ends.
        if (type.GetTypeCode() == Platform::VT_EMPTY)
            continue;
        TQXMPropertyInfoTypesEx info(name, type, tstorProperty(), taccReadWrite(), audioText);
        (void)AddProperty(info, FixedGroupName);
    }
    TQXMPropertyInfoTypesEx linkType(LinkTypeName, ttypInt32(), tstorProperty(), taccReadWrite(),
                                     tpresDefault());
    (void)AddProperty(linkType, FixedGroupName);
}

TAudioID* TDeviceLink::GetEnd(Platform::UStringView name)
{
    // Keeps LinkType and other properties from being read as an audio id.
    if (name != SourceName && name != TargetName)
        return nullptr;
    return GetPropValue<TAudioID>(name);
}

IAudioID* TDeviceLink::GetEndID(Platform::UStringView name)
{
    return GetEnd(name);
}

std::int32_t TDeviceLink::RunCheck(TDeviceLinks& links)
{
    // A stored sound result makes CheckLink answer at once, so a link found sound is not examined
    // again by a later call.
    FCheckResult = links.CheckLink(this);
    return FCheckResult;
}

std::unique_ptr<IQXMClass> TDeviceLink::Clone() const
{
    // The copy stays owned here until it is known who keeps it, so it is freed when no object is
    // made. CreateObject gets the separate pointer and may change that one without touching the
    // owner.
    auto info = std::make_unique<TQXMClassInfo>(*GetClassInfo());
    TQXMClassInfo* given = info.get();
    std::unique_ptr<IQXMClass> clone =
        TQXMClassBroker::GetInstance().CreateObject(given->GetClassID(), GetParent(), &given);
    if (!clone)
        return nullptr;
    // The new object adopted the copy, or copied it and left this one to be freed here.
    if (clone->GetClassInfo() == info.get())
        (void)info.release();
    (void)clone->Assign(*this);
    return clone;
}

bool TDeviceLink::Assign(const IQXMClass& source)
{
    // Another link is copied property by property through AssignFrom; a source of another class is
    // left to the base.
    const auto* other = dynamic_cast<const TDeviceLink*>(&source);
    if (!other)
        return TQVObject::Assign(source);
    AssignFrom(*other);
    return true;
}

void TDeviceLink::TakeEnd(const char16_t* name, const TAudioID& given)
{
    TAudioID* own = GetEnd(name);
    if (!own)
        return;
    (void)own->Assign(given);
}

// The check result and the direction are not copied, so the receiving link keeps its own.
// Assigning a link to itself changes nothing.
void TDeviceLink::AssignFrom(const IQXMEditObject& source)
{
    // The const is cast away only because GetEnd is not const; the source is just read.
    auto* other = const_cast<TDeviceLink*>(dynamic_cast<const TDeviceLink*>(&source));
    if (!other || other == this)
        return;
    for (const char16_t* name : {SourceName, TargetName}) {
        TAudioID* own = GetEnd(name);
        const TAudioID* given = other->GetEnd(name);
        if (own && given)
            TakeEnd(name, *given);
    }
    (void)SetPropValue(LinkTypeName, other->GetPropValue<int>(LinkTypeName, false));
}

void TDeviceLink::DoIOObject(TBlockFilter*& filter)
{
    (void)filter->DoIOPropertyList(*this);
}

void TDeviceLink::AfterUpgradeData(TBlockFilter& /*filter*/)
{
    RefreshEnds();
}

void TDeviceLink::RefreshEnds()
{
    // Setting the number an end already has is done for its effect on the binding, not for the
    // value, so it must not be dropped as redundant.
    for (const char16_t* name : {SourceName, TargetName}) {
        if (TAudioID* end = GetEnd(name))
            (void)end->SetDeviceID(end->GetDeviceID());
    }
}

}  // namespace Qvd_ns
