#include "RadioGroup.h"

#include <QEvent>
#include <QFontMetrics>
#include <QRadioButton>

#include <algorithm>

namespace Controls {

namespace {

// The buttons keep clear of the frame: this much to the left and right, and below the last.
constexpr int RadioGroupSideGap = 8;
constexpr int RadioGroupBottomGap = 4;

}  // namespace

TRadioGroup::TRadioGroup(QWidget* parent)
    : QGroupBox(parent)
{}

TRadioGroup::~TRadioGroup() = default;

QString TRadioGroup::ItemText(int index) const
{
    return IsItem(index) ? FItems[index].Button->text() : QString();
}

void* TRadioGroup::ItemObject(int index) const
{
    return IsItem(index) ? FItems[index].Object : nullptr;
}

void TRadioGroup::SetItem(int index, const QString& text, void* object)
{
    if (!IsItem(index))
        return;
    FItems[index].Button->setText(text);
    FItems[index].Object = object;
}

int TRadioGroup::AddItem(const QString& text, void* object)
{
    InsertItem(Count(), text, object);
    return Count() - 1;
}

void TRadioGroup::InsertItem(int index, const QString& text, void* object)
{
    const int position = IsItem(index) ? index : Count();
    FItems.insert(FItems.begin() + position, TItem{MakeButton(text), object});
    ArrangeButtons();
}

void TRadioGroup::DeleteItem(int index)
{
    if (!IsItem(index))
        return;
    // The button goes at once, not later: a caller that counts the group's children or
    // checks the next item must not see it.
    delete FItems[index].Button;
    FItems.erase(FItems.begin() + index);
    ArrangeButtons();
}

void TRadioGroup::ClearItems()
{
    BeginUpdate();
    while (Count() > 0)
        DeleteItem(Count() - 1);
    EndUpdate();
}

int TRadioGroup::IndexOfObject(const void* object) const
{
    const auto found = std::find_if(FItems.begin(), FItems.end(),
                                    [object](const TItem& item) { return item.Object == object; });
    return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

QRadioButton* TRadioGroup::Button(int index) const
{
    return IsItem(index) ? FItems[index].Button : nullptr;
}

void TRadioGroup::BeginUpdate()
{
    if (FUpdateCount++ > 0)
        return;
    FUpdatesWereEnabled = updatesEnabled();
    setUpdatesEnabled(false);
}

void TRadioGroup::EndUpdate()
{
    if (FUpdateCount == 0 || --FUpdateCount > 0)
        return;
    ArrangeButtons();
    setUpdatesEnabled(FUpdatesWereEnabled);
}

int TRadioGroup::GetItemIndex() const
{
    const auto found = std::find_if(FItems.begin(), FItems.end(),
                                    [](const TItem& item) { return item.Button->isChecked(); });
    return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

void TRadioGroup::SetItemIndex(int index)
{
    if (IsItem(index)) {
        FItems[index].Button->setChecked(true);
        return;
    }
    // An exclusive button refuses to be unchecked while it is the checked one.
    const int checked = GetItemIndex();
    if (checked < 0)
        return;
    QRadioButton* button = FItems[checked].Button;
    button->setAutoExclusive(false);
    button->setChecked(false);
    button->setAutoExclusive(true);
}

void TRadioGroup::resizeEvent(QResizeEvent* event)
{
    QGroupBox::resizeEvent(event);
    ArrangeButtons();
}

void TRadioGroup::changeEvent(QEvent* event)
{
    QGroupBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        ArrangeButtons();
}

QRadioButton* TRadioGroup::MakeButton(const QString& text)
{
    auto* button = new QRadioButton(text, this);
    QObject::connect(button, &QRadioButton::clicked, this, [this] {
        if (OnClick)
            OnClick();
    });
    button->show();
    return button;
}

void TRadioGroup::SetColumns(int columns)
{
    FColumns = std::max(columns, 1);
    ArrangeButtons();
}

void TRadioGroup::ArrangeButtons()
{
    if (FUpdateCount > 0 || FItems.empty())
        return;
    // The caption takes one line of the group's font at the top.
    const int top = QFontMetrics(font()).height() + 2;
    const int room = std::max(height() - top - RadioGroupBottomGap, 0);
    const int count = Count();
    const int rows = (count + FColumns - 1) / FColumns;
    const int buttonHeight = room / rows;
    const int firstTop = top + (room % rows) / 2;
    const int columnWidth = std::max(width() - 2 * RadioGroupSideGap, 0) / FColumns;
    for (int i = 0; i < count; ++i)
        FItems[i].Button->setGeometry(RadioGroupSideGap + (i / rows) * columnWidth,
                                      firstTop + (i % rows) * buttonHeight, columnWidth,
                                      buttonHeight);
}

}  // namespace Controls
