// The device-user list: its context, its limit, which actions the limit and the clipboard
// leave enabled, and the group assignment of the selected users.

#include "EditControllerUser.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditClipboardIntf.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/Administration.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVLogic/Base/ElementTexts.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

TEditControllerUser::TEditControllerUser(IQXMEC_Container* owner,
                                         const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    for (const TQXMEditControllerAction action :
         {ecaAdd, ecaCopy, ecaDelete, ecaPaste, ecaDeleteKey, ecaMultiSelect, ecaReorder,
          SetAuthGroupAction})
        FEnabledActions.Include(action);
}

TEditControllerUser::~TEditControllerUser() = default;

std::uint32_t TEditControllerUser::GetControllerTypeID() const
{
    return ControllerTypeID;
}

UString TEditControllerUser::GetElementTypeName()
{
    return u"User";
}

bool TEditControllerUser::ResolveContext(Bo_ns::IBlockObject*& context,
                                         TQXMEditControllerBase* /*remote*/)
{
    Qvd_ns::IQVProject* project = GetActiveProject();
    Qvd_ns::IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    Qvd_ns::IAdministration* administration = global ? global->GetAdministration() : nullptr;
    // If any link from the project to its administration is missing, the caller's context stays
    // untouched and the result is false.
    if (!administration)
        return false;
    context = administration->GetDeviceUsers().AsVector();
    return true;
}

// Works back from the context set earlier to the administration that owns the list, and reads the
// user limit from there. Every step tolerates null; without an owner the limit becomes 0, so
// HasRoom refuses both adding and pasting.
bool TEditControllerUser::InitContext(TQXMEditControllerBase* /*remote*/)
{
    FUsers = dynamic_cast<Bo_ns::IBOBaseVector*>(FContext);
    Bo_ns::IBlockObject* block = FUsers ? FUsers->GetBlockObject() : nullptr;
    FAdministration = block ? dynamic_cast<Qvd_ns::IAdministration*>(block->GetParent()) : nullptr;
    Qvd_ns::IQVObject* owner = FAdministration ? FAdministration->AsQVO() : nullptr;
    FMaxUsers = owner ? owner->GetConst(LimitName, nullptr, 0) : 0;
    return true;
}

void TEditControllerUser::InitOptions()
{
    FUndoActions.Include(SetAuthGroupAction);
}

bool TEditControllerUser::HasRoom() const
{
    // Strictly less, so that there is room for at least one more user: with a limit of 10, a list
    // of 9 has room and a list of 10 has none. A missing list has no room either.
    return FUsers && static_cast<std::int64_t>(FUsers->Size()) < FMaxUsers;
}

bool TEditControllerUser::IsActionEnabled(TQXMEditControllerAction& actionID,
                                          TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case ecaAdd:
        return HasRoom();
    case ecaCopy:
    case ecaDelete:
    case SetAuthGroupAction:
        return GetSelectedCount() > 0;
    case ecaPaste: {
        // The room test comes first, so a full list refuses the paste without refreshing the
        // clipboard state.
        if (!HasRoom() || !UpdateClipboardState())
            return false;
        // A cut from this very list would only come back to where it is.
        Bo_ns::IQXMEditClipboard* clipboard = GetClipboard();
        // Both conditions must hold to refuse. Users copied from this list can be pasted back as
        // duplicates, and users cut from another list can be moved here.
        return !(clipboard && clipboard->GetMode() == ecaCut
                 && clipboard->GetSourceContext() == FContext);
    }
    case ecaDeleteKey:
    case ecaMultiSelect:
    case ecaReorder:
        return true;
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

UString TEditControllerUser::GetElementText(Bo_ns::IQXMEditObject* object,
                                            std::int32_t column,
                                            std::int32_t& /*index*/)
{
    return NumberedLabelText(*this, object, column);
}

bool TEditControllerUser::HasClipboardContent(Bo_ns::IBlockObject* context)
{
    // The base check has to stay first, because the clipboard is dereferenced below without a null
    // test of its own.
    if (!TEditControllerQVBOBase::HasClipboardContent(context))
        return false;
    const Platform::TGUID* classID = GetClipboard()->GetClassID();
    // Narrows the base answer to device users: content of another class, or without a class ID,
    // does not count as pasteable here.
    return classID && *classID == Qvd_ns::ClassID_TDeviceUser;
}

// The null handlers leave these actions without a callback of their own, and the shortcuts combine
// the Ctrl flag with the key's character. The group assignment gets no entry here, although
// DoOnAction carries it out.
void TEditControllerUser::InitActions()
{
    using Platform::Ui::scCtrl;
    (void)AddAction(ecaAdd, u"ECA_ADD", u"Add", nullptr, 0, u"");
    (void)AddAction(ecaDelete, u"ECA_DEL", u"Remove", nullptr, 0, u"");
    (void)AddAction(ecaCut, u"ECA_CUT", u"Cut", nullptr, scCtrl | u'X', u"");
    (void)AddAction(ecaCopy, u"ECA_COPY", u"Copy", nullptr, scCtrl | u'C', u"");
    (void)AddAction(ecaPaste, u"ECA_PASTE", u"Paste", nullptr, scCtrl | u'V', u"");
}

bool TEditControllerUser::DoOnAction(TQXMEditControllerAction actionID,
                                     TQXMEditCtrlDragObject* params,
                                     bool& handled,
                                     bool& updateView)
{
    // Only the group assignment is carried out here; all other actions keep the base behaviour,
    // including how the two output flags are set.
    if (actionID != SetAuthGroupAction)
        return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
    handled = true;
    // Writes the "AuthGroup" property of the objects carried by the parameters. The view is asked
    // to update only if something changed, while the action counts as handled either way.
    const bool changed = AssignProperty(params, actionID, u"AuthGroup");
    updateView = changed;
    return changed;
}

}  // namespace Qvlogic_ns
