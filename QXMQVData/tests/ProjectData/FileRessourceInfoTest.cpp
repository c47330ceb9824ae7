#include "FileTypesFixture.h"
#include "XMLText.h"

#include <Platform/Base/TimeSource.h>
#include <Platform/Io/FileSystem.h>
#include <Platform/Io/IoFault.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/BlockStream.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/ProjectData/FileRessourceInfo.h>
#include <QXMQVData/ProjectData/FileRessourceStream.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

namespace {

using namespace Qvd_ns;
using Testing::ClockSeconds;
using Testing::ClockUs;
using Testing::ContentOf;
using Testing::TBytesStream;
using Testing::Text;
using Testing::TFileBytes;

TFileBytes FileBytes(const Platform::UString& path)
{
    Platform::TMemoryStream stream;
    stream.LoadFromFile(path);
    return TFileBytes(stream.Bytes().begin(), stream.Bytes().end());
}

TFileBytes ReadAll(Platform::TStream& stream)
{
    TFileBytes bytes(static_cast<std::size_t>(std::max<std::int64_t>(stream.GetSize(), 0)) + 8);
    stream.SetPosition(0);
    bytes.resize(static_cast<std::size_t>(std::max<std::int64_t>(
        stream.Read(bytes.data(), static_cast<std::int64_t>(bytes.size())), 0)));
    return bytes;
}

const Bo_ns::TBlockFilterVersion& Version()
{
    static const Bo_ns::TBlockFilterVersion version = [] {
        Bo_ns::TBlockFilterVersion record;
        record.Values[Bo_ns::bfvDataVersion] = 0x08020000;
        return record;
    }();
    return version;
}

// A stream that breaks off while it is copied.
class TBrokenStream : public Platform::TMemoryStream
{
public:
    std::int64_t GetSize() override { return 100; }
    std::int64_t Read(void* /*buffer*/, std::int64_t /*count*/) override
    {
        throw Platform::EStreamError(u"broken");
    }
};

class FileRessourceInfoTest : public Testing::FileTypesFixture
{
protected:
    FileRessourceInfoTest()
    {
        AddDatabaseTypes();
        std::filesystem::create_directories("res");
        (void)Manager->SetPropValue(u"RessourcePath", Platform::UString(u"res"));
    }

    TQVFileRessourceInfo& Add(const std::string& label, const TFileBytes& bytes)
    {
        TBytesStream stream(bytes);
        TQVFileRessourceInfo* item = nullptr;
        EXPECT_TRUE(Manager->AddFileFromStream(stream, Platform::Utf8ToUString(label), item));
        return *item;
    }

    static TFileBytes Png() { return FileBytes(WriteFile("dot.png", DotPng())); }

    Platform::TManualTimeSource Clock{0, ClockUs};
    Platform::TTimeSourceScope ClockScope{Clock};
};

TEST_F(FileRessourceInfoTest, ImportingThePngGivesItsTypeAndHash)
{
    const TFileBytes png = Png();
    TQVFileRessourceInfo* item = nullptr;
    ASSERT_TRUE(Manager->AddFile(u"dot.png", item));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetXMLClassName(), u"FILEITEM_TYPE.IMAGE_PNG");
    EXPECT_EQ(item->GetPropValue<unsigned int>(u"FileType", false), 1u);
    EXPECT_EQ(item->GetHash(), Testing::Crc32Of(png));
    EXPECT_EQ(item->GetLabelOrDefault(), u"dot.png");
    EXPECT_EQ(ContentOf(*item), png);
    EXPECT_EQ(Manager->GetContainerVersion(), ClockSeconds);

    // The same file again changes nothing, and the container keeps its version.
    Clock.Advance(9'000'000);
    EXPECT_FALSE(item->ImportFile(u"dot.png"));
    EXPECT_EQ(Manager->GetContainerVersion(), ClockSeconds);

