#include "QVLogicTypes.h"

#include <Platform/Diag/DebugOutput.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMQVLogic/Keys/FlexKeyPosButtonInfoNode.h>

namespace Qvlogic_ns {

void RegisterQVLogicTypes()
{
    if (!Bo_ns::TQXMClassBroker::InstanceExists()) {
        Platform::OutputDebugString(
            u"Class Broker need to be initialized before register QVLogic types!");
        return;
    }
    // The broker's own entries say what is registered: a framework started again (as every
    // test does) gets its classes anew, and a class id taken already stays as it is.
    Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
    if (!broker.IsClassRegistered(&ClassID_TFlexKeyPosButtonInfoNode))
        broker.RegisterClass(&ClassID_TFlexKeyPosButtonInfoNode, &TFlexKeyPosButtonInfoNode::Create,
                             FlexKeyPosButtonInfoNodeClassName);
}

}  // namespace Qvlogic_ns
