#include "TestApplication.h"

namespace Testing {

TTestApplication::TTestApplication()
{
    (void)Startup();
}

TTestApplication::~TTestApplication()
{
    Shutdown();
}

bool TTestApplication::DoHandleMsg(Platform::TMessage& message)
{
    Received.push_back(message);
    return false;
}

}  // namespace Testing
