#pragma once

#include <QWidget>

namespace Controls {

/// Keeps a control from repainting for a scope, however the scope ends. Only a control whose
/// updates run is switched, and switched back on: under a parent that holds its updates off a
/// control reports them off too, and writing that back would keep it off for good once the
/// parent turns them on again. A null control is left alone.
class TUpdatesOff
{
public:
    explicit TUpdatesOff(QWidget* widget)
        : FWidget(widget && widget->updatesEnabled() ? widget : nullptr)
    {
        if (FWidget)
            FWidget->setUpdatesEnabled(false);
    }
    explicit TUpdatesOff(QWidget& widget)
        : TUpdatesOff(&widget)
    {}
    ~TUpdatesOff()
    {
        if (FWidget)
            FWidget->setUpdatesEnabled(true);
    }
    TUpdatesOff(const TUpdatesOff&) = delete;
    TUpdatesOff& operator=(const TUpdatesOff&) = delete;

private:
    QWidget* FWidget;
};

}  // namespace Controls
