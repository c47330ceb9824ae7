/*
 * Supplies a controller that a test scripts through plain tables, and a fixture that binds it to a
 * filterable tree. A test fills the tables, adds elements and calls Rebuild; the view then calls
 * the overrides, which look up their answer by element label and log many of the calls for the
 * test to check. Rebuild lists the context again and loses the selection, while RebuildView
 * refreshes the view over the same list. Changes to a table show once the view asks again.
 */
#pragma once

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestElements.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/TestVisualizerFactory.h>
#include <Components/QXMObjectEditor/Qt/Visualizers/VSTVisualizer.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Ui/Action.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QCursor>
#include <QRect>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace VSTTests {

using Platform::UString;
using Qxm_ctrls::TVSTVisualizer;
using Virtualtrees::PVirtualNode;

/// A test controller that lists edit objects and answers the view from tables a test fills,
/// keyed by element label; it counts the cell texts it is asked for and records the view's
/// calls into it.
class TViewController : public Testing::TTestController
{
public:
    // The controller starts in edit mode and lists edit objects. The option to select the first
    // element is off, so that a selection found by a test comes from the test's own steps.
    explicit TViewController(const Bo_ns::TQXMEditCtrlBaseInit* init)
        : Testing::TTestController(nullptr, init)
    {
        ListEditObjects = true;
        GetOptions()->Exclude(Qxm_ctrls::ecoAutoSelectFirst);
        SetModeDirectly(Qxm_ctrls::TQXMControllerMode::cmEdit);
    }

    // The key for the tables. Null, or an object that is no TTestElement, gives the empty string.
    static UString LabelOf(Bo_ns::IQXMEditObject* object)
    {
        auto* element = dynamic_cast<Testing::TTestElement*>(object);
        return element ? element->Label : UString();
    }

    UString GetElementTextAt(Bo_ns::IQXMEditObject* object,
                             std::int32_t column,
                             std::int32_t index) override
    {
        // Reads are counted by element index before the answer is looked up, so elements with and
        // without an entry in Texts count alike.
        ++TextReads[index];
        AskedColumns.insert(column);
        const UString label = LabelOf(object);
        if (const auto found = Texts.find(label); found != Texts.end()) {
            // A negative column reads the first cell. A column beyond the given cells answers an
            // empty text and does not fall back to the label.
            const std::size_t cell = column < 0 ? 0 : static_cast<std::size_t>(column);
            return cell < found->second.size() ? found->second[cell] : UString();
        }
        // Without an entry the label stands in the main column, and other columns get "Type " with
        // the label's last character: "Mixer 2" gives "Type 2" in column 1.
        return column <= 0 ? label : u"Type " + label.substr(label.size() - 1);
    }
    std::int32_t GetElementImageIndex(Bo_ns::IQXMEditObject* object,
                                      std::int32_t /*column*/,
                                      std::int32_t& flags) override
    {
        const UString label = LabelOf(object);
        // Counted by label, unlike the text reads, which are counted by index.
        ++ImageReads[label];
        // The flags are written just for labels in AskAgain; otherwise they stay as the caller
        // passed them.
        if (AskAgain.contains(label))
            flags = TVSTVisualizer::TTreeNodeData::TColumnData::AskAgainFlag;
        const auto found = ImageIndices.find(label);
        // -1 means that the element has no image.
        return found == ImageIndices.end() ? -1 : found->second;
    }
    Platform::Ui::TImageList* GetImageList() override { return Images.get(); }
    std::int32_t GetCheckType(Bo_ns::IQXMEditObject* /*object*/) override { return CheckType; }
    std::int32_t GetCheckState(Bo_ns::IQXMEditObject* object) override
    {
        return Checked.contains(LabelOf(object)) ? Virtualtrees::csCheckedNormal
                                                 : Virtualtrees::csUncheckedNormal;
    }
    bool IsElementEnabled(Bo_ns::IQXMEditObject* object) override
    {
        return !Disabled.contains(LabelOf(object));
    }
    bool IsElementVisible(Bo_ns::IQXMEditObject* object) override
    {
        return !Hidden.contains(LabelOf(object));
    }
    bool DoCanSelect(Bo_ns::IQXMEditObject* object) override
    {
        // Refused is checked first; for the other elements the base controller still decides.
        return !Refused.contains(LabelOf(object)) && Testing::TTestController::DoCanSelect(object);
    }
    bool CanExpandElement(Bo_ns::IQXMEditObject* object) override
    {
        // Option 100 is set while the view opens whole branches, and is absent when a single
        // element is opened.
        const bool fullExpand = GetOptions()->Contains(100);
        // Each question is logged before it is answered, so refused ones show up too. The entry
        // tells whether it came from a full expand.
        ExpandAsked.push_back(fullExpand);
        if (Closed.contains(LabelOf(object)))
            return false;
        // Closed refuses in both cases above. OnlyUserOpens refuses during a full expand alone, so
        // a single element can still be opened.
        return !(fullExpand && OnlyUserOpens);
    }
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override
    {
        // The question about multi-select stands in for a failure in the middle of a rebuild;
        // questions about other actions are passed on even while FailRebuild is set.
        if (actionID == Qxm_ctrls::ecaMultiSelect && FailRebuild)
            throw std::runtime_error("rebuild fails");
        return Testing::TTestController::IsActionEnabled(actionID, params);
    }
    // Logged without calling the base, so a double click starts nothing more in the controller.
    // The focus and selection click handlers below work the same way.
    void DoDblClick(std::int32_t index, std::int32_t column) override
    {
        DblClicks.emplace_back(index, column);
    }
    void DoOnFocusElement(Bo_ns::IQXMEditObject* object) override { Focused.push_back(object); }
    void DoOnSelectionClick(Bo_ns::IQXMEditObject* object) override
    {
        SelectionClicks.push_back(object);
    }
    void DoHandleECMsg(Platform::TMessage& message) override
    {
        // Message and WParam are copied, as the message belongs to the caller. The result 1 goes
        // back to the sender through the reference.
        Messages.emplace_back(message.Msg, message.WParam);
        message.Result = 1;
    }

