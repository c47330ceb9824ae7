#pragma once

#include <Components/QXMQVControls/QXMUnitPainter/UnitPainter.h>
#include <QXMQVLogic/Consoles/CtrlConsoleUnit.h>
#include <QXMQVLogic/Keys/CtrlKeys.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <cstdint>
#include <memory>

class QGroupBox;
class QSplitter;

namespace Qvd_ns {
class IBaseDevice;
class IIOUnit;
}  // namespace Qvd_ns

namespace Qxm_ctrls {
class TQXMEditorContainer;
}  // namespace Qxm_ctrls

namespace Quorvel_ns {

class TDisplayFrm;
class TPanelOptionsFrmNet;

/// The console editor of a device the wizard set up: the console its wizard configuration
/// fixes, drawn by the unit painter, and beside the drawing the editor of the selected item:
/// a module's panel options, a key's properties or a display's options. It has no console
/// list, type choice, parts tree, tool bar or commands of the device's own console editor.
///
/// Main thread only.
class TConsoleWizFrm : public TBaseFrame
{
public:
    /// Units, keys, displays and what the painter's 0x20 marks.
    static constexpr std::uint32_t SelectableTypes = 0x2F;
    /// The painter modes the wizard switches on; the ordinary editor's lack 0x1000.
    static constexpr std::uint32_t WizardPainterModes = 0x11004;
    /// The modes offered besides the wizard's own.
    static constexpr std::uint32_t OfferedPainterModes = 0xAB32;
    static constexpr std::uint32_t BackgroundColor = 0x666666;
    static constexpr float PainterZoom = 2.0f;
    /// Pixels per tenth of a millimetre at 96 dpi.
    static constexpr float ScreenScale = 96.0f / 254.0f;

    explicit TConsoleWizFrm(QWidget* owner);
    ~TConsoleWizFrm() override;

    /// The page's enabling: the device of the tree's selection becomes the frame's.
    void InitFrame() override;
    /// The page's disabling: the property editors go.
    void ExitFrame() override;

    /// Kept for the commands of the device's console editor; the wizard offers none.
    void AssignHWModuleExecute();
    void CancelAssignHWModuleExecute();
    void CalibrateActnExecute();

    /// The first console unit in wizard modes 3 and 6, else the desk unit; none without
    /// device or such a unit. Always supplied.
    bool OnGetRootObject(Bo_ns::IBlockObject*& root);
    /// The controller's edit mode when it is not cmEdit; else the painter's fit.
    std::int32_t OnViewReset();
    void ECConsole_OnSelectChanged(Bo_ns::TObjectsList& selection);

    Qvd_ns::TQXMUnitPainter& GetPainter() { return *FPainter; }
    Qvlogic_ns::TEditControllerConsoleUnit& GetConsoleController() { return FConsoleUnit; }
    Qvlogic_ns::TEditControllerKeys& GetKeyController() { return FKeys; }
    TPanelOptionsFrmNet& GetPanelOptions() { return *FPanelOptions; }
    TDisplayFrm& GetDisplayFrame() { return *FDisplayFrame; }
    Qxm_ctrls::TQXMEditorContainer& GetEditors() { return *FEditors; }
    Qvd_ns::IBaseDevice* GetSelectedDevice() const { return FDevice; }
    Qvd_ns::IIOUnit* GetSelectedUnit() const { return FUnit; }

    QWidget* ConsolePanel = nullptr;
    QGroupBox* GroupBoxConsoleLayout = nullptr;
    QWidget* PanelConsoleLayout = nullptr;
    QFrame* PanelView = nullptr;
    QSplitter* SplitterRight = nullptr;
    QWidget* PanelOptions = nullptr;

private:
    void CreateControls();
    void SetUpPainter();

    std::uint32_t FPainterModes = WizardPainterModes;
    Qvd_ns::TQXMUnitPainter* FPainter = nullptr;
    Qvlogic_ns::TQXMEditCtrlInitConsUnit FInit;
    Qvlogic_ns::TEditControllerConsoleUnit FConsoleUnit;
    Qvlogic_ns::TEditControllerKeys FKeys;
    Qvd_ns::IBaseDevice* FDevice = nullptr;
    Qvd_ns::IIOUnit* FUnit = nullptr;
    TPanelOptionsFrmNet* FPanelOptions = nullptr;
    TDisplayFrm* FDisplayFrame = nullptr;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FEditors;
};

extern const Qvd_ns::TQVFrameClass FrameClass_TConsoleWizFrm;

}  // namespace Quorvel_ns
