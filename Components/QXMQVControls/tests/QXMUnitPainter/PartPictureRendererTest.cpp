// The parts tree's pictures drawn by the unit painter: a part with a view becomes a picture
// of the tree's size, a part without one none, and the tree offscreen shows the drawn one.

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Visualizer/VSTTreeViewIntf.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/TestVisualizerFactory.h>
#include <Components/QXMQVControls/QXMUnitPainter/PartPictureRenderer.h>
#include <Components/QXMQVControls/QXMUnitPainter/UnitPainter.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Ui/ColorValues.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtImageFactory.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/tests/QVControls/PartsTreeFixture.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QImage>

#include <vector>

namespace Testing {
namespace {

using Qvlogic_ns::TCtrlHWPartsTree;

// The I/O card's view draws in colour; the core's frame is drawn in transparent colours.
constexpr std::uint32_t IOType = 11;
constexpr std::uint32_t LevelsType = 27;

/// The pixels of the image that are not the colour.
int PixelsOtherThan(const QImage& image, QRgb color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) != color ? 1 : 0;
    return count;
}

class PartPictureRendererTest : public PartsTreeFixture
{
protected:
    PartPictureRendererTest()
    {
        Qvlogic_ns::TPartPictureSetup setup;
        setup.Width = TCtrlHWPartsTree::PictureWidth;
        setup.Height = TCtrlHWPartsTree::PictureHeight;
        setup.BackgroundColor = TCtrlHWPartsTree::PictureBackground;
        Renderer.Setup(setup);
        Renderer.SetDataBase(Database);
    }

    static QRgb Background()
    {
        return Platform::Ui::ColorToARGB(TCtrlHWPartsTree::PictureBackground);
    }

    Qvd_ns::TQXMPartPictureRenderer Renderer;
};

TEST_F(PartPictureRendererTest, APartWithAViewIsPaintedIntoAPictureOfTheSetUpSize)
{
    Hwinfo_ns::IHWPartInfo* card = Database->GetPart(IOType);
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(Renderer.SetPartView(card, TCtrlHWPartsTree::PictureFactor));
    // Fitted: the view is drawn at the zoom the picture needs, not at the factor.
    EXPECT_TRUE(Renderer.GetPainter().GetFitToView());
    const auto bitmap =
        Renderer.PaintTo(TCtrlHWPartsTree::PictureOffset, TCtrlHWPartsTree::PictureOffset);
    const auto* picture = dynamic_cast<PlatformQt::TQtBitmap*>(bitmap.get());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetWidth(), TCtrlHWPartsTree::PictureWidth);
    EXPECT_EQ(picture->GetHeight(), TCtrlHWPartsTree::PictureHeight);
    EXPECT_GT(PixelsOtherThan(picture->Image(), Background()), 0);
    // The corners stay background: the tree's picture list leaves that colour out.
    EXPECT_EQ(picture->Image().pixel(0, 0), Background());
    EXPECT_EQ(picture->Image().pixel(TCtrlHWPartsTree::PictureWidth - 1,
                                     TCtrlHWPartsTree::PictureHeight - 1),
              Background());
}

TEST_F(PartPictureRendererTest, NoViewNoPartOrNoDatabaseGiveNoPicture)
{
    struct TCase
    {
        const char* Name;
        bool WithDatabase;
        std::uint32_t Type;
    };
    for (const TCase& c : {TCase{"part without a view", true, LevelsType},
                           TCase{"no part", true, 0u}, TCase{"no database", false, IOType}}) {
        SCOPED_TRACE(c.Name);
        Hwinfo_ns::IHWPartInfo* part = c.Type != 0 ? Database->GetPart(c.Type) : nullptr;
        if (c.Type != 0) {
            ASSERT_NE(part, nullptr);
        }
        // A picture drawn before must not be painted again for a part that has none.
        Renderer.SetDataBase(Database);
        ASSERT_TRUE(Renderer.SetPartView(Database->GetPart(IOType), 0.1));
        Renderer.SetDataBase(c.WithDatabase ? Database : nullptr);
        EXPECT_FALSE(Renderer.SetPartView(part, TCtrlHWPartsTree::PictureFactor));
        EXPECT_EQ(Renderer.PaintTo(3, 3), nullptr);
    }
}

class PartPictureTreeTest : public PartsTreeFixture
{
protected:
    PartPictureTreeTest()
    {
        Tree.resize(320, 420);
        Qvd_ns::InstallPartPictureRenderer();
    }
    ~PartPictureTreeTest() override { Qvd_ns::UninstallPartPictureRenderer(); }

    TTestVisualizerFactoryScope Factory;
    Vtfilterablestringtree::TVTFilterableStringTree Tree;
    Qvlogic_ns::TCtrlHWPartsTreeInit Init{PlatformQt::ToControlHandle(&Tree), u"UnitTreeRoot"};
};

TEST_F(PartPictureTreeTest, TheCardShowsItsPaintedViewAndThePartWithoutOneARowWithoutPicture)
{
    auto tree = std::make_unique<TCtrlHWPartsTree>(nullptr, &Init);
    tree->UpdateVisualizer();
    if (auto* view = dynamic_cast<Qxm_ctrls::IVSTTreeView*>(tree->GetVisualizer())) {
        view->BeginColumnsUpdate();
        view->SetHeaderVisible(false);
        view->SetColumn(0, u"", 300, 0);
        view->EndColumnsUpdate();
    }
    tree->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    tree->SetContext(Link.get(), true, nullptr);
    std::vector<Qvlogic_ns::TPartIDModeID> compatible;
    for (const std::uint32_t type : {IOType, LevelsType}) {
        Hwinfo_ns::IHWPartInfo* part = Database->GetPart(type);
        ASSERT_NE(part, nullptr);
        compatible.push_back({type, part->GetDefaultFctBlockBits(), part});
    }
    tree->SetCompatibleParts(compatible);
    Tree.FullExpand();
    Tree.show();
    WaitForFrame(Tree);
    ASSERT_TRUE(tree->IsPicturePending(IOType));
    ASSERT_TRUE(tree->IsPicturePending(LevelsType));

    AdvanceMs(100);
    ASSERT_TRUE(tree->GetPictureTimer().CheckDue());
    EXPECT_EQ(tree->GetPictureIndex(IOType), 0);
    // The levels card has no view: its tick leaves it without a picture, and its row keeps
    // the height of a row without one instead of asking again.
    AdvanceMs(100);
    ASSERT_TRUE(tree->GetPictureTimer().CheckDue());
    EXPECT_EQ(tree->GetPictureIndex(LevelsType), -1);
    Tree.FullExpand();
    WaitForFrame(Tree);
    EXPECT_FALSE(tree->IsPicturePending(LevelsType));
    EXPECT_TRUE(tree->HasNoPicture(LevelsType));
    ExpectMatchesGolden(Tree, "parts_tree_card_painted_picture");
}

}  // namespace
}  // namespace Testing
