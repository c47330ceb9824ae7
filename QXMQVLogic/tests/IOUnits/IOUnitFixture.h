#pragma once

// The unit controllers' tests: controllers on the shared controller project, switched on, and
// the drag objects and idents the painter would hand them.

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVLogic/IOUnits/Ctrliounit.h>
#include <QXMQVLogic/IOUnits/Ctrliounitbase.h>
#include <QXMQVLogic/QVControls/UnitDragCtrlObj.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>

#include <memory>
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
