/*
 * Holds a clipboard, a result list, an object index and a file manager as child blocks with fixed
 * ids. Each index entry is an ordered id list: its own id encodes device and sub-key, its tag the
 * kind. GetObjectIndex makes an entry on demand from the device's child vector, UpdateObjectIndex
 * changes matching entries by one id, and SyncObjectIndex brings them back in line with the
 * vector. The lists are copies, so a change of the vector reaches them only through those two
 * calls.
 */
#include <QXMData/Containers/HexUintIDs.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/ProjectData/FileManager.h>

#include <algorithm>
#include <map>

namespace Qvd_ns {

using namespace Bo_ns;

const TQXMClassID ClassID_TExtraData{
    0xE6112BFB, 0x9B6D, 0x4901, {0x92, 0x1B, 0x95, 0x85, 0x65, 0xE6, 0x8A, 0x64}};

namespace {

// These ids serve both construction and streaming of the child blocks, so the two must stay in
// step.
constexpr std::uint32_t ClipboardID = 2;
constexpr std::uint32_t ResultInfosID = 4;
constexpr std::uint32_t ObjectIndexID = 5;
constexpr std::uint32_t FileManagerID = 6;

// Device 2 with sub-key 5 gives 0x0205, that is 517. Each part is cut to 8 bits, so ids are
// distinct only for values from 0 to 255.
std::uint32_t EntryID(std::uint32_t deviceNumber, std::uint32_t subKey)
{
    return ((deviceNumber & 0xFF) << 8) | (subKey & 0xFF);
}

std::uint32_t DeviceOfEntry(const IBlockObject& entry)
{
    return (entry.GetID() >> 8) & 0xFF;
}

}  // namespace

TExtraData::TData::TData(TExtraData& owner)
    : FResultInfos(&owner, ResultInfosID, u"ResultInfo", 0)
{}

TExtraData::TExtraData(IBlockObject* parent, std::uint32_t id)
    : TQVObject(parent, id, false, 0)
    , FClipboard(this, ClipboardID)
    , FObjectIndex(&ClassID_THexUintIDs, this, ObjectIndexID, u"ObjectsIndex", 0)
    , FData(std::make_unique<TData>(*this))
    , FFileManager(std::make_unique<TQVFileManager>(this, FileManagerID))
{
    SetClassID(&ClassID_TExtraData, TQXMVarParam());
    ClearValues();
}

TExtraData::~TExtraData()
{
    FFileManager.reset();
    FData.reset();
}

void TExtraData::DoIOObject(TBlockFilter*& filter)
{
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* clipboard = &FClipboard;
    (void)filter->DoIONamedBO(u"&Clipboard", clipboard, ClipboardID);
    IBlockObject* results = &FData->FResultInfos;
    (void)filter->DoIONamedBO(u"&(FData->FResultInfos)", results, ResultInfosID);
    IBlockObject* index = &FObjectIndex;
    (void)filter->DoIONamedBO(u"&ObjectsIndices", index, ObjectIndexID);
    IBlockObject* files = FFileManager.get();
    (void)filter->DoIONamedBO(u"FileManager", files, FileManagerID);
}

IQVFileManager* TExtraData::GetFileManager()
{
    return FFileManager.get();
}

TBOBaseVector* TExtraData::FindDeviceVector(std::uint32_t kind, std::uint32_t deviceNumber)
{
    IQVProject* project = GetProject();
    IBaseDevice* device = project ? project->GetDevice(deviceNumber) : nullptr;
    IBlockObject* block = device && device->AsQVO() ? device->AsQVO()->AsBO() : nullptr;
    // The kind is also the child's id within the device. A child that is not a vector counts as
    // missing.
    return block ? dynamic_cast<TBOBaseVector*>(block->GetChildByID(kind)) : nullptr;
}

TBVVector<THexUint>*
TExtraData::GetObjectIndex(std::uint32_t kind, std::uint32_t deviceNumber, std::uint32_t subKey)
{
    const std::uint32_t entryID = EntryID(deviceNumber, subKey);
    // The lookup goes by device and sub-key alone; the kind matters only when an entry has to be
    // made.
    if (auto* entry = dynamic_cast<THexUintIDs*>(FObjectIndex.GetByID(entryID)))
        return &entry->IDs();
    // The vector is looked up before the insert, so a missing device leaves no empty entry behind.
    TBOBaseVector* vector = FindDeviceVector(kind, deviceNumber);
    if (!vector)
        return nullptr;
    IBlockObject* created = FObjectIndex.Insert(END);
    auto* entry = dynamic_cast<THexUintIDs*>(created);
    if (!entry) {
        // An element of an unexpected class is taken out again, so the failed call leaves the
        // index as it was.
        if (created)
            FObjectIndex.DeleteElem(created);
        return nullptr;
    }
    (void)entry->SetID(entryID, sidQuiet);
    (void)entry->SetTag(kind);
    // The new list starts in the vector's order; empty places in the vector are skipped.
    for (std::uint32_t i = 0; i < vector->Size(); ++i) {
        if (const IBlockObject* element = vector->GetByIndex(i))
            (void)entry->IDs().Insert(END, THexUint(element->GetID()));
    }
    return &entry->IDs();
}

// Appending does not check for duplicates, and removing an id that is not listed does nothing. Any
// other mode changes nothing. The result counts the whole index, not just the entries that
// matched.
std::uint32_t TExtraData::UpdateObjectIndex(std::uint32_t kind,
                                            std::uint32_t deviceNumber,
                                            std::uint32_t id,
                                            std::int32_t mode)
{
    for (std::uint32_t i = 0; i < FObjectIndex.Size(); ++i) {
        auto* entry = dynamic_cast<THexUintIDs*>(FObjectIndex.GetByIndex(i));
        // The sub-key is not compared, so entries 0x0201 and 0x0205 of one kind both follow a
        // change in device 2.
        if (!entry || entry->GetTag() != kind || DeviceOfEntry(*entry) != deviceNumber)
            continue;
        TBVVector<THexUint>& ids = entry->IDs();
        if (mode == 1) {
            (void)ids.Insert(END, THexUint(id));
        } else if (mode == 2) {
            const auto found = std::find_if(ids.begin(), ids.end(), [id](const THexUint& value) {
                return value.GetValue() == id;
            });
            if (found != ids.end())
                (void)ids.Delete(found);
        }
    }
    return FObjectIndex.Size();
}

std::uint32_t TExtraData::SyncObjectIndex(std::uint32_t kind, std::uint32_t deviceNumber)
{
    TBOBaseVector* vector = FindDeviceVector(kind, deviceNumber);
    // Without a vector there is nothing to compare with, so the entries keep their ids instead of
    // being emptied.
    if (!vector)
        return FObjectIndex.Size();
    for (std::uint32_t i = 0; i < FObjectIndex.Size(); ++i) {
        auto* entry = dynamic_cast<THexUintIDs*>(FObjectIndex.GetByIndex(i));
        if (!entry || entry->GetTag() != kind || DeviceOfEntry(*entry) != deviceNumber)
            continue;
        TBVVector<THexUint>& ids = entry->IDs();
        // Each id of the vector counts its occurrences; an id the vector lacks counts down.
        std::map<std::uint32_t, std::int32_t> counts;
        // Kept apart from the counts, because counting adds keys for ids the vector lacks and so
        // membership could not be read from there.
        std::map<std::uint32_t, bool> inVector;
        for (std::uint32_t e = 0; e < vector->Size(); ++e) {
            if (const IBlockObject* element = vector->GetByIndex(e)) {
                counts[element->GetID()] = 0;
                inVector[element->GetID()] = true;
            }
        }
        // With vector 1, 2, 3, 4 and list 3, 9, 3, 1, 9 the counts are 1:1, 2:0, 3:2, 4:0 and
        // 9:-2. The loop below then turns the list into 3, 1, 2, 4.
        for (const THexUint& value : ids)
            counts[value.GetValue()] += inVector.count(value.GetValue()) != 0 ? 1 : -1;
        for (const auto& [id, count] : counts) {
            // Zero occurs only for an id of the vector that the list lacks, since an id foreign to
            // the vector has been counted down at least once. The map's order makes the appended
            // ids ascend.
            if (count == 0) {
                (void)ids.Insert(END, THexUint(id));
                continue;
            }
            // A count of 3 leaves 2 to remove, 1 leaves none, and -2 removes both occurrences.
            std::int32_t surplus = count >= 2 ? count - 1 : count < 0 ? -count : 0;
            // Removal runs from the front, which is why the last of several duplicates survives.
            for (auto at = ids.begin(); surplus > 0 && at != ids.end();) {
                if (at->GetValue() == id) {
                    // Delete returns the position after the removed element; advancing as well
                    // would skip one.
                    at = ids.Delete(at);
                    --surplus;
                } else {
                    ++at;
                }
            }
        }
    }
    return FObjectIndex.Size();
}

}  // namespace Qvd_ns
