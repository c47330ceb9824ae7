#include <Components/QXMObjectEditor/Core/Container/EditClipboard.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingECContainer.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/AudioIDTables.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestLogicOwner.h>
#include <QXMQVData/TestSupport/TestSignals.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using Qvd_ns::TAudioIDCreationInfo;
using Qvlogic_ns::TEditControllerQVBOBase;

// The logic capacity of a device without constants of its own.
constexpr std::uint16_t PasteLogicCapacity = 4000;
// The device's ranges leave exactly one free logic block, 3900..3998: a block fits while the
// id behind it stays below the capacity.
constexpr std::uint16_t PasteLogicTaken = 3899;
constexpr std::uint16_t PasteLogicFree = PasteLogicCapacity - 2 - PasteLogicTaken;
// The device's own audio ranges take 0..0x6FFF of each side's 0x7FFF ids; the one free block
// of 0x0FFF ids holds a block of 0x0800 aligned to its count once and no more.
constexpr std::uint32_t PasteAudioTaken = 0x7000;
constexpr std::uint32_t PasteAudioBlock = 0x800;

/// The controller's container, which hands out the clipboard from the start.
class TPasteOwner : public Testing::TRecordingECContainer
{
public:
    explicit TPasteOwner(Bo_ns::IQXMEditClipboard& clipboard)
        : TRecordingECContainer("ECC-Paste")
    {
        Clipboard = &clipboard;
    }
};

/// A project controller whose context, once it is switched on, is the given place, as an
/// editor would give it.
class TPlacedController : public TEditControllerQVBOBase
{
public:
    TPlacedController(Qxm_ctrls::IQXMEC_Container* owner,
                      const Bo_ns::TQXMEditCtrlBaseInit* init,
                      Bo_ns::IBlockObject* place)
        : TEditControllerQVBOBase(owner, init)
    {
        FOnResolveContext = [place](Qxm_ctrls::IQXMEditController*, Qxm_ctrls::IQXMEditController*,
                                    Bo_ns::IBlockObject*& context) {
            context = place;
            return true;
        };
    }

    void SwitchOn() { SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit); }
};

/// A pasted object that provides one generic item id.
class TPastedGenericItem : public Testing::TTestLogicOwner, public Bo_ns::IItemIDProviding
{
public:
    TPastedGenericItem(Bo_ns::IBlockObject* parent, std::uint32_t id)
        : TTestLogicOwner(parent, id)
        , Provider(this, nullptr, nullptr, nullptr, nullptr)
    {}

    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return &Provider; }

    Bo_ns::TItemIDProvider Provider;
};

// Device 1 of a project with its logic and audio spaces nearly full, a controller on it whose
// container hands out the clipboard, and pasted objects that lie in no device, so that their
// own ranges take no room anywhere.
class QVBOBasePasteTest : public Testing::TQXMDataTest
{
protected:
    QVBOBasePasteTest()
    {
        Device.AllocProvider = &Device;
        Project.Devices[1] = &Device;
        (void)Occupant.AddRange(6, PasteLogicTaken);
        (void)Inputs.Provide(
            TAudioIDCreationInfo(Qvd_ns::AudioKindOutputFct, 3, PasteAudioTaken, false));
        (void)Outputs.Provide(
            TAudioIDCreationInfo(Qvd_ns::AudioKindOutputFct, 3, PasteAudioTaken, true));
    }
    ~QVBOBasePasteTest() override
    {
        (void)Owner.RemoveController(&Controller);
        Clipboard.Clear();
        // Children before their parents.
        while (!Pasted.empty())
            Pasted.pop_back();
    }

    /// A pasted object with logic ranges of the counts, on the clipboard.
    Testing::TTestLogicOwner& CopyLogics(const std::vector<std::uint16_t>& counts)
    {
        auto& owner = Keep(std::make_unique<Testing::TTestLogicOwner>(nullptr, NextID()));
        for (const std::uint16_t count : counts)
            (void)owner.AddRange(6, count);
        Copy(owner);
        return owner;
    }

