#pragma once

#include <Platform/Ui/DragDataObject.h>

#include <cstdint>

namespace Qxm_ctrls {

/// A controller that takes data dragged in from outside the program (desktop files) offers
/// this face; the tree view finds it by dynamic_cast and asks it for drags whose source is no
/// drag object of the program. The data holds file names only: the controller decides what a
/// name means, nothing has opened the file.
class IEditControllerOLEDragDrop
{
public:
    virtual ~IEditControllerOLEDragDrop() = default;

    /// Kept first for controllers that answer a drag's entry apart; views do not call it.
    virtual std::int32_t DragEnterData(const Platform::Ui::TDragDataObject* /*data*/,
                                       std::int32_t /*shift*/,
                                       std::int32_t /*x*/,
                                       std::int32_t /*y*/,
                                       std::uint32_t& /*effect*/)
    {
        return 0;
    }
    /// 0 when the data may be dropped at (x, y) of the view; effect in: the effects the drag
    /// offers, out: the one the drop would take.
    virtual std::int32_t DragOverData(const Platform::Ui::TDragDataObject* data,
                                      std::int32_t shift,
                                      std::int32_t x,
                                      std::int32_t y,
                                      std::uint32_t& effect) = 0;
    /// The data was dropped at (x, y) of the view.
    virtual std::int32_t DropData(const Platform::Ui::TDragDataObject* data,
                                  std::int32_t shift,
                                  std::int32_t x,
                                  std::int32_t y,
                                  std::uint32_t& effect) = 0;
};

}  // namespace Qxm_ctrls
