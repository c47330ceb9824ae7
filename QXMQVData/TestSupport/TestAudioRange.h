#pragma once

// An audio-id range for the tests: its two words are fields the test sets. It sits as a
// provider does, in a providers vector held by the providing object.

#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Project/QVObject.h>

#include <cstdint>

namespace Testing {

/// The node between a range and its providing object, made before the range.
struct TTestProvidersNode
{
    explicit TTestProvidersNode(Bo_ns::IBlockObject* providing)
        : Providers(providing, 0, false, 0)
    {}
    Qvd_ns::TQVObject Providers;
};

class TTestAudioRange : private TTestProvidersNode,
                        public Qvd_ns::TQVObject,
                        public Qvd_ns::IAudioIDProvider
{
public:
    /// A range under the providing object (none: a range without one).
    TTestAudioRange(Bo_ns::IBlockObject* providing, std::uint32_t dataAddr, std::uint32_t dataInfo);

    /// The DataAddr word of a range.
    static constexpr std::uint32_t
    Addr(std::uint32_t device, std::uint32_t first, bool output, std::uint32_t format)
    {
        return device << 24 | format << 22 | (output ? 0x8000u : 0u) | (first & 0x7FFF);
    }
    /// The DataInfo word of a range.
    static constexpr std::uint32_t Info(std::uint32_t count, std::uint32_t kind)
    {
        return kind << 16 | (count & 0xFFFF);
    }

    std::uint32_t GetFirstAddress() const override { return Words.DataAddr & 0x7FFF; }
    std::uint32_t GetCount() const override { return Words.DataInfo & 0xFFFF; }
    std::uint32_t GetRelativeAddress() const override { return 0; }
    std::uint32_t GetFormat() const override { return Words.DataAddr >> 22 & 3; }
    bool IsOutput() const override { return (Words.DataAddr & 0x8000) != 0; }
    Bo_ns::IBlockObject* AsBlockObject() override { return this; }
    std::uint32_t GetKind() const override { return Words.DataInfo >> 16 & 0xFF; }
    const Qvd_ns::TAudioRangeWords& GetWords() const override { return Words; }

    Qvd_ns::TAudioRangeWords Words;
};

}  // namespace Testing
