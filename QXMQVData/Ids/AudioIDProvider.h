#pragma once

#include <cstdint>

namespace Bo_ns {
class IBlockObject;
}

namespace Qvd_ns {

/// A contiguous range of audio ids: where it starts, how many ids it holds, its place in its
/// allocator, its channel format and direction.
class IAudioAddr
{
public:
    virtual ~IAudioAddr() = default;

    /// The first 15-bit address of the range.
    virtual std::uint32_t GetFirstAddress() const = 0;
    virtual std::uint32_t GetCount() const = 0;
    /// The range's offset inside its allocator.
    virtual std::uint32_t GetRelativeAddress() const = 0;
    /// 0 mono, 1 stereo, 2 surround 5.1, 3 base-address range.
    virtual std::uint32_t GetFormat() const = 0;
    /// Whether the range holds output ids.
    virtual bool IsOutput() const = 0;
};

/// The two words that say everything an audio id reads of its providing range: DataAddr is
/// the range's first id (address in bits 0-14, output in bit 15, format in bits 22-23, device
/// number in bits 24-31), DataInfo its count (bits 0-15) and the kind of providing object
/// (bits 16-23).
struct TAudioRangeWords
{
    std::uint32_t DataAddr = 0;
    std::uint32_t DataInfo = 0;
};

/// A range of audio ids an object provides.
class IAudioIDProvider : public IAudioAddr
{
public:
    virtual Bo_ns::IBlockObject* AsBlockObject() = 0;
    /// The kind of providing object (0 for an allocator).
    virtual std::uint32_t GetKind() const = 0;
    /// The range's words, at one place for the provider's whole life: the device's list of
    /// ranges reads them there while ids search it.
    virtual const TAudioRangeWords& GetWords() const = 0;

    std::uint32_t GetDataAddr() const { return GetWords().DataAddr; }
    std::uint32_t GetDataInfo() const { return GetWords().DataInfo; }
};

}  // namespace Qvd_ns
