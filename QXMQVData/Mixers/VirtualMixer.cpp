/*
 * Describes one mixer of a device: its options as named properties over packed words, its own
 * element lists, and views of the device's audio lists. The constructor builds the views and ids
 * before AddFixedProperties, which points properties at those members. DoIOObject streams the same
 * words and, for older data, queues ConvertOptionWords with the project to run after the load;
 * AfterUpgradeData queues SetDefaultPalette likewise. Since queued procedures are bound to the
 * object, the destructor withdraws them before it takes the ids and lists down. Without a device
 * the mixer still exists, with its views empty.
 */
#include <Platform/Base/VarType.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Values/BaseTypes.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/ConsoleNets.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Keys/KeyCarrierCollector.h>
#include <QXMQVData/Mixers/CleanFeedBus.h>
#include <QXMQVData/Mixers/Redirectors.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVPresentations.h>
#include <QXMQVData/Project/AfterLoadProc.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/Progress/ProgressMonitor.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t MixerFctsName[] = u"MixerFctsProviderID";
constexpr char16_t SnapshotGroupName[] = u"SnapshotGroup";
// The registered values of the project's logic and audio ids.
constexpr std::int32_t MixerLogicValues = 1;
constexpr std::int32_t MixerAudioValues = 2;
// The option word of the mixer's logic ids, and the talk sources' preferred sub-channel.
constexpr unsigned int MixerLogicOptions = 2;
constexpr unsigned int MixerAnySubChannel = 255;
// "FlashOnReady" in the fader and dimming word, and where the stream keeps it.
constexpr std::uint16_t FlashOnReadyBit = 0x0100;
constexpr std::uint8_t StreamFlashBit = 0x80;
// Where the fader options of the mixer functions and the mixer's family consoles lie.
constexpr std::uint8_t FamilyOptionMask = 0xE0;
// 0xE0 keeps bits 5 to 7 of FOptions: OptPrepReset, ZerodBTop and InvertFader. 0x07 keeps bits 0
// to 2 of FOptions2, the lower two being OptPGM2Follows and FaderStartBlocksOffAirOff.
constexpr std::uint8_t FamilyOptions2Mask = 0x07;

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

const void* MixerValueSet(const TQVObject& object, std::int32_t kind)
{
    IQVProject* project = object.GetProject();
    return project ? static_cast<const void*>(project->GetRegisteredValues(kind)) : nullptr;
}

// The snapshot group's text: eight characters at most.
const TQXMVarStringDef& SnapshotGroupType()
{
    static const TQXMVarStringDef definition(8, vsoBigSize, nullptr);
    return definition;
}

}  // namespace

