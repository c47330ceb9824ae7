#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>

namespace Qvd_ns {
class IVirtualMixer;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The restrictable functions of a mixer as check boxes for the authorisation group selected
/// in the selection master beside the list. The functions are the hardware database's terms of
/// the restriction keyword the frame sets; one click sets or clears the mixer's restriction
/// bit for every selected function and every selected group.
class TEditControllerMixerRestriction : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerMixerRestriction;
    static constexpr std::int32_t CheckBoxType = 2;
    static constexpr std::int32_t CheckedState = 2;
    /// The group that stands for every group; the groups below it are 0 to 7.
    static constexpr std::uint32_t AllGroupsNumber = 15;
    static constexpr std::uint32_t GroupCount = 8;

    TEditControllerMixerRestriction(Qxm_ctrls::IQXMEC_Container* owner,
                                    const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerMixerRestriction() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerMixerRestriction";
    }

    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    std::int32_t GetCheckType(Bo_ns::IQXMEditObject* object) override;
    std::int32_t GetCheckState(Bo_ns::IQXMEditObject* object) override;
    /// Sets (state 2) or clears the bit of every selected function for every group selected
    /// in the master, one undo step.
    void DoOnCheckStateChanged(Platform::WPARAM value) override;
    void InitOptions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// A mixer the master selects, else the project tree's object; true when that is another
    /// context than the current one.
    bool GetContextFromECSelect(Qxm_ctrls::TQXMEditControllerBase* remote,
                                Bo_ns::IBlockObject*& context) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    /// The keyword whose terms are the functions ("CommonRestrictions", "PVRestrictions");
    /// the list follows unless the controller is off.
    void SetRestrictionKeyword(const Platform::UString& keyword);
    const Platform::UString& GetRestrictionKeyword() const { return FKeyword; }
    Qvd_ns::IVirtualMixer* GetMixer() const { return FMixer; }

private:
    /// The group of the master's selected object; false for none or a number that names no
    /// group.
    static bool GroupOfMasterObject(Qxm_ctrls::TQXMEditControllerBase& master,
                                    const Bo_ns::TListObject& entry,
                                    std::uint32_t& group);
    /// The group of the master's first selected object.
    bool FirstSelectedGroup(std::uint32_t& group);

    Platform::UString FKeyword;
    Qvd_ns::IVirtualMixer* FMixer = nullptr;
};

}  // namespace Qvlogic_ns
