// The font-type list: its limit from the project-wide data, the fixed font types that stay,
// and the font class the clipboard must hold.

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/UpdateReason.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingSlave.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/FontInfo.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVLogic/ProjectData/CtrlFontTypes.h>
#include <QXMQVLogic/tests/Base/ControllerActions.h>
#include <QXMQVLogic/tests/Snapshots/SnapshotsFixture.h>

#include <gtest/gtest.h>

namespace Testing {

using namespace Qxm_ctrls;
using Qvlogic_ns::TEditControllerFontTypes;

/// The font list as a frame that allows several selected font types shows it.
class TMultiSelectFonts : public TEditControllerFontTypes
{
public:
    TMultiSelectFonts(IQXMEC_Container* owner, const Bo_ns::TQXMEditCtrlBaseInit* init)
        : TEditControllerFontTypes(owner, init)
    {
        // The plain font list leaves ecaMultiSelect disabled, so it takes this line to let a test
        // hold two rows in the selection at once.
        FEnabledActions.Include(ecaMultiSelect);
    }
};

// Tests work on the font vector of the fixture's project and find fonts by row index. Each test
// that adds fonts to it calls Clear() first, so that row 0 is the first font it adds itself.
class FontTypesTest : public SnapshotsFixture
{
protected:
    Qvd_ns::TQVObjectVec& Fonts()
    {
        // The reference aliases the project's own vector: whatever a test inserts or clears
        // through it is what a controller bound to this project lists.
        return *dynamic_cast<Qvd_ns::TQVObjectVec*>(Project->GetGlobalData()->GetFonts());
    }
    Qvd_ns::TFontInfo& AddFont(const char16_t* label, bool fixed)
    {
        // A cast to a reference throws std::bad_cast when the new element has another type, which
        // ends the test instead of passing on an unusable font.
        auto& font = dynamic_cast<Qvd_ns::TFontInfo&>(*Fonts().Insert(Bo_ns::END));
        (void)font.SetLabel(label);
        (void)font.SetPropValue(u"Fixed", fixed ? 1u : 0u);
        return font;
    }
    std::unique_ptr<TFillCounting<TEditControllerFontTypes>> MakeFonts()
    {
        return Make<TEditControllerFontTypes>(nullptr);
    }
};

TEST_F(FontTypesTest, TheContextIsTheProjectsFontsWithTheirLimit)
{
    Fonts().Clear();
    Qvd_ns::TFontInfo& font = AddFont(u"Big", false);
    auto fonts = MakeFonts();
    // Compares addresses, so an equal copy of the vector would not pass. The cast brings both
    // sides to the same interface pointer type.
    EXPECT_EQ(fonts->GetFonts(), static_cast<Bo_ns::IBOBaseVector*>(&Fonts()));
    EXPECT_EQ(fonts->GetMaxFontTypes(), 32u);
    EXPECT_EQ(fonts->GetControllerTypeID(), 0x01120073u);
    EXPECT_EQ(fonts->GetCaption(), u"Font Type Configuration");
    EXPECT_EQ(fonts->GetElementTypeName(), u"Font Type");
    // Column 0 shows the font's ID rather than its row number, so the expected text comes from the
    // font itself.
    EXPECT_EQ(Text(*fonts, 0, 0), std::to_string(font.GetID()));
    EXPECT_EQ(Text(*fonts, 0, 1), "Big");
    EXPECT_EQ(Text(*fonts, 0, 2), "");
    EXPECT_EQ(ActionNames(*fonts),
              (std::vector<std::string>{"1 ECA_ADD Add", "7 ECA_DEL Remove", "0 ECA_DUMMMY -"}));
    EXPECT_TRUE(fonts->GetOptions()->Contains(ecoAutoSelectFirst));
    for (TQXMEditControllerAction action : {ecaDeleteKey, ecaReorder, ecaViewDrag})
        EXPECT_TRUE(Enabled(*fonts, action)) << action;
    EXPECT_FALSE(Enabled(*fonts, ecaMultiSelect));
}

TEST_F(FontTypesTest, AddStopsAtTheLimitAndANewControllerWaitsForItsContext)
{
    // Built directly, with neither edit mode nor context. The limit then reads 0xFFFFFFFF, which
    // would leave room for any size, so Add has to be off because the vector is absent and not
    // because a limit is reached.
    TEditControllerFontTypes idle(&Owner, &Init);
    EXPECT_EQ(idle.GetMaxFontTypes(), 0xFFFFFFFFu);
    EXPECT_FALSE(Enabled(idle, ecaAdd)) << "no font vector yet";

    Fonts().Clear();
    auto fonts = MakeFonts();
    EXPECT_TRUE(Enabled(*fonts, ecaAdd));
    Click(*fonts, ecaAdd);
    EXPECT_EQ(Fonts().Size(), 1u);
    EXPECT_EQ(LastUndoText().empty(), false);
    // The click above made one font, so the loop adds the other 31 straight to the vector, past
    // the controller. That is why the context is updated before Add is checked again.
    while (Fonts().Size() < 32)
        (void)AddFont(u"F", false);
    fonts->UpdateContext(nullptr);
    EXPECT_FALSE(Enabled(*fonts, ecaAdd)) << "32 font types fill \"$MAX_FONT_TYPES\"";
}

TEST_F(FontTypesTest, AFixedFontTypeFirstInTheSelectionKeepsRemoveDisabled)
{
    // The insertion order gives the rows their meaning below: row 0 is the fixed font and row 1
    // the free one.
    Fonts().Clear();
    (void)AddFont(u"Fixed", true);
    (void)AddFont(u"Free", false);
    auto fonts = MakeFonts();
    TCallLog log;
    // This local is destroyed before the controller, which was given its address, so it is removed
    // again at the end while both still exist.
    TRecordingSlave editors("editors", log);
    editors.Reasons = surSelection;
    ASSERT_TRUE(fonts->AddSlave(&editors));
    SelectOnly(*fonts, {});
    EXPECT_FALSE(Enabled(*fonts, ecaDelete)) << "nothing selected";
    SelectOnly(*fonts, {0});
    EXPECT_FALSE(Enabled(*fonts, ecaDelete));
    SelectOnly(*fonts, {1});
    EXPECT_TRUE(Enabled(*fonts, ecaDelete));
    EXPECT_FALSE(editors.Heard.empty()) << "the editors follow the selection";
    Click(*fonts, ecaDelete);
    // Size alone would not tell which font went. One element left with the text "Fixed" proves
    // that row 1 was removed and the fixed font stayed.
    ASSERT_EQ(Fonts().Size(), 1u);
    EXPECT_EQ(Text(*fonts, 0, 1), "Fixed");
    (void)fonts->RemoveSlave(&editors);
}

TEST_F(FontTypesTest, OnlyTheFirstSelectedFontTypeDecidesWhetherRemoveIsEnabled)
{
    // The selection keeps list order, so the first selected is the upper row.
    struct TCase
    {
        bool UpperFixed;
        bool Enabled;
    };
    // Both rows are selected in both cases and exactly one of them is fixed. With {true, false}
    // the upper row is fixed and Remove is off; with {false, true} the lower one is fixed and
    // Remove is on, although the selection still contains a fixed font.
    for (const TCase c : {TCase{true, false}, TCase{false, true}}) {
        SCOPED_TRACE(c.UpperFixed);
        Fonts().Clear();
        (void)AddFont(u"Upper", c.UpperFixed);
        (void)AddFont(u"Lower", !c.UpperFixed);
        // MakeFonts() builds the plain list, so this subclass is created by hand and needs its
        // edit mode and context set here.
        auto fonts = std::make_unique<TMultiSelectFonts>(&Owner, &Init);
        fonts->SetEditMode(TQXMControllerMode::cmEdit);
        fonts->UpdateContext(nullptr);
        SelectOnly(*fonts, {0, 1});
        EXPECT_EQ(Enabled(*fonts, ecaDelete), c.Enabled);
    }
}

TEST_F(FontTypesTest, AFontVectorWithoutOwnerHasRoomForNone)
{
    // Null is passed as the owner. Unlike a controller with no vector, which reports 0xFFFFFFFF,
    // one with an ownerless vector reports a limit of 0; Add is off in both situations. The vector
    // is declared before the controller and therefore outlives it.
    Bo_ns::TBOVector<Qvd_ns::TFontInfo> loose{nullptr, 5, u"Fonts", 0};
    TEditControllerFontTypes fonts(&Owner, &Init);
    fonts.SetEditMode(TQXMControllerMode::cmEdit);
    fonts.SetContext(&loose, true, nullptr);
    EXPECT_EQ(fonts.GetFonts(), static_cast<Bo_ns::IBOBaseVector*>(&loose));
    EXPECT_EQ(fonts.GetMaxFontTypes(), 0u);
    EXPECT_FALSE(Enabled(fonts, ecaAdd));
}

TEST_F(FontTypesTest, OnlyFontTypesInTheClipboardCanBePasted)
{
    Fonts().Clear();
    (void)AddFont(u"Big", false);
    auto fonts = MakeFonts();
    // Asked once before and once after the copy with the same controller and context, so the
    // change from false to true comes from the copied font.
    EXPECT_FALSE(fonts->HasClipboardContent(fonts->GetContext())) << "empty clipboard";
    SelectOnly(*fonts, {0});
    ASSERT_TRUE(fonts->CopyToClipboard());
    EXPECT_TRUE(fonts->HasClipboardContent(fonts->GetContext()));
}

}  // namespace Testing
