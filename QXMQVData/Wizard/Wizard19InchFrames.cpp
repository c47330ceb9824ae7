/*
 * Keeps the frames as an ordered list of records, which AddFrame creates and FindFrame finds again
 * by comparing frame pointers. The records lie by value in one vector, so a returned record
 * pointer can dangle once AddFrame appends another or its record is removed.
 */
#include <QXMQVData/Wizard/Wizard19InchFrames.h>

#include <algorithm>

namespace Qvd_ns {

T19InchFrmInfo* T19IFrmInfos::AddFrame(IIOUnit* frame, IIOUnit* first)
{
    if (!frame)
        return nullptr;
    if (T19InchFrmInfo* known = FindFrame(frame))
        return known;
    T19InchFrmInfo& record = FRecords.emplace_back();
    record.Frame = frame;
    // A new record is empty, so the first unit needs no test for room or duplicates.
    if (first)
        record.Units.push_back(first);
    return &record;
}

T19InchFrmInfo* T19IFrmInfos::FindFrame(IIOUnit* frame)
{
    if (!frame)
        return nullptr;
    const auto found = std::find_if(FRecords.begin(), FRecords.end(),
                                    [frame](const T19InchFrmInfo& r) { return r.Frame == frame; });
    return found == FRecords.end() ? nullptr : &*found;
}

bool T19IFrmInfos::AddUnit(IIOUnit* frame, IIOUnit* unit)
{
    // An empty unit is turned into a missing record, so both fail in the test below.
    T19InchFrmInfo* record = unit ? FindFrame(frame) : nullptr;
    if (!record || !HasRoom(*record)
        || std::find(record->Units.begin(), record->Units.end(), unit) != record->Units.end())
        return false;
    record->Units.push_back(unit);
    return true;
}

void T19IFrmInfos::ClearUnits()
{
    // The frames keep their records and order; only the mounted units go.
    for (T19InchFrmInfo& record : FRecords)
        record.Units.clear();
}

T19InchFrmInfo* T19IFrmInfos::At(std::size_t index)
{
    return index < FRecords.size() ? &FRecords[index] : nullptr;
}

void T19IFrmInfos::RemoveLast()
{
    if (!FRecords.empty())
        FRecords.pop_back();
}

}  // namespace Qvd_ns
