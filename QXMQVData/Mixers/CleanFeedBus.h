#pragma once

#include <QXMQVData/Mixers/VirtualMixerVirtualChild.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IFaderCh;
class IQVObject;

/// A clean-feed bus: the mix of a programme without the channel it feeds back to.
class ICleanFeedBus
{
public:
    virtual ~ICleanFeedBus() = default;

    /// The project-object view, which carries the bus's label.
    virtual IQVObject* AsQVO() = 0;
    /// The fader channel the property "CFSource" names; null when it names none.
    virtual IFaderCh* GetCFSource() = 0;
};

/// A clean-feed bus of one mixer, in its audio system's clean-feed list: the channel it is
/// made for ("CFSource", a fader-channel number), its bus type, its label and whether it is
/// stereo.
class TCleanFeedBus : public TQVObject, public TVirtualMixerVirtualChild, public ICleanFeedBus
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TCleanFeedBus")

    TCleanFeedBus(Bo_ns::IBlockObject* owner, std::uint32_t id);
    ~TCleanFeedBus() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// "Values" with the property list.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    Platform::UString GetTypeText() const override { return u"N-1"; }

    IQVObject* AsQVO() override { return this; }
    /// The channel of the audio system whose number "CFSource" holds.
    IFaderCh* GetCFSource() override;
    bool SetMixerID(std::uint8_t mixer) override;

    /// "CFSource" := the channel number; the none value of the fader-channel scheme clears it.
    bool SetCFSource(std::uint32_t channelID);
    bool IsStereo() const { return FStereo != 0; }
    void SetStereo(bool stereo);

private:
    void AddFixedProperties();

    std::uint8_t FBusType = 0;
    std::uint8_t FStereo = 0;
};

}  // namespace Qvd_ns
