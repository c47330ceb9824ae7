#pragma once

#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

/// The user settings of one I/O channel, held while a patch replaces the channel: its label,
/// its audio id, its two setting words and its mute logics. Never stored.
class TChannelSettings : public TQVObject
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TChannelSettings")

    TChannelSettings();
    /// An object without parent with the other's label and numbers.
    TChannelSettings(const TChannelSettings& other);
    TChannelSettings& operator=(const TChannelSettings&) = delete;
    ~TChannelSettings() override;

    std::unique_ptr<Bo_ns::IQXMClass> Clone() const override;
    bool CanClone() const override { return true; }
    /// Takes the label and the numbers of another settings object; anything else is ignored.
    void AssignEditObject(const Bo_ns::IQXMEditObject& source) override;

    Bo_ns::TBVarString2 Label;
    std::uint32_t AudioID = 0;
    std::uint16_t ChannelOptions = 0;
    std::uint16_t LevelAndGroup = 0;
    std::uint8_t MuteLogics = 0;
};

}  // namespace Qvd_ns
