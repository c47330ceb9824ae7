#pragma once

#include <Platform/Text/UString.h>

#include <QWidget>

#include <set>

namespace Popupbase {

/// The root of every editor frame: a frame that a popup form can host, naming the caption
/// and the modal results whose buttons are enabled.
class TPopupBaseFrame : public QWidget
{
public:
    explicit TPopupBaseFrame(QWidget* parent = nullptr);

    /// The modal results whose buttons are enabled while the frame is shown in a popup.
    virtual void GetEnabledModalResults(std::set<int>& results);
    virtual Platform::UString GetPopupCaption();
    /// The popup around the frame, when there is one, takes the caption again.
    virtual void UpdatePopupCaption();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
};

/// Moves a window whose client area lies outside every monitor back into view; a maximised
/// window stays.
void EnsureFormOnScreen(QWidget& form);

}  // namespace Popupbase
