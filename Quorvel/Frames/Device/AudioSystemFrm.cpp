/*
 * Shows a device's audio settings as a tab bar over a page area and turns to the tab that fits a
 * selected object. FillSubFrameList supplies the pages for FManager, which works on the tab bar
 * and panel built here. SelectObject asks AudioSystemPageOf for a tab index and passes it to
 * FManager. InitFrame sets the caption from the device the application reports for its selection.
 */
#include "AudioSystemFrm.h"

#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Audio/SwitchInsert.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Keys/Pot.h>
#include <QXMQVData/Keys/SoftPot.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Mixers/SelSource.h>
#include <QXMQVData/Mixers/Selector.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/Frames/Device/SynchronisationNetFrm.h>
#include <Quorvel/Frames/Lists/PotentiometerFrm.h>
#include <Quorvel/Frames/SubFrameList.h>
#include <Quorvel/FunctionFrames/InputPoolFrame.h>
#include <Quorvel/FunctionFrames/MonitorFunctionsFrame.h>
#include <Quorvel/FunctionFrames/SwitchInsertFrame.h>
#include <Quorvel/LogicFrames/MuteLogicFrame.h>
#include <Quorvel/LogicFrames/SelectorSourceListFrame.h>

#include <QTabBar>

namespace Quorvel_ns {

namespace {

constexpr std::uint32_t SelectObjectLogFlags = 0x1005;

}  // namespace

// Tests run top to bottom and the first matching type wins. Both pot classes share one page, and
// null or any other type gives -1.
int AudioSystemPageOf(Bo_ns::IBlockObject* object)
{
    if (!object)
        return -1;
    if (dynamic_cast<Qvd_ns::TSelector*>(object))
        return TAudioSystemFrm::SelectorsPage;
    if (dynamic_cast<Qvd_ns::TSelSource*>(object))
        return TAudioSystemFrm::SelectorSourcesPage;
    if (dynamic_cast<Qvd_ns::TSwitchInsert*>(object))
        return TAudioSystemFrm::SwitchableInsertsPage;
    if (dynamic_cast<Qvd_ns::TPot*>(object) || dynamic_cast<Qvd_ns::TSoftPot*>(object))
        return TAudioSystemFrm::PotentiometerPage;
    return -1;
}

// FManager receives the tab bar and the panel, so both must be declared before it in the class:
// members are constructed in declaration order.
TAudioSystemFrm::TAudioSystemFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TAudioSystemFrm)
    , AudioTabControl(new QTabBar(this))
    , Panel2(new QWidget(this))
    , FManager(this, u"AudioSystem", AudioTabControl, Panel2)
{
    setObjectName(QStringLiteral("AudioSystemFrm"));
    AudioTabControl->setObjectName(QStringLiteral("AudioTabControl"));
    // The toolkit's tab bar has one row: a narrow frame scrolls its tabs instead of wrapping
    // them, rather than forcing the editor area as wide as all seven.
    AudioTabControl->setUsesScrollButtons(true);
    AudioTabControl->setExpanding(false);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    LayOutSubFrameTabs(*this, *AudioTabControl, *Panel2);
}

TAudioSystemFrm::~TAudioSystemFrm() = default;

// The order of these calls must agree with the page constants in the header, which are zero-based
// positions in this list. TPotentiometerFrm is the fifth entry and so matches PotentiometerPage =
// 4; inserting a page above it means raising the constants of the pages that follow.
void TAudioSystemFrm::FillSubFrameList(TSubFrameList& list)
{
    list.Add(FrameClass_TMonitorFunctionsFrm, u"Selectors");
    list.Add(FrameClass_TSelectorSourceListFrm, u"Selector Source Lists");
    list.Add(FrameClass_TInputPoolFrm, u"Input Pools");
    list.Add(FrameClass_TSynchronisationNetFrm, u"Synchronisation");
    list.Add(FrameClass_TPotentiometerFrm, u"Potentiometer");
    list.Add(FrameClass_TMuteLogicFrm, u"Mute Logics");
    list.Add(FrameClass_TSwitchInsertFrm, u"Switchable Inserts");
}

// The call is logged before the page is chosen, so a null object or one without a page is logged
// too, null with an empty class name.
void TAudioSystemFrm::SelectObject(Bo_ns::IBlockObject* object)
{
    Qxminfo_ns::LogMessage(SelectObjectLogFlags, u"%S - %s",
                           Platform::UString(u"TAudioSystemFrm::SelectObject"),
                           object ? object->GetClassName() : Platform::UString());
    if (const int page = AudioSystemPageOf(object); page >= 0)
        FManager.SwitchFrame(page);
}

void TAudioSystemFrm::InitFrame()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    // Without an application or a selected device the caption stays as it was.
    if (Qvd_ns::IBaseDevice* device = app ? app->GetSelectedObjectDevice() : nullptr)
        (void)SetCaption(DeviceFrameCaption(*device) + u", Audio System");
}

const Qvd_ns::TQVFrameClass FrameClass_TAudioSystemFrm{u"TAudioSystemFrm",
                                                       &CreateFrameOf<TAudioSystemFrm>};

}  // namespace Quorvel_ns
