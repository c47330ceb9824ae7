/*
 * Feeds the class broker with the project model's classes and brings up what they rely on: id
 * schemes, filters, value types, default ids and shared texts. One constant table drives
 * registration, rollback and unregistration, so a row added there takes part in all three.
 * RegisterQVTypes and UnregisterQVTypes form a pair guarded by a flag in one shared state, which
 * also owns the default ids that the getters lend out as raw pointers. The schemes and filters
 * have a second user besides that pair: an object handed to the broker, which stays for as long as
 * the value types do.
 */
#include "QVClassRegistry.h"

#include <QXMDSPData/DSPPluginID.h>
#include <QXMData/Ids/ItemID.h>
#include <QXMData/Ids/ItemIDBits.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMQVData/Audio/AES67StreamConfig.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/AutomixGroup.h>
#include <QXMQVData/Audio/CombinedLogic.h>
#include <QXMQVData/Audio/ControlLink.h>
#include <QXMQVData/Audio/Downmix.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Audio/FixedProc.h>
#include <QXMQVData/Audio/FixedProcFct.h>
#include <QXMQVData/Audio/InputPool.h>
#include <QXMQVData/Audio/SnapshotPosition.h>
#include <QXMQVData/Audio/SnapshotType.h>
#include <QXMQVData/Audio/SwitchInsert.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/CloneDevice.h>
#include <QXMQVData/Devices/ConsoleNet.h>
#include <QXMQVData/Devices/DeviceLink.h>
#include <QXMQVData/Devices/NetDevice.h>
#include <QXMQVData/Devices/UnsupportedDevice.h>
#include <QXMQVData/Devices/WebConfig.h>
#include <QXMQVData/Dsp/DSP.h>
#include <QXMQVData/Dsp/DSPFrame.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Dsp/DSPPlugin.h>
#include <QXMQVData/Dsp/DSPProcessBlock.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/IdTypes/ObjectIDFilters.h>
#include <QXMQVData/IdTypes/QVDataTypes.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Ids/QVIDProvider.h>
#include <QXMQVData/Ids/StreamNameID.h>
#include <QXMQVData/Io/IOChannel.h>
#include <QXMQVData/Io/IOConfig.h>
#include <QXMQVData/Io/IOLogic.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/IOUnitPortConnect.h>
#include <QXMQVData/Io/IOUnitRouting.h>
#include <QXMQVData/Io/LocationName.h>
#include <QXMQVData/Io/OutputRouting.h>
#include <QXMQVData/Io/ThirdPartyDevice.h>
#include <QXMQVData/Io/ThirdPartyUnit.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Keys/Display.h>
#include <QXMQVData/Keys/DisplayLine.h>
#include <QXMQVData/Keys/ExtPotInfo.h>
#include <QXMQVData/Keys/FaderEncoder.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/Pot.h>
#include <QXMQVData/Keys/PotControl.h>
#include <QXMQVData/Keys/SoftPot.h>
#include <QXMQVData/Keys/VirtualKeysCarrier.h>
#include <QXMQVData/Logic/ClockLogic.h>
#include <QXMQVData/Logic/LevelDetect.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Logic/LogicDelay.h>
#include <QXMQVData/Logic/LogicFct.h>
#include <QXMQVData/Logic/LogicMonitor.h>
#include <QXMQVData/Logic/MuteLogic.h>
#include <QXMQVData/Logic/OFCondition.h>
#include <QXMQVData/Logic/OutputFct.h>
#include <QXMQVData/Logic/SOFSource.h>
#include <QXMQVData/Logic/Script.h>
#include <QXMQVData/Logic/ScriptLUA.h>
#include <QXMQVData/Logic/SelectorLogic.h>
#include <QXMQVData/Logic/SnapshotLogic.h>
#include <QXMQVData/Logic/SuperOutputFct.h>
#include <QXMQVData/Mixers/CleanFeedBus.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/GlobalLabel.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Mixers/MixerSnapshot.h>
#include <QXMQVData/Mixers/MixerSnapshotChannel.h>
#include <QXMQVData/Mixers/MixerTimer.h>
#include <QXMQVData/Mixers/PGMRoutingRule.h>
#include <QXMQVData/Mixers/Redirectors.h>
#include <QXMQVData/Mixers/SelSource.h>
#include <QXMQVData/Mixers/SelSourceList.h>
#include <QXMQVData/Mixers/Selector.h>
#include <QXMQVData/Mixers/TalkbackMember.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVPresentations.h>
#include <QXMQVData/Objects/QVSharedTypes.h>
#include <QXMQVData/Objects/QVTypeCallbacks.h>
#include <QXMQVData/Objects/QVXMLObject.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/AuthGroup.h>
#include <QXMQVData/ProjectData/Category.h>
#include <QXMQVData/ProjectData/ColorCode.h>
#include <QXMQVData/ProjectData/ColorPalette.h>
#include <QXMQVData/ProjectData/ColorRef.h>
#include <QXMQVData/ProjectData/DeviceUser.h>
#include <QXMQVData/ProjectData/FileManager.h>
#include <QXMQVData/ProjectData/FileRessourceContainer.h>
#include <QXMQVData/ProjectData/FileRessourceInfo.h>
#include <QXMQVData/ProjectData/FontInfo.h>
#include <QXMQVData/ProjectData/GlobalLogic.h>
#include <QXMQVData/ProjectData/GlobalPot.h>
#include <QXMQVData/ProjectData/GlobalResource.h>
#include <QXMQVData/ProjectData/History.h>
#include <QXMQVData/ProjectData/QVDataHWInfo.h>
#include <QXMQVData/ProjectData/Subscriber.h>
#include <QXMQVData/Tft/FlexKeyPosButtonRefs.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVData/Tft/TFTTexts.h>
#include <QXMQVData/Tft/TFTView.h>

