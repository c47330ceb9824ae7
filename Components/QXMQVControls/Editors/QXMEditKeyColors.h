#pragma once

#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Components/QXMObjectEditor/Qt/Visualizers/VSTNodeData.h>
#include <Components/QXMQVControls/Editors/ColorListIcons.h>
#include <Components/QXMQVControls/Editors/QXMEditColors.h>
#include <Platform/Base/Guid.h>

#include <QPoint>

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace Qvd_ns {
class IKey;
class ILogicID;
class IQVObject;
class TLogicID;
}  // namespace Qvd_ns

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}

namespace Qxm_ctrls {

class TQXMPanel;

/// A logic source a key offers for its lamp, with the text the menu shows for it.
struct TLampSource
{
    Platform::UString Text;
    std::shared_ptr<Qvd_ns::TLogicID> ID;
};

/// Edits a key's prioritised lists: its additional colours, each with the logic source that
/// lights it (colour mode), or its conditional labels, each with the source that shows it
/// (label mode). The row order is the priority order; every change is an action of the data
/// controller, which for keys is the keys controller.
class TQXMEdit_KeyColors : public TQXMEditorBase
{
public:
    static constexpr Platform::TGUID ClassID{
        0x4277DC81, 0x9654, 0x494A, {0x84, 0xB5, 0x15, 0x7C, 0x05, 0x9D, 0xDC, 0x45}};
    static constexpr std::int32_t ColorMode = 0;
    static constexpr std::int32_t LabelMode = 1;

    static constexpr std::int32_t RowHeight = 20;
    static constexpr std::int32_t GridLeft = 15;
    static constexpr std::int32_t GridTop = 5;
    static constexpr std::int32_t GridWidth = 420;
    static constexpr std::int32_t GridHeight = 90;
    static constexpr std::int32_t ButtonPanelWidth = 80;
    static constexpr std::int32_t PrioColumnWidth = 35;
    static constexpr std::int32_t LabelColumnWidth = 100;
    static constexpr std::int32_t SwatchColumnWidth = 20;
    static constexpr std::int32_t MoreColumnWidth = 60;
    static constexpr std::int32_t SourceColumnWidth = 50;
    static constexpr std::int32_t MaxSwatchColumns = 4;
    static constexpr std::int32_t BottomPanelHeight = 27;
    /// The highest entry an action can address: its index travels as an unsigned byte.
    static constexpr std::int32_t MaxEntryIndex = 255;

    // The element actions of the keys controller.
    static constexpr std::int32_t ActionAddColor = 101;
    static constexpr std::int32_t ActionDeleteColor = 102;
    static constexpr std::int32_t ActionAddLabel = 103;
    static constexpr std::int32_t ActionDeleteLabel = 104;
    static constexpr std::int32_t ActionColorPriority = 105;
    static constexpr std::int32_t ActionLabelPriority = 106;
    static constexpr std::int32_t ActionSetLogic = 107;

    TQXMEdit_KeyColors(TQXMEditorGUIFrame* frame,
                       QWidget* parent,
                       TQXMEditControllerBase* dataSource,
                       Platform::UStringView propertyName,
                       std::int32_t mode);
    ~TQXMEdit_KeyColors() override;

    /// The colour list ("KeyColorList").
    static TQXMEditorBase* CreateEditor(TQXMEditorGUIFrame* frame,
                                        QWidget* parent,
                                        TQXMEditControllerBase* dataSource,
                                        Platform::UStringView propertyName);

    /// The data text is a list, so the editor is never left out for a missing name.
    bool HasProperty(const Platform::UString& upperName, const Bo_ns::TObjectsList& list) override;
    /// After the base's test, only a key that may show more than one colour number.
    bool IsAllowed(const Bo_ns::TObjectsList& list) override;
    void DoBeginUpdate() override;
    void DoUpdate() override;
    void DoClear() override;
    bool InitFactoryInfo() override;
    void InitOptions() override;
    void ApplyOptions(const Bo_ns::TObjectsList& assigned) override;
    bool CalcSize() override;

