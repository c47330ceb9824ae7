#pragma once

#include <QWidget>

#include <functional>

class QLineEdit;

namespace Qxm_ctrls {

/// A pair of arrow buttons that step a position between a minimum and a maximum. Associated
/// with a text field it stands at the field's right edge, as high as the field, and the field
/// shows the position: an arrow steps from the number the field holds.
class TQXMUpDownControl : public QWidget
{
public:
    /// Asked before an arrow steps; false keeps the position.
    using TChangingEvent = std::function<bool()>;
    /// After an arrow stepped the position; up tells which arrow.
    using TClickEvent = std::function<void(bool up)>;

    explicit TQXMUpDownControl(QWidget* parent);

    int Min() const { return FMin; }
    void SetMin(int value) { FMin = value; }
    int Max() const { return FMax; }
    void SetMax(int value) { FMax = value; }
    int Position() const { return FPosition; }
    /// The associated field shows the new position.
    void SetPosition(int value);

    QLineEdit* Associate() const { return FAssociate; }
    /// Places the arrows at the field's right edge; the field shows the position.
    void SetAssociate(QLineEdit* field);
    /// As a click on an arrow.
    void Step(bool up);

    TChangingEvent OnChanging;
    TClickEvent OnClick;
    std::function<void()> OnEnter;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void ShowPosition();

    int FMin = 0;
    int FMax = 100;
    int FPosition = 0;
    QLineEdit* FAssociate = nullptr;
};

}  // namespace Qxm_ctrls