#include <array>
#include <memory>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// Stands in for a class whose module does not exist yet: a plain project object that
// carries the class id and holds no data. Files written with it are test data only.
template <const TQXMClassID& ClassID>
std::unique_ptr<IQXMClass> CreateParentPlaceholder(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    // The arguments after the parent are id 0, not registered and no options.
    auto object = std::make_unique<TQVObject>(parent, 0, false, 0);
    // The base constructor starts with the empty class id, so the id has to be stamped here;
    // without it the object would not report the class whose row made it.
    object->SetClassID(&ClassID, TQXMVarParam());
    return object;
}

// The placeholder for rows of the ClassInfo form. The class id travels in the class info given to
// the constructor, so nothing is stamped afterwards, and a class info with a plain number as its
// third parameter also sets the object's id.
template <const TQXMClassID& ClassID>
std::unique_ptr<IQXMClass> CreateInfoPlaceholder(IBlockObject* parent, TQXMClassInfo** info)
{
    // A null info and an info that points at null are passed on alike: as a null class info next
    // to the class id.
    return std::make_unique<TQVObject>(parent, ClassInfoOrNew(info ? *info : nullptr, &ClassID));
}

// Gives the vector's constructor the shape the broker asks of a factory, and passes the vector's
// own class id beside a class info that may be null.
std::unique_ptr<IQXMClass> CreateObjectVec(IBlockObject* parent, TQXMClassInfo** info)
{
    return std::make_unique<TQVObjectVec>(
        parent, ClassInfoOrNew(info ? *info : nullptr, &ClassID_TQVObjectVec));
}

// Builds the provider first and stamps its class id after, as the Parent form demands. The class
// info the broker passes is not used.
std::unique_ptr<IQXMClass> CreateQVIDProvider(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    auto object = std::make_unique<TQVIDProvider>(parent);
    object->SetClassID(&ClassID_TQVIDProvider, TQXMVarParam());
    return object;
}

