/*
 * Presents the project's locations as an editable list with a fixed upper size. The constructor
 * switches on five actions, IsActionEnabled then answers for them from the current count and
 * selection, and InitActions gives the add and remove actions their texts. Row texts come from a
 * shared helper for numbered labels.
 */
#include "EditControllerLocation.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVLogic/Base/ElementTexts.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

TEditControllerLocation::TEditControllerLocation(IQXMEC_Container* owner,
                                                 const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    for (const TQXMEditControllerAction action :
         {ecaAdd, ecaDelete, ecaDeleteKey, ecaViewDrag, ecaReorder})
        FEnabledActions.Include(action);
}

TEditControllerLocation::~TEditControllerLocation() = default;

std::uint32_t TEditControllerLocation::GetControllerTypeID() const
{
    return ControllerTypeID;
}

UString TEditControllerLocation::GetCaption()
{
    return u"Location Manager";
}

UString TEditControllerLocation::GetElementTypeName()
{
    return u"Location";
}

bool TEditControllerLocation::IsActionEnabled(TQXMEditControllerAction& actionID,
                                              TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case ecaAdd:
        // The limit itself can be reached but not passed: with 199 locations adding is still
        // enabled and makes 200, and with 200 the test 200 < 200 fails and disables it.
        return GetContextList()->Count() < MaxLocations;
    case ecaDelete:
        return GetSelectedCount() > 0;
    case ecaDeleteKey:
    case ecaViewDrag:
    case ecaReorder:
        return true;
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

UString TEditControllerLocation::GetElementText(Bo_ns::IQXMEditObject* object,
                                                std::int32_t column,
                                                std::int32_t& /*index*/)
{
    return NumberedLabelText(*this, object, column);
}

void TEditControllerLocation::InitActions()
{
    (void)AddAction(ecaAdd, u"ECA_ADD", u"Add", nullptr, 0, u"");
    (void)AddAction(ecaDelete, u"ECA_DEL", u"Remove", nullptr, 0, u"");
}

}  // namespace Qvlogic_ns
