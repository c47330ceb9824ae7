#pragma once

#include <Components/QXMObjectEditor/Core/Container/LabelEditFieldIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/ECForward.h>
#include <Platform/Text/UString.h>
#include <Platform/Ui/ColorValues.h>
#include <Platform/Ui/ControlHandle.h>

#include <functional>
#include <memory>

namespace Bo_ns {
class ICharFilter;
}

namespace Qxm_ctrls {

/// The field's colour while its text is not applied yet.
constexpr Platform::Ui::TColor LabelEditModifiedColor = 0x00DDFFC2;
/// The field's colour otherwise.
constexpr Platform::Ui::TColor LabelEditUnmodifiedColor = Platform::Ui::clWindow;

/// Completes the parameter object of a rename before it runs.
using TLabelEditBeforeRenameEvent = std::function<void(
    TQXMEditControllerBase* controller, ILabelEditField* control, TQXMEditCtrlDragObject* params)>;

/// Makes the field for a control, or none for a control that is no field it knows.
using TLabelEditFieldFactory =
    std::function<std::unique_ptr<ILabelEditField>(Platform::Ui::TControlHandle control)>;

/// Installs the factory controllers ask when a frame binds a name field. The toolkit's layer
/// installs its own at start; without one no field is bound. An empty function removes it.
/// Main thread only.
void SetLabelEditFieldFactory(TLabelEditFieldFactory factory);
/// The installed factory; empty when none is.
const TLabelEditFieldFactory& GetLabelEditFieldFactory();

/// Renames a controller's selection from a name field: it takes over the field's focus and key
/// handlers, filters what is typed, marks the field while its text is not the label yet, and
/// runs the rename on Enter or when the field loses the focus; Escape restores the text. Every
/// controller owns one. Main thread only.
class TECLabelEditGUIProvider
{
public:
    explicit TECLabelEditGUIProvider(TQXMEditControllerBase* controller);
    /// Gives the bound field its handlers back.
    ~TECLabelEditGUIProvider();
    TECLabelEditGUIProvider(const TECLabelEditGUIProvider&) = delete;
    TECLabelEditGUIProvider& operator=(const TECLabelEditGUIProvider&) = delete;

    /// Binds the field (none unbinds). A field of the bound control changes nothing; the old
    /// field gets its own handlers back and goes.
    void SetControl(std::unique_ptr<ILabelEditField> control);
    ILabelEditField* GetControl() const { return FControl.get(); }
    /// The filter of typed characters; not owned, none lets everything through.
    void SetCharFilter(const Bo_ns::ICharFilter* filter);
    const Bo_ns::ICharFilter* GetCharFilter() const { return FFilter; }
    /// The text as a rename through this editor takes it: when typing would refuse some of
    /// its characters (a pasted text), each of them becomes "_".
    Platform::UString FilterTypedText(Platform::UString text) const;
    /// Renames the selection with the field's text when it was changed.
    void Apply();
    /// The field's text as it was when it got the focus; not modified any more.
    void Cancel();
    /// False when the state stays; otherwise the field shows it.
    bool SetModified(bool on);
    bool IsModified() const { return FModified; }
    void SetOnBeforeRename(TLabelEditBeforeRenameEvent event)
    {
        FOnBeforeRename = std::move(event);
    }
    /// The rename runs on the controller whose selection gives the controller its context.
    void SetRenameThroughMaster(bool on) { FRenameThroughMaster = on; }
    bool GetRenameThroughMaster() const { return FRenameThroughMaster; }
    const Platform::UString& GetFocusText() const { return FFocusText; }

private:
    void OnEnter(ILabelEditField& sender);
    void OnExit(ILabelEditField& sender);
    void OnKeyDown(ILabelEditField& sender,
                   Platform::Ui::TVirtualKey& key,
                   Platform::Ui::TShiftState shift);
    void OnKeyPress(ILabelEditField& sender, char16_t& key, Platform::Ui::TShiftState shift);

    TQXMEditControllerBase* FController;
    std::unique_ptr<ILabelEditField> FControl;
    bool FModified = false;
    const Bo_ns::ICharFilter* FFilter = nullptr;
    /// The field's own handlers while it is bound.
    TLabelEditHandlers FSavedHandlers;
    TLabelEditBeforeRenameEvent FOnBeforeRename;
    bool FRenameThroughMaster = false;
    Platform::UString FFocusText;
};

}  // namespace Qxm_ctrls