// The order is the project files'; nothing may depend on another order.
const TQVClassRow ClassTable[] = {
    {&ClassID_TQVProject, "Qvd_ns::TQVProject", TQVFactoryForm::Parent, &TQVProject::Create},
    {&ClassID_TAudioID, "Qvd_ns::TAudioID", TQVFactoryForm::ClassInfo, &TAudioID::Create,
     &AudioIDClassFunction},
    {&ClassID_TLogicID, "Qvd_ns::TLogicID", TQVFactoryForm::ClassInfo, &TLogicID::Create,
     &LogicIDClassFunction},
    {&ClassID_TPotID, "Qvd_ns::TPotID", TQVFactoryForm::ClassInfo, &TPotID::Create,
     &PotIDClassFunction},
    {&ClassID_TLogicProviderID, "Qvd_ns::TLogicProviderID", TQVFactoryForm::ClassInfo,
     &TLogicProviderID::Create, &LogicProviderIDClassFunction},
    {&ClassID_TPotProviderID, "Qvd_ns::TPotProviderID", TQVFactoryForm::ClassInfo,
     &TPotProviderID::Create, &PotProviderIDClassFunction},
    {&ClassID_TLogic, "Qvd_ns::TLogic", TQVFactoryForm::Parent, &TLogic::Create},
    {&ClassID_TAudio, "Qvd_ns::TAudio", TQVFactoryForm::Parent, &TAudio::Create},
    {&ClassID_TTFTScheme, "Qvd_ns::TTFTScheme", TQVFactoryForm::Parent, &TTFTScheme::Create},
    {&ClassID_TDSPFrame, "Qvd_ns::TDSPFrame", TQVFactoryForm::Parent, &TDSPFrame::Create},
    {&ClassID_TQVDataHWInfo, "Qvd_ns::TQVDataHWInfo", TQVFactoryForm::Parent,
     &TQVDataHWInfo::Create},
    {&ClassID_TTalkbackSystem, "Qvd_ns::TTalkbackSystem", TQVFactoryForm::Parent,
     &TTalkbackSystem::Create},
    {&ClassID_TQVIDProvider, "Qvd_ns::TQVIDProvider", TQVFactoryForm::Parent, &CreateQVIDProvider},
    {&ClassID_TIOUnit, "Qvd_ns::TIOUnit", TQVFactoryForm::Parent, &TIOUnit::Create},
    {&ClassID_TInputPool, "Qvd_ns::TInputPool", TQVFactoryForm::Parent, &TInputPool::Create},
    {&ClassID_TClockLogic, "Qvd_ns::TClockLogic", TQVFactoryForm::Parent, &TClockLogic::Create},
    {&ClassID_TMuteLogic, "Qvd_ns::TMuteLogic", TQVFactoryForm::Parent, &TMuteLogic::Create},
    {&ClassID_TLogicFct, "Qvd_ns::TLogicFct", TQVFactoryForm::Parent, &TLogicFct::Create},
    {&ClassID_TLevelDetect, "Qvd_ns::TLevelDetect", TQVFactoryForm::Parent, &TLevelDetect::Create},
    {&ClassID_TLogicDelay, "Qvd_ns::TLogicDelay", TQVFactoryForm::Parent, &TLogicDelay::Create},
    {&ClassID_TScript, "Qvd_ns::TScript", TQVFactoryForm::Parent, &TScript::Create},
    {&ClassID_TScriptLUA, "Qvd_ns::TScriptLUA", TQVFactoryForm::Parent, &TScriptLUA::Create},
    {&ClassID_TLUAScriptTrigger, "Qvd_ns::TLUAScriptTrigger", TQVFactoryForm::Parent,
     &TLUAScriptTrigger::Create},
    {&ClassID_TSelectorLogic, "Qvd_ns::TSelectorLogic", TQVFactoryForm::Parent,
     &TSelectorLogic::Create},
    {&ClassID_TSelSource, "Qvd_ns::TSelSource", TQVFactoryForm::Parent, &TSelSource::Create},
    {&ClassID_TSelSourceList, "Qvd_ns::TSelSourceList", TQVFactoryForm::Parent,
     &TSelSourceList::Create},
    {&ClassID_TOFCondition, "Qvd_ns::TOFCondition", TQVFactoryForm::Parent, &TOFCondition::Create},
    {&ClassID_TOutputFct, "Qvd_ns::TOutputFct", TQVFactoryForm::Parent, &TOutputFct::Create},
    {&ClassID_TSwitchInsert, "Qvd_ns::TSwitchInsert", TQVFactoryForm::Parent,
     &TSwitchInsert::Create},
    {&ClassID_TFixedProc, "Qvd_ns::TFixedProc", TQVFactoryForm::Parent, &TFixedProc::Create},
    {&ClassID_TFixedProcFct, "Qvd_ns::TFixedProcFct", TQVFactoryForm::Parent,
     &TFixedProcFct::Create},
    {&ClassID_TSelector, "Qvd_ns::TSelector", TQVFactoryForm::Parent, &TSelector::Create},
    {&ClassID_TTFTView, "Qvd_ns::TTFTView", TQVFactoryForm::Parent, &TTFTView::Create},
    {&ClassID_TTFTControl, "Qvd_ns::TTFTControl", TQVFactoryForm::Parent, &TTFTControl::Create},
    {&ClassID_TKey, "Qvd_ns::TKey", TQVFactoryForm::Parent, &TKey::Create},
    {&ClassID_TFaderCh, "Qvd_ns::TFaderCh", TQVFactoryForm::Parent, &TFaderCh::Create},
    {&ClassID_TTalkbackMember, "Qvd_ns::TTalkbackMember", TQVFactoryForm::Parent,
     &TTalkbackMember::Create},
    {&ClassID_TPot, "Qvd_ns::TPot", TQVFactoryForm::Parent, &TPot::Create},
    {&ClassID_TSoftPot, "Qvd_ns::TSoftPot", TQVFactoryForm::Parent, &TSoftPot::Create},
    {&ClassID_TExtPotInfo, "Qvd_ns::TExtPotInfo", TQVFactoryForm::Parent, &TExtPotInfo::Create},
    {&ClassID_TBaseDevice, "Qvd_ns::TBaseDevice", TQVFactoryForm::Parent, &TBaseDevice::Create},
    {&ClassID_TNetDevice, "Qvd_ns::TNetDevice", TQVFactoryForm::Parent, &TNetDevice::Create},
    {&ClassID_TUnsupportedDevice, "Qvd_ns::TUnsupportedDevice", TQVFactoryForm::Parent,
     &TUnsupportedDevice::Create},
    {&ClassID_TCloneDevice, "Qvd_ns::TCloneDevice", TQVFactoryForm::Parent, &TCloneDevice::Create},
    {&ClassID_TThirdPartyDevice, "Qvd_ns::TThirdPartyDevice", TQVFactoryForm::Parent,
     &TThirdPartyDevice::Create},
    {&ClassID_TThirdPartyUnit, "Qvd_ns::TThirdPartyUnit", TQVFactoryForm::Parent,
     &TThirdPartyUnit::Create},
    {&ClassID_TPGMRoutingRule, "Qvd_ns::TPGMRoutingRule", TQVFactoryForm::Parent,
     &TPGMRoutingRule::Create},
    {&ClassID_TVirtualMixer, "Qvd_ns::TVirtualMixer", TQVFactoryForm::Parent,
     &TVirtualMixer::Create},
    {&ClassID_TVirtualKeysCarrier, "Qvd_ns::TVirtualKeysCarrier", TQVFactoryForm::Parent,
     &TVirtualKeysCarrier::Create},
    {&ClassID_TDeviceUser, "Qvd_ns::TDeviceUser", TQVFactoryForm::Parent, &TDeviceUser::Create},
    {&ClassID_TAuthGroup, "Qvd_ns::TAuthGroup", TQVFactoryForm::Parent, &TAuthGroup::Create},
    {&ClassID_TMixerTimer, "Qvd_ns::TMixerTimer", TQVFactoryForm::Parent, &TMixerTimer::Create},
    {&ClassID_TQVLogicMonitorSet, "Qvd_ns::TQVLogicMonitorSet", TQVFactoryForm::Parent,
     &TQVLogicMonitorSet::Create},
    {&ClassID_TIOChannel, "Qvd_ns::TIOChannel", TQVFactoryForm::Parent, &TIOChannel::Create},
    {&ClassID_TInputLogic, "Qvd_ns::TInputLogic", TQVFactoryForm::Parent, &TInputLogic::Create},
    {&ClassID_TOutputLogic, "Qvd_ns::TOutputLogic", TQVFactoryForm::Parent, &TOutputLogic::Create},
    {&ClassID_TSumBus, "Qvd_ns::TSumBus", TQVFactoryForm::Parent, &TSumBus::Create},
    {&ClassID_TFader, "Qvd_ns::TFader", TQVFactoryForm::Parent, &TFader::Create},
    {&ClassID_TCleanFeedBus, "Qvd_ns::TCleanFeedBus", TQVFactoryForm::Parent,
     &TCleanFeedBus::Create},
    {&ClassID_TOutputRouting, "Qvd_ns::TOutputRouting", TQVFactoryForm::Parent,
     &TOutputRouting::Create},
    {&ClassID_TSuperOutputFct, "Qvd_ns::TSuperOutputFct", TQVFactoryForm::Parent,
     &TSuperOutputFct::Create},
    {&ClassID_THistoryItem, "Qvd_ns::THistoryItem", TQVFactoryForm::Parent, &THistoryItem::Create},
    {&ClassID_TGlobalLogic, "Qvd_ns::TGlobalLogic", TQVFactoryForm::Parent, &TGlobalLogic::Create},
    {&ClassID_TGlobalLogicBase, "Qvd_ns::TGlobalLogicBase", TQVFactoryForm::Parent,
     &TGlobalLogicBase::Create},
    {&ClassID_TSnapshotLogic, "Qvd_ns::TSnapshotLogic", TQVFactoryForm::Parent,
     &TSnapshotLogic::Create},
    {&ClassID_TMixerSnapshotChannel, "Qvd_ns::TMixerSnapshotChannel", TQVFactoryForm::Parent,
     &TMixerSnapshotChannel::Create},
    {&ClassID_TMixerSnapshot, "Qvd_ns::TMixerSnapshot", TQVFactoryForm::Parent,
     &TMixerSnapshot::Create},
    {&ClassID_TLayer, "Qvd_ns::TLayer", TQVFactoryForm::Parent, &TLayer::Create},
    {&ClassID_TDisplay, "Qvd_ns::TDisplay", TQVFactoryForm::Parent, &TDisplay::Create},
    {&ClassID_TDisplayLine, "Qvd_ns::TDisplayLine", TQVFactoryForm::Parent, &TDisplayLine::Create},
    {&ClassID_TGlobalResource, "Qvd_ns::TGlobalResource", TQVFactoryForm::Parent,
     &TGlobalResource::Create},
    {&ClassID_TSubscriber, "Qvd_ns::TSubscriber", TQVFactoryForm::Parent, &TSubscriber::Create},
    {&ClassID_TSnapshotType, "Qvd_ns::TSnapshotType", TQVFactoryForm::Parent,
     &TSnapshotType::Create},
    {&ClassID_TGlobalPot, "Qvd_ns::TGlobalPot", TQVFactoryForm::Parent, &TGlobalPot::Create},
    {&ClassID_TIOUnitPortConnect, "Qvd_ns::TIOUnitPortConnect", TQVFactoryForm::Parent,
     &TIOUnitPortConnect::Create},
    {&ClassID_TDSP, "Qvd_ns::TDSP", TQVFactoryForm::Parent, &TDSP::Create},
    {&ClassID_TFaderEncoder, "Qvd_ns::TFaderEncoder", TQVFactoryForm::Parent,
     &TFaderEncoder::Create},
    {&ClassID_TKeyCarrier, "Qvd_ns::TKeyCarrier", TQVFactoryForm::Parent,
     &CreateParentPlaceholder<ClassID_TKeyCarrier>},
    {&ClassID_TIOUnitRoutingAddr, "Qvd_ns::TIOUnitRoutingAddr", TQVFactoryForm::Parent,
     &TIOUnitRoutingAddr::Create},
    {&ClassID_TIOUnitRouting, "Qvd_ns::TIOUnitRouting", TQVFactoryForm::Parent,
     &TIOUnitRouting::Create},
    {&ClassID_TDSPProcessBlock, "Qvd_ns::TDSPProcessBlock", TQVFactoryForm::Parent,
     &TDSPProcessBlock::Create},
    {&ClassID_TSnapshotPosition, "Qvd_ns::TSnapshotPosition", TQVFactoryForm::Parent,
     &TSnapshotPosition::Create},
    {&ClassID_TCombinedLogic, "Qvd_ns::TCombinedLogic", TQVFactoryForm::Parent,
     &TCombinedLogic::Create},
    {&ClassID_TAudioIDProvider, "Qvd_ns::TAudioIDProvider", TQVFactoryForm::Parent,
     &TAudioIDProvider::Create},
    {&ClassID_TSOFSource, "Qvd_ns::TSOFSource", TQVFactoryForm::Parent, &TSOFSource::Create},
    {&ClassID_TSOFSources, "Qvd_ns::TSOFSources", TQVFactoryForm::Parent, &TSOFSources::Create},
    {&ClassID_TSOFInputs, "Qvd_ns::TSOFInputs", TQVFactoryForm::Parent, &TSOFInputs::Create},
    {&ClassID_TGlobalPotBase, "Qvd_ns::TGlobalPotBase", TQVFactoryForm::Parent,
     &CreateParentPlaceholder<ClassID_TGlobalPotBase>},
    {&ClassID_TDSPPlugin, "Qvd_ns::TDSPPlugin", TQVFactoryForm::Parent, &TDSPPlugin::Create},
    {&Qxmdspinfo_ns::ClassID_TDSPPluginID, "Qvd_ns::TDSPPluginID", TQVFactoryForm::Parent,
     &Qxmdspinfo_ns::TDSPPluginID::Create},
    {&ClassID_TBUnitItemIdent, "Qvd_ns::TBUnitItemIdent", TQVFactoryForm::Parent,
     &TBUnitItemIdent::Create},
    {&ClassID_TPotControl, "Qvd_ns::TPotControl", TQVFactoryForm::Parent, &TPotControl::Create},
    {&ClassID_TConsoleNet, "Qvd_ns::TConsoleNet", TQVFactoryForm::Parent, &TConsoleNet::Create},
    {&ClassID_TDeviceLink, "Qvd_ns::TDeviceLink", TQVFactoryForm::Parent, &TDeviceLink::Create},
    {&ClassID_TQVObjectVec, "Qvd_ns::TQVObjectVec", TQVFactoryForm::ClassInfo, &CreateObjectVec},
    {&ClassID_TIOConfig, "Qvd_ns::TIOConfig", TQVFactoryForm::Parent, &TIOConfig::Create},
    {&ClassID_TQVObjRedir, "Qvd_ns::TQVObjRedir", TQVFactoryForm::ClassInfo, &TQVObjRedir::Create},
    {&ClassID_TDSPPluginIDs, "Qvd_ns::TDSPPluginIDs", TQVFactoryForm::ClassInfo,
     &CreateInfoPlaceholder<ClassID_TDSPPluginIDs>},
    {&ClassID_TDownmix, "Qvd_ns::TDownmix", TQVFactoryForm::Parent, &TDownmix::Create},
    {&ClassID_TQXMItemIDDef, "Qvd_ns::TItemID", TQVFactoryForm::ClassInfo, &TItemID::Create,
     &ItemIDClassFunction},
    {&ClassID_TQXMItemIDBitsDef, "Qvd_ns::TItemIDBits", TQVFactoryForm::ClassInfo,
     &TItemIDBits::Create, &ItemIDClassFunction},
    {&ClassID_TColorCode, "Qvd_ns::TColorCode", TQVFactoryForm::Parent, &TColorCode::Create},
    {&ClassID_TColorRef, "Qvd_ns::TColorRef", TQVFactoryForm::ClassInfo, &TColorRef::Create,
     &DefinedObjectClassFunction},
    {&ClassID_TQVXMLObject, "Qvd_ns::TQVXMLObject", TQVFactoryForm::ClassInfo,
     &TQVXMLObject::Create, &DefinedObjectClassFunction},
    {&ClassID_TStreamNameID, "Qvd_ns::TStreamNameID", TQVFactoryForm::ClassInfo,
     &TStreamNameID::Create, &StreamNameIDClassFunction},
    {&ClassID_TLocationName, "Qvd_ns::TLocationName", TQVFactoryForm::Parent,
     &TLocationName::Create},
    {&ClassID_TFontInfo, "Qvd_ns::TFontInfo", TQVFactoryForm::Parent, &TFontInfo::Create},
    {&ClassID_TColorPalette, "Qvd_ns::TColorPalette", TQVFactoryForm::Parent,
     &TColorPalette::Create},
    {&ClassID_TColorPalettes, "Qvd_ns::TColorPalettes", TQVFactoryForm::Parent,
     &TColorPalettes::Create},
    {&ClassID_TAutomixGroup, "Qvd_ns::TAutomixGroup", TQVFactoryForm::Parent,
     &TAutomixGroup::Create},
    {&ClassID_TGlobalLabel, "Qvd_ns::TGlobalLabel", TQVFactoryForm::Parent, &TGlobalLabel::Create},
    {&ClassID_TGlobalLabelBase, "Qvd_ns::TGlobalLabelBase", TQVFactoryForm::Parent,
     &TGlobalLabelBase::Create},
    {&ClassID_TQVFileSet, "Qvd_ns::TQVFileSet", TQVFactoryForm::Parent, &TQVFileSet::Create},
    {&ClassID_TQVFileManager, "Qvd_ns::TQVFileManager", TQVFactoryForm::Parent,
     &TQVFileManager::Create},
    {&ClassID_TQVFileRessourceInfo, "Qvd_ns::TQVFileRessourceInfo", TQVFactoryForm::Parent,
     &TQVFileRessourceInfo::Create},
    {&ClassID_TQVFileRessourceStream, "Qvd_ns::TQVFileRessourceStream", TQVFactoryForm::Parent,
     &TQVFileRessourceStream::Create},
    {&ClassID_TCategory, "Qvd_ns::TCategory", TQVFactoryForm::Parent, &TCategory::Create},
    {&ClassID_TControlLink, "Qvd_ns::TControlLink", TQVFactoryForm::Parent, &TControlLink::Create},
    {&ClassID_TControlLinkCondition, "Qvd_ns::TControlLinkCondition", TQVFactoryForm::Parent,
     &TControlLinkCondition::Create},
    {&ClassID_TAES67StreamConfig, "Qvd_ns::TAES67StreamConfig", TQVFactoryForm::Parent,
     &TAES67StreamConfig::Create},
    {&ClassID_TWebConfig, "Qvd_ns::TWebConfig", TQVFactoryForm::Parent, &TWebConfig::Create},
    {&ClassID_TWebUnitConfig, "Qvd_ns::TWebUnitConfig", TQVFactoryForm::Parent,
     &TWebUnitConfig::Create},
    // The value type of a view's flex-key references names this class.
    {&ClassID_TQVFlexKeyPosButtonRefs, "Qvd_ns::TQVFlexKeyPosButtonRefs", TQVFactoryForm::ClassInfo,
     &TQVFlexKeyPosButtonRefs::Create, &DefinedObjectClassFunction},
};

