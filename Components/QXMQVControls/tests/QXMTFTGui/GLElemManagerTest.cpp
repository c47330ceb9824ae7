/*
 * Checks how the element manager pairs IDs with renderer elements and how mode changes animate an
 * element's colours. CreateElem asks the recording renderer for an element and keeps a record for
 * it; when the element is destroyed, its signal makes the manager drop that record. The animation
 * tests call SetElemMode and then read AnimatedColor at chosen ticks, with a manual clock instead
 * of real waiting. The redraw request is sticky, so a test resets it before checking whether a
 * colour query raises it again.
 */
#include "RecordingTFTRenderer.h"

#include <Components/QXMQVControls/QXMTFTGui/GLElemManager.h>
#include <Platform/Base/TimeSource.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

namespace {

using Qxmqvgl::AnimatedColor;
using Qxmqvgl::SetElemMode;
using Qxmqvgl::TGLElemInfo;
using Qxmqvgl::TQXMQVGLElemManager;

// The order of the members matters: the clock is installed before the manager exists, and the
// manager is destroyed before the renderer whose elements it releases.
class GLElemManagerTest : public testing::Test
{
protected:
    std::uint32_t Now() const { return Platform::GetTickCount(); }
    // The time source counts in microseconds, so 75 ms are passed on as 75000.
    void Advance(std::int64_t ms) { FTime.Advance(ms * 1000); }

