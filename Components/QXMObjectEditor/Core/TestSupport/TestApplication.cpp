/*
 * Ties the application's start-up and shutdown to the object's lifetime and keeps a copy of the
 * messages it leaves unhandled.
 */
#include "TestApplication.h"

#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/UID.h>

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

TResolvingApplication::TResolvingApplication(Bo_ns::IBlockObject& root)
    : Root(&root)
{}

bool TResolvingApplication::DoHandleMsg(Platform::TMessage& message)
{
    // Look-ups are answered below and so do not reach Received; other messages go to the base,
    // which records them.
    if (message.Msg != Qxmutil_ns::QXM_WM_APP_GET_OBJECT_BY_UID)
        return TTestApplication::DoHandleMsg(message);
    auto* request = reinterpret_cast<Bo_ns::TUIDRequest*>(message.WParam);
    request->Result = Root ? Root->GetByUID(request->UID) : nullptr;
    message.Result = request->Result ? 1 : 0;
    return true;
}

}  // namespace Testing