// The program-wide default ids, in the order they are made.
struct TDefaults
{
    // Slot i belongs to flag word DefaultLogicFlags[i]: slot 0 to 1, slot 1 to 7, slot 2 to 3 and
    // slot 3 to 9. The two arrays must keep the same length and order.
    std::array<std::unique_ptr<TLogicID>, 4> LogicIDs;
    // Null until RegisterQVTypes makes it, and null again as soon as DestroyDefault has moved it
    // out of its slot.
    std::unique_ptr<TAudioID> AudioID;
    std::unique_ptr<TPotID> PotID;
};

// Both the search key of GetDefaultLogicID and the order in which the ids are made, so 7 comes
// before 3. Another order would change which slot holds which id and the order in which the
// destroy hook sees them.
constexpr std::array<std::uint32_t, 4> DefaultLogicFlags = {1, 7, 3, 9};

// Everything a registration has to remember between the calls, kept in one object that starts out
// empty and is reached through State().
struct TRegistryState
{
    // Set before the registration does its work, so that a nested call of RegisterQVTypes returns
    // at once. It is taken back when entering the value types or classes throws.
    bool Registered = false;
    TDefaults Defaults;
    // Neither RegisterQVTypes nor UnregisterQVTypes touches the hook, so it outlives a
    // registration and stays until it is replaced.
    std::function<void(const IQXMClass&)> DestroyHook;
};

