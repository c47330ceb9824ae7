#pragma once

#include <cstdint>

namespace Bo_ns {

/// Why values are brought up to date, and between which data versions (0xMMmmpprr: major,
/// minor, patch, release).
class IDataUpgradeInfo
{
public:
    virtual ~IDataUpgradeInfo() = default;
    /// 0: the object has just been read from a stream; 1: an explicit version upgrade.
    virtual std::int32_t GetKind() const = 0;
    virtual std::uint32_t GetFromVersion() const = 0;
    virtual std::uint32_t GetToVersion() const = 0;
};

/// Upgrade information made on the stack for one upgrade.
class TDataUpgradeInfo final : public IDataUpgradeInfo
{
public:
    static constexpr std::int32_t ukRead = 0;
    static constexpr std::int32_t ukVersion = 1;

    TDataUpgradeInfo(std::int32_t kind, std::uint32_t fromVersion, std::uint32_t toVersion)
        : FKind(kind)
        , FFromVersion(fromVersion)
        , FToVersion(toVersion)
    {}

    std::int32_t GetKind() const override { return FKind; }
    std::uint32_t GetFromVersion() const override { return FFromVersion; }
    std::uint32_t GetToVersion() const override { return FToVersion; }

private:
    std::int32_t FKind;
    std::uint32_t FFromVersion;
    std::uint32_t FToVersion;
};

}  // namespace Bo_ns
