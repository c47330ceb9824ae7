/*
 * Checks the registry that is kept in text files, one per root key, inside one folder. The tests
 * work from both ends: they seed a file by hand and read it through TRegistry, or change keys
 * through TRegistry and compare the file byte for byte. Changes are held by the object and reach
 * the file when its key closes or the object ends, which is why many writers stand in a block of
 * their own. Further tests cover locking between writers, the limits on depth and line length, and
 * the comments and odd spellings a save must keep.
 */
#include <Platform/Base/LastError.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/System/Folders.h>
#include <Platform/System/Registry.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using Platform::TRegDataType;
using Platform::TRegistry;
using Platform::UString;

namespace {

std::string RegistryPath(Platform::HKEY root)
{
    return Platform::UStringToUtf8(Platform::RegistryFileName(root));
}

// Puts a file in place without the registry code, in binary mode so that the bytes arrive as
// given. The folder is made first because the fixture has removed it and a file stream creates
// none.
void SeedRegistry(Platform::HKEY root, const std::string& text)
{
    ::mkdir(Platform::UStringToUtf8(Platform::RegistryFolder()).c_str(), 0700);
    std::ofstream(RegistryPath(root), std::ios::binary) << text;
}

// Gives the raw bytes of the file for exact comparison, or an empty string when there is no file.
std::string RegistryText(Platform::HKEY root)
{
    std::ifstream in(RegistryPath(root), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// "[" + n parts + "]": a key n levels below the root.
std::string DeepKeyLine(std::size_t depth)
{
    // The first level is already in the text, so the loop adds depth - 1 more: a depth of 3 gives
    // [k\k\k].
    std::string line = "[k";
    for (std::size_t i = 1; i < depth; ++i)
        line += "\\k";
    return line + "]\n";
}

// The path form of the same key, without brackets and without a leading backslash. Callers put one
// in front when the path has to start at the root.
UString DeepKeyPath(std::size_t depth)
{
    UString path = u"k";
    for (std::size_t i = 1; i < depth; ++i)
        path += u"\\k";
    return path;
}

// A value line of exactly the given length without its line break.
std::string ValueLineOfLength(std::size_t length)
{
    // The opening takes 5 characters and the closing quote 1, so a length of 10 leaves 4 times
    // 'x'. The length must be at least 6, as the count is unsigned.
    const std::string start = "\"a\"=\"";
    return start + std::string(length - start.size() - 1, 'x') + "\"\n";
}

// Returns the lines that hold the given part, converted to UTF-8 so that they can be searched for
// file paths and line numbers.
std::vector<std::string> LinesContaining(const std::vector<UString>& lines, const std::string& part)
{
    std::vector<std::string> found;
    for (const UString& line : lines) {
        if (Platform::UStringToUtf8(line).find(part) != std::string::npos)
            found.push_back(Platform::UStringToUtf8(line));
    }
    return found;
}

// One key with a value of every stored type, as a user or an installer would write it.
const std::string AllTypesFile = "; qxm registry 1\n"
                                 "\n"
                                 "[Software\\QXM\\Sample]\n"
                                 "\"Text\"=\"a \\\"quoted\\\" \\\\ path\"\n"
                                 "\"Number\"=dword:0000002a\n"
                                 "\"Big\"=hex(b):2a,00,00,00,00,00,00,00\n"
                                 "\"Expand\"=hex(2):25,00,41,00,25,00,00,00\n"
                                 "\"Multi\"=hex(7):61,00,00,00,62,00,00,00,00,00\n"
                                 "\"Bytes\"=hex:01,02,ff\n"
                                 "@=\"default\"\n";

}  // namespace

// Each test starts and ends with an empty registry folder.
class RegistryTest : public testing::Test
{
protected:
    RegistryTest() { Wipe(); }
    ~RegistryTest() override { Wipe(); }

private:
    static void Wipe()
    {
        // With an error code remove_all does not throw, so the destructor can call this too. A
        // folder that is not there counts as removed.
        std::error_code ignored;
        std::filesystem::remove_all(Platform::UStringToUtf8(Platform::RegistryFolder()), ignored);
    }
};

TEST_F(RegistryTest, ReadsEveryValueTypeOfAHandWrittenFile)
{
    SeedRegistry(Platform::HKEY_CURRENT_USER, AllTypesFile);
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(u"Software\\QXM\\Sample"));
    struct TCase
    {
        const char16_t* Name;
        std::uint32_t Type;
        TRegDataType DataType;
        int Size;
    };
    // Sizes are in bytes, and texts count two bytes per character with the closing zero: "Text"
    // has 17 characters, so (17 + 1) * 2 = 36, and "default" has (7 + 1) * 2 = 16. The empty name
    // stands for the key's default value, the @ line of the file. A missing value has size -1.
    const TCase cases[] = {
        {u"Text", Platform::REG_SZ, TRegDataType::rdString, 36},
        {u"Number", Platform::REG_DWORD, TRegDataType::rdInteger, 4},
        {u"Big", Platform::REG_QWORD, TRegDataType::rdUnknown, 8},
        {u"Expand", Platform::REG_EXPAND_SZ, TRegDataType::rdExpandString, 8},
        {u"Multi", Platform::REG_MULTI_SZ, TRegDataType::rdUnknown, 10},
        {u"Bytes", Platform::REG_BINARY, TRegDataType::rdBinary, 3},
        {u"", Platform::REG_SZ, TRegDataType::rdString, 16},
        {u"Missing", Platform::REG_NONE, TRegDataType::rdUnknown, -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Name));
        EXPECT_EQ(registry.GetValueType(c.Name), c.Type);
        EXPECT_EQ(registry.GetDataType(c.Name), c.DataType);
        EXPECT_EQ(registry.GetDataSize(c.Name), c.Size);
    }
    EXPECT_EQ(registry.ReadString(u"Text"), u"a \"quoted\" \\ path");
    EXPECT_EQ(registry.ReadInteger(u"Number"), 42);
    EXPECT_EQ(registry.ReadString(u"Expand"), u"%A%");
    EXPECT_EQ(registry.ReadString(u""), u"default");
    std::array<std::uint8_t, 8> bytes{};
    // The buffer may be larger than the data; the result is the number of bytes really stored. A
    // buffer that is too small throws below instead of getting the first bytes.
    ASSERT_EQ(registry.ReadBinaryData(u"Bytes", bytes), 3);
    EXPECT_EQ(bytes[2], 0xFF);
    // A missing text reads as empty, but a missing integer throws. Nor is there a conversion
    // between text and number here, unlike in the INI view.
    EXPECT_EQ(registry.ReadString(u"Missing"), u"");
    EXPECT_THROW(registry.ReadInteger(u"Text"), Platform::ERegistryException);
    EXPECT_THROW(registry.ReadInteger(u"Missing"), Platform::ERegistryException);
    EXPECT_THROW(registry.ReadString(u"Number"), Platform::ERegistryException);
    std::array<std::uint8_t, 2> tooSmall{};
    EXPECT_THROW(registry.ReadBinaryData(u"Bytes", tooSmall), Platform::ERegistryException);
}