// Made on the first call, so code that runs while other translation units are still being
// initialised can use it too. Default ids that are left when the program ends are destroyed with
// this static, without a call of the hook.
TRegistryState& State()
{
    static TRegistryState state;
    return state;
}

// Moves the id out of its slot, tells the hook and deletes the id. An empty slot is skipped and
// not reported, so a second call for the same slot does nothing.
template <class T>
void DestroyDefault(std::unique_ptr<T>& value)
{
    if (!value)
        return;
    // The reference is cleared before the object goes, so no caller meets a freed default.
    std::unique_ptr<T> doomed = std::move(value);
    // An empty std::function tests false here; calling it would throw std::bad_function_call.
    if (State().DestroyHook)
        State().DestroyHook(*doomed);
    // The hook has returned by now, so a reference it kept to the id would dangle from here on.
    doomed.reset();
}

// Takes the pot id and the audio id first, the reverse of how they were made, but walks the logic
// ids forwards. The hook therefore sees the pot id, the audio id and then the logic ids of flag
// words 1, 7, 3 and 9.
void DestroyDefaults()
{
    TDefaults& defaults = State().Defaults;
    DestroyDefault(defaults.PotID);
    DestroyDefault(defaults.AudioID);
    for (std::unique_ptr<TLogicID>& id : defaults.LogicIDs)
        DestroyDefault(id);
}

