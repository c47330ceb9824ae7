/*
 * Creates and destroys edit controllers by type id, and the containers that hold them.
 * CreateController has ConstructController pick the class, updates the new controller's visualizer
 * and then registers it, with the container if there is one and otherwise with the application's
 * window. DestroyController undoes this in reverse: it deregisters the controller in the same way,
 * switches its edit mode off and deletes it. The factory keeps no list of what it made, so the
 * caller holds the pointer and has to pass the same container, or null, at both ends.
 */
#include "QVCtrlFactory.h"

#include <Components/QXMObjectEditor/Core/Container/ECContainerBase.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Loop/MessageWindow.h>
#include <QXMQVLogic/Audio/Ctrlaudiosourcemc.h>
#include <QXMQVLogic/Audio/Ctrlchassignfader.h>
#include <QXMQVLogic/Audio/Ctrlchassignfch.h>
#include <QXMQVLogic/Audio/Ctrldownmix.h>
#include <QXMQVLogic/Audio/Ctrlfaderchs.h>
#include <QXMQVLogic/Audio/Ctrlfixedproc.h>
#include <QXMQVLogic/Audio/Ctrlinputpool.h>
#include <QXMQVLogic/Audio/Ctrlswitchinsert.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Console/CtrlControlLink.h>
#include <QXMQVLogic/Console/CtrlControlLinkCondition.h>
#include <QXMQVLogic/Console/CtrlGlobalPot.h>
#include <QXMQVLogic/Console/CtrlPotControl.h>
#include <QXMQVLogic/Console/CtrlPotentiometer.h>
#include <QXMQVLogic/Consoles/CtrlConsoleUnit.h>
#include <QXMQVLogic/Consoles/CtrlConsoles.h>
#include <QXMQVLogic/CtrlPotSourceTree.h>
#include <QXMQVLogic/Devices/Ctrldevice.h>
#include <QXMQVLogic/Devices/Ctrldevicelinkportstree.h>
#include <QXMQVLogic/Devices/Ctrldevicelinks.h>
#include <QXMQVLogic/Devices/Ctrlvmixers.h>
#include <QXMQVLogic/Dsp/Ctrlautomixgroup.h>
#include <QXMQVLogic/Dsp/Ctrlchparamdefaults.h>
#include <QXMQVLogic/Dsp/Ctrldsppluginslayer.h>
#include <QXMQVLogic/Dsp/Ctrlfixedinsert.h>
#include <QXMQVLogic/Dsp/Ctrlfixedprocfct.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <QXMQVLogic/Global/Ctrlglobalres.h>
#include <QXMQVLogic/Global/Ctrlglobalressub.h>
#include <QXMQVLogic/IOUnits/Ctrliounit.h>
#include <QXMQVLogic/Keys/CtrlDisplay.h>
#include <QXMQVLogic/Keys/CtrlDisplayLine.h>
#include <QXMQVLogic/Keys/CtrlFEFunctionSet.h>
#include <QXMQVLogic/Keys/CtrlKeys.h>
#include <QXMQVLogic/Keys/CtrlVirtualKeys.h>
#include <QXMQVLogic/Logic/Ctrlclocklogic.h>
#include <QXMQVLogic/Logic/Ctrlcombilogic.h>
#include <QXMQVLogic/Logic/Ctrlleveldetect.h>
#include <QXMQVLogic/Logic/Ctrllogicdelay.h>
#include <QXMQVLogic/Logic/Ctrllogicfct.h>
#include <QXMQVLogic/Logic/Ctrllogicfctsources.h>
#include <QXMQVLogic/Logic/Ctrlmutelogic.h>
#include <QXMQVLogic/Logic/Ctrloutputfctconds.h>
#include <QXMQVLogic/Logic/Ctrloutputfcts.h>
#include <QXMQVLogic/Logic/Ctrlsnapshotlogic.h>
#include <QXMQVLogic/Logic/Ctrlsuperoutputfctconds.h>
#include <QXMQVLogic/Logic/Ctrlsuperoutputfctinputs.h>
#include <QXMQVLogic/Logic/Ctrlsuperoutputfcts.h>
#include <QXMQVLogic/Mixing/Ctrlmixerrestriction.h>
#include <QXMQVLogic/Mixing/Ctrlmixing.h>
#include <QXMQVLogic/Mixing/Ctrlpgmrules.h>
#include <QXMQVLogic/Mixing/Ctrltalkback.h>
#include <QXMQVLogic/Mixing/Ctrltimers.h>
#include <QXMQVLogic/Monitor/Ctrllogicmonitor.h>
#include <QXMQVLogic/Monitor/Ctrllogicmonitorset.h>
#include <QXMQVLogic/ProjectData/EditControllerAuthGroup.h>
#include <QXMQVLogic/ProjectData/EditControllerUser.h>
#include <QXMQVLogic/QVControls/CtrlHWPartsTree.h>
#include <QXMQVLogic/Scripts/Ctrlscript.h>
#include <QXMQVLogic/Scripts/Ctrlscriptlua.h>
#include <QXMQVLogic/Scripts/Ctrlscriptluatrigger.h>
#include <QXMQVLogic/Selectors/Ctrllogicselector.h>
#include <QXMQVLogic/Selectors/Ctrlselector.h>
#include <QXMQVLogic/Selectors/Ctrlselsourceitems.h>
#include <QXMQVLogic/Selectors/Ctrlselsourcelist.h>
#include <QXMQVLogic/Snapshots/Ctrlchmapping.h>
#include <QXMQVLogic/Snapshots/Ctrlchsnappos.h>
#include <QXMQVLogic/Snapshots/Ctrlchsnaps.h>
#include <QXMQVLogic/Snapshots/Ctrlmxsnaps.h>
#include <QXMQVLogic/Tft/CtrlTFTViews.h>
#include <QXMQVLogic/Views/EditControllerCategory.h>
#include <QXMQVLogic/Views/EditControllerClipboardQVData.h>
#include <QXMQVLogic/Views/EditControllerHistoryEdit.h>
#include <QXMQVLogic/Views/EditControllerMessages.h>
#include <QXMQVLogic/Views/EditControllerObjGroups.h>
#include <QXMQVLogic/Views/EditControllerPropMan.h>
#include <QXMQVLogic/Wizard/EditControllerWizard.h>
#include <QXMUtil/App/QXMApp.h>

