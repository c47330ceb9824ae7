#include <Platform/System/ProcessInfo.h>
#include <QXMUtil/Files/VersionInfo.h>
#include <Testing/VersionSamples.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using Platform::UString;
using Qxmutil_ns::TFileInfoProvider;

namespace {

UString WriteSample(const std::string& name, const std::vector<std::uint8_t>& resource)
{
    Testing::WriteBytes(name, Testing::SamplePeFile(resource));
    return Platform::Utf8ToUString(name);
}

constexpr std::uint32_t SampleFlags =
    TFileInfoProvider::flVersionData | TFileInfoProvider::flFileVersion
    | TFileInfoProvider::flProductName | TFileInfoProvider::flFixedInfo;

}  // namespace

TEST(TFileInfoProviderTest, MissingFile)
{
    const TFileInfoProvider provider(u"missing.exe");
    EXPECT_EQ(provider.Status(), Qxmutil_ns::fisNoFile);
    EXPECT_EQ(provider.Flags(), 0u);
    EXPECT_EQ(provider.FileSize(), -1);
}

TEST(TFileInfoProviderTest, FileWithoutVersionResource)
{
    std::ofstream("notes.txt") << "twelve bytes";
    const TFileInfoProvider provider(u"notes.txt");
    EXPECT_EQ(provider.Status(), Qxmutil_ns::fisDone);
    EXPECT_EQ(provider.Flags(), 0u);
    EXPECT_EQ(provider.FileSize(), 12);
    EXPECT_EQ(provider.TimeFlags(), 3u);
    Qxmutil_ns::TFileInfos infos;
    EXPECT_EQ(provider.GetFileInfos(infos), Qxmutil_ns::fisDone);
    EXPECT_GT(infos.LastWriteTime, 40000.0);  // after the year 2009
    EXPECT_EQ(infos.Version.FileVersion, u"");
    EXPECT_EQ(infos.Version.Language, 0);
}

TEST(TFileInfoProviderTest, ReadsStringsAndFixedRecordOfASupportFile)
{
    const UString path = WriteSample("support.exe", Testing::SampleVersionResource());
    TFileInfoProvider provider(path);
    EXPECT_EQ(provider.Status(), Qxmutil_ns::fisDone);
    EXPECT_EQ(provider.Flags(), SampleFlags);

    std::uint32_t version = 0;
    EXPECT_EQ(provider.GetFileVersion(version), Qxmutil_ns::fisDone);
    EXPECT_EQ(version, 0x01020304u);

    Qxmutil_ns::TVersionStrings list{u"old entry"};
    EXPECT_EQ(provider.ReadStringInfo(list, u"FileVersion", true), Qxmutil_ns::fisDone);
    EXPECT_EQ(list, Qxmutil_ns::TVersionStrings{u"FileVersion(L: 0x0409 CP: 0x04B0);1.2.3.4"});
    EXPECT_EQ(provider.ReadStringInfo(list, u"Comments", false), Qxmutil_ns::fisReadFailed);
    EXPECT_EQ(list.size(), 1u);

    Qxmutil_ns::TFileInfos infos;
    EXPECT_EQ(provider.GetFileInfos(infos), Qxmutil_ns::fisDone);
    EXPECT_EQ(infos.Version.FileVersion, u"1.2.3.4");
    EXPECT_EQ(infos.Version.ProductName, u"Test");
    EXPECT_EQ(infos.Version.Comments, u"");
    EXPECT_EQ(infos.Version.Language, 0x0409);
    EXPECT_EQ(infos.Version.CodePage, 0x04B0);
    EXPECT_EQ(infos.FileName, u"support.exe");
    EXPECT_EQ(infos.Folder, u"");
    EXPECT_EQ(Qxmutil_ns::GetFileVersionNumber(path), 0x01020304u);
}