    // Other bytes: a generic file, the container touched.
    const Platform::UString other = WriteFile("other.bin", Text("sixteen bytes and more"));
    EXPECT_TRUE(item->ImportFile(other));
    EXPECT_EQ(item->GetXMLClassName(), u"FILEITEM_TYPE.GENERIC");
    EXPECT_EQ(item->GetPropValue<unsigned int>(u"FileType", false), 0u);
    EXPECT_EQ(item->GetHash(), Testing::Crc32Of(Text("sixteen bytes and more")));
    EXPECT_EQ(item->GetLabelOrDefault(), u"dot.png");
    EXPECT_EQ(Manager->GetContainerVersion(), ClockSeconds + 9);
}

TEST_F(FileRessourceInfoTest, ImportingStreams)
{
    TQVFileRessourceInfo& item = Add("a.png", DotPng());
    EXPECT_EQ(item.GetXMLClassName(), u"FILEITEM_TYPE.IMAGE_PNG");
    EXPECT_EQ(item.GetHash(), Testing::Crc32Of(DotPng()));
    EXPECT_EQ(item.GetLabelOrDefault(), u"a.png");

    // Fewer bytes than a header: a generic file all the same.
    TBytesStream shortStream(Text("abc"));
    EXPECT_TRUE(item.ImportStream(shortStream));
    EXPECT_EQ(item.GetXMLClassName(), u"FILEITEM_TYPE.GENERIC");
    EXPECT_EQ(ContentOf(item), Text("abc"));

    // A stream that breaks off leaves the content and answers false.
    TBrokenStream broken;
    EXPECT_FALSE(item.ImportStream(broken));
    EXPECT_EQ(ContentOf(item), Text("abc"));
    TQVFileRessourceInfo* none = nullptr;
    EXPECT_FALSE(Manager->AddFileFromStream(broken, u"b.bin", none));
    EXPECT_EQ(Manager->GetFileCount(), 1u);
    EXPECT_EQ(Manager->GetFileSet(0)->GetContents().Size(), 1u);
}

TEST_F(FileRessourceInfoTest, AFileAboveTheStoresLimitIsRefused)
{
    const Platform::UString path = WriteFile("big.bin", {});
    std::filesystem::resize_file("big.bin", TQVFileManager::MaxContentBytes + 1);
    TQVFileRessourceInfo& item = Add("a.bin", Text("0123456789abcdefXYZ"));
    EXPECT_FALSE(item.ImportFile(path));
    EXPECT_EQ(ContentOf(item), Text("0123456789abcdefXYZ"));
    // A file that is not there is the platform's error.
    EXPECT_THROW((void)item.ImportFile(u"missing.bin"), Platform::EStreamError);
    EXPECT_EQ(ContentOf(item), Text("0123456789abcdefXYZ"));
}

TEST_F(FileRessourceInfoTest, ItemsProvideTheirIDsAndDefaultLabels)
{
    TQVFileRessourceInfo& first = Add("a.bin", Text("a"));
    TQVFileRessourceInfo& second = Add("b.bin", Text("b"));
    EXPECT_EQ(first.GetID(), 1u);
    EXPECT_EQ(second.GetID(), 2u);
    ASSERT_NE(second.GetItemIDProvider(), nullptr);
    EXPECT_EQ(second.GetItemIDProvider()->GetIDValue(), 2u);
    EXPECT_EQ(second.GetItemIDProvider()->GetParent(),
              Manager->GetFileDB().GetIDProviderOwner()->GetIDProvider());
    Bo_ns::TObjectsList providers;
    EXPECT_EQ(Register.ListProviders(GetIDScheme(TQVFileRessourceInfo::SchemeNumber), &providers),
              2u);
    (void)second.GetLabelValue()->SetText(u"");
    EXPECT_EQ(second.GetDefaultLabel(), u"(File 2)");
    EXPECT_EQ(second.GetLabelOrDefault(), u"(File 2)");
    EXPECT_EQ(second.GetLabel(), u"(File 2)");

    // The fixed "Stream" is the content's block stream, and cannot be written.
    Bo_ns::TQXMPropertyData value;
    ASSERT_TRUE(second.GetPropertyValue(u"Stream", value));
    EXPECT_EQ(value.AsObject(), static_cast<Bo_ns::IQXMClass*>(second.GetContentStream()));
    EXPECT_LT(second.SetPropertyValue(u"Stream", Bo_ns::TQXMPropertyData(0)), 1);
}

