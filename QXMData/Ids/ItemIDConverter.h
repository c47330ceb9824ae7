#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {

class IBlockObject;
class IQXMProperty;
class TBlockFilter;
class IDataUpgradeInfo;

// Converter modes: how an item ID is stored in a data version.
constexpr std::uint8_t icmUInt = 0;       // 4 bytes (not used by the built-in converters)
constexpr std::uint8_t icmByte = 1;       // 1 byte
constexpr std::uint8_t icmWord = 2;       // 2 bytes
constexpr std::uint8_t icmUInt32 = 3;     // 4 bytes
constexpr std::uint8_t icmNotStored = 4;  // the value is not stored

/// How the stored width of an item ID changes between data versions.
class IItemIDConverter
{
public:
    virtual ~IItemIDConverter() = default;
    virtual std::uint8_t GetMode(const TBlockFilter* filter, const IBlockObject* owner) const = 0;
    /// The stored size in bytes of the mode.
    virtual std::uint32_t GetSize(const TBlockFilter* filter, const IBlockObject* owner) const = 0;
    /// The value in the form used now.
    virtual std::uint32_t ConvertID(const TBlockFilter* filter,
                                    const IBlockObject* owner,
                                    const std::uint32_t* value) const = 0;
    /// Rewrites an upgraded property's value for the data versions the converter covers.
    virtual void ConvertHook(const IDataUpgradeInfo& info, IQXMProperty* property) const = 0;
    /// Aspects 0 and 1: the size; 2: "No modification"; 3: "No transformation"; others empty.
    virtual Platform::UString GetText(std::int32_t aspect) const = 0;
};

/// A converter of one mode whatever the data version.
class TItemIDConverter : public IItemIDConverter
{
public:
    explicit TItemIDConverter(std::uint8_t mode)
        : FMode(mode)
    {}

    std::uint8_t GetMode(const TBlockFilter* filter, const IBlockObject* owner) const override;
    std::uint32_t GetSize(const TBlockFilter* filter, const IBlockObject* owner) const override;
    std::uint32_t ConvertID(const TBlockFilter* filter,
                            const IBlockObject* owner,
                            const std::uint32_t* value) const override;
    void ConvertHook(const IDataUpgradeInfo& /*info*/, IQXMProperty* /*property*/) const override {}
    Platform::UString GetText(std::int32_t aspect) const override;

    /// The stored size of a mode; 0 for an unknown one.
    static std::uint32_t SizeOfMode(std::uint8_t mode);

private:
    std::uint8_t FMode;
};

}  // namespace Bo_ns
