#pragma once

#include <Components/QXMObjectEditor/Core/Controller/ActionSet.h>
#include <QXMQVLogic/IOUnits/Ctrliounitbase.h>
#include <QXMQVLogic/QVControls/UnitEditController.h>

#include <cstdint>
#include <functional>

namespace Qvlogic_ns {

class TEditControllerQVIOUnit;

using TIOUnitNotifyEvent = std::function<void(TEditControllerQVIOUnit* sender)>;
/// Told the controller whose item kinds changed (and the one asking); its answer is the
/// result of the change.
using TIOUnitKindsEvent =
    std::function<std::int32_t(TEditControllerQVIOUnit* sender, TEditControllerQVIOUnit* source)>;

/// The edit controller of one unit in the unit painter: it lists the unit's keys, displays
/// and encoders as item idents (a sub-unit's under the number of the unit that carries it),
/// decides during a drag what dropping a hardware part or a port onto the painter would do,
/// highlights where a part can be mounted or which units a port fits, runs the chosen edit on
/// the drop and switches the painter's key-authorization display.
class TEditControllerQVIOUnit : public TQXMEditCtrlOUnitBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerQVIOUnit;
    static constexpr Qxm_ctrls::TQXMEditControllerAction KeyAuthorizationAction = 120;
    /// The painter mode that shows the keys' authorization.
    static constexpr std::int32_t KeyAuthorizationMode = 0x800;
    /// The link reasons to the parts view: its actions run here and its drags are offered.
    static constexpr std::uint32_t PartsViewReasons = 0x210;

    TEditControllerQVIOUnit(Qxm_ctrls::IQXMEC_Container* owner,
                            const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerQVIOUnit() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerQVIOUnit";
    }

    void DoAfterExecuteAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                              Qxm_ctrls::TQXMEditCtrlDragObject* params,
                              bool& afterHandled,
                              bool success,
                              bool& updateView) override;
    void InitActions() override;
    Platform::UString GetActionTypeText(Qxm_ctrls::TQXMEditControllerAction actionID) override;
    /// The selection master that leaves takes the context with it.
    void DoOnDetachFromMaster(Qxm_ctrls::TQXMEditControllerBase* master) override;
    void DoDragDrop(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool DoDragOver(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    void InitOptions() override;
    /// The actions record their own undo steps through the unit edits.
    Bo_ns::IBlockObject* GetUndoObject(Qxm_ctrls::TQXMEditControllerAction actionID) override;
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    /// An ident stands for the key, display or encoder it names.
    Qvd_ns::IQVObject* AsQVObject(Bo_ns::IQXMEditObject* object) override;
    std::uint32_t GetControllerTypeID() const override;
    /// The context unit.
    Qvd_ns::IIOUnit* GetSelectedIOUnit() override;
    void CreateUnitEditController() override;

    /// The unit view number the printout of unit views shares.
    virtual std::int32_t GetUnitViewNumber();
    /// A new value rebuilds the list; the answer is the item-kinds event's when it is set.
    virtual std::int32_t SetSelectableKinds(std::int32_t kinds);

    /// A key or unit stays; another project object is replaced by the key, else the unit,
    /// that contains it. Whether a key or unit results.
    bool ResolveElementObject(Bo_ns::IBlockObject*& object);
    /// Appends the unit's items of the selectable kinds (with its sub-units'); the number
    /// found.
    std::int32_t
    FillIdentObjectsList(Bo_ns::TObjectsList* list, Qvd_ns::IIOUnit* unit, bool countOnly);
    /// The unit edit controller's edit-stop handler.
    void UEC_HandelEditStop(const TUECEditStopSource& source);
    void SetPartsBrowseView(Qxm_ctrls::TQXMEditControllerBase* controller);
    void SetShowKeyAuthorization(bool show);
    bool GetShowKeyAuthorization() const { return FShowKeyAuthorization; }
    const TUnitIdentSet& GetHighlightSet() const { return FHighlightSet; }
    std::int32_t GetSelectableKinds() const { return FSelectableKinds; }
    std::int32_t GetPainterModes() const { return FPainterModes; }

    void SetOnHighlightChanged(TIOUnitNotifyEvent event) { FOnHighlightChanged = std::move(event); }
    void SetOnItemKindsChanged(TIOUnitKindsEvent event) { FOnItemKindsChanged = std::move(event); }

private:
    /// The items of one kind of one unit.
    std::int32_t
    FillItems(Bo_ns::TObjectsList* list, Qvd_ns::IIOUnit& unit, std::uint16_t kind, bool countOnly);
    /// Runs the edit kind through the action handler; the result state it left.
    std::int32_t RunEdit(TQXMUnitDragCtrlObj& drag,
                         Qxm_ctrls::TQXMEditControllerAction actionID,
                         std::int32_t editKind);
    void HighlightChanged();
    /// The highlight becomes the free ports that fit the moving port.
    void HighlightCompatibleUnits(TQXMUnitEditController& editor,
                                  const Qvd_ns::TBUnitItemIdent& moving);

    bool FShowKeyAuthorization = false;
    TUnitIdentSet FHighlightSet;
    std::int32_t FSelectableKinds = 0;
    Qxm_ctrls::TQXMEditControllerBase* FPartsBrowseView = nullptr;
    TIOUnitNotifyEvent FOnHighlightChanged;
    TIOUnitKindsEvent FOnItemKindsChanged;
    std::int32_t FPainterModes = 0;
};

}  // namespace Qvlogic_ns
