#pragma once

#include <Platform/Text/UString.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Qvd_ns {
class IQVProject;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The active project's global resources: adds, removes, cuts, copies and pastes them within
/// the project's resource limit and sets the state texts of the selected ones. A resource
/// needs a device to be master of it, so a project without devices gets none.
class TEditControllerGlobalRes : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerGlobalRes;
    static constexpr std::uint32_t FirstResourceID = 1;
    static constexpr std::uint32_t LastResourceID = 20;

    TEditControllerGlobalRes(Qxm_ctrls::IQXMEC_Container* owner,
                             const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerGlobalRes() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerGlobalRes";
    }

    /// Whatever is shown, the active project's resources; nothing without a project.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    /// Only global resources can be pasted here.
    bool HasClipboardContent(Bo_ns::IBlockObject* context) override;
    void InitActions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    std::uint32_t GetControllerTypeID() const override;

    /// The id an added or pasted resource gets: one above the highest in use while that stays
    /// within 1 to 20, else the lowest free one.
    std::uint32_t GetNewElementID() const;
    /// Sets the state text of the index (0 to 5) for every selected resource in one step;
    /// whether any changed. Nothing while the view is being filled.
    bool SetResourceText(std::uint32_t index, Platform::UStringView text);

    Qvd_ns::IQVProject* GetProject() const { return FProject; }
    Bo_ns::IBOBaseVector* GetResources() const { return FResources; }
    std::uint32_t GetMaxResources() const { return FMaxResources; }

protected:
    bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params,
                         Bo_ns::IQXMEditObject* source) override;

private:
    bool HasRoomForResource() const;

    Qvd_ns::IQVProject* FProject = nullptr;
    Bo_ns::IBOBaseVector* FResources = nullptr;
    std::uint32_t FMaxResources = 0;
};

/// Gives a new element the id unless it has it already; an element that provides an item id
/// moves its provider, so that references follow.
void RenumberNewElement(Bo_ns::IQXMEditObject* element, std::uint32_t id);

/// Whether the project holds at least one device.
bool ProjectHasDevice(Qvd_ns::IQVProject* project);

}  // namespace Qvlogic_ns
