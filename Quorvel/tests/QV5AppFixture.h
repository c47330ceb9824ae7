#pragma once

#include <Platform/Loop/MessageWindow.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Quorvel/App/QV5App.h>

#include <memory>
#include <vector>

namespace Testing {

/// A started editor application on the compiled-in fixture database, with a window that
/// records what the application forwards to it.
class TQV5AppFixture : public TQXMDataTest
{
protected:
    TQV5AppFixture();
    ~TQV5AppFixture() override;

    /// Registers the recording window for the id (forced when asked).
    bool Listen(std::uint32_t msgID, bool force = false);
    /// The wparams the recording window received with the id, in order.
    std::vector<Platform::WPARAM> Heard(std::uint32_t msgID) const;
    Platform::LRESULT Send(std::uint32_t msgID, Platform::WPARAM wParam, Platform::LPARAM lParam);

    TCapturedFormatter Log{u"-debug:0x2105"};
    std::unique_ptr<Quorvel_ns::TQV5App> App;
    std::vector<Platform::TMessage> Received;
    /// The recording window's answer.
    Platform::LRESULT Answer = 0;
    Platform::TMessageWindow Window{[this](Platform::TMessage& message) {
        Received.push_back(message);
        message.Result = Answer;
    }};
};

}  // namespace Testing
