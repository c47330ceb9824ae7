/*
 * Tests the TQVConfig settings against a registry kept as a text file. SeedConfig writes the
 * sections a test starts from, a config object loads, changes or saves them, and the test then
 * looks at the settings by name or at the file's text. The saving and version tests seed nothing
 * and need a store without leftovers. Some effects belong to the object's end, so those tests
 * close a block before they read the file.
 */
#include <Platform/System/Registry.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/UString.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <QXMUtil/TestSupport/RegistryFiles.h>
#include <Quorvel/Config/QVConfig.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using Platform::UString;
using Quorvel_ns::TQVConfig;

namespace {

// The settings' key with the sections as a user's file would hold them.
void SeedConfig(const std::string& sections)
{
    SeedRegistryFile(Platform::HKEY_CURRENT_USER, sections);
}

// Keeps the order, which the recent-file tests depend on, and gives texts that a failed comparison
// can print readably.
std::vector<std::string> Utf8List(const std::vector<UString>& list)
{
    std::vector<std::string> texts;
    for (const UString& entry : list)
        texts.push_back(Platform::UStringToUtf8(entry));
    return texts;
}

// Serves the settings held as int; the flags are read as bool and LRUFilesMax as unsigned char.
int IntegerSetting(TQVConfig& config, const char16_t* name)
{
    return config.GetPropValue<int>(name, false);
}

}  // namespace

TEST(QVConfigTest, RegistersTheSettingsInOrderWithTheirInitialValues)
{
    // Load is not called, so the values below are those the constructor sets.
    TQVConfig config;
    const char* const order[] = {
        "BackupLevels",   "AutoSave",        "AutoSaveInterval", "HideUnlabeled",    "LRUFileCount",
        "LRUFileList",    "FollowNavigator", "AutoSelectNext",   "PrintScaleOffset", "ItemFilter",
        "RenderSoftware", "ResetViews",      "LRUFilesMax",      "SearchInName",     "SearchInData",
        "SearchInDoc",    "SearchInAllDevs", "BackupDir"};
    const auto& properties = config.GetProperties();
    // Must stop the test on a mismatch, because the loop indexes the expected names by the
    // position in the property list.
    ASSERT_EQ(properties.size(), std::size(order));
    // The manager keeps the names upper-cased, as it finds them.
    for (std::size_t i = 0; i < properties.size(); ++i)
        EXPECT_EQ(Platform::UStringToUtf8(properties[i]->GetInfo().GetName()),
                  Platform::UpperCaseAscii(std::string_view(order[i])));

    struct TCase
    {
        const char16_t* Name;
        int Expected;
    };
    const TCase integers[] = {
        {u"BackupLevels", 0},    {u"AutoSave", 0},       {u"AutoSaveInterval", 5},
        {u"HideUnlabeled", 0},   {u"LRUFileCount", 0},   {u"LRUFileList", 1},
        {u"FollowNavigator", 0}, {u"AutoSelectNext", 0}, {u"PrintScaleOffset", 0},
        {u"ItemFilter", 3},
    };
    for (const TCase& c : integers) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Name));
        EXPECT_EQ(IntegerSetting(config, c.Name), c.Expected);
    }
    EXPECT_FALSE(config.GetPropValue<bool>(u"RenderSoftware", false));
    EXPECT_FALSE(config.GetPropValue<bool>(u"ResetViews", false));
    EXPECT_EQ(config.GetPropValue<unsigned char>(u"LRUFilesMax", false), 20);
    for (const char16_t* flag :
         {u"SearchInName", u"SearchInData", u"SearchInDoc", u"SearchInAllDevs"})
        EXPECT_TRUE(config.GetPropValue<bool>(flag, false));
    EXPECT_EQ(config.GetPropertyText(u"BackupDir", nullptr, u"?"), u"");
    EXPECT_EQ(config.GetItemFilter(), 3u);
    EXPECT_EQ(config.GetConfigObject(), &config);
}

