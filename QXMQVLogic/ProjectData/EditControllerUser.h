#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Qvd_ns {
class IAdministration;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The device users of the active project: added, removed, copied and pasted by the
/// framework's element actions, never beyond "RESOURCE.MAX_USERS", and put into or taken out
/// of authorisation groups by action 201 (the master action of the group list).
class TEditControllerUser : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerUser;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SetAuthGroupAction = 201;
    static constexpr char16_t LimitName[] = u"RESOURCE.MAX_USERS";

    TEditControllerUser(Qxm_ctrls::IQXMEC_Container* owner,
                        const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerUser() override;

    const char* GetQualifiedClassName() const override { return "Qvlogic_ns::TEditControllerUser"; }

    /// The active project's user list; false without a project.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// "User".
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// Column 0 the 1-based position, column 1 the label.
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    /// Device users only.
    bool HasClipboardContent(Bo_ns::IBlockObject* context) override;
    void InitActions() override;
    /// Action 201 only; the others are the base's.
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    void InitOptions() override;
    /// Always true.
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    std::uint32_t GetControllerTypeID() const override;

    Qvd_ns::IAdministration* GetAdministration() const { return FAdministration; }
    Bo_ns::IBOBaseVector* GetUsers() const { return FUsers; }
    std::int32_t GetMaxUsers() const { return FMaxUsers; }

private:
    /// Whether one more user fits.
    bool HasRoom() const;

    Qvd_ns::IAdministration* FAdministration = nullptr;
    Bo_ns::IBOBaseVector* FUsers = nullptr;
    std::int32_t FMaxUsers = 0;
};

}  // namespace Qvlogic_ns
