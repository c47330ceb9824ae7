#pragma once

#include <Platform/Ui/ControlHandle.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace Bo_ns {
class IBOBaseVector;
}  // namespace Bo_ns

namespace Qvd_ns {
class IGlobalData;
class IGlobalLogicBase;
class ILogicID;
class TGlobalLogicBase;
class TQVObjectVec;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

class IQXMLogicPicker;

/// The project's global logics as a fixed table of all their ids: a row without data shows a
/// placeholder, selecting it makes the real global logic, and one left without label, source
/// and tag goes again when it is deselected, relabelled, given another source or the editor
/// is left. Row i always stands for id i + 1, so ids never move.
class TEditControllerGlobalLogic : public TEditControllerQVBOBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerGlobalLogic;
    static constexpr Qxm_ctrls::TQXMEditControllerAction SourceSelectAction = 100;
    static constexpr std::uint32_t GlobalLogicCount = 200;

    /// The init record is a TQXMEditCtrlInitTypeSingleLogic: its picker and link control
    /// serve the source; any other record leaves both empty.
    TEditControllerGlobalLogic(Qxm_ctrls::IQXMEC_Container* owner,
                               const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerGlobalLogic() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerGlobalLogic";
    }

    /// Whatever is given, the active project's global data; fails without a project.
    bool ResolveContext(Bo_ns::IBlockObject*& context,
                        Qxm_ctrls::TQXMEditControllerBase* remote) override;
    Platform::UString GetCaption() override;
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// The id, the label and the source's display text.
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    void InitActions() override;
    /// No row is selected by itself: a selection makes a global logic.
    void InitOptions() override;
    /// A placeholder about to be selected becomes the real global logic of its row.
    bool PrepareSelect(Bo_ns::IQXMEditObject*& object) override;
    /// A real global logic that carries nothing any more is deleted when it leaves the
    /// selection, unless the controller itself deselects it.
    void DoAfterDeselect(Bo_ns::IQXMEditObject* object) override;
    void DoDblClick(std::int32_t index, std::int32_t column) override;
    void DoDragDrop(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool DoDragOver(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    void DoOnEditModeChange(Qxm_ctrls::TQXMControllerMode& newMode,
                            Qxm_ctrls::TQXMControllerMode oldMode) override;
    /// Sets the label of every selected row as one step; an emptied one without source goes.
    bool RenameSelection(const Platform::UString& label,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    bool InitContext(Qxm_ctrls::TQXMEditControllerBase* remote) override;
    /// One element per id 1 to 200: the real global logic or the placeholder.
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;
    std::uint32_t GetControllerTypeID() const override;

    /// The project's global logic of the id, else the placeholder; none outside 1 to 200.
    Qvd_ns::TGlobalLogicBase* FindGlobalLogic(std::uint32_t id) const;
    /// Points the logic-source picker at the first selected global logic's source.
    void SelectSource();
    /// Sets the source of every selected row as one step; whether any changed.
    bool SetSource(const Qvd_ns::ILogicID& source);
    /// Deletes the parameter object's real global logics that carry nothing; the others stay.
    void RemoveGlobalLogics(Qxm_ctrls::TQXMEditCtrlDragObject* params);

    Qvd_ns::IGlobalData* GetGlobalData() const { return FGlobalData; }
    Bo_ns::IBOBaseVector* GetGlobalLogics() const { return FGlobalLogics; }
    /// The controller's own vector of one placeholder per id.
    Bo_ns::IBOBaseVector* GetPlaceholders() const;

private:
    using TLogicChange = std::function<bool(Qvd_ns::TGlobalLogicBase& logic)>;

    /// The change on the global logic of every selected row, made when missing, as one
    /// step of the text; one left unused is deleted within the step.
    bool ChangeSelected(const Platform::UString& stepText, const TLogicChange& change);
    /// Runs the delete action on the object when the global data finds its id unused.
    void DeleteWhenUnused(Bo_ns::IQXMEditObject* object, std::uint32_t id);
    /// Deselects the row without the deletion a user's deselection may bring.
    void DeselectIndex(std::int32_t row);
    /// The row shows the object of its id again.
    void ShowRow(std::int32_t row);
    static Bo_ns::IQXMEditObject* EditObjectOf(Qvd_ns::TGlobalLogicBase* logic);
    bool IsReal(const Qvd_ns::TGlobalLogicBase* logic) const;

    Qvd_ns::IGlobalData* FGlobalData = nullptr;
    std::unique_ptr<Qvd_ns::TQVObjectVec> FPlaceholders;
    Bo_ns::IBOBaseVector* FGlobalLogics = nullptr;
    IQXMLogicPicker* FSourcePicker = nullptr;
    Platform::Ui::TControlHandle FSourceLink;
    bool FInternalDeselect = false;
};

}  // namespace Qvlogic_ns