/// A user of the schemes, converters and filters that the value types point at. The broker
/// keeps the value types until it is deleted, also when the project data stop: the hardware
/// database holds on to them meanwhile.
struct TDataTypeTargets
{
    // Enters as a further user next to the Init calls of RegisterQVTypes, which have run by the
    // time this object is made. The Deinit calls of UnregisterQVTypes are then not the last ones
    // while the broker still holds the object.
    TDataTypeTargets()
    {
        // Schemes before filters, the same order as in RegisterQVTypes; the destructor goes the
        // other way.
        InitIDSchemes();
        InitObjectIDFilters();
    }
    // Runs when the last shared pointer to the object goes. The broker gets the object as a shared
    // pointer, so its copy is what keeps the schemes and filters up.
    ~TDataTypeTargets()
    {
        DeinitObjectIDFilters();
        DeinitIDSchemes();
    }
    // A copy would run the Deinit calls a second time for a single pair of Init calls.
    TDataTypeTargets(const TDataTypeTargets&) = delete;
    TDataTypeTargets& operator=(const TDataTypeTargets&) = delete;
};

// Takes the rows out by class id alone. That is enough after a complete registration, where every
// row was entered; the rollback in RegisterQVTypes has to look at the names as well.
void UnregisterClasses()
{
    // Asked before GetInstance, so that a teardown after the end of the broker simply has nothing
    // to do.
    if (!TQXMClassBroker::InstanceExists())
        return;
    TQXMClassBroker& broker = TQXMClassBroker::GetInstance();
    for (const TQVClassRow& row : ClassTable)
        broker.UnregisterClass(row.ClassID);
}

}  // namespace

