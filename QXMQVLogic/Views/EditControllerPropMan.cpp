#include "EditControllerPropMan.h"

#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>

namespace Qvlogic_ns {

TEditControllerPropMan::TEditControllerPropMan(Qxm_ctrls::IQXMEC_Container* owner,
                                               const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{}

TEditControllerPropMan::~TEditControllerPropMan() = default;

void TEditControllerPropMan::FillElementList(Bo_ns::TObjectsList* list,
                                             Bo_ns::TListObject* /*parent*/,
                                             std::int32_t /*level*/)
{
    auto* object = dynamic_cast<Bo_ns::IQXMEditObject*>(FContext);
    if (list && object)
        list->Add(Bo_ns::TListObject(object, 0, object->GetLabel(), 0));
}

std::uint32_t TEditControllerPropMan::GetControllerTypeID() const
{
    return ControllerTypeID;
}

}  // namespace Qvlogic_ns
