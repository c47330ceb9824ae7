#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {
class IBaseDevice;
class TQVObjectVec;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The channel snapshot storage positions of a device, one row each: a check box that says
/// whether the chosen snapshot type uses the position, and the names of every type that does.
/// Ticking or clearing boxes assigns or releases the selected positions for the chosen type.
class TEditControllerChSnapPos : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerChSnapPos;
    /// The check box of a row: the tree view's check type and its ticked state.
    static constexpr std::int32_t CheckBoxType = 2;
    static constexpr std::int32_t CheckedState = 2;

    TEditControllerChSnapPos(Qxm_ctrls::IQXMEC_Container* owner,
                             const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerChSnapPos() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerChSnapPos";
    }

    /// Only a device is a context.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    std::int32_t GetCheckType(Bo_ns::IQXMEditObject* object) override;
    std::int32_t GetCheckState(Bo_ns::IQXMEditObject* object) override;
    /// Uses (state 2) or releases every selected position for the chosen type, one undo step.
    void DoOnCheckStateChanged(Platform::WPARAM value) override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    /// The type whose positions the check boxes show (0 for none); a new one refreshes the
    /// rows unless the controller is off.
    void SetSnapshotType(std::uint32_t typeID);
    std::uint32_t GetSnapshotType() const { return FSnapshotType; }
    Qvd_ns::IBaseDevice* GetDevice() const { return FDevice; }
    std::uint32_t GetPositionCount() const { return FPositionCount; }

private:
    /// The stand-ins of the positions for which the device has no object of their id; the
    /// vector has no parent, so nothing of the project sees them.
    std::unique_ptr<Qvd_ns::TQVObjectVec> FPlaceholders;
    Qvd_ns::IBaseDevice* FDevice = nullptr;
    std::uint32_t FPositionCount = 0;
    std::uint32_t FSnapshotType = 0;
};

}  // namespace Qvlogic_ns
