// The colour-code frame and the font frame on the controller fixture's project: palettes in
// the box above the code table, the chosen palette edited through the table, and the font
// types added and removed through the frame's buttons.

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/ColorPalette.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <Quorvel/Frames/Tft/FontInfoFrm.h>
#include <Quorvel/FunctionFrames/ColorCodeFrame.h>
#include <Quorvel/TestSupport/FunctionFrameFixture.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QTest>

namespace Testing {

using Qxm_ctrls::TQXMControllerMode;

class ColorFontFramesTest : public FunctionFrameFixture
{
protected:
    ColorFontFramesTest()
    {
        Palettes().EnsureDefaultPalette();
        while (Palettes().Size() > 1)
            Palettes().DeleteElem(Palettes().GetByIndex(Palettes().Size() - 1));
    }

    Qvd_ns::TColorPalettes& Palettes()
    {
        return *dynamic_cast<Qvd_ns::TColorPalettes*>(Project->GetGlobalData()->GetColorPalettes());
    }
    /// The rows the list shows: the other palettes' codes are in it, hidden.
    static std::uint32_t ShownRows(Vtfilterablestringtree::TVTFilterableStringTree& list)
    {
        std::uint32_t shown = 0;
        for (Virtualtrees::PVirtualNode node = list.GetFirst(); node;
             node = list.GetNextSibling(node))
            shown += list.IsVisible(node) ? 1u : 0u;
        return shown;
    }
    Bo_ns::IQXMEditObject* CodeAt(std::uint32_t palette, std::uint32_t position)
    {
        auto* colors =
            dynamic_cast<Qvd_ns::IColorPalette*>(Palettes().GetByIndex(palette))->GetColors();
        return dynamic_cast<Qvd_ns::IQVObject*>(colors->GetByIndex(position))->AsEditObject();
    }
};

TEST_F(ColorFontFramesTest, TheColorCodeFrameEditsTheChosenPalettesCodes)
{
    auto frame = Show<Quorvel_ns::TColorCodeFrm>(Quorvel_ns::FrameClass_TColorCodeFrm);
    Qvlogic_ns::TEditControllerColorCodes& codes = frame->GetCodes();
    EXPECT_EQ(frame->GetPalettes().GetControllerMode(), TQXMControllerMode::cmEdit);
    EXPECT_EQ(codes.GetControllerMode(), TQXMControllerMode::cmEdit);
    ASSERT_EQ(frame->cbPalette->count(), 1);
    EXPECT_EQ(frame->cbPalette->itemText(0), "(Default)");
    const std::uint32_t count =
        dynamic_cast<Qvd_ns::IColorPalette*>(Palettes().GetByIndex(0))->GetColors()->Size();
    EXPECT_EQ(frame->VSTColorCodes->ColumnCount(), 3);
    EXPECT_EQ(frame->VSTColorCodes->ColumnText(2), u"(Default)");
    EXPECT_EQ(ShownRows(*frame->VSTColorCodes), count);
    EXPECT_EQ(frame->GetCodeEditors().GetMaster(), &codes);
    EXPECT_EQ(frame->GetPaletteEditors().GetMaster(), &frame->GetPalettes());

    IdleTurn(frame->GetPalettes());
    ASSERT_TRUE(frame->btnAddPal->isEnabled());
    QTest::mouseClick(frame->btnAddPal, Qt::LeftButton);
    ASSERT_EQ(Palettes().Size(), 2u);
    EXPECT_EQ(frame->cbPalette->count(), 2);
    EXPECT_EQ(frame->VSTColorCodes->ColumnCount(), 4) << "the new palette's column";
    EXPECT_EQ(ShownRows(*frame->VSTColorCodes), count);

    // The new palette is chosen; choosing the default one and back edits its codes again.
    (void)frame->GetPalettes().SelectIndex(0);
    EXPECT_EQ(codes.GetCurrentPalette(), 0u);
    ASSERT_TRUE(frame->GetPalettes().SelectIndex(1));
    EXPECT_EQ(codes.GetCurrentPalette(), 1u);
    ASSERT_TRUE(codes.SelectIndex(3));
    EXPECT_EQ(codes.GetFirstSelected(), CodeAt(1, 3)) << "the chosen palette's code";
    IdleTurn(frame->GetPalettes());
    EXPECT_TRUE(frame->btnDelPal->isEnabled());
    QTest::mouseClick(frame->btnDelPal, Qt::LeftButton);
    EXPECT_EQ(Palettes().Size(), 1u);
    EXPECT_EQ(frame->VSTColorCodes->ColumnCount(), 3);
}

TEST_F(ColorFontFramesTest, TheFontFrameAddsAndRemovesFontTypes)
{
    auto* fonts = dynamic_cast<Qvd_ns::TQVObjectVec*>(Project->GetGlobalData()->GetFonts());
    ASSERT_NE(fonts, nullptr);
    fonts->Clear();
    auto frame = Show<Quorvel_ns::TFontInfoFrm>(Quorvel_ns::FrameClass_TFontInfoFrm);
    Qvlogic_ns::TEditControllerFontTypes& controller = frame->GetController();
    EXPECT_EQ(controller.GetContext(), static_cast<Bo_ns::IBlockObject*>(fonts));
    EXPECT_EQ(frame->GetEditors().GetMaster(), &controller);
    EXPECT_TRUE(controller.GetNotifyAppOnFocus()) << "a click reports the font to the main window";
    EXPECT_EQ(frame->VSTFontTypes->ColumnCount(), 2);
    EXPECT_EQ(frame->VSTFontTypes->ColumnText(1), u"Label");
    EXPECT_TRUE(frame->GetEditors().IsActive());
    frame->DisableFrame();
    EXPECT_FALSE(frame->GetEditors().IsActive());
    frame->EnableFrame();
    IdleTurn(controller);
    ASSERT_TRUE(frame->btnAdd->isEnabled());
    EXPECT_FALSE(frame->btnRemove->isEnabled()) << "nothing selected";
    QTest::mouseClick(frame->btnAdd, Qt::LeftButton);
    ASSERT_EQ(fonts->Size(), 1u);
    EXPECT_EQ(ElementRows(controller, *frame->VSTFontTypes), 1u);
    (void)controller.SelectIndex(0);
    EXPECT_EQ(controller.GetSelectedCount(), 1u);
    IdleTurn(controller);
    ASSERT_TRUE(frame->btnRemove->isEnabled());
    QTest::mouseClick(frame->btnRemove, Qt::LeftButton);
    EXPECT_EQ(fonts->Size(), 0u);
}

TEST_F(ColorFontFramesTest, TheFontFrameLooksAsDesigned)
{
    auto frame = Show<Quorvel_ns::TFontInfoFrm>(Quorvel_ns::FrameClass_TFontInfoFrm);
    frame->resize(560, 300);
    ExpectMatchesGolden(*frame, "font_info_frm");
}

}  // namespace Testing
