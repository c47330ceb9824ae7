// The layout of an editor tree. Editors do not use the toolkit's alignment: each one computes
// its box in its parent's client coordinates from its alignment, its margins and its active
// siblings, and places its panel there with one geometry call at the end of the update.

#include "EditorBase.h"
#include "QXMPanel.h"

#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrame.h>

#include <QAbstractScrollArea>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace Qxm_ctrls {

namespace {

// Top stacks an editor below its predecessor and left puts it beside a left-aligned one. Client
// has no placement of its own: SetupPosition replaces it with a neighbour's alignment where there
// is one.
constexpr std::int8_t AlignTop = 1;
constexpr std::int8_t AlignLeft = 3;
constexpr std::int8_t AlignClient = 5;

/// The width children can use: a scrolling host shows them in its viewport.
std::int32_t HostClientWidth(const QWidget* host)
{
    if (const auto* scrolling = qobject_cast<const QAbstractScrollArea*>(host))
        return scrolling->viewport()->width();
    return host->contentsRect().width();
}

}  // namespace

void TQXMEditorBase::ResetLayout()
{
    // SetupPosition skips an editor whose pass bit is set, so without this reset a new layout
    // would keep the old rectangles. Clearing esOwnSize makes CalcSize run again too. FAlign is
    // left alone, so an alignment taken from a neighbour stays.
    FState &= ~(esOwnSize | esFirstPass | esSecondPass | esSorted);
    FRect = TQXMEditorRect{};
    for (TQXMChildEditorPtr& child : FChildren)
        child->ResetLayout();
}

std::int32_t TQXMEditorBase::GetHeight()
{
    std::int32_t extent = FOwnHeight;
    if (!FChildren.empty()) {
        // The extremes start reversed so that the first active child replaces both; if none is
        // active, bottom stays below top and the extent is 0. Children at 0 with height 20 and at
        // 20 with height 30 span 50, and vertical margins of 2 and 3 make 55. FOwnHeight counts
        // only for an editor without children.
        std::int32_t top = std::numeric_limits<std::int32_t>::max();
        std::int32_t bottom = std::numeric_limits<std::int32_t>::min();
        for (const TQXMChildEditorPtr& child : FChildren) {
            if (!child->IsActive())
                continue;
            const std::int32_t childTop = child->GetTop();
            top = std::min(top, childTop);
            bottom = std::max(bottom, childTop + child->GetHeight());
        }
        extent = bottom >= top ? bottom - top : 0;
    }
    return extent + FMargins[1] + FMargins[3];
}

std::int32_t TQXMEditorBase::GetWidth()
{
    std::int32_t extent = FOwnWidth;
    if (!FChildren.empty()) {
        std::int32_t left = std::numeric_limits<std::int32_t>::max();
        std::int32_t right = std::numeric_limits<std::int32_t>::min();
        for (const TQXMChildEditorPtr& child : FChildren) {
            if (!child->IsActive())
                continue;
            const std::int32_t childLeft = child->GetLeft();
            left = std::min(left, childLeft);
            right = std::max(right, childLeft + child->GetWidth());
        }
        extent = right >= left ? right - left : 0;
    }
    return extent + FMargins[0] + FMargins[2];
}

std::int32_t TQXMEditorBase::GetClientWidth()
{
    // GetWidth is virtual, so for a group box the result still contains the width its frame adds.
    return GetWidth() - FMargins[0] - FMargins[2];
}

std::int32_t TQXMEditorBase::GetTop()
{
    // Once the first pass has reached this editor, its computed box counts; until then the panel's
    // present position has to serve.
    if ((FState & esFirstPass) != 0)
        return FRect.Top;
    // A placed panel of level 1 sits scrolled on the host; its layout position is unscrolled.
    std::int32_t top = FPanel ? FPanel->y() : 0;
    // Undoes the shift PlaceControl applies: a panel at y -40 on a host scrolled by 100 answers
    // 60.
    if (FLevel == 1 && FFrame)
        top += FFrame->GetVertScrollPos();
    return top;
}

std::int32_t TQXMEditorBase::GetLeft()
{
    if ((FState & esFirstPass) != 0)
        return FRect.Left;
    std::int32_t left = FPanel ? FPanel->x() : 0;
    if (FLevel == 1 && FFrame)
        left += FFrame->GetHorzScrollPos();
    return left;
}

bool TQXMEditorBase::CalcSize()
{
    // The answer tells whether the defaults differ from the stored size, so a second call in a row
    // returns false.
    const bool changed = FOwnHeight != DefaultHeight || FOwnWidth != DefaultWidth;
    FOwnHeight = DefaultHeight;
    FOwnWidth = DefaultWidth;
    return changed;
}

TQXMEditorBase* TQXMEditorBase::FindSibling(std::int32_t index, bool activeOnly, bool forward)
{
    // The index refers to this editor's own children, so callers ask the parent. Out-of-range
    // values answer null, which lets SetupPosition pass position - 1 for the first child. With
    // activeOnly set, an inactive child at the index is skipped in the given direction.
    const auto count = static_cast<std::int32_t>(FChildren.size());
    if (index < 0 || index >= count)
        return nullptr;
    TQXMEditorBase* child = FChildren[static_cast<std::size_t>(index)].get();
    if (!activeOnly || child->IsActive())
        return child;
    const std::int32_t step = forward ? 1 : -1;
    for (std::int32_t at = index + step; at >= 0 && at < count; at += step) {
        child = FChildren[static_cast<std::size_t>(at)].get();
        if (child->IsActive())
            return child;
    }
    return nullptr;
}

