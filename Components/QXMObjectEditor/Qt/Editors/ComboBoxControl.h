#pragma once

#include <QComboBox>

#include <functional>

class QPainter;
class QRect;

namespace Qxm_ctrls {

/// A drop-down list whose rows a handler draws while it is owner-drawn, in the list as in the
/// closed box; otherwise the toolkit draws it.
class TQXMComboBoxControl : public QComboBox
{
public:
    using TDrawItemEvent = std::function<void(QPainter& painter, int index, const QRect& rect)>;

    explicit TQXMComboBoxControl(QWidget* parent);

    bool IsOwnerDrawn() const { return FOwnerDrawn; }
    void SetOwnerDrawn(bool ownerDrawn);
    /// The height of every row of an owner-drawn list; 0 leaves the rows at their own height
    /// (at least a picture's).
    void SetItemHeight(int height);
    int GetItemHeight() const { return FItemHeight; }

    TDrawItemEvent OnDrawItem;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool FOwnerDrawn = false;
    int FItemHeight = 0;
};

}  // namespace Qxm_ctrls
