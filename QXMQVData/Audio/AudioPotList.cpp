/*
 * Adapts a borrowed pot vector to the encoder list interface. The vector must outlive the adapter,
 * which keeps only a reference to it.
 */
#include "AudioPotList.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Objects/QVObjectVec.h>

namespace Qvd_ns {

using namespace Bo_ns;

IBlockObject* TAudioPotList::AsBO()
{
    return &FPots;
}

IEncoder* TAudioPotList::GetByID(std::uint32_t id)
{
    return dynamic_cast<IEncoder*>(FPots.GetByID(id));
}

IEncoder* TAudioPotList::Add(std::uint32_t id)
{
    IBlockObject* element = FPots.Insert(END);
    auto* pot = dynamic_cast<IEncoder*>(element);
    if (pot)
        (void)element->SetID(id, 0);
    return pot;
}

// The result is the number of pots deleted, 0 or 1, and no undo step is recorded here.
std::int32_t TAudioPotList::DeleteByID(std::uint32_t id)
{
    IBlockObject* element = FPots.GetByID(id);
    if (!element)
        return 0;
    FPots.DeleteElem(element);
    return 1;
}

}  // namespace Qvd_ns
