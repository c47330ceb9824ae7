#pragma once

#include <Components/QXMObjectEditor/Core/Container/LabelEditFieldIntf.h>
#include <Platform/Text/UString.h>
#include <Platform/Ui/ControlHandle.h>

#include <utility>

namespace Testing {

/// What a fake name field shows and holds; it outlives the adapter the label-edit provider
/// owns, so a test types into it and reads it after the adapter went.
struct TLabelFieldState
{
    Platform::UString Text;
    /// The colour before the field was told one.
    static constexpr Platform::Ui::TColor NoColorYet = 0x01020304;

    Platform::Ui::TColor Color = NoColorYet;
    bool TextField = true;
    bool Alive = false;
    Qxm_ctrls::TLabelEditHandlers Handlers;

    void Enter() { Handlers.OnEnter(*Field); }
    void Exit() { Handlers.OnExit(*Field); }
    /// The key as the handler leaves it.
    Platform::Ui::TVirtualKey KeyDown(Platform::Ui::TVirtualKey key,
                                      Platform::Ui::TShiftState shift = 0)
    {
        Handlers.OnKeyDown(*Field, key, shift);
        return key;
    }
    /// The character as the handler leaves it; a printable one that goes on is typed.
    char16_t KeyPress(char16_t key, Platform::Ui::TShiftState shift = 0)
    {
        Handlers.OnKeyPress(*Field, key, shift);
        if (key >= u' ')
            Text += key;
        return key;
    }

    Qxm_ctrls::ILabelEditField* Field = nullptr;
};

/// A name field that keeps its text, colour and handlers in a state the test holds.
class TFakeLabelField : public Qxm_ctrls::ILabelEditField
{
public:
    TFakeLabelField(TLabelFieldState& state, Platform::Ui::TControlHandle control)
        : FState(state)
        , FControl(control)
    {
        FState.Alive = true;
        FState.Field = this;
    }
    ~TFakeLabelField() override
    {
        FState.Alive = false;
        FState.Field = nullptr;
    }
    Platform::Ui::TControlHandle GetControl() const override { return FControl; }
    bool IsTextField() const override { return FState.TextField; }
    Platform::UString GetText() const override { return FState.Text; }
    void SetText(const Platform::UString& text) override { FState.Text = text; }
    void SetColor(Platform::Ui::TColor color) override { FState.Color = color; }
    Qxm_ctrls::TLabelEditHandlers GetHandlers() const override { return FState.Handlers; }
    void SetHandlers(Qxm_ctrls::TLabelEditHandlers handlers) override
    {
        FState.Handlers = std::move(handlers);
    }

private:
    TLabelFieldState& FState;
    Platform::Ui::TControlHandle FControl;
};

}  // namespace Testing
