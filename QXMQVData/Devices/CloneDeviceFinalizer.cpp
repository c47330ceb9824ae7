/*
 * Generates clone configurations by loading a cached image of the draft into a scratch device,
 * which then takes the clone's number for a while. CloneDrafts walks the pending ids, refreshes
 * the draft's image when its change time moved, skips clones that are current and hands the others
 * to GenerateClone. Small scope objects hold the borrowed numbers, the suspended id checks and the
 * scratch device, so their destructors undo each step when an exception passes. The images and
 * change times outlive a run and decide what the next one has to do.
 */
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/BlockStream.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/CloneDeviceConfig.h>
#include <QXMQVData/Devices/CloneDeviceFinalizer.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Progress/OPMRunable.h>

#include <utility>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t CloningText[] = u"Cloning devices...";
constexpr char16_t NothingTodoText[] = u"Nothing todo...";
constexpr char16_t CloningCloneText[] = u"Cloning '%s' as '%s'";
constexpr char16_t LastChangeName[] = u"LastChange";
constexpr std::int32_t InnerSteps = 2;
constexpr std::uint32_t ResultLogFlags = Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelInfo;

std::uint32_t LastChangeOf(TBaseDevice& device)
{
    return device.GetPropValue<unsigned int>(LastChangeName, false);
}

// Null stands for a missing list, an unknown id and an element that is no TBaseDevice alike, so
// callers need one test.
TBaseDevice* DeviceAt(IBOBaseVector* devices, std::uint32_t id)
{
    return devices ? dynamic_cast<TBaseDevice*>(devices->GetByID(id)) : nullptr;
}

// Gives a device a working number and, unless it is kept or restored before, its own number
// back when it goes, also when an exception leaves the generation.
class TDeviceNumberScope
{
public:
    TDeviceNumberScope(TBaseDevice& device, std::uint32_t working, std::uint32_t back)
        : FDevice(&device)
        , FBack(back)
    {
        (void)FDevice->GetDeviceIDProvider().SetID(working);
    }
    ~TDeviceNumberScope() { Restore(); }
    TDeviceNumberScope(const TDeviceNumberScope&) = delete;
    TDeviceNumberScope& operator=(const TDeviceNumberScope&) = delete;

    void Restore()
    {
        // The pointer is cleared as it is read, so the number goes back at most once: after
        // Restore or Keep the destructor does nothing.
        if (TBaseDevice* device = std::exchange(FDevice, nullptr))
            (void)device->GetDeviceIDProvider().SetID(FBack);
    }
    /// The device keeps the working number.
    void Keep() { FDevice = nullptr; }

private:
    TBaseDevice* FDevice;
    std::uint32_t FBack;
};

// Suspends the project's item-id checks until it is resumed or goes.
class TNoIDCheckScope
{
public:
    // A null register is accepted and makes the whole scope do nothing.
    explicit TNoIDCheckScope(TItemRegister* itemRegister)
        : FRegister(itemRegister)
    {
        if (FRegister)
            FRegister->SetNoIDCheck(true);
    }
    ~TNoIDCheckScope() { Resume(); }
    TNoIDCheckScope(const TNoIDCheckScope&) = delete;
    TNoIDCheckScope& operator=(const TNoIDCheckScope&) = delete;

    void Resume()
    {
        if (TItemRegister* itemRegister = std::exchange(FRegister, nullptr))
            itemRegister->SetNoIDCheck(false);
    }

private:
    TItemRegister* FRegister;
};

// The family device that a run loads the drafts into. It is made on first use and deleted
// from the family list when the run ends, unless a replacing generation turned it into the
// clone's successor.
class TScratchDevice
{
public:
    explicit TScratchDevice(IQVProject& project)
        : FProject(project)
    {}
    ~TScratchDevice()
    {
        // There is nothing to delete when no clone needed generating, or after Forget handed the
        // device over to the family list.
        if (IBlockObject* device = std::exchange(FDevice, nullptr))
            FProject.GetNetDevices()->DeleteElem(device);
    }
    TScratchDevice(const TScratchDevice&) = delete;
    TScratchDevice& operator=(const TScratchDevice&) = delete;

