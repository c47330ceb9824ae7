// The fader channel's property list and the accessors of its computed properties.

#include "FaderCh.h"

#include <Platform/Base/VarType.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVPresentations.h>
#include <QXMQVData/Objects/QVSharedTypes.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <string>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// The kind numbers under which the project hands out its value registers, this one for audio ids
// and the next for logic ids.
constexpr std::int32_t ChannelAudioKind = 2;
constexpr std::int32_t ChannelLogicKind = 1;
// The option word of the logic-id value types of the channel's logic properties.
constexpr unsigned int ChannelLogicOptions = 2;

// Null for a channel outside a project. The types below are then built without a register.
TValueRegister* ChannelValues(const TQVObject& object, std::int32_t kind)
{
    IQVProject* project = object.GetProject();
    return project ? project->GetRegisteredValues(kind) : nullptr;
}

// Reverses the cast AddFixedProperties makes for self. Both sides must use the TFaderCh address,
// since no base offset is corrected here.
TFaderCh& ChannelOf(std::uintptr_t self)
{
    return *reinterpret_cast<TFaderCh*>(self);
}

}  // namespace

// The method is a template argument, so each hook becomes a plain function of its own that an
// accessor can store, with self supplying the channel.
template <void (TFaderCh::*Hook)(const TQXMPropertyData&, TQXMPropertyData&)>
void TFaderCh::ChangingHook(std::uintptr_t self,
                            IQXMProperty* /*property*/,
                            const TQXMPropertyData& oldValue,
                            const TQXMPropertyData& newValue,
                            std::int32_t /*phase*/)
{
    // The property hands over its own copy of the new value: a hook refuses the change by
    // putting the old value into it.
    (ChannelOf(self).*Hook)(oldValue, const_cast<TQXMPropertyData&>(newValue));
}

// The counterpart for the time after the change. It passes the new value as const, as there is
// nothing left to refuse.
template <void (TFaderCh::*Hook)(const TQXMPropertyData&)>
void TFaderCh::ChangedHook(std::uintptr_t self,
                           IQXMProperty* /*property*/,
                           const TQXMPropertyData& /*oldValue*/,
                           const TQXMPropertyData& newValue,
                           std::int32_t /*phase*/)
{
    (ChannelOf(self).*Hook)(newValue);
}

