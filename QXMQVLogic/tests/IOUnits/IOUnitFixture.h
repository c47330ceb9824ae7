#pragma once

// The unit controllers' tests: controllers on the shared controller project, switched on, and
// the drag objects and idents the painter would hand them.

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingVisualizer.h>
#include <Components/QXMObjectEditor/Core/Visualizer/VSTTreeViewIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVLogic/IOUnits/Ctrliounit.h>
#include <QXMQVLogic/IOUnits/Ctrliounitbase.h>
#include <QXMQVLogic/QVControls/UnitDragCtrlObj.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

/// A unit controller that may select several elements, lists port idents instead of units
/// when given some, and records what it reports as changed.
class TTestUnitController : public Qvlogic_ns::TQXMEditCtrlOUnitBase
{
public:
    TTestUnitController();

    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    void NotifyElementsChanged(Qxm_ctrls::TQXMEditControllerAction actionID,
                               const Qxm_ctrls::TECIndexSet& indices) override;

    /// Ports of units listed as idents (unit, port) referencing their unit.
    std::vector<std::pair<Qvd_ns::TIOUnit*, std::uint16_t>> Ports;
    std::vector<std::pair<Qxm_ctrls::TQXMEditControllerAction, Qxm_ctrls::TECIndexSet>> Changed;
};

/// A filterable tree as the controller sees it: every set-up call recorded.
class TRecordingTreeView : public TRecordingVisualizer, public Qxm_ctrls::IVSTTreeView
{
public:
    using TRecordingVisualizer::TRecordingVisualizer;

    bool IsFilterableTree() const override { return true; }
    void BeginTreeUpdate() override {}
    void EndTreeUpdate() override {}
    void BeginColumnsUpdate() override {}
    void EndColumnsUpdate() override {}
    void SetCheckSupport(bool) override {}
    void SetTreeLines(bool on) override { Calls.push_back(on ? "lines" : "no lines"); }
    void SetRootLines(bool) override {}
    void SetHeaderVisible(bool visible) override
    {
        Calls.push_back(visible ? "header shown" : "header hidden");
    }
    void SetHeaderHeight(std::int32_t height) override
    {
        Calls.push_back("height " + std::to_string(height));
    }
    std::int32_t GetColumnCount() const override
    {
        return static_cast<std::int32_t>(Columns.size());
    }
    /// Six pixels a character.
    std::int32_t GetTextWidth(Platform::UStringView text) const override
    {
        return static_cast<std::int32_t>(text.size()) * 6;
    }
    void SetColumn(std::int32_t column,
                   const Platform::UString& text,
                   std::int32_t width,
                   std::uint32_t options) override
    {
        if (Columns.size() <= static_cast<std::size_t>(column))
            Columns.resize(static_cast<std::size_t>(column) + 1);
        Columns[static_cast<std::size_t>(column)] = Platform::UStringToUtf8(text) + " "
                                                    + std::to_string(width) + " "
                                                    + std::to_string(options);
    }
    void SetFullRowSelect(bool on) override { Calls.push_back(on ? "full row" : "cell"); }
    void SetTreeColor(Platform::Ui::TColor color) override
    {
        Calls.push_back("color " + std::to_string(color));
    }
    void RemoveColumns() override
    {
        Columns.clear();
        Calls.push_back("columns removed");
    }
    void EditFirstSelected(std::int32_t column) override
    {
        Calls.push_back("edit " + std::to_string(column));
    }

    std::vector<std::string> Columns;
    std::vector<std::string> Calls;
};

class IOUnitFixture : public TControllerFixture
{
protected:
    /// A controller switched on, with the object as context.
    template <class TController, class... TArgs>
    std::unique_ptr<TController> Make(Bo_ns::IBlockObject* context, TArgs&&... args)
    {
        auto controller = std::make_unique<TController>(std::forward<TArgs>(args)...);
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        controller->SetContext(context, true, nullptr);
        return controller;
    }
    static Bo_ns::IBlockObject* BlockOf(Qvd_ns::IIOUnit& unit) { return unit.AsQVO()->AsBO(); }
    Bo_ns::IBlockObject* DeviceBlock();
    static std::uint16_t NumberOf(Qvd_ns::IIOUnit& unit)
    {
        return static_cast<std::uint16_t>(unit.AsQVO()->AsBO()->GetID());
    }
    /// The ident of the unit's port (port 0: the unit), referencing the unit.
    static Qvd_ns::TBUnitItemIdent* PortIdent(Qvd_ns::TIOUnit& unit, std::uint16_t port);
    /// The listed elements in order.
    static std::vector<Bo_ns::IQXMEditObject*> Elements(Qxm_ctrls::TQXMEditControllerBase& c);
    /// The unit numbers of the listed units, in order.
    static std::vector<std::uint32_t> UnitNumbers(Qxm_ctrls::TQXMEditControllerBase& c);

    /// Owned idents the tests hand to drag objects.
    std::vector<std::unique_ptr<Qvd_ns::TBUnitItemIdent>> Idents;
    Qvd_ns::TBUnitItemIdent* Keep(std::unique_ptr<Qvd_ns::TBUnitItemIdent> ident);
};

}  // namespace Testing
