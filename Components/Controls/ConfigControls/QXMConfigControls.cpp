/*
 * Connects a check box, a combo box and an edit to configuration actions: their content is turned
 * into one integer and back, and what the user does is reported. The Qt signals used here fire for
 * user input, not for SetValue, so a value set by code does not come back as an event. A report
 * runs the form's own callback first and then goes to the action; the combo box writes its value
 * into the bound property in between.
 */
#include <Components/Controls/ConfigControls/QXMConfigControls.h>
#include <Components/Controls/Graphics/UpdatesOff.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <QMouseEvent>
#include <QSignalBlocker>

#include <limits>

namespace Qxmconfigctrls {

namespace {

constexpr std::uint32_t EventClick = 1;
constexpr std::uint32_t EventChange = 2;
constexpr std::uint32_t LogItems = 0x20005;

}  // namespace

// Example: "  -12px" gives -12, while "px12" and "-" give 0.
std::int32_t LeadingInteger(Platform::UStringView text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    std::int64_t value = 0;
    bool digits = false;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        digits = true;
        value = value * 10 + (text[i] - u'0');
        // Checked per digit, long before 64 bits could overflow. 2147483648 still passes, because
        // with a minus sign it is the smallest 32-bit value; without one the range check below
        // turns it into 0.
        if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1)
            return 0;
    }
    if (!digits)
        return 0;
    if (negative)
        value = -value;
    if (value < std::numeric_limits<std::int32_t>::min()
        || value > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(value);
}

TQXMCheckBox::TQXMCheckBox(QWidget* parent)
    : QCheckBox(parent)
    , TConfigurableLink(static_cast<QWidget&>(*this))
{
    connect(this, &QCheckBox::clicked, this, [this] { Click(); });
}

void TQXMCheckBox::Click()
{
    if (OnClick)
        OnClick(this);
    FireOwnerEvent(EventClick);
}

TQXMComboBox::TQXMComboBox(QWidget* parent)
    : QComboBox(parent)
    , TConfigurableLink(static_cast<QWidget&>(*this))
{
    // A choice of the user is a click and a change, as the selection message gives both.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this] {
        Click();
        Change();
    });
}

std::int32_t TQXMComboBox::GetValue() const
{
    // With nothing selected the value is 0, which a caller cannot tell from a selected item whose
    // ID is 0.
    if (currentIndex() < 0)
        return 0;
    return currentData().toInt();
}

void TQXMComboBox::SetValue(std::int32_t value)
{
    setCurrentIndex(findData(value));
}

void TQXMComboBox::SetListItems(const Bo_ns::TObjectsList& list)
{
    // Clearing and refilling move the current index; with signals blocked, no listener on this
    // combo box sees the states in between.
    const QSignalBlocker blocker(this);
    const Controls::TUpdatesOff updatesOff(*this);
    clear();
    for (std::uint32_t i = 0; i < list.Count(); ++i) {
        const Bo_ns::TListObject& entry = list[i];
        addItem(QString::fromStdU16String(entry.GetCaption()), QVariant(entry.GetID()));
        Qxminfo_ns::LogMessage(LogItems, u"Item %s = %d", entry.GetCaption(), entry.GetID());
    }
    const Platform::UString property = GetActionProperty();
    if (property.empty())
        return;
    if (Bo_ns::IQXMPropertyManager* properties = OwnerProperties()) {
        Bo_ns::TQXMPropertyData value;
        // A property that cannot be read counts as 0, which selects an item with ID 0 or, failing
        // that, nothing.
        SetValue(properties->GetPropertyValue(property, value) ? value.AsInt() : 0);
    }
}

void TQXMComboBox::Click()
{
    if (OnClick)
        OnClick(this);
    FireOwnerEvent(EventClick);
}

void TQXMComboBox::Change()
{
    if (OnChange)
        OnChange(this);
    if (!GetControlOwner())
        return;
    const Platform::UString property = GetActionProperty();
    // Stored before the event goes out, so that a handler of the action already finds the new
    // value in the property.
    if (!property.empty())
        if (Bo_ns::IQXMPropertyManager* properties = OwnerProperties())
            (void)properties->SetPropValue(property, static_cast<int>(GetValue()));
    FireOwnerEvent(EventChange);
}

TQXMEdit::TQXMEdit(QWidget* parent)
    : QLineEdit(parent)
    , TConfigurableLink(static_cast<QWidget&>(*this))
{
    connect(this, &QLineEdit::textEdited, this, [this] { Change(); });
}

std::int32_t TQXMEdit::GetValue() const
{
    return LeadingInteger(text().toStdU16String());
}

void TQXMEdit::SetValue(std::int32_t value)
{
    setText(QString::number(value));
}

void TQXMEdit::Click()
{
    if (OnClick)
        OnClick(this);
    FireOwnerEvent(EventClick);
}

void TQXMEdit::Change()
{
    if (OnChange)
        OnChange(this);
    FireOwnerEvent(EventChange);
}

void TQXMEdit::mouseReleaseEvent(QMouseEvent* event)
{
    QLineEdit::mouseReleaseEvent(event);
    // A click needs the left button released inside the edit; a drag that ends outside it, as when
    // selecting text, does not count.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Click();
}

TQXMIntCtrl::TQXMIntCtrl(QWidget* parent)
    : QWidget(parent)
    , TConfigurableLink(static_cast<QWidget&>(*this))
{
    setVisible(false);
    // Even if a form shows this widget, the attribute keeps it off the screen.
    setAttribute(Qt::WA_DontShowOnScreen);
}

}  // namespace Qxmconfigctrls
