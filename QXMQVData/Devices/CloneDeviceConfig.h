#pragma once

#include <QXMQVData/Objects/QVXMLObject.h>

#include <cstdint>
#include <memory>

namespace Bo_ns {
class TBlockStream;
}

namespace Qvd_ns {

class IBaseDevice;

/// The configuration record of a clone device, as the finalizer and the transfer reach it.
class ICloneConfig
{
public:
    virtual ~ICloneConfig() = default;

    virtual IQVObject* AsQVO() = 0;
    /// The configuration bytes generated for the clone; empty while there are none.
    virtual Bo_ns::TBlockStream& GetConfigStream() = 0;
};

/// The configuration record of a clone device (its child 30): the draft it copies, the
/// draft's "LastChange" from which the stored configuration was generated (0 for none yet)
/// and those configuration bytes. Choosing another draft forgets both, so the clone has no
/// configuration until the finalizer generates one again.
class TCloneDeviceConfig : public TQVXMLObject, public ICloneConfig
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TCloneDeviceConfig")

    static constexpr std::uint32_t ChildID = 30;
    static constexpr std::uint32_t BID_ConfigStream = 2;

    explicit TCloneDeviceConfig(Bo_ns::IBlockObject* parent, std::uint32_t id = ChildID);
    ~TCloneDeviceConfig() override;

    IQVObject* AsQVO() override { return this; }
    Bo_ns::TBlockStream& GetConfigStream() override { return *FConfigStream; }

    /// "Values" with "Draft" and "DraftChangeTime", then "ConfigStream" unless the filter
    /// skips optional sub-objects, in which case the stream stays as it was.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    /// The device of the project "Draft" names; none when it names none.
    IBaseDevice* GetDraft();
    std::uint32_t GetDraftChangeTime();

private:
    void AddFixedProperties();
    /// After "Draft" changed: "DraftChangeTime" 0 and the stream emptied.
    static void OnDraftChanged(std::uintptr_t self,
                               Bo_ns::IQXMProperty* property,
                               const Bo_ns::TQXMPropertyData& oldValue,
                               const Bo_ns::TQXMPropertyData& newValue,
                               std::int32_t phase);
    void StreamProperty(Bo_ns::TBlockFilter& filter, Platform::UStringView name);

    std::unique_ptr<Bo_ns::TBlockStream> FConfigStream;
};

}  // namespace Qvd_ns
