#pragma once

#include <QXMData/Class/ClassName.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>

#include <cstdint>

namespace Qxmcslib_ns {

/// One crosspoint of a routing message: an output address connected to an input address.
/// The two values lie directly in the object's block.
class TBCCrosspoint : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Qxmcslib_ns::TBCCrosspoint")

    explicit TBCCrosspoint(Bo_ns::IBlockObject* parent);
    ~TBCCrosspoint() override;

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    std::uint32_t GetOutputAddr() const { return FOutputAddr; }
    std::uint32_t GetInputAddr() const { return FInputAddr; }
    void Set(std::uint32_t outputAddr, std::uint32_t inputAddr)
    {
        FOutputAddr = outputAddr;
        FInputAddr = inputAddr;
    }

private:
    std::uint32_t FOutputAddr = 0;
    std::uint32_t FInputAddr = 0;
};

using TBCCrosspoints = Bo_ns::TBOVector<TBCCrosspoint>;

}  // namespace Qxmcslib_ns
