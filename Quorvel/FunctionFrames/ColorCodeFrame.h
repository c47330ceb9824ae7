#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/ProjectData/CtrlColorCodes.h>
#include <QXMQVLogic/ProjectData/CtrlPalettes.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QMenu;
class QPushButton;

namespace Qxm_ctrls {
class TQXMEditorContainer;
}  // namespace Qxm_ctrls

namespace Virtualtrees {
struct TVirtualNode;
using PVirtualNode = TVirtualNode*;
}  // namespace Virtualtrees

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The project's colour schemes in a box above the table of colour codes, a swatch column per
/// scheme. The scheme chosen in the box is the one whose colours the code editors edit;
/// adding or removing a scheme rebuilds the table, and a click into a scheme's column chooses
/// that scheme.
class TColorCodeFrm : public TBaseFrame
{
public:
    explicit TColorCodeFrm(QWidget* owner);
    ~TColorCodeFrm() override;

    Qvlogic_ns::TEditControllerPalettes& GetPalettes() { return FPalettes; }
    Qvlogic_ns::TEditControllerColorCodes& GetCodes() { return FCodes; }
    Qxm_ctrls::TQXMEditorContainer& GetPaletteEditors() { return *FPaletteEditors; }
    Qxm_ctrls::TQXMEditorContainer& GetCodeEditors() { return *FCodeEditors; }

    /// Caption from the colour-code controller; each editor container active exactly while
    /// its controller edits.
    void UpdateFrame();
    void InitFrame() override;
    void ExitFrame() override;
    /// A cell of a scheme's column took the focus: that scheme is chosen in the box. Nothing
    /// without a node or for the columns "#" and "Label".
    void VSTColorCodesFocusChanged(Virtualtrees::PVirtualNode node, std::int32_t column);

    QGroupBox* GroupBox1 = nullptr;
    QComboBox* cbPalette = nullptr;
    QPushButton* btnAddPal = nullptr;
    QPushButton* btnDelPal = nullptr;
    QWidget* PanelPalEdit = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTColorCodes = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnRemove = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuRemove = nullptr;
    QGroupBox* GroupBox3 = nullptr;
    QWidget* PanelRight = nullptr;

private:
    void CreateControls();
    /// The chosen palette's colours are what the code editors edit from now on.
    void PaletteChosen();

    Bo_ns::TQXMEditCtrlBaseInit FPalettesInit;
    Qvlogic_ns::TEditControllerPalettes FPalettes;
    Bo_ns::TQXMEditCtrlBaseInit FCodesInit;
    Qvlogic_ns::TEditControllerColorCodes FCodes;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FPaletteEditors;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FCodeEditors;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TColorCodeFrm;

}  // namespace Quorvel_ns
