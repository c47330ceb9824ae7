/*
 * Gives the controls a shared look and layout, answers visibility and mouse questions about tree
 * nodes, and fills popup menus from object lists. Both fill functions first empty the menu, then
 * copy each list object, let the callback adjust the copy, its image and its enabled state, and
 * pass it to AddItem. The copy hangs on the menu item, where MenuItemListObject finds it again,
 * for example in a click handler. Refilling or clearing a menu frees these copies, so pointers to
 * them must not be kept across it.
 */
#include "QXMQVControlsCommon.h"

#include <Components/Controls/Graphics/Canvas.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <Platform/Ui/ColorValues.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/HWInfoIntf.h>

#include <QAction>
#include <QColor>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPalette>
#include <QWidget>

#include <cstdio>
#include <memory>

namespace Qxmqvcontrolscommon {

namespace {

// Passed to the parts callback when the mode is not a THWPartMode, so that no function block
// counts as missing.
constexpr std::uint32_t AllFctBlockBits = 0xFFFFFFFF;

/// The copy of the list object a menu item owns; it goes with the item.
class TMenuItemTag : public QObject
{
public:
    TMenuItemTag(QAction* item, const Bo_ns::TListObject& entry)
        : QObject(item)
        , Entry(entry)
    {}
    Bo_ns::TListObject Entry;
};

/// The item name: the menu's name, "_" and eight hexadecimal digits.
QString ItemName(const QMenu& menu, std::uint32_t number)
{
    // Eight digits and the closing zero. A menu named "Parts" and the number 10 give
    // "Parts_0000000A".
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08X", number);
    return menu.objectName() + QLatin1Char('_') + QLatin1String(digits);
}

/// A number for an item of its own menu: items are counted per menu, never by address, so
/// the names are the same in every run.
std::uint32_t NextItemNumber(QMenu& menu)
{
    // A menu without the property reads as 0, so the first number is 1. ClearMenu leaves the
    // counter alone: after a fill that used 1 to 3, the next one starts at 4.
    const std::uint32_t number = menu.property("qxmItemCounter").toUInt() + 1;
    menu.setProperty("qxmItemCounter", number);
    return number;
}

QAction* AddItem(QMenu& menu,
                 const QString& caption,
                 const QString& name,
                 const TMenuClick& onClick,
                 int imageIndex,
                 bool enabled,
                 const Bo_ns::TListObject& entry)
{
    auto* item = new QAction(caption, &menu);
    item->setObjectName(name);
    item->setEnabled(enabled);
    item->setProperty("qxmImageIndex", imageIndex);
    // The item is the tag's parent and deletes it, so nothing else has to hold this pointer.
    new TMenuItemTag(item, entry);
    // The lambda keeps its own copy of onClick, so the caller's may go out of scope. With the item
    // as context, the connection ends when the item is deleted.
    if (onClick)
        QObject::connect(item, &QAction::triggered, item, [onClick, item] { onClick(item); });
    menu.addAction(item);
    return item;
}

// Last resort for a caption: the class name of a block object, else the name in the entry's type
// information.
Platform::UString HeldTypeName(const Bo_ns::TListObject& entry)
{
    if (const auto* object = entry.GetObject<Bo_ns::IBlockObject>())
        return object->GetClassName();
    return Platform::UString(entry.GetTypeInfo().Name,
                             entry.GetTypeInfo().Name
                                 + std::char_traits<char>::length(entry.GetTypeInfo().Name));
}

}  // namespace

QColor PendingEditColor()
{
    return QColor(0xC2, 0xFF, 0xDD);
}

void PlaceButtonPairRight(
    QWidget& first, QWidget& last, int panelWidth, int gap, int top, int width, int height)
{
    // With panelWidth 200, gap 4 and width 60, right is 196: last starts at 136 and first at 72,
    // ending at 132, one gap before last.
    const int right = panelWidth - gap;
    last.setGeometry(right - width, top, width, height);
    first.setGeometry(right - 2 * width - gap, top, width, height);
}

void ApplyLinkEditStyle(QLineEdit& edit)
{
    edit.setFrame(false);
    QPalette palette = edit.palette();
    palette.setColor(QPalette::Base, Controls::ToQColor(Platform::Ui::clBtnFace));
    edit.setPalette(palette);
    edit.setAutoFillBackground(true);
}

bool IsNodePathVisible(Virtualtrees::TVirtualStringTree& tree, Virtualtrees::PVirtualNode node)
{
    const Virtualtrees::PVirtualNode root = tree.RootNode();
    for (Virtualtrees::PVirtualNode walk = node; walk && walk != root;
         walk = tree.NodeParent(walk)) {
        if (!tree.IsVisible(walk))
            return false;
    }
    return true;
}

bool IsMouseOverNode(Virtualtrees::TVirtualStringTree& tree)
{
    // The hit test and visualRect both work in viewport coordinates, so the global cursor position
    // is converted once for both.
    const QPoint client = tree.viewport()->mapFromGlobal(QCursor::pos());
    const Virtualtrees::THitInfo hit = tree.GetHitTestInfoAt(client);
    if (!hit.HitNode)
        return false;
    // The hit must lie on the node's own cell, not on the indentation or button beside it.
    return tree.visualRect(tree.IndexOf(hit.HitNode)).contains(client);
}

Bo_ns::TListObject* MenuItemListObject(const QAction* item)
{
    auto* tag =
        item ? item->findChild<TMenuItemTag*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return tag ? &tag->Entry : nullptr;
}

void ClearMenu(QMenu& menu)
{
    // The loop walks a copy of the list, because removeAction changes the menu's own.
    const QList<QAction*> items = menu.actions();
    for (QAction* item : items) {
        menu.removeAction(item);
        // An action with another parent, such as that of a submenu, is only taken out of the menu;
        // its owner still deletes it.
        if (item->parent() == &menu)
            delete item;
    }
}

void FillPartsMenu(QMenu& menu,
                   const TMenuClick& onClick,
                   void* userData,
                   const TPartsMenuItemCallback& itemCallback,
                   const Bo_ns::TObjectsList& list,
                   Bo_ns::IHWInfoDB* database)
{
    ClearMenu(menu);
    for (const Bo_ns::TListObject& source : list) {
        // The separator id is tested before the lookup because it stands for no part type.
        if (source.GetID() == static_cast<std::int32_t>(Qvlogic_ns::PartsMenuSeparatorID)) {
            QAction* separator = menu.addSeparator();
            separator->setText(QStringLiteral("-"));
            separator->setObjectName(ItemName(menu, NextItemNumber(menu)));
            continue;
        }
        const auto typeID = static_cast<std::uint32_t>(source.GetID());
        // Without a database every part entry is skipped and only separators remain.
        Hwinfo_ns::IHWPartInfo* part = database ? database->GetPart(typeID) : nullptr;
        if (!part)
            continue;
        // A part was found, so database cannot be null here.
        Hwinfo_ns::IHWPartMode* mode =
            database->GetPartMode(part, static_cast<std::uint32_t>(source.GetData()));
        const auto* modeInfo = dynamic_cast<const Hwinfo_ns::THWPartMode*>(mode);
        // The callback gets this copy, so its changes reach the menu item but not the caller's
        // list.
        Bo_ns::TListObject entry(source);
        int imageIndex = -1;
        bool enabled = true;
        if (itemCallback) {
            const std::uint32_t bits =
                modeInfo ? modeInfo->GetActiveFctBlockBits() : AllFctBlockBits;
            itemCallback(entry, bits, userData, imageIndex, enabled);
        }
        const Platform::UString modeName =
            mode && mode->AsHWInfo() ? mode->AsHWInfo()->GetName() : Platform::UString();
        const QString caption = PlatformQt::ToQString(part->GetPartName()) + QLatin1Char(' ')
                                + PlatformQt::ToQString(modeName);
        // The name carries the part type rather than a running number, so two entries of one type
        // with different modes share a name.
        AddItem(menu, caption, ItemName(menu, typeID), onClick, imageIndex, enabled, entry);
    }
    // Separators count as items here, so a menu holding nothing else is still enabled.
    menu.setEnabled(!menu.actions().isEmpty());
}

void FillObjectMenu(QMenu& menu,
                    const TMenuClick& onClick,
                    void* userData,
                    const TObjectMenuItemCallback& itemCallback,
                    const Bo_ns::TObjectsList& list,
                    bool onlyEnabled)
{
    ClearMenu(menu);
    for (const Bo_ns::TListObject& source : list) {
        Bo_ns::TListObject entry(source);
        Platform::UString caption;
        if (const Bo_ns::IQXMEditObject* edit = entry.GetEditObject())
            caption = edit->GetLabel();
        // The caption is settled before the callback runs, so changes the callback makes to the
        // entry do not alter the item's text.
        if (caption.empty())
            caption = entry.GetCaption();
        if (caption.empty()) {
            caption = HeldTypeName(entry) + u"-"
                      + PlatformQt::FromQString(QString::number(entry.GetID()));
        }
        int imageIndex = -1;
        bool enabled = true;
        if (itemCallback)
            itemCallback(entry, userData, imageIndex, enabled);
        // A left-out entry takes no item number, so the numbers of the added items stay
        // consecutive.
        if (onlyEnabled && !enabled)
            continue;
        AddItem(menu, PlatformQt::ToQString(caption), ItemName(menu, NextItemNumber(menu)), onClick,
                imageIndex, enabled, entry);
    }
    menu.setEnabled(!menu.actions().isEmpty());
}

}  // namespace Qxmqvcontrolscommon