TEST_F(RegistryTest, WritesTheFileFormatAndKeepsOtherTypesThroughAChange)
{
    SeedRegistry(Platform::HKEY_CURRENT_USER, AllTypesFile);
    {
        // The block ends the object, which saves its changes, before the file is compared.
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(u"Software\\QXM\\Sample", false));
        registry.WriteInteger(u"number", -2);  // another spelling of an existing name
        registry.WriteString(u"Line", u"one\ntwo");
        registry.WriteExpandString(u"Path", u"%B%");
        const std::uint8_t data[] = {0xAB};
        registry.WriteBinaryData(u"Blob", data);
    }
    // The save gives the parent keys lines of their own. The changed number keeps its place and
    // its first spelling, with -2 written as fffffffe, and new values follow the existing ones in
    // the order they were written. The line break in "Line" is escaped so that the value stays on
    // one line.
    EXPECT_EQ(RegistryText(Platform::HKEY_CURRENT_USER),
              "; qxm registry 1\n"
              "\n"
              "[Software]\n"
              "\n"
              "[Software\\QXM]\n"
              "\n"
              "[Software\\QXM\\Sample]\n"
              "\"Text\"=\"a \\\"quoted\\\" \\\\ path\"\n"
              "\"Number\"=dword:fffffffe\n"
              "\"Big\"=hex(b):2a,00,00,00,00,00,00,00\n"
              "\"Expand\"=hex(2):25,00,41,00,25,00,00,00\n"
              "\"Multi\"=hex(7):61,00,00,00,62,00,00,00,00,00\n"
              "\"Bytes\"=hex:01,02,ff\n"
              "@=\"default\"\n"
              "\"Line\"=\"one\\ntwo\"\n"
              "\"Path\"=hex(2):25,00,42,00,25,00,00,00\n"
              "\"Blob\"=hex:ab\n");
    TRegistry reader;
    ASSERT_TRUE(reader.OpenKeyReadOnly(u"Software\\QXM\\Sample"));
    EXPECT_EQ(reader.ReadString(u"Line"), u"one\ntwo");
    EXPECT_EQ(reader.ReadInteger(u"Number"), -2);
}

TEST_F(RegistryTest, NamesIgnoreCaseAndListingsKeepTheFirstSpelling)
{
    SeedRegistry(Platform::HKEY_CURRENT_USER, "; qxm registry 1\n"
                                              "[Software\\QXM\\View]\n"
                                              "\"Width\"=dword:00000010\n"
                                              "[Software\\QXM\\View\\Panes]\n"
                                              "[Software\\QXM\\Files]\n");
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(u"SOFTWARE\\qxm\\view", false));
    // The path is reported as the caller spelled it, while the value names below come back as the
    // file spells them.
    EXPECT_EQ(registry.CurrentPath(), u"SOFTWARE\\qxm\\view");
    EXPECT_TRUE(registry.ValueExists(u"WIDTH"));
    EXPECT_EQ(registry.ReadInteger(u"width"), 16);
    std::vector<UString> names;
    registry.GetValueNames(names);
    EXPECT_EQ(names, std::vector<UString>{u"Width"});
    // The leading backslash starts at the root again; without it the path would be looked up below
    // the open key.
    ASSERT_TRUE(registry.OpenKey(u"\\software\\QXM", false));
    registry.GetKeyNames(names);
    // Subkeys are listed in sorted order, though View stands before Files in the file.
    EXPECT_EQ(names, (std::vector<UString>{u"Files", u"View"}));
    EXPECT_TRUE(registry.HasSubKeys());
}

