#include "FileTypesFixture.h"

#include <Platform/Io/MemoryStream.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMQVData/ProjectData/FileRessourceContainer.h>
#include <QXMQVData/ProjectData/FileRessourceStream.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Qvd_ns;
using Testing::TFileBytes;

constexpr std::uint32_t WriteTime = 0x6553F101;

// The CRC-32 of IEEE 802.3 bit by bit, apart from the program's table.
std::uint32_t BitwiseCrc32(const TFileBytes& bytes)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    return ~crc;
}

TFileBytes Utf16(const std::string& text)
{
    TFileBytes bytes;
    for (const char c : text) {
        bytes.push_back(static_cast<std::uint8_t>(c));
        bytes.push_back(0);
    }
    return bytes;
}

// A block header of the 32-bit filter: id, option 0, size, each big-endian.
TFileBytes Block(std::uint32_t id, const TFileBytes& body)
{
    TFileBytes bytes;
    for (const std::uint32_t value : {id, 0u, static_cast<std::uint32_t>(body.size())}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    }
    bytes.insert(bytes.end(), body.begin(), body.end());
    return bytes;
}

TFileBytes Join(std::initializer_list<TFileBytes> parts)
{
    TFileBytes bytes;
    for (const TFileBytes& part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

TFileBytes Content(std::uint32_t id, const std::string& text)
{
    return Block(id, Join({Block(1, {}), Block(2, TFileBytes(text.begin(), text.end()))}));
}

std::unique_ptr<Bo_ns::TBlockFilter> Filter(Platform::TMemoryStream& stream, std::uint16_t flags)
{
    static Bo_ns::TBlockFilterVersion version = [] {
        Bo_ns::TBlockFilterVersion record;
        record.Values[Bo_ns::bfvDataVersion] = 0x08020000;
        return record;
    }();
    return Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, stream,
                                    flags | Bo_ns::bffNoHeader, &version);
}

TFileBytes WriteBlocks(Bo_ns::IBlockObject& object, std::uint16_t flags = 0)
{
    Platform::TMemoryStream stream;
    EXPECT_EQ(Filter(stream, flags)->Write(u"QP8A", &object), Bo_ns::frOk);
    return TFileBytes(stream.Bytes().begin(), stream.Bytes().end());
}

Bo_ns::TFilterResult ReadBlocks(const TFileBytes& bytes, Bo_ns::IBlockObject& object)
{
    Platform::TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    return Filter(stream, 0)->Read(u"QP8A", &object);
}

void Fill(TQVFileRessourceStream& content, const std::string& text)
{
    // As a load leaves them: read from the start.
    content.GetBlockStream()->GetStream().WriteBuffer(text.data(),
                                                      static_cast<std::int64_t>(text.size()));
    content.GetBlockStream()->GetStream().SetPosition(0);
}

class FileRessourceContainerTest : public Testing::FileTypesFixture
{
protected:
    FileRessourceContainerTest()
    {
        Fill(*Container.GetFileSet(0)->FindOrAddContent(1), "AB");
        Fill(*Container.GetFileSet(0)->FindOrAddContent(12), "C");
    }

    TQVFileRessourceContainer Container{nullptr, 3};
};

TEST_F(FileRessourceContainerTest, StoredFormBlockByBlock)
{
    const TFileBytes sets = Block(0, Join({Block(1, {}), Block(2, Join({
                                                                      Content(1, "AB"),
                                                                      Content(12, "C"),
                                                                  }))}));
    const TFileBytes expected =
        Block(3, Join({Block(1, {0xDB, 0x03, 0xBE, 0x1E}), Block(2, sets)}));
    EXPECT_EQ(WriteBlocks(Container), expected);
    EXPECT_EQ(Container.GetContainerID(), 0xDB03BE1Eu);

    // Values only: the container's "ContainerID" and nothing of the sets.
    EXPECT_EQ(WriteBlocks(Container, Bo_ns::bffValuesOnly),
              Block(3, Block(1, {0xDB, 0x03, 0xBE, 0x1E})));
}

TEST_F(FileRessourceContainerTest, TheContentsAreStreamObjectsMadeByClassID)
{
    const TQVFileContents& contents = Container.GetFileSet(0)->GetContents();
    ASSERT_EQ(contents.Size(), 2u);
    for (std::uint32_t i = 0; i < contents.Size(); ++i)
        EXPECT_NE(dynamic_cast<TQVFileRessourceStream*>(contents.GetByIndex(i)), nullptr);
    EXPECT_EQ(Container.GetFileSet(0)->GetContent()->Size(), 2u);
}

TEST_F(FileRessourceContainerTest, AReadOfThreeFileSetsKeepsTheFirst)
{
    const TFileBytes empty = Block(1, {});
    const TFileBytes sets = Join({
        Block(0, Join({empty, Block(2, Content(5, "X"))})),
        Block(1, Join({empty, Block(2, Content(6, "Y"))})),
        Block(2, Join({empty, Block(2, {})})),
    });
    TQVFileRessourceContainer read(nullptr, 3);
    ASSERT_EQ(ReadBlocks(Block(3, Join({Block(1, {0, 0, 0, 0}), Block(2, sets)})), read),
              Bo_ns::frOk);
    EXPECT_EQ(read.ListFileSets(nullptr), 1u);
    ASSERT_NE(read.GetFileSet(0), nullptr);
    EXPECT_EQ(read.GetFileSet(1), nullptr);
    ASSERT_EQ(read.GetFileSet(0)->GetContents().Size(), 1u);
    TQVFileRessourceStream* content = read.GetFileSet(0)->FindContent(5);
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(Testing::BytesOf(content->GetBlockStream()->GetStream()), TFileBytes{'X'});
}

TEST_F(FileRessourceContainerTest, ContainerIDOfTheFirstSetsContents)
{
    EXPECT_EQ(Container.ComputeContainerID(), BitwiseCrc32(Utf16("112")));
    TQVFileRessourceContainer empty(nullptr, 3);
    EXPECT_EQ(empty.ComputeContainerID(), 0u);
    (void)WriteBlocks(empty);
    EXPECT_EQ(empty.GetContainerID(), 0u);
}

TEST_F(FileRessourceContainerTest, FileSetsAreAddedGivenOrNew)
{
    IQVFileSet* added = Container.AddFileSet(nullptr);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(Container.ListFileSets(nullptr), 2u);
    EXPECT_EQ(Container.GetFileSet(1), added);
    auto* given = new TQVFileSet(nullptr);
    EXPECT_EQ(Container.AddFileSet(given), given);
    EXPECT_EQ(Container.GetFileSet(2), given);
    EXPECT_EQ(given->GetParent(), Container.GetFileSet(0)->GetParent());
}

TEST_F(FileRessourceContainerTest, FindContentByHash)
{
    TQVFileSet& set = *Container.GetFileSet(0);
    IQVFileRessourceStream* found = set.FindContentByHash(BitwiseCrc32({'C'}));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->AsBO()->GetID(), 12u);
    EXPECT_EQ(set.FindContentByHash(BitwiseCrc32({'A', 'B'})), set.FindContent(1));
    EXPECT_EQ(set.FindContentByHash(BitwiseCrc32({'Z'})), nullptr);
}

