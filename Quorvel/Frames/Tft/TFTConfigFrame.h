#pragma once

#include <Components/QXMObjectEditor/Core/Controller/ActionSet.h>
#include <Platform/Loop/LoopTimer.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Views/EditCtrlInitItemIDProvider.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTabBar;
class QToolButton;

namespace Bo_ns {
class IQXMClass;
}  // namespace Bo_ns

namespace Qvd_ns {
class IQVObject;
class ITFTView;
}  // namespace Qvd_ns

namespace Qxm_ctrls {
class TQXMEditControllerBase;
class TQXMEditorContainer;
}  // namespace Qxm_ctrls

namespace Qxmgrid {
class TQXMScrollBox;
}  // namespace Qxmgrid

namespace Qxmtftgui {
class TQXMTFTCtrlDragObject;
class TTFTConfigCtrl;
}  // namespace Qxmtftgui

namespace Qvlogic_ns {
class TCtrlItemIDProvider;
class TEditControllerKeys;
class TEditControllerTFTViewElems;
}  // namespace Qvlogic_ns

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

class TFlexKeyPosFrm;

/// The TFT views of a device's TFT scheme: the list of views, the design surface of the
/// selected one with its own render thread, the element types to drag into it, the view's
/// settings and a property editor for the selected elements. Always shown inside the TFT
/// views container, which hands it the device its constants come from and enables it.
///
/// The frame touches the surface only through its methods, which take the surface's locks.
/// Main thread only.
class TTFTConfigFrm : public TBaseFrame
{
public:
    /// The tabs of ActionTab.
    static constexpr int TabViewOptions = 0;
    static constexpr int TabElementConfiguration = 1;
    static constexpr int TabFlexibleKeys = 2;
    static constexpr int RepaintInterval = 500;

    explicit TTFTConfigFrm(QWidget* owner);
    ~TTFTConfigFrm() override;

    void InitFrame() override;
    void ExitFrame() override;
    /// Does nothing: the views controller follows the tree on its own.
    void SelectObject(Bo_ns::IBlockObject* object) override;

    /// The device whose constants bound the view settings.
    void SetConstantsSource(Qvd_ns::IQVObject* source) { FConstantsSource = source; }
    Qvd_ns::IQVObject* GetConstantsSource() const { return FConstantsSource; }

    // Handlers.
    void AddBtnClick();
    void ActionTabChange();
    void ControlWorkPanelResize();
    void RepaintTimerTimer();
    void edtViewGroupChange();
    void cbDesignTypeSelect();
    void cbPaletteSelect();
    void cbBGImageSelect();
    /// The views controller's selection changed.
    void SelectViews(Bo_ns::TObjectsList& objects);
    /// The elements controller's selection changed.
    void SelectElems();
    void TFTElements_SynchronizeControlsSelection();

    Qxm_ctrls::TQXMEditControllerBase* GetViewsController() const { return FViews; }
    Qvlogic_ns::TEditControllerTFTViewElems& GetElementsController() { return *FElements; }
    Qvlogic_ns::TEditControllerKeys& GetKeysController() { return *FKeys; }
    Qvlogic_ns::TCtrlItemIDProvider& GetElementTypesController() { return *FElementTypes; }
    Qxm_ctrls::TQXMEditorContainer& GetEditors() { return *FEditors; }
    TFlexKeyPosFrm& GetFlexKeys() { return *FFlexKeys; }
    /// The buttons the selected flexible keys show become the elements' selection.
    void SelectFlexKeyButtons();
    Qxmtftgui::TTFTConfigCtrl* GetSurface() const { return FSurface; }
    Qxmtftgui::TQXMTFTCtrlDragObject* GetElementTypeDrag() const { return FElementTypeDrag.get(); }
    Platform::TLoopTimer& GetRepaintTimer() { return RepaintTimer; }
    /// The remembered scroll positions of ScrollBoxTFT.
    QPoint GetRememberedScroll() const { return {FScrollX, FScrollY}; }