// The span views the constant table itself, which has static storage: nothing is copied and the
// view holds until the program ends.
std::span<const TQVClassRow> QVClassTable()
{
    return ClassTable;
}

// Works in layers. The schemes and filters come first because the value types point at them, then
// the value types, then the classes, and last the default ids and the shared texts. The catch
// block undoes the layers up to the classes in the opposite direction.
void RegisterQVTypes()
{
    TRegistryState& state = State();
    // Calls are not counted: one UnregisterQVTypes ends the registration, however often this was
    // called before.
    if (state.Registered)
        return;
    state.Registered = true;
    // These two calls belong to the registration itself. They are matched by the Deinit calls in
    // UnregisterQVTypes or, after a refusal, by those in the catch block.
    InitIDSchemes();
    InitObjectIDFilters();
    // Value types of an earlier registration with this broker keep their names.
    std::vector<TDataTypeEntry> entered;
    // The list of entered value types is declared outside this block so that the catch block can
    // still reach it.
    try {
        // Afterwards the list holds just what this call added. If the call itself throws, the list
        // is still empty and the rollback has no value types to take out.
        entered = RegisterDataTypeDefinitions();
        TQXMClassBroker& broker = TQXMClassBroker::GetInstance();
        // The rows go in by table order, and a refused one ends the loop by its exception. With a
        // refusal at the tenth row, nine classes are already in the broker and have to come out
        // again.
        for (const TQVClassRow& row : ClassTable)
            broker.RegisterClass(row.ClassID, row.Create, row.Name, row.ClassFunction);
        // Only a call that entered value types hands over a keeper. After a stop and a restart
        // with the same broker the types are still there, the list is empty, and the keeper of the
        // first round still does its work.
        if (!entered.empty())
            broker.KeepWhileDefinitionsLive(std::make_shared<const TDataTypeTargets>());
    } catch (...) {
        // A class of the table that is already there belongs to someone else: leave the
        // broker as it was found, less what this call entered.
        if (TQXMClassBroker::InstanceExists()) {
            // How far the loop got is not recorded, so the whole table is gone through again.
            TQXMClassBroker& broker = TQXMClassBroker::GetInstance();
            for (const TQVClassRow& row : ClassTable) {
                // The name is compared because the id alone does not tell whose entry it is: one
                // that carries another name under the same id stays in the broker.
                if (broker.GetClassName(row.ClassID) == row.Name)
                    broker.UnregisterClass(row.ClassID);
            }
        }
        // Nobody has looked at the value types entered here yet.
        UnregisterDataTypeDefinitions(entered);
        // Comes after the value types of this call are out, since those point at the filters and
        // schemes. Filters go before schemes, the reverse of the start.
        DeinitObjectIDFilters();
        DeinitIDSchemes();
        // Without this a later call would return at once and leave the program without its
        // classes.
        state.Registered = false;
        // Passes on the exception that was caught, so the caller learns the reason. The default
        // ids have not been made at this point and need no cleaning up.
        throw;
    }
    // Reached only when the whole table is in the broker. The index ties flag word and slot
    // together: i = 1 makes TLogicID(0, 7) and puts it into slot 1.
    for (std::size_t i = 0; i < DefaultLogicFlags.size(); ++i)
        state.Defaults.LogicIDs[i] = std::make_unique<TLogicID>(0, DefaultLogicFlags[i]);
    // The second argument is the flag word, 2 for the one default audio id.
    state.Defaults.AudioID = std::make_unique<TAudioID>(0, 2);
    state.Defaults.PotID = std::make_unique<TPotID>();
    // UnregisterQVTypes takes these three down in the opposite order, so a step added here needs
    // its counterpart at the mirrored place there.
    InitQVSharedTypes();
    InitQVPresentations();
    InitTFTTexts();
}