TEST_F(RegistryTest, PathsAreRelativeToTheOpenKeyUnlessRooted)
{
    TRegistry registry;
    // Each open continues from the key opened before it, so the three calls together reach
    // Software\QXM\App. The backslash at the end of the last part is dropped.
    ASSERT_TRUE(registry.OpenKey(u"Software", true));
    ASSERT_TRUE(registry.OpenKey(u"QXM", true));
    ASSERT_TRUE(registry.OpenKey(u"App\\", true));
    EXPECT_EQ(registry.CurrentPath(), u"Software\\QXM\\App");
    EXPECT_TRUE(registry.KeyExists(u"\\Software\\QXM"));
    EXPECT_FALSE(registry.KeyExists(u"QXM"));  // relative: Software\QXM\App\QXM
    EXPECT_FALSE(registry.OpenKey(u"Missing", false));
    EXPECT_EQ(Platform::GetLastError(), Platform::ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(registry.CurrentPath(), u"Software\\QXM\\App");  // a failed open keeps the key
}

TEST_F(RegistryTest, ChangesAreSavedWhenTheKeyCloses)
{
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(u"Software\\QXM\\App", true));
    registry.WriteInteger(u"Level", 3);
    EXPECT_EQ(registry.ReadInteger(u"Level"), 3);  // seen at once by its writer
    {
        // Another object reads the file, and nothing has been saved while the writer's key is
        // still open.
        TRegistry other;
        EXPECT_FALSE(other.KeyExists(u"Software\\QXM\\App"));
    }
    // Closing the key is what saves; the object itself lives on.
    registry.CloseKey();
    TRegistry other;
    ASSERT_TRUE(other.OpenKeyReadOnly(u"Software\\QXM\\App"));
    EXPECT_EQ(other.ReadInteger(u"Level"), 3);
}

TEST_F(RegistryTest, TwoWritersOfOneFileKeepEachOthersChanges)
{
    TRegistry first;
    TRegistry second;
    // Both objects open their keys before either one saves. The second save must therefore add its
    // change to the file as the first save left it; writing out only what it saw at its own
    // opening would lose key A.
    ASSERT_TRUE(first.OpenKey(u"Software\\QXM\\A", true));
    ASSERT_TRUE(second.OpenKey(u"Software\\QXM\\B", true));
    first.WriteString(u"Name", u"first");
    second.WriteString(u"Name", u"second");
    first.CloseKey();
    second.CloseKey();
    TRegistry reader;
    ASSERT_TRUE(reader.OpenKeyReadOnly(u"Software\\QXM\\A"));
    EXPECT_EQ(reader.ReadString(u"Name"), u"first");
    // The reader still stands in key A, so B has to be given from the root.
    ASSERT_TRUE(reader.OpenKeyReadOnly(u"\\Software\\QXM\\B"));
    EXPECT_EQ(reader.ReadString(u"Name"), u"second");
}

TEST_F(RegistryTest, DeletesValuesAndKeysWithTheirSubKeys)
{
    SeedRegistry(Platform::HKEY_CURRENT_USER, "; qxm registry 1\n"
                                              "[Software\\QXM\\App]\n"
                                              "\"Keep\"=dword:00000001\n"
                                              "\"Drop\"=dword:00000002\n"
                                              "[Software\\QXM\\App\\Old]\n"
                                              "[Software\\QXM\\App\\Old\\Deeper]\n"
                                              "\"X\"=\"y\"\n");
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(u"Software\\QXM\\App", false));
        // The file spells the name "Drop". The second attempt returns false because the value is
        // already gone, and the same goes for the key below.
        EXPECT_TRUE(registry.DeleteValue(u"drop"));
        EXPECT_FALSE(registry.DeleteValue(u"drop"));
        EXPECT_TRUE(registry.DeleteKey(u"Old"));
        EXPECT_FALSE(registry.DeleteKey(u"Old"));
    }
    // Deleting Old took Deeper and its value along. The value that was kept is written unchanged.
    EXPECT_EQ(RegistryText(Platform::HKEY_CURRENT_USER), "; qxm registry 1\n"
                                                         "\n"
                                                         "[Software]\n"
                                                         "\n"
                                                         "[Software\\QXM]\n"
                                                         "\n"
                                                         "[Software\\QXM\\App]\n"
                                                         "\"Keep\"=dword:00000001\n");
}

TEST_F(RegistryTest, LocalMachineIsReadOnly)
{
    SeedRegistry(Platform::HKEY_LOCAL_MACHINE, "; qxm registry 1\n"
                                               "[Software\\QXM\\App]\n"
                                               "\"debuglevel\"=dword:00000104\n");
    // Kept to show at the end that none of the refused calls touched the file.
    const std::string seeded = RegistryText(Platform::HKEY_LOCAL_MACHINE);
    TRegistry registry;
    registry.SetRootKey(Platform::HKEY_LOCAL_MACHINE);
    // OpenKey asks for write access, so under this root it fails even for a key that exists. The
    // error is access denied, not file not found, and OpenKeyReadOnly is the way in.
    EXPECT_FALSE(registry.OpenKey(u"Software\\QXM\\App", false));
    EXPECT_EQ(Platform::GetLastError(), Platform::ERROR_ACCESS_DENIED);
    EXPECT_FALSE(registry.OpenKey(u"Software\\QXM\\New", true));
    EXPECT_TRUE(registry.KeyExists(u"Software\\QXM\\App"));
    ASSERT_TRUE(registry.OpenKeyReadOnly(u"Software\\QXM\\App"));
    EXPECT_EQ(registry.ReadInteger(u"debuglevel"), 0x104);
    // A write throws, while deleting a key reports its refusal by returning false.
    EXPECT_THROW(registry.WriteInteger(u"debuglevel", 1), Platform::ERegistryException);
    EXPECT_FALSE(registry.DeleteKey(u"\\Software\\QXM\\App"));
    registry.CloseKey();
    EXPECT_EQ(RegistryText(Platform::HKEY_LOCAL_MACHINE), seeded);
}

TEST_F(RegistryTest, WritesAreRefusedWithoutWriteAccess)
{
    TRegistry registry;
    // No key has been opened yet, so there is nothing to write into.
    EXPECT_THROW(registry.WriteString(u"NoKey", u"x"), Platform::ERegistryException);
    ASSERT_TRUE(registry.OpenKey(u"Software\\QXM\\App", true));
    registry.CloseKey();
    // The key was made with write access and is now opened again for reading; what counts is the
    // way of the current opening, not who made the key.
    ASSERT_TRUE(registry.OpenKeyReadOnly(u"Software\\QXM\\App"));
    EXPECT_THROW(registry.WriteString(u"Name", u"x"), Platform::ERegistryException);
    EXPECT_FALSE(registry.DeleteValue(u"Name"));
}

