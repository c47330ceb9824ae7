#include "../Audio/AudioOperationsFixture.h"

#include <Platform/Text/UString.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Io/OutputRouting.h>
#include <QXMQVData/TestSupport/TestDevice.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

namespace {

using namespace Qvd_ns;
using Testing::TTestChannel;

// Unit 1 of the listing device with a stereo output at 6 and a mono output at 0x10.
class OutputRoutingTest : public Testing::AudioOperationsFixture
{
protected:
    static constexpr std::uint32_t SourceValue = 0x00012345;

    OutputRoutingTest()
        : First(AddUnit(1))
        , Stereo(First.AddChannel(6, true, 1, true))
        , Mono(First.AddChannel(0x10, true, 1))
    {}

    /// The entry with "Source" set to SourceValue, as a file leaves an id that no device
    /// provides.
    static TOutputRouting& WithSource(Bo_ns::IBlockObject* entry)
    {
        auto* routing = dynamic_cast<TOutputRouting*>(entry);
        if (!routing)
            throw std::runtime_error("no output routing");
        Bo_ns::TQXMPropertyData value;
        auto* held = routing->GetPropertyValue(u"Source", value)
                         ? dynamic_cast<TAudioID*>(value.AsObject())
                         : nullptr;
        if (!held)
            throw std::runtime_error("no source");
        // A new value keeps the id's phase, which is set on its own.
        (void)held->SetValue(SourceValue & ~TAudioID::PhaseBit);
        (void)held->SetPhase((SourceValue & TAudioID::PhaseBit) != 0 ? 1 : 0);
        return *routing;
    }
    TOutputRouting& Entry(std::uint32_t id)
    {
        return WithSource(&Append(*ListingAudio.GetOutputRoutings(), id));
    }

    Testing::TTestUnit& First;
    TTestChannel& Stereo;
    TTestChannel& Mono;
};

TEST_F(OutputRoutingTest, AnEntryIsNamedAfterTheOutputThatCarriesIt)
{
    const std::u16string unknown = u"Unknown: 00012345";
    const struct
    {
        const char* Name;
        std::uint32_t ID;
        std::u16string Expected;
    } cases[] = {
        {"left signal of a pair", 6, Stereo.GetInfoText() + u" L"},
        {"right signal of a pair", 7, Stereo.GetInfoText() + u" R"},
        {"a single signal", 0x10, Mono.GetInfoText()},
        {"no output channel", 0x20, unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Entry(c.ID).GetInfoText(), c.Expected);
    }

    // The audio system's own entry is no output of a channel.
    auto* own =
        dynamic_cast<Bo_ns::IBlockObject*>(ListingAudio.GetOutputRouting(IAudio::OwnEntryID));
    EXPECT_EQ(WithSource(own).GetInfoText(), unknown);
}

TEST_F(OutputRoutingTest, WithoutAnAudioSystemEveryEntryIsUnknown)
{
    Testing::TTestDevice bare(66);
    ASSERT_EQ(bare.GetAudio(), nullptr);
    for (Bo_ns::IBlockObject* parent :
         {static_cast<Bo_ns::IBlockObject*>(&bare), static_cast<Bo_ns::IBlockObject*>(nullptr)}) {
        SCOPED_TRACE(parent ? "a device without audio system" : "no device");
        TOutputRouting entry(parent);
        (void)entry.SetID(6, 0);
        EXPECT_EQ(entry.GetInfoText(), u"Unknown: 00000000");
        EXPECT_EQ(WithSource(&entry).GetInfoText(), u"Unknown: 00012345");
    }
}

}  // namespace
