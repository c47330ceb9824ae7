#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Wizard/EditControllerWizard.h>
#include <Quorvel/Frames/BaseFrame.h>
#include <Quorvel/Frames/SubFrameContainer.h>
#include <Quorvel/Frames/SubFrameManager.h>

class QTabBar;

namespace Qvd_ns {
class IBaseDevice;
}  // namespace Qvd_ns

namespace Quorvel_ns {

class TConsoleWizFrm;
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

    void FillSubFrameList(TSubFrameList& list) override;
    TSubFrameManager* GetSubFrameManager() override { return &FManager; }
    /// The device of the tree's selection; the caption names it.
    void InitFrame() override;

    void AttachSubFrame(TBaseFrame* subFrame) override;
    void DetachSubFrame(TBaseFrame* subFrame) override;

    Qvlogic_ns::TEditControllerWizard& GetController() { return FController; }
    Qvd_ns::IBaseDevice* GetDevice() const { return FDevice; }

    QTabBar* WizardTabs = nullptr;
    QWidget* WMainPanel = nullptr;

private:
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
extern const Qvd_ns::TQVFrameClass FrameClass_TWizQVAuthFrm;
extern const Qvd_ns::TQVFrameClass FrameClass_TWizInfoFrame;

}  // namespace Quorvel_ns
