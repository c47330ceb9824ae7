#pragma once

#include <QLayout>

#include <vector>

namespace PlatformQt {

/// Lays its items out in rows from left to right, each at its preferred size, and starts a
/// new row where the next one would pass the right edge, as a wrapping tool bar does; the
/// rows take the height they need, so nothing is pushed out of sight. Like such a bar it
/// asks for no width: an item wider than the bar shrinks to it as far as it can, and is cut
/// beyond that.
class TWrapLayout : public QLayout
{
public:
    explicit TWrapLayout(QWidget* parent, int spacing = 0);
    ~TWrapLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

private:
    /// Places the items in the rectangle (only measures when not placing); the height used.
    int Arrange(const QRect& rect, bool place) const;

    std::vector<QLayoutItem*> FItems;
};

}  // namespace PlatformQt