    /// A pasted object with an input or output audio range of the count, on the clipboard.
    void CopySignals(std::uint32_t count, bool output)
    {
        auto& signals = Keep(std::make_unique<Testing::TTestSignals>(nullptr, NextID()));
        (void)signals.Provide(TAudioIDCreationInfo(Qvd_ns::AudioKindOutputFct, 3, count, output));
        Copy(signals);
    }

    void Copy(Qvd_ns::TQVObject& object)
    {
        Clipboard.AddObject(nullptr, Qxm_ctrls::ecaCopy, object.AsEditObject());
    }

    template <class T>
    T& Keep(std::unique_ptr<T> object)
    {
        T& kept = *object;
        Pasted.push_back(std::move(object));
        return kept;
    }

    std::uint32_t NextID() { return static_cast<std::uint32_t>(Pasted.size() + 1); }

    Testing::TTestProject Project;
    Testing::TTestDevice Device{1, Qvd_ns::IBaseDevice::KindFamily, &Project};
    Testing::TTestLogicOwner Occupant{&Device, 10};
    Testing::TTestSignals Inputs{&Device, 11};
    Testing::TTestSignals Outputs{&Device, 12};
    /// Where the paste goes.
    Qvd_ns::TQVObject Place{&Device, 20, false, 0};
    /// A place of the project outside every device.
    Qvd_ns::TQVObject Outside{&Project, 21, false, 0};
    std::vector<std::unique_ptr<Qvd_ns::TQVObject>> Pasted;
    Qxm_ctrls::TQXMEditClipboard Clipboard{nullptr, nullptr};
    TPasteOwner Owner{Clipboard};
    const Bo_ns::TQXMEditCtrlBaseInit Init;
    TPlacedController Controller{&Owner, &Init, &Place};
};

TEST_F(QVBOBasePasteTest, TheDeviceLeavesOneFreeBlockOfEachKind)
{
    ASSERT_EQ(Device.GetLogicCapacity(), PasteLogicCapacity);

    ASSERT_EQ(Occupant.Ranges.front()->GetBaseAddr(), 1u);
    ASSERT_EQ(Inputs.GetProvider(0)->GetFirstAddress(), 0u);
    ASSERT_EQ(Outputs.GetProvider(0)->GetFirstAddress(), 0u);
    ASSERT_EQ(Device.GetInputIDProvider()->GetCount(), 0x7FFFu);
    ASSERT_EQ(Device.GetOutputIDProvider()->GetCount(), 0x7FFFu);
}

