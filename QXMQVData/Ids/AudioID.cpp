#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Project/QVClassIDs.h>
#include <QXMQVData/Project/QVProject.h>

namespace Qvd_ns {

using namespace Bo_ns;

TAudioID::TAudioID(IBlockObject* owner, TQXMClassInfo* classInfo)
    : IQXMClass(ClassInfoOrNew(classInfo, &ClassID_TAudioID))
    , THexNumRegistered<unsigned int>(
          0, owner, ClassParamPointer<TValueRegister>(GetClassInfo(), 0))
    , FProject(ProjectOfOwner(owner))
    , FName(ClassParamText(GetClassInfo(), 1))
    , FPreferredSubChannel(ClassParamUInt(GetClassInfo(), 2, 0))
    , FFlags(ClassParamUInt(GetClassInfo(), 3, 1))
{}

TAudioID::TAudioID(std::uint32_t value, std::uint32_t flags)
    : IQXMClass(&ClassID_TAudioID)
    , THexNumRegistered<unsigned int>(value, nullptr, nullptr)
    , FFlags(flags)
{}

TAudioID::TAudioID(IBlockObject* owner, TValueRegister* valueRegister)
    : IQXMClass(&ClassID_TAudioID)
    , THexNumRegistered<unsigned int>(0, owner, valueRegister)
    , FProject(ProjectOfOwner(owner))
    , FFlags(1)
{}

TAudioID::TAudioID(const TAudioID& other)
    : IQXMClass(&ClassID_TAudioID)
    , THexNumRegistered<unsigned int>(other.GetValue(), other.GetOwner(), other.GetRegister())
    , FProject(other.FProject)
    , FName(other.FName)
    , FPreferredSubChannel(other.FPreferredSubChannel)
    , FFlags(other.FFlags)
{}

TAudioID& TAudioID::operator=(const TAudioID& other)
{
    if (this == &other)
        return *this;
    AssignRegistration(other);
    SetValue(other.GetValue());
    return *this;
}

TAudioID::~TAudioID() = default;

std::unique_ptr<IQXMClass> TAudioID::Create(IBlockObject* owner, TQXMClassInfo** classInfo)
{
    return std::make_unique<TAudioID>(owner, classInfo ? *classInfo : nullptr);
}

void TAudioID::ReInit(std::uint32_t value)
{
    if (value != 0)
        *GetValuePtr() = value;
}

}  // namespace Qvd_ns
