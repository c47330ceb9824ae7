#include "QXMDataInit.h"

#include "AllInstances.h"
#include "FrameworkClasses.h"
#include "QxmClassBroker.h"

namespace Bo_ns {

namespace {

bool Initialized = false;

}  // namespace

void InitQXMData()
{
    if (Initialized)
        return;
    // Set before the broker exists, so that the broker's first use, which starts the
    // framework itself, finds it started.
    Initialized = true;
    TQXMClassBroker::GetInstance();
    CreateAllInstances();
    RegisterFrameworkClasses();
}

void DeinitQXMData()
{
    if (!Initialized)
        return;
    (void)DestroyAllInstances();
    Initialized = false;
    TQXMClassBroker::DestroyInstance();
}

bool IsQXMDataInitialized()
{
    return Initialized;
}

}  // namespace Bo_ns
