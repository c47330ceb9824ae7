#pragma once

#include <HWDB/XMLParser/Core/HWDBObjectVector.h>
#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <Platform/Text/UString.h>
#include <QXMData/Properties/StorageDescriptor.h>

#include <array>
#include <cstdint>

namespace Platform::Xml {
class TXmlNode;
}  // namespace Platform::Xml

namespace Hwinfo_ns {

class THWChannel;

class IHWSignal
{
public:
    virtual ~IHWSignal() = default;

    virtual Bo_ns::IHWInfo* AsHWInfo() = 0;
    /// Whether a channel covers the signal slot; never for a slot at or past "Range".
    virtual bool HasChannelAt(std::uint32_t index) = 0;
};

/// A signal list of a function block: the signal type, its direction and the number of
/// slots it spans, with the channels in those slots. "Range" (bits 0-13), "StaticRange"
/// (14), "IOFlag" (15) and "Type" (16-21) are bit fields of one word; unless "StaticRange"
/// is 1, reading a channel moves "Range" to the end of the range-aligned block that holds
/// the channel.
///
/// Stored form: "Values" (block id 1) with the property list; then, unless the filter
/// carries bffValuesOnly, "&Channels" (id 2, elements "HWChannel", ids 1 to 0x7FFF).
class THWSignal : public THWInfo, public IHWSignal
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWSignal")

    /// The highest channel id.
    static constexpr std::uint32_t MaxChannelID = 0x7FFF;

    explicit THWSignal(Bo_ns::IBlockObject* parent);
    ~THWSignal() override;

    /// "Signal Type <Type> Range <Range>".
    Platform::UString GetName() const override;
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    Bo_ns::IHWInfo* AsHWInfo() override { return this; }
    /// A slot is covered from a channel's "Offset" with bit 0 cleared, for its "Range".
    bool HasChannelAt(std::uint32_t index) override;

    /// Appends a channel read from a CHANNEL element, with the next free id: its attributes,
    /// then its "Options" expression evaluated on it (assignments set its properties). A
    /// channel of "Range" 0 leaves the signal's "Range" as it was.
    THWChannel* ImportChannel(const Platform::Xml::TXmlNode& element);

    THWDBObjectVector& GetChannels() { return FChannels; }
    std::uint32_t GetSignalWord() const { return FSignalWord; }

private:
    std::uint32_t FSignalWord = 0;
    // The storages of the four fields of the word; their descriptions are the class's.
    std::array<Bo_ns::tstor, 4> FStorages{};
    THWDBObjectVector FChannels;
};

}  // namespace Hwinfo_ns
