#include "UnitDragCtrlObj.h"

#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>

namespace Qvlogic_ns {

using Qvd_ns::TUnitItemIdent;

TQXMUnitDragCtrlObj::TQXMUnitDragCtrlObj(Platform::Ui::TControlHandle control,
                                         Qxm_ctrls::TQXMEditControllerBase* parent)
    : TQXMEditCtrlDragObject(control, parent)
    , FSourceIdent(std::make_unique<TUnitItemIdent>())
    , FTargetIdent(std::make_unique<TUnitItemIdent>())
{
    ResetDragValues();
}

TQXMUnitDragCtrlObj::~TQXMUnitDragCtrlObj()
{
    FPart = nullptr;
}

void TQXMUnitDragCtrlObj::Reset()
{
    TQXMEditCtrlDragObject::Reset();
    FEditType = uet_Unkown;
    FEditResult = uer_UnknownResult;
    FLastValue = 0;
    ResetDragValues();
}

void TQXMUnitDragCtrlObj::ResetDragValues()
{
    FPart = nullptr;
    FPartMode = 0;
    // The base constructor clears before the cells exist.
    if (FSourceIdent)
        *FSourceIdent = TUnitItemIdent();
    if (FTargetIdent)
        *FTargetIdent = TUnitItemIdent();
    FWorkValues = {0, 0, -1};
    FEditType = uet_Unkown;
    FEditResult = uer_UnknownResult;
    FLastValue = 0;
}

void TQXMUnitDragCtrlObj::Assign(const TQXMUnitDragCtrlObj& other)
{
    if (&other == this)
        return;
    FPart = other.FPart;
    FPartMode = other.FPartMode;
    *FSourceIdent = *other.FSourceIdent;
    *FTargetIdent = *other.FTargetIdent;
    FWorkValues = other.FWorkValues;
    FEditType = other.FEditType;
    FEditResult = other.FEditResult;
    FFlag = other.FFlag;
}

void TQXMUnitDragCtrlObj::Finished(Platform::Ui::TControlHandle target,
                                   std::int32_t x,
                                   std::int32_t y,
                                   bool accepted)
{
    TQXMEditCtrlDragObject::Finished(target, x, y, accepted);
}

Platform::Ui::TCursor
TQXMUnitDragCtrlObj::GetDragCursor(bool accepted, std::int32_t /*x*/, std::int32_t /*y*/) const
{
    return accepted ? Platform::Ui::crDrag : Platform::Ui::crNoDrop;
}

void TQXMUnitDragCtrlObj::SetReConnectAccept(const TUnitItemIdent& target,
                                             const TUnitItemIdent& source)
{
    FEditResult = uer_UnknownResult;
    *FTargetIdent = target;
    *FSourceIdent = source;
    FEditType = uet_ReConnectUnitAccept;
}

void TQXMUnitDragCtrlObj::SetDisconnectAccept(const TUnitItemIdent& target,
                                              const TUnitItemIdent& source)
{
    FEditResult = uer_UnknownResult;
    *FTargetIdent = target;
    *FSourceIdent = source;
    FEditType = uet_DisconnectUnitAccept;
}

namespace {

Qvd_ns::IIOUnit* FindUnitByNumber(Qvd_ns::IBaseDevice* units, std::uint16_t number)
{
    return units && number != 0 ? units->GetIOUnit(number) : nullptr;
}

}  // namespace

std::int32_t TQXMUnitDragCtrlObj::QueryUnitsConnected(Qvd_ns::IBaseDevice* units,
                                                      const TUnitItemIdent& target,
                                                      const TUnitItemIdent& source)
{
    Qvd_ns::IIOUnit* targetUnit = FindUnitByNumber(units, target.Unit);
    Qvd_ns::IIOUnit* sourceUnit = FindUnitByNumber(units, source.Unit);
    if (!targetUnit || !sourceUnit)
        return uer_ErrUnkownUnitID;
    return targetUnit->GetPortToUnit(source.Unit) != 0 ? uer_UnitsConnctd : uer_UnitsNotConnctd;
}

std::int32_t TQXMUnitDragCtrlObj::QueryPortConnected(Qvd_ns::IBaseDevice* units,
                                                     const TUnitItemIdent& ident)
{
    Qvd_ns::IIOUnit* unit = FindUnitByNumber(units, ident.Unit);
    if (!unit)
        return uer_ErrUnkownUnitID;
    const auto port = static_cast<std::uint16_t>(ident.Item);
    if (port == 0)
        return uer_NoPort;
    // A unit whose part type the database does not know has no ports to ask.
    if (!unit->GetPartInfo())
        return uer_UnknownResult;
    return unit->GetConnectedItem(port) != 0 ? uer_Accepted : uer_PortNotConnected;
}

}  // namespace Qvlogic_ns
