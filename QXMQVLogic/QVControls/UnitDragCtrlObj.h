#pragma once

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <QXMQVData/Io/UnitItemIdent.h>

#include <array>
#include <cstdint>

namespace Hwinfo_ns {
class IHWPartInfo;
}  // namespace Hwinfo_ns

namespace Platform::Ui {
class TImageList;
}  // namespace Platform::Ui

namespace Qvlogic_ns {

class IQXMUnitPainter;

/// The drag and parameter object of the unit editors: besides the framework's lists and
/// parameters it names the places a unit edit works on (source and target ident), the edit the
/// unit edit controller is asked for (edit kind) and what it answered (result state), and, for
/// a dragged hardware part, its definition and mode.
class TQXMUnitDragCtrlObj : public Qxm_ctrls::TQXMEditCtrlDragObject
{
public:
    // The result states the unit edit controller writes.
    static constexpr std::int32_t StateNone = 0;
    static constexpr std::int32_t StatePossible = 1;
    static constexpr std::int32_t StateNotPossible = 2;
    static constexpr std::int32_t StateDone = 3;
    static constexpr std::int32_t StateFailed = 4;
    static constexpr std::int32_t StateNotHandled = 5;
    /// The connection query's answers: the port is free, or connected (its peer is then the
    /// source ident).
    static constexpr std::int32_t StatePortFree = 11;
    static constexpr std::int32_t StatePortConnected = 12;

    TQXMUnitDragCtrlObj(Platform::Ui::TControlHandle control,
                        Qxm_ctrls::TQXMEditControllerBase* parent);

    /// The framework's reset, and the unit fields back to none.
    void Reset() override;

    Qvd_ns::TBUnitItemIdent& SourceIdent() { return FSourceIdent; }
    Qvd_ns::TBUnitItemIdent& TargetIdent() { return FTargetIdent; }
    std::int32_t GetEditKind() const { return FEditKind; }
    void SetEditKind(std::int32_t kind) { FEditKind = kind; }
    std::int32_t GetResultState() const { return FResultState; }
    void SetResultState(std::int32_t state) { FResultState = state; }
    std::int32_t GetModeValue() const { return FModeValue; }
    void SetModeValue(std::int32_t mode) { FModeValue = mode; }
    IQXMUnitPainter* GetView() const { return FView; }
    void SetView(IQXMUnitPainter* view) { FView = view; }
    Hwinfo_ns::IHWPartInfo* GetPartDefinition() const { return FPartDefinition; }
    std::uint32_t GetPartMode() const { return FPartMode; }
    void SetPart(Hwinfo_ns::IHWPartInfo* part, std::uint32_t mode)
    {
        FPartDefinition = part;
        FPartMode = mode;
    }
    /// The units and the ports the painter works out for a dragged part.
    Bo_ns::TObjectsList& GetUnitList() { return FUnitList; }
    Bo_ns::TObjectsList& GetPortList() { return FPortList; }
    /// The painter's three working values of the drag.
    std::int32_t GetWorkValue(std::size_t index) const
    {
        return index < FWorkValues.size() ? FWorkValues[index] : 0;
    }
    void SetWorkValues(std::int32_t first, std::int32_t second, std::int32_t third)
    {
        FWorkValues = {first, second, third};
    }
    /// The picture shown while dragging: the index in the list (-1 for none), and whether
    /// the view's drag images are forced on.
    const Platform::Ui::TImageList* GetDragImages() const { return FDragImages; }
    std::int32_t GetDragImageIndex() const { return FDragImageIndex; }
    void SetDragImage(const Platform::Ui::TImageList* images, std::int32_t index)
    {
        FDragImages = images;
        FDragImageIndex = index;
    }
    bool GetForceDragImages() const { return FForceDragImages; }
    void SetForceDragImages(bool force) { FForceDragImages = force; }
    /// The ident kind of what is connected at the target.
    std::uint16_t GetTargetConnectedKind() const { return FTargetConnectedKind; }
    void SetTargetConnectedKind(std::uint16_t kind) { FTargetConnectedKind = kind; }

private:
    Qvd_ns::TBUnitItemIdent FSourceIdent;
    Qvd_ns::TBUnitItemIdent FTargetIdent;
    std::int32_t FEditKind = 0;
    std::int32_t FResultState = StateNone;
    std::int32_t FModeValue = 0;
    IQXMUnitPainter* FView = nullptr;
    Hwinfo_ns::IHWPartInfo* FPartDefinition = nullptr;
    std::uint32_t FPartMode = 0;
    std::uint16_t FTargetConnectedKind = 0;
    Bo_ns::TObjectsList FUnitList{u"UDCO_Units", nullptr};
    Bo_ns::TObjectsList FPortList{u"UDCO_Ports", nullptr};
    std::array<std::int32_t, 3> FWorkValues{0, 0, -1};
    const Platform::Ui::TImageList* FDragImages = nullptr;
    std::int32_t FDragImageIndex = -1;
    bool FForceDragImages = false;
};

}  // namespace Qvlogic_ns
