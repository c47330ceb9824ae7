#include "ComboBoxControl.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace Qxm_ctrls {

namespace {

// The row height an owner-drawn list keeps at least, for its pictures.
constexpr int ComboControlPictureHeight = 16;

/// Draws the list's rows through the control's handler while it is owner-drawn.
class TComboRowDelegate : public QStyledItemDelegate
{
public:
    explicit TComboRowDelegate(TQXMComboBoxControl& combo)
        : QStyledItemDelegate(&combo)
        , FCombo(combo)
    {}

    void paint(QPainter* painter,
               const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        if (!FCombo.IsOwnerDrawn() || !FCombo.OnDrawItem) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        FCombo.OnDrawItem(*painter, index.row(), option.rect);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (FCombo.IsOwnerDrawn()) {
            size.setHeight(FCombo.GetItemHeight() > 0
                               ? FCombo.GetItemHeight()
                               : std::max(size.height(), ComboControlPictureHeight));
        }
        return size;
    }

private:
    TQXMComboBoxControl& FCombo;
};

}  // namespace

TQXMComboBoxControl::TQXMComboBoxControl(QWidget* parent)
    : QComboBox(parent)
{
    setItemDelegate(new TComboRowDelegate(*this));
}

void TQXMComboBoxControl::SetOwnerDrawn(bool ownerDrawn)
{
    if (ownerDrawn == FOwnerDrawn)
        return;
    FOwnerDrawn = ownerDrawn;
    update();
}

void TQXMComboBoxControl::SetItemHeight(int height)
{
    if (height == FItemHeight)
        return;
    FItemHeight = height;
    // The list view caches the rows' size hints.
    view()->doItemsLayout();
    update();
}

void TQXMComboBoxControl::paintEvent(QPaintEvent* event)
{
    if (!FOwnerDrawn || !OnDrawItem) {
        QComboBox::paintEvent(event);
        return;
    }
    // The frame and the arrow as the style draws them, the current row by the handler.
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0)
        return;
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    OnDrawItem(painter, currentIndex(), field);
}

}  // namespace Qxm_ctrls