TEST(QVConfigTest, LoadReadsEveryKeyOfTheLayout)
{
    // Outside the search flags, each seeded value differs from the initial one, so a key that Load
    // skipped would show up as the old value.
    SeedConfig("[Software\\QXM\\QXM Quorvel\\Files]\n"
               "\"BackupLevels\"=dword:00000002\n"
               "\"AutoSave\"=dword:00000001\n"
               "\"AutoSaveInterval\"=dword:0000000a\n"
               "\"BackupDir\"=\"/home/u/backups\"\n"
               "[Software\\QXM\\QXM Quorvel\\LRUFiles]\n"
               "\"LRUFileList\"=dword:00000000\n"
               "\"LRUFileCount\"=dword:00000004\n"
               "[Software\\QXM\\QXM Quorvel\\Print]\n"
               "\"PrintScaleOffset\"=dword:fffffffd\n"
               "[Software\\QXM\\QXM Quorvel\\Search]\n"
               "\"Flags\"=dword:00000005\n"
               "[Software\\QXM\\QXM Quorvel\\View]\n"
               "\"HideUnlabeled\"=dword:00000001\n"
               "\"FollowNavigator\"=dword:00000001\n"
               "\"AutoSelectNext\"=dword:00000001\n"
               "\"RenderOption\"=dword:00000001\n");
    TQVConfig config;
    config.Load();
    EXPECT_EQ(IntegerSetting(config, u"BackupLevels"), 2);
    EXPECT_EQ(IntegerSetting(config, u"AutoSave"), 1);
    EXPECT_EQ(IntegerSetting(config, u"AutoSaveInterval"), 10);
    EXPECT_EQ(IntegerSetting(config, u"LRUFileList"), 0);
    EXPECT_EQ(IntegerSetting(config, u"LRUFileCount"), 4);
    // The stored dword is read as signed: fffffffd is -3.
    EXPECT_EQ(IntegerSetting(config, u"PrintScaleOffset"), -3);
    EXPECT_EQ(IntegerSetting(config, u"HideUnlabeled"), 1);
    EXPECT_EQ(IntegerSetting(config, u"FollowNavigator"), 1);
    EXPECT_EQ(IntegerSetting(config, u"AutoSelectNext"), 1);
    // This setting is stored under another name, RenderOption, in the View section.
    EXPECT_TRUE(config.GetPropValue<bool>(u"RenderSoftware", false));
    // The four search settings share one dword. 5 is binary 0101: SearchInName and SearchInDoc
    // hold the two set bits, SearchInData and SearchInAllDevs the clear ones.
    EXPECT_TRUE(config.GetPropValue<bool>(u"SearchInName", false));
    EXPECT_FALSE(config.GetPropValue<bool>(u"SearchInData", false));
    EXPECT_TRUE(config.GetPropValue<bool>(u"SearchInDoc", false));
    EXPECT_FALSE(config.GetPropValue<bool>(u"SearchInAllDevs", false));
    EXPECT_EQ(config.GetPropertyText(u"BackupDir", nullptr, u""), u"/home/u/backups");
    // The count of 4 is a limit and not a length: without numbered entries the list stays empty
    // and the count still reads 4.
    EXPECT_TRUE(config.GetLRUList().empty());
}

TEST(QVConfigTest, LoadingTwiceListsEachRecentFileOnce)
{
    // Entry 1 is empty and entry 3 is absent, though the count allows four. Both are passed over
    // without ending the list, so entry 2 is still found.
    SeedConfig("[Software\\QXM\\QXM Quorvel\\LRUFiles]\n"
               "\"LRUFileCount\"=dword:00000004\n"
               "\"0\"=\"/p/b.qp8\"\n"
               "\"1\"=\"\"\n"
               "\"2\"=\"/p/a.qp8\"\n");
    TQVConfig config;
    config.Load();
    // The second call must rebuild the list; appending would give four entries.
    config.Load();
    EXPECT_EQ(Utf8List(config.GetLRUList()), (std::vector<std::string>{"/p/b.qp8", "/p/a.qp8"}));
}