    // What the buttons, the menu and the grid do; public so that each can be driven alone.
    void OnAddClick();
    void OnRemoveClick();
    void OnUpClick();
    void OnDownClick();
    /// Opens the logic picker on the selected row's source.
    void SelectSource();
    /// Gives the row the logic source (action 107).
    void SetRowSource(std::int32_t row, Qvd_ns::ILogicID* id);
    /// Fills the grid's menu as it opens.
    void BuildPopupMenu(QMenu& menu);
    /// A left click on a cell (colour mode): a swatch chooses its colour, the flash cell
    /// toggles flashing.
    void ClickCell(Virtualtrees::PVirtualNode node, Virtualtrees::TColumnIndex column);
    /// Writes the flash item of the row: off when forced, else the opposite of the current.
    void SetFlash(Virtualtrees::PVirtualNode node, bool forceOff);
    /// Writes the label edit's text to the selected row's label.
    void CommitLabel();
    bool AcceptsDragOver() const { return FEnableAddRemove; }
    /// A drop at the point of the grid's viewport; (-1, -1) for a drop without position.
    void DropOnGrid(Platform::Ui::TDragControlObject* source, QPoint position);

    Vtfilterablestringtree::TVTFilterableStringTree* GetTree() const { return FTree; }
    QComboBox* GetMoreColours() const { return FCBox; }
    TQXMPanel* GetButtonPanel() const { return FButtonPanel; }
    TQXMPanel* GetBottomPanel() const { return FBottomPanel; }
    QPushButton* GetUpButton() const { return FUpButton; }
    QPushButton* GetDownButton() const { return FDownButton; }
    QPushButton* GetAddButton() const { return FAddButton; }
    QPushButton* GetRemoveButton() const { return FRemoveButton; }
    QPushButton* GetSourceButton() const { return FSourceButton; }
    QLineEdit* GetLabelEdit() const { return FLabelEdit; }
    QMenu* GetPopupMenu() const { return FPopupMenu; }
    std::int32_t GetMode() const { return FMode; }
    bool GetEnableAddRemove() const { return FEnableAddRemove; }
    bool GetEnableLogic() const { return FEnableLogic; }
    bool GetLabelModified() const { return FLabelModified; }
    std::int32_t GetLabelOffset() const { return FLabelOffset; }
    double GetDisplayScale() const { return FDisplayScale; }
    const std::vector<Platform::UString>& GetRowNames() const { return FRowNames; }
    const std::vector<std::uint32_t>& GetColumnColours() const { return FColumnColours; }
    Virtualtrees::TColumnIndex GetLastSwatchColumn() const { return FLastSwatchColumn; }
    Virtualtrees::TColumnIndex GetMoreColumn() const { return FMoreColumn; }
    Virtualtrees::TColumnIndex GetFlashColumn() const { return FFlashColumn; }
    Virtualtrees::TColumnIndex GetSourceColumn() const { return FSourceColumn; }
    const std::vector<TLampSource>& GetLampSources() const { return FLampSources; }
    TColorNodeData* RowData(Virtualtrees::PVirtualNode node) const;
    Virtualtrees::PVirtualNode Row(std::int32_t index) const;
    /// The selected row's index; -1 without one.
    std::int32_t SelectedRow() const;
    void SelectRow(std::int32_t index);
    std::uint32_t RowColour(Virtualtrees::PVirtualNode node) const;
    std::uint32_t RowFlash(Virtualtrees::PVirtualNode node) const;

protected:
    /// The project's colours for the key: overridden where no project is at hand.
    virtual TColorChoices ReadColorChoices(Qvd_ns::IQVObject& object);
    /// The logic sources the key offers for its lamp, at most two.
    virtual std::vector<TLampSource> ReadLampSources(Qvd_ns::IKey& key);
    /// The application's display scale.
    virtual double ReadDisplayScale();

private:
    Qvd_ns::IQVObject* SelectedObject() const;
    Qvd_ns::IKey* SelectedKey() const;
    void CreateButtons();
    void CreateBottomPanel();
    void InitColumns(Qvd_ns::IQVObject& object);
    void InitRow(Virtualtrees::PVirtualNode node);
    void PaintRow(Controls::TCanvas& canvas, Virtualtrees::PVirtualNode node, const QRect& row);
    void UpdateControlHeight();
    void UpdateButtons();
    void ShowFocusedRow();
    void WriteColourItem(Virtualtrees::PVirtualNode node, std::uint32_t number);
    void EditMoreColours(Virtualtrees::PVirtualNode node);
    /// Runs the element action with the named parameters (negative: not given).
    bool RunAction(std::int32_t action,
                   std::int32_t index,
                   std::int32_t offset,
                   Qvd_ns::ILogicID* logic);
    void MoveSelected(std::int32_t offset);
    void MarkLabelPending();
    void ClearLabelPending();

