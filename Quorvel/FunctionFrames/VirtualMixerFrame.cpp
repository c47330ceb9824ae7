/*
 * Shows the pages of a virtual mixer behind one tab bar and turns to the page that fits an object
 * selected elsewhere. The constructor hands the tab bar and Panel2 to FManager, FillSubFrameList
 * supplies the pages, and SelectObject maps an object to a page index and lets FManager switch to
 * it. The page constants of the class are positions in that list, so the list's order,
 * VirtualMixerPageOf and SwitchText have to agree. The caption comes from the mixer that
 * TreeVirtualMixer returns, not from the object passed to SelectObject.
 */
#include "VirtualMixerFrame.h"

#include <Platform/Base/Exception.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Logic/SnapshotLogic.h>
#include <QXMQVData/Mixers/MixerTimer.h>
#include <QXMQVData/Mixers/SumBus.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <Quorvel/Frames/Dsp/DefaultParamFrm.h>
#include <Quorvel/Frames/Lists/LumiFrm.h>
#include <Quorvel/Frames/SubFrameList.h>
#include <Quorvel/FunctionFrames/AuthorisationFrame.h>
#include <Quorvel/FunctionFrames/AutoMixFrame.h>
#include <Quorvel/FunctionFrames/FixedInsertFrame.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>
#include <Quorvel/FunctionFrames/MixerOptionsFrame.h>
#include <Quorvel/FunctionFrames/MixingFrame.h>
#include <Quorvel/FunctionFrames/PGMRoutingFrame.h>
#include <Quorvel/FunctionFrames/SnapshotOptionsFrame.h>
#include <Quorvel/LogicFrames/CombiLogicFrame.h>
#include <Quorvel/LogicFrames/SnapshotLogicFrame.h>
#include <Quorvel/LogicFrames/TimerFrame.h>

#include <QTabBar>

#include <exception>

namespace Quorvel_ns {

namespace {

constexpr std::uint32_t SelectObjectLogFlags = 0x1004;
constexpr char SourceName[] = "VirtualMixerFrame";
constexpr char SelectObjectName[] = "TVirtualMixerFrm::SelectObject";
constexpr const char* SwitchTexts[] = {"SubFrameManager.SwitchFrame(0)",
                                       "SubFrameManager.SwitchFrame(5)",
                                       "SubFrameManager.SwitchFrame(8)"};

// Any page other than the mixing and timers pages gets the text for 8. A further page returned by
// VirtualMixerPageOf needs its own case here, or the error record names the wrong call.
const char* SwitchText(int page)
{
    return page == TVirtualMixerFrm::MixingPage   ? SwitchTexts[0]
           : page == TVirtualMixerFrm::TimersPage ? SwitchTexts[1]
                                                  : SwitchTexts[2];
}

}  // namespace

// The casts decide, so a derived class lands on the page of its base, and null falls through to
// -1.
int VirtualMixerPageOf(Bo_ns::IBlockObject* object)
{
    // A clean-feed bus is a sum bus.
    if (dynamic_cast<Qvd_ns::TSumBus*>(object))
        return TVirtualMixerFrm::MixingPage;
    if (dynamic_cast<Qvd_ns::TSnapshotLogic*>(object))
        return TVirtualMixerFrm::SnapshotLogicsPage;
    if (dynamic_cast<Qvd_ns::TMixerTimer*>(object))
        return TVirtualMixerFrm::TimersPage;
    return -1;
}

Platform::UString VirtualMixerCaption(Bo_ns::IBlockObject* mixer)
{
    auto* object = dynamic_cast<Qvd_ns::IQVObject*>(mixer);
    Qvd_ns::IBaseDevice* device = object ? object->GetDevice() : nullptr;
    Qvd_ns::IQVObject* deviceObject = device ? device->AsQVO() : nullptr;
    // Covers a null mixer, one without a device and a device without an object in one test. Past
    // it, object is known to be non-null as well.
    if (!deviceObject)
        return {};
    const Bo_ns::TQXMEditObject* edit = object->AsEditObject();
    return Platform::Format(u"%s \"%s\", %s", device->DeviceTypeName(), deviceObject->GetInfoText(),
                            edit ? edit->GetLabel() : Platform::UString());
}

// FManager is declared last in the class, so the tab bar and the panel it receives are already
// built when it is initialised.
TVirtualMixerFrm::TVirtualMixerFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TVirtualMixerFrm)
    , Panel1(new QWidget(this))
    , MixerTabControl(new QTabBar(Panel1))
    , Panel2(new QWidget(Panel1))
    , FManager(this, u"VMixer", MixerTabControl, Panel2)
{
    setObjectName(QStringLiteral("VirtualMixerFrm"));
    Panel1->setObjectName(QStringLiteral("Panel1"));
    MixerTabControl->setObjectName(QStringLiteral("MixerTabControl"));
    // Twelve tabs scroll in a narrow frame rather than forcing the editor area wide.
    MixerTabControl->setUsesScrollButtons(true);
    MixerTabControl->setExpanding(false);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    LayOutSubFrameTabs(*this, *Panel1, *MixerTabControl, *Panel2);
}