    TBaseDevice* Get() const { return dynamic_cast<TBaseDevice*>(FDevice); }
    /// Makes the device when there is none; it waits at its number unless another device
    /// holds that, which every generation of the run then finds.
    TBaseDevice* Provide()
    {
        if (FDevice)
            return Get();
        IBOBaseVector* devices = FProject.GetNetDevices();
        // The element is kept as inserted, even if Get finds it is no TBaseDevice, so the
        // destructor still removes it from the list.
        FDevice = devices ? devices->Insert(END) : nullptr;
        TBaseDevice* device = Get();
        // After a replacing generation the former scratch device has left 125 for the clone's
        // number, so the next one can take it.
        if (device && !DeviceAt(FProject.GetAllDevices(), TCloneDeviceFinalizer::ScratchNumber))
            (void)device->GetDeviceIDProvider().SetID(TCloneDeviceFinalizer::ScratchNumber);
        return device;
    }
    /// The device stays in the family list; the next clone gets a new one.
    void Forget() { FDevice = nullptr; }

private:
    IQVProject& FProject;
    IBlockObject* FDevice = nullptr;
};

// The working numbers must be the scratch device's and free for the clone, or two devices
// would share one number; the device that holds one is named in the log.
bool WorkingNumbersFree(IQVProject& project, TBaseDevice& clone, TBaseDevice& scratch)
{
    IBOBaseVector* devices = project.GetAllDevices();
    const auto heldByOther = [&](std::uint32_t number, const TBaseDevice* allowed) {
        // A free number and one held by the expected device both pass. The scratch device normally
        // holds 125 already, while the clone takes 126 only after this check.
        TBaseDevice* holder = DeviceAt(devices, number);
        if (!holder || holder == allowed)
            return false;
        Qxminfo_ns::LogMessage(ResultLogFlags,
                               u"Cloning '%s' failed: device number %u is held by '%s'",
                               clone.GetLabel(), number, holder->GetLabel());
        return true;
    };
    return !heldByOther(TCloneDeviceFinalizer::ScratchNumber, &scratch)
           && !heldByOther(TCloneDeviceFinalizer::CloneWorkNumber, &clone);
}

// Takes the draft's image for its change time. An image that could not be written is
// dropped with its time, so that no clone counts as current from it and the next run tries
// again.
bool Capture(TBaseDevice& draft, TMemoryStreamObject& entry, std::uint32_t draftChangeTime)
{
    Platform::TMemoryStream& image = entry.GetImage();
    // The old image goes first, so a shorter new one can't keep a tail of old bytes.
    image.SetSize(0);
    image.SetPosition(0);
    if (!IsFilterSuccess(draft.SaveToStream(image, &ProjectDataVersion()))) {
        image.SetSize(0);
        entry.SetTime(TMemoryStreamObject::DraftChangeTime, 0);
        Qxminfo_ns::LogMessage(ResultLogFlags, u"Cloning: the image of '%s' could not be taken",
                               draft.GetLabel());
        return false;
    }
    entry.SetTime(TMemoryStreamObject::DraftChangeTime, draftChangeTime);
    return true;
}