TEST_F(RegistryTest, AFolderThatCannotTakeTheLockRefusesWritesButReads)
{
    SeedRegistry(Platform::HKEY_CURRENT_USER, "; qxm registry 1\n"
                                              "[Software\\QXM\\App]\n"
                                              "\"Name\"=\"kept\"\n");
    const std::string lockName =
        Platform::UStringToUtf8(Platform::RegistryFolder()) + "registry.lock";
    // A directory with the name of the lock file takes its place, so no lock can be had in this
    // folder. The fixture removes it with the rest.
    ASSERT_EQ(::mkdir(lockName.c_str(), 0700), 0);
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(u"Software\\QXM\\App", true));
    EXPECT_EQ(registry.ReadString(u"Name"), u"kept");
    // The write is refused at once, not at the save, and the next line shows that the value held
    // in memory did not change either.
    EXPECT_THROW(registry.WriteString(u"Name", u"lost"), Platform::ERegistryException);
    EXPECT_EQ(registry.ReadString(u"Name"), u"kept");
}

TEST_F(RegistryTest, ALockHeldElsewhereCostsTheChangesNotTheProgram)
{
    SeedRegistry(Platform::HKEY_CURRENT_USER, "; qxm registry 1\n"
                                              "[Software\\QXM\\App]\n"
                                              "\"Name\"=\"kept\"\n");
    const std::string lockName =
        Platform::UStringToUtf8(Platform::RegistryFolder()) + "registry.lock";
    // A descriptor of its own holds the lock as another process would.
    const int other = ::open(lockName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(other, 0);
    // flock ties the lock to this open file, not to the process, so it also keeps out other
    // descriptors that the registry opens within this same process.
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    // Shortens the wait so that the save gives up soon. The setting outlasts the registry objects,
    // which is why it is set to 5000 again below.
    Platform::SetRegistryLockWait(50);
    // Must be in place before the block, because the loss is reported when the registry object
    // ends and tries to save.
    Platform::TDebugOutputCapture capture;
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(u"Software\\QXM\\App", true));
        // Unlike with a lock file that cannot be made, the write is accepted here and only the
        // later save fails. It does so with a debug line and no exception, as it runs while the
        // object is being destroyed.
        registry.WriteString(u"Name", u"lost");
    }
    Platform::SetRegistryLockWait(5000);
    EXPECT_EQ(capture.Lines(), std::vector<UString>{u"Registry changes lost: no lock in "
                                                    + Platform::RegistryFolder()});
    ::close(other);
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(u"Software\\QXM\\App"));
    EXPECT_EQ(registry.ReadString(u"Name"), u"kept");
}

TEST_F(RegistryTest, KeyNamesWithLineBreaksAreRefusedSoNoValueMoves)
{
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(u"\\Software\\A", true));
        registry.WriteString(u"Kept", u"a");
        for (const char16_t* name : {u"\\Software\\B\nC", u"\\Software\\D\rE"}) {
            SCOPED_TRACE(Platform::UStringToUtf8(name));
            EXPECT_FALSE(registry.OpenKey(name, true));
            EXPECT_EQ(Platform::GetLastError(), Platform::ERROR_INVALID_PARAMETER);
            // The failed open leaves A open with write access, so "Second" below has to land in A
            // and not in some half-made key.
            EXPECT_EQ(registry.CurrentPath(), u"Software\\A");
        }
        registry.WriteString(u"Second", u"b");
    }
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKey(u"\\Software\\A", false));
    std::vector<UString> names;
    registry.GetValueNames(names);
    EXPECT_EQ(names, (std::vector<UString>{u"Kept", u"Second"}));
    EXPECT_EQ(RegistryText(Platform::HKEY_CURRENT_USER), "; qxm registry 1\n"
                                                         "\n[Software]\n"
                                                         "\n[Software\\A]\n"
                                                         "\"Kept\"=\"a\"\n"
                                                         "\"Second\"=\"b\"\n");
}

TEST_F(RegistryTest, UnreadableLinesArePassedOver)
{
    // Each damaged line breaks another rule: a value before any key, digits that are not
    // hexadecimal, a quote in the wrong place, half a byte, and a line of no known form.
    SeedRegistry(Platform::HKEY_CURRENT_USER, "; qxm registry 1\n"
                                              "\"Orphan\"=\"before any key\"\n"
                                              "[Software\\QXM\\App]\n"
                                              "\"Good\"=dword:00000001\n"
                                              "\"Bad\"=dword:xyz\n"
                                              "\"Open=\"text\n"
                                              "\"Hex\"=hex:0\n"
                                              "garbage\n"
                                              "\"Also\"=\"fine\"\n");
    TRegistry registry;
    ASSERT_TRUE(registry.OpenKeyReadOnly(u"Software\\QXM\\App"));
    std::vector<UString> names;
    registry.GetValueNames(names);
    // A bad line costs only itself. "Also" stands behind all of them and still belongs to the key.
    EXPECT_EQ(names, (std::vector<UString>{u"Good", u"Also"}));
}

