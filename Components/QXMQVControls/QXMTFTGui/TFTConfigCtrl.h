#pragma once

#include <QWidget>

namespace Qvd_ns {
class ITFTView;
}

namespace Qxmtftgui {

/// Shows one TFT view: its display area inside a frame, or the empty frame while no view is
/// bound.
class TTFTConfigCtrl : public QWidget
{
public:
    explicit TTFTConfigCtrl(QWidget* parent = nullptr);
    ~TTFTConfigCtrl() override;

    /// Binds the view (null unbinds) and repaints.
    void SetTFTView(Qvd_ns::ITFTView* view);
    Qvd_ns::ITFTView* GetTFTView() const { return FView; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qvd_ns::ITFTView* FView = nullptr;
};

}  // namespace Qxmtftgui
