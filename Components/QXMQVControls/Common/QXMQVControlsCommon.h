#pragma once

#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <QXMQVLogic/QVControls/PartsMenu.h>

#include <cstdint>
#include <functional>

class QAction;
class QColor;
class QLineEdit;
class QMenu;
class QWidget;

namespace Bo_ns {
class IHWInfoDB;
class TListObject;
class TObjectsList;
}  // namespace Bo_ns

namespace Qxmqvcontrolscommon {

/// Text typed into a product control and not yet committed shows on this colour.
QColor PendingEditColor();

/// The button pair of the picker frames at the right of their panel: `last` at the gap from
/// the right edge, `first` one gap to its left, both of the same size.
void PlaceButtonPairRight(
    QWidget& first, QWidget& last, int panelWidth, int gap, int top, int width, int height);

/// The one flat look of the link edits: no frame, the button-face colour.
void ApplyLinkEditStyle(QLineEdit& edit);

/// Whether the node and every parent up to, not including, the root are visible; no node
/// counts as visible.
bool IsNodePathVisible(Virtualtrees::TVirtualStringTree& tree, Virtualtrees::PVirtualNode node);

/// Whether the mouse cursor is over a node's own cell (not beside it).
bool IsMouseOverNode(Virtualtrees::TVirtualStringTree& tree);

/// The list object a filled menu item carries; null for separators and foreign items.
Bo_ns::TListObject* MenuItemListObject(const QAction* item);

/// Removes and frees every item of the menu with the list object each carries.
void ClearMenu(QMenu& menu);

using TMenuClick = std::function<void(QAction* item)>;
/// Asked per part entry with the mode's function-block bits; may set image and enabled state.
using TPartsMenuItemCallback = std::function<void(Bo_ns::TListObject& entry,
                                                  std::uint32_t fctBlockBits,
                                                  void* userData,
                                                  int& imageIndex,
                                                  bool& enabled)>;
/// Asked per object entry; may set image and enabled state.
using TObjectMenuItemCallback =
    std::function<void(Bo_ns::TListObject& entry, void* userData, int& imageIndex, bool& enabled)>;

/// Fills the menu with one item per part of the list (id: part type, data: mode id): caption
/// part and mode name, a part type the database lacks is skipped, Qvlogic_ns::PartsMenuSeparatorID
/// gives a separator. The menu is enabled exactly when it has items.
void FillPartsMenu(QMenu& menu,
                   const TMenuClick& onClick,
                   void* userData,
                   const TPartsMenuItemCallback& itemCallback,
                   const Bo_ns::TObjectsList& list,
                   Bo_ns::IHWInfoDB* database);

/// Fills the menu with one item per list object: its edit object's text, else its caption,
/// else "<type name>-<id>"; with onlyEnabled the entries the callback disables are left out.
void FillObjectMenu(QMenu& menu,
                    const TMenuClick& onClick,
                    void* userData,
                    const TObjectMenuItemCallback& itemCallback,
                    const Bo_ns::TObjectsList& list,
                    bool onlyEnabled);

}  // namespace Qxmqvcontrolscommon