    // The form, in the make-up's names.
    QWidget* Panel2 = nullptr;
    QWidget* TabControl1 = nullptr;
    QWidget* TFTConfigPanel = nullptr;
    QSplitter* Splitter2 = nullptr;
    QWidget* ViewsPanel = nullptr;
    QGroupBox* GroupTFT = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* ViewList = nullptr;
    QWidget* Panel3 = nullptr;
    QPushButton* AddBtn = nullptr;
    QPushButton* RemoveBtn = nullptr;
    QWidget* ConfigPanel = nullptr;
    QSplitter* Splitter1 = nullptr;
    QWidget* ControlWorkPanel = nullptr;
    QWidget* ActionTab = nullptr;
    QTabBar* ActionTabBar = nullptr;
    QWidget* DragPanel = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* ElementList = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLineEdit* ViewLabel = nullptr;
    QLineEdit* edtViewGroup = nullptr;
    QSpinBox* udGroupID = nullptr;
    QComboBox* cbDesignType = nullptr;
    QPushButton* btnScaleDown = nullptr;
    QPushButton* btnScaleUp = nullptr;
    QComboBox* cbBGImage = nullptr;
    QWidget* PanelEditCtrl = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    Qxmgrid::TQXMScrollBox* ScrollBoxTFT = nullptr;
    QWidget* Panel1 = nullptr;
    QWidget* ToolBar1 = nullptr;
    QToolButton* ToolButton1 = nullptr;
    QToolButton* ToolButton2 = nullptr;
    QToolButton* ToolButton3 = nullptr;
    QToolButton* ToolButton4 = nullptr;
    QToolButton* ToolButton6 = nullptr;
    QToolButton* ToolButton7 = nullptr;
    QToolButton* ToolButton8 = nullptr;
    QComboBox* cbPalette = nullptr;
    QMenu* ViewsPopup = nullptr;
    QAction* miAdd = nullptr;
    QAction* AddMasterView2 = nullptr;
    QAction* CopyView1 = nullptr;
    QAction* Paste1 = nullptr;
    QMenu* AssigntoChannelsofPool = nullptr;
    std::vector<QAction*> mnu_Pool;
    QAction* mnu_SortAsc = nullptr;
    QAction* mnu_SortDesc = nullptr;
    QAction* miRemove = nullptr;
    QMenu* PopupMenuAdd = nullptr;
    QAction* AddFaderView1 = nullptr;
    QAction* AddMasterView1 = nullptr;
    Platform::TLoopTimer RepaintTimer;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateForm();
    void CreateViewSettings();
    void CreatePresentation();
    void CreateMenus();
    void BindControls();
    void HookControllers();
    void HookElementList();
    /// Whether the views controller is in edit mode.
    bool ViewsEditing() const;
    /// The first selected view of the views controller, else none.
    Qvd_ns::ITFTView* SelectedView() const;
    /// The object the chosen item of an item-ID combo box carries; none without a choice.
    static Bo_ns::IQXMClass* ChosenObject(QComboBox* combo);

    Qvd_ns::IQVObject* FConstantsSource = nullptr;
    std::unique_ptr<Bo_ns::TQXMEditCtrlBaseInit> FViewListInit;
    Qxmtftgui::TTFTConfigCtrl* FSurface = nullptr;
    std::unique_ptr<Bo_ns::TQXMEditCtrlBaseInit> FSurfaceInit;
    Qxm_ctrls::TQXMEditControllerBase* FViews = nullptr;
    std::unique_ptr<Qvlogic_ns::TEditControllerTFTViewElems> FElements;
    TFlexKeyPosFrm* FFlexKeys = nullptr;
    std::unique_ptr<Qvlogic_ns::TEditControllerKeys> FKeys;
    std::unique_ptr<Qvlogic_ns::TQXMEditCtrlInitItemIDProvider> FElementTypesInit;
    std::unique_ptr<Qvlogic_ns::TCtrlItemIDProvider> FElementTypes;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FEditors;
    std::unique_ptr<Qxmtftgui::TQXMTFTCtrlDragObject> FElementTypeDrag;
    int FScrollX = 0;
    int FScrollY = 0;
    bool FResizing = false;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TTFTConfigFrm;

}  // namespace Quorvel_ns
