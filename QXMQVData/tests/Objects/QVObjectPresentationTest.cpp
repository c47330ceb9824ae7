/*
 * Checks which object GetPresentationParent names as the place where a child is shown. For a child
 * of a virtual mixer the four views of that mixer are tried in order, and the first one that has a
 * node and targets the child's real parent supplies that node. If none fits, an IO unit goes to
 * its container or a unit collection, and another child goes to the mixer itself. An object
 * without a reachable mixer is shown under its real parent. The fixture builds one device with
 * such a mixer, and the tests change the views, the unit kind or the mixer number.
 */
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <QXMQVData/TestSupport/TestRedirector.h>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

using namespace Qvd_ns;
using Bo_ns::IBlockObject;

// It is a project object and a mixer at once, so AsBO can return the very object that the tests
// expect as the presenting parent.
class TFakeMixer : public TQVObject, public IVirtualMixer
{
public:
    explicit TFakeMixer(IBlockObject* parent)
        : TQVObject(parent, 1, false, 0)
    {}
    IBlockObject* AsBO() override { return this; }
    IQVRedirector* GetFaderChannels() override { return &Views[0]; }
    IQVRedirector* GetFaders() override { return &Views[1]; }
    IQVRedirector* GetSumBuses() override { return &Views[2]; }
    IQVRedirector* GetCleanFeedBuses() override { return &Views[3]; }

    /// The fader-channel, fader, sum-bus and clean-feed views, in this order.
    std::array<Testing::TTestRedirector, 4> Views;
};

class TMixerDevice : public Testing::TTestDevice
{
public:
    // The mixer and both collections take the device as parent, so a child stored elsewhere under
    // the device can still reach them through it.
    TMixerDevice()
        : Mixer(this)
        , KindFourUnits(this, 20, false, 0)
        , OtherUnits(this, 21, false, 0)
    {}
    // Number 0 is the one mixer there is, and WithMixer can take it away. Any other number gives
    // null, which is how the tests model a mixer that does not exist.
    IVirtualMixer* GetVirtualMixer(std::uint8_t number) override
    {
        return number == 0 && WithMixer ? &Mixer : nullptr;
    }
    IBlockObject* GetUnitCollection(int which) override
    {
        return which == 0 ? static_cast<IBlockObject*>(&KindFourUnits) : &OtherUnits;
    }

    TFakeMixer Mixer;
    TQVObject KindFourUnits;
    TQVObject OtherUnits;
    bool WithMixer = true;
};

class TMixerChild : public TQVObject, public IVirtualMixerVirtualChild
{
public:
    TMixerChild(IBlockObject* parent, std::uint8_t mixer)
        : TQVObject(parent, 3, false, 0)
        , Mixer(mixer)
    {}
    std::uint8_t GetMixerID() const override { return Mixer; }
    bool SetMixerID(std::uint8_t /*mixer*/) override { return false; }
    // Returns null on purpose of the tests: they still expect Device.Mixer, so the mixer has to be
    // found through the device by its number and not through this call.
    Qvd_ns::IVirtualMixer* GetVirtualMixer() override { return nullptr; }

    std::uint8_t Mixer;
};

class TMixerUnit : public Testing::TTestIOUnit<TMixerChild>
{
public:
    // The 0 passed to the base is the mixer number that ends up in TMixerChild, so the unit
    // belongs to the existing mixer.
    TMixerUnit(IBlockObject* parent, std::int32_t kind, IBlockObject* container)
        : TTestIOUnit(parent, 0)
        , Kind(kind)
        , Container(container)
    {}
    std::int32_t GetUnitKind() const override { return Kind; }
    IBlockObject* GetContainer() override { return Container; }

    std::int32_t Kind;
    IBlockObject* Container;
};

class QVObjectPresentationTest : public Testing::TQXMDataTest
{
protected:
    QVObjectPresentationTest()
    {
        // The presenting nodes get the ids 10 to 13, matching view indexes 0 to 3, and hang under
        // the mixer.
        for (int index = 0; index < 4; ++index)
            Redirected[index] = std::make_unique<TQVObject>(&Device.Mixer, 10 + index, false, 0);
    }

