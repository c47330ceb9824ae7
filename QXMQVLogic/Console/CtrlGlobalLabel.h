#pragma once

#include <Platform/Text/UString.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Qvlogic_ns {

/// The active project's global labels, numbered 1 to 500: added, removed, copied and pasted;
/// each row shows the label's number, description, default text and master device.
class TEditControllerGlobalLabel : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerGlobalLabel;
    static constexpr std::uint32_t FirstLabelID = 1;
    static constexpr std::uint32_t LastLabelID = 500;

    TEditControllerGlobalLabel(Qxm_ctrls::IQXMEC_Container* owner,
                               const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerGlobalLabel() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerGlobalLabel";
    }

    /// Whatever is shown, the active project's labels; nothing without a project.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    Platform::UString GetCaption() override;
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    /// Only global labels can be pasted here.
    bool HasClipboardContent(Bo_ns::IBlockObject* context) override;
    void InitActions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    std::uint32_t GetControllerTypeID() const override;

    Bo_ns::IBOBaseVector* GetLabels() const { return FLabels; }

protected:
    bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params,
                         Bo_ns::IQXMEditObject* source) override;

private:
    bool HasRoomForLabel() const;

    Bo_ns::IBOBaseVector* FLabels = nullptr;
};

}  // namespace Qvlogic_ns
