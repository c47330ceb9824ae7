/*
 * Checks that a fader encoder tells from the vector holding it whether it is independent, and that
 * its function, number and hidden layer survive storing and assigning. Encoders are therefore
 * placed in a unit's vector, in a vector of the device and on their own. The function is set
 * through a property reference, because it is an id from a list of defines.
 */
#include "PanelFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMQVData/Keys/FaderEncoder.h>
#include <QXMQVData/Keys/PotControl.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;

class FaderEncoderTest : public Testing::PanelFixture
{
protected:
    static TFaderEncoder& AddEncoder(TQVObjectVec& vector)
    {
        auto* encoder = dynamic_cast<TFaderEncoder*>(vector.Insert(Bo_ns::END));
        EXPECT_NE(encoder, nullptr);
        return *encoder;
    }

    static bool SetFunction(TFaderEncoder& encoder, std::uint32_t function)
    {
        // The function is an id reference and not a plain number, so it is set through that
        // reference. False means that the property gave no reference or that the reference refused
        // the id.
        Bo_ns::IItemIDRefBase* reference = GetItemIDRefProperty(encoder, u"Function");
        return reference && reference->SetID(function, false);
    }

    Testing::TPanelUnit Unit{5, FaderBound, PanelPart()};
    // The device's own encoders, as its "FaderEncoder" vector holds them.
    TQVObjectVec DeviceEncoders{&ClassID_TFaderEncoder, &Device, 28, u"FaderEncoder", 0};
};

TEST_F(FaderEncoderTest, AnEncoderIsIndependentInAUnitsVectorOnly)
{
    TFaderEncoder& own = AddEncoder(Unit.Encoders);
    EXPECT_TRUE(own.IsIndependent());
    // The property is found whatever the case of its name: isindep here, IsIndep below.
    EXPECT_TRUE(own.GetPropValue<bool>(u"isindep", false));

    TFaderEncoder& ofDevice = AddEncoder(DeviceEncoders);
    EXPECT_FALSE(ofDevice.GetPropValue<bool>(u"IsIndep", false));

    TFaderEncoder alone(nullptr);
    EXPECT_FALSE(alone.GetPropValue<bool>(u"IsIndep", false));
}

TEST_F(FaderEncoderTest, TheLabelIsTheIdWhateverTheObjectLabel)
{
    TFaderEncoder& encoder = AddEncoder(Unit.Encoders);
    (void)encoder.SetID(3, 0);
    (void)encoder.SetLabel(u"Mine");
    // The label joins the type text and the id 3; the label set on the object, Mine, has no effect
    // on it.
    EXPECT_EQ(encoder.GetLabel(), u"FaderEncoder3");
    EXPECT_EQ(encoder.GetTypeText(), u"FaderEncoder");
}

TEST_F(FaderEncoderTest, TheFunctionStartsAsDontChangeAndTakesTheListsValues)
{
    TFaderEncoder& encoder = AddEncoder(Unit.Encoders);
    EXPECT_EQ(encoder.GetFunction(), 0xFFu);
    EXPECT_EQ(encoder.GetNumber(), 0u);
    EXPECT_EQ(encoder.GetHiddenLayer(), 0u);
    ASSERT_TRUE(SetFunction(encoder, 17));
    EXPECT_EQ(encoder.GetFunction(), 17u);

    Bo_ns::TObjectsList functions(u"FEF", nullptr);
    ASSERT_EQ(Database->ListDefines(u"FADER_ENCODER_FUNCTIONS", functions), 23u);
    std::vector<std::int32_t> values;
    for (const Bo_ns::TListObject& entry : functions)
        values.push_back(entry.GetID());
    // The order is the list's own and not numeric: 17 comes straight after 1. The start value 0xFF
    // of a new encoder is the last entry, 255.
    EXPECT_EQ(values, (std::vector<std::int32_t>{0,  1,  17, 2,  3,  4,  5,  7,  8,  9,  11, 12,
                                                 13, 14, 18, 19, 20, 21, 22, 23, 24, 25, 255}));
}

TEST_F(FaderEncoderTest, StoredAreTheClassPropertiesOnly)
{
    TFaderEncoder& encoder = AddEncoder(Unit.Encoders);
    ASSERT_TRUE(SetFunction(encoder, 14));
    (void)encoder.SetPropValue(u"Number", static_cast<unsigned short>(6));
    (void)encoder.SetPropValue(u"HiddenLayer", static_cast<unsigned short>(1));
    const Testing::TBytes bytes = Write(encoder, 0);

    TFaderEncoder& copy = AddEncoder(DeviceEncoders);
    ASSERT_EQ(Read(bytes, copy), Bo_ns::frOk);
    EXPECT_EQ(copy.GetFunction(), 14u);
    EXPECT_EQ(copy.GetNumber(), 6u);
    EXPECT_EQ(copy.GetHiddenLayer(), 1u);
    // Where the encoder lies is not stored: the copy in the device's vector writes the same.
    EXPECT_EQ(Write(copy, 0), bytes);
}

TEST_F(FaderEncoderTest, AssignTakesThePropertiesOfAnotherEncoder)
{
    TFaderEncoder& source = AddEncoder(Unit.Encoders);
    ASSERT_TRUE(SetFunction(source, 2));
    (void)source.SetPropValue(u"Number", static_cast<unsigned short>(4));
    TFaderEncoder target(nullptr);
    EXPECT_TRUE(target.Assign(source));
    EXPECT_EQ(target.GetFunction(), 2u);
    EXPECT_EQ(target.GetNumber(), 4u);
    // A panel unit is no encoder, so Assign refuses it and returns false.
    EXPECT_FALSE(target.Assign(Unit));
    target.SetDefaults();
    // SetDefaults does not reset the number, which is still the 4 taken over from the source.
    EXPECT_EQ(target.GetNumber(), 4u);
}

}  // namespace
