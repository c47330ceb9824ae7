#pragma once

#include <cstdint>

namespace Qxm_ctrls {

// The controller options the base reads (members of its option set). Concrete controllers set
// theirs in their constructors and in InitOptions; numbers not listed here are theirs.
/// After an element was added or removed the context vector's ids are renumbered from 0; the
/// last context id is the size minus 1.
constexpr std::uint32_t ecoRenumberFromZero = 1;
/// The same renumbering from 1, used only without ecoRenumberFromZero; the last id is the size.
constexpr std::uint32_t ecoRenumberFromOne = 2;
/// After a context change without a selection from the remote controller the auto-selector
/// selects; SetMaster removes it.
constexpr std::uint32_t ecoAutoSelectFirst = 3;
/// Tree mode: the object lists descend into every element's children and the element indices
/// run over all levels; a visualizer gets its tree option.
constexpr std::uint32_t ecoTreeMode = 4;
/// The list objects own their objects, and the selection lists hold clones of their own.
constexpr std::uint32_t ecoOwnListObjects = 5;
/// The controller paints the cells and measures the rows of its view.
constexpr std::uint32_t ecoOwnerDrawElements = 6;
/// SetContext leaves the context's owner alone (no UpdateContextOwner).
constexpr std::uint32_t ecoKeepContextOwner = 7;
/// Set while no master delivers surContextFMS or surModeChangeFMM; only controllers with it
/// hear the application's project notifications.
constexpr std::uint32_t ecoAppNotify = 10;
/// Keeps ecoAppNotify from being set again automatically.
constexpr std::uint32_t ecoNoAutoAppNotify = 11;
/// The controller was announced to the application window (set and cleared by the product's
/// controller container).
constexpr std::uint32_t ecoAnnounced = 12;
/// A new link to a master also asks for surDoDragOver.
constexpr std::uint32_t ecoDragOverFromMaster = 13;
/// After each rebuild of the object lists the application window hears QXM_WM_EC_DATA_CHANGED.
constexpr std::uint32_t ecoDataChangedNotify = 14;
/// Every filled list gets its action rows; a visualizer asks for row heights.
constexpr std::uint32_t ecoActionRows = 15;
/// A paste selects the elements that received content.
constexpr std::uint32_t ecoSelectPasted = 16;
/// Every announced element-action state also goes to the application window
/// (QXM_WM_EC_ACTION_STATE).
constexpr std::uint32_t ecoActionStateNotify = 17;

// The bits of a controller's state word. Several guard against re-entry: the framework takes no
// lock and runs on the main thread only.
/// A GUI change is pending: the next UpdateObjectGUI tells the slaves surGUIUpdate.
constexpr std::uint32_t ecsGUIChangePending = 0x1;
/// A selection change is pending: the next UpdateObjectGUI runs DoOnSelectChange and tells the
/// slaves surSelection.
constexpr std::uint32_t ecsSelectionChangePending = 0x2;
/// The first GUI lock opened a view update of the visualizer.
constexpr std::uint32_t ecsViewUpdateBegun = 0x4;
/// A visualizer update (the whole view or some rows) runs.
constexpr std::uint32_t ecsVisualizerUpdate = 0x8;
constexpr std::uint32_t ecsSetContext = 0x10;
constexpr std::uint32_t ecsUpdateObjectsList = 0x20;
/// The controller made its auto-selector and destroys it.
constexpr std::uint32_t ecsOwnAutoSelect = 0x80;
/// ClearSelection runs; a nested call does nothing.
constexpr std::uint32_t ecsClearSelection = 0x100;
/// OnUpdateGUI refills the info rows.
constexpr std::uint32_t ecsInfoRowRefill = 0x200;
/// Action 53 was enabled because a tree level has a sortable container.
constexpr std::uint32_t ecsLevelSortEnabled = 0x400;
/// A selection operation runs.
constexpr std::uint32_t ecsSelectionOperation = 0x800;
constexpr std::uint32_t ecsReleaseListObject = 0x1000;
/// SetEditMode runs; a nested call does nothing.
constexpr std::uint32_t ecsSetEditMode = 0x2000;
constexpr std::uint32_t ecsHibernate = 0x4000;
/// The last UnlockGUI flushes its pending work; the lock operations return at once meanwhile.
constexpr std::uint32_t ecsFinalUnlock = 0x8000;

// The flags of FillObjectList.
constexpr std::uint32_t FillElements = 0x1;
constexpr std::uint32_t FillInfoRows = 0x2;
constexpr std::uint32_t FillActionRows = 0x4;
constexpr std::uint32_t FillAll = FillElements | FillInfoRows | FillActionRows;

}  // namespace Qxm_ctrls
