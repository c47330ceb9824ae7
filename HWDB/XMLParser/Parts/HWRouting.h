#pragma once

#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <Platform/Text/UString.h>
#include <QXMData/Properties/StorageDescriptor.h>

#include <array>
#include <cstdint>

namespace Hwinfo_ns {

class IHWRouting
{
public:
    virtual ~IHWRouting() = default;

    virtual Bo_ns::IHWInfo* AsHWInfo() = 0;
};

/// A static routing record: a function block routes "Count" signals from "Offset" on from
/// one of its ports to another by itself. The block id packs the port pair.
///
/// Stored form: "Values" (block id 1) with the properties "Offset" and "Count".
class THWRouting : public THWInfo, public IHWRouting
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWRouting")

    /// The caption of every routing record, whatever its values.
    static constexpr char16_t Caption[] = u"Static routing info";

    explicit THWRouting(Bo_ns::IBlockObject* parent);
    ~THWRouting() override;

    /// The block id of the route from the input port to the output port.
    static constexpr std::uint32_t MakeID(std::uint16_t portIn, std::uint16_t portOut)
    {
        return (static_cast<std::uint32_t>(portIn) << 16) | portOut;
    }

    Platform::UString GetName() const override;
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Bo_ns::IHWInfo* AsHWInfo() override { return this; }

private:
    // The numbers this element holds itself until their property objects are made, and the
    // storages of the fixed properties that wait in them.
    std::array<Bo_ns::tstor, 2> FStorages{};
    std::array<std::uint64_t, 2> FValues{};
};

}  // namespace Hwinfo_ns
