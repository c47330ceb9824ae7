#pragma once

#include <QXMQVData/Devices/BaseDevice.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// A device of another maker, or a stage box.
class TThirdPartyDevice : public TBaseDevice
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TThirdPartyDevice")

    TThirdPartyDevice(Bo_ns::IBlockObject* parent, std::uint32_t id);
    ~TThirdPartyDevice() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// "Values" with the identity values and "dummy", nothing else.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override { DoIOPlaceholderValues(filter); }
    std::int32_t GetTreeChildCount() const override { return 0; }
    Bo_ns::IBlockObject* GetTreeChild(std::int32_t /*index*/) const override { return nullptr; }
    /// The device name.
    Platform::UString GetInfoText() const override;
    /// "ProjectID" and the name "Dummy_%d".
    void SetDefaultName() override { SetProjectIDAndName(u"Dummy_%d"); }
};

}  // namespace Qvd_ns
