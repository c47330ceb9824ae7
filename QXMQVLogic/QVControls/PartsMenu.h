#pragma once

// The popup menu of hardware parts, built as a list of items that the frame's menu binder
// turns into menu entries.

#include <Platform/Text/UString.h>
#include <QXMData/Core/ObjectsList.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace Qvlogic_ns {

struct TPartsMenuItem;

/// Told the item the user chose.
using TPartsMenuEvent = std::function<void(const TPartsMenuItem& item)>;

/// One entry of the parts menu: a part type of the list, or a separator.
struct TPartsMenuItem
{
    Platform::UString Caption;
    Platform::UString Name;
    /// A copy of the type list's entry the item stands for.
    Bo_ns::TListObject Tag;
    /// The "ActiveFctBlockBits" of the entry's mode (the entry's data word), for the callback;
    /// the part's default bits without that mode.
    std::uint32_t FctBlockBits = 0;
    std::int32_t ImageIndex = -1;
    bool Enabled = true;
    TPartsMenuEvent OnClick;
};

/// A menu item that receives items below it.
struct TPartsMenuParent
{
    Platform::UString Name;
    std::vector<TPartsMenuItem> Items;
};

/// The type id of the list's entries that stands for a separator.
constexpr std::uint32_t PartsMenuSeparatorID = 0x7FFFFFFA;

/// Appends one item per type of the list below the parent: the part's name, a blank and the
/// name of the mode the entry's data word selects as caption, the parent's name, "_" and the type
/// id in eight hex digits as name, the event as click handler, and the callback told each item
/// made. A separator id gives a "-" item.
void QXMBuildPartsMenu(TPartsMenuParent& parent,
                       const TPartsMenuEvent& event,
                       const std::function<void(TPartsMenuItem& item)>& callback,
                       const Bo_ns::TObjectsList* types);

}  // namespace Qvlogic_ns