TEST_F(RegistryTest, FolderIsConfigRegistryWithoutTheVariable)
{
    // Needs the variable to be set by the run, as a string cannot be built from a null pointer.
    // The value is put back further down, before the fixture wipes the registry folder again.
    const std::string saved = std::getenv("QXM_REGISTRY_DIR");
    ::unsetenv("QXM_REGISTRY_DIR");
    EXPECT_EQ(Platform::RegistryFolder(), Platform::ConfigDir() + u"registry/");
    {
        TRegistry registry;
        // Opening with create makes both the folder and the file, without any value being written.
        ASSERT_TRUE(registry.OpenKey(u"Software\\QXM\\App", true));
    }
    struct stat info
    {};
    const std::string file = Platform::UStringToUtf8(Platform::ConfigDir()) + "registry/HKCU.reg";
    EXPECT_EQ(::stat(file.c_str(), &info), 0);
    const std::string folder = Platform::UStringToUtf8(Platform::ConfigDir()) + "registry";
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    // The folder is open to its owner only.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ::setenv("QXM_REGISTRY_DIR", saved.c_str(), 1);
    // With the variable back, its value is the folder; a slash is added between the two only if
    // the value does not end in one.
    EXPECT_EQ(Platform::RegistryFileName(Platform::HKEY_CLASSES_ROOT),
              Platform::Utf8ToUString(saved) + (saved.ends_with('/') ? u"" : u"/") + u"HKCR.reg");
}