    Platform::TManualTimeSource FTime{5'000'000'000, 0};
    Platform::TTimeSourceScope FTimeScope{FTime};
    Testing::TRecordingTFTRenderer FRenderer;
    TQXMQVGLElemManager FManager{&FRenderer};
};

}  // namespace

TEST_F(GLElemManagerTest, CreatingAnIdTwiceGivesOneElementAndTheSameRecord)
{
    TGLElemInfo* first = FManager.CreateElem(0x10000, nullptr, 1000);
    TGLElemInfo* second = FManager.CreateElem(0x10000, nullptr, 1000);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    // The factory ran once, so the second call was answered from the existing record.
    EXPECT_EQ(FRenderer.Created, 1);
    EXPECT_EQ(FManager.FindElem(0x10000), first);
    EXPECT_EQ(first->GetElement()->GetWidth(), 0.0f);
}

TEST_F(GLElemManagerTest, DeletingTheRootFreesEveryRecordBelowThroughTheNotifications)
{
    // Builds the chain 0x10000, 0x10010, 0x50, 0x56, each element below the one before, so a
    // release of the top has to reach three nested levels.
    TGLElemInfo* root = FManager.CreateElem(0x10000, nullptr, 1000);
    TGLElemInfo* screen = FManager.CreateElem(0x10010, root->GetElement(), 1000);
    FManager.CreateElem(0x50, screen->GetElement(), 1);
    FManager.CreateElem(0x56, FManager.FindElem(0x50)->GetElement(), 1000);
    EXPECT_EQ(FManager.Count(), 4u);
    FManager.Clear();
    EXPECT_EQ(FManager.Count(), 0u);
    EXPECT_TRUE(FRenderer.Root.Children.empty());
    // The queued slots go before the next element is made; nothing is attached any more.
    FManager.CreateElem(0x10000, nullptr, 1000);
    EXPECT_EQ(FManager.Count(), 1u);
}

TEST(GLElemManagerEndTest, TheEndReleasesElementsOutsideTheRootsTree)
{
    Testing::TRecordingTFTRenderer renderer;
    {
        TQXMQVGLElemManager manager(&renderer);
        // With a null parent the element goes directly below the renderer's root. Thus 0x20 and
        // 0x10000 are the two children counted there, while 0x21 hangs below 0x20.
        TGLElemInfo* loose = manager.CreateElem(0x20, nullptr, 1);
        manager.CreateElem(0x21, loose->GetElement(), 1000);
        manager.CreateElem(0x10000, nullptr, 1000);
        EXPECT_EQ(renderer.Root.Children.size(), 2u);
    }
    EXPECT_TRUE(renderer.Root.Children.empty());
}

TEST_F(GLElemManagerTest, ADuplicateIdKeepsTheFirstRecordAndQueuedSlotsAreLogged)
{
    // The log has to be captured before the first CreateElem, because the "Added elem" line is
    // written during that call.
    TCapturedFormatter log{u"-debug:0xFFFF7"};
    TGLElemInfo* record = FManager.CreateElem(0x10000, nullptr, 1000);
    // For a known ID the existing record comes back and the null element passed here is not
    // stored.
    EXPECT_EQ(FManager.InsertElem(0x10000, nullptr), record);
    EXPECT_EQ(log.LinesWith(u"GLElemMngr::InsertElem -> STILL in list, ElemID: 0x00010000").size(),
              1u);
    EXPECT_EQ(log.LinesWith(u"GLRender: Added elem 1000/0 (").size(), 1u);
    // Releases the element directly, past the manager, so the record can disappear only through
    // the destroy signal.
    record->GetElement()->ReleaseElem();
    EXPECT_EQ(FManager.Count(), 0u);
    FManager.CreateElem(0x10000, nullptr, 1000);
    // The slot outlives its record and is destroyed by the next CreateElem, once.
    EXPECT_EQ(log.LinesWith(u"GLElemMngrr: destroy Slot(0x").size(), 1u);
}

TEST_F(GLElemManagerTest, AFactoryThatMakesNothingLeavesNoRecord)
{
    FRenderer.Refuse = true;
    // A factory that returns null gives a null record, so callers have to check the result.
    EXPECT_EQ(FManager.CreateElem(0x20, nullptr, 1), nullptr);
    EXPECT_EQ(FManager.Count(), 0u);
}

TEST_F(GLElemManagerTest, SelectingFadesTheLinesInWithin150Ms)
{
    TGLElemInfo* record = FManager.CreateElem(0x20, nullptr, 1);
    SetElemMode(*record, 0x02);
    // On entering the mode the manager adds the bit 0x80 to the 0x02 that was set.
    EXPECT_EQ(record->GetMode(), 0x82u);
    // The top byte is the alpha. At the start of the fade it is 0 while the colour below it is
    // already the final one.
    EXPECT_EQ(AnimatedColor(*record, 0, Now()), 0x000000FFu);
    EXPECT_TRUE(FManager.IsRedrawRequested());
    Advance(75);
    // Clears the request made at the start, so the check below proves that a query in mid-fade
    // asks for another frame.
    FManager.ResetRedraw();
    const std::uint32_t halfway = AnimatedColor(*record, 0, Now());
    EXPECT_GT(halfway >> 24, 0u);
    EXPECT_LT(halfway >> 24, 0x80u);
    EXPECT_TRUE(FManager.IsRedrawRequested());
    Advance(75);
    FManager.ResetRedraw();
    EXPECT_EQ(AnimatedColor(*record, 0, Now()), 0x800000FFu);
    EXPECT_EQ(AnimatedColor(*record, 1, Now()), 0xFFFFFFFFu);
    // Once the end colours are reached no further frame is requested, which lets drawing come to
    // rest.
    EXPECT_FALSE(FManager.IsRedrawRequested());
}

TEST_F(GLElemManagerTest, DeselectingFadesOutWithin150Ms)
{
    TGLElemInfo* record = FManager.CreateElem(0x20, nullptr, 1);
    SetElemMode(*record, 0x02);
    // 200 ms is longer than the 150 ms fade, so the fade out starts from the full colours.
    Advance(200);
    SetElemMode(*record, 0x00);
    EXPECT_EQ(record->GetMode(), 0u);
    Advance(150);
    FManager.ResetRedraw();
    EXPECT_EQ(AnimatedColor(*record, 0, Now()), 0x000000FFu);
    EXPECT_EQ(AnimatedColor(*record, 1, Now()), 0x00FFFFFFu);
    EXPECT_FALSE(FManager.IsRedrawRequested());
}

TEST_F(GLElemManagerTest, LosingTheHighlightWhileSelectedHoldsFourSecondsThenFades)
{
    TGLElemInfo* record = FManager.CreateElem(0x20, nullptr, 1);
    SetElemMode(*record, 0x02);
    Advance(200);
    SetElemMode(*record, 0x02);  // the 0x80 it was given goes
    struct TCase
    {
        std::int64_t AfterMs;
        std::uint32_t Line;
    };
    // Full alpha holds at 0 and 3999 ms and is gone at 6500 ms; the course of the fade in between
    // is left open.
    const TCase cases[] = {{0, 0x800000FF}, {3999, 0x800000FF}, {6500, 0x000000FF}};
    const std::uint32_t start = Now();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.AfterMs);
        // The time is passed as an argument and the clock stays put, so the cases do not depend on
        // one another.
        EXPECT_EQ(AnimatedColor(*record, 0, start + static_cast<std::uint32_t>(c.AfterMs)), c.Line);
    }
}

TEST_F(GLElemManagerTest, AnimationsSurviveTheWrapOfTheTickCount)
{
    // Puts the tick count 50 ms before 0xFFFFFFFF. After the next 100 ms it has wrapped to 49, and
    // only an unsigned difference still gives 100 elapsed milliseconds.
    FTime.Advance((std::int64_t{0xFFFFFFFF} - Now() - 50) * 1000);
    TGLElemInfo* record = FManager.CreateElem(0x20, nullptr, 1);
    SetElemMode(*record, 0x02);
    Advance(100);
    const std::uint32_t during = AnimatedColor(*record, 0, Now());
    EXPECT_GT(during >> 24, 0u);
    EXPECT_LT(during >> 24, 0x80u);
    Advance(100);
    EXPECT_EQ(AnimatedColor(*record, 0, Now()), 0x800000FFu);
}
