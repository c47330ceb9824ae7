/*
 * Checks the look a frame gives its trees, splitters and scroll boxes, and the column widths and
 * splitter sizes it keeps in the registry. Each frame test makes its own frame, because stored
 * widths are read while the frame is built and written when it is destroyed. Tests of reading
 * therefore fill the registry file before making the frame, and tests of writing let the frame go
 * out of scope before they read the file. SplitterColor is also tested alone, and a golden image
 * covers the finished look as a whole.
 */
#include "TestFrames.h"

#include <Platform/Ui/ColorValues.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QScrollBar>

#include <string>

namespace Testing {

using Platform::Ui::TColor;
using Virtualtrees::coAllowClick;
using Virtualtrees::coDraggable;
using Virtualtrees::coShowDropMark;

// Holds no frame, unlike a fixture that builds one up front: some tests must act before the frame
// is built or after it is gone.
class BaseFrameStyleTest : public TFrameTest
{};

TEST_F(BaseFrameStyleTest, TreesTakeTheCommonLook)
{
    auto frame = Make<TTestFrm>(FrameClass_TTestFrm);
    ASSERT_NE(frame, nullptr);
    for (auto* tree : {frame->Tree1, frame->Tree2}) {
        SCOPED_TRACE(tree->objectName().toStdString());
        EXPECT_EQ(tree->HeaderStyle, Virtualtrees::TVTHeaderStyle::hsFlatButtons);
        EXPECT_EQ(tree->AdditionalColor().FocusedSelectionTextColor(), 0xFFFFFFu);
        EXPECT_EQ(tree->AdditionalColor().UnFocusedSelectionTextColor(), 0u);
        // Fill and border of an unfocused selection share one colour, the button face made 10 %
        // darker.
        const TColor unfocused = Platform::Ui::ScaleColorBrightness(Platform::Ui::clBtnFace, -10);
        EXPECT_EQ(tree->Colors.UnfocusedSelectionColor, unfocused);
        EXPECT_EQ(tree->Colors.UnfocusedSelectionBorderColor, unfocused);
        EXPECT_EQ(tree->ChangeDelay, 100u);
        EXPECT_EQ(tree->CheckImageKind, Virtualtrees::TCheckImageKind::ckXP);
        EXPECT_NE(tree->AutoOptions & Virtualtrees::toAutoChangeScale, 0u);
        EXPECT_EQ(tree->header()->font(), frame->font());
    }
    // Tree1 has two columns and Tree2 has one, which is why the option is expected on the first
    // tree and not on the second.
    EXPECT_NE(frame->Tree1->SelectionOptions & Virtualtrees::toExtendedFocus, 0u);
    EXPECT_EQ(frame->Tree2->SelectionOptions & Virtualtrees::toExtendedFocus, 0u)
        << "one column keeps the focus on its only column";
    // The masked value is 0 only if none of the three flags is set, so a column can be neither
    // clicked nor dragged.
    for (int column = 0; column < 2; ++column)
        EXPECT_EQ(frame->Tree1->ColumnOptions(column)
                      & (coAllowClick | coDraggable | coShowDropMark),
                  0u);
}

TEST_F(BaseFrameStyleTest, SplittersAndScrollBoxesTakeTheCommonLook)
{
    auto frame = Make<TTestFrm>(FrameClass_TTestFrm);
    Rivavuvsplitter::TExtSplitter& splitter = *frame->Splitter1;
    EXPECT_EQ(splitter.width(), 5);
    EXPECT_EQ(splitter.ResizeStyle(), Rivavuvsplitter::TResizeStyle::rsUpdate);
    EXPECT_FALSE(splitter.Beveled());
    EXPECT_FALSE(splitter.AutoSnap());
    EXPECT_EQ(splitter.MinSize(), 30);
    // Shows that the splitter uses the result of SplitterColor; the calculation is checked in the
    // test of that method.
    EXPECT_EQ(splitter.Color(),
              Quorvel_ns::TBaseFrame::SplitterColor(Platform::Ui::clInactiveBorder));
    EXPECT_TRUE(frame->ScrollBox->verticalScrollBar()->hasTracking());
    EXPECT_TRUE(frame->ScrollBox->horizontalScrollBar()->hasTracking());
}

// The border colour decides the direction: a light one is scaled by -20, a dark one by 20, so the
// splitter stands out from either.
TEST(BaseFrameSplitterColor, ALightBorderGetsDarkerAndADarkOneBrighter)
{
    struct TCase
    {
        TColor Border;
        TColor Expected;
    };
    const TCase cases[] = {
        // The desktop's inactive border is light: 20 % darker.
        {Platform::Ui::clInactiveBorder, Platform::Ui::ScaleColorBrightness(0xFCF7F4, -20)},
        {0xC8C8C8, Platform::Ui::ScaleColorBrightness(0xC8C8C8, -20)},
        {0x404040, Platform::Ui::ScaleColorBrightness(0x404040, 20)},
    };
    for (const TCase& item : cases) {
        SCOPED_TRACE(item.Border);
        EXPECT_EQ(Quorvel_ns::TBaseFrame::SplitterColor(item.Border), item.Expected);
    }
    // A literal result, independent of ScaleColorBrightness: 0x40 is 64, 20 % more is 76.8, and
    // the fraction is dropped to give 76, or 0x4C, in each channel.
    EXPECT_EQ(Quorvel_ns::TBaseFrame::SplitterColor(0x404040), 0x4C4C4Cu);
}

TEST_F(BaseFrameStyleTest, StoredColumnWidthsAreRestoredWhereTheyAreReadable)
{
    // The file has to be filled before the reload, and the reload done before the frame is made. A
    // value holds the widths of one tree, separated by semicolons: "120;x" sets column 0 to 120
    // and leaves column 1 at its 50.
    SeedRegistryFile(Platform::HKEY_CURRENT_USER, "[Software\\QXM\\QXM Quorvel\\SColumns8]\n"
                                                  "\"TTestFrm.Tree1\"=\"120;x\"\n"
                                                  "\"TTestFrm.Tree2\"=\"-5\"\n");
    ReloadConfig();
    auto frame = Make<TTestFrm>(FrameClass_TTestFrm);
    EXPECT_EQ(frame->Tree1->ColumnWidth(0), 120);
    EXPECT_EQ(frame->Tree1->ColumnWidth(1), 50) << "not a number: the current width stays";
    EXPECT_EQ(frame->Tree2->ColumnWidth(0), 80) << "a negative width is ignored";
}

TEST_F(BaseFrameStyleTest, DestructionStoresTheShownTreesAndSplitters)
{
    {
        auto frame = Make<TTestFrm>(FrameClass_TTestFrm);
        // 120 and 80 become the stored text "120;80". The 80 differs from the 50 this column
        // starts with, so a default cannot pass for the stored width.
        frame->Tree1->SetColumn(0, u"Name", 120, 0);
        frame->Tree1->SetColumn(1, u"Value", 80, 0);
        frame->Tree2->SetHeaderOptions(0);
        // Needed for the column widths: a frame that was not shown stores none for its trees.
        frame->show();
    }
    const std::string text = RegistryFileText(Platform::HKEY_CURRENT_USER);
    EXPECT_NE(text.find("\"TTestFrm.Tree1\"=\"120;80\"\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("TTestFrm.Tree2"), std::string::npos) << "its header is hidden";
    for (const char* key : {"L", "W", "T", "H"})
        EXPECT_NE(text.find(std::string("\"TTestFrm.Splitter1.") + key + "\"="), std::string::npos)
            << key;
    EXPECT_NE(text.find("[Software\\QXM\\QXM Quorvel\\ViewSplit8]"), std::string::npos);
    // The registry text gives numbers in hexadecimal: 6e is 110.
    EXPECT_NE(text.find("\"TTestFrm.Splitter1.Tree1.W\"=dword:0000006e\n"), std::string::npos)
        << text;
}

TEST_F(BaseFrameStyleTest, AHiddenFrameStoresNoTreeColumns)
{
    {
        // Made and destroyed at once, without show().
        auto frame = Make<TTestFrm>(FrameClass_TTestFrm);
    }
    EXPECT_EQ(RegistryFileText(Platform::HKEY_CURRENT_USER).find("TTestFrm.Tree1"),
              std::string::npos);
}

TEST_F(BaseFrameStyleTest, TheStyledFrameLooksAsBefore)
{
    auto frame = Make<TTestFrm>(FrameClass_TTestFrm);
    Bo_ns::TObjectsList panels(u"Panels", nullptr);
    panels.Add(Bo_ns::TListObject(u"X.PANELB"));
    panels.Add(Bo_ns::TListObject(u"PanelA"));
    frame->LayoutSubPanels(panels);
    // Size and visibility are settled before the wait, so that the picture is taken of a frame
    // already laid out and painted at 240 by 120.
    frame->resize(240, 120);
    frame->show();
    WaitForFrame(*frame);
    // Checks the size by itself first, so a wrong size shows up apart from a difference in the
    // picture.
    EXPECT_EQ(GrabImage(*frame).size(), QSize(240, 120));
    ExpectMatchesGolden(*frame, "base_frame_styled");
}

}  // namespace Testing
