// The hardware-parts tree in the toolkit's tree, offscreen: the groups and the connectable
// parts of the fixture database with their descriptions, and a part's picture once the
// timer has drawn it.

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Visualizer/VSTTreeViewIntf.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/TestVisualizerFactory.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtImageFactory.h>
#include <QXMQVLogic/QVControls/CtrlHWPartData.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <QXMQVLogic/tests/QVControls/PartsTreeFixture.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include <vector>

namespace Testing {
namespace {

using Qvlogic_ns::TCtrlHWPartsTree;

/// Draws a part as a framed panel with one key per 2 type ids, so that pictures of two
/// parts differ.
class TPanelPictureRenderer : public Qvlogic_ns::IQXMPartPictureRenderer
{
public:
    void Setup(const Qvlogic_ns::TPartPictureSetup& setup) override { FSetup = setup; }
    void SetDataBase(Bo_ns::IHWInfoDB* /*database*/) override {}
    bool SetPartView(Hwinfo_ns::IHWPartInfo* part, double /*factor*/) override
    {
        FPart = part;
        return part != nullptr;
    }
    std::shared_ptr<Platform::Ui::IBitmap> PaintTo(std::int32_t x, std::int32_t y) override
    {
        if (!FPart)
            return nullptr;
        QImage image(FSetup.Width, FSetup.Height, QImage::Format_RGB32);
        image.fill(QColor(0xFF, 0xFF, 0xFF));
        QPainter painter(&image);
        painter.setPen(QColor(0x40, 0x40, 0x40));
        painter.setBrush(QColor(0x90, 0x98, 0xA0));
        painter.drawRect(x, y, FSetup.Width - 2 * x - 1, FSetup.Height - 2 * y - 1);
        painter.setBrush(QColor(0xF0, 0xC0, 0x30));
        const std::uint32_t keys = 1 + FPart->GetTypeID() / 2;
        for (std::uint32_t key = 0; key < keys && key < 8; ++key)
            painter.drawRect(x + 8, y + 8 + static_cast<int>(key) * 13, 20, 9);
        painter.end();
        return std::make_shared<PlatformQt::TQtBitmap>(image);
    }

private:
    Qvlogic_ns::TPartPictureSetup FSetup;
    Hwinfo_ns::IHWPartInfo* FPart = nullptr;
};

class PartsTreeViewTest : public PartsTreeFixture
{
protected:
    PartsTreeViewTest()
    {
        Tree.resize(320, 420);
        TCtrlHWPartsTree::SetPictureRendererFactory(
            [] { return std::make_unique<TPanelPictureRenderer>(); });
    }

    std::unique_ptr<TCtrlHWPartsTree> MakeView()
    {
        auto tree = std::make_unique<TCtrlHWPartsTree>(nullptr, &Init);
        tree->UpdateVisualizer();
        // The browser's one column without header, as its frame sets it up: the rows are
        // then drawn by the controller.
        if (auto* view = dynamic_cast<Qxm_ctrls::IVSTTreeView*>(tree->GetVisualizer())) {
            view->BeginColumnsUpdate();
            view->SetHeaderVisible(false);
            view->SetColumn(0, u"", 300, 0);
            view->EndColumnsUpdate();
        }
        tree->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        tree->SetContext(Link.get(), true, nullptr);
        return tree;
    }

    TTestVisualizerFactoryScope Factory;
    Vtfilterablestringtree::TVTFilterableStringTree Tree;
    Qvlogic_ns::TCtrlHWPartsTreeInit Init{PlatformQt::ToControlHandle(&Tree), u"UnitTreeRoot"};
};

TEST_F(PartsTreeViewTest, ConnectablePartsWithDescriptionsAndThePictureOfTheFirstTick)
{
    auto tree = MakeView();
    std::vector<Qvlogic_ns::TPartIDModeID> compatible;
    for (const std::uint32_t type : {10u, 27u}) {
        Hwinfo_ns::IHWPartInfo* part = Database->GetPart(type);
        ASSERT_NE(part, nullptr);
        compatible.push_back({type, part->GetDefaultFctBlockBits(), part});
    }
    tree->SetCompatibleParts(compatible);
    Tree.FullExpand();
    Tree.show();
    WaitForFrame(Tree);
    // The shown parts asked for their pictures; the hidden cards did not.
    EXPECT_TRUE(tree->IsPicturePending(10));
    EXPECT_TRUE(tree->IsPicturePending(27));
    EXPECT_FALSE(tree->IsPicturePending(11));

    // One tick draws the core's picture; the levels card waits for the next one.
    AdvanceMs(100);
    ASSERT_TRUE(tree->GetPictureTimer().CheckDue());
    EXPECT_EQ(tree->GetPictureIndex(10), 0);
    EXPECT_TRUE(tree->IsPicturePending(27));
    Tree.FullExpand();
    WaitForFrame(Tree);
    ExpectMatchesGolden(Tree, "parts_tree_core_with_picture");
}

}  // namespace
}  // namespace Testing
