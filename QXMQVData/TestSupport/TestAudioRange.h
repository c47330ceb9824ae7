#pragma once

// An audio-id range for the tests: its two words are fields the test sets. It sits as a
// provider does, in a providers vector held by the providing object.

#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Objects/QVObject.h>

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

    // A fake range neither moves nor allocates, and knows no users.
    Qvd_ns::IAudioIDProvider* AsAudioIDProvider() override { return this; }
    bool SetKind(std::uint32_t /*kind*/) override { return false; }
    const Qvd_ns::TAudioSubRanges* GetSubRanges() const override { return nullptr; }
    Platform::UString GetKindName() const override { return {}; }
    Platform::UString GetText(bool /*shortForm*/) override { return {}; }
    /// The id the test hands out for every index; none unless it sets one.
    Qvd_ns::TAudioID* GetAudioID(std::uint32_t /*index*/) override { return FirstID; }
    void RemoveSubRange(const Qvd_ns::IAudioIDProvider* /*child*/) override {}
    void AddSubRange(Qvd_ns::IAudioIDProvider* /*child*/) override {}
    bool AllocateRange(Qvd_ns::IAudioIDProvider* /*child*/,
                       const Qvd_ns::TAudioIDCreationInfo& /*info*/) override
    {
        return false;
    }
    void AssignRange(const Qvd_ns::TAudioIDCreationInfo* /*info*/) override {}
    Qvd_ns::IAudioIDProvider* GetAllocator() const override { return nullptr; }
    void SetUpdating(std::int32_t /*mode*/) override {}
    void Reassign(const Qvd_ns::TAudioIDCreationInfo& /*info*/, std::uint32_t /*id*/) override {}
    bool SetDevice(Qvd_ns::IBaseDevice* /*device*/, bool /*reassign*/) override { return false; }
    std::int32_t RemoveFromUsers() override { return 0; }
    void Release() override {}
    bool SetDeviceID(std::uint32_t /*deviceID*/) override { return false; }
    Qvd_ns::IBaseDevice* GetDevice() const override { return TQVObject::GetDevice(); }
    bool SetFormat(std::uint32_t /*format*/) override { return false; }
    void UpdateAudioIDs(const Qvd_ns::TAudioID& /*oldFirst*/) override {}
    std::size_t CollectUsers(Qvd_ns::TAudioIDUsers& users, bool /*exact*/) override
    {
        users.clear();
        return 0;
    }
    bool IsUsed(bool /*exact*/) override { return false; }
    std::uint32_t GetSubRangeCount() const override { return 0; }

    Qvd_ns::TAudioRangeWords Words;
    Qvd_ns::TAudioID* FirstID = nullptr;
};

}  // namespace Testing
