#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>

namespace Bo_ns {
class IBOBaseVector;
class IItemIDProvider;
}  // namespace Bo_ns

namespace Qvd_ns {
class IQVIDProvider;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The project's authorisation groups. A frame shows them as check boxes for the objects its
/// selection master selects (ticking runs the master's group assignment), as a plain list
/// with a row for any user, or as the list in which the groups are named. It changes nothing
/// itself: every change is the master's action.
class TEditControllerAuthGroup : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerAuthGroup;
    /// The action of the selection master that sets or clears a group.
    static constexpr Qxm_ctrls::TQXMEditControllerAction SetAuthGroupAction = 201;
    /// The option that turns the rows into check boxes.
    static constexpr Qxm_ctrls::TQXMEditControllerAction CheckBoxOption = 8;

    TEditControllerAuthGroup(Qxm_ctrls::IQXMEC_Container* owner,
                             const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerAuthGroup() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerAuthGroup";
    }

    /// The active project's group list; without a project the context stays.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// "Authorisation Group".
    Platform::UString GetElementTypeName() override;
    /// Column 0 the 1-based position, columns 1 and -1 the label.
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    bool IsElementVisible(Bo_ns::IQXMEditObject* object) override;
    std::int32_t GetCheckType(Bo_ns::IQXMEditObject* object) override;
    /// Ticked when the master's first selected object has the group in its "AuthGroup" set.
    std::int32_t GetCheckState(Bo_ns::IQXMEditObject* object) override;
    void DoOnCheckStateChanged(Platform::WPARAM value) override;
    /// Whether the group list changed.
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// The same list as ResolveContext: the master's selection drives only the check states.
    bool GetContextFromECSelect(Qxm_ctrls::TQXMEditControllerBase* remote,
                                Bo_ns::IBlockObject*& context) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    /// Runs the master's group assignment for the first selected group: set for state 2,
    /// cleared otherwise. True and nothing while the view refreshes; false without master.
    bool SetElementCheckState(std::int32_t state);
    void SetAnyUserRow(bool on) { FAnyUserRow = on; }
    void SetShowUnnamedGroups(bool on) { FShowUnnamedGroups = on; }

    Qvd_ns::IQVIDProvider* GetAnyUserProvider() const { return FAnyUserProvider; }
    Bo_ns::IBOBaseVector* GetGroups() const { return FGroups; }

private:
    /// The edit object of the any-user provider; null without one.
    Bo_ns::IQXMEditObject* AnyUserObject() const;

    Qvd_ns::IQVIDProvider* FAnyUserProvider = nullptr;
    bool FAnyUserRow = false;
    bool FShowUnnamedGroups = false;
    Bo_ns::IBOBaseVector* FGroups = nullptr;
};

}  // namespace Qvlogic_ns
