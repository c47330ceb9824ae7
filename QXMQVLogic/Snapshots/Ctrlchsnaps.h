#pragma once

#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <cstdint>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Qvd_ns {
class IGlobalData;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The project's channel snapshot types: adds, removes, cuts, copies and pastes them within
/// the project's type limit and sets the authorisation groups of the selected types. The type
/// with id 1 is every project's first and stays: it can be renamed and grouped, never removed,
/// and no new type takes its id.
class TEditControllerChSnap : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerChSnap;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SetAuthGroupAction = 201;
    /// The type no edit removes.
    static constexpr std::uint32_t FirstTypeID = 1;

    TEditControllerChSnap(Qxm_ctrls::IQXMEC_Container* owner,
                          const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerChSnap() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerChSnap";
    }

    /// A device or the global data stands for the project's type vector.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    /// Only snapshot types can be pasted here.
    bool HasClipboardContent(Bo_ns::IBlockObject* context) override;
    void InitActions() override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    void InitOptions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    std::uint32_t GetControllerTypeID() const override;

    /// The id an added or pasted type gets: the lowest from 2 up that no type uses.
    std::uint32_t GetNewElementID() const;

    Qvd_ns::IGlobalData* GetGlobalData() const { return FGlobalData; }
    Bo_ns::IBOBaseVector* GetTypes() const { return FTypes; }
    std::uint32_t GetMaxTypes() const { return FMaxTypes; }

protected:
    bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params,
                         Bo_ns::IQXMEditObject* source) override;

private:
    bool HasRoomForType() const;
    /// Gives the type the new-element id unless it has it already.
    void RenumberNewType(Bo_ns::IQXMEditObject* element, std::uint32_t id);

    Qvd_ns::IGlobalData* FGlobalData = nullptr;
    Bo_ns::IBOBaseVector* FTypes = nullptr;
    std::uint32_t FMaxTypes = 0;
};

}  // namespace Qvlogic_ns
