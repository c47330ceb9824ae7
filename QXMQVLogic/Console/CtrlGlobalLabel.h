#pragma once

#include <Platform/Text/UString.h>
#include <QXMQVLogic/Base/EditControllerFixedRows.h>
#include <QXMQVLogic/Factory/ControllerIds.h>

#include <cstdint>

namespace Qvlogic_ns {

/// The project's global labels as a fixed table of 500 rows: selecting an empty row makes its
/// label, one left empty goes again when the selection moves on, and the clear action empties
/// labels and releases their rows in one step. Each row shows which objects use its label.
class TEditControllerGlobalLabel : public TEditControllerFixedRows
{
public:
    static constexpr std::uint32_t ControllerTypeID = ECID_EditControllerGlobalLabel;
    static constexpr std::uint32_t LabelCount = 500;
    /// Empties the source labels and deletes them, their rows selected again.
    static constexpr Qxm_ctrls::TQXMEditControllerAction ClearAction = 100;
    /// The id scheme of devices, whose provider gives a cleared label's "MasterDevice".
    static constexpr std::uint32_t DeviceScheme = 6;

    TEditControllerGlobalLabel(Qxm_ctrls::IQXMEC_Container* owner,
                               const Bo_ns::TQXMEditCtrlBaseInit* init);
    ~TEditControllerGlobalLabel() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qvlogic_ns::TEditControllerGlobalLabel";
    }
    std::uint32_t GetControllerTypeID() const override;
    Platform::UString GetCaption() override;
    Platform::UString GetElementTypeName() override;
    bool IsActionEnabled(Qxm_ctrls::TQXMEditControllerAction& actionID,
                         Qxm_ctrls::TQXMEditCtrlDragObject* params) override;
    /// The id, "Name", "Value", "MasterDevice" and the label infos of a real row; the id alone
    /// of a placeholder. The infos are made when the cell is asked for, never for the table.
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override;

    /// The global label of the id, else the placeholder; null outside the table.
    Bo_ns::IBlockObject* FindGlobalLabel(std::uint32_t id) const { return FindRow(id); }
    /// The descriptive texts of the objects that refer to the label, sorted and joined with
    /// "; ".
    static Platform::UString GetLabelInfos(Bo_ns::IBlockObject& label);
    /// The clear action on the parameter object's labels.
    void ClearGlobalLabels(Qxm_ctrls::TQXMEditCtrlDragObject* params);

protected:
    std::uint32_t GetRowCount(Qvd_ns::IGlobalData& global) override;
    Bo_ns::IBOBaseVector* GetRealVector(Qvd_ns::IGlobalData& global) override;
    bool IsRealElement(const Bo_ns::IBlockObject& object) const override;
    Bo_ns::IQXMEditObject* AddRow(std::uint32_t id) override;
    bool CanDeleteRow(std::uint32_t id) override;
    bool DeleteRow(std::uint32_t id) override;
};

}  // namespace Qvlogic_ns
