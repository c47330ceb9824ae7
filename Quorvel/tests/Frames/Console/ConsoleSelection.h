/*
 * Works in two stages: it finds and selects the console's row in the frame's console list, then
 * finds the wanted entry in the unit list and selects that. The unit list is read after the
 * console is selected, since it has to show that console's entries.
 */
#pragma once

#include <QXMQVData/Devices/ConsoleNet.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVLogic/Consoles/CtrlConsoleUnit.h>
#include <QXMQVLogic/Consoles/CtrlConsoles.h>
#include <Quorvel/Frames/Console/ConsoleNetFrm.h>

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdint>

namespace Testing {

/// Shows the console of the unit in the frame and selects one entry of the unit alone, as a
/// click would: the unit itself, or the first item of another kind (key, display, encoder).
inline void SelectConsoleItem(Quorvel_ns::TConsoleNetFrm& frame,
                              Qvd_ns::TIOUnit& console,
                              Qvd_ns::TIOUnit& unit,
                              std::uint16_t kind = Qvd_ns::TBUnitItemIdent::KindUnit)
{
    Qvlogic_ns::TEditControllerConsoles& consoles = frame.GetConsolesController();
    std::int32_t index = -1;
    const std::int32_t count = consoles.GetElementCount(nullptr, false, true);
    for (std::int32_t i = 0; i < count; ++i) {
        auto* net = dynamic_cast<Qvd_ns::IConsoleNet*>(consoles.GetElementObject(nullptr, i));
        if (net && net->GetIOUnit() == &console)
            index = i;
    }
    // A failed assertion leaves this helper and not the calling test, which runs on with the old
    // selection unless it checks for a fatal failure.
    ASSERT_GE(index, 0);
    (void)consoles.SelectIndex(index);
    Qvlogic_ns::TEditControllerConsoleUnit& units = frame.GetConsoleUnitController();
    // Unit entries are matched by number, unlike the consoles above, which are matched by address.
    const auto number = static_cast<std::uint16_t>(unit.AsQVO()->AsBO()->GetID());
    std::int32_t listed = -1;
    const std::int32_t elements = units.GetElementCount(nullptr, false, true);
    for (std::int32_t i = 0; i < elements && listed < 0; ++i) {
        auto* ident = dynamic_cast<Qvd_ns::TBUnitItemIdent*>(units.GetElementObject(nullptr, i));
        // A unit's own entry has port 0; for another kind, item 1 is the first of its items.
        if (ident && ident->GetKind() == kind && ident->GetUnit() == number
            && (kind == Qvd_ns::TBUnitItemIdent::KindUnit ? ident->GetPort() == 0
                                                          : ident->GetItem() == 1))
            listed = i;
    }
    ASSERT_GE(listed, 0);
    (void)units.ClearSelection(false);
    (void)units.SelectIndex(listed);
    // Lets queued events run, so the frame can react before the caller looks at it.
    QApplication::processEvents();
}

}  // namespace Testing