// Takes the program-wide parts down while the classes are still registered, then the classes, and
// the filters and schemes at the very end, as the classes were entered after them.
void UnregisterQVTypes()
{
    TRegistryState& state = State();
    if (!state.Registered)
        return;
    // Cleared before the teardown starts: a nested call returns at once, and IsQVTypesRegistered
    // already answers false while the destroy hook runs.
    state.Registered = false;
    DeinitTFTTexts();
    DeinitQVPresentations();
    DeinitQVSharedTypes();
    // Before UnregisterClasses, so the hook is told of each id while the id's class is still
    // registered.
    DestroyDefaults();
    // RegisterQVTypes builds neither this table nor the taggable-class set below. The set comes
    // back by itself with the next TQVObject::IsTaggable call.
    Dspfunctions_ns::TDSPFunctionsInfo::Clear();
    TQVObject::FreeTaggableClasses();
    // With the broker already gone this does nothing, and the steps after it still have to run.
    UnregisterClasses();
    // The value types stay with the broker, and with them their filters: only the lists the
    // filters loaded are read again by the next registration's first use.
    ClearObjectIDFilterLists();
    // Ends only the use that RegisterQVTypes began. The use held by the keeper in the broker goes
    // on until that object is destroyed.
    DeinitObjectIDFilters();
    DeinitIDSchemes();
}

// True already while RegisterQVTypes is at work, because the flag is set first; during that time
// it does not promise that the default ids exist.
bool IsQVTypesRegistered()
{
    return State().Registered;
}

// Compares the whole flag word and does not test single bits: 3 finds slot 2, while 2 or 5 finds
// no slot and gives null. The registry keeps ownership, so the pointer must not be deleted and is
// stale after UnregisterQVTypes.
TLogicID* GetDefaultLogicID(std::uint32_t flags)
{
    // The search does not look at the registration. A known flag word finds its slot at any time,
    // and the slot itself is null while no id has been made.
    for (std::size_t i = 0; i < DefaultLogicFlags.size(); ++i) {
        if (DefaultLogicFlags[i] == flags)
            return State().Defaults.LogicIDs[i].get();
    }
    return nullptr;
}

// Lends the pointer under the same terms as GetDefaultLogicID: it stays with the registry and ends
// with the registration.
TAudioID* GetDefaultAudioID()
{
    return State().Defaults.AudioID.get();
}

// Takes no flag word, as there is a single, default-constructed pot id. A caller that keeps the
// pointer beyond UnregisterQVTypes holds a freed object.
TPotID* GetDefaultPotID()
{
    return State().Defaults.PotID.get();
}

// There is one hook at a time and a new one replaces the last. Ids destroyed before the call are
// not reported afterwards, so the hook has to be set before UnregisterQVTypes runs.
void SetDefaultIDsDestroyHook(std::function<void(const IQXMClass&)> hook)
{
    State().DestroyHook = std::move(hook);
}

}  // namespace Qvd_ns