TEST_F(QVBOBasePasteTest, LogicBlocksMustFitTheTargetDevice)
{
    struct TCase
    {
        const char* What;
        std::vector<std::vector<std::uint16_t>> Objects;  // the logic counts of each object
        bool Accepted;
    };
    const TCase cases[] = {
        {"a block as large as the free one", {{PasteLogicFree}}, true},
        {"a block larger than any free one", {{PasteLogicFree + 1}}, false},
        {"two blocks of one object that fit one behind the other", {{49, 50}}, true},
        {"two blocks of one object where the second finds no room after the first",
         {{50, 50}},
         false},
        {"blocks of two objects reserve apart", {{60}, {60}}, false},
        {"blocks of two objects that both fit", {{40}, {59}}, true},
        {"a refused block among fitting ones", {{10}, {PasteLogicFree}}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Clipboard.Clear();
        for (const std::vector<std::uint16_t>& counts : c.Objects)
            (void)CopyLogics(counts);
        EXPECT_EQ(Controller.CanAllocatePastedIDs(&Place), c.Accepted);
        EXPECT_EQ(Controller.CanPasteClipboard(&Place), c.Accepted);
        // The device itself is a place in it.
        EXPECT_EQ(Controller.CanAllocatePastedIDs(&Device), c.Accepted);
    }
    // Only the simulation took the blocks: the device's own allocations are what they were.
    EXPECT_EQ(Device.GetAllocatedLogicProviders().size(), 1u);
}

TEST_F(QVBOBasePasteTest, ARefusedPasteKeepsPasteDisabled)
{
    for (const bool fits : {false, true}) {
        SCOPED_TRACE(fits ? "fits" : "too large");
        Clipboard.Clear();
        (void)CopyLogics({fits ? PasteLogicFree : static_cast<std::uint16_t>(PasteLogicFree + 1)});
        // A controller of its own, so that its first look at the clipboard decides.
        TPlacedController controller(&Owner, &Init, &Place);
        controller.SwitchOn();
        ASSERT_EQ(controller.GetContext(), &Place);
        EXPECT_EQ(controller.UpdateClipboardState(), fits);
        EXPECT_EQ(Clipboard.GetCanPaste(&Place), fits);
        controller.SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
        (void)Owner.RemoveController(&controller);
    }
}

TEST_F(QVBOBasePasteTest, OutsideADeviceEverythingFits)
{
    (void)CopyLogics({PasteLogicFree + 1, PasteLogicCapacity});
    CopySignals(PasteAudioBlock, false);
    CopySignals(PasteAudioBlock, false);
    EXPECT_TRUE(Controller.CanAllocatePastedIDs(&Outside));
    EXPECT_TRUE(Controller.CanAllocatePastedIDs(&Project));
    EXPECT_TRUE(Controller.CanAllocatePastedIDs(nullptr));
    EXPECT_TRUE(Controller.CanPasteClipboard(&Outside));
    EXPECT_FALSE(Controller.CanAllocatePastedIDs(&Place));
}

TEST_F(QVBOBasePasteTest, AudioBlocksMustFitTheirSideOfTheDevice)
{
    struct TCase
    {
        const char* What;
        std::vector<bool> Outputs;  // one block each, an output block where true
        bool Accepted;
    };
    const TCase cases[] = {
        {"one input block", {false}, true},
        {"one output block", {true}, true},
        {"an input and an output block take a side each", {false, true}, true},
        {"two input blocks", {false, false}, false},
        {"two output blocks", {true, true}, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Clipboard.Clear();
        for (const bool output : c.Outputs)
            CopySignals(PasteAudioBlock, output);
        EXPECT_EQ(Controller.CanAllocatePastedIDs(&Place), c.Accepted);
    }
    Clipboard.Clear();
    CopySignals(PasteAudioBlock * 2, false);
    EXPECT_FALSE(Controller.CanAllocatePastedIDs(&Place));
}

TEST_F(QVBOBasePasteTest, GenericItemIDsNeverRefuse)
{
    // Every logic id of the device is taken, but generic ids live in no device space.
    (void)Occupant.AddRange(6, PasteLogicFree);
    ASSERT_EQ(Occupant.Ranges.back()->GetBaseAddr(), PasteLogicTaken + 1);
    auto& first = Keep(std::make_unique<TPastedGenericItem>(nullptr, 1));
    auto& child = Keep(std::make_unique<TPastedGenericItem>(&first, 2));
    (void)child;
    Copy(first);
    Copy(Keep(std::make_unique<TPastedGenericItem>(nullptr, 3)));
    EXPECT_TRUE(Controller.CanAllocatePastedIDs(&Place));
    EXPECT_TRUE(Controller.CanPasteClipboard(&Place));

    // A logic block among them still counts.
    (void)first.AddRange(6, 1);
    EXPECT_FALSE(Controller.CanAllocatePastedIDs(&Place));
}

TEST_F(QVBOBasePasteTest, AnEmptyClipboardPastesNothing)
{
    EXPECT_FALSE(Controller.CanPasteClipboard(&Place));
    EXPECT_FALSE(Controller.CanPasteClipboard(&Outside));
    Controller.SwitchOn();
    ASSERT_EQ(Controller.GetContext(), &Place);
    EXPECT_FALSE(Controller.UpdateClipboardState());
}

}  // namespace