    // The device comes first because the objects below take it or its mixer as parent. They are
    // destroyed before it.
    TMixerDevice Device;
    TQVObject Storage{&Device, 30, false, 0};
    TQVObject Elsewhere{&Device, 31, false, 0};
    std::array<std::unique_ptr<TQVObject>, 4> Redirected;
};

TEST_F(QVObjectPresentationTest, TheFirstCollectionThatPresentsTheParentWins)
{
    TMixerChild child(&Storage, 0);
    for (int index = 0; index < 4; ++index) {
        Device.Mixer.Views[index].Node = Redirected[index].get();
        Device.Mixer.Views[index].Target = index == 1 || index == 3 ? &Storage : &Elsewhere;
    }
    // Views 1 and 3 both target Storage while 0 and 2 lead elsewhere. The lower index wins, so the
    // node with id 11 is expected and not the one with id 13.
    EXPECT_EQ(child.GetPresentationParent(), Redirected[1].get());
    // A view without a node of its own is passed over even when its target matches.
    Device.Mixer.Views[1].Node = nullptr;
    EXPECT_EQ(child.GetPresentationParent(), Redirected[3].get());
}

TEST_F(QVObjectPresentationTest, WithoutMatchTheMixerOrAUnitCollectionPresents)
{
    // Each view has a node but none targets Storage, so the search through the views must come up
    // empty and the fallback decides.
    for (int index = 0; index < 4; ++index) {
        Device.Mixer.Views[index].Node = Redirected[index].get();
        Device.Mixer.Views[index].Target = &Elsewhere;
    }
    TMixerChild child(&Storage, 0);
    // A child that is no IO unit falls back to the mixer.
    EXPECT_EQ(child.GetPresentationParent(), &Device.Mixer);

    TQVObject container(&Device, 40, false, 0);
    struct TCase
    {
        std::int32_t kind;
        IBlockObject* container;
        IBlockObject* expected;
    };
    // Kind 4 comes before the container: the first row has one and still expects KindFourUnits.
    // For kind 1 the container is used if there is one, otherwise the other collection.
    const TCase cases[] = {
        {4, &container, &Device.KindFourUnits},
        {1, &container, &container},
        {1, nullptr, &Device.OtherUnits},
    };
    for (const TCase& test : cases) {
        TMixerUnit unit(&Storage, test.kind, test.container);
        EXPECT_EQ(unit.GetPresentationParent(), test.expected) << test.kind;
    }
}

TEST_F(QVObjectPresentationTest, OtherwiseTheParentPresents)
{
    // This view would match a mixer child stored in Storage. If one of the objects below consulted
    // the mixer by mistake, the answer would be Redirected[0] instead of Storage.
    Device.Mixer.Views[0].Node = Redirected[0].get();
    Device.Mixer.Views[0].Target = &Storage;
    TQVObject plain(&Storage, 1, false, 0);
    EXPECT_EQ(plain.GetPresentationParent(), &Storage);
    // Three ways to have no mixer follow: the NoMixer number, number 1 that the device does not
    // know, and number 0 after the mixer has been taken away.
    TMixerChild noMixer(&Storage, IVirtualMixerVirtualChild::NoMixer);
    EXPECT_EQ(noMixer.GetPresentationParent(), &Storage);
    TMixerChild otherMixer(&Storage, 1);
    EXPECT_EQ(otherMixer.GetPresentationParent(), &Storage);
    Device.WithMixer = false;
    TMixerChild missing(&Storage, 0);
    EXPECT_EQ(missing.GetPresentationParent(), &Storage);
    TMixerChild outside(nullptr, 0);
    // The fallback is the real parent even when that is null.
    EXPECT_EQ(outside.GetPresentationParent(), nullptr);
}

}  // namespace