TVirtualMixerFrm::~TVirtualMixerFrm() = default;

// The position of an entry is its page index: Timers is 5 and Snapshot Logics 8. An entry inserted
// ahead of Timers would move it to 6 while TimersPage stayed 5, so new pages go at the end or the
// constants change too.
void TVirtualMixerFrm::FillSubFrameList(TSubFrameList& list)
{
    list.Add(FrameClass_TMixingFrm, u"Mixing Functions");
    list.Add(FrameClass_TAutoMixFrm, u"Automix");
    list.Add(FrameClass_TPGMRoutingFrm, u"PGM Routing Rules");
    list.Add(FrameClass_TMixerOptionsFrm, u"Operation Mode");
    list.Add(FrameClass_TSnapshotOptionsFrm, u"Snapshot Options");
    list.Add(FrameClass_TTimerFrm, u"Timers");
    list.Add(FrameClass_TFixedInsertFrm, u"Fixed Inserts");
    list.Add(FrameClass_TAuthorisationFrm, u"Authorisation");
    list.Add(FrameClass_TSnapshotLogicFrm, u"Snapshot Logics");
    list.Add(FrameClass_TDefaultParamFrm, u"Channel Parameter Defaults");
    list.Add(FrameClass_TCombiLogicFrm, u"Combined Logics");
    list.Add(FrameClass_TLumiFrm, u"Console illumination");
}

void TVirtualMixerFrm::SelectObject(Bo_ns::IBlockObject* object)
{
    // Has to come first, since the log call and the casts below already access the object.
    if (!Bo_ns::IBlockObject::IsBlockObject(object))
        return;
    Qxminfo_ns::LogMessage(SelectObjectLogFlags, u"TVirtualMixerFrm::SelectObject: %s",
                           object->GetClassName());
    const int page = VirtualMixerPageOf(object);
    if (page < 0)
        return;
    // Built ahead of the try block so that the handler can still reach it, with the text of the
    // call about to be made.
    Qxmutil_ns::TQXMExceptionStruct record(SourceName, SelectObjectName, __LINE__,
                                           SwitchText(page));
    try {
        FManager.SwitchFrame(page);
    } catch (...) {
        (void)Qxmutil_ns::ReportAssertion(std::current_exception(), record);
        // Whatever type was thrown, the caller sees a Platform::Exception with the record's text.
        throw Platform::Exception(record.ReportText);
    }
}

void TVirtualMixerFrm::InitFrame()
{
    // The frame also shows for objects below the mixer.
    (void)SetCaption(VirtualMixerCaption(TreeVirtualMixer()));
}

const Qvd_ns::TQVFrameClass FrameClass_TVirtualMixerFrm{u"TVirtualMixerFrm",
                                                        &CreateFrameOf<TVirtualMixerFrm>};

}  // namespace Quorvel_ns
