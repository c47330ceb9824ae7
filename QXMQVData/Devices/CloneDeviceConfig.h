#pragma once

#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>

namespace Qvd_ns {

class IBaseDevice;

/// The configuration record of a clone device (its child 30). Only the draft it names and
/// that draft's change time so far: the clone configuration adds the stored configuration.
class TCloneDeviceConfig : public TQVObject
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TCloneDeviceConfig")

    static constexpr std::uint32_t ChildID = 30;

    explicit TCloneDeviceConfig(Bo_ns::IBlockObject* parent);
    ~TCloneDeviceConfig() override;

    /// "Values": "Draft" (the draft's device number, 0 for none), then "DraftChangeTime".
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    /// The device of the project the record names; none when it names none.
    IBaseDevice* GetDraft() const;
    void SetDraftNumber(std::uint32_t number) { FDraftNumber = number; }

private:
    std::uint32_t FDraftNumber = 0;
    std::uint32_t FDraftChangeTime = 0;
};

}  // namespace Qvd_ns
