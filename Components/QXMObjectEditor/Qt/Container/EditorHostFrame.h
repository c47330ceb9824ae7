#pragma once

#include <QWidget>

#include <cstdint>

class QScrollBar;

namespace Qxm_ctrls {

/// The scrolling surface editor frames draw on. Its child controls are placed in client
/// coordinates, which the scroll bars shift as they move, so a control placed at a position
/// minus the scroll position shows at that position of the scrolled content. The scroll
/// ranges follow the client height asked for and the extent of the children.
class TQXMEditorHostFrame : public QWidget
{
public:
    explicit TQXMEditorHostFrame(QWidget* parent = nullptr);

    QScrollBar* GetHorzScrollBar() const { return FHorzScrollBar; }
    QScrollBar* GetVertScrollBar() const { return FVertScrollBar; }
    /// The height of the scrolled content; the vertical range covers what does not fit.
    void SetClientHeight(std::int32_t height);
    std::int32_t GetClientHeight() const { return FClientHeight; }
    /// The width left to the content beside a shown vertical scroll bar.
    std::int32_t GetClientWidth() const;
    /// Takes the ranges from the content height and the children's extent again.
    void UpdateScrollRanges();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ScrollChildren(std::int32_t dx, std::int32_t dy);
    void PlaceScrollBars();

    QScrollBar* FHorzScrollBar;
    QScrollBar* FVertScrollBar;
    std::int32_t FClientHeight = 0;
    std::int32_t FHorzPos = 0;
    std::int32_t FVertPos = 0;
    bool FUpdatingRanges = false;
};

}  // namespace Qxm_ctrls
