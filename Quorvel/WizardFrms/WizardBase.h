#pragma once

#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Platform/Base/Guid.h>
#include <Platform/Text/UString.h>
#include <PlatformQt/QtText.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <QObject>

#include <cstdint>
#include <map>
#include <memory>

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QPushButton;

namespace Qvd_ns {
class IBaseDevice;
class TAudioID;
class TLogicID;
class TWizardData;
}  // namespace Qvd_ns

namespace Qvlogic_ns {
class TEditControllerWizard;
}  // namespace Qvlogic_ns

namespace Qxmaudiofrm {
class TQXMAudioLink;
}  // namespace Qxmaudiofrm

namespace Qxmlogicfrm {
class TQXMLogicLink;
}  // namespace Qxmlogicfrm

namespace Quorvel_ns {

constexpr Platform::TGUID IID_IQVWizardFrame = {
    0x1FEEF9DC, 0x70A3, 0x4CD4, {0x9B, 0xBE, 0x3F, 0x74, 0x91, 0x43, 0x9E, 0x3C}};

/// A wizard page that edits through the wizard frame's controller. Reached by dynamic_cast on
/// the page; the page is the sub-frame manager's, so there is no reference counting.
class IQVWizardFrame
{
public:
    virtual ~IQVWizardFrame() = default;

    /// Binds the page to the controller, or unbinds it with none.
    virtual void SetWizardController(Qvlogic_ns::TEditControllerWizard* controller) = 0;
    /// Prepares the page's property editors; whether the page shows any.
    virtual bool SetupEditorContainer(Qxm_ctrls::TQXMEditorContainer& container) = 0;
};

/// The base of the wizard's data pages. A generic control stands for the wizard element whose
/// id is the page's prefix and the control's object name ("%s_%s"): logic links, audio links
/// and check boxes show their element and write it back as an action of the wizard
/// controller; a push button opens the source picker of the link it belongs to. Loading runs
/// under the busy flag, so the control events it causes write nothing.
///
/// Main thread only.
class TQVWizardBase : public TBaseFrame, public IQVWizardFrame
{
public:
    /// The wizard mode of the Vazeravire consoles, which lay several pages out otherwise.
    static constexpr std::uint8_t VazeraviraMode = 7;

    TQVWizardBase(QWidget* owner, const Qvd_ns::TQVFrameClass& frameClass);
    ~TQVWizardBase() override;

    // The page's own operations, in their order.
    /// Stores the controller; with one the device is the tree's, and the editor container is
    /// attached and activated when SetupEditorContainer agrees, else deactivated.
    void SetWizardController(Qvlogic_ns::TEditControllerWizard* controller) override;
    /// No editors.
    bool SetupEditorContainer(Qxm_ctrls::TQXMEditorContainer& container) override;
    /// Where the editor container lays its editors out: the page.
    virtual QWidget* GetEditorHost();
    /// The link a "..." button belongs to; none.
    virtual QWidget* GetLinkOfButton(QAbstractButton* button);
    /// Empty.
    virtual Platform::UString GetElementPrefix();
    virtual void HookButtons();
    virtual void LoadLogicLinks();
    virtual void LoadAudioLinks();
    virtual void LoadCheckBoxes();
    virtual void LogicLinkChanged(Qxmlogicfrm::TQXMLogicLink* link);
    virtual void AudioLinkChanged(Qxmaudiofrm::TQXMAudioLink* link);
    virtual void SourceButtonClick(QAbstractButton* button);
    /// Action 103 with the box's element and checked state.
    virtual void WriteCheckBox(QCheckBox* box);
    virtual void CheckBoxClick(QCheckBox* box);
    virtual void UpdateLinkColors();
    virtual void AfterLogicLinkChange(Qxmlogicfrm::TQXMLogicLink* link);
    virtual void AfterAudioLinkChange(Qxmaudiofrm::TQXMAudioLink* link);

    Qvd_ns::IBaseDevice* GetDevice() const { return FDevice; }
    Qvlogic_ns::TEditControllerWizard* GetController() const { return FController; }

    /// The element a control stands for.
    Platform::UString ElementID(const QObject& control);
    bool IsBusy() const { return FBusy != 0; }
    /// Made on first use: its host is asked of the whole page, not of the base alone.
    Qxm_ctrls::TQXMEditorContainer& GetEditors();

    /// The back colours of a link: assigned and empty.
    static void ColorLink(QLineEdit& link, bool assigned);

protected:
    /// The wizard leaves a page unbound while it is not shown, and the sub-frame manager
    /// disables a page it gives up without asking its owner: so disabling unbinds too.
    void ExitFrame() override;

    /// The device's wizard data; none unbound.
    Qvd_ns::TWizardData* WizardData() const;
    /// The wizard data's property as a number; 0 without it.
    std::int32_t WizardValue(Platform::UStringView name) const;
    /// Writes a wizard property through the controller's change-property action; nothing while
    /// the page loads or unbound.
    template <class T>
    bool ChangeWizardProperty(Platform::UStringView name, T value);
    /// The page's child of that name and class; none for another class.
    template <class T>
    T* FindComponent(Platform::UStringView name) const;
    /// Runs a wizard action with an element and a value; false unbound.
    template <class TValue>
    bool PerformElementAction(std::uint32_t actionID, Platform::UStringView element, TValue value);

    std::uint8_t FBusy = 0;

private:
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FEditors;
    Qvlogic_ns::TEditControllerWizard* FController = nullptr;
    Qvd_ns::IBaseDevice* FDevice = nullptr;
    /// The ids the links show: a link keeps only a pointer.
    std::map<const QObject*, std::unique_ptr<Qvd_ns::TLogicID>> FLogicIDs;
    std::map<const QObject*, std::unique_ptr<Qvd_ns::TAudioID>> FAudioIDs;
};

template <class T>
T* TQVWizardBase::FindComponent(Platform::UStringView name) const
{
    for (QObject* child : findChildren<QObject*>(PlatformQt::ToQString(name))) {
        if (auto* component = dynamic_cast<T*>(child))
            return component;
    }
    return nullptr;
}

}  // namespace Quorvel_ns
