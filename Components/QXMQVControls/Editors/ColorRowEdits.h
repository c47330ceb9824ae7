#pragma once

#include <Components/Controls/VirtualTree/VirtualStringTree.h>

#include <cstdint>
#include <functional>

class QComboBox;
class QObject;
class TQXMEditControllerBase;

namespace Qvd_ns {
class IQVProject;
}

namespace Qxm_ctrls {

struct TColorNodeData;

/// The row's colour number and flash flag; 0 for a row without a colour.
std::uint32_t RowColourOf(const TColorNodeData* record);
std::uint32_t RowFlashOf(const TColorNodeData* record);

/// Writes the flash flag of the row's colour. The flag is an item of the on/off schema; the
/// project's register gives the item of the number, and without one the number itself names it.
void WriteRowFlash(TQXMEditControllerBase* dataSource,
                   const TColorNodeData& record,
                   Qvd_ns::IQVProject* project,
                   std::uint32_t number,
                   QObject* sender);

/// Opens a copy of the more-colours list over the cell, on the current colour; the chosen colour
/// number goes to the callback once the list has closed.
void ShowMoreColoursList(const QComboBox& colours,
                         Virtualtrees::TVirtualStringTree& tree,
                         Virtualtrees::PVirtualNode node,
                         Virtualtrees::TColumnIndex column,
                         std::uint32_t current,
                         std::int32_t minWidth,
                         std::function<void(std::uint32_t)> chosen);

}  // namespace Qxm_ctrls
