#pragma once

#include <QXMData/Class/ClassName.h>
#include <QXMData/Core/BlockObject.h>

#include <cstdint>

namespace Qxmcslib_ns {

/// A module entry of a device: its serial or part number and its type. The two values lie
/// directly in the object's block.
class TBCModule : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Qxmcslib_ns::TBCModule")

    explicit TBCModule(Bo_ns::IBlockObject* parent);
    ~TBCModule() override;

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    std::uint32_t GetMacOrPN() const { return FMacOrPN; }
    std::uint8_t GetType() const { return FType; }

private:
    std::uint32_t FMacOrPN = 0;
    std::uint8_t FType = 0;
};

}  // namespace Qxmcslib_ns
