#include "ThirdPartyUnit.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Io/IOChannel.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVSharedTypes.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <span>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t UnitIOChannelKind = 63;
constexpr std::uint32_t UnitBaseRangeFormat = 3;
constexpr std::uint32_t UnitMonoFormat = 0;
constexpr std::uint32_t UnitOutputDirection = 1;

IItemIDProvider* UnitDeviceProvider(IBaseDevice* device)
{
    IItemIDProviding* providing = device ? device->AsItemIDProviding() : nullptr;
    return providing ? providing->GetItemIDProvider() : nullptr;
}

IIDSpace* UnitIDSpace(IBaseDevice* device)
{
    return device ? device->GetThirdPartyUnits().GetIDSpace() : nullptr;
}

// A channel is an input or an output by its first range; without one it is neither.
bool HasDirection(TIOChannel& channel, std::uint32_t direction)
{
    IAudioIDProvider* first = channel.GetProviderCount() > 0 ? channel.GetProvider(0) : nullptr;
    if (!first || direction > UnitOutputDirection)
        return false;
    return first->IsOutput() == (direction == UnitOutputDirection);
}

}  // namespace

TThirdPartyUnit::TThirdPartyUnit(IBlockObject* parent)
    : TQVXMLObject(parent, 0, false, 0, u"TThirdPartyUnit")
    , TSignalProvidingObject(this, {})
    , FChannels(&ClassID_TIOChannel, this, BID_Channels, u"Channel", 0)
    , FAssignedUnit(this, AssignedUnitMaxLength, u"", 0, nullptr)
{
    SetClassID(&ClassID_TThirdPartyUnit, TQXMVarParam());
    IQVProject* project = GetProject();
    IBaseDevice* device = project ? GetDevice() : nullptr;
    FItemIDProvider = std::make_unique<TItemIDProvider>(
        this, UnitDeviceProvider(device), project ? project->AsIR() : nullptr,
        GetIDScheme(SchemeNumber), UnitIDSpace(device));
    // A unit read from a file gets no new id, and references must find it all the same.
    FItemIDProvider->Activate();
    AddFixedProperties();
}

TThirdPartyUnit::~TThirdPartyUnit()
{
    FItemIDProvider.reset();
}

std::unique_ptr<IQXMClass> TThirdPartyUnit::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TThirdPartyUnit>(parent);
}

void TThirdPartyUnit::AddFixedProperties()
{
    const tacc& rw = taccReadWrite();
    const tpres& plain = tpresDefault();
    TQXMPropertyInfoTypesEx label(u"Label", GetObjectLabelTypeOrPlain(),
                                  tstor(dynamic_cast<IQXMClass*>(GetLabelValue())), rw, plain);
    (void)TQXMPropertyManager::AddProperty(label, FixedGroupName);
    TQXMPropertyInfoTypesEx assigned(u"AssignedUnit", ttypString127(),
                                     tstor(static_cast<IQXMClass*>(&FAssignedUnit)), rw, plain);
    (void)TQXMPropertyManager::AddProperty(assigned, FixedGroupName);
}

void TThirdPartyUnit::DoIOObject(TBlockFilter*& filter)
{
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        (void)filter->DoIOPropertyList(*this);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* providers = &GetProviderList();
    (void)filter->DoIONamedBO(u"&APIDs", providers, ProvidersID);
    IBlockObject* channels = &FChannels;
    (void)filter->DoIONamedBO(u"&Channels", channels, BID_Channels);
}

Platform::UString TThirdPartyUnit::GetText(bool qualified) const
{
    const Platform::UString own = GetInfoText();
    IBaseDevice* device = qualified ? GetDevice() : nullptr;
    IQVObject* deviceObject = device ? device->AsQVO() : nullptr;
    if (!deviceObject)
        return own;
    return deviceObject->AsEditObject()->GetLabel() + u"." + own;
}

void TThirdPartyUnit::SetDefaults()
{
    FItemIDProvider->AllocateID();
}

void TThirdPartyUnit::Reset()
{
    GetProviderList().Clear();
    FItemIDProvider->Release();
}

void TThirdPartyUnit::CreateChannelRanges(std::uint16_t inputs, std::uint16_t outputs)
{
    const TAudioIDCreationInfo infos[] = {
        {UnitIOChannelKind, UnitBaseRangeFormat, inputs, false},
        {UnitIOChannelKind, UnitBaseRangeFormat, outputs, true},
    };
    GetProviderList().Resize(infos, 2, nullptr);
}

TIOChannel* TThirdPartyUnit::AddChannel(std::uint32_t number,
                                        std::uint32_t direction,
                                        Platform::UStringView label)
{
    if (direction > UnitOutputDirection)
        return nullptr;
    const bool output = direction == UnitOutputDirection;
    IAudioIDProvider* range = GetProvider(direction);
    if (!range || range->IsOutput() != output || number >= range->GetCount())
        return nullptr;
    const std::uint32_t address = range->GetFirstAddress() + number;
    const std::uint32_t id = address | (output ? TAudioID::OutputBit : 0);
    TIOChannel* channel = FindChannel(number, direction);
    // Channels are counted by position but named by their signal: a channel further on may
    // hold the id already, and two channels of one id would be one in the file.
    if (IBlockObject* holder = FChannels.GetByID(id); holder && holder != channel)
        return nullptr;
    if (!channel) {
        channel = dynamic_cast<TIOChannel*>(FChannels.Insert(number));
        if (!channel)
            return nullptr;
    }
    // The channel's range is the one signal of the unit's range at the number, placed there
    // in the device's address space as the channels of a hardware unit are.
    const IAudioIDProvider* allocator = range->GetAllocator();
    const std::uint32_t relative =
        allocator ? address - allocator->GetFirstAddress() : range->GetRelativeAddress() + number;
    const TAudioIDCreationInfo info(range->GetKind(), UnitMonoFormat, 1, output, address, relative,
                                    true);
    (void)channel->SetID(id, 0);
    TAudioIDProviders& providers = channel->GetProviderList();
    if (providers.Size() > 1)
        providers.Clear();
    providers.Update(std::span(&info, 1), nullptr);
    (void)channel->GetLabelValue()->SetText(label);
    return channel;
}

TIOChannel* TThirdPartyUnit::FindChannel(std::uint32_t number, std::uint32_t direction)
{
    std::uint32_t position = 0;
    for (std::uint32_t index = 0; index < FChannels.Size(); ++index) {
        auto* channel = dynamic_cast<TIOChannel*>(FChannels.GetByIndex(index));
        if (!channel || !HasDirection(*channel, direction))
            continue;
        if (position == number)
            return channel;
        ++position;
    }
    return nullptr;
}

void TThirdPartyUnit::DeleteChannel(std::uint32_t number, std::uint32_t direction)
{
    if (TIOChannel* channel = FindChannel(number, direction))
        FChannels.DeleteElem(channel);
}

std::uint32_t TThirdPartyUnit::CountChannels(std::uint32_t direction)
{
    std::uint32_t count = 0;
    for (std::uint32_t index = 0; index < FChannels.Size(); ++index) {
        auto* channel = dynamic_cast<TIOChannel*>(FChannels.GetByIndex(index));
        if (channel && HasDirection(*channel, direction))
            ++count;
    }
    return count;
}

}  // namespace Qvd_ns
