#pragma once

#include <Platform/Text/UString.h>
#include <QXMInstaller/InstallerDataSet.h>

#include <cstddef>
#include <cstdint>
#include <span>

namespace Bo_ns {
struct TBlockFilterVersion;
}

namespace Inst_ns {

class IQXMInstallerDB
{
public:
    virtual ~IQXMInstallerDB() = default;

    /// Fills the data set from an XML install configuration; throws on failure.
    virtual void ImportConfig(const Platform::UString& path) = 0;
    /// Writes the data set as a container file; false, with nothing written, when the filter
    /// failed.
    virtual bool SaveToFile(const Platform::UString& path) = 0;
    /// Reads the program's own container (resource type 10, name 256); without one the data
    /// set stays empty. A container that fails its checks leaves it empty and throws
    /// EQXMInstallDataLoadErr.
    virtual void LoadFromResource() = 0;
    virtual void Clear() = 0;
    virtual IQXMInstallerDataSet& GetDataSet() = 0;
    /// The items' source paths, sorted without regard to case, each once, one a line.
    virtual Platform::UString GetSourceFileList() = 0;
};

/// The support-file container in memory: one data set read from or written as an "IST"
/// block stream.
class TQXMInstallerDB : public IQXMInstallerDB
{
public:
    static constexpr char16_t FileTag[] = u"IST";
    /// With the CRC-32 trailer and wide texts.
    static constexpr std::uint16_t FilterFlags = 66;

    TQXMInstallerDB();
    ~TQXMInstallerDB() override;

    void ImportConfig(const Platform::UString& path) override;
    bool SaveToFile(const Platform::UString& path) override;
    void LoadFromResource() override;
    /// LoadFromResource of the given bytes.
    void LoadFromResourceBytes(std::span<const std::byte> bytes);
    void Clear() override;
    IQXMInstallerDataSet& GetDataSet() override { return FDataSet; }
    Platform::UString GetSourceFileList() override;

    /// Reads a container from the bytes; a container that fails its header, versions or
    /// trailer leaves the data set empty. True when it was read whole.
    bool LoadFromBytes(std::span<const std::byte> bytes);
    /// The container's bytes with the write time given; empty when the filter failed.
    std::vector<std::uint8_t> SaveToBytes(std::uint32_t writeTime);

    TQXMInstallerDataSet& GetInstallerDataSet() { return FDataSet; }
    /// The version record every container is read and written with.
    static const Bo_ns::TBlockFilterVersion& ContainerVersion();

private:
    TQXMInstallerDataSet FDataSet;
};

}  // namespace Inst_ns