TEST_F(RegistryTest, FilesBeyondTheLimitsAreRefusedOnceAndNeverWritten)
{
    const std::string before = "; qxm registry 1\n[Software\\QXM\\App]\n\"Level\"=dword:00000001\n";
    struct TCase
    {
        const char* Name;
        std::string Text;
        std::size_t Line;  // 0: the file is read
    };
    // Each limit is tried on both sides: 512 levels and a line of 1 MiB are read, while one level
    // or one byte more refuses the file.
    const TCase cases[] = {
        {"16000 levels", before + DeepKeyLine(16'000) + "\"a\"=\"b\"\n", 4},
        {"513 levels", before + DeepKeyLine(513), 4},
        {"512 levels", before + DeepKeyLine(512) + "\"a\"=\"b\"\n", 0},
        {"line of 1 MiB and 1 byte", before + ValueLineOfLength(1024 * 1024 + 1), 4},
        {"line of 1 MiB", before + ValueLineOfLength(1024 * 1024), 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SeedRegistry(Platform::HKEY_CURRENT_USER, c.Text);
        Platform::TDebugOutputCapture capture;
        // Each file is opened twice by separate objects, while the capture runs across both. This
        // is how the single refusal message below is checked.
        for (int open = 0; open < 2; ++open) {
            TRegistry registry;
            // The App key stands before the bad line, yet it is not found either: a refused file
            // counts as a whole, not up to the point of the fault.
            EXPECT_EQ(registry.KeyExists(u"\\Software\\QXM\\App"), c.Line == 0);
            if (c.Line == 0) {
                ASSERT_TRUE(registry.OpenKey(u"Software\\QXM\\App", false));
                registry.WriteInteger(u"Level", 2);
                continue;
            }
            // Even creating is refused, because a save would replace contents that were never
            // read.
            EXPECT_FALSE(registry.OpenKey(u"Software\\QXM\\App", true));
            EXPECT_EQ(Platform::GetLastError(), Platform::ERROR_ACCESS_DENIED);
            ASSERT_TRUE(registry.OpenKey(u"\\", false));  // the root is there, with nothing
            EXPECT_FALSE(registry.HasSubKeys());
            EXPECT_THROW(registry.WriteInteger(u"Level", 2), Platform::ERegistryException);
        }
        const std::vector<std::string> refusals = LinesContaining(capture.Lines(), "refused");
        if (c.Line == 0) {
            EXPECT_TRUE(refusals.empty());
            TRegistry reader;
            ASSERT_TRUE(reader.OpenKeyReadOnly(u"Software\\QXM\\App"));
            EXPECT_EQ(reader.ReadInteger(u"Level"), 2);
            continue;
        }
        ASSERT_EQ(refusals.size(), 1u);
        EXPECT_NE(refusals[0].find(RegistryPath(Platform::HKEY_CURRENT_USER)), std::string::npos);
        EXPECT_NE(refusals[0].find("at line " + std::to_string(c.Line) + ":"), std::string::npos);
        // The refused file still has its bytes, so its owner can repair it by hand.
        EXPECT_EQ(RegistryText(Platform::HKEY_CURRENT_USER), c.Text);
    }
}

TEST_F(RegistryTest, KeysAsDeepAsTheFileTakesAreMadeAndDeeperOnesRefused)
{
    TRegistry registry;
    // A path of 50,000 levels. Looking it up must end in a plain "not found"; only the attempt to
    // create it is an invalid parameter.
    UString huge = u"\\k";
    for (int i = 1; i < 50'000; ++i)
        huge += u"\\k";
    EXPECT_FALSE(registry.OpenKey(huge, false));
    EXPECT_EQ(Platform::GetLastError(), Platform::ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(registry.KeyExists(huge));
    EXPECT_FALSE(registry.OpenKey(huge, true));
    EXPECT_EQ(Platform::GetLastError(), Platform::ERROR_INVALID_PARAMETER);
    EXPECT_FALSE(registry.OpenKey(u"\\" + DeepKeyPath(Platform::RegistryMaxKeyDepth + 1), true));
    EXPECT_EQ(Platform::GetLastError(), Platform::ERROR_INVALID_PARAMETER);
    // The name alone is as long as a whole line may be, so the key line with its brackets and path
    // cannot fit.
    const UString longName(Platform::RegistryMaxLineBytes, u'n');
    EXPECT_FALSE(registry.OpenKey(u"\\Software\\" + longName, true));
    EXPECT_EQ(Platform::GetLastError(), Platform::ERROR_INVALID_PARAMETER);

    // Exactly the greatest depth is allowed, and the key has to survive the way through the file
    // and back.
    ASSERT_TRUE(registry.OpenKey(u"\\" + DeepKeyPath(Platform::RegistryMaxKeyDepth), true));
    registry.WriteString(u"Deepest", u"yes");
    // The limit on a line is applied when the value is written, so one text that is too long
    // cannot spoil the save of "Deepest".
    EXPECT_THROW(registry.WriteString(u"Long", longName), Platform::ERegistryException);
    registry.CloseKey();
    EXPECT_EQ(RegistryText(Platform::HKEY_CURRENT_USER).find("Long"), std::string::npos);
    TRegistry reader;
    ASSERT_TRUE(reader.OpenKeyReadOnly(DeepKeyPath(Platform::RegistryMaxKeyDepth)));
    EXPECT_EQ(reader.ReadString(u"Deepest"), u"yes");
    ASSERT_TRUE(reader.OpenKeyReadOnly(u"\\k\\k"));
    std::vector<UString> names;
    reader.GetKeyNames(names);
    EXPECT_EQ(names, std::vector<UString>{u"k"});
}

TEST_F(RegistryTest, ManyValuesOfOneKeyKeepTheOrderOfTheFile)
{
    // A size at which a search per value never finished loading.
    constexpr int ValueCount = 60'000;
    std::string text = "; qxm registry 1\n\n[Software\\QXM\\Big]\n";
    std::vector<UString> expected;
    // Counts down from 59999 to 0, so the order of the file is neither that of the numbers nor
    // that of the alphabet, and a sorted listing would be noticed.
    for (int i = ValueCount; i-- > 0;) {
        // The decimal digits are read as hexadecimal: value 0 is written as 10000000 and comes
        // back as 0x10000000. Adding the number to 10000000 keeps the digits at eight for every
        // value.
        text += "\"Value" + std::to_string(i) + "\"=dword:" + std::to_string(10000000 + i) + "\n";
        expected.push_back(u"Value" + Platform::Utf8ToUString(std::to_string(i)));
    }
    // Repeats an earlier name in another case and with another type. The name keeps its first
    // place and spelling, so the expected list does not grow, but the data is now this text.
    text += "\"VALUE7\"=\"the last data of a name wins\"\n";
    SeedRegistry(Platform::HKEY_CURRENT_USER, text);
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(u"Software\\QXM\\Big", false));
        std::vector<UString> names;
        registry.GetValueNames(names);
        EXPECT_EQ(names, expected);
        EXPECT_EQ(registry.ReadInteger(u"value0"), 0x10000000);
        EXPECT_EQ(registry.ReadString(u"Value7"), u"the last data of a name wins");
        EXPECT_TRUE(registry.DeleteValue(u"VALUE1"));
        registry.WriteInteger(u"Added", 1);
    }
    // The list ends with Value1 and Value0, so the second from the end is the deleted one. It has
    // to go before "Added" is appended, which would shift that position.
    expected.erase(expected.end() - 2);
    expected.push_back(u"Added");
    TRegistry reader;
    ASSERT_TRUE(reader.OpenKeyReadOnly(u"Software\\QXM\\Big"));
    std::vector<UString> names;
    reader.GetValueNames(names);
    EXPECT_EQ(names, expected);
}

TEST_F(RegistryTest, KeysAreWrittenInTheOrderOfTheirUpperCasedPaths)
{
    {
        TRegistry registry;
        // The keys are made out of order and from the root each time, so that none lands below the
        // one before. Comparing in upper case is what puts a0 among the keys starting with A; by
        // raw bytes it would follow all of them.
        for (const char16_t* key : {u"\\A\\b", u"\\a0", u"\\A", u"\\A\\b\\c", u"\\a_", u"\\A b"}) {
            SCOPED_TRACE(Platform::UStringToUtf8(key));
            ASSERT_TRUE(registry.OpenKey(key, true));
        }
    }
    // "0" and " " sort before "\\", "_" after it, as the whole paths compare.
    EXPECT_EQ(RegistryText(Platform::HKEY_CURRENT_USER), "; qxm registry 1\n"
                                                         "\n[A]\n"
                                                         "\n[A b]\n"
                                                         "\n[a0]\n"
                                                         "\n[A\\b]\n"
                                                         "\n[A\\b\\c]\n"
                                                         "\n[a_]\n");
}

TEST_F(RegistryTest, AnUnrelatedSaveKeepsCommentsAndTheBytesOfEveryValueLine)
{
    // Hex forms a quoted text would not give back byte for byte, upper-case digits, blanks,
    // a code page 1252 comment and value, and comments wherever a hand may put them.
    const std::string original = "; qxm registry 1\n"
                                 "; written by the installer\n"
                                 "\n"
                                 "; the view\n"
                                 "[Software]\n"
                                 "\n"
                                 "[Software\\QXM]\n"
                                 "; odd length\n"
                                 "\"Odd\"=hex(1):41,00,42\n"
                                 "\"Extra\"=hex(1):41,00,00,00,00,00\n"
                                 "\"Bare\"=hex(1):41,00\n"
                                 "\"Exact\"=hex(1):41,00,00,00\n"
                                 "\"Lone\"=hex(1):00,d8,00,00\n"
                                 "\"Upper\"=hex:AB, CD\n"
                                 "  \"Indented\"=dword:0000002A\n"
                                 "\"Name\"=\"M\xFCller\"\n"
                                 "; about the end of the key\n"
                                 "; caf\xE9\n"
                                 "\n"
                                 "; before the view\n"
                                 "[Software\\QXM\\View]\n"
                                 "\"Width\"=dword:00000010\n"
                                 "; the very end\n";
    SeedRegistry(Platform::HKEY_CURRENT_USER, original);
    {
        TRegistry registry;
        // Only View is changed. The lines of the other keys, among them the odd hex forms, must
        // come out of the save exactly as they went in.
        ASSERT_TRUE(registry.OpenKey(u"Software\\QXM\\View", false));
        registry.WriteInteger(u"Height", 32);
    }
    std::string expected = original;
    // The new value goes behind the last value of its key but before the comment that ends the
    // file.
    expected.insert(expected.find("; the very end"), "\"Height\"=dword:00000020\n");
    EXPECT_EQ(RegistryText(Platform::HKEY_CURRENT_USER), expected);

    TRegistry reader;
    ASSERT_TRUE(reader.OpenKeyReadOnly(u"Software\\QXM"));
    struct TCase
    {
        const char16_t* Name;
        int Size;
    };
    // Sizes are those of the bytes as stored, even an odd 3, with no closing zero added or taken
    // away. Reading the text is what drops the extra zeros, as "Extra" shows below.
    const TCase sizes[] = {{u"Odd", 3}, {u"Extra", 6}, {u"Bare", 2}, {u"Exact", 4}, {u"Lone", 4}};
    for (const TCase& c : sizes) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Name));
        EXPECT_EQ(reader.GetValueType(c.Name), Platform::REG_SZ);
        EXPECT_EQ(reader.GetDataSize(c.Name), c.Size);
    }
    EXPECT_EQ(reader.ReadString(u"Extra"), u"A");
    EXPECT_EQ(reader.ReadString(u"Name"), u"M\u00FCller");
    EXPECT_EQ(reader.ReadInteger(u"Indented"), 42);
}

