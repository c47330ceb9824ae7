#pragma once

#include "UnitEditTypes.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Platform/Ui/Cursor.h>
#include <QXMQVData/Io/UnitItemIdent.h>

#include <array>
#include <cstdint>
#include <memory>

namespace Hwinfo_ns {
class IHWPartInfo;
}  // namespace Hwinfo_ns

namespace Platform::Ui {
class TImageList;
}  // namespace Platform::Ui

namespace Qvd_ns {
class IBaseDevice;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The drag and parameter object of the unit editors: besides the framework's lists and
/// parameters it names what is dragged (the source ident, or the hardware part to add), where
/// it goes (the target ident), the edit the unit edit controller is asked for (edit type) and
/// what it answered (edit result).
class TQXMUnitDragCtrlObj : public Qxm_ctrls::TQXMEditCtrlDragObject
{
public:
    TQXMUnitDragCtrlObj(Platform::Ui::TControlHandle control,
                        Qxm_ctrls::TQXMEditControllerBase* parent);
    ~TQXMUnitDragCtrlObj() override;

    /// The framework's clear, then the unit values back to none.
    void Reset() override;
    /// The unit values alone back to none: nothing is dragged.
    void ResetDragValues();
    /// Copies the values; each object keeps its own ident cells.
    void Assign(const TQXMUnitDragCtrlObj& other);
    void Finished(Platform::Ui::TControlHandle target,
                  std::int32_t x,
                  std::int32_t y,
                  bool accepted) override;

    void SetSourceIdent(const Qvd_ns::TUnitItemIdent& ident) { *FSourceIdent = ident; }
    const Qvd_ns::TUnitItemIdent& GetSourceIdent() const { return *FSourceIdent; }
    void SetTargetIdent(const Qvd_ns::TUnitItemIdent& ident) { *FTargetIdent = ident; }
    const Qvd_ns::TUnitItemIdent& GetTargetIdent() const { return *FTargetIdent; }

    std::int32_t GetEditType() const { return FEditType; }
    void SetEditType(std::int32_t type) { FEditType = type; }
    std::int32_t GetEditResult() const { return FEditResult; }
    void SetEditResult(std::int32_t result) { FEditResult = result; }
    Hwinfo_ns::IHWPartInfo* GetPart() const { return FPart; }
    std::uint32_t GetPartMode() const { return FPartMode; }
    void SetPart(Hwinfo_ns::IHWPartInfo* part, std::uint32_t mode)
    {
        FPart = part;
        FPartMode = mode;
    }
    /// The three values the views and the controller pass with the edit (third -1 when reset).
    std::int32_t GetWorkValue(std::size_t index) const
    {
        return index < FWorkValues.size() ? FWorkValues[index] : 0;
    }
    void SetWorkValues(std::int32_t first, std::int32_t second, std::int32_t third)
    {
        FWorkValues = {first, second, third};
    }
    std::uint8_t GetFlag() const { return FFlag; }
    void SetFlag(std::uint8_t flag) { FFlag = flag; }
    std::int32_t GetLastValue() const { return FLastValue; }
    void SetLastValue(std::int32_t value) { FLastValue = value; }

    /// The pictures shown while dragging; not owned.
    void SetDragImages(const Platform::Ui::TImageList* images) { FDragImages = images; }
    /// The list set here; without one the platform object's, which has none.
    const Platform::Ui::TImageList* GetDragImages() const { return FDragImages; }
    /// With a list of its own the picture stays; the platform object shows none to hide.
    void HideDragImage() {}
    /// crDrag while the destination accepts, crNoDrop otherwise.
    Platform::Ui::TCursor GetDragCursor(bool accepted, std::int32_t x, std::int32_t y) const;

    /// The questions a drag asks: may the connection at target move to source, may the port
    /// be disconnected. The result is cleared for the controller's answer.
    void SetReConnectAccept(const Qvd_ns::TUnitItemIdent& target,
                            const Qvd_ns::TUnitItemIdent& source);
    void SetDisconnectAccept(const Qvd_ns::TUnitItemIdent& target,
                             const Qvd_ns::TUnitItemIdent& source);

    /// uer_ErrUnkownUnitID when either unit is missing, uer_UnitsConnctd when the target unit
    /// has a port connected to the source unit, else uer_UnitsNotConnctd.
    static std::int32_t QueryUnitsConnected(Qvd_ns::IBaseDevice* units,
                                            const Qvd_ns::TUnitItemIdent& target,
                                            const Qvd_ns::TUnitItemIdent& source);
    /// uer_ErrUnkownUnitID for a missing unit, uer_NoPort for item 0, uer_UnknownResult when
    /// the unit's part is unknown, uer_Accepted when something is connected at the port, else
    /// uer_PortNotConnected.
    static std::int32_t QueryPortConnected(Qvd_ns::IBaseDevice* units,
                                           const Qvd_ns::TUnitItemIdent& ident);

private:
    const Platform::Ui::TImageList* FDragImages = nullptr;
    Hwinfo_ns::IHWPartInfo* FPart = nullptr;
    std::uint32_t FPartMode = 0;
    std::unique_ptr<Qvd_ns::TUnitItemIdent> FSourceIdent;
    std::unique_ptr<Qvd_ns::TUnitItemIdent> FTargetIdent;
    std::array<std::int32_t, 3> FWorkValues{0, 0, -1};
    std::int32_t FEditType = uet_Unkown;
    std::int32_t FEditResult = uer_UnknownResult;
    std::uint8_t FFlag = 0;
    std::int32_t FLastValue = 0;
};

}  // namespace Qvlogic_ns
