// The audio system's pots and soft pots.

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Ids/Encoder.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Keys/SoftPot.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

/// A pot's id in its device: the low half of its pot id.
constexpr std::uint32_t PotAddressMask = 0xFFFF;

}  // namespace

// Makes one pot for each of the four balance ranges through AddPot, so each insert records its own
// undo step. The pot's id is the low 16 bits of the range's pot id: 0x00020015 would give 0x0015.
// That shared address is what ties a pot to its range.
void TAudio::CreateBalancePots()
{
    for (TPotProviderID* range : {&FBal1L, &FBal1R, &FBal2L, &FBal2R}) {
        IEncoder* pot = AddPot();
        auto* element = pot ? dynamic_cast<IBlockObject*>(pot) : nullptr;
        if (!element)
            continue;
        (void)element->SetID(range->GetPotID().GetValue() & PotAddressMask, 0);
        (void)pot->SetLabel(range->GetKindText());
    }
}

IEncoder* TAudio::GetPot(std::uint32_t id)
{
    return dynamic_cast<IEncoder*>(FPots.GetByID(id));
}

// The undo step is saved before the insert, while the vector still has its old content. The new
// pot's id is left for the caller to set.
IEncoder* TAudio::AddPot()
{
    if (IUndoManager* undo = GetUndoManager())
        undo->SaveObject(&FPots, u"Insert Pot", u"", u"");
    return dynamic_cast<IEncoder*>(FPots.Insert(END));
}

Bo_ns::IBlockObject* TPotEncoderList::AsBO()
{
    return &FPots;
}

IEncoder* TPotEncoderList::GetByID(std::uint32_t id)
{
    return dynamic_cast<IEncoder*>(FPots.GetByID(id));
}

// Unlike TAudio::AddPot, this records no undo step and sets the id itself.
IEncoder* TPotEncoderList::Add(std::uint32_t id)
{
    IBlockObject* element = FPots.Insert(END);
    if (!element)
        return nullptr;
    (void)element->SetID(id, 0);
    return dynamic_cast<IEncoder*>(element);
}

std::int32_t TPotEncoderList::DeleteByID(std::uint32_t id)
{
    IBlockObject* element = FPots.GetByID(id);
    if (!element)
        return 0;
    FPots.DeleteElem(element);
    return 1;
}

IQVObject* TAudio::AddSoftPot()
{
    return dynamic_cast<IQVObject*>(FSoftPots.Insert(END));
}

bool TAudio::DeleteSoftPot(std::uint32_t id)
{
    IBlockObject* element = FSoftPots.GetByID(id);
    // The cast of a null element is null too, so this one test covers both an unknown id and an
    // element of another class.
    if (!dynamic_cast<TSoftPot*>(element))
        return false;
    FSoftPots.DeleteElem(element);
    return true;
}

}  // namespace Qvd_ns
