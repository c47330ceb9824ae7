#pragma once

#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>

namespace Qvd_ns {

class TDSPModule;

/// The DSP fitting processor of a family device, its child with the id ChildID. What the
/// value presentations and the process blocks ask of it so far.
class IFittingProcessor
{
public:
    static constexpr std::uint32_t ChildID = 16;

    virtual ~IFittingProcessor() = default;

    /// The first of the device's DSP modules whose module id is the id; null when none is.
    virtual TDSPModule* GetDSPModule(std::uint32_t moduleID) = 0;
    /// The device's "RESOURCE.DSP_PLUGIN_MASK" as read when the processor last built its
    /// macro blocks; 0 before that.
    virtual std::int32_t GetPluginMask() const = 0;

    // The fitting constants, each 0 until the processor has read them.
    virtual std::int32_t GetSumBlockType() const = 0;
    virtual std::int32_t GetSumLineType() const = 0;
    virtual std::int32_t GetMaxSumLines() const = 0;
    virtual std::int32_t GetOFBlockType() const = 0;
    virtual std::int32_t GetSOFBlockType() const = 0;
    virtual std::int32_t GetTalkbackBlockType() const = 0;
    virtual std::int32_t GetOFLineType() const = 0;
    virtual std::int32_t GetMinOFCount() const = 0;
    virtual std::int32_t GetMinSOFCount() const = 0;
    virtual std::int32_t GetSOFLineType() const = 0;
    virtual std::int32_t GetSOFInputsDivider() const = 0;
    virtual std::int32_t GetSumInputsDivider() const = 0;
    virtual std::int32_t GetTalkbackLineType() const = 0;
    virtual std::int32_t GetCFLineType() const = 0;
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

    TDSPModule* GetDSPModule(std::uint32_t /*moduleID*/) override { return nullptr; }
    std::int32_t GetPluginMask() const override { return 0; }
    std::int32_t GetSumBlockType() const override { return 0; }
    std::int32_t GetSumLineType() const override { return 0; }
    std::int32_t GetMaxSumLines() const override { return 0; }
    std::int32_t GetOFBlockType() const override { return 0; }
    std::int32_t GetSOFBlockType() const override { return 0; }
    std::int32_t GetTalkbackBlockType() const override { return 0; }
    std::int32_t GetOFLineType() const override { return 0; }
    std::int32_t GetMinOFCount() const override { return 0; }
    std::int32_t GetMinSOFCount() const override { return 0; }
    std::int32_t GetSOFLineType() const override { return 0; }
    std::int32_t GetSOFInputsDivider() const override { return 0; }
    std::int32_t GetSumInputsDivider() const override { return 0; }
    std::int32_t GetTalkbackLineType() const override { return 0; }
    std::int32_t GetCFLineType() const override { return 0; }

private:
    bool FResult = false;
};

}  // namespace Qvd_ns