TEST_F(RegistryTest, EachLineIsReadInItsOwnEncoding)
{
    SeedRegistry(Platform::HKEY_CURRENT_USER, "; qxm registry 1\n"
                                              "\n"
                                              "[Software\\QXM\\App]\n"
                                              "\"Utf8\"=\"M\xC3\xBCller\"\n"
                                              "\"Cp1252\"=\"M\xFCller \x80\"\n");
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(u"Software\\QXM\\App", false));
        EXPECT_EQ(registry.ReadString(u"Utf8"), u"M\u00FCller");
        // A byte that is not valid UTF-8 makes its line read as code page 1252, where 0x80 is the
        // euro sign. The line before it is valid UTF-8 and is read as such, so one file may mix
        // both.
        EXPECT_EQ(registry.ReadString(u"Cp1252"), u"M\u00FCller \u20AC");
        // The text is the same as before, but writing it gives the line a new form in UTF-8. The
        // other value line is not touched.
        registry.WriteString(u"Cp1252", u"M\u00FCller \u20AC");  // now as UTF-8
    }
    EXPECT_EQ(RegistryText(Platform::HKEY_CURRENT_USER),
              "; qxm registry 1\n"
              "\n"
              "[Software]\n"
              "\n"
              "[Software\\QXM]\n"
              "\n"
              "[Software\\QXM\\App]\n"
              "\"Utf8\"=\"M\xC3\xBCller\"\n"
              "\"Cp1252\"=\"M\xC3\xBCller \xE2\x82\xAC\"\n");
}

TEST_F(RegistryTest, WrittenNamesAndTextsReadBackEqual)
{
    // Texts that would break an INI line are quoted and escaped here; what the file cannot
    // keep (a key name with a line break, a lone surrogate) is refused or kept as bytes.
    struct TCase
    {
        UString Key;
        UString Name;
        UString Text;
    };
    // Keys, names and texts built from the characters that mean something in the file. The empty
    // name is the default value while "@" is an ordinary name, so the two must stay apart although
    // the default's line starts with @.
    const TCase cases[] = {
        {u"S", u"a=b", u"x"},
        {u";k", u";name", u"; not a comment"},
        {u"[k", u"[name", u"[not a key]"},
        {u"k]", u"name]", u"]"},
        {u"S", u"line\r\nbreak", u"a\r\n[Injected]\r\n\"evil\"=\"1\""},
        {u"S", u"quote\"back\\slash", u"\"\\\""},
        {u"S", u"", u"default"},
        {u"S", u"@", u"at"},
        {u"S", u"lone", UString(u"a") + char16_t(0xD800) + u"b"},
        {u" blank ", u" padded ", u" padded "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Key + u"/" + c.Name));
        {
            TRegistry registry;
            ASSERT_TRUE(registry.OpenKey(u"\\Software\\" + c.Key, true));
            registry.WriteString(c.Name, c.Text);
        }
        TRegistry reader;
        ASSERT_TRUE(reader.OpenKeyReadOnly(u"\\Software\\" + c.Key));
        std::vector<UString> names;
        reader.GetValueNames(names);
        // Exactly one value may come back. A text that broke out of its line would show up as a
        // second value, or as a second key in the listing below.
        EXPECT_EQ(names, std::vector<UString>{c.Name});
        EXPECT_EQ(reader.ReadString(c.Name), c.Text);
        ASSERT_TRUE(reader.OpenKeyReadOnly(u"\\Software"));
        reader.GetKeyNames(names);
        EXPECT_EQ(names, std::vector<UString>{c.Key});
        TRegistry cleaner;
        // Removes the whole branch, because the next case expects its key to be the only one under
        // Software.
        EXPECT_TRUE(cleaner.DeleteKey(u"\\Software"));
    }
}

