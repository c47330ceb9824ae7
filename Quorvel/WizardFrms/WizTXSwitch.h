#pragma once

#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Platform/Text/UString.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Wizard/EditControllerWizard.h>
#include <Quorvel/WizardFrms/WizardBase.h>

#include <utility>
#include <vector>

class QGroupBox;
class QLabel;
class QScrollArea;

namespace Quorvel_ns {

/// The wizard page "On Air Switch": a two-stage stereo source switch drawn as a diagram.
/// Condition 2 switches from source 1 to source 2, condition 3 from that result to source 3,
/// and the second stage feeds the on-air output. Below the diagram, the wizard data's own
/// editors. The links write through the wizard frame's controller; the editors below have a
/// controller of the page's own, so that their selection never disturbs the frame's.
class TWizTXSwitchFrm : public TQVWizardBase
{
public:
    static constexpr int DiagramWidth = 669;
    static constexpr int DiagramHeight = 300;

    explicit TWizTXSwitchFrm(QWidget* owner);
    ~TWizTXSwitchFrm() override;

    /// Makes the diagram's white transparent, reads the device and loads the page.
    void InitFrame() override;
    Platform::UString GetElementPrefix() override;
    QWidget* GetLinkOfButton(QAbstractButton* button) override;
    /// The links, then the own controller shows the device's wizard data.
    virtual void LoadControls();

    Qvlogic_ns::TEditControllerWizard& GetOwnController() { return FOwnController; }
    Qxm_ctrls::TQXMEditorContainer& GetSwitchEditors() { return FSwitchEditors; }

    /// Holds the diagram and the editors when the page is shorter than both.
    QScrollArea* PageScroll = nullptr;
    QWidget* Panel1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QScrollArea* ScrollBox1 = nullptr;
    QWidget* Panel2 = nullptr;
    QLabel* Image1 = nullptr;
    QWidget* Panel3 = nullptr;

private:
    void CreateControls();
    void AddLink(QWidget* link, const char* name, const char* hint, int x, int y);
    /// The editors' panel is at least as high as what the container shows.
    void FitEditorsPanel(Qxm_ctrls::TQXMEditorContainer& container);

    Bo_ns::TQXMEditCtrlBaseInit FOwnInit;
    Qvlogic_ns::TEditControllerWizard FOwnController;
    Qxm_ctrls::TQXMEditorContainer FSwitchEditors;
    std::vector<std::pair<QAbstractButton*, QWidget*>> FButtonLinks;
};

extern const Qvd_ns::TQVFrameClass FrameClass_TWizTXSwitchFrm;

}  // namespace Quorvel_ns
