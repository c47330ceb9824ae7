#pragma once

// A new project in a process with the project classes registered, a hardware database of
// two data sets, a fixed clock, a chosen display name and a seeded random engine; and the
// 32-bit filter to write and read it with.

#include <Platform/Base/TimeSource.h>
#include <Platform/Text/UString.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/TestSupport/FixtureXML.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace Hwinfo_ns {
class THWInfoDBImpl;
}

namespace Platform {
class TMemoryStream;
class TMessageWindow;
}  // namespace Platform

namespace Qxmutil_ns {
class TQXMAppBase;
}

namespace Qvd_ns {
class IBaseDevice;
}  // namespace Qvd_ns

namespace Testing {

using TBytes = std::vector<std::uint8_t>;

// A project manager whose open-in-progress flag the test sets.
class TFakeProjectManager : public Qvd_ns::TQVProjectManager
{
public:
    TFakeProjectManager()
        : TQVProjectManager(false)
    {}
    bool IsOpenInProgress() const override { return OpenInProgress; }
    Platform::UString GetProjectName() const override { return ProjectName; }

    bool OpenInProgress = false;
    Platform::UString ProjectName = u"/p/a.qp8";
};

/// Records the states the project manager announces, in order.
struct TManagerStates
{
    void OnState(Qvd_ns::IQVProjectManager* /*manager*/, std::int32_t state)
    {
        Seen.push_back(state);
    }
    std::vector<std::int32_t> Seen;
};

class ProjectFixture : public TQXMDataTest
{
protected:
    static constexpr std::uint32_t OlderDataSet = 0x08010000;
    static constexpr std::uint32_t NewestDataSet = 0x08020200;
    /// 2023-11-14 22:13:20 UTC.
    static constexpr std::int64_t Now = 1'700'000'000;

    ProjectFixture();
    ~ProjectFixture() override;

    /// A new project whose ProjectID comes from an engine of the seed.
    std::unique_ptr<Qvd_ns::TQVProject> NewProject(std::uint32_t seed = 1,
                                                   Qvd_ns::IQVProjectManager* manager = nullptr);
    /// Deletes the sum buses a new mixer gave the device: the fixture's data sets hold no core
    /// part to allow bus types and formats, so a device read back would refuse their values.
    static void DropSumBuses(Qvd_ns::IBaseDevice* device);
    /// Makes the data set of the version anew from the XML text, whose "VERSION" stands for
    /// the version; throws when the import fails.
    void ImportDataSet(std::uint32_t version, std::string text);
    /// Makes both data sets anew from the XML text, each with the serial protocol a new
    /// device's value type offers, the older one active.
    void ImportDataSets(const std::string& text);
    /// The object as the top-level block "QP8A" of the 32-bit filter with a header, the
    /// filter carrying the flags and the data version.
    TBytes Write(Bo_ns::IBlockObject& object,
                 std::uint16_t flags = 0,
                 std::uint32_t dataVersion = 0x08020000);
    /// Reads the object from bytes of Write with the same flags.
    Bo_ns::TFilterResult
    Read(const TBytes& bytes, Bo_ns::IBlockObject& object, std::uint16_t flags = 0);

    /// The trace log from the debug level of the general, the message and the profiling
    /// categories on.
    TCapturedFormatter Log{u"-debug:0x402105"};
    Hwinfo_ns::THWInfoDBImpl* Database = nullptr;
    Platform::TManualTimeSource Clock{0, Now * 1'000'000};
    /// What the system answers for the display name; none when empty.
    Platform::UString DisplayName = u"Ann Editor";
};

/// While it lives, a repair walk (FixData) of a project object fails: the window that hears of
/// its repairs for the application calls the raise, which throws. Counts the repairs heard.
class TFailingRepairs
{
public:
    explicit TFailingRepairs(std::function<void()> raise);
    ~TFailingRepairs();
    TFailingRepairs(const TFailingRepairs&) = delete;
    TFailingRepairs& operator=(const TFailingRepairs&) = delete;

    int Heard = 0;

private:
    std::unique_ptr<Qxmutil_ns::TQXMAppBase> FApp;
    std::unique_ptr<Platform::TMessageWindow> FWindow;
};

/// Every regular file below the folder by its name relative to it ("/" separated), with its
/// content; empty when the folder is missing.
std::map<std::string, std::string> FilesIn(const std::string& folder);

/// The name of the test folder's entry.
Platform::UString InTestFolder(const std::string& name);

/// One save under the fault sweep: whether it went through, whether the fault struck, and
/// the operation, n and errno for messages.
struct TFaultSweepStep
{
    bool Saved = false;
    bool Struck = false;
    std::string Where;
};

/// For each operation of the fault hook (open, write, fsync, rename) and each of EIO and
/// ENOSPC: for n = 1, 2, ... prepare runs, the n-th such operation is made to fail, save runs
/// and check sees the step, until a save that the fault did not strike, which must go
/// through. Each operation and errno must make at least one save fail.
void SweepIoFaults(const std::function<void()>& prepare,
                   const std::function<bool()>& save,
                   const std::function<void(const TFaultSweepStep&)>& check);

/// The filters a project file is written with.
enum class TWriter
{
    Big,
    Bin32,
    Xml
};

/// Writes the object under the magic with the writer's filter, into the stream from its
/// position: the binary filters with the flags, the XML filter with none.
Bo_ns::TFilterResult WriteWith(TWriter writer,
                               Platform::TMemoryStream& stream,
                               const char16_t* magic,
                               Bo_ns::IBlockObject* object,
                               Bo_ns::TBlockFilterVersion& version,
                               std::uint16_t flags);

/// The ids of the blocks directly inside the top block of 32-bit bytes written without a
/// header (each block: id, option and size in 4 big-endian bytes each, then its content).
std::vector<std::uint32_t> TopLevelBlockIDs(const TBytes& bytes);

}  // namespace Testing