    /// Lists the context again and rebuilds the view; the selection goes with the old lists.
    void Rebuild() { SetContext(&Elements, true, nullptr); }
    /// Rebuilds the view alone, over the nodes the tree has initialised.
    void RebuildView() { GetVisualizer()->UpdateView(this); }
    /// The element indices of the selection.
    std::set<std::uint32_t> Selection()
    {
        Qxm_ctrls::TECIndexSet indices;
        (void)GetSelectionIndices(indices);
        // A sorted set, so that comparisons do not depend on the order in which elements were
        // selected.
        return {indices.begin(), indices.end()};
    }
    // The tree takes this over at its next rebuild, so call it before Rebuild or RebuildView.
    void AllowMultiSelect() { EnabledActions().Include(Qxm_ctrls::ecaMultiSelect); }

    // The cells of an element by column, starting at 0.
    std::map<UString, std::vector<UString>> Texts;
    std::map<UString, std::int32_t> ImageIndices;
    std::set<UString> AskAgain;
    // Null until a test sets it, in which case GetImageList answers null.
    std::unique_ptr<Platform::Ui::TImageList> Images;
    // One type for all elements; Checked then gives the state of each.
    std::int32_t CheckType = Virtualtrees::ctNone;
    std::set<UString> Checked;
    std::set<UString> Disabled;
    std::set<UString> Hidden;
    std::set<UString> Refused;
    std::set<UString> Closed;
    /// While the view opens whole branches (option 100) no branch may open.
    bool OnlyUserOpens = false;
    bool FailRebuild = false;

    // The logs from here on grow over the controller's life. Clear them before the step under test
    // when only its calls should count.
    std::map<std::int32_t, int> TextReads;
    std::map<UString, int> ImageReads;
    std::set<std::int32_t> AskedColumns;
    std::vector<bool> ExpandAsked;
    std::vector<std::pair<std::int32_t, std::int32_t>> DblClicks;
    std::vector<Bo_ns::IQXMEditObject*> Focused;
    std::vector<Bo_ns::IQXMEditObject*> SelectionClicks;
    std::vector<std::pair<Platform::UINT, Platform::WPARAM>> Messages;
};

/// A filterable tree of 240 x 110 bound to a view controller through the test factory.
class VSTFixture : public Testing::TQXMDataTest
{
protected:
    VSTFixture()
    {
        Tree.resize(240, 110);
        // The controller is made in the body, when Tree and Init are complete, because it takes a
        // pointer to Init and binds to the tree at once.
        Controller = std::make_unique<TViewController>(&Init);
    }

    TVSTVisualizer* Visualizer() const
    {
        // The check allows a test to destroy the controller and still ask; null then means that no
        // visualizer is left.
        return Controller ? dynamic_cast<TVSTVisualizer*>(Controller->GetVisualizer()) : nullptr;
    }
    /// The top-level node at the position; null beyond the last one.
    PVirtualNode Node(int position)
    {
        PVirtualNode node = Tree.GetFirst();
        for (int i = 0; node && i < position; ++i)
            node = Tree.GetNextSibling(node);
        return node;
    }
    // Counts from 0 as Node does, and is null beyond the last child.
    PVirtualNode Child(PVirtualNode parent, int position)
    {
        PVirtualNode node = Tree.GetFirstChild(parent);
        for (int i = 0; node && i < position; ++i)
            node = Tree.GetNextSibling(node);
        return node;
    }
    // Needs a live controller with its tree visualizer, as the result of Visualizer() is used
    // without a check.
    TVSTVisualizer::TTreeNodeData* Record(PVirtualNode node) const
    {
        return Visualizer()->GetNodeRecord(node);
    }
    /// Adds "Mixer 1" to "Mixer <count>".
    void AddMixers(int count)
    {
        // Labels count from 1 and positions from 0, so Node(0) shows "Mixer 1". The tree shows
        // nothing new until the controller is rebuilt.
        for (int i = 1; i <= count; ++i)
            (void)Controller->Elements.Add(u"Mixer " + Platform::Utf8ToUString(std::to_string(i)));
    }
    /// The middle of the node's row in the viewport.
    QPoint RowCentre(PVirtualNode node) const
    {
        return Tree.visualRect(Tree.IndexOf(node)).center();
    }
    /// Puts the mouse cursor over the node's row, as the handlers look there.
    void PointAt(PVirtualNode node)
    {
        QCursor::setPos(Tree.viewport()->mapToGlobal(RowCentre(node)));
    }
    /// Initialises every node, then rebuilds the view over them, so each takes the
    /// controller's selection.
    void RefreshView()
    {
        (void)Tree.TotalCount();
        Controller->RebuildView();
    }
    void ShowTree()
    {
        Tree.show();
        Testing::WaitForFrame(Tree);
    }

    // The order of the members matters. The controller's constructor needs the factory in place,
    // and Init holds the handle of Tree. Destruction runs in reverse, so the controller goes while
    // everything it points to still exists.
    Testing::TTestVisualizerFactoryScope Factory;
    Vtfilterablestringtree::TVTFilterableStringTree Tree;
    Bo_ns::TQXMEditCtrlBaseInit Init{PlatformQt::ToControlHandle(&Tree)};
    std::unique_ptr<TViewController> Controller;
};

}  // namespace VSTTests
