#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Qvlogic_ns {

/// The PGM routing rules of one mixer: adds, removes, cuts, copies and pastes rules within the
/// mixer's rule limit and sets the denied PGM bus routings of every selected rule at once.
class TEditControllerPGMRules : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerPGMRules;

    TEditControllerPGMRules(Qxm_ctrls::IQXMEC_Container* owner,
                            const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerPGMRules() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerPGMRules";
    }

    /// A mixer stands for its rule vector; anything else is no context.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    /// Only rules can be pasted here.
    bool HasClipboardContent(Bo_ns::IBlockObject* context) override;
    void InitActions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    std::uint32_t GetControllerTypeID() const override;

    /// Gives every selected rule the mask (low and high word) in one undo step; true when a
    /// rule changed. Nothing while the view's rows are refreshed.
    bool SetDeniedRoutings(std::uint32_t low, std::uint32_t high);

    Bo_ns::IBOBaseVector* GetRules() const { return FRules; }
    std::uint32_t GetMaxRules() const { return FMaxRules; }

private:
    /// Whether one more rule fits under the limit.
    bool HasRoomForRule() const;

    Bo_ns::IBOBaseVector* FRules = nullptr;
    std::uint32_t FMaxRules = 0;
};

}  // namespace Qvlogic_ns
