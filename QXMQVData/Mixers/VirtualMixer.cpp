#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Mixers/CleanFeedBus.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::int16_t AutoMixOnBit = 5;
constexpr std::int16_t ZerodBTopBit = 6;
constexpr std::int16_t InvertFaderBit = 7;

IItemIDProvider* MixerDeviceProvider(const TQVObject& object)
{
    IBaseDevice* device = object.GetDevice();
    IItemIDProviding* providing = device ? device->AsItemIDProviding() : nullptr;
    return providing ? providing->GetItemIDProvider() : nullptr;
}

IIDSpace* MixerIDSpace(IBlockObject* owner)
{
    auto* vector = dynamic_cast<TBOBaseVector*>(owner);
    return vector ? vector->GetIDSpace() : nullptr;
}

IQVObjectVec* CleanFeedsOf(const TQVObject& object)
{
    IBaseDevice* device = object.GetDevice();
    IAudio* audio = device ? device->GetAudio() : nullptr;
    return audio ? audio->GetCleanFeeds() : nullptr;
}

}  // namespace

TVirtualMixer::TVirtualMixer(IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
    , FTimers(&ClassID_TMixerTimer, this, BID_Timers, u"Timer", 0)
    , FCombinedLogics(&ClassID_TCombinedLogic, this, BID_CombinedLogics, u"COMBINEDLOGIC", 0)
    , FAMXGroups(&ClassID_TAutomixGroup, this, BID_AMXGroups, u"AMXGroup", 0)
{
    IQVProject* project = GetProject();
    FItemIDProvider = std::make_unique<TItemIDProvider>(
        this, MixerDeviceProvider(*this), project ? project->AsIR() : nullptr,
        GetIDScheme(MixerSchemeNumber), MixerIDSpace(parent));
    SetClassID(&ClassID_TVirtualMixer, TQXMVarParam());
    AddFixedProperties();
}

TVirtualMixer::~TVirtualMixer()
{
    // The members go before the provider they are numbered below.
    FAMXGroups.Resize(0);
    FCombinedLogics.Resize(0);
    FItemIDProvider.reset();
}

std::unique_ptr<IQXMClass> TVirtualMixer::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TVirtualMixer>(parent);
}

void TVirtualMixer::AddFixedProperties()
{
    IQXMPropertyManager* source = nullptr;
    const ttyp onOff(u"ONOFF", this, source);
    if (onOff.GetTypeCode() == Platform::VT_EMPTY)
        return;
    struct TRow
    {
        const char16_t* Name;
        const ttyp& Type;
        tstor Storage;
    };
    const TRow rows[] = {
        {u"ZerodBTop", onOff, tstor(&FOptions, ZerodBTopBit, 1)},
        {u"InvertFader", onOff, tstor(&FOptions, InvertFaderBit, 1)},
        {u"FaderSpeed", ttypUInt8(), tstor(&FFaderDimming, 0, 4)},
        {u"AutoMixOn", onOff, tstor(&FFaderDimming, AutoMixOnBit, 1)},
    };
    for (const TRow& row : rows) {
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, row.Storage, taccReadWrite(),
                                     tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

void TVirtualMixer::SetDefaults()
{
    FItemIDProvider->AllocateID();
    InitTimers();
}

void TVirtualMixer::InitTimers()
{
    const std::int32_t count = GetConst(u"MAX_MIXER_TIMERS", this, 0);
    FTimers.Resize(count > 0 ? static_cast<std::uint32_t>(count) : 0);
    FTimers.RecalcIDs(0);
}

void TVirtualMixer::DoIOObject(TBlockFilter*& filter)
{
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* timers = &FTimers;
    (void)filter->DoIONamedBO(u"&Timers", timers, BID_Timers);
    IBlockObject* logics = &FCombinedLogics;
    (void)filter->DoIONamedBO(u"&CombinedLogics", logics, BID_CombinedLogics);
    IBlockObject* groups = &FAMXGroups;
    (void)filter->DoIONamedBO(u"&AMXGroups", groups, BID_AMXGroups);
}

bool TVirtualMixer::CanUpgradeDataVersion(std::uint32_t /*from*/, std::uint32_t /*to*/)
{
    InitTimers();
    return true;
}

bool TVirtualMixer::GetCombinedLogicLabel(int index, Platform::UString& label) const
{
    if (index < 0)
        return false;
    auto* logic =
        dynamic_cast<TQVObject*>(FCombinedLogics.GetByID(static_cast<std::uint32_t>(index)));
    if (!logic)
        return false;
    label = logic->GetLabel();
    return true;
}

std::vector<IFaderCh*> TVirtualMixer::GetFaderChannels()
{
    std::vector<IFaderCh*> channels;
    IBaseDevice* device = GetDevice();
    IAudio* audio = device ? device->GetAudio() : nullptr;
    IQVObjectVec* list = audio ? audio->GetFaderChs() : nullptr;
    if (!list)
        return channels;
    const TBOBaseVector& vector = *list->AsVector();
    for (std::uint32_t index = 0; index < vector.Size(); ++index) {
        auto* channel = dynamic_cast<IFaderCh*>(vector.GetByIndex(index));
        if (channel && channel->GetMixerNumber() == GetNumber())
            channels.push_back(channel);
    }
    return channels;
}

ICleanFeedBus* TVirtualMixer::InsertCleanFeedBus(bool stereo, IFaderCh* channel)
{
    IQVObjectVec* feeds = CleanFeedsOf(*this);
    if (!feeds)
        return nullptr;
    TBOBaseVector& vector = *feeds->AsVector();
    IQVProject* project = GetProject();
    if (IUndoManager* undo = project ? project->GetUndoManager() : nullptr)
        undo->SaveObject(&vector, u"Insert N-1", u"", u"");
    auto* bus = dynamic_cast<TCleanFeedBus*>(vector.Insert(END));
    vector.RecalcIDs(0);
    if (!bus)
        return nullptr;
    (void)bus->SetMixerID(GetNumber());
    (void)bus->SetBusFormat(stereo ? 1 : 0);
    if (channel)
        (void)bus->SetCFSource(channel->GetNumber());
    return bus;
}

std::int32_t TVirtualMixer::GetFreeCleanFeedCount(std::uint32_t& message, std::int32_t wanted)
{
    IQVObjectVec* feeds = CleanFeedsOf(*this);
    const auto present = feeds ? static_cast<std::int32_t>(feeds->AsVector()->Size()) : 0;
    const std::int32_t limit = GetConst(u"RESOURCE.MAX_CLEANFEEDS", this, 0);
    std::int32_t count = wanted;
    if (count + present >= limit) {
        message = MessageNoCleanFeeds;
        count = limit - present;
    }
    return count < 0 ? 0 : count;
}

bool TVirtualMixer::IsAutoMixOn()
{
    return GetPropValue<std::uint32_t>(u"AutoMixOn", false) != 0;
}

}  // namespace Qvd_ns
