/*
 * Checks that a change run through the undo helper leaves the undo manager idle whether it is
 * accepted, refused or throws, and that the helper also works without a manager.
 */
#include "CliUndo.h"

#include <QXMData/Undo/UndoManager.h>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(CliUndoTest, EveryWayOutOfAChangeClosesItsOperation)
{
    const struct
    {
        const char* What;
        bool Result;
        bool Throws;
    } cases[] = {
        {"accepted", true, false},
        {"refused", false, false},
        // A command that throws ends as a failure, and the next one must not nest in its step.
        {"throws", false, true},
    };
    for (const auto& c : cases) {
        // A new manager per case keeps an operation left open by one case from failing the next.
        Bo_ns::TUndoManager undo(nullptr);
        const auto change = [&c]() -> bool {
            if (c.Throws)
                throw std::runtime_error("bad value");
            return c.Result;
        };
        if (c.Throws)
            EXPECT_THROW((void)Qxmcli_ns::ChangedWithUndo(&undo, u"Set", change),
                         std::runtime_error)
                << c.What;
        else
            EXPECT_EQ(Qxmcli_ns::ChangedWithUndo(&undo, u"Set", change), c.Result) << c.What;
        EXPECT_TRUE(undo.IsIdle()) << c.What;
    }
    bool ran = false;
    // The assignment yields true, so the lambda both records the run and reports success.
    EXPECT_TRUE(Qxmcli_ns::ChangedWithUndo(nullptr, u"Set", [&ran] { return ran = true; }));
    EXPECT_TRUE(ran);
}

}  // namespace
