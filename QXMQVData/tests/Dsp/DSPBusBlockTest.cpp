/*
 * Checks how a block whose type stands for a bus finds its bus from its ID and takes its name and
 * output count from it. The block ID is a line number that counts buses mixer by mixer, not in the
 * order they were added. The fixture therefore adds its buses out of mixer order and hooks its
 * mixers and audio object into the device.
 */
#include "DSPBlockFixture.h"

#include <QXMQVData/Mixers/SumBus.h>
#include <QXMQVData/TestSupport/TestAudio.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::DSPBlockFixture;

// A bus of a mixer with its name and its property "Format".
class TFormatBus : public TQVObject, public ISumBus, public IVirtualMixerVirtualChild
{
public:
    // Each bus gets object ID 0, so what tells buses apart here is the mixer number and the name.
    TFormatBus(Bo_ns::IBlockObject* parent, std::uint8_t mixer, const char16_t* name, char format)
        : TQVObject(parent, 0, false, 0)
        , Mixer(mixer)
        , Name(name)
    {
        Bo_ns::TQXMPropertyInfoTypesEx info(u"Format", Bo_ns::ttypInt8(), Bo_ns::tstorProperty(),
                                            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        (void)AddProperty(info, FixedGroupName);
        (void)SetPropValue(u"Format", format);
    }
    std::uint8_t GetBusType() const override { return 0; }
    std::uint8_t GetMixerID() const override { return Mixer; }
    bool SetMixerID(std::uint8_t /*mixer*/) override { return false; }
    IVirtualMixer* GetVirtualMixer() override { return nullptr; }
    IVirtualMixerVirtualChild* AsVirtualMixerChild() override { return this; }
    Platform::UString GetName() const override { return Name; }
    IQVObject* AsQVO() override { return this; }

    std::uint8_t Mixer;
    Platform::UString Name;
};

class TBusAudio : public Testing::TAudioStub
{
public:
    IQVObjectVec* GetPgmBuses() override { return &PgmBuses; }
    IQVObjectVec* GetCleanFeeds() override { return &CleanFeeds; }

    void Add(TQVObjectVec& buses, std::uint8_t mixer, const char16_t* name, char format)
    {
        (void)buses.InsertElem(Bo_ns::END, new TFormatBus(&buses, mixer, name, format), false);
    }

    TQVObjectVec PgmBuses{&ClassID_TDSPProcessBlock, nullptr, 0, u"PgmBus", 0};
    TQVObjectVec CleanFeeds{&ClassID_TDSPProcessBlock, nullptr, 0, u"CleanFeed", 0};
};

class DSPBusBlockTest : public DSPBlockFixture
{
protected:
    DSPBusBlockTest()
    {
        for (Testing::TAutomixMixer* mixer : {&First, &Second})
            (void)Device.GetVirtualMixers().InsertElem(Bo_ns::END, mixer, false);
        // Mixer 2's bus is added first on purpose. Counted by mixer, the lines are 0 "PGM B", 1
        // "CF C" and 2 "PGM A".
        Audio.Add(Audio.PgmBuses, 2, u"PGM A", 0);
        Audio.Add(Audio.PgmBuses, 1, u"PGM B", 2);
        Audio.Add(Audio.CleanFeeds, 1, u"CF C", 0);
        Device.Audio = &Audio;
    }
    ~DSPBusBlockTest() override
    {
        // The mixers and the audio object are members of this class and are destroyed before the
        // device in the base class. The device has to let go of them here, or it would keep
        // pointers to dead objects.
        Blocks.Clear();
        Device.GetVirtualMixers().ClearWithoutNotify();
        Device.Audio = nullptr;
    }

    Testing::TAutomixMixer First{1, u"One", false};
    Testing::TAutomixMixer Second{2, u"Two", false};
    TBusAudio Audio;
};

TEST_F(DSPBusBlockTest, LinesAreTheBusesInTheMixersOrder)
{
    AddFunction(0x1004, 1, {});
    AddFunction(0x1010, 1, {});
    struct TCase
    {
        std::int32_t Type;
        std::uint32_t ID;
        const char16_t* Name;
    };
    const TCase cases[] = {
        {0x1004, 0, u"PGM B"},
        {0x1010, 1, u"CF C"},
        {0x1004, 2, u"PGM A"},
        {0x1004, 3, u"(unknown Bus)"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(NewBlock(c.Type, c.ID).GetBlockName(), c.Name) << c.ID;
}

TEST_F(DSPBusBlockTest, AMultichannelBusTriplesTheLinesOutputs)
{
    // The last counter, 2, is the output count: format 2 gives 2 * 3 = 6, while "PGM A" with
    // format 0 keeps 2.
    AddFunction(0x1015, 1, {0, 0, 0, 0, 0, 0, 1, 2});
    EXPECT_EQ(NewBlock(0x1015, 0).GetResources().GetChOut(), 6) << "PGM B has format 2";
    EXPECT_EQ(NewBlock(0x1015, 2).GetResources().GetChOut(), 2);
}

}  // namespace
