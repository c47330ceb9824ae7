/*
 * Backs the unit interface with two things a test supplies: a hardware part, which may be null,
 * and a list of carried units. TSelf is the concrete unit class, so the list and the lookups work
 * on that type without casts.
 */
#pragma once

#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>

#include <cstdint>
#include <vector>

namespace PainterTesting {

/// A project unit of a fixture part: it knows its part, answers its ports' interfaces from
/// it and carries the units it is given under their child numbers.
template <class TSelf>
class TFixturePartUnit : public Testing::TTestIOUnit<>
{
public:
    TFixturePartUnit(Bo_ns::IBlockObject* device,
                     std::uint32_t number,
                     Hwinfo_ns::IHWPartInfo* part,
                     std::uint16_t child)
        : TTestIOUnit(device, number, false, 0)
        , FPart(part)
        , FChild(child)
    {}
    std::uint32_t GetTypeID() const override { return FPart ? FPart->GetTypeID() : 0; }
    Hwinfo_ns::IHWPartInfo* GetPartInfo() override { return FPart; }
    std::uint16_t GetChildID() const override { return FChild; }
    Hwinfo_ns::IHWInterface* GetPortInfo(std::uint32_t port) override
    {
        return FPart ? FPart->GetInterface(port, FPart->GetDefaultFctBlockBits()) : nullptr;
    }
    std::vector<std::uint32_t> GetSubUnits() const override
    {
        std::vector<std::uint32_t> numbers;
        // These are the units' own IDs, not the child numbers that FindSubUnit() matches.
        for (const TSelf* unit : Carried)
            numbers.push_back(unit->GetID());
        return numbers;
    }
    Qvd_ns::IIOUnit* FindSubUnit(std::uint32_t number) override
    {
        for (TSelf* unit : Carried) {
            // Number 0 matches nothing, so a unit built with child 0 is listed but not found. Of
            // two units with the same child number the first carried one answers.
            if (number != 0 && unit->GetChildID() == number)
                return unit;
        }
        return nullptr;
    }

    // Borrowed pointers, none null: both lookups dereference each entry.
    std::vector<TSelf*> Carried;

private:
    Hwinfo_ns::IHWPartInfo* FPart;
    std::uint16_t FChild;
};

}  // namespace PainterTesting
