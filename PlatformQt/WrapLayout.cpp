/*
 * Arranges items in wrapping rows. One routine does both the measuring for a given width and the
 * actual placing, so the height promised to Qt matches the rows later laid out. Empty items, such
 * as those of hidden widgets, take no room or spacing.
 */
#include <PlatformQt/WrapLayout.h>

#include <QWidget>

#include <algorithm>

namespace PlatformQt {

TWrapLayout::TWrapLayout(QWidget* parent, int spacing)
    : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(spacing);
}

TWrapLayout::~TWrapLayout()
{
    // The layout owns its items until takeAt hands one over.
    for (QLayoutItem* item : FItems)
        delete item;
}

void TWrapLayout::addItem(QLayoutItem* item)
{
    FItems.push_back(item);
}

int TWrapLayout::count() const
{
    return static_cast<int>(FItems.size());
}

QLayoutItem* TWrapLayout::itemAt(int index) const
{
    return index >= 0 && index < count() ? FItems[static_cast<std::size_t>(index)] : nullptr;
}

QLayoutItem* TWrapLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    // Ownership passes to the caller, and the items behind move down by one index.
    QLayoutItem* item = FItems[static_cast<std::size_t>(index)];
    FItems.erase(FItems.begin() + index);
    return item;
}

int TWrapLayout::heightForWidth(int width) const
{
    return Arrange(QRect(0, 0, width, 0), false);
}

QSize TWrapLayout::minimumSize() const
{
    // A bar asks no width of its own: an item wider than it is cut at its edge. Its
    // height is the tallest item's.
    int height = 0;
    for (const QLayoutItem* item : FItems)
        if (!item->isEmpty())
            height = std::max(height, item->sizeHint().height());
    const QMargins margins = contentsMargins();
    return {margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

QSize TWrapLayout::sizeHint() const
{
    // All in one row.
    int width = 0;
    int height = 0;
    for (const QLayoutItem* item : FItems) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        // Spacing goes only between items: widths 30 and 40 with spacing 5 give 75.
        width += (width > 0 ? spacing() : 0) + hint.width();
        height = std::max(height, hint.height());
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void TWrapLayout::setGeometry(const QRect& rect)
{
    // The base class stores the rectangle that geometry() returns.
    QLayout::setGeometry(rect);
    (void)Arrange(rect, true);
}

int TWrapLayout::Arrange(const QRect& rect, bool place) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int rowHeight = 0;
    for (QLayoutItem* item : FItems) {
        if (item->isEmpty())
            continue;
        // An item wider than the bar gets the bar's width, down to what it needs at least.
        QSize hint = item->sizeHint();
        // In a bar 100 wide, an item preferring 150 gets 100, but 120 if that is its minimum.
        hint.setWidth(std::max(std::min(hint.width(), area.width()), item->minimumSize().width()));
        // The first item of a row never wraps, or one too wide would leave an empty row above it.
        // With width 100 and spacing 5, items of 60 and 40 need 105, so the second starts a new
        // row.
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            x = area.x();
            y += rowHeight + spacing();
            rowHeight = 0;
        }
        if (place)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + spacing();
        rowHeight = std::max(rowHeight, hint.height());
    }
    const QMargins margins = contentsMargins();
    // y already includes the top margin, so only the bottom one is added. Without visible items
    // the result is just the two margins.
    return y + rowHeight - rect.y() + margins.bottom();
}

}  // namespace PlatformQt
