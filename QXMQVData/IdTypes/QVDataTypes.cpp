#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Values/CharFilter.h>
#include <QXMQVData/IdTypes/QVDataTypes.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/StreamNameID.h>

#include <memory>

namespace Qvd_ns {

void RegisterDataTypeDefinitions()
{
    // The item-id value types join here with their classes.
    Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
    (void)broker.RegisterDataTypeDef(u"QV5_AUDIOID", std::make_unique<TQXMAudioIDDef>());
    (void)broker.RegisterDataTypeDef(u"QV5_LOGICID", std::make_unique<TQXMLogicIDDef>(0));
    // A key's single logic address in its device; the key's logic view registers it.
    (void)broker.RegisterDataTypeDef(u"QV5_LOGICIDPROVIDER_KEY",
                                     std::make_unique<TQXMLogicProviderIDDef>(1, 1, 1, 0));
    constexpr std::int32_t StreamNameOptions = Bo_ns::vsoUTF8;
    (void)broker.RegisterDataTypeDef(u"QV_STREAM_SUBSCRIPTION",
                                     std::make_unique<TQXMStreamNameIDDef>(
                                         127, StreamNameOptions, &Bo_ns::CharFilterAllValid()));
    (void)broker.RegisterDataTypeDef(
        u"QV_STRING_UTF8_32",
        std::make_unique<TQXMStreamNameIDDef>(32, StreamNameOptions, &Bo_ns::CharFilterAllValid()));
}

}  // namespace Qvd_ns
