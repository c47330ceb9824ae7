/*
 * Enters the node classes of the product controls in the class broker from one table of id, create
 * function and name, so that the broker can make them.
 */
#include "ProductControlClasses.h"

#include <QXMData/Class/QxmClassBroker.h>
#include <QXMQVLogic/QVControls/CtrlHWPartData.h>
#include <QXMQVLogic/QVControls/CtrlIOUnitBrowseData.h>
#include <QXMQVLogic/QVControls/CtrlPortNodeData.h>

namespace Qvlogic_ns {

void RegisterProductControlClasses()
{
    if (!Bo_ns::TQXMClassBroker::InstanceExists())
        return;
    struct TRow
    {
        const Bo_ns::TQXMClassID* ID;
        Bo_ns::TQXMCreateFunction Create;
        const char* Name;
    };
    // Each row ties one id to its own create function and name; mixing them between rows would
    // register a class under another's identity. The ids are held by address, not copied.
    const TRow rows[] = {
        {&ClassID_TCtrlHWPartData, &TCtrlHWPartData::Create, CtrlHWPartDataClassName},
        {&ClassID_TCtrlIOUnitBrowseData, &TCtrlIOUnitBrowseData::Create,
         CtrlIOUnitBrowseDataClassName},
        {&ClassID_TCtrlPortNodeData, &TCtrlPortNodeData::Create, CtrlPortNodeDataClassName},
    };
    // The broker refuses an id it has; asking first keeps a second call quiet.
    Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
    for (const TRow& row : rows) {
        if (!broker.IsClassRegistered(row.ID))
            broker.RegisterClass(row.ID, row.Create, row.Name);
    }
}

}  // namespace Qvlogic_ns
