/*
 * Checks that a stream configuration keeps its Source property when the audio system is written
 * and read into a second one, Target. The tests create configurations under known ids, write and
 * read, then find the copies by those ids. The property exists only where DefineStreamClass has
 * run, so two tests call it before they create a configuration and the last one leaves it out on
 * purpose.
 */
#include "AudioFixture.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/XMLClassDef.h>
#include <QXMData/TestSupport/XMLTestObjects.h>
#include <QXMQVData/Audio/AES67StreamConfig.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::AudioFixture;
using Testing::TTestXMLAttributes;

class AES67StreamConfigTest : public AudioFixture
{
protected:
    /// The class as the built-in database has it: "Source", a stream subscription with an
    /// empty default, in the group "PROPGROUP_1"; in both data sets, whichever is active.
    void DefineStreamClass()
    {
        for (const std::uint32_t version : {NewestDataSet, OlderDataSet}) {
            auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->GetDataSet(version));
            // A failed ASSERT leaves only this helper, not the test that called it, which would go
            // on without the class.
            ASSERT_NE(dataSet, nullptr);
            Bo_ns::TXMLClassDef& classDef =
                (*dataSet->GetXMLClassDefs())[Platform::UString(u"TAES67STREAMCONFIG")];
            Bo_ns::TXMLPropGroup& group =
                classDef.Groups.emplace_back(1, Bo_ns::TXMLPropGroup()).second;
            group.ID = 1;
            group.Name = u"PROPGROUP_1";
            Bo_ns::TXMLPropDef source;
            // The definition is in upper case while the tests ask for "Source", so they also rely
            // on names matching regardless of case.
            source.Name = u"SOURCE";
            source.UniqueID = 1;
            source.DataType =
                Bo_ns::TQXMClassBroker::GetInstance().GetDataTypeDef(u"QV_STREAM_SUBSCRIPTION");
            ASSERT_NE(source.DataType, nullptr);
            Attributes.push_back(std::make_unique<TTestXMLAttributes>(0));
            Attributes.back()->Values.clear();
            source.SourceElement = Attributes.back().get();
            group.Properties.push_back(source);
        }
    }

    static TAES67StreamConfig& NewConfig(TAudio& audio, std::uint32_t id)
    {
        auto* config =
            dynamic_cast<TAES67StreamConfig*>(&Append(*audio.GetAES67StreamConfigs(), id));
        // An ASSERT cannot be used in a function that returns a reference, so a wrong class is
        // reported by an exception, which fails the test.
        if (!config)
            throw std::runtime_error("no stream configuration");
        return *config;
    }

    static TAES67StreamConfig& ReadBack(TAudio& audio, std::uint32_t id)
    {
        // The search goes by id and not by position, so the tests do not depend on the order in
        // which configurations are read.
        auto* list = audio.GetAES67StreamConfigs()->AsVector();
        for (std::uint32_t index = 0; index < list->Size(); ++index) {
            auto* config = dynamic_cast<TAES67StreamConfig*>(list->GetByIndex(index));
            if (config && config->GetID() == id)
                return *config;
        }
        throw std::runtime_error("stream configuration not read");
    }

    static Platform::UString SourceOf(TAES67StreamConfig& config)
    {
        // The fallback text keeps a source that cannot be read apart from an empty one, which the
        // tests expect as u"".
        return config.GetPropertyText(u"Source", nullptr, u"<none>");
    }

    // The property definitions hold raw pointers to these objects. The vector owns them, and their
    // addresses stay the same when it grows.
    std::vector<std::unique_ptr<TTestXMLAttributes>> Attributes;
};

TEST_F(AES67StreamConfigTest, ANewConfigurationHasAnEmptySourceThatRoundTrips)
{
    DefineStreamClass();
    TAES67StreamConfig& config = NewConfig(Audio, 0x1234);
    EXPECT_TRUE(config.HasProperty(u"Source", false));
    EXPECT_EQ(SourceOf(config), u"");
    IAES67StreamConfig& view = config;
    EXPECT_EQ(view.AsQVO(), static_cast<IQVObject*>(&config));

    ASSERT_EQ(Read(Write(Audio), Target), Bo_ns::frOk);
    EXPECT_EQ(SourceOf(ReadBack(Target, 0x1234)), u"");
}

TEST_F(AES67StreamConfigTest, EveryStreamNameIsTakenAndKept)
{
    DefineStreamClass();
    // The empty name and the one of 127 characters are the extremes. The ids follow the list, so
    // "Cam1@Stage" gets 1 and the long name 5.
    const std::vector<std::u16string> names = {u"Cam1@Stage", u"Mic 2@Studio-B", u"a@b", u"",
                                               std::u16string(127, u'x')};
    std::uint32_t id = 1;
    for (const std::u16string& name : names) {
        TAES67StreamConfig& config = NewConfig(Audio, id++);
        EXPECT_GE(config.SetPropertyValue(u"Source", Bo_ns::TQXMPropertyData(name.c_str())), 0);
        EXPECT_EQ(SourceOf(config), name);
    }
    ASSERT_EQ(Read(Write(Audio), Target), Bo_ns::frOk);
    // Counting restarts at 1 so that each name is compared with the configuration that was given
    // it.
    id = 1;
    for (const std::u16string& name : names)
        EXPECT_EQ(SourceOf(ReadBack(Target, id++)), name);
}

TEST_F(AES67StreamConfigTest, WithoutTheClassOnlyTheLabelRemains)
{
    TAES67StreamConfig& config = NewConfig(Audio, 7);
    EXPECT_FALSE(config.HasProperty(u"Source", false));
    Platform::UString names;
    config.GetPropertyNames(names);
    EXPECT_EQ(names.find(u"Source"), Platform::UString::npos);

    ASSERT_EQ(Read(Write(Audio), Target), Bo_ns::frOk);
    EXPECT_FALSE(ReadBack(Target, 7).HasProperty(u"Source", false));
    // Writing the copy again must give the same output, which shows that the round trip neither
    // lost nor added anything.
    EXPECT_EQ(Write(Target), Write(Audio));
}

}  // namespace
