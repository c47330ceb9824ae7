#include "KeysFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <QXMQVData/TestSupport/TestDefines.h>

#include <gtest/gtest.h>

namespace {

using namespace Qvd_ns;

class KeyCarrierTest : public Testing::KeysFixture
{};

// What a carrier is decides how its keys take addresses and which key id comes first.
TEST_F(KeyCarrierTest, KindsOfCarrier)
{
    TKeyCarrier plain(nullptr, 1, 0, u"");
    TVirtualKeysCarrier& carrier = AddCarrier();
    struct TCase
    {
        const char* What;
        TKeyCarrier* Carrier;
        std::int32_t Mode;
        std::uint32_t Base;
    };
    const TCase cases[] = {
        {"a virtual key carrier", &carrier, 1, TKeyCarrier::VirtualKeyIDBase},
        {"a collector whose first element is a virtual key carrier", &Collector, 1, 0},
        {"any other carrier", &plain, 0, 0},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(c.Carrier->GetKeyLogicMode(), c.Mode) << c.What;
        EXPECT_EQ(c.Carrier->GetKeyIDBase(), c.Base) << c.What;
    }
    IKey* key = carrier.InsertKey();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(plain.GetKeyName(*key, 0), u"") << "no name from a carrier of no kind";
}

TEST_F(KeyCarrierTest, InfoTextNeverAsksTheOwnOverrideAgain)
{
    TKeyCarrier plain(nullptr, 1, 0, u"");
    TVirtualKeysCarrier& carrier = AddCarrier();
    EXPECT_EQ(carrier.TKeyCarrier::GetInfoText(), carrier.TQVObject::GetInfoText());
    EXPECT_NE(carrier.TKeyCarrier::GetInfoText(), carrier.GetInfoText());
    EXPECT_EQ(plain.GetInfoText(), u"");
}

TEST_F(KeyCarrierTest, IndexOfKey)
{
    TVirtualKeysCarrier& carrier = AddCarrier();
    TVirtualKeysCarrier& other = AddCarrier();
    IKey* key = carrier.InsertKey();
    IKey* foreign = other.InsertKey();
    ASSERT_NE(key, nullptr);
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(carrier.IndexOfKey(nullptr), -1);
    EXPECT_EQ(carrier.IndexOfKey(foreign), -1);
    EXPECT_EQ(carrier.IndexOfKey(key), 0);
}

TEST_F(KeyCarrierTest, FaderLayersAreTheDevicesConstant)
{
    auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetActiveDataSet());
    ASSERT_NE(dataSet, nullptr);
    Testing::AddDefine(*dataSet, u"RESOURCE.MAX_DEVICE_FADER_LAYERS", 4);
    TVirtualKeysCarrier& carrier = AddCarrier();
    EXPECT_EQ(carrier.GetFaderLayerCount(), 4);
    TKeyCarrier alone(nullptr, 1, 0, u"");
    EXPECT_EQ(alone.GetFaderLayerCount(), 0) << "no device";
}

TEST_F(KeyCarrierTest, SetMixerIDWritesTheProperty)
{
    TVirtualKeysCarrier& carrier = AddCarrier();
    EXPECT_TRUE(carrier.SetMixerID(1));
    EXPECT_EQ(carrier.GetPropValue<std::uint8_t>(u"MixerID", false), 1u);
    EXPECT_FALSE(carrier.SetMixerID(1)) << "unchanged";
    TKeyCarrier plain(nullptr, 1, 0, u"");
    EXPECT_FALSE(plain.SetMixerID(1)) << "no such property";
}

}  // namespace
