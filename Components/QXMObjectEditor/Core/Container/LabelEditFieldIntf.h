#pragma once

#include <Platform/Text/UString.h>
#include <Platform/Ui/ColorValues.h>
#include <Platform/Ui/ControlHandle.h>
#include <Platform/Ui/VirtualKeys.h>

#include <functional>

namespace Qxm_ctrls {

class ILabelEditField;

/// The field got or lost the focus.
using TLabelEditNotifyEvent = std::function<void(ILabelEditField& sender)>;
/// A key went down: a virtual key (VK_*); set to 0 the key is swallowed.
using TLabelEditKeyDownEvent = std::function<void(
    ILabelEditField& sender, Platform::Ui::TVirtualKey& key, Platform::Ui::TShiftState shift)>;
/// A character was typed: the character, or a control code (8 backspace, 13 Enter, 27 Escape,
/// 22 and 24 for control-V and control-X); set to 0 it is refused.
using TLabelEditKeyPressEvent =
    std::function<void(ILabelEditField& sender, char16_t& key, Platform::Ui::TShiftState shift)>;

/// The four handlers of a field. Empty means not handled.
struct TLabelEditHandlers
{
    TLabelEditNotifyEvent OnEnter;
    TLabelEditNotifyEvent OnExit;
    TLabelEditKeyDownEvent OnKeyDown;
    TLabelEditKeyPressEvent OnKeyPress;
};

/// A name field of an editor frame as the label-edit provider sees it: its text, its colour
/// and the handlers it calls for focus and keys. The toolkit's layer adapts its line edit; the
/// provider owns the adapter while the field is bound.
class ILabelEditField
{
public:
    virtual ~ILabelEditField() = default;

    /// The control the field adapts; two adapters of one control answer the same handle.
    virtual Platform::Ui::TControlHandle GetControl() const = 0;
    /// Only a text field takes text, colour and handlers.
    virtual bool IsTextField() const = 0;
    virtual Platform::UString GetText() const = 0;
    virtual void SetText(const Platform::UString& text) = 0;
    /// The background colour.
    virtual void SetColor(Platform::Ui::TColor color) = 0;
    virtual TLabelEditHandlers GetHandlers() const = 0;
    virtual void SetHandlers(TLabelEditHandlers handlers) = 0;
};

}  // namespace Qxm_ctrls
