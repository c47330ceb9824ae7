/*
 * Provides the port idents that the tests drag and a controller that can list such idents in place
 * of units. With no ports set, that controller fills its list as its base class does, and it notes
 * each reported change before passing it on. The element helpers read a controller's list back in
 * order, so tests can compare it as a plain vector.
 */
#include "IOUnitFixture.h"

#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Objects/QVObjectIntf.h>

namespace Testing {

TTestUnitController::TTestUnitController()
    : TQXMEditCtrlOUnitBase(nullptr, nullptr)
{
    FEnabledActions.Include(52);
}

void TTestUnitController::FillElementList(Bo_ns::TObjectsList* list,
                                          Bo_ns::TListObject* parent,
                                          std::int32_t level)
{
    if (Ports.empty() || !list || (parent && parent != GetRootListObject())) {
        TQXMEditCtrlOUnitBase::FillElementList(list, parent, level);
        return;
    }
    for (const auto& [unit, port] : Ports) {
        // The flag set on the entry just added hands the new ident over to the list, as nothing
        // else here keeps a pointer to free it by.
        auto* ident = new Qvd_ns::TBUnitItemIdent(static_cast<std::uint16_t>(unit->GetID()), port,
                                                  Qvd_ns::TBUnitItemIdent::KindUnit, unit, 1);
        list->Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(ident), port, u"", 0));
        (void)(*list)[list->Count() - 1].SetFlags(Bo_ns::TListObject::lofOwned, true);
    }
}

void TTestUnitController::NotifyElementsChanged(Qxm_ctrls::TQXMEditControllerAction actionID,
                                                const Qxm_ctrls::TECIndexSet& indices)
{
    Changed.emplace_back(actionID, indices);
    TQXMEditCtrlOUnitBase::NotifyElementsChanged(actionID, indices);
}

Bo_ns::IBlockObject* IOUnitFixture::DeviceBlock()
{
    return Device->AsQVO()->AsBO();
}

Qvd_ns::TBUnitItemIdent* IOUnitFixture::PortIdent(Qvd_ns::TIOUnit& unit, std::uint16_t port)
{
    return new Qvd_ns::TBUnitItemIdent(static_cast<std::uint16_t>(unit.GetID()), port,
                                       Qvd_ns::TBUnitItemIdent::KindUnit, &unit, 1);
}

Qvd_ns::TBUnitItemIdent* IOUnitFixture::Keep(std::unique_ptr<Qvd_ns::TBUnitItemIdent> ident)
{
    // The returned pointer stays valid when the vector grows, because only the unique_ptr moves
    // and not the ident it owns.
    Idents.push_back(std::move(ident));
    return Idents.back().get();
}

std::vector<Bo_ns::IQXMEditObject*> IOUnitFixture::Elements(Qxm_ctrls::TQXMEditControllerBase& c)
{
    std::vector<Bo_ns::IQXMEditObject*> elements;
    const std::int32_t count = c.GetElementCount(nullptr, false, true);
    for (std::int32_t index = 0; index < count; ++index)
        elements.push_back(c.GetElementObject(nullptr, index));
    return elements;
}

std::vector<std::uint32_t> IOUnitFixture::UnitNumbers(Qxm_ctrls::TQXMEditControllerBase& c)
{
    std::vector<std::uint32_t> numbers;
    for (Bo_ns::IQXMEditObject* element : Elements(c)) {
        auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(element);
        // An element that is no unit shows up as 0 and keeps its place.
        numbers.push_back(unit ? unit->AsQVO()->AsBO()->GetID() : 0u);
    }
    return numbers;
}

}  // namespace Testing
