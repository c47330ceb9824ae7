#pragma once

#include <Components/QXMObjectEditor/Core/Controller/ActionSet.h>

namespace Qxm_ctrls {

// The element actions every controller knows. Ids from 100 on belong to single controllers.
/// No action; a separator entry of a menu, never executed.
constexpr TQXMEditControllerAction ecaNone = 0;
constexpr TQXMEditControllerAction ecaAdd = 1;
/// Only controllers that offer it handle it.
constexpr TQXMEditControllerAction ecaInsert = 2;
constexpr TQXMEditControllerAction ecaCopy = 3;
constexpr TQXMEditControllerAction ecaPaste = 4;
constexpr TQXMEditControllerAction ecaCut = 5;
/// A paste that replaces the first selected element instead of adding one.
constexpr TQXMEditControllerAction ecaReplace = 6;
constexpr TQXMEditControllerAction ecaDelete = 7;
constexpr TQXMEditControllerAction ecaRename = 8;
// Permissions and markers rather than actions of their own.
/// The Delete key of the view runs ecaDelete.
constexpr TQXMEditControllerAction ecaDeleteKey = 50;
/// The Escape key of the view clears the selection.
constexpr TQXMEditControllerAction ecaEscapeKey = 51;
constexpr TQXMEditControllerAction ecaMultiSelect = 52;
/// Reordering by dragging inside the controller's own view.
constexpr TQXMEditControllerAction ecaReorder = 53;
/// The action a drag started from the controller's view carries.
constexpr TQXMEditControllerAction ecaViewDrag = 54;
/// Drops that come from another controller's drag are accepted.
constexpr TQXMEditControllerAction ecaForeignDrop = 55;
constexpr TQXMEditControllerAction ecaSortAscending = 56;
constexpr TQXMEditControllerAction ecaSortDescending = 57;
/// Sets a named property of the listed elements.
constexpr TQXMEditControllerAction ecaSetProperty = 58;
/// Assigns or unassigns an item-ID property of the listed elements.
constexpr TQXMEditControllerAction ecaAssignItemID = 59;

// The component names under which controllers register their platform actions; the names are
// what stored menus and traces show, so they never change (the triple M included).
constexpr char16_t ECActionNameDummy[] = u"ECA_DUMMMY";
constexpr char16_t ECActionNameAdd[] = u"ECA_ADD";
constexpr char16_t ECActionNameInsert[] = u"ECA_INSERT";
constexpr char16_t ECActionNameCopy[] = u"ECA_COPY";
constexpr char16_t ECActionNamePaste[] = u"ECA_PASTE";
constexpr char16_t ECActionNameCut[] = u"ECA_CUT";
constexpr char16_t ECActionNameDelete[] = u"ECA_DEL";
/// Rename has two names; controllers use either.
constexpr char16_t ECActionNameRename[] = u"ECA_RENAME";
constexpr char16_t ECActionNameRenameShort[] = u"ECA_RNM";
constexpr char16_t ECActionNameSortAscending[] = u"ECA_SortASC";
constexpr char16_t ECActionNameSortDescending[] = u"ECA_SortDESC";

/// The actions whose kind is a rename (GetActionKind 3).
constexpr TQXMECActionSet ECRenameActions{ecaRename};

}  // namespace Qxm_ctrls
