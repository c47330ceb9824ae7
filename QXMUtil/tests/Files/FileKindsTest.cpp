#include <Platform/Io/MemoryStream.h>
#include <Platform/System/Shell.h>
#include <Platform/Threads/Event.h>
#include <QXMUtil/Files/FileKinds.h>
#include <QXMUtil/TestSupport/Fifo.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

using Platform::TMemoryStream;
using Platform::UString;
using Qxmutil_ns::GetFileKind;
using Qxmutil_ns::GetStreamFileKind;
using Bytes = std::vector<std::uint8_t>;

namespace {

struct TKindCase
{
    const char* Name;
    Bytes Head;
    int Kind;
};

// Written out byte by byte, not built from the table under test.
const std::vector<TKindCase>& KindCases()
{
    static const std::vector<TKindCase> cases = {
        {"UKN", {'U', 'K', 'N', 0}, 0},
        {"QPF", {'Q', 'P', 'F', 0}, 1},
        {"QP6", {'Q', 'P', '6', 0}, 2},
        {"QD6", {'Q', 'D', '6', 0}, 4},
        {"QR5", {'Q', 'R', '5', 0}, 5},
        {"XR5", {'X', 'R', '5', 0}, 9},
        {"QT6", {'Q', 'T', '6', 0}, 13},
        {"QDP", {'Q', 'D', 'P', 0}, 14},
        {"OSP", {'O', 'S', 'P', 0}, 15},
        {"OSN", {'O', 'S', 'N', 0}, 16},
        {"OS32", {'O', 'S', '3', '2'}, 17},
        {"MRou", {'M', 'R', 'o', 'u'}, 18},
        {"QX6", {'Q', 'X', '6', 0}, 23},
        {"EVT", {'E', 'V', 'T', 0}, 26},
        {"QP8", {'Q', 'P', '8', 0}, 27},
        {"QRC8", {'Q', 'R', 'C', '8'}, 29},
        {"QP8A", {'Q', 'P', '8', 'A'}, 30},
        {"IST", {'I', 'S', 'T', 0}, 31},
        {"RRI", {'R', 'R', 'I', 0}, 35},
        {"YIM", {'Y', 'I', 'M', 0}, 36},
        {"longer file", {'Q', 'P', '8', 'A', 1, 2, 3, 4, 5}, 30},
        {"three-letter magic, blank not zero", {'Q', 'P', '8', ' '}, 0},
        {"three-letter magic, other fourth byte", {'I', 'S', 'T', 'X'}, 0},
        {"prefix of a four-letter magic", {'Q', 'R', 'C', 0}, 0},
        {"four-letter magic in lower case", {'q', 'p', '8', 'a'}, 0},
        {"mixed-case magic in upper case", {'M', 'R', 'O', 'U'}, 0},
        {"three-letter magic in lower case", {'i', 's', 't', 0}, 0},
        {"unknown bytes", {0xDE, 0xAD, 0xBE, 0xEF}, 0},
        {"zeros", {0, 0, 0, 0}, 0},
        {"magic shifted by one", {0, 'I', 'S', 'T'}, 0},
        {"three bytes of a magic", {'I', 'S', 'T'}, 0},
        {"two bytes", {'Q', 'P'}, 0},
        {"empty", {}, 0},
    };
    return cases;
}

void Fill(TMemoryStream& stream, const Bytes& bytes)
{
    if (!bytes.empty())
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

UString FileName(const std::string& name)
{
    return Platform::Utf8ToUString(name);
}

void WriteFile(const std::string& name, const Bytes& bytes)
{
    TMemoryStream stream;
    Fill(stream, bytes);
    stream.SaveToFile(FileName(name));
}

}  // namespace

TEST(FileKindsTest, StreamKindComesFromTheFirstFourBytes)
{
    for (const TKindCase& c : KindCases()) {
        TMemoryStream stream;
        Fill(stream, c.Head);
        stream.SetPosition(0);
        EXPECT_EQ(GetStreamFileKind(stream), c.Kind) << c.Name;
    }
}

TEST(FileKindsTest, StreamKindReadsFromTheStartAndKeepsThePosition)
{
    TMemoryStream stream;
    Fill(stream, {'Q', 'P', '8', 'A', 'I', 'S', 'T', 0});
    for (const std::int64_t position : {0, 2, 4, 8, 20}) {
        stream.SetPosition(position);
        EXPECT_EQ(GetStreamFileKind(stream), 30) << position;
        EXPECT_EQ(stream.GetPosition(), position);
    }
}

TEST(FileKindsTest, ShortStreamKeepsItsPosition)
{
    TMemoryStream stream;
    Fill(stream, {'I', 'S', 'T'});
    stream.SetPosition(1);
    EXPECT_EQ(GetStreamFileKind(stream), 0);
    EXPECT_EQ(stream.GetPosition(), 1);
}

TEST(FileKindsTest, FileKindComesFromTheFileOnDisk)
{
    int index = 0;
    for (const TKindCase& c : KindCases()) {
        const std::string name = "kind" + std::to_string(index++) + ".bin";
        WriteFile(name, c.Head);
        EXPECT_EQ(GetFileKind(FileName(name)), c.Kind) << c.Name;
    }
}

TEST(FileKindsTest, FileThatCannotBeReadIsOfUnknownKind)
{
    EXPECT_EQ(GetFileKind(FileName("no such file.qp8")), 0);
    EXPECT_EQ(GetFileKind(FileName("")), 0);

    ASSERT_TRUE(std::filesystem::create_directory("folder.qp8"));
    EXPECT_EQ(GetFileKind(FileName("folder.qp8")), 0);
}

TEST(FileKindsTest, WhatIsNoRegularFileIsOfUnknownKindAtOnce)
{
    ASSERT_TRUE(Testing::MakeFifo("pipe.qp8"));
    std::filesystem::create_symlink("pipe.qp8", "link to pipe.qp8");
    for (const char* name : {"pipe.qp8", "link to pipe.qp8"}) {
        SCOPED_TRACE(name);
        auto kind = std::async(std::launch::async, [name] { return GetFileKind(FileName(name)); });
        // Only a fault makes this wait: opening the pipe for reading would wait for a writer.
        // The bound turns that into a failure instead of a test that never ends.
        if (kind.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
            ADD_FAILURE() << "GetFileKind waited for a writer";
            const std::fstream writer(name, std::ios::in | std::ios::out);
        }
        EXPECT_EQ(kind.get(), 0);
    }
}

TEST(FileKindsTest, FileNameMayHoldCharactersOutsideAscii)
{
    WriteFile("Proj\xC3\xA9kt.ist", {'I', 'S', 'T', 0});
    EXPECT_EQ(GetFileKind(u"Proj\u00E9kt.ist"), 31);
}

TEST(FileKindsTest, MagicsOfSomeKinds)
{
    EXPECT_EQ(Qxmutil_ns::GetFileKindMagic(0), "UKN");
    EXPECT_EQ(Qxmutil_ns::GetFileKindMagic(17), "OS32");
    EXPECT_EQ(Qxmutil_ns::GetFileKindMagic(18), "MRou");
    EXPECT_EQ(Qxmutil_ns::GetFileKindMagic(27), "QP8");
    EXPECT_EQ(Qxmutil_ns::GetFileKindMagic(30), "QP8A");
    EXPECT_EQ(Qxmutil_ns::GetFileKindMagic(36), "YIM");
}

TEST(FileKindsTest, EveryMagicNamesItsOwnKind)
{
    for (int kind = 0; kind < Qxmutil_ns::FileKindCount; ++kind) {
        const std::string_view magic = Qxmutil_ns::GetFileKindMagic(kind);
        Bytes head(magic.begin(), magic.end());
        head.resize(4, 0);
        TMemoryStream stream;
        Fill(stream, head);
        EXPECT_EQ(GetStreamFileKind(stream), kind) << magic;
    }
}

TEST(FileKindsTest, ExtensionsOfSomeKinds)
{
    struct TCase
    {
        int Kind;
        const char16_t* Extension;
    };
    const TCase cases[] = {
        {0, u".*"},   {1, u".qp5"},  {2, u".qp5"},  {15, u".dat"}, {17, u".osp"},
        {24, u".pv"}, {26, u".evt"}, {29, u".qc8"}, {30, u".qp8"}, {36, u".yim"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Qxmutil_ns::GetFileKindExtension(c.Kind), c.Extension) << c.Kind;
}

TEST(FileKindsTest, FiltersOfSomeKinds)
{
    struct TCase
    {
        int Kind;
        const char16_t* Filter;
    };
    const TCase cases[] = {
        {0, u"All files (*.*)|*.*"},
        {1, u"QXM Quorvel 5 Project (*.qp5)|*.qp5|QXM PV-Config (*.pv)|*.pv|QXM ZJ-Config "
            u"(*.zj)|*.zj|All Files (*.*)|*.*"},
        {2, u"QXM Quorvel 5 Project (*.qp5)|*.qp5|QXM PV-Config (*.pv)|*.pv|QXM ZJ-Config "
            u"(*.zj)|*.zj|All Files (*.*)|*.*"},
        {13, u"QXM Quorvel 5 TFT config (*.qt5)|*.qt5|All Files (*.*)|*.*"},
        {15, u"QXMOS (old) (*.dat)|*.dat|All Files (*.*)|*.*"},
        {20, u"QXM Snapshot File (*.qs5)"},
        {26, u"QXM Events File (*.evs)|*.evs|All Files (*.*)|*.*"},
        {29, u"QXM Quorvel V8.X Ressource Container (*.qc8)|*.qc8|All Files (*.*)|*.*"},
        {30, u"QXM Quorvel 8 Project (*.qp8)|*.qp8|Quorvel5 Project (*.qp5)|*.qp5|All Files "
             u"(*.*)|*.*"},
        {35, u"QXM Remote Routing Inputs (*.rri)"},
        {36, u"Vazeravire (*.yim)|*.yim|All Files (*.*)|*.*"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Qxmutil_ns::GetFileKindFilter(c.Kind), c.Filter) << c.Kind;
}

TEST(FileKindsTest, KindOutOfRangeAnswersTheUnknownKind)
{
    for (const int kind : {-1, 37, 1000, -2147483647 - 1}) {
        EXPECT_EQ(Qxmutil_ns::GetFileKindMagic(kind), "UKN") << kind;
        EXPECT_EQ(Qxmutil_ns::GetFileKindExtension(kind), u".*") << kind;
        EXPECT_EQ(Qxmutil_ns::GetFileKindFilter(kind), u"All files (*.*)|*.*") << kind;
    }
}