TEST_F(RegistryTest, RepeatedKeyLinesContinueTheKeyWhicheverIsReadFirst)
{
    const std::string original = "; qxm registry 1\n"
                                 "\n"
                                 "[A]\n"
                                 "\"x\"=\"1\"\n"
                                 "; after x\n"
                                 "\n"
                                 "[B]\n"
                                 "\"y\"=\"2\"\n"
                                 "\n"
                                 "; before A again\n"
                                 "[a]\n"
                                 "\"z\"=\"3\"\n"
                                 "\"X\"=\"4\"\n";
    // The first spelling and place of a name, the last data; the comments where they stood.
    const std::string expected = "; qxm registry 1\n"
                                 "\n"
                                 "; before A again\n"
                                 "[A]\n"
                                 "\"x\"=\"4\"\n"
                                 "\"z\"=\"3\"\n"
                                 "; after x\n"
                                 "\n"
                                 "[B]\n"
                                 "\"y\"=\"2\"\n"
                                 "\"w\"=\"5\"\n";
    // The result must not depend on when the parts of A are put together: in the first pass nobody
    // reads A before the save, in the second its values have been read already.
    for (const bool readAFirst : {false, true}) {
        SCOPED_TRACE(readAFirst ? "A read first" : "A read at the save");
        // Seeded again in each pass, since the save of the pass before has replaced the file.
        SeedRegistry(Platform::HKEY_CURRENT_USER, original);
        TRegistry registry;
        if (readAFirst) {
            ASSERT_TRUE(registry.OpenKeyReadOnly(u"\\A"));
            std::vector<UString> names;
            registry.GetValueNames(names);
            // "X" from the second part is the same name as "x", so only its data counts and the
            // list holds two names.
            EXPECT_EQ(names, (std::vector<UString>{u"x", u"z"}));
            EXPECT_EQ(registry.ReadString(u"X"), u"4");
        }
        ASSERT_TRUE(registry.OpenKey(u"\\B", false));
        // Only B is changed, yet the save also joins the two parts of A, as a key is written once.
        registry.WriteString(u"w", u"5");
        registry.CloseKey();
        EXPECT_EQ(RegistryText(Platform::HKEY_CURRENT_USER), expected);
    }
}

namespace {

// The file's inode number tells a replaced file from one left alone, even when the bytes are
// equal. It is 0 when the file cannot be examined.
ino_t RegistryFileInode(Platform::HKEY root)
{
    struct stat info
    {};
    return ::stat(RegistryPath(root).c_str(), &info) == 0 ? info.st_ino : 0;
}

}  // namespace

// A save hands its bytes on as they are made: one that gives the file's own bytes leaves the
// file alone, and one that differs from them anywhere (in the middle, or only by ending
// sooner) replaces it with exactly its bytes, also when the file is many write steps long.
TEST_F(RegistryTest, ASaveReplacesTheFileOnlyWhenItsBytesDiffer)
{
    // Enough keys to make the file longer than 128 KiB, which is checked below, so that a save
    // cannot be done in a few small steps.
    constexpr int Keys = 4000;
    // Pads the number to four digits, 7 to K0007, so that the sorted order of the keys is also
    // their numeric order. The number must therefore stay below 10000.
    const auto keyPath = [](int key) {
        std::string digits = std::to_string(key);
        digits.insert(0, 4 - digits.size(), '0');
        return "Software\\T\\K" + digits;
    };
    std::string seed = "; qxm registry 1\n";
    for (int key = 0; key < Keys; ++key) {
        char value[16];
        std::snprintf(value, sizeof value, "%08x", key);
        seed += "\n[" + keyPath(key) + "]\n\"V\"=dword:" + value + "\n";
    }
    SeedRegistry(Platform::HKEY_CURRENT_USER, seed);
    // The file as a save writes it, whatever it adds to the seed.
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(u"Software\\T\\K0000", false));
        // Key 0 already holds 0, so this write only brings about a save. That save adds the parent
        // keys the seed leaves out, and its result is the base for the comparisons below.
        registry.WriteInteger(u"V", 0);
    }
    const std::string written = RegistryText(Platform::HKEY_CURRENT_USER);
    ASSERT_GT(written.size(), 128u * 1024u);
    ASSERT_NE(written.find("[Software\\T\\K1500]\n\"V\"=dword:000005dc\n"), std::string::npos);
    const ino_t first = RegistryFileInode(Platform::HKEY_CURRENT_USER);
    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(u"Software\\T\\K1500", false));
        // 1500 is the 0x5dc that the key already holds, so the save produces the same bytes and
        // must keep the same file, inode included.
        registry.WriteInteger(u"V", 1500);
    }
    EXPECT_EQ(RegistryText(Platform::HKEY_CURRENT_USER), written);
    EXPECT_EQ(RegistryFileInode(Platform::HKEY_CURRENT_USER), first);

    {
        TRegistry registry;
        ASSERT_TRUE(registry.OpenKey(u"Software\\T\\K1500", false));
        registry.WriteInteger(u"V", 7);
    }
    std::string expected = written;
    const std::string line = "[Software\\T\\K1500]\n\"V\"=dword:000005dc\n";
    // Both lines are equally long, so the new file differs from the old one only in the middle and
    // not in its size.
    expected.replace(expected.find(line), line.size(),
                     "[Software\\T\\K1500]\n\"V\"=dword:00000007\n");
    EXPECT_EQ(RegistryText(Platform::HKEY_CURRENT_USER), expected);
    // A new inode shows that another file took the place of the old one instead of the bytes being
    // changed within it.
    EXPECT_NE(RegistryFileInode(Platform::HKEY_CURRENT_USER), first);

    {
        TRegistry registry;
        // K3999 is the last key of the file and V its only value, 3999 being f9f. Without it the
        // new bytes match the old ones up to where they stop, so the difference lies in the length
        // alone.
        ASSERT_TRUE(registry.OpenKey(Platform::Utf8ToUString(keyPath(Keys - 1)), false));
        EXPECT_TRUE(registry.DeleteValue(u"V"));
    }
    const std::string last = "\"V\"=dword:00000f9f\n";
    ASSERT_TRUE(expected.ends_with(last));
    expected.resize(expected.size() - last.size());
    EXPECT_EQ(RegistryText(Platform::HKEY_CURRENT_USER), expected);
}
