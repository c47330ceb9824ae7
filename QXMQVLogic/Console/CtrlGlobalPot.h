#pragma once

#include <Platform/Text/UString.h>
#include <QXMQVLogic/Base/EditControllerFixedRows.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>

namespace Qvd_ns {
class IPotID;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

/// The project's global potentiometers as a fixed table of "GLOBAL_POT_COUNT" rows: a row is
/// brought into use by selecting it, takes its source pot by a drop or from the pot source
/// picker, and goes again when it is left untouched.
class TEditControllerGlobalPot : public TEditControllerFixedRows
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerGlobalPot;
    /// Asks the pot source picker for the first selected pot's "SourcePot".
    static constexpr Qxm_ctrls::TQXMEditControllerAction SelectSourceAction = 100;
    /// The picker kind of the pot and encoder sources.
    static constexpr Platform::LPARAM PotPickerKind = 3;
    static constexpr std::uint32_t DefaultPotCount = 20;

    TEditControllerGlobalPot(Qxm_ctrls::IQXMEC_Container* owner,
                             const Bo_ns::TQXMEditCtrlBaseInit* init);
    /// Tells the picker first, so that it never assigns through a controller that is gone.
    ~TEditControllerGlobalPot() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerGlobalPot";
    }
    std::uint32_t GetControllerTypeID() const override;
    Platform::UString GetCaption() override;
    Platform::UString GetElementTypeName() override;
    /// The id, the label and the assigned source pot's text.
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;
    /// Every recorded action saves the global pots.
    Bo_ns::IBlockObject* GetUndoObject(Qxm_ctrls::TQXMEditControllerAction actionID) override;
    void DoDblClick(std::int32_t index, std::int32_t column) override;
    /// Exactly one pot id over exactly one project object (the selected row for the picker's
    /// Assign).
    bool DoDragOver(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;
    /// The hit row is selected (made real when it is a placeholder) and takes a copy of the
    /// dragged pot id as its "SourcePot" in one change-property step.
    void DoDragDrop(Qxm_ctrls::TQXMEditCtrlDragObject* dragObject) override;

    /// The global pot of the id, else the placeholder; null outside the table.
    Bo_ns::IBlockObject* FindGlobalPot(std::uint32_t id) const { return FindRow(id); }
    /// The "SourcePot" of a real global pot; null for anything else.
    static Qvd_ns::IPotID* SourcePotOf(Bo_ns::IQXMEditObject* object);

protected:
    std::uint32_t GetRowCount(Qvd_ns::IGlobalData& global) override;
    Bo_ns::IBOBaseVector* GetRealVector(Qvd_ns::IGlobalData& global) override;
    bool IsRealElement(const Bo_ns::IBlockObject& object) const override;
    Bo_ns::IQXMEditObject* AddRow(std::uint32_t id) override;
    bool CanDeleteRow(std::uint32_t id) override;
    bool DeleteRow(std::uint32_t id) override;

private:
    /// The one hit project object; without hits, for the picker's Assign, the selected row.
    Bo_ns::IQXMEditObject* DropTarget(Qxm_ctrls::TQXMEditCtrlDragObject& dragObject);
    /// Hands the action's parameters and the first selected pot's "SourcePot" to the picker;
    /// false when the first selected row is no real pot.
    bool SelectInPicker(Qxm_ctrls::TQXMEditCtrlDragObject* params);
};

}  // namespace Qvlogic_ns
