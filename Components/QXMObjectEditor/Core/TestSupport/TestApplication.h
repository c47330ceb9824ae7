#pragma once

#include <Platform/Loop/MessageWindow.h>
#include <QXMUtil/App/QXMApp.h>

#include <vector>

namespace Bo_ns {
class IBlockObject;
}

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

/// A test application that answers the address look-ups of block objects from one tree, as
/// the program's application answers them from the open project; without a tree it answers
/// none.
class TResolvingApplication : public TTestApplication
{
public:
    TResolvingApplication() = default;
    explicit TResolvingApplication(Bo_ns::IBlockObject& root);

    bool DoHandleMsg(Platform::TMessage& message) override;

    Bo_ns::IBlockObject* Root = nullptr;
};

}  // namespace Testing
