#include "CliRunner.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Io/FileStream.h>
#include <Platform/Xml/XmlDocument.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Qxmcli_ns::TCliCommand;

// The headless road of a family device on the compiled-in database: the XML form gives back
// what the binary form does.
class XmlRoundTripTest : public Testing::TQXMDataTest
{
protected:
    XmlRoundTripTest()
    {
        Qvd_ns::RegisterQVTypes();
        EXPECT_NE(Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u""), nullptr);
        Manager->SetFileVersion(0x08020000);
    }
    ~XmlRoundTripTest() override
    {
        Manager.reset();
        (void)Hwinfo_ns::ReleaseHWDB();
        Qvd_ns::UnregisterQVTypes();
    }

    bool Run(const std::string& name, std::vector<std::string> args = {})
    {
        Out.clear();
        Err.clear();
        return Runner.Run(TCliCommand{name, std::move(args)});
    }

    std::string File(const std::string& name) const { return Testing::TestFolder() + name; }

    // The text "get" prints, without the name.
    std::string Text(const std::string& uid, const std::string& name)
    {
        if (!Run("get", {uid, name}) || Out.size() != 1)
            return "(get failed: " + (Err.empty() ? std::string() : Err[0]) + ")";
        return Out[0].substr(name.size() + 1);
    }

    // The ID an item reference holds; none for a property that holds no reference.
    std::optional<std::uint32_t> ID(const std::string& uid, const std::string& name)
    {
        Bo_ns::TUID path;
        Bo_ns::IBlockObject* root = Manager->GetActiveProject()->AsQVO()->AsBO();
        Bo_ns::IBlockObject* object =
            path.FromText(Platform::Utf8ToUString(uid)) ? root->GetByUID(&path) : nullptr;
        auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(object);
        Bo_ns::IQXMProperty* property =
            properties ? properties->FindProperty(Platform::Utf8ToUString(name), false) : nullptr;
        const auto* reference =
            property
                ? dynamic_cast<const Bo_ns::IItemIDRefBase*>(property->GetCachedValue().AsObject())
                : nullptr;
        if (!reference)
            return std::nullopt;
        return reference->GetID();
    }

    std::vector<std::string> Out;
    std::vector<std::string> Err;
    std::unique_ptr<Qvd_ns::TQVProjectManager> Manager =
        std::make_unique<Qvd_ns::TQVProjectManager>(false);
    Qxmcli_ns::TCliOptions Options;
    Qxmcli_ns::TCliRunner Runner{*Manager, Options,
                                 [this](std::string_view line) { Out.emplace_back(line); },
                                 [this](std::string_view line) { Err.emplace_back(line); }};
};

struct TItemCase
{
    const char* UID;
    const char* Name;
    // A text to set first; none keeps the new device's value.
    const char* Set;
};

// Every kind of item reference the XML form lost: texts of database lists, of the schema's
// default and of project objects.
const TItemCase ItemCases[] = {
    {"UID_2_13_64_12_0", "DimTime1", nullptr},    {"UID_2_13_64_12_0", "DimTime2", nullptr},
    {"UID_2_13_64_8_10_0", "BusType", nullptr},   {"UID_2_13_64_8_10_0", "BusFormat", nullptr},
    {"UID_2_13_64_8_10_0", "BusNumber", nullptr}, {"UID_2_13_64_8_10_2", "BusNumber", nullptr},
    {"UID_2_13_64", "SerialProtoType", nullptr},
};

TEST_F(XmlRoundTripTest, ItemReferencesReadBackWithTheirTextAndNumber)
{
    ASSERT_TRUE(Run("new"));
    ASSERT_TRUE(Run("add-device", {"7"})) << (Err.empty() ? "" : Err[0]);
    std::vector<std::string> texts;
    std::vector<std::optional<std::uint32_t>> ids;
    for (const TItemCase& c : ItemCases) {
        if (c.Set)
            EXPECT_TRUE(Run("set", {c.UID, c.Name, c.Set})) << (Err.empty() ? "" : Err[0]);
        texts.push_back(Text(c.UID, c.Name));
        ids.push_back(ID(c.UID, c.Name));
        EXPECT_TRUE(ids.back().has_value()) << c.UID << " " << c.Name << " is no reference";
    }
    ASSERT_TRUE(Run("save-xml", {File("items.xp5")}));
    ASSERT_TRUE(Run("open", {File("items.xp5")})) << (Err.empty() ? "" : Err[0]);
    for (std::size_t i = 0; i < std::size(ItemCases); ++i) {
        const TItemCase& c = ItemCases[i];
        SCOPED_TRACE(std::string(c.UID) + " " + c.Name + " " + texts[i]);
        EXPECT_EQ(Text(c.UID, c.Name), texts[i]);
        EXPECT_EQ(ID(c.UID, c.Name), ids[i]);
    }
    EXPECT_TRUE(Run("validate")) << (Err.empty() ? "" : Err[0]);
}

}  // namespace