TVirtualMixer::TVirtualMixer(IBlockObject* parent)
    : TQVXMLObject(parent, 0, false, 0, u"TVirtualMixer")
    , FDSPPlugins(this, BID_DSPPlugins, u"Vector", 0)
    , FTimers(&ClassID_TMixerTimer, this, BID_Timers, u"Timer", 0)
    , FPGMRules(
          &ClassID_TPGMRoutingRule, this, BID_PGMRules, u"PGMRules", TQVObjectVec::OptionRawIDs)
    , FCombinedLogics(&ClassID_TCombinedLogic, this, BID_CombinedLogics, u"COMBINEDLOGIC", 0)
    , FAMXGroups(&ClassID_TAutomixGroup, this, BID_AMXGroups, u"AMXGroup", 0)
    , FSnapshotOptions(this, BID_SnapshotOptions, u"SnapshotOption", 0)
    , FUserRestrictions(this, BID_UserRestrictions, u"UserRestriction", 0)
    , FSnapshotLogics(&ClassID_TSnapshotLogic,
                      this,
                      BID_SnapshotLogics,
                      u"SnapshotLogic",
                      TQVObjectVec::OptionRawIDs)
{
    // A mixer made outside a device (a copy's) shows nothing through its views.
    IBaseDevice* device = GetDevice();
    IAudio* audio = device ? device->GetAudio() : nullptr;
    FAudioRedirector = std::make_unique<TQVRedirector<IAudio>>(this, BID_AudioRedirector, audio);
    FConsoleRedirector = std::make_unique<TRDConsoleNets>(
        this, BID_ConsoleRedirector, device ? &device->GetConsoles() : nullptr);
    // AudioVector gives null where the device, its audio or the list is missing. The views are
    // made in any case, so the getters further down return an object even for a mixer without a
    // device.
    FFaderChRedirector = std::make_unique<TQVObjRedir>(this, BID_FaderChRedirector,
                                                       AudioVector(&IAudio::GetFaderChs));
    FFaderRedirector =
        std::make_unique<TQVObjRedir>(this, BID_FaderRedirector, AudioVector(&IAudio::GetFaders));
    FSumBusRedirector = std::make_unique<TQVObjRedir>(this, BID_SumBusRedirector,
                                                      AudioVector(&IAudio::GetPgmBuses));
    FCleanFeedRedirector = std::make_unique<TQVObjRedir>(this, BID_CleanFeedRedirector,
                                                         AudioVector(&IAudio::GetCleanFeeds));
    FKeyCarrierCollector = std::make_unique<TKeyCarrierCollector>(
        this, device ? &device->GetVirtualKeyCarriers() : nullptr, 0);

    FMixerFctsProviderID =
        std::make_unique<TLogicProviderID>(this, MixerFctKind, MixerFctBlockSize, false, nullptr);
    // The block holds a single address word, and each provider made in the loop is given that same
    // word with its own offset, 0 to MixerFctCount - 1. The block therefore has to come first, and
    // AddFixedProperties needs it too, as the storage of the first property.
    std::uint16_t& word = FMixerFctsProviderID->GetAddrRef();
    FMixerFctProviders.reserve(MixerFctCount);
    for (std::uint16_t offset = 0; offset < MixerFctCount; ++offset)
        FMixerFctProviders.push_back(
            std::make_unique<TLogicProviderID>(this, MixerFctKind, word, offset));

    IQVProject* project = GetProject();
    FItemIDProvider = std::make_unique<TItemIDProvider>(
        this, MixerDeviceProvider(*this), project ? project->AsIR() : nullptr,
        GetIDScheme(MixerSchemeNumber), MixerIDSpace(parent));
    SetClassID(&ClassID_TVirtualMixer, TQXMVarParam());
    SetElemName(u"MIXER");
    AddFixedProperties();
}

