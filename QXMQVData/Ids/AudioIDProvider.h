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

/// A range of audio ids an object provides. Its two words say everything an audio id reads
/// of it: DataAddr is the range's first id (address in bits 0-14, output in bit 15, format in
/// bits 22-23, device number in bits 24-31), DataInfo its count (bits 0-15) and the kind of
/// providing object (bits 16-23).
class IAudioIDProvider : public IAudioAddr
{
public:
    virtual Bo_ns::IBlockObject* AsBlockObject() = 0;
    /// The kind of providing object (0 for an allocator).
    virtual std::uint32_t GetKind() const = 0;
    virtual std::uint32_t GetDataAddr() const = 0;
    virtual std::uint32_t GetDataInfo() const = 0;
};

}  // namespace Qvd_ns