// Loads the draft's image into the scratch device and lets it generate the clone's
// configuration under the clone's identity; answers whether the configuration was made.
bool GenerateClone(IQVProject& project,
                   TBaseDevice& clone,
                   TBaseDevice& draft,
                   TMemoryStreamObject& entry,
                   TScratchDevice& scratchDevice,
                   bool replace)
{
    Qxminfo_ns::TOPMRunable inner;
    const Qxminfo_ns::TOPMRunableScope innerScope(inner);
    inner.Begin(Platform::Format(CloningCloneText, draft.GetLabel(), clone.GetLabel()), InnerSteps);
    TBaseDevice* scratch = scratchDevice.Provide();
    ICloneConfig* config = clone.GetCloneConfig();
    // This test comes before any number is changed, so the early return has nothing to undo.
    if (!scratch || !config || !WorkingNumbersFree(project, clone, *scratch)) {
        inner.End(false);
        return false;
    }
    // Read before the clone moves to 126, because it is both the number the scratch device borrows
    // and the one the clone returns to.
    const std::uint32_t cloneID = clone.GetID();
    // For a clone numbered 7 the clone goes from 7 to 126 here, and further down the scratch
    // device goes from 125 to 7. The clone must leave first, or both would hold 7.
    TDeviceNumberScope cloneNumber(clone, TCloneDeviceFinalizer::CloneWorkNumber, cloneID);
    TNoIDCheckScope checks(project.AsIR());

    // The position is at the end after a capture or an earlier load; another clone of the same
    // draft reads the same image from the start.
    entry.GetImage().SetPosition(0);
    const TBlockFilterVersion& version = ProjectDataVersion();
    bool generated = IsFilterSuccess(scratch->LoadFromStream(entry.GetImage(), &version));
    // Loading brought in the draft's label, so the clone's is set afterwards; a clone without a
    // label text of its own passes on its name.
    const Platform::UString& ownLabel = clone.GetLabelValue()->GetText();
    (void)scratch->SetLabel(ownLabel.empty() ? clone.GetName() : ownLabel);
    const std::uint32_t cloneChangeTime = LastChangeOf(clone);
    (void)scratch->SetPropValue(LastChangeName, cloneChangeTime);
    (void)scratch->SetPropValue(u"SendLogicControl", 0u);
    inner.Step(1);

    TDeviceNumberScope scratchNumber(*scratch, cloneID, TCloneDeviceFinalizer::ScratchNumber);
    Platform::TMemoryStream& output = config->GetConfigStream().GetStream();
    // Emptied before the load result is looked at, so a failed load leaves no bytes of an earlier
    // generation behind.
    output.SetSize(0);
    output.SetPosition(0);
    // A scratch device that failed to load is not asked to generate.
    generated = generated && scratch->GenerateConfig(output, {}, nullptr);
    // Only a successful generation records the two times that CloneDrafts compares on the next
    // run.
    if (generated) {
        (void)config->AsQVO()->AsPropertyManager()->SetPropValue(
            u"DraftChangeTime", entry.GetTime(TMemoryStreamObject::DraftChangeTime));
        entry.SetTime(TMemoryStreamObject::CloneChangeTime, cloneChangeTime);
    }
    inner.Step(1);
    // At this point the scratch device holds the clone's number and the clone holds 126, so the
    // two are distinct when checking starts again.
    checks.Resume();
    if (replace && generated) {
        // The scratch device becomes the successor under the clone's number. Both scopes must let
        // go before the delete: otherwise the successor would lose that number, and cloneNumber's
        // destructor would reach into the deleted clone. The config pointer must not be used after
        // the delete either.
        scratchNumber.Keep();
        cloneNumber.Keep();
        scratchDevice.Forget();
        project.GetCloneDevices()->DeleteElem(&clone);
    } else {
        // The reverse of the way in: the scratch device goes from 7 back to 125 first, which frees
        // 7 for the clone.
        scratchNumber.Restore();
        cloneNumber.Restore();
    }
    inner.End(generated);
    return generated;
}

}  // namespace

// The image exists from the start, as GetImage dereferences it without a test.
TMemoryStreamObject::TMemoryStreamObject()
    : FImage(std::make_unique<Platform::TMemoryStream>())
{}

TMemoryStreamObject::TMemoryStreamObject(const TMemoryStreamObject& other)
    : FImage(std::make_unique<Platform::TMemoryStream>())
    , FDraftChangeTime(other.FDraftChangeTime)
    , FCloneChangeTime(other.FCloneChangeTime)
{
    const std::span<const std::uint8_t> bytes = other.FImage->Bytes();
    (void)FImage->Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    // Writing leaves the position at the end; the copy starts at 0 whatever the position of the
    // source was.
    FImage->SetPosition(0);
}

TMemoryStreamObject& TMemoryStreamObject::operator=(const TMemoryStreamObject& other)
{
    if (this != &other) {
        // The bytes are copied before anything here changes, so an exception leaves the entry as
        // it was; the old image goes with the local copy.
        TMemoryStreamObject copy(other);
        std::swap(FImage, copy.FImage);
        FDraftChangeTime = other.FDraftChangeTime;
        FCloneChangeTime = other.FCloneChangeTime;
    }
    return *this;
}