TVirtualMixer::~TVirtualMixer()
{
    // A read that did not reach the project's after-load run leaves its procedures queued.
    if (IQVProject* project = GetProject())
        project->RemoveAfterLoadProcs(this);
    // The providers were built on the block's address word, so they are cleared before the block
    // that holds it is freed. Leaving this to the implicit destruction would tie the order to that
    // of the member declarations.
    FMixerFctProviders.clear();
    FMixerFctsProviderID.reset();
    // The elements numbered below the mixer's item id go before it.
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
    const auto named = [this, source](const char16_t* name) { return ttyp(name, this, source); };
    const auto logicType = [this](const char16_t* role) {
        return ttyp(u"QV5_LOGICID", this,
                    TQXMVarParam(TQXMPropertyData(MixerValueSet(*this, MixerLogicValues)),
                                 TQXMPropertyData(role), TQXMPropertyData(MixerLogicOptions)));
    };
    const auto audioType = [this](const char16_t* role) {
        return ttyp(u"QV5_AUDIOID", this,
                    TQXMVarParam(TQXMPropertyData(MixerValueSet(*this, MixerAudioValues)),
                                 TQXMPropertyData(role), TQXMPropertyData(MixerAnySubChannel)));
    };
    const ttyp providerType(&ClassID_TLogicProviderID, TQXMVarParam());
    const ttyp talk1Type = audioType(u"Talk Source 1");
    const ttyp talk2Type = audioType(u"Talk Source 2");
    const ttyp memberType = named(u"QV5_TALKMEMBER");
    const ttyp extendType = logicType(u"Extend Channel On");
    const ttyp auth1Type = logicType(u"Auth Logic 1");
    const ttyp auth2Type = logicType(u"Auth Logic 2");
    const ttyp onOffType = named(u"ONOFF");
    const ttyp defaultDimType = named(u"QV5_DIM_LEVEL_DEFAULT");
    const ttyp lowestDimType = named(u"QV5_DIM_LEVEL");
    const ttyp dimStartType = named(u"QV5_DIM_TIME_START");
    const ttyp dimLevelType = named(u"QV5_DIM_TIME_LEVEL");
    const ttyp paletteType = named(u"QV5_PALETTE2");
    const ttyp selectorType = named(u"QV5_SELECTORS_ALL");
    const ttyp groupType(&SnapshotGroupType(), this, source);
    const ttyp timerModeType = named(u"QV5_MIXERTIMERMODES");
    const ttyp& byte = ttypUInt8();
    const ttyp& word = ttypUInt32();

    const tpres& plain = tpresDefault();
    const tpres& offOn = QVPresentationOrDefault(TQVPresentation::PresOffOn);
    const tpres& lowHigh = QVPresentationOrDefault(TQVPresentation::PresLowHigh);

    struct TRow
    {
        const char16_t* Name;
        const ttyp& Type;
        tstor Storage;
        const tpres& Presentation;
    };
    // These bits live in the child block with the id BID_SnapshotOptions, not in a field of the
    // mixer, so the storage is given by block id, shift and width. ssopLoadMode takes three bits,
    // 12 to 14, which is why the next one starts at 15.
    const auto ssop = [](std::int16_t shift, std::uint16_t width = 1) {
        return tstor(BID_SnapshotOptions, 0, shift, width);
    };
    // Shift and width place each field, and the fields of a word must not overlap. FFaderDimming
    // is full: speed in bits 0 to 3, single flags in 4 to 9, DefaultDimLevel in 10 to 12,
    // LowestDimLevel in 13 to 15. Speed 3, default level 2 and lowest level 5 give 0x0003 + 0x0800
    // + 0xA000 = 0xA803. FTimerOptions holds the mode in bits 0 to 2 and flags in bits 3, 8 and 9.
    const TRow rows[] = {
        {MixerFctsName, providerType, tstor(static_cast<IQXMClass*>(FMixerFctsProviderID.get())),
         plain},
        {u"TalkAttenuation", byte, tstor(&FTalkAttenuation, 0, 8), plain},
        {u"TalkSource1", talk1Type, tstorProperty(), plain},
        {u"TalkSource2", talk2Type, tstorProperty(), plain},
        {u"TalkbackMemberID", memberType, tstorProperty(), plain},
        {u"ExtendChOn", extendType, tstorProperty(), plain},
        {u"AuthLogic1", auth1Type, tstorProperty(), plain},
        {u"AuthLogic2", auth2Type, tstorProperty(), plain},
        {u"OptPrepReset", byte, tstor(&FOptions, 5, 1), offOn},
        {u"ZerodBTop", byte, tstor(&FOptions, 6, 1), offOn},
        {u"InvertFader", byte, tstor(&FOptions, 7, 1), offOn},
        {u"OptPGM2Follows", byte, tstor(&FOptions2, 0, 1), offOn},
        {u"FaderStartBlocksOffAirOff", byte, tstor(&FOptions2, 1, 1), offOn},
        {u"PFL1Mix", byte, tstor(&FOptionsPFL1, 0, 1), offOn},
        {u"PFL1Reset", byte, tstor(&FOptionsPFL1, 1, 1), offOn},
        {u"PFL1ResetCh", byte, tstor(&FOptionsPFL1, 2, 1), offOn},
        {u"PFL1Return", byte, tstor(&FOptionsPFL1, 3, 1), offOn},
        {u"AFL1FaderOn", byte, tstor(&FOptionsPFL1, 4, 1), offOn},
        {u"PFL1_AFL", byte, tstor(&FOptionsPFL1, 5, 1), offOn},
        {u"PFL1_DJ_PFL", byte, tstor(&FOptionsPFL1, 6, 1), offOn},
        {u"PFL2Mix", byte, tstor(&FOptionsPFL2, 0, 1), offOn},
        {u"PFL2Reset", byte, tstor(&FOptionsPFL2, 1, 1), offOn},
        {u"PFL2ResetCh", byte, tstor(&FOptionsPFL2, 2, 1), offOn},
        {u"PFL2Return", byte, tstor(&FOptionsPFL2, 3, 1), offOn},
        {u"AFL2FaderOn", byte, tstor(&FOptionsPFL2, 4, 1), offOn},
        {u"PFL2_AFL", byte, tstor(&FOptionsPFL2, 5, 1), offOn},
        // Editors know the second listening's DJ flag under this name.
        {u"DJ_PFL", byte, tstor(&FOptionsPFL2, 6, 1), offOn},
        {u"FaderSpeed", byte, tstor(&FFaderDimming, 0, 4), lowHigh},
        {u"OffAirOffMovesFaderDown", byte, tstor(&FFaderDimming, 4, 1), offOn},
        {u"AutoMixOn", byte, tstor(&FFaderDimming, 5, 1), offOn},
        {u"OffAirIgnoreFSOn", byte, tstor(&FFaderDimming, 6, 1), offOn},
        {u"SharedChannels", byte, tstor(&FFaderDimming, 7, 1), offOn},
        {u"FlashOnReady", byte, tstor(&FFaderDimming, 8, 1), offOn},
        {u"AutoDim", onOffType, tstor(&FFaderDimming, 9, 1), plain},
        {u"DefaultDimLevel", defaultDimType, tstor(&FFaderDimming, 10, 3), plain},
        {u"LowestDimLevel", lowestDimType, tstor(&FFaderDimming, 13, 3), plain},
        {u"DimTime1", dimStartType, tstorProperty(), plain},
        {u"DimTime2", dimLevelType, tstorProperty(), plain},
        {u"DefaultPalette", paletteType, tstorProperty(), plain},
        {u"ACCSelector", selectorType, tstorProperty(), plain},
        {SnapshotGroupName, groupType, tstorProperty(), plain},
        {u"ssopChParamMixer", byte, ssop(0), plain},
        {u"ssopChAssignMixer", byte, ssop(1), plain},
        {u"ssopBusRouteMixer", byte, ssop(2), plain},
        {u"ssopFaderValuesMixer", byte, ssop(3), plain},
        {u"ssopSelectorsMixer", byte, ssop(4), plain},
        {u"ssopFixedProcMixer", byte, ssop(5), plain},
        {u"ssopPFLOptionsMixer", byte, ssop(6), plain},
        {u"ssopVoiceMusicAssign", byte, ssop(7), plain},
        {u"ssopChParamCh", byte, ssop(10), plain},
        {u"ssopBusRouteCh", byte, ssop(11), plain},
        {u"ssopLoadMode", byte, ssop(12, 3), plain},
        {u"ssopChannelName", byte, ssop(15), plain},
        {u"ssopVCAAssignment", byte, ssop(16), plain},
        {u"ssopSoftPot", byte, ssop(17), plain},
        {u"ssopSnapshotLogic", byte, ssop(18), plain},
        {u"ssopCombinedLogic", byte, ssop(19), plain},
        {u"FaderTimerMode", timerModeType, tstor(&FTimerOptions, 0, 3), plain},
        {u"FaderTimerStopAtZero", word, tstor(&FTimerOptions, 3, 1), plain},
        {u"EnableBackpress", word, tstor(&FTimerOptions, 8, 1), plain},
        {u"EnableZerodBLatch", word, tstor(&FTimerOptions, 9, 1), plain},
    };
    for (const TRow& row : rows) {
        // Without the project's value types (a mixer used alone) such a property is left out.
        if (row.Type.GetTypeCode() == Platform::VT_EMPTY)
            continue;
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, row.Storage, taccReadWrite(),
                                     row.Presentation);
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

void TVirtualMixer::DoIOObject(TBlockFilter*& filter)
{
    const bool reading = filter->GetIOState() == ioRead;
    // A property left out for want of its value type is passed over here, so a mixer used alone
    // still streams the rest.
    const auto property = [this, &filter](const char16_t* name) {
        if (IQXMProperty* found = FindProperty(name, false))
            (void)filter->DoIOProperty(*found);
    };
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        if (auto* label = dynamic_cast<IBlockValue*>(GetLabelValue()))
            (void)filter->DoIO(u"ObjectLabel", *label, nullptr);
        property(u"TalkSource1");
        property(u"TalkSource2");
        (void)filter->DoIO(u"TalkAttenuation", FTalkAttenuation);
        property(u"TalkbackMemberID");
        (void)filter->DoIO(u"Options", FOptions);
        (void)filter->DoIO(MixerFctsName, FMixerFctsProviderID->AsHexNum(), nullptr);
        // "FlashOnReady" rides in bit 7 of the second option byte, which data of 8.2 on
        // leave free; older data keep their own meaning there until they are converted.
        std::uint8_t options2 = FOptions2;
        // FOptions2 of 0x03 with the flag set goes out as 0x83. The bit is added to a copy, so
        // that writing leaves FOptions2 itself as it was.
        if ((FFaderDimming & FlashOnReadyBit) != 0)
            options2 |= StreamFlashBit;
        (void)filter->DoIO(u"Options2", options2);
        if (reading)
            FOptions2 = options2;
        // The fader and dimming fields share one word, which the first of them streams whole.
        for (const char16_t* name :
             {u"AuthLogic1", u"AuthLogic2", SnapshotGroupName, u"ExtendChOn", u"DimTime2",
              u"DimTime1", u"FaderSpeed", u"OffAirOffMovesFaderDown", u"AutoMixOn",
              u"OffAirIgnoreFSOn", u"SharedChannels", u"AutoDim", u"DefaultDimLevel",
              u"LowestDimLevel", u"ACCSelector", u"DefaultPalette"})
            property(name);
        // This has to follow the loop above, because FaderSpeed brings in the whole word, bit 8
        // included.
        if (reading) {
            // The option byte decides, so that data before 8.2 keep 0 whatever their word
            // holds there.
            FFaderDimming &= static_cast<std::uint16_t>(~FlashOnReadyBit);
            // A byte of 0x83 in newer data sets FlashOnReady and leaves 0x03 in FOptions2. For
            // older data bit 7 stays in FOptions2, where ConvertOptionWords later turns it into
            // PFL2_AFL.
            if (!filter->IsFileVersionLess(OptionWordsVersion)) {
                if ((options2 & StreamFlashBit) != 0)
                    FFaderDimming |= FlashOnReadyBit;
                FOptions2 &= static_cast<std::uint8_t>(~StreamFlashBit);
            }
        }
        (void)filter->DoIO(u"Options4", FTimerOptions);
        (void)filter->DoIO(u"OptionsPFL1", FOptionsPFL1);
        (void)filter->DoIO(u"OptionsPFL2", FOptionsPFL2);
    }
    if ((filter->GetFlags() & bffValuesOnly) == 0) {
        struct TMember
        {
            const char16_t* Name;
            IBlockObject* Object;
        };
        // The names belong to the data format and do not follow the members: FDSPPlugins goes as
        // "&Defaults", FPGMRules as "&PGMRoutingRules". A name changed here would no longer match
        // data already stored.
        const TMember members[] = {
            {u"&SnapshotOptions", &FSnapshotOptions},
            {u"&Timers", &FTimers},
            {u"&Defaults", &FDSPPlugins},
            {u"&SnapshotLogics", &FSnapshotLogics},
            {u"&PGMRoutingRules", &FPGMRules},
            {u"&UserRestricts", &FUserRestrictions},
            {u"&CombinedLogics", &FCombinedLogics},
            {u"&AMXGroups", &FAMXGroups},
        };
        for (const TMember& member : members) {
            IBlockObject* object = member.Object;
            (void)filter->DoIONamedBO(member.Name, object, member.Object->GetID());
        }
    }
    // The conversion must not meet its own result: a second run would find bits 0 to 4 of FOptions
    // cleared and set FOptionsPFL1 to 0. Hence it is queued through the call that adds a procedure
    // once. Without a project there is no queue, and the words stay as read.
    if (reading && filter->IsFileVersionLess(OptionWordsVersion)) {
        if (IQVProject* project = GetProject())
            project->AddAfterLoadProcOnce(
                OptionWordsVersion,
                TAfterLoadProc::Bind<TVirtualMixer, &TVirtualMixer::ConvertOptionWords>(this));
    }
}