TEST(TFileInfoProviderTest, TranslationWithoutItsTableFindsTheStringsByWalking)
{
    const UString path =
        WriteSample("other.exe", Testing::SampleVersionResource("040704e4", 0x0409, 0x04B0));
    TFileInfoProvider provider(path);
    EXPECT_EQ(provider.Flags(), SampleFlags);
    Qxmutil_ns::TVersionStrings list;
    EXPECT_EQ(provider.ReadStringInfo(list, u"ProductName", true), Qxmutil_ns::fisDone);
    EXPECT_EQ(list, Qxmutil_ns::TVersionStrings{u"ProductName(L: 0x0407 CP: 0x04e4);Test"});
    Qxmutil_ns::TFileInfos infos;
    (void)provider.GetFileInfos(infos);
    EXPECT_EQ(infos.Version.Language, 0x0407);
    EXPECT_EQ(infos.Version.CodePage, 0x04E4);
}

TEST(TFileInfoProviderTest, StringsWithoutFixedRecord)
{
    std::vector<std::uint8_t> resource = Testing::SampleVersionResource();
    resource[40] = 0;  // the fixed record's signature
    TFileInfoProvider provider(WriteSample("nofixed.exe", resource));
    EXPECT_EQ(provider.Flags(), SampleFlags & ~TFileInfoProvider::flFixedInfo);
    std::uint32_t version = 7;
    EXPECT_EQ(provider.GetFileVersion(version), Qxmutil_ns::fisPartMissing);
    EXPECT_EQ(version, 7u);
}

TEST(TFileInfoProviderTest, MalformedResourceIsRefused)
{
    std::vector<std::uint8_t> resource = Testing::SampleVersionResource();
    resource[Testing::TSampleVersionOffsets::StringTable] = 0xFF;  // longer than its parent
    const UString path = WriteSample("broken.exe", resource);
    const TFileInfoProvider provider(path);
    EXPECT_EQ(provider.Status(), Qxmutil_ns::fisDone);
    EXPECT_EQ(provider.Flags(), 0u);
    std::uint32_t version = 0;
    EXPECT_EQ(provider.GetFileVersion(version), Qxmutil_ns::fisNoVersionData);
    int count = -1;
    EXPECT_EQ(Qxmutil_ns::GetFileVersionText(path, count), u"");
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Qxmutil_ns::GetFileVersionNumber(path), 0u);
}

TEST(GetFileVersionTextTest, OneLinePerStringPaddedToTheLongestKey)
{
    int count = 0;
    const UString text = Qxmutil_ns::GetFileVersionText(Platform::GetModuleFileName(), count);
    const std::string version = QXM_TEST_PROJECT_VERSION;
    const std::string expected = "[INFO] Number of found strings: 7\n"
                                 "[DATA] CompanyName     : \"QXM\"\n"
                                 "[DATA] FileDescription : \"qxm_util_tests\"\n"
                                 "[DATA] FileVersion     : \""
                                 + version
                                 + "\"\n"
                                   "[DATA] InternalName    : \"qxm_util_tests\"\n"
                                   "[DATA] OriginalFilename: \"qxm_util_tests\"\n"
                                   "[DATA] ProductName     : \"Quorvel\"\n"
                                   "[DATA] ProductVersion  : \""
                                 + version + "\"";
    EXPECT_EQ(Platform::UStringToUtf8(text), expected);
    EXPECT_EQ(count, 7);
}

TEST(GetFileVersionTextTest, SampleAndUnversionedFiles)
{
    int count = 0;
    const UString path = WriteSample("support.exe", Testing::SampleVersionResource());
    EXPECT_EQ(Platform::UStringToUtf8(Qxmutil_ns::GetFileVersionText(path, count)),
              "[INFO] Number of found strings: 2\n"
              "[DATA] FileVersion: \"1.2.3.4\"\n"
              "[DATA] ProductName: \"Test\"");
    EXPECT_EQ(count, 2);

    std::ofstream("notes.txt") << "text";
    EXPECT_EQ(Qxmutil_ns::GetFileVersionText(u"notes.txt", count), u"");
    EXPECT_EQ(count, 0);
}

TEST(GetFileVersionNumberTest, OwnProgramCarriesTheProjectVersion)
{
    EXPECT_EQ(Qxmutil_ns::GetFileVersionNumber(Platform::GetModuleFileName()),
              static_cast<std::uint32_t>(QXM_TEST_VERSION_WORD));
}