// Declares the properties in three steps: the types, presentations and accessors as local objects,
// a table that ties them to names and storage, and a loop that adds the rows. The hooks registered
// here connect a property change with the On methods.
void TFaderCh::AddFixedProperties()
{
    // Taken from this as a TFaderCh pointer, which is what the hooks cast it back to. The
    // accessors keep the number, so they are valid only as long as this channel stays where it is.
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    IQXMPropertyManager* source = nullptr;
    auto* context = static_cast<TQVObject*>(this);
    const auto named = [context, source](const char16_t* name) {
        return ttyp(name, context, source);
    };
    // The logic types differ only in their role text; register and options are the same for all of
    // them.
    const auto logicType = [this, context](const char16_t* role) {
        return ttyp(u"QV5_LOGICID", context,
                    TQXMVarParam(TQXMPropertyData(static_cast<const void*>(
                                     ChannelValues(*this, ChannelLogicKind))),
                                 TQXMPropertyData(role), TQXMPropertyData(ChannelLogicOptions)));
    };
    // The audio types differ in role and flags. Source and AltSource share one type, while
    // MicSource has its own.
    const auto audioType = [this, context](const char16_t* role, unsigned int flags) {
        return ttyp(
            u"QV5_AUDIOID", context,
            TQXMVarParam(
                TQXMPropertyData(static_cast<const void*>(ChannelValues(*this, ChannelAudioKind))),
                TQXMPropertyData(role), TQXMPropertyData(0u), TQXMPropertyData(flags)));
    };
    const ttyp mixerType = named(u"QV5_MIXER");
    const ttyp viewType = named(u"QV5_TFT_VIEW_FADER");
    const ttyp poolType = named(u"QV5_INPUTPOOL");
    const ttyp onOff = named(u"ONOFF");
    const ttyp snapType = named(u"QV5_SNAPTYPE_CH");
    const ttyp routingType = named(u"QV5_PGMROUTING");
    const ttyp combiType = named(u"QV5_COMBILOGICBITS");
    const ttyp muteType = named(u"QV5_MUTELOGICBITS");
    const ttyp amxGroupType = named(u"QV5_AMX_GROUP");
    const ttyp colorType = named(u"QV5_COLOR");
    const ttyp pictureType = named(u"QV5_RES_PICTURE");
    const ttyp categoryType = named(u"QV5_CATEGORY");
    const ttyp micSourceType = audioType(u"MicSource", 4);
    const ttyp sourceType = audioType(u"Source", 0);
    const ttyp micControlType = logicType(u"MicControl");
    const ttyp lampType = logicType(u"Lamp Source");
    const ttyp readyType = logicType(u"Ready Signal");
    const ttyp muteConditionType = logicType(u"Mute Condition");
    const ttyp lamp2Type = logicType(u"Lamp Source 2");
    const ttyp channelOnType = logicType(u"Channel On");
    const ttyp channelOffType = logicType(u"Channel Off");
    const ttyp voiceOnType = logicType(u"Voice On");
    const ttyp voiceOffType = logicType(u"Voice Off");
    const ttyp preAmpType = logicType(u"PreAmp Control");
    const ttyp onStartType = logicType(u"On Start");
    // Provider ids are described by their class alone and need neither a type name nor the
    // project's registers.
    const ttyp_u logicProviderType(&ClassID_TLogicProviderID, TQXMVarParam());
    const ttyp_u potProviderType(&ClassID_TPotProviderID, TQXMVarParam());
    // A signed byte, because the limits are -20 and 70.
    const ttyp gainType(Platform::VT_I1, static_cast<char>(0), static_cast<char>(-20),
                        static_cast<char>(70));
    // Also signed, from -30 to 30. It is shown with the half dB presentation, unlike the gain
    // above, so the two numbers are not on the same scale.
    const ttyp weightType(Platform::VT_I1, static_cast<char>(0), static_cast<char>(-30),
                          static_cast<char>(30));

    const tpres& plain = tpresDefault();
    // Each lookup falls back to the default presentation, so a missing one changes the display but
    // does not drop the property.
    const tpres& audioText = QVPresentationOrDefault(TQVPresentation::PresAudioID);
    const tpres& logicText = QVPresentationOrDefault(TQVPresentation::PresLogicID);
    const tpres& levelList = QVPresentationOrDefault(TQVPresentation::PresOffDBSteps);
    const tpres& dB = QVPresentationOrDefault(TQVPresentation::PresDB);
    const tpres& halfDB = QVPresentationOrDefault(TQVPresentation::PresHalfDB);
    const tacc& rw = taccReadWrite();
    // Can be read directly but not written. It is used for the provider ids, which the channel
    // owns and whose objects are not to be exchanged through the property.
    const tacc ro(takDirect, takNone);
    // The first function runs before the change and can refuse it, the second after it. Each has
    // its own self argument.
    const tacc sourceAccess(&TFaderCh::ChangingHook<&TFaderCh::OnSourceChanging>, self,
                            &TFaderCh::ChangedHook<&TFaderCh::OnSourceChanged>, self);
    // Nothing is to be refused here, so only the step after the change has a hook.
    const tacc stereoAccess(nullptr, 0, &TFaderCh::ChangedHook<&TFaderCh::OnStereoChanged>, self);
    const tacc multiChannelAccess(&TFaderCh::ChangingHook<&TFaderCh::OnMultiChannelChanging>, self,
                                  &TFaderCh::ChangedHook<&TFaderCh::OnMultiChannelChanged>, self);
    const tacc altSourceFlagAccess(&TFaderCh::ChangingHook<&TFaderCh::OnHasAltSourceChanging>, self,
                                   &TFaderCh::ChangedHook<&TFaderCh::OnHasAltSourceChanged>, self);
    const tacc cleanFeedAccess(&TFaderCh::ChangingHook<&TFaderCh::OnCleanFeedChanging>, self,
                               &TFaderCh::ChangedHook<&TFaderCh::OnCleanFeedChanged>, self);
    const tacc labelAccess(nullptr, 0, &TFaderCh::ChangedHook<&TFaderCh::OnLabelChanged>, self);
    const tacc altSourceAccess(&TFaderCh::NoChangeHook, self, nullptr, 0);
    const tacc onStartChecked(&TFaderCh::ReadOnStartChecked, self, TQXMVarParam(),
                              &TFaderCh::WriteOnStartChecked, self, TQXMVarParam());
    // No write function is given, so the property can only be read; the same goes for the two
    // accessors that follow.
    const tacc onStartCheckable(&TFaderCh::ReadOnStartCheckable, self, TQXMVarParam(), nullptr, 0,
                                TQXMVarParam());
    const tacc qxmMode(&TFaderCh::ReadQXMMode, self, TQXMVarParam(), nullptr, 0, TQXMVarParam());
    const tacc specialInfo(&TFaderCh::ReadSpecialInfo, self, TQXMVarParam(), nullptr, 0,
                           TQXMVarParam());
    // The parameter must be an unsigned char, because MuteMemberOf accepts no other type. Reading
    // and writing get the same member number.
    const auto muteMember = [self](unsigned char member) {
        const TQXMVarParam parameter{TQXMPropertyData(member)};
        return tacc(&TFaderCh::ReadMuteMember, self, parameter, &TFaderCh::WriteMuteMember, self,
                    parameter);
    };
    const tacc muteLogic1 = muteMember(1);
    const tacc muteLogic2 = muteMember(2);
    // The parameter type converts the member to its IQXMClass base before the storage descriptor
    // takes the address. Passing the raw member address could name a different base.
    const auto object = [](IQXMClass* member) { return tstor(member); };

    // Type, access and presentation are references, so the objects named above must live until the
    // loop has added the rows. The storage is built within the row and therefore held by value.
    struct TRow
    {
        const char16_t* Name;
        const ttyp& Type;
        tstor Storage;
        const tacc& Access;
        const tpres& Presentation;
    };
    // Storage in a number gives first bit and width: CleanFeed is bit 3 of FOptions, and AMXGroup
    // takes bits 16 and 17 of FAMXOptions, so 0 to 3. The Opt masks tested elsewhere must name the
    // same bits. Rows with tstorProperty have no member behind them. MicControl and PreAmpControl
    // share FPreAmpControl, so writing one changes the other.
    const TRow rows[] = {
        {u"MixerID", mixerType, tstor(&MixerIDByte(), 0, 8), rw, plain},
        {u"Label", GetObjectLabelTypeOrPlain(), object(dynamic_cast<IQXMClass*>(GetLabelValue())),
         labelAccess, plain},
        {u"AltLabel", GetObjectLabelTypeOrPlain(), tstorProperty(), rw, plain},
        {u"DefaultView", viewType, tstorProperty(), rw, plain},
        {u"Pool", poolType, tstorProperty(), rw, plain},
        {u"Pagebreak", onOff, tstor(&FOptions, 1, 1), rw, plain},
        {u"MultiChannel", onOff, tstor(&FOptions, 2, 1), multiChannelAccess, plain},
        {u"CleanFeed", onOff, tstor(&FOptions, 3, 1), cleanFeedAccess, plain},
        {u"Stereo", ttypUInt8(), tstor(&FOptions, 4, 1), stereoAccess, plain},
        {u"OnStartChecked", ttypBool(), tstorProperty(), onStartChecked, plain},
        {u"OnStartCheckable", ttypBool(), tstorProperty(), onStartCheckable, plain},
        {u"AutoOff", onOff, tstor(&FOptions, 6, 1), rw, plain},
        {u"HasAltSource", onOff, tstor(&FOptions, 7, 1), altSourceFlagAccess, plain},
        {u"TimerReset", onOff, tstor(&FLogicFcts, 0, 1), rw, plain},
        {u"Voice", onOff, tstor(&FLogicFcts, 1, 1), rw, plain},
        {u"PGM1", onOff, tstor(&FLogicFcts, 2, 1), rw, plain},
        {u"AutoOffAir", onOff, tstor(&FLogicFcts, 3, 1), rw, plain},
        {u"AutoPFL", onOff, tstor(&FLogicFcts, 4, 1), rw, plain},
        {u"SoloEffectReturn", onOff, tstor(&FLogicFcts, 5, 1), rw, plain},
        {u"SnapshotType", snapType, tstorProperty(), rw, plain},
        {u"FaderStart", ttypUInt8(), tstor(&FFaderStart, 0, 8), rw, levelList},
        {u"RoutingRule", routingType, tstorProperty(), rw, plain},
        {u"LF1", onOff, tstor(&FOptions2, 0, 1), rw, plain},
        {u"LF2", onOff, tstor(&FOptions2, 1, 1), rw, plain},
        {u"FF1OnReset", onOff, tstor(&FOptions2, 2, 1), rw, plain},
        {u"FF2OnReset", onOff, tstor(&FOptions2, 3, 1), rw, plain},
        {u"PhantomPower", onOff, tstor(&FOptions2, 4, 1), rw, plain},
        {u"FreezeAGC", onOff, tstor(&FOptions2, 5, 1), rw, plain},
        {u"DefaultAnalogGain", gainType, tstor(&FDefaultAnalogGain, 0, 8), rw, dB},
        {u"CombinedLogic", combiType, tstorProperty(), rw, plain},
        {u"MuteLogic", muteType, tstorProperty(), rw, plain},
        {u"MicSource", micSourceType, tstorProperty(), rw, audioText},
        {u"MicControl", micControlType, object(&FPreAmpControl), rw, logicText},
        {u"Source", sourceType, object(&FSource), sourceAccess, audioText},
        {u"BaseLogicProviderID", logicProviderType, object(FBaseLogicProvider.get()), ro, plain},
        {u"FaderStartProviderID", logicProviderType, object(FFaderStartProvider.get()), ro, plain},
        {u"PFLProviderID", logicProviderType, object(FPFLProvider.get()), ro, plain},
        {u"FaderFctProviderID", logicProviderType, object(FFaderFctProvider.get()), ro, plain},
        {u"FaderFct2ProviderID", logicProviderType, object(FFaderFct2Provider.get()), ro, plain},
        {u"ChannelPotProviderID", potProviderType, object(FChannelPotProvider.get()), ro, plain},
        {u"AltSource", sourceType, tstorProperty(), altSourceAccess, audioText},
        {u"AMXOn", onOff, tstor(&FAMXOptions, 28, 1), rw, plain},
        {u"AMXPassive", onOff, tstor(&FAMXOptions, 20, 1), rw, plain},
        {u"AMXGroup", amxGroupType, tstor(&FAMXOptions, 16, 2), rw, plain},
        {u"AMXWeight", weightType, tstor(&FAMXOptions, 0, 8), rw, halfDB},
        {u"QXMMode", ttypBool(), tstorProperty(), qxmMode, plain},
        {u"LampSource", lampType, object(&FLampSource1), rw, logicText},
        {u"ReadySignal", readyType, object(&FReadySignal), rw, logicText},
        {u"MuteCondition", muteConditionType, object(&FMuteCondition), rw, logicText},
        {u"LampSource2", lamp2Type, object(&FLampSource2), rw, logicText},
        {u"ChannelOn", channelOnType, object(&FChannelOn), rw, logicText},
        {u"ChannelOff", channelOffType, object(&FChannelOff), rw, logicText},
        {u"VoiceOn", voiceOnType, object(&FVoiceOn), rw, logicText},
        {u"VoiceOff", voiceOffType, object(&FVoiceOff), rw, logicText},
        {u"PreAmpControl", preAmpType, object(&FPreAmpControl), rw, logicText},
        {u"OnStart", onStartType, object(&FOnStart), rw, logicText},
        {u"SpecialInfo", ttypUInt8(), tstorProperty(), specialInfo, plain},
        {u"Color", colorType, tstorProperty(), rw, plain},
        {u"MuteLogic_1", ttypUInt8(), tstorProperty(), muteLogic1, plain},
        {u"MuteLogic_2", ttypUInt8(), tstorProperty(), muteLogic2, plain},
        {u"Icon", pictureType, tstorProperty(), rw, plain},
        {u"Category", categoryType, tstorProperty(), rw, plain},
    };
    // A property left out here is missing for the other methods as well: DoIOProperty passes over
    // it and AudioProperty returns null.
    for (const TRow& row : rows) {
        // Without the project's value types (a class used alone) the property is left out.
        if (row.Type.GetTypeCode() == Platform::VT_EMPTY)
            continue;
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, row.Storage, row.Access, row.Presentation);
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

// Replaces the group of multi channel source properties by one that matches FMCSources. It must
// run after each change of that list, as SetMCSourceCount and AfterUpgradeData do.
void TFaderCh::DeclareMCSourceProperties()
{
    // The old properties go first, since they refer to elements that may be gone and their names
    // would occur twice.
    RemoveGroupProperties(MCSourcesGroupName);
    (void)SetGroupIndex(MCSourcesGroupName, MCSourcesGroupID);
    const ttyp_u type(&ClassID_TAudioID, TQXMVarParam());
    const tpres& audioText = QVPresentationOrDefault(TQVPresentation::PresAudioID);
    // Six sources give MCSOURCE_0 to MCSOURCE_5; an empty list leaves the group without
    // properties.
    for (std::uint32_t index = 0; index < FMCSources.Size(); ++index) {
        const std::u16string name = u"MCSOURCE_" + Platform::Utf8ToUString(std::to_string(index));
        TQXMPropertyInfoTypesEx info(name.c_str(), type, tstor(&FMCSources[index]), taccReadWrite(),
                                     audioText);
        (void)TQXMPropertyManager::AddProperty(info, MCSourcesGroupName);
    }
}

// Tells the source which sub channel to prefer: 0 for a stereo channel, none for a mono one. It
// works from the bit in FOptions, so that must be up to date before the call.
void TFaderCh::ApplyStereoToSource()
{
    (void)FSource.SetPreferredSubChannel((FOptions & OptStereo) != 0 ? 0 : TAudioID::NoSubChannel);
}

// Any logic in FOnStart counts as checked, not just the system's own.
bool TFaderCh::ReadOnStartChecked(std::uintptr_t self,
                                  TQXMPropertyData& value,
                                  const TQXMVarParam& /*params*/)
{
    value = TQXMPropertyData(ChannelOf(self).FOnStart.IsSet());
    return true;
}

// Checking puts the system logic into FOnStart and unchecking puts 0 there. Either way a logic
// chosen before is overwritten, which ReadOnStartCheckable lets a caller find out beforehand.
bool TFaderCh::WriteOnStartChecked(std::uintptr_t self,
                                   TQXMPropertyData& value,
                                   const TQXMVarParam& /*params*/)
{
    TFaderCh& channel = ChannelOf(self);
    (void)channel.FOnStart.SetValue(value.AsBool() ? channel.FOnStartSystemLogic.GetValue() : 0);
    return true;
}

// True while the check mark can stand for the whole setting. If the system logic is 500, an
// OnStart of 500 is checked and checkable, an unset one is unchecked and checkable, and 620 is
// checked but not checkable, since switching it would lose the chosen logic.
bool TFaderCh::ReadOnStartCheckable(std::uintptr_t self,
                                    TQXMPropertyData& value,
                                    const TQXMVarParam& /*params*/)
{
    const TFaderCh& channel = ChannelOf(self);
    value =
        TQXMPropertyData(!channel.FOnStart.IsSet()
                         || channel.FOnStart.GetValue() == channel.FOnStartSystemLogic.GetValue());
    return true;
}

// Fills the changing step of AltSource without looking at the values or refusing anything.
void TFaderCh::NoChangeHook(std::uintptr_t /*self*/,
                            IQXMProperty* /*property*/,
                            const TQXMPropertyData& /*oldValue*/,
                            const TQXMPropertyData& /*newValue*/,
                            std::int32_t /*phase*/)
{}

}  // namespace Qvd_ns
