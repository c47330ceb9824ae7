#include "QXMDataInit.h"

#include <Platform/Base/Exception.h>
#include <QXMData/Class/FrameworkClasses.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/AllInstances.h>
#include <QXMData/Core/DataObjects.h>
#include <QXMData/Filters/BlockFilterCache.h>
#include <QXMData/Ids/ItemIDStartup.h>
#include <QXMUtil/App/DataFramework.h>

namespace Bo_ns {

namespace {

bool Initialized = false;

constexpr char16_t RegistryMissingText[] = u"NULL != Bo_ns::AllInstances";

class TQXMDataFramework final : public Qxmutil_ns::IQXMDataFramework
{
public:
    void Start() override
    {
        InitQXMData();
        InitQXMDataObjects();
    }
    void Stop() override
    {
        DeinitQXMDataObjects();
        DeinitQXMData();
    }
};

}  // namespace

void InitQXMData()
{
    if (Initialized)
        return;
    Initialized = true;
    TQXMClassBroker::CreateInstance();
    InitItemIDs();
    CreateAllInstances();
    RegisterFrameworkClasses();
}

void DeinitQXMData()
{
    if (!Initialized)
        return;
    // Only the framework's stop may free the registry. When it is gone already, something
    // tore the framework down behind its back: the caller hears of it, and the framework is
    // left as it found it.
    if (!DestroyAllInstances())
        throw Platform::Exception(RegistryMissingText);
    Initialized = false;
    DestroyFilterCaches();
    DeinitItemIDs();
    TQXMClassBroker::DestroyInstance();
}

bool IsQXMDataInitialized()
{
    return Initialized;
}

Qxmutil_ns::IQXMDataFramework& QXMDataFramework()
{
    static TQXMDataFramework framework;
    return framework;
}

}  // namespace Bo_ns
