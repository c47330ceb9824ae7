#include "EcListObject.h"

#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QxmClassBroker.h>

#include <cstring>

namespace Qxm_ctrls {

const Bo_ns::TQXMClassID ClassID_TEcListObject{
    0xA7019113, 0xD2E8, 0x46C6, {0x8A, 0xF0, 0x0F, 0x4F, 0x57, 0xE4, 0xD2, 0x00}};

TEcListObject::TEcListObject(const Bo_ns::TListObject& listObject)
    : IQXMClass(&ClassID_TEcListObject)
    , FListObject(listObject)
{}

TEcListObject::TEcListObject(Bo_ns::IBlockObject* /*owner*/)
    : IQXMClass(&ClassID_TEcListObject)
{}

TEcListObject::~TEcListObject() = default;

bool TEcListObject::Assign(const Bo_ns::IQXMClass& source)
{
    const auto* edit = dynamic_cast<const Bo_ns::IQXMEditObject*>(&source);
    if (!edit)
        return false;
    (void)AssignFrom(edit);
    return true;
}

std::unique_ptr<Bo_ns::IQXMClass> TEcListObject::Clone() const
{
    // The create function ignores the class info it is handed, so the copy stays this
    // function's to free.
    const auto copy = std::make_unique<Bo_ns::TQXMClassInfo>(*GetClassInfo());
    Bo_ns::TQXMClassInfo* info = copy.get();
    std::unique_ptr<Bo_ns::IQXMClass> clone =
        Bo_ns::TQXMClassBroker::GetInstance().CreateObject(&ClassID_TEcListObject, nullptr, &info);
    if (clone)
        (void)clone->Assign(*this);
    return clone;
}

Platform::UString TEcListObject::GetLabel() const
{
    return FListObject.GetCaption();
}

bool TEcListObject::SetLabel(Platform::UStringView /*label*/)
{
    return false;
}

void TEcListObject::AssignEditObject(const Bo_ns::IQXMEditObject& source)
{
    (void)AssignFrom(&source);
}

bool TEcListObject::IsSame(const Bo_ns::IQXMEditObject* other) const
{
    const auto* node = dynamic_cast<const TEcListObject*>(other);
    if (!node)
        return TQXMEditObject::IsSame(other);
    return node->FListObject == FListObject;
}

Bo_ns::IQXMEditObject* TEcListObject::AssignFrom(const Bo_ns::IQXMEditObject* source)
{
    const auto* node = dynamic_cast<const TEcListObject*>(source);
    if (!node)
        return nullptr;
    if (node != this)
        FListObject = node->FListObject;
    return this;
}

std::unique_ptr<Bo_ns::IQXMClass> CreateEcListObject(Bo_ns::IBlockObject* parent,
                                                     Bo_ns::TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TEcListObject>(parent);
}

void RegisterEcListObjectClass()
{
    Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
    const char* registered = broker.GetClassName(&ClassID_TEcListObject);
    // An id that another class holds is refused by the broker, which raises.
    if (!registered || std::strcmp(registered, TEcListObject::StaticClassName()) != 0)
        broker.RegisterClass(&ClassID_TEcListObject, &CreateEcListObject,
                             TEcListObject::StaticClassName(), nullptr);
    InitParamTypeInfos();
}

}  // namespace Qxm_ctrls
