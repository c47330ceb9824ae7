// The item list of a selector source list in the toolkit's tree, offscreen: four items, the first
// with a source, the third a page break whose double-height row carries its texts in the lower
// half, and the drop-hint row closing the list.

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Visualizer/VSTTreeViewIntf.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/TestVisualizerFactory.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Mixers/SelSource.h>
#include <QXMQVData/Mixers/SelSourceList.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVLogic/Selectors/Ctrlselsourceitems.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace Testing {
namespace {

using Qvlogic_ns::TEditControllerSelSourceItems;

// The constructor fills a new source list in the fixture's device, and MakeView then binds a
// controller to that list's items. The widget and the init record are members, so they outlive a
// controller held by a test.
class SelSourceItemsViewTest : public TControllerFixture
{
protected:
    SelSourceItemsViewTest()
    {
        Tree.resize(500, 130);
        Bo_ns::TBOBaseVector& lists = *Device->GetAudio()->GetSelSourceLists()->AsVector();
        auto* list = dynamic_cast<Qvd_ns::ISelSourceList*>(lists.Insert(Bo_ns::END));
        // Throws because a constructor cannot use ASSERT macros. googletest reports the exception
        // as a failure of the test, and the body does not run on a missing list.
        if (!list)
            throw std::runtime_error("no source list");
        FItems = list->GetSources()->AsVector();
        for (const char16_t* name : {u"PFL", u"CD 2", u"Studio", u"Phone"}) {
            auto* item = dynamic_cast<Qvd_ns::TSelSource*>(FItems->Insert(Bo_ns::END));
            if (!item)
                throw std::runtime_error("no item");
            // The first item takes the device's first signal; the others keep no source.
            if (Platform::UStringView(name) == u"PFL") {
                // The shift puts a 1 into the device part of the ID and leaves the bits below it
                // zero.
                Qvd_ns::TAudioID left(1u << Qvd_ns::TAudioID::DeviceShift,
                                      Qvd_ns::TAudioID::DefaultFlags);
                (void)item->SetPropValue(u"SourceLeft", static_cast<Bo_ns::IQXMClass*>(&left));
            }
            (void)item->SetLabel(name);
            // "Studio" is the third name, so the page break ends up at index 2, two siblings after
            // the first row.
            if (Platform::UStringView(name) == u"Studio")
                (void)item->SetPropValue(u"Pagebreak", true);
        }
        FItems->RecalcIDs(0);
    }

    std::unique_ptr<TEditControllerSelSourceItems> MakeView()
    {
        auto controller = std::make_unique<TEditControllerSelSourceItems>(nullptr, &Init);
        controller->UpdateVisualizer();
        // The columns are set before the context brings in the items. The widths add up to 30 + 90
        // + 185 + 185 = 490, which fits the widget's 500 pixels.
        if (auto* view = dynamic_cast<Qxm_ctrls::IVSTTreeView*>(controller->GetVisualizer())) {
            view->BeginColumnsUpdate();
            view->SetHeaderVisible(false);
            view->SetColumn(0, u"", 30, 0);
            view->SetColumn(1, u"", 90, 0);
            view->SetColumn(2, u"", 185, 0);
            view->SetColumn(3, u"", 185, 0);
            view->EndColumnsUpdate();
        }
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        controller->SetContext(FItems, true, nullptr);
        return controller;
    }

    TTestVisualizerFactoryScope Factory;
    Vtfilterablestringtree::TVTFilterableStringTree Tree;
    Bo_ns::TQXMEditCtrlBaseInit Init{PlatformQt::ToControlHandle(&Tree)};

private:
    // Points into the device's data and is not owned here. The constructor sets it or throws, so
    // MakeView does not check it.
    Bo_ns::TBOBaseVector* FItems = nullptr;
};

TEST_F(SelSourceItemsViewTest, APageBreakRowIsDoubleHeightWithItsTextsBelow)
{
    auto controller = MakeView();
    ASSERT_NE(controller->GetVisualizer(), nullptr);
    Tree.show();
    WaitForFrame(Tree);
    // A lower bound and not an exact count, because the drop-hint row may follow the four items.
    ASSERT_GE(Tree.RootNodeCount(), 4u);
    Virtualtrees::PVirtualNode node = Tree.GetFirst();
    EXPECT_EQ(Tree.visualRect(Tree.IndexOf(node)).height(), 18);
    // Two steps from "PFL" pass "CD 2" and reach "Studio". Its height must be 36, twice the 18 of
    // an ordinary row.
    node = Tree.GetNextSibling(Tree.GetNextSibling(node));
    EXPECT_EQ(Tree.visualRect(Tree.IndexOf(node)).height(), 36);
    ExpectMatchesGolden(Tree, "selector_items_page_break");
}

}  // namespace
}  // namespace Testing
