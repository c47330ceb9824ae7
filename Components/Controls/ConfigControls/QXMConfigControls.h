#pragma once

#include <Components/Controls/ConfigControls/ConfigurableLink.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <functional>

namespace Qxmconfigctrls {

/// A check box that a configuration-control action serves: ticked is 1.
class TQXMCheckBox : public QCheckBox, public TConfigurableLink
{
public:
    explicit TQXMCheckBox(QWidget* parent = nullptr);

    std::int32_t GetValue() const override { return isChecked() ? 1 : 0; }
    void SetValue(std::int32_t value) override { setChecked(value != 0); }
    /// The user's click: the base's, then event 1 to the action.
    void Click();

    std::function<void(TQXMCheckBox* sender)> OnClick;
};

/// A combo box whose items carry values; its value is the selected item's.
class TQXMComboBox : public QComboBox, public TConfigurableLink
{
public:
    explicit TQXMComboBox(QWidget* parent = nullptr);

    std::int32_t GetValue() const override;
    /// Selects the first item of the value, none when no item has it.
    void SetValue(std::int32_t value) override;
    /// Replaces the items, then shows the bound property's current value as the selection.
    void SetListItems(const Bo_ns::TObjectsList& list) override;
    void Click();
    /// The base's change, then the value into the bound property, then event 2.
    void Change();

    std::function<void(TQXMComboBox* sender)> OnClick;
    std::function<void(TQXMComboBox* sender)> OnChange;
    /// Published for the forms that set it; the control never raises it.
    std::function<void(const Bo_ns::TObjectsList& sourceList)> OnBeforeInit;
};

/// A single-line edit whose value is the integer its text starts with.
class TQXMEdit : public QLineEdit, public TConfigurableLink
{
public:
    explicit TQXMEdit(QWidget* parent = nullptr);

    std::int32_t GetValue() const override;
    void SetValue(std::int32_t value) override;
    void Click();
    void Change();

    std::function<void(TQXMEdit* sender)> OnClick;
    std::function<void(TQXMEdit* sender)> OnChange;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

/// An invisible holder of one integer.
class TQXMIntCtrl : public QWidget, public TConfigurableLink
{
public:
    explicit TQXMIntCtrl(QWidget* parent = nullptr);

    std::int32_t GetValue() const override { return FValue; }
    void SetValue(std::int32_t value) override { FValue = value; }

private:
    std::int32_t FValue = 0;
};

/// The integer at the start of the text (blanks skipped, an optional sign, digits up to the
/// first other character); 0 when there is none or it does not fit 32 bits.
std::int32_t LeadingInteger(Platform::UStringView text);

}  // namespace Qxmconfigctrls
