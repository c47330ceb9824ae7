#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace PlatformQt {

/// Where a child sits in its parent's client area.
enum class TAlign : std::uint8_t
{
    alNone,
    alTop,
    alBottom,
    alLeft,
    alRight,
    alClient,
};

/// Lays out a widget's children in pixels by their alignment: the top children first, then
/// the bottom, left and right ones, each group in the order the children were added, and the
/// client children fill what is left. A child keeps its size on its aligned side (the height
/// of a top child); margins are kept free around it. The parent's resizes realign, and so
/// does hiding or showing a child: a child hidden on purpose takes no room.
class TAlignLayout : public QObject
{
public:
    explicit TAlignLayout(QWidget* parent);

    QWidget* Parent() const { return FParent; }

    /// Adds the child (or changes its alignment and margins when it is known) and realigns.
    void SetAlign(QWidget* child, TAlign align, QMargins margins = {});
    /// alNone for a child the layout does not know.
    TAlign AlignOf(const QWidget* child) const;
    /// Stops aligning until EnableAlign; nests.
    void DisableAlign() { ++FDisabled; }
    void EnableAlign();

    void Realign();

    /// The layout of a widget's children, or null when it has none.
    static TAlignLayout* Of(const QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TEntry
    {
        QPointer<QWidget> Child;
        TAlign Align;
        QMargins Margins;
    };

    QWidget* FParent;
    std::vector<TEntry> FEntries;
    int FDisabled = 0;
    bool FAligning = false;
};

}  // namespace PlatformQt