TEST(QVConfigTest, AStoredCountAboveTheLimitReadsAsTheLimit)
{
    std::string entries;
    // Stores 25 entries, more than the limit, so the list's length shows where reading stops.
    for (int i = 0; i < 25; ++i)
        entries += "\"" + std::to_string(i) + "\"=\"/p/" + std::to_string(i) + ".qp8\"\n";
    // 0x1f4 is 500, far above the initial LRUFilesMax of 20.
    SeedConfig("[Software\\QXM\\QXM Quorvel\\LRUFiles]\n\"LRUFileCount\"=dword:000001f4\n"
               + entries);
    TQVConfig config;
    config.Load();
    EXPECT_EQ(IntegerSetting(config, u"LRUFileCount"), 20);
    ASSERT_EQ(config.GetLRUList().size(), 20u);
    // Entries are numbered from 0, so the twentieth and last one read is number 19.
    EXPECT_EQ(config.GetLRUList().back(), u"/p/19.qp8");
}

TEST(QVConfigTest, AddingAListedFileInOtherLettersMovesItToTheTop)
{
    SeedConfig("[Software\\QXM\\QXM Quorvel\\LRUFiles]\n"
               "\"LRUFileCount\"=dword:00000003\n"
               "\"0\"=\"/p/b.qp8\"\n"
               "\"1\"=\"/p/A.qp8\"\n"
               "\"2\"=\"/p/c.qp8\"\n");
    TQVConfig config;
    config.Load();
    // The path matches the entry "/p/A.qp8" without regard to case. The old entry goes and the new
    // spelling stays, so the list keeps three entries.
    config.AddLRUFile(u"/P/a.qp8");
    EXPECT_EQ(Utf8List(config.GetLRUList()),
              (std::vector<std::string>{"/P/a.qp8", "/p/b.qp8", "/p/c.qp8"}));
    // A new path pushes the oldest out, and the store follows at once.
    config.AddLRUFile(u"/p/d.qp8");
    EXPECT_EQ(Utf8List(config.GetLRUList()),
              (std::vector<std::string>{"/p/d.qp8", "/P/a.qp8", "/p/b.qp8"}));
    // The first object is still alive and Save was not called, so equal lists show that AddLRUFile
    // itself wrote the file.
    TQVConfig reread;
    reread.Load();
    EXPECT_EQ(Utf8List(reread.GetLRUList()), Utf8List(config.GetLRUList()));
}

TEST(QVConfigTest, WithCountZeroAddingKeepsTheListEmptyAndWritesNoEntry)
{
    SeedConfig("[Software\\QXM\\QXM Quorvel\\LRUFiles]\n"
               "\"LRUFileCount\"=dword:00000000\n"
               "\"0\"=\"/p/old.qp8\"\n");
    TQVConfig config;
    config.Load();
    // With a limit of 0 the new path is dropped at once, yet the section is still written.
    config.AddLRUFile(u"/p/a.qp8");
    EXPECT_TRUE(config.GetLRUList().empty());
    const std::string text = RegistryFileText(Platform::HKEY_CURRENT_USER);
    // LRUFileList is not in the seed; its initial value 1 in the file shows that adding a file
    // stores the section's settings as well.
    EXPECT_NE(text.find("[Software\\QXM\\QXM Quorvel\\LRUFiles]\n"
                        "\"LRUFileList\"=dword:00000001\n"
                        "\"LRUFileCount\"=dword:00000000\n"),
              std::string::npos)
        << text;
    // Covers both paths: the added one was not written, and the seeded entry 0 was removed when
    // the section was rewritten.
    EXPECT_EQ(text.find(".qp8"), std::string::npos) << text;
}

