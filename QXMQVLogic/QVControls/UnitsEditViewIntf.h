#pragma once

#include <QXMQVData/Io/UnitItemIdent.h>

#include <cstdint>
#include <vector>

namespace Bo_ns {
class TObjectsList;
}  // namespace Bo_ns

namespace Qvd_ns {
class IIOUnit;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

class TQXMUnitDragCtrlObj;
class TQXMUnitsEditViewCBInterf;

/// A graphical unit view (the unit painter) as the unit edit controller drives it.
class TQXMUnitsEditViewInterf
{
public:
    virtual ~TQXMUnitsEditViewInterf() = default;

    /// Leaves the old controller, registers with the new one and answers its registration;
    /// with none the view shows nothing and answers 0.
    virtual std::int32_t SetEditController(TQXMUnitsEditViewCBInterf* controller) = 0;
    virtual void OnEditControllerShutdown() = 0;
    virtual void OnSelectedUnitPortChanged(const Qvd_ns::TUnitItemIdent& ident) = 0;
    virtual Qvd_ns::TUnitItemIdent GetSelectedIdent() = 0;
    virtual std::uint32_t GetSelectedType() = 0;
    virtual Qvd_ns::TUnitItemIdent GetDestDraggedID() = 0;
    virtual std::uint32_t GetDestDraggedType() = 0;
    virtual std::int32_t UpdateView() = 0;
    /// Brackets a unit deletion: the view cannot paint in between. Always in pairs, on the
    /// thread that began.
    virtual void BeginDeleteUnit() = 0;
    virtual void EndDeleteUnit() = 0;
};

/// The unit edit controller as its views and drag objects call it.
class TQXMUnitsEditViewCBInterf
{
public:
    virtual ~TQXMUnitsEditViewCBInterf() = default;

    /// The edit request of a drag object; handled may be null.
    virtual void OnEditCB(TQXMUnitDragCtrlObj* sender, bool* handled) = 0;
    virtual std::int32_t
    QueryEditAccept(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) = 0;
    virtual void OnViewNotify(TQXMUnitsEditViewInterf* view, std::int32_t a, std::int32_t b) = 0;
    virtual void OnViewSelectionChanged(TQXMUnitsEditViewInterf* view) = 0;
    virtual void ListCompatibleUnits(const Qvd_ns::TUnitItemIdent& ident,
                                     std::vector<Qvd_ns::TUnitItemIdent>& idents,
                                     bool flag) = 0;
    virtual std::int32_t ListCompatibleUnitObjects(const Qvd_ns::TUnitItemIdent& ident,
                                                   Bo_ns::TObjectsList& list,
                                                   bool flag) = 0;
    virtual void ListCompatibleUnitsForPort(Qvd_ns::IIOUnit* unit,
                                            std::uint16_t port,
                                            std::vector<Qvd_ns::TUnitItemIdent>& idents) = 0;
    /// Answers the view's UpdateView.
    virtual std::int32_t RegisterView(TQXMUnitsEditViewInterf* view) = 0;
    virtual void UnregisterView(TQXMUnitsEditViewInterf* view) = 0;
    virtual std::int32_t GetUnitCount() = 0;
    virtual Qvd_ns::IIOUnit* GetUnit(std::int32_t index) = 0;
    virtual Qvd_ns::IIOUnit* GetUnitByNumber(std::uint32_t number) = 0;
    virtual Qvd_ns::TUnitItemIdent GetSelectedPortPeer(bool resolveMapping) = 0;
    virtual std::uint16_t GetSelectedIdentKind() = 0;
    virtual bool IsSelectedUnitPortConnected(std::uint16_t port) = 0;
    virtual bool IsSelectedPortConnected() = 0;
    virtual Qvd_ns::IIOUnit* GetSelectedUnit() = 0;
    virtual const Qvd_ns::TBUnitItemIdent& GetSelectedIdent() = 0;
    /// target: the port in the item, the unit in the unit number.
    virtual std::int32_t ConnectSelectedPort(const Qvd_ns::TUnitItemIdent& target) = 0;
    virtual std::int32_t ReconnectSelectedPort(const Qvd_ns::TUnitItemIdent& target) = 0;
    virtual std::int32_t DisconnectSelectedPort() = 0;
    virtual std::int32_t GetLastEditResult() = 0;
};

}  // namespace Qvlogic_ns
