/*
 * Draws two arrows and turns a left press on one of them into a step of one within the limits.
 * FPosition is the shared state: SetPosition and Step change it, and ShowPosition copies it into
 * the associated field. Step asks OnChanging first and calls OnClick last, when field and position
 * already agree.
 */
#include "UpDownControl.h"

#include <Platform/Text/StrToInt.h>
#include <Platform/Ui/SystemMetrics.h>

#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace Qxm_ctrls {

TQXMUpDownControl::TQXMUpDownControl(QWidget* parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::ClickFocus);
    resize(Platform::Ui::GetSystemMetrics(Platform::Ui::SM_CXVSCROLL), 22);
}

void TQXMUpDownControl::SetPosition(int value)
{
    FPosition = value;
    ShowPosition();
}

void TQXMUpDownControl::SetAssociate(QLineEdit* field)
{
    FAssociate = field;
    if (!field)
        return;
    // The field's own coordinates are used, so both widgets must have the same parent. The place
    // is taken once; a field that moves later needs another call.
    setGeometry(field->x() + field->width(), field->y(), width(), field->height());
    ShowPosition();
}

void TQXMUpDownControl::Step(bool up)
{
    if (OnChanging && !OnChanging())
        return;
    // A number typed into the field is where the step starts.
    std::int32_t typed = 0;
    if (FAssociate && Platform::TryDecimalStrToInt(FAssociate->text().toStdU16String(), typed))
        FPosition = typed;
    const int lower = std::min(FMin, FMax);
    const int higher = std::max(FMin, FMax);
    const int before = FPosition;
    // A start beyond the limit is not stepped but clamped. With limits 0 and 100, a typed 250 and
    // the up arrow give 100, which differs from 250 and so still reaches OnClick.
    const int stepped = std::clamp(up ? (before < higher ? before + 1 : before)
                                      : (before > lower ? before - 1 : before),
                                   lower, higher);
    const bool changed = stepped != before;
    FPosition = stepped;
    ShowPosition();
    if (changed && OnClick)
        OnClick(up);
}

void TQXMUpDownControl::ShowPosition()
{
    if (FAssociate)
        FAssociate->setText(QString::number(FPosition));
}

void TQXMUpDownControl::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const int half = height() / 2;
    // With an odd height the lower arrow gets the extra pixel: 23 splits into 11 and 12.
    const QRect halves[] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    const QStyle::PrimitiveElement arrows[] = {QStyle::PE_IndicatorArrowUp,
                                               QStyle::PE_IndicatorArrowDown};
    for (int i = 0; i < 2; ++i) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = halves[i];
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = halves[i].adjusted(3, 2, -3, -2);
        style()->drawPrimitive(arrows[i], &arrow, &painter, this);
    }
}

void TQXMUpDownControl::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    Step(event->position().y() < height() / 2.0);
}

void TQXMUpDownControl::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (OnEnter)
        OnEnter();
}

}  // namespace Qxm_ctrls