std::int32_t TQXMEditorBase::PositionInParent() const
{
    if (!FParentED)
        return -1;
    const TQXMEditorsQue& siblings = FParentED->FChildren;
    const auto found =
        std::find_if(siblings.begin(), siblings.end(),
                     [this](const TQXMChildEditorPtr& sibling) { return sibling.get() == this; });
    return found == siblings.end() ? -1 : static_cast<std::int32_t>(found - siblings.begin());
}

void TQXMEditorBase::SetupPosition(bool firstPass)
{
    const std::uint32_t passBit = firstPass ? esFirstPass : esSecondPass;
    if (!FActive || (FState & passBit) != 0)
        return;
    // Children go first because this editor's size is measured from their boxes. They run in list
    // order, so a child finds its predecessor's box and alignment already settled.
    for (TQXMChildEditorPtr& child : FChildren) {
        if (child->IsActive())
            child->SetupPosition(firstPass);
    }
    if ((FState & esOwnSize) == 0) {
        FState |= esOwnSize;
        (void)CalcSize();
    }
    TQXMEditorBase* prev = nullptr;
    TQXMEditorBase* next = nullptr;
    if (FParentED) {
        // The neighbours are those of the list as it is now: the children were sorted by their
        // alignment on activation, and the index an editor was added at may name another one
        // or itself afterwards.
        const std::int32_t position = PositionInParent();
        prev = FParentED->FindSibling(position - 1, true, false);
        // Only a client-aligned editor with no active predecessor looks ahead. Behind a
        // top-aligned sibling it becomes top-aligned and stacks below it; with no active sibling
        // at all it stays client-aligned.
        if (FAlign == AlignClient && !prev)
            next = FParentED->FindSibling(position + 1, true, true);
        if (next)
            FAlign = next->FAlign;
        else if (FAlign == AlignClient && prev)
            FAlign = prev->FAlign;
    }
    // From here on GetTop and GetLeft answer from FRect instead of the panel.
    FState |= passBit;
    if (firstPass) {
        if (prev) {
            // A predecessor at top 40 with height 25 puts a top-aligned editor at 65. A
            // left-aligned one starts a new row there if the predecessor is top-aligned; after a
            // left-aligned predecessor at left 10 with width 80 it shares the top and starts at
            // 90.
            if (FAlign == AlignTop) {
                FRect.Top = prev->GetTop() + prev->GetHeight();
            } else if (FAlign == AlignLeft) {
                if (prev->FAlign == AlignTop) {
                    FRect.Top = prev->GetTop() + prev->GetHeight();
                } else if (prev->FAlign == AlignLeft) {
                    FRect.Top = prev->GetTop();
                    FRect.Left = prev->GetLeft() + prev->GetWidth();
                }
            }
        }
        // Bottom includes the vertical margins, while Right leaves the horizontal ones out.
        FRect.Bottom = FRect.Top + GetHeight();
        FRect.Right = FRect.Left + GetClientWidth();
    } else if (FParentED) {
        // The second pass stretches boxes, since the parent's extent is known only after the
        // first. In a parent with client width 300, a top-aligned editor with side margins of 5
        // and 5 gets Right 290.
        if (FAlign == AlignTop)
            FRect.Right = FParentED->GetClientWidth() - FMargins[0] - FMargins[2];
        else if (FAlign == AlignLeft && !next)
            FRect.Bottom = FParentED->GetHeight();
    }
}

void TQXMEditorBase::PlaceControl(QWidget* control)
{
    std::int32_t left = FRect.Left + FMargins[0];
    std::int32_t top = FRect.Top + FMargins[1];
    // Only level 1 lies directly on the scrolled host; deeper editors move with their parent's
    // panel. Top 120 with a margin of 5 and a scroll of 100 gives y 25.
    if (FLevel == 1 && FFrame) {
        left -= FFrame->GetHorzScrollPos();
        top -= FFrame->GetVertScrollPos();
    }
    std::int32_t width = FRect.Right - FRect.Left;
    if (FAlign == AlignTop && FLevel == 1) {
        const TQXMEditorContainer* container = FFrame ? FFrame->GetContainer() : nullptr;
        const QWidget* host = container ? container->GetHostControl() : nullptr;
        if (host) {
            // The host's width can widen the control but not narrow it: a host of 400 with margins
            // of 5 and 5 raises 300 to 390, while 500 stays. FRect keeps the computed width.
            const std::int32_t hostWidth = HostClientWidth(host) - FMargins[0] - FMargins[2];
            if (hostWidth >= width)
                width = hostWidth;
        }
    }
    const std::int32_t height = FRect.Bottom - FRect.Top;
    control->setGeometry(left, top, std::max(width, 0), std::max(height, 0));
}

void TQXMEditorBase::DoEndUpdate()
{
    if (IsRoot() || !FPanel)
        return;
    PlaceControl(FPanel.get());
    UpdatePanelVisible();
}

bool TQXMEditorBase::UpdateSizeByControl(QWidget* control,
                                         std::int32_t extraWidth,
                                         std::int32_t extraHeight)
{
    if (!control)
        return false;
    const QRect bounds = control->geometry();
    // The own size reaches from the panel's origin to the control's far edge, so the control's
    // offset counts: x 5, width 100 and 3 extra make 108.
    const std::int32_t width = bounds.x() + bounds.width() + extraWidth;
    const std::int32_t height = bounds.y() + bounds.height() + extraHeight;
    bool changed = false;
    if (height != FOwnHeight) {
        FOwnHeight = height;
        changed = true;
    }
    if (width != FOwnWidth) {
        FOwnWidth = width;
        changed = true;
    }
    if (changed)
        LogUpdate(u"SizeChange");
    // Only the stored size has changed; the boxes of this editor and its siblings stay as they are
    // until the next layout, so the caller has to act on true.
    return changed;
}

}  // namespace Qxm_ctrls