namespace Qvlogic_ns {

namespace {

/// Tells the application's window about a controller that no container holds; nothing while
/// no application exists (start-up, shut-down, tests without one).
void AnnounceToApplication(Platform::UINT message, Qxm_ctrls::IQXMEditController* controller)
{
    // Asked for anew on each call and not kept, since the application can appear after the first
    // controllers and be gone before the last ones.
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    // An application object without a window handle counts as no application, as there is nothing
    // to send the message to. The controller is then created or destroyed all the same, just
    // without a notice.
    if (!app || !app->GetHandle())
        return;
    (void)Platform::SendMessage(app->GetHandle(), message,
                                reinterpret_cast<Platform::WPARAM>(controller), 0);
}

}  // namespace

// Maps a type id to a new object of its class and does nothing else: no registration and no
// visualizer update, which are CreateController's part. The container and init are handed to the
// constructor unchecked, and the container may be null. The caller owns the result. A failed
// allocation throws, so null has just one meaning, that the id has no case. For example,
// 0x0112002E gives a TEditControllerFixedProcFct, while 0x0112002F gives null although the table
// names a class for it.
Qxm_ctrls::IQXMEditController*
TQVCtrlFactory::ConstructController(Qxm_ctrls::IQXMEC_Container* container,
                                    std::uint32_t typeID,
                                    const Bo_ns::TQXMEditCtrlBaseInit* init)
{
    // A class gets its case in the commit that brings it; until then its id constructs
    // nothing, like an id without a class.
    switch (typeID) {
    // The order of the cases has no effect and does not follow the ids. Two constants with the
    // same value would be rejected here as duplicate labels, which guards the ids used in this
    // switch against clashes, but not those without a case.
    case ECID_EditControllerQVBOBase:
        return new TEditControllerQVBOBase(container, init);
    case ECID_EditControllerPropMan:
        return new TEditControllerPropMan(container, init);
    case ECID_EditControllerObjGroups:
        return new TEditControllerObjGroups(container, init);
    case ECID_EditControllerMessages:
        return new TEditControllerMessages(container, init);
    case ECID_EditControllerHistoryEdit:
        return new TEditControllerHistoryEdit(container, init);
    case ECID_EditControllerQVIOUnit:
        return new TEditControllerQVIOUnit(container, init);
    case ECID_EditControllerConsoles:
        return new TEditControllerConsoles(container, init);
    case ECID_EditControllerConsoleUnit:
        return new TEditControllerConsoleUnit(container, init);
    // TEditControllerValidation answers this id as well, so an id read from a live controller and
    // passed back in here does not necessarily give an object of the same class.
    case ECID_EditControllerClipboardQVData:
        return new TEditControllerClipboardQVData(container, init);
    case ECID_EditControllerCategory:
        return new TEditControllerCategory(container, init);
    case ECID_EditControllerFaderChs:
        return new TEditControllerFaderChs(container, init);
    case ECID_EditControllerChAssFCh:
        return new TEditControllerChAssFCh(container, init);
    case ECID_EditControllerChAssFader:
        return new TEditControllerChAssFader(container, init);
    case ECID_EditControllerPGMRules:
        return new TEditControllerPGMRules(container, init);
    case ECID_EditControllerGlobalRes:
        return new TEditControllerGlobalRes(container, init);
    case ECID_EditControllerGlobalResSub:
        return new TEditControllerGlobalResSub(container, init);
    case ECID_EditControllerChSnap:
        return new TEditControllerChSnap(container, init);
    case ECID_EditControllerChSnapPos:
        return new TEditControllerChSnapPos(container, init);
    case ECID_EditControllerChMapping:
        return new TEditControllerChMapping(container, init);
    case ECID_EditControllerMxSnap:
        return new TEditControllerMxSnap(container, init);
    case ECID_EditControllerMixerRestriction:
        return new TEditControllerMixerRestriction(container, init);
    case ECID_EditControllerMixing:
        return new TEditControllerMixing(container, init);
    case ECID_EditControllerTFTViews:
        return new TEditControllerTFTViews(container, init);
    case ECID_EditControllerTalkback:
        return new TEditControllerTalkback(container, init);
    case ECID_EditControllerTimer:
        return new TEditControllerTimer(container, init);
    case ECID_EditControllerKeys:
        return new TEditControllerKeys(container, init);
    case ECID_EditControllerVirtualKey:
        return new TEditControllerVirtualKey(container, init);
    case ECID_EditControllerPotentiometer:
        return new TEditControllerPotentiometer(container, init);
    case ECID_EditControllerPotCtrl:
        return new TEditControllerPotCtrl(container, init);
    case ECID_EditControllerDisplay:
        return new TEditControllerDisplay(container, init);
    case ECID_EditControllerDisplayLine:
        return new TEditControllerDisplayLine(container, init);
    case ECID_EditControllerFEFunctionSet:
        return new TEditControllerFEFunctionSet(container, init);
    case ECID_EditControllerLogicFct:
        return new TEditControllerLogicFct(container, init);
    case ECID_EditControllerLogicFctSrc:
        return new TEditControllerLogicFctSrc(container, init);
    case ECID_EditControllerDownmix:
        return new TEditControllerDownmix(container, init);
    case ECID_EditControllerFixedProc:
        return new TEditControllerFixedProc(container, init);
    case ECID_EditControllerSwInserts:
        return new TEditControllerSwInserts(container, init);
    case ECID_EditControllerLevelDetect:
        return new TEditControllerLevelDetect(container, init);
    case ECID_CtrlHWPartsTree:
        return new TCtrlHWPartsTree(container, init);
    case ECID_EditControllerClockLogic:
        return new TEditControllerClockLogic(container, init);
    case ECID_EditControllerLogicDelay:
        return new TEditControllerLogicDelay(container, init);
    case ECID_EditControllerSelLogic:
        return new TEditControllerSelLogic(container, init);
    case ECID_EditControllerSelector:
        return new TEditControllerSelector(container, init);
    case ECID_EditControllerSelSrcList:
        return new TEditControllerSelSrcList(container, init);
    case ECID_EditControllerSelSourceItems:
        return new TEditControllerSelSourceItems(container, init);
    case ECID_EditControllerInputPool:
        return new TEditControllerInputPool(container, init);
    case ECID_EditControllerControlLink:
        return new TEditControllerControlLink(container, init);
    case ECID_EditControllerControlLinkCondition:
        return new TEditControllerControlLinkCondition(container, init);
    case ECID_EditControllerChParamDefault:
        return new TEditControllerChParamDefault(container, init);
    case ECID_EditControllerAutoMixGroup:
        return new TEditControllerAutoMixGroup(container, init);
    case ECID_EditControllerAudioSourceMC:
        return new TEditControllerAudioSourceMC(container, init);
    case ECID_EditControllerDevice:
        return new TEditControllerDevice(container, init);
    case ECID_EditControllerVMixers:
        return new TEditControllerVMixers(container, init);
    case ECID_EditControllerDeviceLinks:
        return new TEditControllerDeviceLinks(container, init);
    case ECID_EditControllerDeviceLinkPortsTree:
        return new TEditControllerDeviceLinkPortsTree(container, init);
    case ECID_CtrlPotSourceTree:
        return new TCtrlPotSourceTree(container, init);
    case ECID_EditControllerGlobalPot:
        return new TEditControllerGlobalPot(container, init);
    case ECID_EditControllerAuthGroup:
        return new TEditControllerAuthGroup(container, init);
    case ECID_EditControllerUser:
        return new TEditControllerUser(container, init);
    case ECID_EditControllerWizard:
        return new TEditControllerWizard(container, init);
    case ECID_EditControllerDSPPluginsLayer:
        return new TEditControllerDSPPluginsLayer(container, init);
    // This label must stay the constant that the class declares as its ControllerTypeID. With
    // another one, asking for the class by its own id would give a different controller or null.
    case ECID_EditControllerFixedProcFct:
        return new TEditControllerFixedProcFct(container, init);
    case ECID_EditControllerFixedInsert:
        return new TEditControllerFixedInsert(container, init);
    case ECID_EditControllerScript:
        return new TEditControllerScript(container, init);
    case ECID_EditControllerScriptLUA:
        return new TEditControllerScriptLUA(container, init);
    case ECID_EditControllerScriptLUATrigger:
        return new TEditControllerScriptLUATrigger(container, init);
    case ECID_EditControllerOutputFct:
        return new TEditControllerOutputFct(container, init);
    case ECID_EditControllerOutputFctConds:
        return new TEditControllerOutputFctConds(container, init);
    case ECID_EditControllerMuteLogic:
        return new TEditControllerMuteLogic(container, init);
    case ECID_EditControllerCombiLogic:
        return new TEditControllerCombiLogic(container, init);
    case ECID_EditControllerSnapshotLogic:
        return new TEditControllerSnapshotLogic(container, init);
    case ECID_EditControllerLogicMonitor:
        return new TEditControllerLogicMonitor(container, init);
    case ECID_EditControllerLogicMonitorSet:
        return new TEditControllerLogicMonitorSet(container, init);
    case ECID_EditControllerSuperOutputFct:
        return new TEditControllerSuperOutputFct(container, init);
    case ECID_EditControllerSOFInput:
        return new TEditControllerSOFInput(container, init);
    case ECID_EditControllerSOFConds:
        return new TEditControllerSOFConds(container, init);
    // Ends here for ids without a class, ids whose class is constructed elsewhere and numbers
    // outside the factory's range alike. The range is not tested beforehand, so no id is an error,
    // only a null result.
    default:
        return nullptr;
    }
}

// Returns a controller that is ready and registered, or null if the id constructs nothing. The
// caller has to hand it back to DestroyController with the same container, because the factory
// does not remember where it was registered.
Qxm_ctrls::IQXMEditController*
TQVCtrlFactory::CreateController(Qxm_ctrls::IQXMEC_Container* container,
                                 std::uint32_t typeID,
                                 const Bo_ns::TQXMEditCtrlBaseInit* init)
{
    // With a null result nothing has been registered or announced yet, so the early return leaves
    // nothing to undo.
    Qxm_ctrls::IQXMEditController* controller = ConstructController(container, typeID, init);
    if (!controller)
        return nullptr;
    // Comes before the registration, so that the container or the application's window, which may
    // use the controller as soon as it hears of it, meets one whose visualizer has already been
    // updated.
    controller->UpdateVisualizer();
    if (container)
        (void)container->AddController(controller);
    else
        AnnounceToApplication(Qxm_ctrls::QXM_WM_EC_CREATED, controller);
    // The pointer is returned whatever AddController answered or whether an application was there
    // to be told, so a non-null result says that the controller exists, not that somebody took
    // note of it.
    return controller;
}

// Returns true if the controller was deleted; every pointer to it is then dangling. On false
// nothing has happened: no container or window was told, and the controller, if there was one,
// still exists and remains the caller's. Passing null for a controller that was added to a
// container would skip RemoveController and leave the container with a pointer to a deleted
// object.
bool TQVCtrlFactory::DestroyController(Qxm_ctrls::IQXMEC_Container* container,
                                       Qxm_ctrls::IQXMEditController* controller)
{
    // Fetched first because both the edit mode and the deletion need the implementation base, not
    // the interface. A null controller gives a null base, so the one test below covers both cases.
    Qxm_ctrls::TQXMEditControllerBase* base =
        controller ? controller->AsEditControllerBase() : nullptr;
    // Tested before anything is deregistered. Otherwise a controller without this base would be
    // taken out of its container and then not deleted.
    if (!base)
        return false;
    // The application forgets the controller before it is gone (the message is sent, not
    // posted).
    if (container)
        (void)container->RemoveController(controller);
    else
        AnnounceToApplication(Qxm_ctrls::QXM_WM_EC_DESTROYED, controller);
    // Needs the live object, so it has to come before the delete. By now the controller is
    // deregistered, so leaving the edit mode happens when its container or the application has
    // already let go of it.
    base->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    // Runs the derived class's destructor as well, since the destructors are virtual:
    // TEditControllerFixedProcFct, for one, overrides it.
    delete base;
    return true;
}

// Makes an empty container that belongs to the caller and is to be given back through
// DestroyContainer. The control handle is ignored, so the container is not tied to a control here,
// and two calls with the same handle give two separate containers.
Qxm_ctrls::IQXMEC_Container*
TQVCtrlFactory::CreateContainer(Platform::Ui::TControlHandle /*control*/)
{
    // DestroyContainer casts to exactly this class. If another one is created here that does not
    // derive from it, the cast has to change too, or such containers would never be deleted.
    return new Qxm_ctrls::TQXMECContainerBase();
}

// Deletes a container made by CreateContainer. The caller's pointer is invalid afterwards, and so
// is the container argument that DestroyController would need, so controllers that are to be
// destroyed with this container have to go first.
void TQVCtrlFactory::DestroyContainer(Qxm_ctrls::IQXMEC_Container* container)
{
    // The cast gives null for a null pointer and for a container of an unrelated class, and
    // deleting null does nothing. Both calls therefore end quietly, and a foreign container stays
    // with its owner.
    delete dynamic_cast<Qxm_ctrls::TQXMECContainerBase*>(container);
}

}  // namespace Qvlogic_ns