TEST_F(FileRessourceInfoTest, AnItemWritesTheValuesOfItsTypesClass)
{
    TQVFileRessourceInfo& item = Add("a.png", DotPng());
    const Platform::UString text = Testing::XMLText(item, 0);
    const std::size_t label = text.find(u"<LABEL>a.png</LABEL>");
    const std::size_t hash = text.find(u"<HASH>");
    const std::size_t type = text.find(u"<FILETYPE>FILEITEM_TYPES.IMAGE_PNG</FILETYPE>");
    ASSERT_NE(label, Platform::UString::npos) << Platform::UStringToUtf8(text);
    ASSERT_NE(hash, Platform::UString::npos);
    ASSERT_NE(type, Platform::UString::npos);
    EXPECT_LT(label, hash);
    EXPECT_LT(hash, type);
    EXPECT_EQ(text.find(u"STREAM"), Platform::UString::npos) << "the fixed property is not stored";
}

TEST_F(FileRessourceInfoTest, DeletingAnItemRemovesItsContent)
{
    TQVFileRessourceInfo& first = Add("a.bin", Text("a"));
    const std::uint32_t kept = Add("b.bin", Text("b")).GetID();
    const std::uint32_t id = first.GetID();
    Manager->GetFileDB().GetFiles().Delete(0);
    EXPECT_EQ(Manager->GetFileSet(0)->FindContent(id), nullptr);
    EXPECT_NE(Manager->GetFileSet(0)->FindContent(kept), nullptr);
    Bo_ns::TObjectsList providers;
    EXPECT_EQ(Register.ListProviders(GetIDScheme(TQVFileRessourceInfo::SchemeNumber), &providers),
              1u);
}

