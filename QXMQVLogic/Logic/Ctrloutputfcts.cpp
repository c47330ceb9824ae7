/*
 * Feeds a table of fixed settings to the shared element list controller and adds two stereo
 * actions on top of it. Action handlers capture the controller and call its methods; those that
 * lengthen the list check the limit first, and the stereo ones then pass a pairing function to the
 * base, which does the edit. IsActionEnabled answers for Cut and the stereo actions itself and
 * leaves the other ids to the base.
 */
#include "Ctrloutputfcts.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMQVData/Logic/OutputFct.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVLogic/Logic/OutputFctPairs.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;

namespace {

constexpr TQXMEditControllerAction OutputFctSupportedActions[] = {1,  3,  4,  7,   50,
                                                                  52, 53, 54, 109, 110};

const TElementListMembers& OutputFctMembers()
{
    // Built on the first call and alive until the program ends, so the reference handed to the
    // base constructor does not dangle.
    static const TElementListMembers members{
        .ControllerTypeID = ECID_EditControllerOutputFct,
        .SupportedActions = OutputFctSupportedActions,
        .LimitName = u"RESOURCE.MAX_OUTPUT_FCTS",
        .LimitSource = TElementLimitSource::elsOwner,
        .ElementTypeName = u"Output Function",
        .CaptionEnding = u", Output Functions",
        .RenumberOption = 1,
        .ClipboardClass = &Qvd_ns::ClassID_TOutputFct,
    };
    return members;
}

}  // namespace

TEditControllerOutputFct::TEditControllerOutputFct(IQXMEC_Container* owner,
                                                   const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerElementList(owner, init, OutputFctMembers())
{}

Platform::UString TEditControllerOutputFct::GetCaption()
{
    return GetOwnerObject() ? TEditControllerElementList::GetCaption()
                            : Platform::UString(u"(no context)");
}

void TEditControllerOutputFct::InitActions()
{
    // Runs first so that the base's own actions are added ahead of the two stereo ones.
    TEditControllerElementList::InitActions();
    (void)AddAction(
        CopyRightAction, u"ECA_COPY_LTOR", u"Make right Ch OF from previous",
        [this](Platform::Ui::TAction*) { MakeRightFromPrevious(); }, 0, u"");
    (void)AddAction(
        NewRightAction, u"ECA_NEW_LTOR", u"Add right Ch OF from this",
        [this](Platform::Ui::TAction*) { AddRightFromThis(); }, 0, u"");
}

bool TEditControllerOutputFct::IsActionEnabled(TQXMEditControllerAction& actionID,
                                               TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case ecaCut:
        return false;
    // Index 0 has no previous element to copy from; with index 1 selected, element 0 becomes the
    // left channel.
    case CopyRightAction:
        return GetSelectedCount() == 1 && GetSelectedIndex() > 0;
    // The limit is not consulted here: at the limit the action stays enabled and AddRightFromThis
    // tells the user.
    case NewRightAction:
        return GetSelectedCount() == 1;
    default:
        return TEditControllerElementList::IsActionEnabled(actionID, params);
    }
}

TEditControllerElementList::TActionHandler TEditControllerOutputFct::GetAddHandler()
{
    return [this] { AddOutputFct(); };
}

void TEditControllerOutputFct::AddOutputFct()
{
    if (BelowLimit())
        (void)PerformAction(ecaAdd, nullptr);
    else
        ShowOutputFctLimitReached();
}

void TEditControllerOutputFct::AddRightFromThis()
{
    // Tested before the selection, so a full list brings the message whatever is selected.
    if (!BelowLimit()) {
        ShowOutputFctLimitReached();
        return;
    }
    // The cast only tests the selection; without an output function selected nothing happens.
    if (dynamic_cast<Qvd_ns::IOutputFct*>(GetFirstSelected()))
        AddRightChannel(TakeRightFromLeftAs<Qvd_ns::IOutputFct>, u"Insert right Channel OF");
}

void TEditControllerOutputFct::MakeRightFromPrevious()
{
    // Needs no limit check, since an existing element is changed and the list keeps its length.
    if (dynamic_cast<Qvd_ns::IOutputFct*>(GetFirstSelected()))
        MakeRightChannel(TakeRightFromLeftAs<Qvd_ns::IOutputFct>, u"Make to right Channel OF");
}

}  // namespace Qvlogic_ns
