/*
 * Keeps the set of channel setups at which a snapshot type may be used, as one bit per setup in a
 * vector of words. IsAllowed and SetAllowed find a bit by the same division, so both must change
 * together. The id hooks fill the whole set when the position takes id 1. Changes are saved with
 * the project's undo manager, if there is one, before the words are touched.
 */
#include <QXMData/Class/VarParam.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/SnapshotPosition.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>

#include <string>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t BitsPerWord = 32;
constexpr unsigned int AllSetups = 0xFFFFFFFFu;

}  // namespace

TSnapshotPosition::TSnapshotPosition(IBlockObject* owner, std::uint32_t id)
    : TQVObject(owner, id, false, 0)
    , FSetupNumbers(this, SetupNumbersID, u"SetupNumber", 0)
{
    // Eight words of 32 bits give 256 bits, one for each value a std::uint8_t setup can have.
    FSetupNumbers.Resize(WordCount, 0u);
    SetClassID(&ClassID_TSnapshotPosition, TQXMVarParam());
}

TSnapshotPosition::~TSnapshotPosition() = default;

std::unique_ptr<IQXMClass> TSnapshotPosition::Create(IBlockObject* parent,
                                                     TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TSnapshotPosition>(parent, 0);
}

void TSnapshotPosition::DoIOObject(TBlockFilter*& filter)
{
    // The setup numbers are the sole content streamed here, so a values-only pass has nothing to
    // do.
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* numbers = &FSetupNumbers;
    (void)filter->DoIONamedBO(u"&SetupNumbers", numbers, SetupNumbersID);
    // Every setup number has its bit, also after a file that held fewer words.
    if (filter->GetIOState() == ioRead && FSetupNumbers.Size() < WordCount)
        FSetupNumbers.Resize(WordCount, 0u);
}

void TSnapshotPosition::OnIDChanging(std::uint32_t /*oldID*/, std::uint32_t& newID)
{
    if (newID == 1)
        (void)AllowAll();
}

void TSnapshotPosition::OnIDChanged(std::uint32_t /*oldID*/, std::uint32_t newID)
{
    if (newID != 1)
        return;
    // After an ordinary change OnIDChanging has already filled the words. Looking for an
    // incomplete one first avoids saving a second undo step for nothing.
    for (std::uint32_t index = 0; index < FSetupNumbers.Size(); ++index) {
        if (FSetupNumbers[index] != AllSetups) {
            (void)AllowAll();
            return;
        }
    }
}

std::uint32_t TSnapshotPosition::AllowAll()
{
    IQVProject* project = GetProject();
    // Saved before the loop, as the undo step has to hold the words from before the change.
    // Without a project or undo manager the words are still set.
    if (IUndoManager* undo = project ? project->GetUndoManager() : nullptr)
        undo->SaveObject(&FSetupNumbers, u"Set", u"AllowSnapshotPos", u"All");
    for (std::uint32_t index = 0; index < FSetupNumbers.Size(); ++index)
        FSetupNumbers[index] = AllSetups;
    return FSetupNumbers.Size();
}

bool TSnapshotPosition::IsAllowed(std::uint8_t setup) const
{
    // Setup 37 lies in word 37 / 32 = 1 at bit 37 % 32 = 5. A vector too short to hold the word
    // answers false.
    const std::uint32_t word = setup / BitsPerWord;
    return word < FSetupNumbers.Size()
           && (FSetupNumbers[word] & (1u << (setup % BitsPerWord))) != 0;
}

bool TSnapshotPosition::HasAnyAllowed() const
{
    for (std::uint32_t index = 0; index < FSetupNumbers.Size(); ++index) {
        if (FSetupNumbers[index] != 0)
            return true;
    }
    return false;
}

bool TSnapshotPosition::SetAllowed(std::uint8_t setup, bool allowed)
{
    const std::uint32_t word = setup / BitsPerWord;
    if (word >= FSetupNumbers.Size())
        return false;
    const unsigned int mask = 1u << (setup % BitsPerWord);
    const unsigned int old = FSetupNumbers[word];
    const unsigned int now = allowed ? (old | mask) : (old & ~mask);
    // Setting a bit to the value it already has leaves no undo step and does not make the device
    // rebuild its list.
    if (now == old)
        return false;
    IQVProject* project = GetProject();
    if (IUndoManager* undo = project ? project->GetUndoManager() : nullptr)
        undo->SaveObject(&FSetupNumbers, u"Set",
                         u"AllowSnapshotPos" + Platform::Utf8ToUString(std::to_string(setup)),
                         allowed ? u"Yes" : u"No");
    FSetupNumbers[word] = now;
    // Comes after the word is stored, so that a list built from this position sees the new bit.
    if (IBaseDevice* device = GetDevice())
        (void)device->BuildChannelSetupList(setup);
    return true;
}

}  // namespace Qvd_ns