namespace {

// Written out by hand from the layout: the store's file with the parent keys, a blank line
// before each key, the sections by name and their values in the order Save writes them.
const char ExpectedSavedFile[] = "; qxm registry 1\n"
                                 "\n"
                                 "[Software]\n"
                                 "\n"
                                 "[Software\\QXM]\n"
                                 "\n"
                                 "[Software\\QXM\\QXM Quorvel]\n"
                                 "\n"
                                 "[Software\\QXM\\QXM Quorvel\\Files]\n"
                                 "\"BackupLevels\"=dword:00000003\n"
                                 "\"AutoSave\"=dword:00000002\n"
                                 "\"AutoSaveInterval\"=dword:0000000f\n"
                                 "\"BackupDir\"=\"/home/u/Quorvel backups\"\n"
                                 "\n"
                                 "[Software\\QXM\\QXM Quorvel\\LRUFiles]\n"
                                 "\"LRUFileList\"=dword:00000001\n"
                                 "\"LRUFileCount\"=dword:00000002\n"
                                 "\"0\"=\"/p/second.qp8\"\n"
                                 "\"1\"=\"/p/first.qp8\"\n"
                                 "\n"
                                 "[Software\\QXM\\QXM Quorvel\\Print]\n"
                                 "\"PrintScaleOffset\"=dword:ffffffff\n"
                                 "\n"
                                 "[Software\\QXM\\QXM Quorvel\\Search]\n"
                                 "\"Flags\"=dword:0000000d\n"
                                 "\n"
                                 "[Software\\QXM\\QXM Quorvel\\View]\n"
                                 "\"HideUnlabeled\"=dword:00000001\n"
                                 "\"FollowNavigator\"=dword:00000000\n"
                                 "\"AutoSelectNext\"=dword:00000001\n"
                                 "\"RenderOption\"=dword:00000001\n";

}  // namespace

TEST(QVConfigTest, SaveWritesTheLayoutOfTheRegistryFile)
{
    // Starts from the initial values without Load, so settings left alone, such as FollowNavigator
    // and LRUFileList, appear in the file with those values.
    TQVConfig config;
    EXPECT_EQ(config.SetPropValue(u"BackupLevels", 3), 1);
    (void)config.SetPropValue(u"AutoSave", 2);
    (void)config.SetPropValue(u"AutoSaveInterval", 15);
    (void)config.SetPropValue(u"HideUnlabeled", 1);
    (void)config.SetPropValue(u"AutoSelectNext", 1);
    (void)config.SetPropValue(u"PrintScaleOffset", -1);
    (void)config.SetPropValue(u"RenderSoftware", true);
    (void)config.SetPropValue(u"SearchInData", false);
    (void)config.SetPropValue(u"LRUFileCount", 2);
    (void)config.SetPropValue(u"BackupDir", UString(u"/home/u/Quorvel backups"));
    // Settings that are never stored.
    (void)config.SetPropValue(u"ItemFilter", 7);
    (void)config.SetPropValue(u"LRUFilesMax", static_cast<unsigned char>(9));
    // The count had to be set to 2 before this, since the initial 0 would keep no path. The third
    // call pushes "/p/zero.qp8" out, and the newest path becomes entry 0.
    config.AddLRUFile(u"/p/zero.qp8");
    config.AddLRUFile(u"/p/first.qp8");
    config.AddLRUFile(u"/p/second.qp8");
    config.Save();
    // Comparing the whole file also catches keys that should not be there, such as ItemFilter. The
    // negative offset -1 appears as ffffffff, and switching off SearchInData clears the bit of
    // value 2 in the flags, which leaves 0d.
    EXPECT_EQ(RegistryFileText(Platform::HKEY_CURRENT_USER), ExpectedSavedFile);
}

TEST(QVConfigTest, TheVersionIsKeptUnderCommon)
{
    TQVConfig config;
    // Without a stored version the answer is 0, so 0 cannot be told apart from a stored zero.
    EXPECT_EQ(config.ReadVersion(), 0);
    // Goes straight to the file: neither Load nor Save is called in this test.
    config.WriteVersion(0x08020000);
    EXPECT_EQ(config.ReadVersion(), 0x08020000);
    EXPECT_NE(RegistryFileText(Platform::HKEY_CURRENT_USER)
                  .find("[Software\\QXM\\QXM Quorvel\\Common]\n"
                        "\"Version\"=dword:08020000\n"),
              std::string::npos);
}

