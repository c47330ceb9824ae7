#include <QXMData/Class/QxmClassBroker.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/QVDataTypes.h>

#include <memory>

namespace Qvd_ns {

void RegisterDataTypeDefinitions()
{
    // The stream-name definitions and the item-id value types join here with their classes.
    Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
    (void)broker.RegisterDataTypeDef(u"QV5_AUDIOID", std::make_unique<TQXMAudioIDDef>());
    (void)broker.RegisterDataTypeDef(u"QV5_LOGICID", std::make_unique<TQXMLogicIDDef>(0));
}

}  // namespace Qvd_ns