TMemoryStreamObject::~TMemoryStreamObject() = default;

std::uint32_t TMemoryStreamObject::GetTime(int which) const
{
    // Any selector other than CloneChangeTime means the draft's time, here and in SetTime.
    return which == CloneChangeTime ? FCloneChangeTime : FDraftChangeTime;
}

void TMemoryStreamObject::SetTime(int which, std::uint32_t time)
{
    (which == CloneChangeTime ? FCloneChangeTime : FDraftChangeTime) = time;
}

TCloneDeviceFinalizer::TCloneDeviceFinalizer(IQVProject* project)
    : FProject(project)
    , FData(std::make_unique<TCloneFinalizerData>())
{}

TCloneDeviceFinalizer::~TCloneDeviceFinalizer() = default;

void TCloneDeviceFinalizer::ClearPending()
{
    FData->Pending.clear();
}

bool TCloneDeviceFinalizer::SetPending(std::uint32_t cloneID, bool add)
{
    // Removal looks up neither project nor clone, so the id of a deleted clone can still be taken
    // out.
    if (!add)
        return FData->Pending.erase(cloneID) != 0;
    IBOBaseVector* clones = FProject ? FProject->GetCloneDevices() : nullptr;
    IBlockObject* element = clones ? clones->GetByID(cloneID) : nullptr;
    if (!element || !IBlockObject::IsBlockObject(element, "TCloneDeviceFinalizer::SetPending"))
        return false;
    auto* clone = dynamic_cast<IBaseDevice*>(element);
    if (!clone || clone->DeviceKind() != IBaseDevice::KindClone)
        return false;
    (void)FData->Pending.insert(cloneID);
    // Adding an id that is already pending answers true as well; it stays in the set once.
    return true;
}

std::uint32_t TCloneDeviceFinalizer::CloneDrafts(bool replace)
{
    Qxminfo_ns::TOPMRunable outer;
    const Qxminfo_ns::TOPMRunableScope outerScope(outer);
    outer.Begin(CloningText, static_cast<std::int32_t>(FData->Pending.size()));
    if (FData->Pending.empty())
        outer.SetDetailText(NothingTodoText);
    std::uint32_t count = 0;
    if (FProject) {
        // One scratch device serves the run and is removed at the end of this block, before the
        // outer progress ends.
        TScratchDevice scratch(*FProject);
        for (const std::uint32_t id : FData->Pending) {
            TBaseDevice* clone = DeviceAt(FProject->GetCloneDevices(), id);
            // A pending id without a clone is passed over and not counted, which makes the run end
            // as unsuccessful.
            if (!clone)
                continue;
            auto* config = dynamic_cast<TCloneDeviceConfig*>(clone->GetCloneConfig());
            auto* draft = config ? dynamic_cast<TBaseDevice*>(config->GetDraft()) : nullptr;
            if (!draft) {
                outer.AddInfo(u"Clone " + clone->GetLabel() + u" has no Draft");
                continue;
            }
            // The first use of a draft creates an entry with an empty image and both times 0.
            TMemoryStreamObject& entry = FData->Images[draft->GetID()];
            const std::uint32_t draftChangeTime = LastChangeOf(*draft);
            if (draftChangeTime != entry.GetTime(TMemoryStreamObject::DraftChangeTime)
                && !Capture(*draft, entry, draftChangeTime))
                continue;
            // Both sides must be unchanged. With the draft at 50 and the clone at 30, a generation
            // stores 50 in the record and 30 in the entry, and the next run finds the clone
            // current while it still reports 30. Once the draft moves to 51, the new capture sets
            // the entry to 51, the record still says 50, and the clone is generated again.
            const bool current =
                config->GetDraftChangeTime() == entry.GetTime(TMemoryStreamObject::DraftChangeTime)
                && LastChangeOf(*clone) == entry.GetTime(TMemoryStreamObject::CloneChangeTime);
            if (current || GenerateClone(*FProject, *clone, *draft, entry, scratch, replace))
                ++count;
        }
    }
    // An empty pending set compares 0 with 0 and ends as a success.
    outer.End(count == FData->Pending.size());
    return count;
}

}  // namespace Qvd_ns
