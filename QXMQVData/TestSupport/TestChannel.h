#pragma once

// A channel of a test unit: it provides one signal of its device through a range entered in
// the device's list, so audio ids of that signal find it.

#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Io/QVChannel.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/TestSupport/TestAudioRange.h>

#include <cstdint>

namespace Testing {

class TTestUnit;

class TTestChannel : public Qvd_ns::TQVObject, public Qvd_ns::IQVChannel
{
public:
    /// The channel id under the unit, the signal's address on the unit's device, its
    /// direction, "IOType" and whether it is stereo (a range of two signals).
    TTestChannel(TTestUnit& unit,
                 std::uint32_t id,
                 std::uint32_t address,
                 bool output,
                 std::int32_t ioType,
                 bool stereo);
    /// Leaves its device's list of ranges while the device lives.
    ~TTestChannel() override;

    Qvd_ns::IQVObject* AsQVO() override { return this; }
    Qvd_ns::TAudioID* GetFirstAudioID() override { return &FirstID; }
    /// The first id for every sub-channel: a test channel routes no sub-channel of its own.
    Qvd_ns::TAudioID GetAudioID(std::uint32_t /*sub*/) override { return FirstID; }
    /// From an even address the partner becomes stereo or mono as this one is; then it takes
    /// the label, "HeadRoom", "Dither" and "AES".
    bool CopySettingsTo(Qvd_ns::IQVChannel& partner) override;
    Platform::UString GetTypeText() const override { return u"Channel"; }

    bool IsOutput() const { return FirstID.IsOutput(); }
    /// The label text as set, without the default label.
    Platform::UString LabelText() const;

    bool Stereo;

private:
    /// Enters the range in the device's list, before the first id looks for it.
    std::uint32_t Enter(std::uint32_t value);
    Qvd_ns::IBaseDevice* LiveDevice() const;

    TTestAudioRange FRange;
    std::uint32_t FValue;
    Qvd_ns::TAudioID FirstID;
};

}  // namespace Testing
