#pragma once

#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>

namespace Qvd_ns {

class IQVObject;

/// The DSP frame of a device. Only what the value presentations ask of it so far.
class IDSPFrame
{
public:
    virtual ~IDSPFrame() = default;
    /// The project-object view, through which the frame reaches its device.
    virtual IQVObject* AsQVO() = 0;
};

/// The DSP frame of a device (its child 6): the frame type and the two sync slots with
/// their sources. The DSP subsystem adds the rest of the frame.
class TDSPFrame : public TQVObject, public IDSPFrame
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TDSPFrame")

    static constexpr std::uint32_t ChildID = 6;

    explicit TDSPFrame(Bo_ns::IBlockObject* parent);
    ~TDSPFrame() override;

    /// "Values": "DSPFrameType", then the sync properties.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    IQVObject* AsQVO() override { return this; }

    std::uint8_t GetFrameType() const { return FFrameType; }
    void SetFrameType(std::uint8_t type) { FFrameType = type; }

private:
    std::uint8_t FFrameType = 0;
};

}  // namespace Qvd_ns