TEST_F(FileRessourceContainerTest, TheRememberedHashOutlivesTheBytes)
{
    TQVFileRessourceStream& content = *Container.GetFileSet(0)->FindContent(1);
    content.GetBlockStream()->GetStream().SetPosition(0);
    EXPECT_EQ(content.GetHash(), BitwiseCrc32({'A', 'B'}));
    content.ClearBytes();
    EXPECT_EQ(content.GetBlockStream()->GetStream().GetSize(), 0);
    EXPECT_EQ(content.GetHash(), BitwiseCrc32({'A', 'B'}));

    // New bytes forget it; the next ask counts from the read position.
    Platform::TMemoryStream source;
    source.WriteBuffer("xyz", 3);
    ASSERT_TRUE(content.LoadFromStream(source));
    content.GetBlockStream()->GetStream().SetPosition(1);
    EXPECT_EQ(content.GetHash(), BitwiseCrc32({'y', 'z'}));
}

// The "QRC8" form: a header (kind, file version, write time, lowest software and firmware
// versions, each 32-bit big-endian after the kind), the blocks, a CRC-32 trailer.
class FileRessourceStreamFormTest : public FileRessourceContainerTest
{
protected:
    TFileBytes Saved()
    {
        Platform::TMemoryStream stream;
        EXPECT_TRUE(Container.SaveToStream(stream, WriteTime));
        return Testing::BytesOf(stream);
    }

    // The trailer computed afresh over the changed bytes.
    static TFileBytes Resealed(TFileBytes bytes)
    {
        bytes.resize(bytes.size() - 4);
        const std::uint32_t crc = BitwiseCrc32(bytes);
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>(crc >> shift));
        return bytes;
    }

    static void Put(TFileBytes& bytes, std::size_t position, std::uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[position + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(value >> (24 - 8 * i));
    }

    static bool Load(TQVFileRessourceContainer& container, const TFileBytes& bytes)
    {
        Platform::TMemoryStream stream;
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        stream.SetPosition(0);
        return container.LoadFromStream(stream);
    }
};

TEST_F(FileRessourceStreamFormTest, SavedAndLoadedBack)
{
    const TFileBytes bytes = Saved();
    const TFileBytes header = {'Q',  'R',  'C',  '8',  0x01, 0x00, 0x00, 0x00, 0x65, 0x53,
                               0xF1, 0x01, 0x01, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00};
    ASSERT_GT(bytes.size(), header.size() + 4);
    EXPECT_EQ(TFileBytes(bytes.begin(), bytes.begin() + 20), header);
    EXPECT_EQ(Resealed(bytes), bytes) << "the trailer is the CRC-32 of what comes before";

    TQVFileRessourceContainer read(nullptr, 3);
    ASSERT_TRUE(Load(read, bytes));
    EXPECT_EQ(read.GetLastLoadResult(), 0);
    EXPECT_EQ(WriteBlocks(read), WriteBlocks(Container));
    EXPECT_EQ(read.GetContainerID(), 0xDB03BE1Eu);
}

TEST_F(FileRessourceStreamFormTest, RefusedStreamsLeaveTheContainerAsItWas)
{
    struct TCase
    {
        const char* Name;
        std::size_t Position;
        std::uint32_t Value;
        bool Reseal;
        std::int32_t Code;
    };
    const TCase cases[] = {
        {"another file id", 0, 0x51524339, true, 1006},
        {"a newer lowest software version", 12, 0x01000001, true, 1000},
        {"an older file version", 4, 0x00FF0000, true, 1001},
        {"a changed byte", 8, WriteTime + 1, false, 1007},
    };
    const TFileBytes good = Saved();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TFileBytes bad = good;
        Put(bad, c.Position, c.Value);
        if (c.Reseal)
            bad = Resealed(bad);
        TQVFileRessourceContainer target(nullptr, 3);
        Fill(*target.GetFileSet(0)->FindOrAddContent(4), "kept");
        const TFileBytes before = WriteBlocks(target);
        EXPECT_FALSE(Load(target, bad));
        EXPECT_EQ(target.GetLastLoadResult(), c.Code);
        EXPECT_EQ(WriteBlocks(target), before);
    }
}

}  // namespace
