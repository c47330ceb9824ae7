#include "Ctrloutputfcts.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Logic/OutputFct.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;

namespace {

constexpr TQXMEditControllerAction OutputFctSupportedActions[] = {1,  3,  4,  7,   50,
                                                                  52, 53, 54, 109, 110};

const TElementListMembers& OutputFctMembers()
{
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
    case CopyRightAction:
        return GetSelectedCount() == 1 && GetSelectedIndex() > 0;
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

void TEditControllerOutputFct::ShowLimitReached()
{
    (void)Qvd_ns::ShowMessage(QV5_MSG_MAX_OUTPUT_FUNCTIONS, u"");
}

void TEditControllerOutputFct::AddOutputFct()
{
    if (BelowLimit())
        (void)PerformAction(ecaAdd, nullptr);
    else
        ShowLimitReached();
}

void TEditControllerOutputFct::AddRightFromThis()
{
    if (!BelowLimit()) {
        ShowLimitReached();
        return;
    }
    auto* left = dynamic_cast<Qvd_ns::IOutputFct*>(GetFirstSelected());
    if (!left)
        return;
    const std::int32_t leftIndex = GetSelectedIndex();
    LockGUI();
    if (FUndoManager)
        FUndoManager->BeginEditOperation();
    if (PerformAction(ecaAdd, nullptr)) {
        MoveSelection(leftIndex + 1);
        auto* right = dynamic_cast<Qvd_ns::IOutputFct*>(GetFirstSelected());
        if (right && right != left)
            right->TakeRFromL(left);
    }
    if (FUndoManager)
        FUndoManager->EndEditOperation(u"Insert right Channel OF");
    UpdateObjectsList();
    UnlockGUI();
}

void TEditControllerOutputFct::MakeRightFromPrevious()
{
    auto* selected = dynamic_cast<Qvd_ns::IOutputFct*>(GetFirstSelected());
    if (!selected)
        return;
    LockGUI();
    const std::int32_t index = GetSelectedIndex();
    if (FUndoManager)
        FUndoManager->BeginEditOperation();
    auto* previous = index > 0
                         ? dynamic_cast<Qvd_ns::IOutputFct*>(GetElementObject(nullptr, index - 1))
                         : nullptr;
    (void)ClearSelection(true);
    if (previous) {
        selected->TakeRFromL(previous);
        (void)SelectIndex(index);
    }
    if (FUndoManager)
        FUndoManager->EndEditOperation(u"Make to right Channel OF");
    UpdateObjectsList();
    UnlockGUI();
}

}  // namespace Qvlogic_ns
