#include "AdministrationFrame.h"

#include <Quorvel/Frames/SubFrameList.h>
#include <Quorvel/SystemFrames/GlobalAuthFrame.h>
#include <Quorvel/SystemFrames/UserFrame.h>

#include <QTabBar>

namespace Quorvel_ns {

TAdministrationFrm::TAdministrationFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TAdministrationFrm)
    , Panel1(new QWidget(this))
    , AdminTabControl(new QTabBar(Panel1))
    , Panel2(new QWidget(Panel1))
    , FManager(this, u"Administration", AdminTabControl, Panel2)
{
    setObjectName(QStringLiteral("AdministrationFrm"));
    Panel1->setObjectName(QStringLiteral("Panel1"));
    AdminTabControl->setObjectName(QStringLiteral("AdminTabControl"));
    AdminTabControl->setExpanding(false);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    LayOutSubFrameTabs(*this, *Panel1, *AdminTabControl, *Panel2);
}

TAdministrationFrm::~TAdministrationFrm() = default;

void TAdministrationFrm::FillSubFrameList(TSubFrameList& list)
{
    list.Add(FrameClass_TGlobalAuthFrm, u"Authorisation");
    list.Add(FrameClass_TUserFrm, u"User Accounts");
}

void TAdministrationFrm::InitFrame()
{
    (void)SetCaption(u"Administration");
}

const Qvd_ns::TQVFrameClass FrameClass_TAdministrationFrm{u"TAdministrationFrm",
                                                          &CreateFrameOf<TAdministrationFrm>};

}  // namespace Quorvel_ns
