#pragma once

#include <QXMQVLogic/Views/EditControllerPropMan.h>
#include <Quorvel/Frames/BaseFrame.h>

class QGroupBox;
class QPushButton;

namespace Bo_ns {
class IBlockObject;
}  // namespace Bo_ns

namespace Qxmlogicfrm {
class TQXMLogicLink;
}  // namespace Qxmlogicfrm

namespace Quorvel_ns {

class TMixerRestrictionsFrm;

/// The "Authorisation" page of a virtual mixer: the two logic sources that enable PIN input
/// on the mixer's consoles, and the mixer's common restrictions per authorisation group.
/// Only a virtual mixer shown in the project tree is edited; another object leaves the page
/// as it is.
class TAuthorisationFrm : public TBaseFrame
{
public:
    explicit TAuthorisationFrm(QWidget* owner);
    ~TAuthorisationFrm() override;

    /// Shows the mixer's two sources and enables the restrictions.
    void InitFrame() override;
    /// Disables the restrictions and forgets the mixer.
    void ExitFrame() override;

    Qvlogic_ns::TEditControllerPropMan& GetController() { return FController; }
    TMixerRestrictionsFrm* GetRestrictions() const { return FRestrictions; }
    /// The mixer the page edits; none while the tree shows no mixer.
    Bo_ns::IBlockObject* GetMixer() const { return FMixer; }

    // The handlers of the form.
    void SelectAuthSource1Click();
    void SelectAuthSource2Click();
    void AuthSource1IDChange();
    void AuthSource2IDChange();

    QGroupBox* GroupBox1 = nullptr;
    Qxmlogicfrm::TQXMLogicLink* AuthSource1 = nullptr;
    Qxmlogicfrm::TQXMLogicLink* AuthSource2 = nullptr;
    QPushButton* SelectAuthSource1 = nullptr;
    QPushButton* SelectAuthSource2 = nullptr;
    QWidget* Panel4 = nullptr;

private:
    void CreateControls();
    void SelectSource(Qxmlogicfrm::TQXMLogicLink* link, bool show);
    void WriteSource(Qxmlogicfrm::TQXMLogicLink* link, const char16_t* property);

    Qvlogic_ns::TEditControllerPropMan FController;
    TMixerRestrictionsFrm* FRestrictions = nullptr;
    Bo_ns::IBlockObject* FMixer = nullptr;
    bool FUpdating = false;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TAuthorisationFrm;

}  // namespace Quorvel_ns
