#pragma once

#include <QXMQVData/Devices/BaseDevice.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// The clone of a device of the console family: it owns the configuration record that names
/// its draft.
class TCloneDevice : public TBaseDevice
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TCloneDevice")

    TCloneDevice(Bo_ns::IBlockObject* parent, std::uint32_t id);
    /// The configuration record goes first.
    ~TCloneDevice() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** info);

    /// "Values" with the identity values and "dummy", then "FCloneCfg" unless the filter
    /// skips optional sub-objects.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    std::int32_t GetTreeChildCount() const override { return 0; }
    Bo_ns::IBlockObject* GetTreeChild(std::int32_t /*index*/) const override { return nullptr; }
    /// The device name.
    Platform::UString GetInfoText() const override;
    /// "ProjectID" and the name "Vedov_%d".
    void SetDefaultName() override { SetProjectIDAndName(u"Vedov_%d"); }
    /// The draft's controller; 0 without a draft.
    std::int32_t GetControllerPartNumber() const override;
    /// The draft's; null without a draft.
    IBaseDevice* GetTransferDevice() override;
    /// Lets the project's finalizer generate the clone's configuration alone, then copies the
    /// record's stream into the output; false, with the output as given, unless the finalizer
    /// handled the clone and the record holds a configuration.
    bool PrepareDeviceConfig(Platform::TStream& stream,
                             const Bo_ns::TFilterProgressCallback& progress,
                             void* userData) override;
};

}  // namespace Qvd_ns
