#include <Platform/Base/Exception.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/CaseMapping.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMInstaller/InstallErrors.h>
#include <QXMInstaller/InstallerConfigImport.h>
#include <QXMInstaller/InstallerDB.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <fstream>

using namespace Inst_ns;
using Platform::UString;

namespace {

class InstallerConfigImportTest : public Testing::TQXMDataTest
{
protected:
    static UString Write(const std::string& name, const std::string& content)
    {
        const std::string path = Testing::TestFolder() + name;
        std::ofstream(path, std::ios::binary) << content;
        return Platform::Utf8ToUString(path);
    }

    TQXMInstallItem* Item(std::uint32_t id) { return FDB.GetInstallerDataSet().FindItem(id); }
    std::uint32_t Count() { return FDB.GetDataSet().GetItems().Size(); }

    TQXMInstallerDB FDB;
};

}  // namespace

TEST(InstallerVersionPackingTest, DottedTextsPackFieldByField)
{
    const std::pair<const char16_t*, std::uint32_t> cases[] = {
        {u"2.2", 0x02020000},       {u"1.x", 0x01000000},
        {u"1.300", 0x012C0000},     {u"1.1.22.1", 0x01011601},
        {u"8.2", 0x08020000},       {u" 9 . 29 .952.3111", 0x091DB827},
        {u"1.2.3.4.5", 0x01020304}, {u"", 0},
        {u"..7", 0x00000700},
    };
    for (const auto& [text, packed] : cases)
        EXPECT_EQ(PackDottedVersion(text), packed) << Platform::UStringToUtf8(text);
}

TEST_F(InstallerConfigImportTest, ItemsTakeTheirFieldsAndIncludesOverrideInNameOrder)
{
    Write("data.bin", "payload");
    Write("zz-extra.xml", R"(<config>
  <install_item id="5" name="FromInclude">
    <file type="3"/>
  </install_item>
  <install_item id="12" name="Tool" version="8.2"><file path="data.bin"/></install_item>
</config>)");
    const UString main = Write("config.xml", R"(<config>
  <description>Supportfiles installed with QXM Installer TestApplication</description>
  <include>zz-extra.xml</include>
  <install_item name="no id"><file path="data.bin"/></install_item>
  <install_item id="5" name="QXMTFTDll" version="1.1.22.1">
    <description>QXM TFT graphic library for OpenGL</description>
    <file path="data.bin" destination="%TEMP%\QXM\QXMTFT-${v1}-${v2}-${v3}-${v4}.dll" type="1"/>
  </install_item>
  <install_item id="2" name="Own version">
    <file path=")" + Platform::UStringToUtf8(Platform::GetModuleFileName())
                                                 + R"("/>
  </install_item>
</config>)");
    FDB.ImportConfig(main);
    EXPECT_EQ(FDB.GetInstallerDataSet().GetDescription(),
              u"Supportfiles installed with QXM Installer TestApplication");
    ASSERT_EQ(Count(), 3u);
    TQXMInstallItem* render = Item(5);
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->GetLabel(), u"FromInclude");
    EXPECT_EQ(render->GetDescription(), u"QXM TFT graphic library for OpenGL");
    EXPECT_EQ(render->GetVersion(), 0x01011601u);
    EXPECT_EQ(render->GetFileType(), 3);
    EXPECT_EQ(render->GetFileName(), u"data.bin");
    EXPECT_EQ(render->GetDestination(false), u"%TEMP%\\QXM\\QXMTFT-1-1-22-1.dll");
    EXPECT_EQ(render->GetFileData()->GetSize(), 7);
    EXPECT_EQ(Item(2)->GetVersion(), 0x08020000u);
    EXPECT_EQ(Item(12)->GetVersion(), 0x08020000u);
    const UString source = Platform::Utf8ToUString(Testing::TestFolder() + "data.bin");
    // The list is sorted, so where the build folder lies decides which comes first.
    const UString module = Platform::GetModuleFileName();
    const bool sourceFirst = Platform::UpperCase(source) < Platform::UpperCase(module);
    EXPECT_EQ(FDB.GetSourceFileList(),
              sourceFirst ? source + u"\n" + module : module + u"\n" + source);
}

TEST_F(InstallerConfigImportTest, AMissingConfigurationLeavesTheDataSetAlone)
{
    FDB.GetInstallerDataSet().GetOrCreateItem(1);
    const UString missing = Platform::Utf8ToUString(Testing::TestFolder() + "missing.xml");
    try {
        FDB.ImportConfig(missing);
        FAIL() << "no exception";
    } catch (const Platform::Exception& error) {
        EXPECT_EQ(error.Message(), u"TQXMInstallerConfigImport::Import - FAILED to open QXM "
                                   u"Installer config, file("
                                       + missing + u") does NOT exist!!");
    }
    EXPECT_EQ(Count(), 1u);
}

TEST_F(InstallerConfigImportTest, AMissingIncludeEmptiesTheDataSet)
{
    FDB.GetInstallerDataSet().GetOrCreateItem(1);
    const UString main = Write("config.xml", "<config><include>gone.xml</include></config>");
    try {
        FDB.ImportConfig(main);
        FAIL() << "no exception";
    } catch (const Platform::Exception& error) {
        EXPECT_EQ(error.Message(), u"TQXMInstallerConfigImport::Import - import(" + main
                                       + u") failed, any error occurred on preload included "
                                         u"sub/documents!!!");
    }
    EXPECT_EQ(Count(), 0u);
}

TEST_F(InstallerConfigImportTest, AMissingFileStopsTheImportAfterTheItemsBefore)
{
    Write("data.bin", "payload");
    const UString main = Write("config.xml", R"(<config>
  <install_item id="1" name="first"><file path="data.bin"/></install_item>
  <install_item id="2" name="second"><file path="nowhere.bin"/></install_item>
  <install_item id="3" name="third"><file path="data.bin"/></install_item>
</config>)");
    EXPECT_THROW(FDB.ImportConfig(main), EQXMInstallItemErr);
    ASSERT_EQ(Count(), 2u);
    EXPECT_EQ(Item(1)->GetFileData()->GetSize(), 7);
    EXPECT_EQ(Item(3), nullptr);
}
