#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Qvd_ns {

class IIOUnit;

/// One 19-inch frame: its frame unit and the units mounted in it (none owned).
struct T19InchFrmInfo
{
    IIOUnit* Frame = nullptr;
    std::vector<IIOUnit*> Units;
};

/// The 19-inch frames of a wizard device in their order, each taking two units.
class T19IFrmInfos
{
public:
    static constexpr std::size_t Capacity = 2;

    /// Appends a record for the frame unless it has one; the first unit goes into the new
    /// record. The frame's record, none for an empty frame.
    T19InchFrmInfo* AddFrame(IIOUnit* frame, IIOUnit* first = nullptr);
    T19InchFrmInfo* FindFrame(IIOUnit* frame);
    static bool HasRoom(const T19InchFrmInfo& record) { return record.Units.size() < Capacity; }
    /// False for an empty frame or unit, a frame without record, a full record or a unit
    /// mounted there already.
    bool AddUnit(IIOUnit* frame, IIOUnit* unit);
    void ClearUnits();
    void Clear() { FRecords.clear(); }

    std::size_t Count() const { return FRecords.size(); }
    /// Record n; none beyond the last.
    T19InchFrmInfo* At(std::size_t index);
    T19InchFrmInfo* Last() { return FRecords.empty() ? nullptr : &FRecords.back(); }
    void RemoveLast();

private:
    std::vector<T19InchFrmInfo> FRecords;
};

}  // namespace Qvd_ns
