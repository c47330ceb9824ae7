#include "AudioFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Audio/ControlLink.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::AudioFixture;

class ControlLinkTest : public AudioFixture
{
protected:
    // Links live in the device's logic; the audio system is a project object of the same
    // device to hang them below here.
    std::unique_ptr<TControlLink> NewLink(TAudio& owner)
    {
        return std::make_unique<TControlLink>(owner.AsBO(), 1);
    }

    static TControlLinkCondition&
    AddCondition(TControlLink& link, const char16_t* address, unsigned short module)
    {
        auto* condition = dynamic_cast<TControlLinkCondition*>(
            link.GetConditions()->AsVector()->Insert(Bo_ns::END));
        if (!condition)
            throw std::runtime_error("no condition");
        (void)condition->SetPropertyValue(u"RemoteAddress", Bo_ns::TQXMPropertyData(address));
        (void)condition->SetPropertyValue(u"RemoteModuleID", Bo_ns::TQXMPropertyData(module));
        return *condition;
    }

    static std::vector<Platform::UString> AddressesOf(TControlLink& link)
    {
        std::vector<Platform::UString> addresses;
        const Bo_ns::TBOBaseVector& conditions = *link.GetConditions()->AsVector();
        for (std::uint32_t index = 0; index < conditions.Size(); ++index) {
            auto* condition = dynamic_cast<TControlLinkCondition*>(conditions.GetByIndex(index));
            addresses.push_back(condition->GetPropertyText(u"RemoteAddress", nullptr, u"") + u"/"
                                + condition->GetPropertyText(u"RemoteModuleID", nullptr, u""));
        }
        return addresses;
    }
};

using TTexts = std::vector<Platform::UString>;

TEST_F(ControlLinkTest, ANewLinkHoldsNothing)
{
    const auto link = NewLink(Audio);
    EXPECT_EQ(link->GetTypeText(), u"CTL");
    EXPECT_EQ(link->GetPropertyText(u"LocalModuleID", nullptr, u""), u"0");
    EXPECT_EQ(link->GetConditions()->AsVector()->Size(), 0u);
    TControlLinkCondition condition(nullptr, 0);
    EXPECT_EQ(condition.GetPropertyText(u"RemoteAddress", nullptr, u""), u"0.0.0.0");
    EXPECT_EQ(condition.GetPropertyText(u"RemoteModuleID", nullptr, u""), u"0");
}

TEST_F(ControlLinkTest, TheRemoteAddressIsEnteredAsFourBytes)
{
    const auto link = NewLink(Audio);
    TControlLinkCondition& condition = AddCondition(*link, u"192.168.1.1", 3);
    Bo_ns::TQXMPropertyData value;
    ASSERT_TRUE(condition.GetPropertyValue(u"RemoteAddress", value));
    EXPECT_EQ(value.AsUInt(), 0xC0A80101u);
    EXPECT_EQ(condition.GetPropertyText(u"RemoteAddress", nullptr, u""), u"192.168.1.1");
    for (const char16_t* refused : {u"192.168.1.256", u"192.168.1"}) {
        SCOPED_TRACE(Platform::UStringToUtf8(refused));
        EXPECT_LT(condition.SetPropertyValue(u"RemoteAddress", Bo_ns::TQXMPropertyData(refused)),
                  0);
        EXPECT_EQ(condition.GetPropertyText(u"RemoteAddress", nullptr, u""), u"192.168.1.1");
    }
    EXPECT_EQ(condition.GetInfoText(), link->GetInfoText() + u".192.168.1.1");
}

TEST_F(ControlLinkTest, ALinkReadBackKeepsItsConditionsInOrder)
{
    const auto link = NewLink(Audio);
    (void)link->SetLabel(u"Studio B");
    (void)link->SetPropertyValue(u"LocalModuleID",
                                 Bo_ns::TQXMPropertyData(static_cast<unsigned short>(4321)));
    AddCondition(*link, u"10.0.0.1", 7);
    AddCondition(*link, u"10.0.0.2", 65535);
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(*link, Bo_ns::bffNoHeader)),
              (std::vector<std::uint32_t>{1, 2}));
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(*link, Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly)),
              (std::vector<std::uint32_t>{1}));

    const Testing::TBytes bytes = Write(*link);
    const auto read = NewLink(Target);
    ASSERT_TRUE(Bo_ns::IsFilterSuccess(Read(bytes, *read)));
    EXPECT_EQ(read->GetLabelValue()->GetText(), u"Studio B");
    EXPECT_EQ(read->GetPropertyText(u"LocalModuleID", nullptr, u""), u"4321");
    EXPECT_EQ(AddressesOf(*read), (TTexts{u"10.0.0.1/7", u"10.0.0.2/65535"}));
}

TEST_F(ControlLinkTest, ACopyAppendsBehindTheConditionsHeld)
{
    const auto from = NewLink(Audio);
    (void)from->SetLabel(u"Remote");
    (void)from->SetPropertyValue(u"LocalModuleID",
                                 Bo_ns::TQXMPropertyData(static_cast<unsigned short>(12)));
    AddCondition(*from, u"10.0.0.1", 1);
    AddCondition(*from, u"10.0.0.2", 2);
    const auto to = NewLink(Audio);
    AddCondition(*to, u"172.16.0.9", 9);
    ASSERT_TRUE(to->Assign(*from));
    EXPECT_EQ(AddressesOf(*to), (TTexts{u"172.16.0.9/9", u"10.0.0.1/1", u"10.0.0.2/2"}));
    EXPECT_EQ(to->GetLabelValue()->GetText(), u"Remote");
    EXPECT_EQ(to->GetPropertyText(u"LocalModuleID", nullptr, u""), u"12");

    TControlLinkCondition loose(nullptr, 0);
    EXPECT_FALSE(to->Assign(loose));
    EXPECT_FALSE(loose.Assign(*to));
    EXPECT_EQ(AddressesOf(*to).size(), 3u);
}

}  // namespace
