/*
 * Docks a widget's children against the edges of a shrinking rectangle. The layout is owned by the
 * parent as a QObject child and also stored in a dynamic property, through which Of finds it
 * again. SetAlign records a child, and Realign recomputes the geometries from the recorded
 * entries. The event filter leads to Realign as well, and a disable count holds it back during a
 * batch of changes.
 */
#include "AlignLayout.h"

#include <QEvent>

#include <algorithm>

namespace PlatformQt {

namespace {

constexpr char LayoutProperty[] = "qxmAlignLayout";

/// A child hidden on purpose takes no room: its neighbours close over it. A child that is
/// only waiting for its parent to be shown still counts.
bool TakesNoRoom(const QWidget& child)
{
    return child.isHidden() && child.testAttribute(Qt::WA_WState_ExplicitShowHide);
}

}  // namespace

TAlignLayout::TAlignLayout(QWidget* parent)
    : QObject(parent)
    , FParent(parent)
{
    parent->setProperty(LayoutProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    parent->installEventFilter(this);
}

TAlignLayout* TAlignLayout::Of(const QWidget* parent)
{
    if (!parent)
        return nullptr;
    // A missing property yields a null QObject, which the cast passes on as null.
    return dynamic_cast<TAlignLayout*>(parent->property(LayoutProperty).value<QObject*>());
}

void TAlignLayout::SetAlign(QWidget* child, TAlign align, QMargins margins)
{
    const auto found = std::find_if(FEntries.begin(), FEntries.end(),
                                    [&](const TEntry& entry) { return entry.Child == child; });
    if (found != FEntries.end()) {
        found->Align = align;
        found->Margins = margins;
    } else {
        FEntries.push_back({child, align, margins});
        // Hiding or showing the child moves its neighbours.
        child->installEventFilter(this);
    }
    Realign();
}

TAlign TAlignLayout::AlignOf(const QWidget* child) const
{
    for (const TEntry& entry : FEntries) {
        if (entry.Child == child)
            return entry.Align;
    }
    return TAlign::alNone;
}

void TAlignLayout::EnableAlign()
{
    // Only the outermost call realigns, which makes up for requests dropped while disabled. An
    // unmatched call does nothing, so the count never goes negative.
    if (FDisabled > 0 && --FDisabled == 0)
        Realign();
}

void TAlignLayout::Realign()
{
    // FAligning drops nested calls that the setGeometry calls below may cause through the event
    // filter.
    if (FDisabled > 0 || FAligning)
        return;
    FAligning = true;
    // Destroyed children leave null pointers behind, which must go before the loop dereferences
    // them.
    std::erase_if(FEntries, [](const TEntry& entry) { return entry.Child.isNull(); });
    QRect client = FParent->rect();
    for (const TAlign pass :
         {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient}) {
        for (const TEntry& entry : FEntries) {
            if (entry.Align != pass || TakesNoRoom(*entry.Child))
                continue;
            QWidget& child = *entry.Child;
            const QMargins& m = entry.Margins;
            // Margins wider than the remaining area give a size of 0, not a negative one.
            const int width = std::max(0, client.width() - m.left() - m.right());
            const int height = std::max(0, client.height() - m.top() - m.bottom());
            const int outerHeight = child.height() + m.top() + m.bottom();
            const int outerWidth = child.width() + m.left() + m.right();
            switch (pass) {
            case TAlign::alTop:
                child.setGeometry(client.left() + m.left(), client.top() + m.top(), width,
                                  child.height());
                // With a client of 200 x 100 at 0,0, a top child 20 high with margins of 2 lands
                // at 2,2 with width 196, and the client's top moves to 24.
                client.setTop(client.top() + outerHeight);
                break;
            case TAlign::alBottom:
                child.setGeometry(client.left() + m.left(),
                                  client.bottom() + 1 - m.bottom() - child.height(), width,
                                  child.height());
                client.setBottom(client.bottom() - outerHeight);
                break;
            case TAlign::alLeft:
                child.setGeometry(client.left() + m.left(), client.top() + m.top(), child.width(),
                                  height);
                client.setLeft(client.left() + outerWidth);
                break;
            case TAlign::alRight:
                child.setGeometry(client.right() + 1 - m.right() - child.width(),
                                  client.top() + m.top(), child.width(), height);
                client.setRight(client.right() - outerWidth);
                break;
            default:
                // The client area is not reduced here, so several client children overlap.
                child.setGeometry(client.left() + m.left(), client.top() + m.top(), width, height);
                break;
            }
        }
    }
    FAligning = false;
}

bool TAlignLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == FParent && event->type() == QEvent::Resize)
        Realign();
    else if ((event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
             && watched->parent() == FParent)
        Realign();
    return QObject::eventFilter(watched, event);
}

}  // namespace PlatformQt