// Spreads two packed option bytes over four fields. Take FOptions 0xE3 and FOptions2 0x8D: the low
// five bits of the first give FOptionsPFL1 0x03, and FOptions keeps 0xE0. Of the second, bit 2
// gives 0x40, bits 3 to 6 shifted down give 0x01 and bit 7 gives 0x20, together FOptionsPFL2 0x61,
// and FOptions2 keeps 0x05. Whatever the load put into the two PFL fields is overwritten.
void TVirtualMixer::ConvertOptionWords()
{
    FOptionsPFL1 = FOptions & 0x1Fu;
    FOptions &= FamilyOptionMask;
    std::uint32_t pfl2 = 0;
    if ((FOptions2 & 0x04) != 0)
        pfl2 |= 0x40;
    pfl2 |= (FOptions2 >> 3) & 0x0Fu;
    if ((FOptions2 & 0x80) != 0)
        pfl2 |= 0x20;
    FOptionsPFL2 = pfl2;
    // Masked last, because the steps above still read bits 3 to 7, which this clears.
    FOptions2 &= FamilyOptions2Mask;
}

void TVirtualMixer::AfterUpgradeData(TBlockFilter& filter)
{
    TQVXMLObject::AfterUpgradeData(filter);
    // Older data end up with exactly three groups; newer data keep the number they were read with.
    if (filter.IsFileVersionLess(AMXGroupsVersion))
        FAMXGroups.Resize(3);
    // The palette is looked up in the project's item register, and objects may still be missing
    // there while the load is running, so the lookup is queued.
    if (filter.IsFileVersionLess(PaletteVersion)) {
        if (IQVProject* project = GetProject())
            project->AddAfterLoadProcOnce(
                PaletteVersion,
                TAfterLoadProc::Bind<TVirtualMixer, &TVirtualMixer::SetDefaultPalette>(this));
    }
}