TEST_F(FileRessourceInfoTest, FilePathsStayInsideTheRessourceFolder)
{
    TQVFileRessourceInfo& item = Add("a.bin", Text("a"));
    const struct
    {
        const char16_t* Label;
        const char16_t* Path;
    } cases[] = {
        {u"dot.png", u"res/dot.png"},
        {u"../x", u""},
        {u"a/b", u""},
        {u"a\\b", u""},
        {u"..", u""},
        {u".", u""},
        {u"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Label));
        (void)item.GetLabelValue()->SetText(c.Label);
        EXPECT_EQ(item.GetFilePath(), c.Path);
    }
    (void)Manager->SetPropValue(u"RessourcePath", Platform::UString(u"res/"));
    (void)item.GetLabelValue()->SetText(u"dot.png");
    EXPECT_EQ(item.GetFilePath(), u"res/dot.png");
    (void)Manager->SetPropValue(u"RessourcePath", Platform::UString(u""));
    EXPECT_EQ(item.GetFilePath(), u"");

    // An unsafe label reads and writes nothing, and says why.
    TCapturedFormatter log{u"-debug:0x2003"};
    (void)Manager->SetPropValue(u"RessourcePath", Platform::UString(u"res"));
    (void)item.GetLabelValue()->SetText(u"..");
    EXPECT_FALSE(item.LoadContentFromDisk());
    EXPECT_FALSE(item.ExportContentToDisk(true));
    EXPECT_EQ(log.TailsFrom("File item 1: label \"..\" is no plain file name").size(), 2u);
    EXPECT_EQ(ContentOf(item), Text("a"));
}

TEST_F(FileRessourceInfoTest, LoadingTheContentFromDisk)
{
    TQVFileRessourceInfo& item = Add("a.bin", Text("in the project"));
    const std::uint32_t hash = item.GetHash();
    EXPECT_FALSE(item.LoadContentFromDisk());
    EXPECT_EQ(ContentOf(item), Text("in the project"));
    (void)WriteFile("res/a.bin", Text("on the disk"));
    EXPECT_TRUE(item.LoadContentFromDisk());
    EXPECT_EQ(ContentOf(item), Text("on the disk"));
    EXPECT_EQ(item.GetHash(), hash) << "the stored hash is not computed again";
}

TEST_F(FileRessourceInfoTest, ExportingTheContentToDisk)
{
    // No file yet: written, then the content is emptied.
    TQVFileRessourceInfo& item = Add("a.bin", Text("content"));
    TQVFileRessourceStream* content = Manager->GetFileSet(0)->FindContent(item.GetID());
    ASSERT_NE(content, nullptr);
    const std::uint32_t remembered = content->GetHash();
    EXPECT_TRUE(item.ExportContentToDisk(false));
    EXPECT_EQ(FileBytes(u"res/a.bin"), Text("content"));
    EXPECT_EQ(ContentOf(item), TFileBytes{});
    EXPECT_EQ(content->GetHash(), remembered) << "emptying keeps the remembered hash";

    // An equal file with check: nothing to do.
    TQVFileRessourceInfo& equal = Add("b.bin", Text("same"));
    (void)WriteFile("res/b.bin", Text("same"));
    EXPECT_TRUE(equal.ExportContentToDisk(true));
    EXPECT_EQ(ContentOf(equal), Text("same"));

    // A changed file with check: written over.
    (void)WriteFile("res/b.bin", Text("changed"));
    EXPECT_TRUE(equal.ExportContentToDisk(true));
    EXPECT_EQ(FileBytes(u"res/b.bin"), Text("same"));
    EXPECT_EQ(ContentOf(equal), TFileBytes{});

    // Without check an existing file stays; the answer is whether "Hash" is 0.
    TQVFileRessourceInfo& kept = Add("c.bin", Text("mine"));
    (void)WriteFile("res/c.bin", Text("theirs"));
    EXPECT_FALSE(kept.ExportContentToDisk(false));
    (void)kept.SetPropValue(u"Hash", 0u);
    EXPECT_TRUE(kept.ExportContentToDisk(false));
    EXPECT_EQ(FileBytes(u"res/c.bin"), Text("theirs"));
    EXPECT_EQ(ContentOf(kept), Text("mine"));
}

TEST_F(FileRessourceInfoTest, AFailedExportKeepsTheFormerFileAndTheContent)
{
    TQVFileRessourceInfo& item = Add("a.bin", TFileBytes(4096, 'x'));
    (void)WriteFile("res/a.bin", Text("former"));
    // The rename of the new bytes over the file fails.
    Platform::ArmIoFault(Platform::TIoFaultOp::Rename, 1, EIO);
    const bool exported = item.ExportContentToDisk(true);
    const bool struck = Platform::IoFaultStruck();
    Platform::DisarmIoFault();
    EXPECT_TRUE(struck);
    EXPECT_FALSE(exported);
    EXPECT_EQ(FileBytes(u"res/a.bin"), Text("former"));
    EXPECT_EQ(ContentOf(item), TFileBytes(4096, 'x'));
}

TEST_F(FileRessourceInfoTest, WithContentAWriteTakesTheFilesOnDisk)
{
    TQVFileRessourceInfo& item = Add("a.bin", Text("old"));
    (void)WriteFile("res/a.bin", Text("new on disk"));
    const auto write = [this] {
        Platform::TMemoryStream stream;
        (void)Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, stream, 0, &Version())
            ->Write(u"QP8A", Manager.get());
    };
    write();
    EXPECT_EQ(ContentOf(item), Text("old"));
    (void)Manager->SetPropValue(u"WithContent", static_cast<unsigned char>(1));
    write();
    EXPECT_EQ(ContentOf(item), Text("new on disk"));
}

