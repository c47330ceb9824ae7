#pragma once

#include <Platform/Loop/MessageWindow.h>
#include <QXMUtil/App/QXMApp.h>

#include <vector>

namespace Testing {

/// A started application object whose hidden window records every message it is sent, then
/// lets the application handle it as usual.
class TTestApplication : public Qxmutil_ns::TQXMAppBase
{
public:
    TTestApplication();
    ~TTestApplication() override;

    bool DoHandleMsg(Platform::TMessage& message) override;

    std::vector<Platform::TMessage> Received;
};

}  // namespace Testing