void TVirtualMixer::SetDefaultPalette()
{
    IQVProject* project = GetProject();
    IItemRegister* items = project ? project->AsIR() : nullptr;
    IItemIDProvider* palette = items ? items->FindProviderByTypeName(u"QV5_PALETTE2", 0) : nullptr;
    if (palette)
        (void)SetPropValue(u"DefaultPalette", palette->GetIDValue());
}

bool TVirtualMixer::CanUpgradeDataVersion(std::uint32_t from, std::uint32_t to)
{
    (void)Qxminfo_ns::OPMStepWithText(GetInfoText(), 1);
    (void)TQVXMLObject::CanUpgradeDataVersion(from, to);
    // The defaults are set before UpgradeTree runs, so they cannot overwrite what the upgrade
    // writes. The base class's answer is dropped, and the method returns true in any case.
    InitDefaults();
    UpgradeTree(from, to);
    return true;
}

bool TVirtualMixer::SetLabel(Platform::UStringView label)
{
    // One undo step has to cover both the label and the snapshot group, so the whole mixer is
    // recorded before either changes. Setting the group may add a record of its own, which shows
    // in the saved count and is dropped; if in the end nothing changed, the first record goes too,
    // leaving no empty step.
    IUndoManager* undo = GetUndoManager();
    if (undo)
        undo->SaveObject(this, u"Set", u"Label", label);
    bool changed = false;
    // Asked while the old label is still in place: once the new text is set, the comparison would
    // no longer tell whether the group had been following.
    if (SnapshotGroupFollowsLabel()) {
        const std::int32_t saved = undo ? undo->GetSavedCount(false) : 0;
        changed = SetPropValue(SnapshotGroupName, Platform::UString(label)) == prChanged;
        // The object's record above brings the group back as well: one step, not two.
        if (undo && undo->GetSavedCount(false) > saved)
            undo->DiscardLastSavedObject();
    }
    // SetText stands left of the || so that it runs even when the group has already changed.
    changed = GetLabelValue()->SetText(label) || changed;
    if (!changed && undo)
        undo->DiscardLastSavedObject();
    return changed;
}

