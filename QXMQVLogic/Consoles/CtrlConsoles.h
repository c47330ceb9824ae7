#pragma once

#include <QXMQVLogic/Factory/ControllerIds.h>
#include <QXMQVLogic/IOUnits/Ctrliounit.h>

#include <cstdint>

namespace Qvd_ns {
class IConsoleNet;
class IIOUnit;
class IQVRedirector;
class IVirtualMixer;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The console the unit belongs to: its own, or the one of the console unit its mounts reach;
/// null for a unit outside every console.
Qvd_ns::IConsoleNet* ConsoleOfUnit(Qvd_ns::IIOUnit& unit);

/// The consoles of one mixer, in the mixer's order: added within the mixer's console limit,
/// renamed through their console units, removed (the device's hardware fitting follows) and
/// moved left or right after the user agreed that PFader relations change.
class TEditControllerConsoles : public TEditControllerQVIOUnit
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerConsoles;
    static constexpr Qxm_ctrls::TQXMEditControllerAction MoveLeftAction = 100;
    static constexpr Qxm_ctrls::TQXMEditControllerAction MoveRightAction = 101;

    TEditControllerConsoles(Qxm_ctrls::IQXMEC_Container* owner,
                            const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerConsoles() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerConsoles";
    }

    /// Any object of a mixer (or a mixer's child) stands for the mixer's console redirector.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// "Console units".
    Platform::UString GetCaption() override;
    /// "Console unit".
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// A unit, a key or an object inside either becomes the console of its unit; false for a
    /// unit outside every console.
    bool MapToListedObject(Bo_ns::IBlockObject*& object);
    void DoOnNotifyActionState(Qxm_ctrls::TQXMEditControllerBase* master,
                               Qxm_ctrls::TQXMEditControllerBase* sender,
                               Qxm_ctrls::TQXMEditControllerAction actionID,
                               Qxm_ctrls::TQXMECActionState state,
                               Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// The console's label, for every column.
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    void InitActions() override;
    void DoOnSelectChange() override;
    /// "Label" of the console's console unit.
    bool SetElementLabel(Bo_ns::IQXMEditObject* object,
                         const Platform::UString& label,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    void InitOptions() override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    bool DoDeleteElement(Bo_ns::TListObject* listObject) override;
    /// A mixer without consoles gets one first.
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;
    /// The console unit of the first selected console.
    Qvd_ns::IIOUnit* GetSelectedIOUnit() override;

    /// Actions 100 and 101: "Direction" -1 or +1, after the user agreed.
    bool MoveConsole(Qxm_ctrls::TQXMEditCtrlDragObject* params);

    Qvd_ns::IQVRedirector* GetRedirector() const { return FRedirector; }
    Qvd_ns::IVirtualMixer* GetMixer() const { return FMixer; }

protected:
    bool DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params,
                         Bo_ns::IQXMEditObject* source) override;

private:
    bool HasRoom();

    Qvd_ns::IQVRedirector* FRedirector = nullptr;
    Qvd_ns::IVirtualMixer* FMixer = nullptr;
};

}  // namespace Qvlogic_ns
