#pragma once

#include <Components/QXMObjectEditor/Qt/Visualizers/VSTNodeData.h>
#include <Components/QXMQVControls/Editors/QXMEditLinkList.h>
#include <Platform/Base/Guid.h>

#include <cstdint>
#include <memory>

class QPushButton;

namespace Qvd_ns {
class ILogicID;
class IQVObject;
}  // namespace Qvd_ns

namespace Qxmlogicfrm {
class TQXMLogicLink;
}

namespace Qxm_ctrls {

/// The kind of picker the release message names for the "Logic Sources" picker.
inline constexpr std::int32_t LogicPickerKind = 2;

/// Edits one logic-id property of the selected objects: a link edit that takes dropped
/// sources and a button that brings the "Logic Sources" picker up for it. Every change is
/// one change-property action of the data source.
class TQXMEdit_LogicLink : public TQXMEditorBase
{
public:
    static constexpr Platform::TGUID ClassID{
        0xC8D4AF03, 0xC7AF, 0x4E0D, {0xBD, 0xFE, 0xEE, 0x21, 0x8F, 0xF3, 0x20, 0x96}};

    TQXMEdit_LogicLink(TQXMEditorGUIFrame* frame,
                       QWidget* parent,
                       TQXMEditControllerBase* dataSource,
                       Platform::UStringView propertyName);
    ~TQXMEdit_LogicLink() override;

    static TQXMEditorBase* CreateEditor(TQXMEditorGUIFrame* frame,
                                        QWidget* parent,
                                        TQXMEditControllerBase* dataSource,
                                        Platform::UStringView propertyName);

    void DoBeginUpdate() override;
    void DoUpdate() override;
    void DoClear() override;
    bool InitFactoryInfo() override;
    bool CalcSize() override;

    /// While the button has the focus, sets the picker up for the link edit without showing
    /// it, so that after a refresh the picker follows the editor the user worked with last.
    void RestoreFocus();
    /// The link edit took a drop: its pending id is written.
    void OnIDChange();
    /// The button was clicked: the picker comes up for the link edit.
    void OnSelectClick();

    Qxmlogicfrm::TQXMLogicLink* GetLink() const { return FLink; }
    QPushButton* GetSelectButton() const { return FSelectButton; }

private:
    Qvd_ns::IQVObject* EditedObject() const;
    Qvd_ns::ILogicID* PropertyLogicID(Qvd_ns::IQVObject& object) const;
    void RequestPicker(std::uint32_t message);

    /// Owned by the panel.
    Qxmlogicfrm::TQXMLogicLink* FLink = nullptr;
    QPushButton* FSelectButton = nullptr;
};

/// What a row of the multi editor shows: the property with its caption and the text of its
/// logic id.
struct TLogicNodeData
{
    Platform::UString PropertyName;
    Platform::UString LogicText;
    Platform::UString SourceText;
    Qvd_ns::ILogicID* LogicID = nullptr;
};

/// The list's node data: a handle to the row's record, so that the node data keeps its size
/// of 16 bytes whatever the record holds.
struct TLogicNodeSlot
{
    std::unique_ptr<TLogicNodeData> Record;

    void Reset() { Record = std::make_unique<TLogicNodeData>(); }
};

/// Edits the logic-id properties the data text lists, one row each in a "Logic" / "Source"
/// list, with one link edit and picker button below for the focused row. Properties the
/// selected object lacks get no row.
class TQXMEdit_LogicLinkMulti : public TQXMEditLinkList
{
public:
    static constexpr Platform::TGUID ClassID{
        0x8B1B4793, 0x8FBC, 0x477E, {0xA9, 0xB4, 0xF9, 0x1A, 0x65, 0xF9, 0x13, 0xA4}};
    static constexpr std::size_t NodeDataSize = 16;

    TQXMEdit_LogicLinkMulti(TQXMEditorGUIFrame* frame,
                            QWidget* parent,
                            TQXMEditControllerBase* dataSource,
                            Platform::UStringView propertyName);
    ~TQXMEdit_LogicLinkMulti() override;

    static TQXMEditorBase* CreateEditor(TQXMEditorGUIFrame* frame,
                                        QWidget* parent,
                                        TQXMEditControllerBase* dataSource,
                                        Platform::UStringView propertyName);

    void DoBeginUpdate() override;
    void DoUpdate() override;
    void DoClear() override;
    bool InitFactoryInfo() override;

    void ShowFocusedRow() override;
    bool AcceptsDrop(Virtualtrees::PVirtualNode node,
                     Platform::Ui::TDragControlObject* source) override;
    void DropOnRow(Virtualtrees::PVirtualNode node,
                   Platform::Ui::TDragControlObject* source) override;
    void OnSelectClick() override;

    Qxmlogicfrm::TQXMLogicLink* GetLink() const { return FLink; }
    std::int32_t GetRememberedRow() const { return FRememberedRow; }
    /// The row's record; null for a row without one.
    TLogicNodeData* RowData(Virtualtrees::PVirtualNode node) const;

private:
    void InitRow(Virtualtrees::PVirtualNode node) override;
    void FreeRow(Virtualtrees::PVirtualNode node) override;
    Platform::UString RowText(Virtualtrees::PVirtualNode node,
                              Virtualtrees::TColumnIndex column) const override;
    void WriteRow(Virtualtrees::PVirtualNode node, Qvd_ns::ILogicID* id);

    /// Owned by the panel.
    Qxmlogicfrm::TQXMLogicLink* FLink = nullptr;
    std::int32_t FRememberedRow = -1;
    std::unique_ptr<TVSTNodeDataHlpr<TLogicNodeSlot>> FNodeData;
};

}  // namespace Qxm_ctrls