bool TVirtualMixer::SnapshotGroupFollowsLabel()
{
    const Platform::UString label = GetLabelValue()->GetText();
    const Platform::UString group = GetPropertyText(SnapshotGroupName, nullptr, u"");
    if (label.empty() || group.empty())
        return true;
    // The start of the group's text, cut to the shorter of the two lengths, has to occur somewhere
    // in the label. Label "Morning Show" and group "Morning " compare on eight characters and
    // match; "Show" matches too, while "News" does not and keeps its own text when the label
    // changes. Label "Mix" and group "Mix 1" compare on three characters and match.
    const std::size_t length = std::min(label.size(), group.size());
    return label.find(group.substr(0, length)) != Platform::UString::npos;
}

Platform::UString TVirtualMixer::GetInfoText(const IQXMClass* member) const
{
    // The cast is there because the property getter is used on a non-const object. Testing member
    // first keeps a talk source that is null from matching a null argument.
    auto& self = const_cast<TVirtualMixer&>(*this);
    if (member) {
        if (member == self.GetPropValue<IQXMClass>(u"TalkSource1"))
            return u"Mixing Functions.Talk Source 1";
        if (member == self.GetPropValue<IQXMClass>(u"TalkSource2"))
            return u"Mixing Functions.Talk Source 2";
    }
    return GetLabel();
}

