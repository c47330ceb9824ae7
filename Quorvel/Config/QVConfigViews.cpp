// The view-state half of the settings: window placements, tree columns and splitters, stored
// under the names of the widgets.

#include "QVConfig.h"
#include "QVConfigLayout.h"

#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Platform/Base/Exception.h>
#include <Platform/System/RegistryIniFile.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/StrToInt.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <Platform/Ui/Screens.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <QHeaderView>
#include <QTreeView>
#include <QWidget>

#include <algorithm>
#include <cassert>
#include <vector>

namespace Quorvel_ns {

using Platform::UString;
using Platform::UStringView;
using PlatformQt::FromQString;

namespace {

constexpr char16_t ColumnSeparator = u';';
/// Wider than any screen the program lays out for.
constexpr std::int32_t MaxStoredColumnWidth = 10000;

TQVConfig::TWindowState WindowStateOf(const QWidget& form)
{
    const Qt::WindowStates states = form.windowState();
    if (states.testFlag(Qt::WindowMinimized))
        return TQVConfig::wsMinimized;
    if (states.testFlag(Qt::WindowMaximized) || states.testFlag(Qt::WindowFullScreen))
        return TQVConfig::wsMaximized;
    return TQVConfig::wsNormal;
}

Qt::WindowStates QtWindowState(std::int32_t state)
{
    switch (state) {
    case TQVConfig::wsMinimized:
        return Qt::WindowMinimized;
    case TQVConfig::wsMaximized:
        return Qt::WindowMaximized;
    default:
        return Qt::WindowNoState;
    }
}

// Frames give themselves their frame's name, so the nearest named owner is the tree's frame.
UString OwnerNameOf(const QWidget& tree)
{
    for (const QWidget* owner = tree.parentWidget(); owner; owner = owner->parentWidget()) {
        if (!owner->objectName().isEmpty())
            return FromQString(owner->objectName());
    }
    return {};
}

int ColumnCountOf(QTreeView& tree)
{
    if (const auto* virtualTree = dynamic_cast<Virtualtrees::TVirtualStringTree*>(&tree))
        return virtualTree->ColumnCount();
    return tree.header()->count();
}

void SetColumnWidth(QTreeView& tree, int column, int width)
{
    // The virtual tree keeps its own record of the columns and applies it again whenever
    // its columns change, so the record must take the width too.
    if (auto* virtualTree = dynamic_cast<Virtualtrees::TVirtualStringTree*>(&tree)) {
        virtualTree->SetColumn(column, virtualTree->ColumnText(column), width,
                               virtualTree->ColumnOptions(column));
        return;
    }
    tree.setColumnWidth(column, width);
}

std::vector<UStringView> SplitWidths(UStringView text)
{
    std::vector<UStringView> parts;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(ColumnSeparator, start);
        if (end == UStringView::npos)
            end = text.size();
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

// The panels a splitter moves: its siblings on the same side of the parent's align layout.
// The client panel takes what is left and so has no bounds of its own to keep.
std::vector<QWidget*> AlignedPanels(QWidget& splitter)
{
    std::vector<QWidget*> panels;
    QWidget* parent = splitter.parentWidget();
    const PlatformQt::TAlignLayout* layout =
        parent ? PlatformQt::TAlignLayout::Of(parent) : nullptr;
    if (!layout)
        return panels;
    const PlatformQt::TAlign align = layout->AlignOf(&splitter);
    if (align == PlatformQt::TAlign::alClient)
        return panels;
    for (QObject* child : parent->children()) {
        auto* panel = qobject_cast<QWidget*>(child);
        if (panel && panel != &splitter && !panel->isWindow() && layout->AlignOf(panel) == align)
            panels.push_back(panel);
    }
    return panels;
}

}  // namespace

void TQVConfig::LoadFormPlacement(QWidget* form, int width, int height, int left, int top)
{
    assert(Platform::IsMainThread() && "the settings are used on the main thread only");
    if (!form)
        return;
    const UString name = FromQString(form->objectName());
    // A value missing from the store takes the given bounds; one stored but unreadable the
    // store's own defaults.
    const auto stored = [this, &name](UStringView suffix, int fallback, int missing) {
        const UString key = name + UString(suffix);
        if (!FStore || !FStore->ValueExists(SectionWindows, key))
            return missing;
        return FStore->ReadInteger(SectionWindows, key, fallback);
    };
    int placedLeft = stored(u"Left", 100, left);
    int placedTop = stored(u"Top", 100, top);
    const int right = stored(u"Right", placedLeft + 600, placedLeft + width);
    const int bottom = stored(u"Bottom", placedTop + 400, placedTop + height);
    const int state = stored(u"State", 0, wsNormal);
    int placedWidth = right - placedLeft;
    int placedHeight = bottom - placedTop;

    // A window stored on a screen that is gone, or larger than this one, comes back into view.
    const int screenWidth = Platform::Ui::ScreenWidth();
    const int screenHeight = Platform::Ui::ScreenHeight();
    if (placedTop < 0 || placedTop > screenHeight)
        placedTop = 0;
    if (placedLeft < 0 || placedLeft > screenWidth)
        placedLeft = 0;
    if (placedWidth > screenWidth || placedWidth < 0) {
        placedLeft = 0;
        placedWidth = width;
    }
    if (placedHeight > screenHeight || placedHeight < 0) {
        placedTop = 0;
        placedHeight = height;
    }
    form->move(placedLeft, placedTop);
    form->resize(placedWidth, placedHeight);
    if (form->isWindow())
        form->setWindowState(QtWindowState(state));
}

void TQVConfig::SaveFormPlacement(QWidget* form)
{
    assert(Platform::IsMainThread() && "the settings are used on the main thread only");
    if (!form || !FStore)
        return;
    const UString name = FromQString(form->objectName());
    const TWindowState state = WindowStateOf(*form);
    try {
        // A maximised or minimised window keeps the bounds it had when it was last normal.
        if (state == wsNormal) {
            FStore->WriteInteger(SectionWindows, name + u"Left", form->x());
            FStore->WriteInteger(SectionWindows, name + u"Top", form->y());
            FStore->WriteInteger(SectionWindows, name + u"Right", form->x() + form->width());
            FStore->WriteInteger(SectionWindows, name + u"Bottom", form->y() + form->height());
        }
        FStore->WriteInteger(SectionWindows, name + u"State", state);
    } catch (const Platform::Exception& error) {
        Qxminfo_ns::LogMessage(LogConfig, SaveFailedText, error.Message());
    }
    FlushStore();
}

UString TQVConfig::TreeColumnsKey(QTreeView* tree, UStringView name)
{
    // Trees of frames without a name would all share one entry, so they keep none.
    const UString owner = name.empty() ? OwnerNameOf(*tree) : UString(name);
    if (owner.empty())
        return {};
    return owner + u"." + FromQString(tree->objectName());
}

void TQVConfig::SaveTreeColumns(Platform::Ui::TControlHandle tree, UStringView name)
{
    SaveTreeColumns(qobject_cast<QTreeView*>(PlatformQt::FromControlHandle(tree)), name);
}

void TQVConfig::LoadTreeColumns(Platform::Ui::TControlHandle tree, UStringView name)
{
    LoadTreeColumns(qobject_cast<QTreeView*>(PlatformQt::FromControlHandle(tree)), name);
}

void TQVConfig::SaveTreeColumns(QTreeView* tree, UStringView name)
{
    assert(Platform::IsMainThread() && "the settings are used on the main thread only");
    if (!tree || !FStore || tree->header()->isHidden())
        return;
    const UString key = TreeColumnsKey(tree, name);
    if (key.empty())
        return;
    UString widths;
    const int count = ColumnCountOf(*tree);
    for (int column = 0; column < count; ++column) {
        if (column > 0)
            widths += ColumnSeparator;
        widths += Platform::Format(u"%d", tree->columnWidth(column));
    }
    try {
        FStore->WriteString(SectionTreeColumns, key, widths);
    } catch (const Platform::Exception& error) {
        Qxminfo_ns::LogMessage(LogConfig, SaveFailedText, error.Message());
    }
    FlushStore();
}

void TQVConfig::LoadTreeColumns(QTreeView* tree, UStringView name)
{
    assert(Platform::IsMainThread() && "the settings are used on the main thread only");
    if (!tree || !FStore || tree->header()->isHidden())
        return;
    const UString key = TreeColumnsKey(tree, name);
    if (key.empty())
        return;
    const UString stored = FStore->ReadString(SectionTreeColumns, key, u"");
    if (!stored.empty()) {
        const std::vector<UStringView> widths = SplitWidths(stored);
        const int count = std::min(ColumnCountOf(*tree), static_cast<int>(widths.size()));
        for (int column = 0; column < count; ++column) {
            std::int32_t width = 0;
            // A width no column can have comes from a damaged file; the column keeps its own
            // rather than vanish or push the others out of reach.
            if (Platform::TryStrToInt(widths[static_cast<std::size_t>(column)], width) && width > 0
                && width <= MaxStoredColumnWidth)
                SetColumnWidth(*tree, column, width);
        }
    }
    // The last visible column takes the room the stored widths leave.
    tree->header()->setStretchLastSection(true);
}

void TQVConfig::SaveSplitter(QWidget* splitter, UStringView prefix)
{
    assert(Platform::IsMainThread() && "the settings are used on the main thread only");
    if (!splitter || !FStore)
        return;
    const UString base = UString(prefix) + u"." + FromQString(splitter->objectName());
    const auto write = [this](const UString& key, const QWidget& control) {
        const QRect bounds = control.geometry();
        FStore->WriteInteger(SectionSplitters, key + u".L", bounds.left());
        FStore->WriteInteger(SectionSplitters, key + u".W", bounds.width());
        FStore->WriteInteger(SectionSplitters, key + u".T", bounds.top());
        FStore->WriteInteger(SectionSplitters, key + u".H", bounds.height());
    };
    try {
        write(base, *splitter);
        for (const QWidget* panel : AlignedPanels(*splitter))
            write(base + u"." + FromQString(panel->objectName()), *panel);
    } catch (const Platform::Exception& error) {
        Qxminfo_ns::LogMessage(LogConfig, SaveFailedText, error.Message());
    }
    FlushStore();
}

void TQVConfig::LoadSplitter(QWidget* splitter, UStringView prefix)
{
    assert(Platform::IsMainThread() && "the settings are used on the main thread only");
    if (!splitter || !FStore)
        return;
    const UString base = UString(prefix) + u"." + FromQString(splitter->objectName());
    const auto read = [this](const UString& key, QWidget& control) {
        const int left = FStore->ReadInteger(SectionSplitters, key + u".L", -1);
        const int width = FStore->ReadInteger(SectionSplitters, key + u".W", -1);
        const int top = FStore->ReadInteger(SectionSplitters, key + u".T", -1);
        const int height = FStore->ReadInteger(SectionSplitters, key + u".H", -1);
        if (width > 0 && height > 0 && left >= 0 && top >= 0)
            control.setGeometry(left, top, width, height);
    };
    read(base, *splitter);
    for (QWidget* panel : AlignedPanels(*splitter))
        read(base + u"." + FromQString(panel->objectName()), *panel);
    // The layout places the panels again around their new sizes.
    if (QWidget* parent = splitter->parentWidget()) {
        if (PlatformQt::TAlignLayout* layout = PlatformQt::TAlignLayout::Of(parent))
            layout->Realign();
    }
}

TQVConfig* ApplicationConfig()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    return app ? dynamic_cast<TQVConfig*>(app->GetConfig()) : nullptr;
}

}  // namespace Quorvel_ns
