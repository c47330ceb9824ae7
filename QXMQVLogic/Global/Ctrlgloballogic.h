#pragma once

#include <Platform/Ui/ControlHandle.h>
#include <QXMQVLogic/Base/EditControllerFixedRows.h>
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
class TEditControllerGlobalLogic : public TEditControllerFixedRows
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

    Platform::UString GetCaption() override;
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// The id, the label and the source's display text.
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    void InitActions() override;
    void DoDblClick(std::int32_t index, std::int32_t column) override;
    void DoDragDrop(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    bool DoDragOver(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    /// Sets the label of every selected row as one step; an emptied one without source goes.
    bool RenameSelection(const Platform::UString& label,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    std::uint32_t GetControllerTypeID() const override;

    /// The project's global logic of the id, else the placeholder; none outside 1 to 200.
    Qvd_ns::TGlobalLogicBase* FindGlobalLogic(std::uint32_t id) const;
    Bo_ns::IBOBaseVector* GetGlobalLogics() const { return GetRealRows(); }
    /// Points the logic-source picker at the first selected global logic's source.
    void SelectSource();
    /// Sets the source of every selected row as one step; whether any changed.
    bool SetSource(const Qvd_ns::ILogicID& source);

protected:
    std::uint32_t GetRowCount(Qvd_ns::IGlobalData& global) override;
    Bo_ns::IBOBaseVector* GetRealVector(Qvd_ns::IGlobalData& global) override;
    bool IsRealElement(const Bo_ns::IBlockObject& object) const override;
    Bo_ns::IQXMEditObject* AddRow(std::uint32_t id) override;
    bool CanDeleteRow(std::uint32_t id) override;
    bool DeleteRow(std::uint32_t id) override;

private:
    using TLogicChange = std::function<bool(Qvd_ns::TGlobalLogicBase& logic)>;

    /// The change on the global logic of every selected row, made when missing, as one
    /// step of the text; one left unused is deleted within the step.
    bool ChangeSelected(const Platform::UString& stepText, const TLogicChange& change);

    IQXMLogicPicker* FSourcePicker = nullptr;
    Platform::Ui::TControlHandle FSourceLink;
};

}  // namespace Qvlogic_ns