    const std::int32_t FMode;
    bool FEnableAddRemove = false;
    bool FEnableLogic = false;
    bool FAllColours = false;
    std::int32_t FLabelOffset = 0;
    double FDisplayScale = 1.0;
    /// Owned by the panel.
    Vtfilterablestringtree::TVTFilterableStringTree* FTree = nullptr;
    std::unique_ptr<TVSTNodeDataHlpr<TColorNodeData>> FNodeData;
    std::vector<Platform::UString> FRowNames;
    std::set<std::uint32_t> FSupported;
    std::vector<std::uint32_t> FColumnColours;
    std::vector<std::int32_t> FColumnImages;
    Virtualtrees::TColumnIndex FFlashColumn = -1;
    Virtualtrees::TColumnIndex FSourceColumn = -1;
    Virtualtrees::TColumnIndex FMoreColumn = -1;
    Virtualtrees::TColumnIndex FLastSwatchColumn = -1;
    TSelectionImages FSelectionImages;
    TBlinkImages FBlinkImages;
    TColorImageList FImages;
    /// The colours without a column of their own; owned by the panel, hidden.
    QComboBox* FCBox = nullptr;
    TQXMPanel* FButtonPanel = nullptr;
    QPushButton* FUpButton = nullptr;
    QPushButton* FDownButton = nullptr;
    QPushButton* FAddButton = nullptr;
    QPushButton* FRemoveButton = nullptr;
    QPushButton* FSourceButton = nullptr;
    QMenu* FPopupMenu = nullptr;
    TQXMPanel* FBottomPanel = nullptr;
    QLabel* FBottomLabel = nullptr;
    QLineEdit* FLabelEdit = nullptr;
    bool FLabelModified = false;
    std::vector<TLampSource> FLampSources;
    std::int32_t FMinHeight = 0;
};

/// The key's conditional labels: the key colours editor in its label mode.
class TQXMEdit_KeyLabels : public TQXMEdit_KeyColors
{
public:
    static constexpr Platform::TGUID ClassID{
        0x4B0197D3, 0x0FF3, 0x4831, {0x98, 0x59, 0x4E, 0x04, 0x8C, 0x9D, 0xB9, 0x26}};

    TQXMEdit_KeyLabels(TQXMEditorGUIFrame* frame,
                       QWidget* parent,
                       TQXMEditControllerBase* dataSource,
                       Platform::UStringView propertyName)
        : TQXMEdit_KeyColors(frame, parent, dataSource, propertyName, LabelMode)
    {}

    static TQXMEditorBase* CreateEditor(TQXMEditorGUIFrame* frame,
                                        QWidget* parent,
                                        TQXMEditControllerBase* dataSource,
                                        Platform::UStringView propertyName);
};

}  // namespace Qxm_ctrls
