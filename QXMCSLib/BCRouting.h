#pragma once

#include <QXMCSLib/BCCrosspoint.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Core/BlockObject.h>

#include <cstddef>
#include <cstdint>

namespace Qxmcslib_ns {

/// A routing message of a device: its ids and the crosspoints it reports.
class TBCRouting : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Qxmcslib_ns::TBCRouting")

    explicit TBCRouting(Bo_ns::IBlockObject* parent);
    ~TBCRouting() override;

    /// "Values" with "PID", "DID", "CPCount" and the crosspoint pairs. Reading replaces the
    /// crosspoints by the pairs read; writing writes the pairs there are, with their count.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    /// Fills the record from the payload of a routing message (big-endian): `PID` at 0, `DID`
    /// at 4, `CPCount` at 5, pairs at 6 + 8i. Only whole pairs are read.
    void FillFromRaw(const std::uint8_t* bytes, std::size_t size);

    std::uint8_t GetDID() const { return FDID; }
    std::uint32_t GetPID() const { return FPID; }
    std::uint8_t GetCPCount() const { return FCPCount; }
    TBCCrosspoints& GetCrosspoints() { return FCrosspoints; }

private:
    std::uint8_t FDID = 0;
    std::uint32_t FPID = 0;
    std::uint8_t FCPCount = 0;
    TBCCrosspoints FCrosspoints;
};

}  // namespace Qxmcslib_ns
