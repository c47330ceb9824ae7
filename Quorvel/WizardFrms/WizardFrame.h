#pragma once

#include <Platform/Ui/Action.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Wizard/EditControllerWizard.h>
#include <Quorvel/Frames/BaseFrame.h>
#include <Quorvel/Frames/SubFrameContainer.h>
#include <Quorvel/Frames/SubFrameManager.h>

#include <span>

class QLabel;
class QScrollArea;
class QTabBar;

namespace Qvd_ns {
class IBaseDevice;
}  // namespace Qvd_ns

namespace Quorvel_ns {

class TConsoleWizFrm;
class TIOConfigFrm;
class TMixerRestrictionsFrm;

/// The one frame of a device the wizard set up: a row of tabs over its pages, which the
/// wizard mode chooses, one page alive at a time; every page writes through the one wizard
/// controller the frame owns.
///
/// Main thread only.
class TWizardFrm : public TBaseFrame, public ISubFrameContainer
{
public:
    explicit TWizardFrm(QWidget* owner);
    ~TWizardFrm() override;

    /// The pages of the wizard mode of the tree's device; "Information" without a device.
    void FillSubFrameList(TSubFrameList& list) override;
    TSubFrameManager* GetSubFrameManager() override { return &FManager; }
    /// The device of the tree's selection; the caption names it. A device whose mode needs
    /// other pages than the tabs show gets its own tabs, the first one current.
    void InitFrame() override;
    /// The hint of the control under the mouse goes to HelperTextEditor, which stays hidden.
    QLabel* GetHintDisplay() override;

    /// A wizard page is bound to the controller while it is shown.
    void AttachSubFrame(TBaseFrame* subFrame) override;
    /// The page is unbound, then disabled.
    void DetachSubFrame(TBaseFrame* subFrame) override;

    Qvlogic_ns::TEditControllerWizard& GetController() { return FController; }
    Qvd_ns::IBaseDevice* GetDevice() const { return FDevice; }

    QTabBar* WizardTabs = nullptr;
    QWidget* WMainPanel = nullptr;
    /// The tabs' pictures, one per page in the order of WizardPageRows, then the
    /// information page's; a picture the program lacks keeps its place empty.
    Platform::Ui::TImageList ImageList1;
    QWidget* PanelHelp = nullptr;
    QLabel* Image1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QLabel* HelperTextEditor = nullptr;

private:
    void LoadTabImages();
    /// Each tab shows the picture of its page, whichever tabs the mode has.
    void UpdateTabImages();

    Qvd_ns::IBaseDevice* FDevice = nullptr;
    Bo_ns::TQXMEditCtrlBaseInit FInit;
    Qvlogic_ns::TEditControllerWizard FController;
    TSubFrameManager FManager;
};

/// The "Console" page: the wizard's console editor, filling the page.
class TWizQVConsoleFrm : public TBaseFrame
{
public:
    explicit TWizQVConsoleFrm(QWidget* owner);

    void InitFrame() override;
    void ExitFrame() override;

    TConsoleWizFrm& GetConsole() { return *FConsole; }

private:
    TConsoleWizFrm* FConsole = nullptr;
};

/// The "I/O Settings" page: the I/O configuration frame in its wizard view, filling the page.
class TWizQVIOConfigFrm : public TBaseFrame
{
public:
    explicit TWizQVIOConfigFrm(QWidget* owner);

    void InitFrame() override;
    void ExitFrame() override;

    TIOConfigFrm& GetIOConfig() { return *FIOConfig; }

private:
    TIOConfigFrm* FIOConfig = nullptr;
};

/// The "Authorisation" page: the DSP control restrictions of the device's first mixer.
class TWizQVAuthFrm : public TBaseFrame
{
public:
    explicit TWizQVAuthFrm(QWidget* owner);
    ~TWizQVAuthFrm() override;

    void InitFrame() override;
    void ExitFrame() override;

    TMixerRestrictionsFrm& GetRestrictions() { return *FRestrictions; }

    QWidget* Panel1 = nullptr;

private:
    TMixerRestrictionsFrm* FRestrictions = nullptr;
};

/// The page of a wizard frame without device.
class TWizInfoFrame : public TBaseFrame
{
public:
    explicit TWizInfoFrame(QWidget* owner);
};

extern const Qvd_ns::TQVFrameClass FrameClass_TWizardFrm;
extern const Qvd_ns::TQVFrameClass FrameClass_TWizQVConsoleFrm;
extern const Qvd_ns::TQVFrameClass FrameClass_TWizQVIOConfigFrm;
extern const Qvd_ns::TQVFrameClass FrameClass_TWizQVAuthFrm;
extern const Qvd_ns::TQVFrameClass FrameClass_TWizInfoFrame;

/// One page of the wizard: its caption and class, and whether the Vazeravire mode has it.
struct TWizardPageRow
{
    const char16_t* Caption;
    const Qvd_ns::TQVFrameClass* FrameClass;
    bool Vazeravire;
};

/// The pages in tab order. A page not built yet has a class without creator, so its tab
/// shows an empty page.
std::span<const TWizardPageRow> WizardPageRows();

}  // namespace Quorvel_ns