Platform::UString TVirtualMixer::GetConfigPartName(bool qualified) const
{
    if (!qualified)
        return GetLabel();
    // The device is asked for its own qualified name, which goes in front: "Desk" and the label
    // "Main" give "Desk.Main".
    IBaseDevice* device = GetDevice();
    IQVObject* owner = device ? device->AsQVO() : nullptr;
    return (owner ? owner->GetConfigPartName(true) : Platform::UString()) + u"." + GetLabel();
}

bool TVirtualMixer::GetSearchProperties(TObjectsList& list)
{
    list.SetCommaText(u"TalkSource1, TalkSource2, ExtendChOn, AuthLogic1, AuthLogic2");
    return true;
}

IBlockObject* TVirtualMixer::GetTreeChild(std::int32_t index) const
{
    IBaseDevice* device = GetDevice();
    // The family kind uses the indices 0 to 3, with the consoles in front. Other kinds have no
    // console view in the tree, keep the remaining three at 2 to 4 and answer null for 0 and 1, so
    // a caller walking the children has to expect null. The returned objects stay owned by the
    // mixer.
    if (device && device->DeviceKind() == IBaseDevice::KindFamily) {
        switch (index) {
        case 0:
            return FConsoleRedirector.get();
        case 1:
            return FFaderChRedirector.get();
        case 2:
            return FFaderRedirector.get();
        case 3:
            return FKeyCarrierCollector.get();
        default:
            return nullptr;
        }
    }
    switch (index) {
    case 2:
        return FFaderChRedirector.get();
    case 3:
        return FFaderRedirector.get();
    case 4:
        return FKeyCarrierCollector.get();
    default:
        return nullptr;
    }
}

