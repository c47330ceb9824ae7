#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Project/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

TLogicID::TLogicID(IBlockObject* owner, TQXMClassInfo* classInfo)
    : IQXMClass(ClassInfoOrNew(classInfo, &ClassID_TLogicID))
    , THexNumRegistered<unsigned int>(
          0, owner, ClassParamPointer<TValueRegister>(GetClassInfo(), 0))
    , FProject(ProjectOfOwner(owner))
    , FName(ClassParamText(GetClassInfo(), 1))
    , FFlags(ClassParamUInt(GetClassInfo(), 2, 0))
{}

TLogicID::TLogicID(std::uint32_t value, std::uint32_t flags)
    : IQXMClass(&ClassID_TLogicID)
    , THexNumRegistered<unsigned int>(value, nullptr, nullptr)
    , FFlags(flags)
{}

TLogicID::~TLogicID() = default;

std::unique_ptr<IQXMClass> TLogicID::Create(IBlockObject* owner, TQXMClassInfo** classInfo)
{
    return std::make_unique<TLogicID>(owner, classInfo ? *classInfo : nullptr);
}

void TLogicID::ReInit(std::uint32_t value)
{
    if (value != 0)
        *GetValuePtr() = value;
}

}  // namespace Qvd_ns
