/*
 * Hosts the project-wide settings pages behind one tab bar. The constructor builds the outer
 * panel, the tab bar and the page area and hands the last two to FManager. The pages are merely
 * named here, as frame classes with captions that FillSubFrameList adds to the list it is given.
 * The user level is read during that call, so a later change of level shows once the list is
 * filled again.
 */
#include "GeneralSettingsFrame.h"

#include <QXMData/Core/BlockObject.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <Quorvel/Frames/Device/LocationFrm.h>
#include <Quorvel/Frames/SubFrameList.h>
#include <Quorvel/Frames/Tft/FontInfoFrm.h>
#include <Quorvel/FunctionFrames/ColorCodeFrame.h>
#include <Quorvel/Panes/TagEditFrm.h>
#include <Quorvel/SystemFrames/CategoryFrame.h>
#include <Quorvel/SystemFrames/FilesFrame.h>

#include <QTabBar>

namespace Quorvel_ns {

namespace {

constexpr std::uint32_t SettingsSelectLogFlags = 0x1005;

// A missing application object gives false, the same answer as level 0.
bool ExpertUser()
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    return app && app->GetQXMMode() > 0;
}

}  // namespace

// The panel comes first because the tab bar and the page area are its children, and FManager last
// because it takes both pointers.
TGeneralSettingsFrm::TGeneralSettingsFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TGeneralSettingsFrm)
    , Panel1(new QWidget(this))
    , GeneralSettingTabControl(new QTabBar(Panel1))
    , MainTabPanel(new QWidget(Panel1))
    , FManager(this, u"GeneralSettings", GeneralSettingTabControl, MainTabPanel)
{
    setObjectName(QStringLiteral("GeneralSettingsFrm"));
    Panel1->setObjectName(QStringLiteral("Panel1"));
    GeneralSettingTabControl->setObjectName(QStringLiteral("GeneralSettingTabControl"));
    GeneralSettingTabControl->setExpanding(false);
    MainTabPanel->setObjectName(QStringLiteral("MainTabPanel"));
    LayOutSubFrameTabs(*this, *Panel1, *GeneralSettingTabControl, *MainTabPanel);
    (void)SetCaption(u"General Project Settings");
}

TGeneralSettingsFrm::~TGeneralSettingsFrm() = default;

void TGeneralSettingsFrm::FillSubFrameList(TSubFrameList& list)
{
    list.Add(FrameClass_TFontInfoFrm, u"Fonts");
    list.Add(FrameClass_TColorCodeFrm, u"Colors");
    list.Add(FrameClass_TTObjectTagFrm, u"Object Tags");
    list.Add(FrameClass_TLocationFrm, u"Locations");
    list.Add(FrameClass_TFilesFrm, u"Resource Files");
    // At level 0 the call adds five pages; at level 1 or above this one follows as the sixth.
    if (ExpertUser())
        list.Add(FrameClass_TCategoryFrm, u"Categories");
}

void TGeneralSettingsFrm::SelectObject(Bo_ns::IBlockObject* object)
{
    // GetClassName below is called on the object itself, so this check has to pass first;
    // otherwise nothing is logged.
    if (!Bo_ns::IBlockObject::IsBlockObject(object))
        return;
    Qxminfo_ns::LogMessage(SettingsSelectLogFlags, u"%S - %s", "TGeneralSettingsFrm::SelectObject",
                           object->GetClassName());
}

const Qvd_ns::TQVFrameClass FrameClass_TGeneralSettingsFrm{u"TGeneralSettingsFrm",
                                                           &CreateFrameOf<TGeneralSettingsFrm>};

}  // namespace Quorvel_ns
