#include <Platform/System/Folders.h>
#include <Platform/System/ProcessInfo.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMInstaller/InstallErrors.h>
#include <QXMInstaller/InstallFileType.h>
#include <QXMInstaller/InstallerDataSet.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <fstream>

using namespace Inst_ns;
using Platform::UString;

namespace {

class InstallItemTest : public Testing::TQXMDataTest
{
protected:
    static UString WriteFile(const std::string& name, const std::string& content)
    {
        const std::string path = Testing::TestFolder() + name;
        std::ofstream(path, std::ios::binary) << content;
        return Platform::Utf8ToUString(path);
    }

    TQXMInstallerDataSet FSet{nullptr};
};

}  // namespace

TEST_F(InstallItemTest, FileTypesHaveNamesAndDescriptions)
{
    EXPECT_EQ(GetInstallFileTypeName(dft_ProgrammDLL), u"dft_ProgrammDLL");
    EXPECT_EQ(GetInstallFileTypeName(dft_COMSvrExe), u"dft_COMSvrExe");
    EXPECT_EQ(GetInstallFileTypeDescription(dft_InnoSetupExe),
              u"An excecutable InnoSetup installer program file");
    EXPECT_EQ(GetInstallFileTypeDescription(dft_Exe), u"An excecutable program file");
    EXPECT_EQ(GetInstallFileTypeName(9), u"<UNKNOWN enum value>");
    TQXMInstallItem& item = FSet.GetOrCreateItem(3);
    EXPECT_TRUE(item.SetFileType(dft_Exe));
    EXPECT_FALSE(item.SetFileType(dft_Exe));
    EXPECT_EQ(&FSet.GetOrCreateItem(3), &item);
    EXPECT_EQ(FSet.GetItems().Size(), 1u);
}

TEST_F(InstallItemTest, AVersionSetStaysAndZeroTakesTheFilesOwn)
{
    // The test program carries the version resource of the project's version.
    const UString program = Platform::GetModuleFileName();
    TQXMInstallItem& kept = FSet.GetOrCreateItem(1);
    (void)kept.SetVersion(0x02020000);
    kept.LoadFile(program);
    EXPECT_EQ(kept.GetVersion(), 0x02020000u);

    TQXMInstallItem& taken = FSet.GetOrCreateItem(2);
    taken.LoadFile(program);
    EXPECT_EQ(taken.GetVersion(), 0x08020000u);
    EXPECT_EQ(taken.GetSourcePath(), program);
    EXPECT_EQ(taken.GetFileName(), Platform::ExtractFileName(program));

    // A version of its own, given to the build's version resource.
    TQXMInstallItem& module = FSet.GetOrCreateItem(5);
    module.LoadFile(Platform::ExtractFilePath(program)
                    + Platform::Utf8ToUString(QXM_INSTALLER_TEST_MODULE_NAME));
    EXPECT_EQ(module.GetVersion(), 0x01011601u);

    TQXMInstallItem& none = FSet.GetOrCreateItem(3);
    none.LoadFile(WriteFile("plain.bin", "no version here"));
    EXPECT_EQ(none.GetVersion(), 0u);
    // CRC-32 of the bytes, as zlib computes it.
    TQXMInstallItem& check = FSet.GetOrCreateItem(4);
    check.LoadFile(WriteFile("check.bin", "123456789"));
    EXPECT_EQ(check.GetCRC(), 0xCBF43926u);
    EXPECT_EQ(check.GetFileData()->GetPosition(), 0);
}

TEST_F(InstallItemTest, AMissingFileThrowsAndChangesNothing)
{
    TQXMInstallItem& item = FSet.GetOrCreateItem(9);
    item.SetLabel(u"Lost");
    try {
        item.LoadFile(u"no-such-file.bin");
        FAIL() << "no exception";
    } catch (const EQXMInstallItemErr& error) {
        EXPECT_EQ(error.Message(), u"TQXMInstallItem::LoadFile - Item-Label(Lost) ID(9) Got "
                                   u"invalid path(no-such-file.bin)!");
    }
    EXPECT_EQ(item.GetFileName(), u"");
    EXPECT_EQ(item.GetFileData()->GetSize(), 0);
}

TEST_F(InstallItemTest, DestinationsExpandIntoTheSupportFolderOnly)
{
    TQXMInstallItem& compiler = FSet.GetOrCreateItem(6);
    compiler.SetDestination(u"%TEMP%\\QXM\\D3DCompiler_43.dll");
    EXPECT_EQ(compiler.GetDestination(false), u"%TEMP%\\QXM\\D3DCompiler_43.dll");
    EXPECT_EQ(compiler.GetDestination(true), Platform::SupportFolderPath() + u"D3DCompiler_43.dll");
    EXPECT_EQ(Platform::SupportFolderPath().rfind(Platform::GetTempPath() + u"QXM-", 0), 0u);

    TQXMInstallItem& render = FSet.GetOrCreateItem(5);
    (void)render.SetVersion(0x01011601);
    render.SetDestination(u"%TEMP%\\QXM\\QXMTFT-${v1}-${v2}-${v3}-${v4}.dll");
    EXPECT_EQ(render.GetDestination(false), u"%TEMP%\\QXM\\QXMTFT-1-1-22-1.dll");
    EXPECT_EQ(render.GetDestination(true), Platform::SupportFolderPath() + u"QXMTFT-1-1-22-1.dll");
    render.SetDestination(u"%TEMP%\\sub\\${Version}");
    EXPECT_EQ(render.GetDestination(true),
              Platform::SupportFolderPath() + u"sub/"
                  + Platform::Utf8ToUString(std::to_string(0x01011601)));

    for (const char16_t* refused :
         {u"%HOME%\\x", u"%TEMP%\\..\\x", u"/etc/x", u"%TEMP%\\QXM\\%HOME%", u"%TEMP%\\",
          u"%TEMP%\\a\\..\\..\\x", u"%TEMP%\\\\etc\\x", u"See QXMCS->About for location"}) {
        compiler.SetDestination(refused);
        EXPECT_EQ(compiler.GetDestination(false), refused);
        EXPECT_THROW((void)compiler.GetDestination(true), EQXMInstallItemErr)
            << Platform::UStringToUtf8(refused);
    }
}
