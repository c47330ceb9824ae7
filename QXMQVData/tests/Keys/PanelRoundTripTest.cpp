/*
 * Writes vectors of carriers, displays and fader encoders to bytes, reads them into fresh vectors
 * and checks that a second write gives the same bytes. Byte equality covers what the filter
 * stores; the checks after it show that the objects read back also work, such as carriers being
 * sorted out by mixer and an encoder answering with its function.
 */
#include "PanelFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMQVData/Keys/Display.h>
#include <QXMQVData/Keys/FaderEncoder.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrierCollector.h>
#include <QXMQVData/Keys/PotControl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using namespace Qvd_ns;

class PanelRoundTripTest : public Testing::PanelFixture
{
protected:
    PanelRoundTripTest() { AddMixers(); }

    /// A carrier of the id and mixer with its key, at the end of the vector.
    static void Put(TQVObjectVec& carriers, std::uint32_t id, std::uint8_t mixer)
    {
        auto* carrier = dynamic_cast<TVirtualKeysCarrier*>(carriers.Insert(Bo_ns::END));
        // A failed ASSERT leaves Put alone, not the test that called it.
        ASSERT_NE(carrier, nullptr);
        (void)carrier->SetID(id, 0);
        (void)carrier->SetMixerID(mixer);
        ASSERT_NE(carrier->InsertKey(), nullptr);
    }

    /// The ids of the carriers whose keys the collection lists, in order.
    static std::vector<std::uint32_t> CarrierIDsOf(TKeyCarrierCollector& collector)
    {
        std::vector<std::uint32_t> ids;
        for (std::int32_t index = 0; index < collector.GetKeyCount(); ++index) {
            IKey* key = collector.GetKeyAt(index);
            auto* carrier =
                key ? dynamic_cast<Bo_ns::IBlockObject*>(key->GetKeyCarrier()) : nullptr;
            // A key whose carrier is missing or no block object counts as id 0, which no carrier
            // put in here uses, so it stands out in the list.
            ids.push_back(carrier ? carrier->GetID() : 0);
        }
        return ids;
    }
};

TEST_F(PanelRoundTripTest, VirtualKeysOfTwoMixersComeBackWithTheirMixers)
{
    for (const auto& [id, mixer] :
         {std::pair<std::uint32_t, std::uint8_t>{1, 0}, {2, 1}, {3, 1}, {4, 0}})
        Put(Carriers, id, mixer);
    const Testing::TBytes bytes = Write(Carriers, 0);

    TQVObjectVec copy(&ClassID_TVirtualKeysCarrier, &Device, 22, u"VIRTUALKEY", 0);
    ASSERT_EQ(Read(bytes, copy), Bo_ns::frOk);
    EXPECT_EQ(Write(copy, 0), bytes);
    // The collector's first argument decides what it lists: with carriers 1 and 4 on mixer 0 and
    // carriers 2 and 3 on mixer 1, Main yields 1 and 4, Sub yields 2 and 3, and the device yields
    // the four of them.
    TKeyCarrierCollector main(&Main, &copy, 0);
    TKeyCarrierCollector sub(&Sub, &copy, 0);
    TKeyCarrierCollector all(&Device, &copy, 0);
    EXPECT_EQ(CarrierIDsOf(main), (std::vector<std::uint32_t>{1, 4}));
    EXPECT_EQ(CarrierIDsOf(sub), (std::vector<std::uint32_t>{2, 3}));
    EXPECT_EQ(CarrierIDsOf(all), (std::vector<std::uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(sub.Count(), 2u);
}

TEST_F(PanelRoundTripTest, DisplaysAndEncodersOfAUnitComeBackAsTheyWere)
{
    Testing::TPanelUnit unit(5, FaderBound, PanelPart());
    for (int n = 0; n < 2; ++n)
        ASSERT_NE(unit.Displays.Insert(Bo_ns::END), nullptr);
    auto* changed = dynamic_cast<TDisplay*>(unit.Displays.GetByIndex(1));
    ASSERT_NE(changed, nullptr);
    (void)changed->SetPropValue(u"DisplayWidth", static_cast<unsigned char>(16));
    // Encoder 1 gets function 14 and encoder 2 function 17, so a mix-up of the two after reading
    // would show.
    for (std::uint16_t number : {1, 2}) {
        auto* encoder = dynamic_cast<TFaderEncoder*>(unit.Encoders.Insert(Bo_ns::END));
        ASSERT_NE(encoder, nullptr);
        (void)encoder->SetID(number, 0);
        (void)encoder->SetPropValue(u"Number", number);
        Bo_ns::IItemIDRefBase* function = GetItemIDRefProperty(*encoder, u"Function");
        ASSERT_NE(function, nullptr);
        (void)function->SetID(number == 1 ? 14u : 17u, false);
    }
    const Testing::TBytes displays = Write(unit.Displays, 0);
    const Testing::TBytes encoders = Write(unit.Encoders, 0);

    // The receiving unit has another id, another key logic mode and no part, so the result cannot
    // come from a part of its own.
    Testing::TPanelUnit copy(6, 1, nullptr);
    ASSERT_EQ(Read(displays, copy.Displays), Bo_ns::frOk);
    ASSERT_EQ(Read(encoders, copy.Encoders), Bo_ns::frOk);
    EXPECT_EQ(Write(copy.Displays, 0), displays);
    EXPECT_EQ(Write(copy.Encoders, 0), encoders);
    auto* display = dynamic_cast<TDisplay*>(copy.Displays.GetByIndex(0));
    ASSERT_NE(display, nullptr);
    // Index 0 is the display left at its defaults; the width changed at index 1 is covered by the
    // byte comparison.
    EXPECT_EQ(display->GetSummaryText(), u"Display: 0 Lines: 2|L0: 1,0|L1: 6,2");
    auto* encoder = dynamic_cast<TFaderEncoder*>(copy.Encoders.GetByIndex(1));
    ASSERT_NE(encoder, nullptr);
    EXPECT_EQ(encoder->GetFunction(), 17u);
    EXPECT_EQ(encoder->GetNumber(), 2u);
    EXPECT_TRUE(encoder->IsIndependent());
}

}  // namespace
