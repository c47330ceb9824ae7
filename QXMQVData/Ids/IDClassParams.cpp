#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

Bo_ns::TQXMClassInfo* ClassInfoOrNew(Bo_ns::TQXMClassInfo* classInfo,
                                     const Bo_ns::TQXMClassID* classID)
{
    return classInfo ? classInfo : new Bo_ns::TQXMClassInfo(classID, Bo_ns::TQXMVarParam(), 0);
}

IQVProject* ProjectOfOwner(Bo_ns::IBlockObject* owner)
{
    return owner ? dynamic_cast<IQVProject*>(owner->GetRoot()) : nullptr;
}

}  // namespace Qvd_ns
