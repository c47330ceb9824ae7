/*
 * Checks DSP plug-in objects as the rest of the program meets them: made by the class broker from
 * a class ID, written to a stream and read back, and held in a vector. Two helpers carry most of
 * the checks. One asks the broker for an object, and the other collects a plug-in's parameter
 * words so that two plug-ins can be compared as a whole.
 */
#include "../Project/ProjectFixture.h"

#include <QXMDSPData/DSPPluginID.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMQVData/Dsp/DSPPlugin.h>
#include <QXMQVData/Objects/QVClassIDs.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::ProjectFixture;

class DSPPluginTest : public ProjectFixture
{
protected:
    // The caller owns the object. The interface pointers the tests get by dynamic_cast point into
    // it, so the returned pointer has to be kept for as long as they are used.
    static std::unique_ptr<Bo_ns::IQXMClass> CreateByClassID(const Bo_ns::TQXMClassID& classID)
    {
        Bo_ns::TQXMClassInfo* info = nullptr;
        return Bo_ns::TQXMClassBroker::GetInstance().CreateObject(&classID, nullptr, &info);
    }

    // The number of words comes from the plug-in's own description. Without one the list is empty,
    // so comparing two plug-ins says something only after SetPlugin has succeeded on them.
    static std::vector<std::uint32_t> DSPWordsOf(const IDSPPlugin& plugin)
    {
        std::vector<std::uint32_t> words;
        const Qxmdspinfo_ns::TDSPPlugInfo* info = plugin.GetPlugInfo();
        for (std::int32_t i = 0; info && i < info->NumWords; ++i)
            words.push_back(plugin.GetParamLong(static_cast<std::uint32_t>(i)));
        return words;
    }
};

TEST_F(DSPPluginTest, CreatedByItsClassIDAndReadBackWithItsWords)
{
    auto object = CreateByClassID(ClassID_TDSPPlugin);
    auto* plugin = dynamic_cast<IDSPPlugin*>(object.get());
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->AsCO(), object.get());
    ASSERT_TRUE(plugin->SetPlugin(34, 2));
    ASSERT_TRUE(plugin->SetParm(2, -50, true));
    ASSERT_TRUE(plugin->SetParamLong(1, 0x12345678));

    auto readObject = CreateByClassID(ClassID_TDSPPlugin);
    auto* read = dynamic_cast<TDSPPlugin*>(readObject.get());
    ASSERT_NE(read, nullptr);
    ASSERT_TRUE(read->SetPlugin(34, 2));
    // The target starts with a word that differs from the source, so equal words afterwards show
    // that reading overwrites old values and does not merely keep what SetPlugin put there.
    ASSERT_TRUE(read->SetParamLong(0, 0xFFFF)) << "replaced by what is read";
    ASSERT_EQ(Read(Write(*plugin->AsBO()), *read), Bo_ns::frOk);
    EXPECT_EQ(DSPWordsOf(*read), DSPWordsOf(*plugin));
    EXPECT_EQ(read->GetParm(2), -50);
    EXPECT_EQ(read->GetText(), u"Steel Unit 3 2");
}

TEST_F(DSPPluginTest, ValuesOnlyWritesJustTheValuesBlock)
{
    TDSPPlugin plugin(nullptr);
    ASSERT_TRUE(plugin.SetPlugin(10, 1));
    // The header is left out so that the output starts with its blocks. Block 1 holds the values,
    // and block 2 is what the values-only flag drops.
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(plugin, Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly)),
              std::vector<std::uint32_t>{1});
    EXPECT_EQ(Testing::TopLevelBlockIDs(Write(plugin, Bo_ns::bffNoHeader)),
              (std::vector<std::uint32_t>{1, 2}));
}

TEST_F(DSPPluginTest, EditTextIsEmptyAndSettingItIsIgnored)
{
    TDSPPlugin plugin(nullptr);
    ASSERT_TRUE(plugin.SetPlugin(10, 1));
    Bo_ns::TQXMEditObject* edit = plugin.AsEditObject();
    EXPECT_EQ(edit->GetLabel(), u"");
    // The refusal is reported by the return value and the label stays empty. The readable
    // description of a plug-in comes from GetParamText.
    EXPECT_FALSE(edit->SetLabel(u"Mic EQ"));
    EXPECT_EQ(edit->GetLabel(), u"");
    EXPECT_EQ(plugin.GetParamText(),
              u"State: ON, Type: Bell, Frequency: 1000 Hz, Quality: 1.0 oct, Gain: 0.0 dB");
}

TEST_F(DSPPluginTest, VectorMakesItsElementsByThePluginClass)
{
    TDSPPluginVec plugins(nullptr, 2, u"Vector", 0);
    for (const std::uint16_t id : {10, 13}) {
        // Insert makes the element itself, and the cast proves that the vector chose the plug-in
        // class for it.
        auto* plugin = dynamic_cast<IDSPPlugin*>(plugins.Insert(Bo_ns::END));
        ASSERT_NE(plugin, nullptr);
        ASSERT_TRUE(plugin->SetPlugin(id, 1));
    }
    // The copy starts empty, so reading has to create both elements before it can fill them. Its
    // size is asserted before the loop indexes into it.
    TDSPPluginVec copy(nullptr, 2, u"Vector", 0);
    ASSERT_EQ(Read(Write(plugins), copy), Bo_ns::frOk);
    ASSERT_EQ(copy.Size(), 2u);
    for (std::uint32_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(copy[i], nullptr);
        EXPECT_EQ(copy[i]->GetPluginID(), plugins[i]->GetPluginID());
        EXPECT_EQ(DSPWordsOf(*copy[i]), DSPWordsOf(*plugins[i]));
    }
}

TEST_F(DSPPluginTest, PluginIDCreatedByItsClassID)
{
    auto object = CreateByClassID(Qxmdspinfo_ns::ClassID_TDSPPluginID);
    auto* id = dynamic_cast<Qxmdspinfo_ns::TDSPPluginID*>(object.get());
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->GetValue(), 0);
    // The registered name carries the namespace Qvd_ns although the C++ type lives in
    // Qxmdspinfo_ns. The broker returns the registered text, so the two need not agree.
    EXPECT_STREQ(
        Bo_ns::TQXMClassBroker::GetInstance().GetClassName(&Qxmdspinfo_ns::ClassID_TDSPPluginID),
        "Qvd_ns::TDSPPluginID");
}

}  // namespace
