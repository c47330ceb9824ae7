// The mixer timer list: the same list from the mixer and from any of its timers, the
// texts, and no context for anything else.

#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Mixing/Ctrltimers.h>
#include <QXMQVLogic/tests/Snapshots/SnapshotsFixture.h>

#include <gtest/gtest.h>

#include <string>

namespace Testing {

using Qvlogic_ns::TEditControllerTimer;

// The mixer receives three labelled timers, and controllers are then made from the mixer, from a
// timer or from something unrelated. All mixer-side starting points must lead to one context, the
// timer vector itself, and others to none. The last test moves the navigator's node to drive
// ResolveContext directly.
class TimersTest : public SnapshotsFixture
{
protected:
    TimersTest()
    {
        Bo_ns::IBOBaseVector& timers = *Mixer->GetTimers();
        timers.Resize(3);
        // The IDs are assigned once the elements exist, so this follows the resize.
        timers.RecalcIDs(0);
        for (std::uint32_t index = 0; index < timers.Size(); ++index) {
            // Labels count from 0 while the position column counts from 1: the first timer reads
            // "1" and "Clock 0".
            auto* timer = dynamic_cast<Bo_ns::IQXMEditObject*>(timers.GetByIndex(index));
            (void)timer->SetLabel(Platform::Utf8ToUString("Clock " + std::to_string(index)));
        }
    }

    Bo_ns::IBlockObject* Timer(std::uint32_t index)
    {
        return Mixer->GetTimers()->GetByIndex(index);
    }
};

TEST_F(TimersTest, MixerAndEachOfItsTimersGiveTheSameList)
{
    auto fromMixer = Make<TEditControllerTimer>(Mixer->AsQVO()->AsBO());
    ASSERT_EQ(fromMixer->GetMixer(), Mixer);
    EXPECT_EQ(fromMixer->GetTimers(), Mixer->GetTimers());
    for (std::uint32_t index = 0; index < 3; ++index) {
        auto fromTimer = Make<TEditControllerTimer>(Timer(index));
        EXPECT_EQ(fromTimer->GetMixer(), Mixer) << index;
        // Starting from a timer gives the context of the whole list, not of that timer, so all
        // three rows appear each time.
        EXPECT_EQ(fromTimer->GetContext(), fromMixer->GetContext()) << index;
        EXPECT_EQ(Rows(*fromTimer), 3) << index;
    }
}

TEST_F(TimersTest, ColumnsArePositionAndLabel)
{
    auto timers = Make<TEditControllerTimer>(Mixer->AsQVO()->AsBO());
    ASSERT_EQ(Rows(*timers), 3);
    struct TCase
    {
        std::int32_t Row;
        std::int32_t Column;
        const char* Expected;
    };
    // Row 1, column 2 lies behind the label column and stays empty.
    const TCase cases[] = {
        {0, 0, "1"}, {2, 0, "3"}, {0, 1, "Clock 0"}, {2, 1, "Clock 2"}, {1, 2, ""},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Text(*timers, c.Row, c.Column), c.Expected) << c.Row << "," << c.Column;
    EXPECT_EQ(Platform::UStringToUtf8(timers->GetElementTypeName()), "Timer");
    EXPECT_EQ(timers->GetControllerTypeID(), 0x01120042u);
}

TEST_F(TimersTest, ObjectsThatAreNoMixerLeaveNoContext)
{
    auto timers = Make<TEditControllerTimer>(Device->AsQVO()->AsBO());
    EXPECT_EQ(timers->GetContext(), nullptr);
    EXPECT_EQ(timers->GetMixer(), nullptr);
    EXPECT_EQ(Rows(*timers), 0);
}

TEST_F(TimersTest, ResolvingADeviceOrTheProjectAnswersNoContext)
{
    auto timers = Make<TEditControllerTimer>(Mixer->AsQVO()->AsBO());
    // The vector itself is neither a mixer nor a timer of one.
    auto* vector = dynamic_cast<Bo_ns::IBlockObject*>(Mixer->GetTimers());
    for (Bo_ns::IBlockObject* shown : {Device->AsQVO()->AsBO(), vector}) {
        App.FakeNavigator.Node = shown;
        // The context starts out as a valid timer, so that a null afterwards proves ResolveContext
        // cleared it and did not just leave it alone.
        Bo_ns::IBlockObject* context = Timer(0);
        EXPECT_FALSE(timers->ResolveContext(context, nullptr));
        EXPECT_EQ(context, nullptr);
    }
    App.FakeNavigator.Node = Timer(1);
    // This time it starts as null and has to be filled: a timer as the node resolves to the vector
    // that contains it.
    Bo_ns::IBlockObject* context = nullptr;
    EXPECT_TRUE(timers->ResolveContext(context, nullptr));
    EXPECT_EQ(context, dynamic_cast<Bo_ns::IBlockObject*>(Mixer->GetTimers()));
    // Leaves no pointer to a timer behind in the navigator.
    App.FakeNavigator.Node = nullptr;
}

}  // namespace Testing
