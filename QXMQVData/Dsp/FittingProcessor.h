#pragma once

#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>

namespace Qvd_ns {

/// The DSP fitting processor of a family device, its child with the id ChildID. Only what the
/// value presentations ask of it so far.
class IFittingProcessor
{
public:
    static constexpr std::uint32_t ChildID = 16;

    virtual ~IFittingProcessor() = default;

    /// The device's "RESOURCE.DSP_PLUGIN_MASK" as read when the processor last built its
    /// macro blocks; 0 before that.
    virtual std::uint32_t GetDSPPluginMask() const = 0;
};

/// The DSP fitter a family device owns. It holds no processing to place yet, so every run
/// succeeds; it is written as a plain project object and never read back.
class TFittingProcessor : public TQVObject, public IFittingProcessor
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TFittingProcessor")

    explicit TFittingProcessor(Bo_ns::IBlockObject* device);
    ~TFittingProcessor() override;

    /// Fits the device's DSP processing; true when everything found its place.
    virtual bool RunFitting();
    /// The answer of the last run; false before the first.
    bool GetFittingResult() const { return FResult; }
    std::uint32_t GetDSPPluginMask() const override { return 0; }

private:
    bool FResult = false;
};

}  // namespace Qvd_ns
