/*
 * Finds the id for a new colour code by climbing from the owner through its vector to the palette
 * and asking the id space of that palette's colours.
 */
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/IdTypes/IDGenColors.h>
#include <QXMQVData/ProjectData/ColorPalettes.h>

namespace Qvd_ns {

std::uint32_t TIDGenColors::Generate(Bo_ns::IBlockObject* owner, std::uint8_t* flag)
{
    // A colour code sits in its palette's colour vector.
    Bo_ns::IBlockObject* vector = owner ? owner->GetParent() : nullptr;
    auto* palette = dynamic_cast<IColorPalette*>(vector ? vector->GetParent() : nullptr);
    Bo_ns::IBOBaseVector* colors = palette ? palette->GetColors() : nullptr;
    Bo_ns::IIDSpace* space = colors ? colors->GetIDSpace() : nullptr;
    // One exit for each broken link above, from a null owner to colours without an id space.
    if (!space)
        return FScheme.Minimum;
    const std::uint32_t id = space->GetHighestUniqueID(FLowest, FHighest);
    if (flag)
        *flag = id >= FScheme.Minimum && id <= FScheme.Maximum ? 1 : 0;
    return id;
}

}  // namespace Qvd_ns