TEST_F(FileRessourceInfoTest, TheStreamAdapter)
{
    TQVFileRessourceInfo& item = Add("a.bin", Text("bytes"));
    const std::shared_ptr<Platform::TStream> adapter = item.GetStreamAdapter();
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(item.GetStreamAdapter(), adapter);
    EXPECT_EQ(ReadAll(*adapter), Text("bytes"));
    EXPECT_EQ(adapter->Write("zz", 2), 0);
    EXPECT_EQ(ContentOf(item), Text("bytes"));

    // A new import: the adapter handed out reads nothing, a new one reads the new bytes.
    TBytesStream other(Text("other"));
    ASSERT_TRUE(item.ImportStream(other));
    EXPECT_EQ(adapter->GetSize(), 0);
    EXPECT_EQ(ReadAll(*adapter), TFileBytes{});
    const std::shared_ptr<Platform::TStream> renewed = item.GetStreamAdapter();
    ASSERT_NE(renewed, nullptr);
    EXPECT_NE(renewed, adapter);
    EXPECT_EQ(ReadAll(*renewed), Text("other"));

    // The content goes with the item's reset.
    item.Reset();
    EXPECT_EQ(renewed->GetSize(), 0);
    EXPECT_EQ(ReadAll(*renewed), TFileBytes{});
}

TEST_F(FileRessourceInfoTest, AnItemOutsideAFileManager)
{
    TQVFileRessourceInfo item(nullptr);
    EXPECT_EQ(item.GetFileManager(), nullptr);
    EXPECT_EQ(item.GetContentStream(), nullptr);
    EXPECT_EQ(item.GetStream(), nullptr);
    EXPECT_EQ(item.GetStreamAdapter(), nullptr);
    EXPECT_EQ(item.GetFilePath(), u"");
    TBytesStream stream(Text("abc"));
    EXPECT_FALSE(item.ImportStream(stream));
    EXPECT_FALSE(item.ImportFile(WriteFile("x.bin", Text("x"))));
    EXPECT_FALSE(item.UpdateTypeAndHash());
    EXPECT_FALSE(item.LoadContentFromDisk());
    EXPECT_FALSE(item.ExportContentToDisk(true));
}

// What the project writes of its files, with their contents, and reads back.
TEST_F(FileRessourceInfoTest, TwoFilesWrittenWithTheirContentAndReadBack)
{
    (void)Manager->SetPropValue(u"WithContent", static_cast<unsigned char>(1));
    TQVFileRessourceInfo* png = nullptr;
    ASSERT_TRUE(Manager->AddFile(WriteFile("res/dot.png", DotPng()), png));
    (void)Add("notes.txt", Text("twenty characters ..."));
    const auto write = [](Bo_ns::IBlockObject& object) {
        Platform::TMemoryStream stream;
        (void)Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, stream, 0, &Version())
            ->Write(u"QP8A", &object);
        return TFileBytes(stream.Bytes().begin(), stream.Bytes().end());
    };
    const TFileBytes written = write(*Manager);

    TQVFileManager read(&Project, 6);
    {
        TBytesStream stream(written);
        ASSERT_EQ(Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, stream, 0, &Version())
                      ->Read(u"QP8A", &read),
                  Bo_ns::frOk);
    }
    ASSERT_EQ(read.GetFileCount(), 2u);
    for (std::uint32_t i = 0; i < 2; ++i) {
        auto* mine = dynamic_cast<TQVFileRessourceInfo*>(Manager->GetFileDB().GetFiles()[i]);
        auto* theirs = dynamic_cast<TQVFileRessourceInfo*>(read.GetFileDB().GetFiles()[i]);
        ASSERT_NE(theirs, nullptr);
        EXPECT_EQ(theirs->GetXMLClassName(), mine->GetXMLClassName());
        EXPECT_EQ(theirs->GetLabelOrDefault(), mine->GetLabelOrDefault());
        EXPECT_EQ(theirs->GetHash(), mine->GetHash());
        EXPECT_EQ(ContentOf(*theirs), ContentOf(*mine));
    }
    EXPECT_EQ(write(read), written);

    // The container as "QRC8" and back.
    Platform::TMemoryStream qrc;
    ASSERT_TRUE(Manager->WriteContainer(nullptr, &qrc));
    qrc.SetPosition(0);
    TQVFileRessourceContainer container(nullptr, TQVFileManager::ContainerID);
    ASSERT_TRUE(container.LoadFromStream(qrc));
    EXPECT_EQ(write(container), write(Manager->GetContainer()));
}

}  // namespace
