/*
 * Joins a two-column list and the controller that edits it in one borderless widget. The list is
 * built first, its control handle goes into the init data, and the controller takes the address of
 * that data, so the member order in the class must stay as it is. Selection changes leave through
 * a callback the owner may replace.
 */
#include "FlexKeyPosFrm.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/ObjectsList.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QVBoxLayout>

namespace Quorvel_ns {

TFlexKeyPosFrm::TFlexKeyPosFrm(QWidget* parent, Qxm_ctrls::IQXMEC_Container* container)
    : QWidget(parent)
    , VSTFlexKeyPosBtns(
          CreateElementList(this, "VSTFlexKeyPosBtns", {u"Flexible Key", u"TFT Button"}))
    , FInit(PlatformQt::ToControlHandle(VSTFlexKeyPosBtns))
    , FController(container, &FInit)
{
    setObjectName(QStringLiteral("FlexKeyPosFrm"));
    VSTFlexKeyPosBtns->SetColumn(0, VSTFlexKeyPosBtns->ColumnText(0), 100,
                                 VSTFlexKeyPosBtns->ColumnOptions(0));
    VSTFlexKeyPosBtns->SetColumn(1, VSTFlexKeyPosBtns->ColumnText(1), 300,
                                 VSTFlexKeyPosBtns->ColumnOptions(1));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(VSTFlexKeyPosBtns, 1);
    // The callback is read at each selection change, so an owner can set or clear it long after
    // construction.
    FController.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList&) {
        if (OnSelectionChange)
            OnSelectionChange();
    });
}

TFlexKeyPosFrm::~TFlexKeyPosFrm()
{
    // The controller outlives this body as a member, so its links are cut first.
    FController.SetOnMultiSelect(nullptr);
    FController.SetECSelect(nullptr);
}

void TFlexKeyPosFrm::Follow(Qxm_ctrls::TQXMEditControllerBase* viewController)
{
    FController.SetECSelect(viewController);
}

}  // namespace Quorvel_ns
