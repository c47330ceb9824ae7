#pragma once

#include <QWidget>

#include <functional>

namespace Qxm_ctrls {

/// The surface an editor draws on. It has no layout of its own: the editors place their
/// controls by pixels. Every change of its geometry is traced, which is how a jumping editor
/// is found in a log.
class TQXMPanel : public QWidget
{
public:
    explicit TQXMPanel(QWidget* parent = nullptr);

    /// A click: the button released over the panel.
    std::function<void()> OnClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LogPosChanged();
};

}  // namespace Qxm_ctrls
