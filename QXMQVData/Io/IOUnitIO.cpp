// The unit's stored form.

#include "IOUnit.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Project/AfterLoadProc.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr auto MissingPartResult = static_cast<TFilterResult>(1010);
constexpr std::uint16_t NoPartCountsFlag = 0x0400;
constexpr std::uint32_t KeysRangeID = 2;

}  // namespace

void TIOUnit::DoIOProperty(TBlockFilter& filter, const char16_t* name)
{
    // A property the unit does not have (no value types outside a project) is passed over.
    if (IQXMProperty* property = FindProperty(name, false))
        (void)filter.DoIOProperty(*property);
}

void TIOUnit::DoIOValues(TBlockFilter& io)
{
    (void)io.DoIO(u"TypeID", FTypeID);
    (void)io.DoIO(u"ModeBits", FModeBits);
    (void)io.DoIO(u"ChildId", FChildId);
    (void)io.DoIO(u"Label", FLabel, nullptr);
    (void)io.DoIO(u"Location", FLocation, nullptr);
    DoIOProperty(io, u"MixerID");
    (void)io.DoIO(u"DefaultUnitId", FDefaultUnitId);
    (void)io.DoIO(u"PFaderOffset", FPFader);
    DoIOProperty(io, u"AccessGroup");
    (void)io.DoIO(u"MetaUnitId", FMetaUnitId);
    // A range is an object value, which the property IO does not stream: its first address
    // is the value.
    if (FindProperty(u"KeysProviderID", false))
        (void)io.DoIO(u"KeysProviderID", KeysProvider().AsHexNum(), nullptr);
    (void)io.DoIO(u"EncodersProviderID", FEncodersProviderID, nullptr);
    // The per-strip counts are the part's, written for other readers and never taken back.
    std::uint16_t keys = 0;
    std::uint16_t displays = 0;
    std::uint16_t encoders = 0;
    Hwinfo_ns::IHWPartInfo* part = GetPartInfo();
    if (io.GetIOState() != ioRead && part
        && (io.GetFlags() & (NoPartCountsFlag | bffValuesOnly)) == 0) {
        keys = static_cast<std::uint16_t>(part->GetMetaKeyCount());
        displays = static_cast<std::uint16_t>(part->GetMetaDisplayCount());
        encoders = static_cast<std::uint16_t>(part->GetMetaEncCount());
    }
    (void)io.DoIO(u"KeysPerStrip", keys);
    (void)io.DoIO(u"DisplaysPerStrip", displays);
    (void)io.DoIO(u"EncodersPerStrip", encoders);
    (void)io.DoIO(u"MetaKeyOffset", FMetaKeyOffset);
    (void)io.DoIO(u"MetaDisplayOffset", FMetaDisplayOffset);
    (void)io.DoIO(u"MetaEncoderOffset", FMetaEncoderOffset);
    DoIOProperty(io, u"FEBInternal");
    (void)io.DoIO(u"FMaxLevels", FMaxLevels);
    (void)io.DoIO(u"ComponentID", FComponentID);
    (void)io.DoIO(u"PackageID", FPackageID);
    (void)io.DoIO(u"Options", FOptions);
    DoIOProperty(io, u"TFTGroup");
    DoIOProperty(io, u"AccessView");
    DoIOProperty(io, u"DefaultView");
    DoIOProperty(io, u"LocationID");
}

void TIOUnit::DoIOChildren(TBlockFilter*& filter)
{
    struct TChild
    {
        const char16_t* Name;
        IBlockObject* Object;
        std::uint32_t ID;
    };
    const TChild children[] = {
        {u"&APIDs", &GetProviderList(), ProvidersID},
        {u"&Channels", &FChannels, ChannelsID},
        {u"&SubUnits", &FSubunits, SubunitsID},
        {u"&Connects", &FConnects, ConnectsID},
        {u"&Keys", &Keys(), KeysRangeID},
        {u"&Routings", &FRoutings, RoutingsID},
        {u"&RoutingAddrs", &FRoutingAddrs, RoutingAddrsID},
        {u"&Displays", &FDisplays, DisplaysID},
        {u"&FaderEncoders", &FFaderEncoders, FaderEncodersID},
        {u"&GPIs", &FGPIs, GPIsID},
        {u"&GPOs", &FGPOs, GPOsID},
        {u"&InterfaceNames", &FInterfaceNames, InterfaceNamesID},
        {u"&PropertyData", &FProperties, PropertiesID},
        {u"&Components", &FComponents, ComponentsID},
    };
    for (const TChild& child : children) {
        IBlockObject* object = child.Object;
        (void)filter->DoIONamedBO(child.Name, object, child.ID);
    }
}

void TIOUnit::DoIOObject(TBlockFilter*& filter)
{
    const bool reading = filter->GetIOState() == ioRead;
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        DoIOValues(*filter);
    }
    if (reading) {
        IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
        if (!database || !database->GetPart(FTypeID)) {
            // The rest of the unit's block is left to its end, unread.
            filter->SetResult(MissingPartResult);
            return;
        }
        if (FModeBits == 0)
            FModeBits = 1;
        if (GetUnitKind() != ModuleClass)
            UpdateKeysProvider();
        // The device's encoders were read with their labels: loading keeps them.
        UpdateEncoders(database->GetPart(FTypeID), true);
        UpdateXMLClass();
    }
    if ((filter->GetFlags() & bffValuesOnly) == 0)
        DoIOChildren(filter);
    TQVXMLObject::DoIOObject(filter);
    if (reading && filter->IsFileVersionLess(DefaultLabelVersion)) {
        if (IQVProject* project = GetProject())
            project->AddAfterLoadProc(
                DefaultLabelVersion,
                TAfterLoadProc::Bind<TIOUnit, &TIOUnit::UpdateDefaultLabel>(this));
    }
}

}  // namespace Qvd_ns
