#pragma once

#include <QXMData/Filters/BlockStream.h>
#include <QXMQVData/Objects/QVObject.h>

#include <cstdint>

namespace Qvd_ns {

class IQVDataHWInfo
{
public:
    virtual ~IQVDataHWInfo() = default;

    virtual IQVObject* AsQVO() = 0;
    /// The copy of the bound data set's image, as the database reads and writes it.
    virtual Bo_ns::TBlockStream& GetDataSet() = 0;
    virtual std::uint32_t GetProjectHWInfoVersion() const = 0;
    virtual bool SetProjectHWInfoVersion(std::uint32_t version) = 0;
};

/// A project's binding to one data set of the hardware database: the version the project is
/// built against, the version it declined, and a copy of the data set that a database lacking
/// it loads.
class TQVDataHWInfo : public TQVObject, public IQVDataHWInfo
{
public:
    QXM_BLOCK_CLASS_NAME("Qvd_ns::TQVDataHWInfo")

    /// "Internal hardware database is not compatible with the file".
    static constexpr std::uint16_t ResultNewerThanDatabase = 1009;
    static constexpr std::uint32_t LoadFailedMessageID = 0x20000000;

    TQVDataHWInfo(Bo_ns::IBlockObject* parent, std::uint32_t id);
    ~TQVDataHWInfo() override;

    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** classInfo);

    /// Reading loads the copy into the database when it lacks the version; writing stores
    /// the copy only in a project file.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// "HWInfoDataBase".
    Platform::UString GetInfoText() const override;
    bool GetSearchProperties(Bo_ns::TObjectsList& /*list*/) override { return false; }

    IQVObject* AsQVO() override { return this; }
    Bo_ns::TBlockStream& GetDataSet() override { return FDataSet; }
    std::uint32_t GetProjectHWInfoVersion() const override { return FProjectHWInfoVersion; }
    /// False, with nothing changed, for the current version; otherwise the current version
    /// becomes the declined one and the refresh flag is set.
    bool SetProjectHWInfoVersion(std::uint32_t version) override;

    std::uint32_t GetDeclinedHWInfoVersion() const { return FDeclinedHWInfoVersion; }
    bool NeedsRefresh() const { return FRefresh; }
    /// Makes the bound data set the active one when the database holds it, registering the
    /// project's value types again when that changed the active data set; false when the
    /// database lacks it.
    bool SelectBoundDataSet();

private:
    void Read(Bo_ns::TBlockFilter*& filter);
    void Write(Bo_ns::TBlockFilter*& filter);
    void DoValues(Bo_ns::TBlockFilter*& filter);
    /// Loads the copy as a new data set; false, with no data set left, when it does not load.
    bool LoadCopy(Bo_ns::TBlockFilter& filter);
    void SelectAndRegister(std::uint32_t version);

    Bo_ns::TBlockStream FDataSet;
    std::uint32_t FProjectHWInfoVersion = 0;
    std::uint32_t FDeclinedHWInfoVersion = 0;
    bool FRefresh = false;
};

}  // namespace Qvd_ns
