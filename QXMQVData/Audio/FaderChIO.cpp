// The fader channel's stored form and the corrections of older data after a read.

#include "FaderCh.h"

#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMQVData/Project/AfterLoadProc.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

// Serves values that sit in the property list without a member here, such as Pool, Color or
// MicSource, and so can be reached only by name.
void TFaderCh::DoIOProperty(TBlockFilter& filter, const char16_t* name)
{
    // A property the list does not hold is passed over.
    if (IQXMProperty* property = FindProperty(name, false))
        (void)filter.DoIOProperty(*property);
}

// The same statements serve reading and writing, with the filter deciding the direction. The
// corrections at the end follow a read only.
void TFaderCh::DoIOObject(TBlockFilter*& filter)
{
    {
        // The inner braces end this scope before the multi channel sources are streamed, so those
        // lie outside the values element.
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        // Fetched after the scope is opened and not used past its end, where the code goes back to
        // filter.
        TBlockFilter& io = *filter;
        const auto value = [&io](const char16_t* name, IBlockValue& member) {
            (void)io.DoIO(name, member, nullptr);
        };
        DoIOProperty(io, u"MixerID");
        // The references read below resolve in the id space of the mixer just read.
        BindItemIDRefs();
        if (IBlockValue* label = dynamic_cast<IBlockValue*>(GetLabelValue()))
            value(u"ObjectLabel", *label);
        // A range is an object value, which the property IO does not stream: its first
        // address is the value.
        if (FindProperty(u"BaseLogicProviderID", false))
            value(u"BASELOGICPROVIDERID", FBaseLogicProvider->AsHexNum());
        // The stored names are a set of their own: SourceID holds what the property list calls
        // Source. They belong to the stored form, so renaming a member or property must leave them
        // as they are.
        value(u"SourceID", FSource);
        value(u"MonitorBusSrcL_ID", FMonitorBusLeft);
        value(u"MonitorBusSrcR_ID", FMonitorBusRight);
        value(u"LampSourceID", FLampSource1);
        value(u"ReadySignalID", FReadySignal);
        value(u"MuteConditionID", FMuteCondition);
        DoIOProperty(io, u"MuteLogic");
        (void)io.DoIO(u"LogicFcts.Value", FLogicFcts);
        (void)io.DoIO(u"Options.Value", FOptions);
        (void)io.DoIO(u"Options2.Value", FOptions2);
        (void)io.DoIO(u"FaderStart", FFaderStart);
        (void)io.DoIO(u"GlobalResourceID", FGlobalResourceID);
        value(u"LampSource2ID", FLampSource2);
        value(u"RemoteSrcID", FRemoteSource);
        DoIOProperty(io, u"ChannelPotProviderID");
        DoIOProperty(io, u"MicSource");
        value(u"ChannelOnID", FChannelOn);
        value(u"ChannelOffID", FChannelOff);
        value(u"VoiceOnID", FVoiceOn);
        value(u"VoiceOffID", FVoiceOff);
        DoIOProperty(io, u"Pool");
        DoIOProperty(io, u"DefaultView");
        value(u"PreAmpControl", FPreAmpControl);
        DoIOProperty(io, u"SnapshotType");
        DoIOProperty(io, u"RoutingRule");
        (void)io.DoIO(u"DefaultAnalogGain", FDefaultAnalogGain);
        DoIOProperty(io, u"CombinedLogic");
        DoIOProperty(io, u"AltSource");
        DoIOProperty(io, u"AltLabel");
        (void)io.DoIO(u"AMXOptions.Value", FAMXOptions);
        DoIOProperty(io, u"Color");
        DoIOProperty(io, u"Icon");
        DoIOProperty(io, u"Category");
        value(u"OnStartID", FOnStart);
    }
    // The source list is an object of its own and is left out when the filter wants values only.
    if ((filter->GetFlags() & bffValuesOnly) == 0) {
        IBlockObject* sources = &FMCSources;
        (void)filter->DoIONamedBO(u"&MCSources", sources, MCSourcesID);
    }
    if (filter->GetIOState() != ioRead)
        return;
    // The option byte is read whole and not bit by bit, so no Stereo hook has told FSource about
    // it. The step needs both FOptions and FSource to be read.
    ApplyStereoToSource();
    // In data before this version the bit is not taken as a page break and is cleared.
    if (filter->IsFileVersionLess(PagebreakVersion))
        FOptions &= static_cast<std::uint8_t>(~OptPagebreak);
    // The upgrade is handed to the project to run later, so the channel must still exist by then.
    // A channel without a project is not upgraded.
    if (filter->IsFileVersionLess(OnStartVersion)) {
        if (IQVProject* project = GetProject())
            project->AddAfterLoadProc(
                OnStartVersion, TAfterLoadProc::Bind<TFaderCh, &TFaderCh::UpgradeOnStart>(this));
    }
}

// Turns the old on-start flag into a logic id: if it was set, FOnStart takes the system logic. The
// flag is cleared in both cases, so a second run changes nothing.
void TFaderCh::UpgradeOnStart()
{
    if ((FOptions & OptOldOnStart) != 0)
        (void)FOnStart.SetValue(FOnStartSystemLogic.GetValue());
    FOptions &= static_cast<std::uint8_t>(~OptOldOnStart);
}

void TFaderCh::AfterUpgradeData(TBlockFilter& /*filter*/)
{
    // The sources read from the file are other elements than those declared before, and the
    // properties must point to them.
    DeclareMCSourceProperties();
}

}  // namespace Qvd_ns
