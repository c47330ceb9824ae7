#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvd_ns {

using namespace Bo_ns;

TQXMPotIDDef::TQXMPotIDDef(std::uint32_t acceptedKinds, const IItemIDConverter* converter)
    : TBaseQXMDataTypeDef(&ClassID_TPotID, PropertyType)
    , FData{acceptedKinds, converter}
{}

TPotID::TPotID()
    : IQXMClass(&ClassID_TPotID)
    , THexNumRegistered<unsigned int>(0, nullptr, nullptr)
{}

TPotID::TPotID(IBlockObject* owner, TQXMClassInfo* classInfo)
    : IQXMClass(ClassInfoOrNew(classInfo, &ClassID_TPotID))
    , THexNumRegistered<unsigned int>(
          0, owner, ClassParamPointer<TValueRegister>(GetClassInfo(), 0))
    , FName(ClassParamText(GetClassInfo(), 1))
{}

TPotID::TPotID(IBlockObject* owner, TValueRegister* valueRegister)
    : IQXMClass(&ClassID_TPotID)
    , THexNumRegistered<unsigned int>(0, owner, valueRegister)
{}

TPotID::TPotID(const TPotID& other)
    : IQXMClass(&ClassID_TPotID)
    , THexNumRegistered<unsigned int>(other.GetValue(), other.GetOwner(), other.GetRegister())
    , FName(other.FName)
{}

TPotID& TPotID::operator=(const TPotID& other)
{
    if (this == &other)
        return *this;
    AssignRegistration(other);
    SetValue(other.GetValue());
    return *this;
}

TPotID::~TPotID() = default;

std::unique_ptr<IQXMClass> TPotID::Create(IBlockObject* owner, TQXMClassInfo** classInfo)
{
    return std::make_unique<TPotID>(owner, classInfo ? *classInfo : nullptr);
}

}  // namespace Qvd_ns