TEST(QVConfigTest, ResetViewsErasesTheViewSectionsAtTheEnd)
{
    // Three sections hold view state and are to go; the View section holds settings and must stay,
    // although its name begins like ViewSplit8.
    SeedConfig("[Software\\QXM\\QXM Quorvel\\SColumns8]\n"
               "\"TTreeFrm.Tree\"=\"50;60\"\n"
               "[Software\\QXM\\QXM Quorvel\\View]\n"
               "\"HideUnlabeled\"=dword:00000001\n"
               "[Software\\QXM\\QXM Quorvel\\ViewSplit8]\n"
               "\"Main.Splitter1.L\"=dword:00000010\n"
               "[Software\\QXM\\QXM Quorvel\\Windows8]\n"
               "\"QVMainFormLeft\"=dword:00000010\n");
    {
        // The control case: an object that ends with ResetViews at its initial false leaves the
        // sections in place.
        TQVConfig keeping;
        keeping.Load();
    }
    EXPECT_NE(RegistryFileText(Platform::HKEY_CURRENT_USER).find("Windows8"), std::string::npos);
    {
        // The erasing happens in the destructor, so the file may be read only after this block has
        // closed.
        TQVConfig config;
        config.Load();
        (void)config.SetPropValue(u"ResetViews", true);
    }
    const std::string text = RegistryFileText(Platform::HKEY_CURRENT_USER);
    EXPECT_EQ(text.find("Windows8"), std::string::npos) << text;
    EXPECT_EQ(text.find("SColumns8"), std::string::npos) << text;
    EXPECT_EQ(text.find("ViewSplit8"), std::string::npos) << text;
    // The closing bracket in the searched text ties the match to the View section itself, and the
    // value below it shows that its content survived.
    EXPECT_NE(text.find("[Software\\QXM\\QXM Quorvel\\View]\n\"HideUnlabeled\"=dword:00000001\n"),
              std::string::npos)
        << text;
}

TEST(QVConfigTest, AnUnreadableRegistryFileLeavesTheValuesInMemory)
{
    namespace fs = std::filesystem;
    const fs::path file =
        Platform::UStringToUtf8(Platform::RegistryFileName(Platform::HKEY_CURRENT_USER));
    // A directory in the file's place makes the store impossible to open. It must exist before the
    // config object is made, as HasStore is asked right after construction.
    fs::create_directories(file);
    // Declared outside the block, so it receives the messages of the constructor and also those of
    // the destructor.
    TCapturedFormatter log{u"-debug:0x2002"};
    {
        TQVConfig config;
        EXPECT_FALSE(config.HasStore());
        config.Load();
        (void)config.SetPropValue(u"BackupLevels", 4);
        // The list changes in memory, but the save that belongs to it is refused and logged.
        config.AddLRUFile(u"/p/a.qp8");
        config.Save();
        config.WriteVersion(3);
        // The version has no copy in memory: the 3 just written is lost and the answer is 0, while
        // BackupLevels below keeps its 4.
        EXPECT_EQ(config.ReadVersion(), 0);
        EXPECT_EQ(IntegerSetting(config, u"BackupLevels"), 4);
        (void)config.SetPropValue(u"ResetViews", true);
    }
    // The warning comes once for the object, however many calls fail afterwards.
    EXPECT_EQ(log.LinesWith(u"QVCGF - Warning: Quorvel has no permission to access "
                            u"\"Software\\QXM\\QXM Quorvel\" !")
                  .size(),
              1u);
    // Load, the save of AddLRUFile and Save.
    EXPECT_EQ(log.LinesWith(u"QVCGF - Registry access not available!").size(), 3u);
    // This line comes from the destructor, which tries to erase the view sections because
    // ResetViews is set, so it can be counted only after the block.
    EXPECT_EQ(
        log.LinesWith(u"QVCGF - Failed to delete section(Windows8). Data not available!").size(),
        1u);
    // The failed calls must neither remove the directory nor put a file in its place.
    EXPECT_TRUE(fs::is_directory(file));
}