std::int32_t TVirtualMixer::GetTreeChildCount() const
{
    IBaseDevice* device = GetDevice();
    // The highest index GetTreeChild answers plus one, for either numbering. Without a device both
    // methods take the non-family branch; a child added there has to be counted here as well.
    return device && device->DeviceKind() == IBaseDevice::KindFamily ? 4 : 5;
}

IQVRedirector* TVirtualMixer::GetConsoleNets()
{
    return FConsoleRedirector.get();
}

IQVRedirector* TVirtualMixer::GetFaders()
{
    return FFaderRedirector.get();
}

IQVRedirector* TVirtualMixer::GetFaderChannels()
{
    return FFaderChRedirector.get();
}

// The sum bus and clean feed views are not among the tree children; this getter and the next one
// hand them out.
IQVRedirector* TVirtualMixer::GetSumBuses()
{
    return FSumBusRedirector.get();
}

IQVRedirector* TVirtualMixer::GetCleanFeedBuses()
{
    return FCleanFeedRedirector.get();
}

IKeyCarrierCollector* TVirtualMixer::GetKeyCarrierCollector()
{
    return FKeyCarrierCollector.get();
}

std::int32_t TVirtualMixer::GetLogicProviderCount(bool ownersOnly)
{
    return ownersOnly ? 1 : MixerFctCount;
}

ILogicProviderID* TVirtualMixer::GetLogicProvider(std::int32_t index, bool ownersOnly)
{
    // For owners the index is not looked at: the block is the single answer, in step with the
    // count of 1 above.
    if (ownersOnly)
        return FMixerFctsProviderID.get();
    // The list is shorter than MixerFctCount while the constructor fills it and after the
    // destructor has cleared it, so its real size is checked as well.
    if (index < 0 || index >= MixerFctCount
        || static_cast<std::size_t>(index) >= FMixerFctProviders.size())
        return nullptr;
    return FMixerFctProviders[static_cast<std::size_t>(index)].get();
}

bool TVirtualMixer::IsAutoMixOn()
{
    return GetPropValue<std::uint32_t>(u"AutoMixOn", false) != 0;
}

IAudio* TVirtualMixer::AudioOfDevice() const
{
    IBaseDevice* device = GetDevice();
    return device ? device->GetAudio() : nullptr;
}

// The list getter comes in as a pointer to member, so one function serves the fader, fader
// channel, sum bus and clean feed lists. It uses none of the redirectors, which lets the
// constructor call it while they are still being built.
TBOBaseVector* TVirtualMixer::AudioVector(IQVObjectVec* (IAudio::*list)()) const
{
    IAudio* audio = AudioOfDevice();
    IQVObjectVec* vector = audio ? (audio->*list)() : nullptr;
    return vector ? vector->AsVector() : nullptr;
}

void TVirtualMixer::RecordEdit(IBlockObject* changed,
                               Platform::UStringView text,
                               Platform::UStringView caption,
                               Platform::UStringView value)
{
    // The record has to be made before the change, as in SetLabel, for it to hold the state to go
    // back to. Without an undo manager nothing is recorded and the edit can go ahead.
    if (IUndoManager* undo = GetUndoManager())
        undo->SaveObject(changed, text, caption, value);
}

}  // namespace Qvd_ns
