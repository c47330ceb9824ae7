/*
 * Keeps one process-wide database pointer in a function-local static and hands out a provider that
 * walks from that pointer to the active data set's class definitions on each call. The pointer is
 * stored, not owned.
 */
#include "GlobalHWInfoDB.h"

#include "HWInfoRootIntf.h"

#include <QXMData/Expressions/HWInfoDB.h>
#include <QXMData/Properties/XMLDefinitionProvider.h>

namespace Hwinfo_ns {

namespace {

Bo_ns::IHWInfoDB*& Database()
{
    static Bo_ns::IHWInfoDB* database = nullptr;
    return database;
}

class TActiveDataSetClasses : public Bo_ns::IQXMXMLDefinitionProvider
{
public:
    const Bo_ns::TGlobalDefBuffer& GetClassDefs() const override
    {
        // Stands in when the database, its active data set or the definitions are null; static,
        // because the caller gets a reference.
        static const Bo_ns::TGlobalDefBuffer none;
        Bo_ns::IHWInfoDB* database = Database();
        IHWInfoRoot* dataSet = database ? database->GetActiveDataSet() : nullptr;
        const Bo_ns::TGlobalDefBuffer* classes = dataSet ? dataSet->GetXMLClassDefs() : nullptr;
        return classes ? *classes : none;
    }
};

}  // namespace

Bo_ns::IHWInfoDB* GlobalHWInfoDB()
{
    return Database();
}

void SetGlobalHWInfoDB(Bo_ns::IHWInfoDB* database)
{
    Database() = database;
}

Bo_ns::IQXMXMLDefinitionProvider* ActiveDataSetClasses()
{
    static TActiveDataSetClasses classes;
    return &classes;
}

}  // namespace Hwinfo_ns
