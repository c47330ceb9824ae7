#include <Platform/Diag/DebugOutput.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/System/ProcessInfo.h>
#include <QXMUtil/Log/HighResTime.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Progress/Cursors.h>

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using Platform::UString;
using Platform::Ui::crAppStart;
using Platform::Ui::crArrow;
using Platform::Ui::crDefault;
using Platform::Ui::crHourGlass;
using Platform::Ui::GetOverrideCursor;
using Platform::Ui::TCursor;
using Qxmutil_ns::TBusyCursor;
using Qxmutil_ns::TWaitCursor;

namespace {

class TRecordingCursorHook : public Platform::Ui::ICursorHook
{
public:
    void ShowCursor(TCursor cursor) override { Shown.push_back(cursor); }
    std::vector<TCursor> Shown;
};

// Counts the pumps; throws from them when told, as a faulty handler would.
class TCountingDriver : public Platform::IEventLoopDriver
{
public:
    void Wake() override {}
    void ProcessPendingEvents() override
    {
        ++Pumps;
        if (Throw)
            throw std::runtime_error("handler failed");
    }
    int Run() override { return 0; }
    void Terminate(int) override {}
    std::uint32_t StartTimer(std::uint32_t, std::function<void()>) override { return 0; }
    void StopTimer(std::uint32_t) override {}

    int Pumps = 0;
    bool Throw = false;
};

class CursorsTest : public testing::Test
{
protected:
    CursorsTest()
    {
        Platform::Ui::SetOverrideCursor(crDefault);
        Platform::Ui::SetCursorHook(&FHook);
        Platform::InstallEventLoopDriver(&FDriver);
    }

    ~CursorsTest() override
    {
        Platform::InstallEventLoopDriver(nullptr);
        Platform::Ui::SetCursorHook(nullptr);
        Platform::Ui::SetOverrideCursor(crDefault);
    }

    TRecordingCursorHook FHook;
    TCountingDriver FDriver;
};

}  // namespace

TEST_F(CursorsTest, NestedWaitCursorsShowTheHourGlassOnce)
{
    {
        TWaitCursor outer(true);
        EXPECT_EQ(GetOverrideCursor(), crHourGlass);
        {
            TWaitCursor inner(true);
            EXPECT_EQ(GetOverrideCursor(), crHourGlass);
        }
        EXPECT_EQ(GetOverrideCursor(), crHourGlass);
    }
    EXPECT_EQ(GetOverrideCursor(), crDefault);
    EXPECT_EQ(FHook.Shown, (std::vector<TCursor>{crHourGlass, crDefault}));
    EXPECT_EQ(FDriver.Pumps, 2);
}

TEST_F(CursorsTest, EachKindTakesOverOnlyTheCursorsItMay)
{
    struct TCase
    {
        const char* name;
        TCursor before;
        bool wait;
        TCursor during;
        TCursor after;
    };
    const TCase cases[] = {
        {"wait over default", crDefault, true, crHourGlass, crDefault},
        {"wait over app start", crAppStart, true, crHourGlass, crDefault},
        {"wait over another", crArrow, true, crArrow, crArrow},
        {"busy over default", crDefault, false, crAppStart, crDefault},
        {"busy over hour glass", crHourGlass, false, crHourGlass, crHourGlass},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::Ui::SetOverrideCursor(c.before);
        {
            std::optional<TWaitCursor> wait;
            std::optional<TBusyCursor> busy;
            if (c.wait)
                wait.emplace(false);
            else
                busy.emplace(false);
            EXPECT_EQ(GetOverrideCursor(), c.during);
        }
        EXPECT_EQ(GetOverrideCursor(), c.after);
    }
    EXPECT_EQ(FDriver.Pumps, 0);
}

TEST_F(CursorsTest, ACursorChosenInsideTheScopeStays)
{
    {
        TWaitCursor wait(true);
        Platform::Ui::SetOverrideCursor(crArrow);
    }
    EXPECT_EQ(GetOverrideCursor(), crArrow);
    {
        TBusyCursor busy(true);
        EXPECT_EQ(GetOverrideCursor(), crArrow);
    }
    EXPECT_EQ(GetOverrideCursor(), crArrow);
}

TEST_F(CursorsTest, AFailingPumpIsLoggedAndTheScopeGoesOn)
{
    Platform::SetCommandLine(std::vector<UString>{u"/opt/qxm/quorvel", u"-debug:0x4002"});
    Qxminfo_ns::InitInfoFormatter();
    Platform::TDebugOutputCapture capture;
    FDriver.Throw = true;
    {
        TWaitCursor wait(true);
        EXPECT_EQ(GetOverrideCursor(), crHourGlass);
    }
    EXPECT_EQ(GetOverrideCursor(), crDefault);
    // The formatter's end waits for its writer thread and pumps meanwhile.
    FDriver.Throw = false;
    Qxminfo_ns::DoneInfoFormatter();
    Platform::SetCommandLine(std::vector<UString>{});

    int failures = 0;
    for (const UString& line : capture.Lines()) {
        if (line.find(u"Exception caught while Application->ProcessMessages()!") != UString::npos)
            ++failures;
    }
    EXPECT_EQ(failures, 2);
}

TEST(HighResTimeTest, OnlyTheOutermostPairHoldsThePeriod)
{
    EXPECT_EQ(Qxmutil_ns::THighResTime::Period(), 0u);
    Qxmutil_ns::THighResTime::Init();
    Qxmutil_ns::THighResTime::Init();
    EXPECT_EQ(Qxmutil_ns::THighResTime::Period(), 1u);
    Qxmutil_ns::THighResTime::Done();
    EXPECT_EQ(Qxmutil_ns::THighResTime::Period(), 1u);
    Qxmutil_ns::THighResTime::Done();
    EXPECT_EQ(Qxmutil_ns::THighResTime::Period(), 0u);
}
