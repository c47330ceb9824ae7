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

Platform::UString TEditControllerPropMan::GetElementTypeName()
{
    return u"Properties";
}

void TEditControllerPropMan::FillElementList(Bo_ns::TObjectsList* list,
                                             Bo_ns::TListObject* /*parent*/,
                                             std::int32_t level)
{
    if (!list || level != 0)
        return;
    if (auto* object = dynamic_cast<Bo_ns::IQXMEditObject*>(GetContext()))
        list->Add(Bo_ns::TListObject(object));
}

std::uint32_t TEditControllerPropMan::GetControllerTypeID() const
{
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

}  // namespace Qvlogic_ns
