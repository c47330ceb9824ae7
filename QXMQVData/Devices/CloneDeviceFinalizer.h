#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>

namespace Platform {
class TMemoryStream;
}

namespace Qvd_ns {

class IQVProject;

/// The project's service that generates the configurations of its clone devices from their
/// drafts.
class ICloneDeviceFinalizer
{
public:
    virtual ~ICloneDeviceFinalizer() = default;

    /// Empties the pending set; the images of the drafts stay.
    virtual void ClearPending() = 0;
    /// add: the clone device of that id joins the pending set, when it is a live clone of
    /// the project's clone list; answers whether it was accepted. Otherwise the id leaves
    /// the set; answers whether it was there.
    virtual bool SetPending(std::uint32_t cloneID, bool add) = 0;
    /// Generates the configuration of every pending clone that is not current; answers how
    /// many were handled (generated or current). replace turns each generated clone into a
    /// family device of its own.
    virtual std::uint32_t CloneDrafts(bool replace) = 0;
};

/// One draft's entry of the image cache: the draft as it was captured, its "LastChange" then,
/// and the "LastChange" of the clone last generated from it. Both times start at 0.
class TMemoryStreamObject
{
public:
    /// Selects one of the two times.
    static constexpr int DraftChangeTime = 0;
    static constexpr int CloneChangeTime = 1;

    TMemoryStreamObject();
    /// The copy holds a copy of the whole image.
    TMemoryStreamObject(const TMemoryStreamObject& other);
    TMemoryStreamObject& operator=(const TMemoryStreamObject& other);
    ~TMemoryStreamObject();

    Platform::TMemoryStream& GetImage() { return *FImage; }
    const Platform::TMemoryStream& GetImage() const { return *FImage; }
    std::uint32_t GetTime(int which) const;
    void SetTime(int which, std::uint32_t time);

private:
    std::unique_ptr<Platform::TMemoryStream> FImage;
    std::uint32_t FDraftChangeTime = 0;
    std::uint32_t FCloneChangeTime = 0;
};

/// What the finalizer keeps between runs.
struct TCloneFinalizerData
{
    /// By the draft's block id; never emptied while the project is open, so an unchanged
    /// draft is captured once.
    std::map<std::uint32_t, TMemoryStreamObject> Images;
    /// The clone ids of the next run, in ascending order.
    std::set<std::uint32_t> Pending;
};

/// The clone finalizer a project makes for itself. A run loads each draft's image into a
/// scratch family device, gives it the clone's number, name and change time and lets it
/// generate its configuration into the clone's record; the scratch device never outlives the
/// run, and every way out of a generation gives the devices their numbers back and resumes
/// the project's id checks.
class TCloneDeviceFinalizer : public ICloneDeviceFinalizer
{
public:
    /// The number the scratch device waits at, and the clone's while it is generated.
    static constexpr std::uint32_t ScratchNumber = 125;
    static constexpr std::uint32_t CloneWorkNumber = 126;

    explicit TCloneDeviceFinalizer(IQVProject* project);
    ~TCloneDeviceFinalizer() override;

    void ClearPending() override;
    bool SetPending(std::uint32_t cloneID, bool add) override;
    std::uint32_t CloneDrafts(bool replace) override;

    const TCloneFinalizerData& GetData() const { return *FData; }

private:
    IQVProject* FProject;
    std::unique_ptr<TCloneFinalizerData> FData;
};

}  // namespace Qvd_ns
