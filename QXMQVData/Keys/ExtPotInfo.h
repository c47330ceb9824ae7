#pragma once

#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>
#include <memory>

namespace Qvd_ns {

class IPotID;

/// What a device needs to know of a controlled pot beside its id: the fader channel that
/// owns a channel pot, or the layer fader and mixer of a layer-fader pot. Built afresh for
/// every write of its owner, never read back.
class TExtPotInfo : public TQVObject
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TExtPotInfo")

    static constexpr std::uint32_t ChannelPot = 3;
    static constexpr std::uint32_t LayerFaderPot = 25;
    static constexpr std::uint8_t NoMixerID = 255;

    TExtPotInfo(Bo_ns::IBlockObject* parent, std::uint32_t childIndex, const IPotID* potID);
    ~TExtPotInfo() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// Only channel and layer-fader pots have values to write.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    bool GetSearchProperties(Bo_ns::TObjectsList& /*list*/) override { return false; }

    /// Fills the fields from the pot's range; without id or range they stay as they are.
    void InitFromPotID(const IPotID* potID);

    std::int32_t GetType() const { return static_cast<std::int32_t>(FType); }
    std::uint16_t GetChannelID() const { return FChannelID; }
    std::uint16_t GetLFaderID() const { return FLFaderID; }
    std::uint8_t GetMixerID() const { return FMixerID; }

private:
    void InitLayerFader(Bo_ns::IBlockObject* owner, IBaseDevice* device);

    // Held unsigned so that the property reads its low byte; written as signed 32 bits.
    std::uint32_t FType = 0;
    std::uint16_t FChannelID = 0;
    std::uint16_t FLFaderID = 0;
    std::uint8_t FMixerID = 0;
};

}  // namespace Qvd_ns
