/*
 * Checks the file manager from recognising a file to storing, merging and streaming it. An added
 * file has two halves under one id, an item in the file database and the bytes in file set 0 of
 * the container, and the tests look at both. Adding or deleting a file stamps the container with
 * the current seconds, which come from a manual clock here, so a failed call shows by an unchanged
 * stamp. Bad content is reported by a result code, while streams that are too short for type
 * detection and paths that cannot be opened raise an exception.
 */
#include "FileTypesFixture.h"
#include "XMLText.h"

#include <Platform/Base/TimeSource.h>
#include <Platform/Io/FileStream.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/Crc32.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Filters/BlockStream.h>
#include <QXMData/Filters/Xml/XMLFilter.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/ProjectData/FileRessourceContainer.h>
#include <QXMQVData/ProjectData/FileRessourceInfo.h>
#include <QXMQVData/ProjectData/QVDataHWInfo.h>
#include <QXMUtil/TestSupport/Fifo.h>
#include <Testing/CommaLocale.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::ClockSeconds;
using Testing::ClockUs;
using Testing::TBytesStream;
using Testing::Text;
using Testing::TFileBytes;

// The bytes of the PNG with its header chunk moved so that "IHDR" starts at the position.
TFileBytes TagAt(std::size_t position)
{
    // A PNG starts with an 8-byte signature and a 4-byte chunk length, so "IHDR" stands at byte
    // 12. The signature is kept, zeros fill the gap up to the position, and the length is dropped.
    // For 255 that makes 8 bytes and 247 zeros before the tag; a position below 8 would cut into
    // the signature.
    const TFileBytes png = Testing::PngBytes(16, 16);
    TFileBytes bytes(png.begin(), png.begin() + 8);
    bytes.resize(position, 0);
    bytes.insert(bytes.end(), png.begin() + 12, png.end());
    return bytes;
}

class FileManagerTest : public Testing::FileTypesFixture
{
protected:
    // This clock moves when a test advances it, so stamps can be compared exactly. It is declared
    // before the scope that uses it and is therefore destroyed after it.
    Platform::TManualTimeSource Clock{0, ClockUs};
    Platform::TTimeSourceScope ClockScope{Clock};
};

TEST_F(FileManagerTest, TheRegistryMakesTheRealClasses)
{
    const Bo_ns::TQXMClassID* classes[] = {&ClassID_TQVFileManager, &ClassID_TQVFileSet,
                                           &ClassID_TQVFileRessourceInfo, &ClassID_TQVDataHWInfo,
                                           &ClassID_TQVXMLObject};
    for (const Bo_ns::TQXMClassID* classID : classes) {
        Bo_ns::TQXMClassInfo* info = nullptr;
        auto object = Bo_ns::TQXMClassBroker::GetInstance().CreateObject(classID, &Project, &info);
        ASSERT_NE(object, nullptr);
        ASSERT_NE(object->GetClassInfo()->GetClassID(), nullptr);
        // This ties the object to the requested class; the casts below accept any of the five, and
        // together they show that the id belongs to a real object of these types.
        EXPECT_EQ(*object->GetClassInfo()->GetClassID(), *classID);
        const bool real = dynamic_cast<TQVFileManager*>(object.get())
                          || dynamic_cast<TQVFileSet*>(object.get())
                          || dynamic_cast<TQVFileRessourceInfo*>(object.get())
                          || dynamic_cast<TQVDataHWInfo*>(object.get())
                          || dynamic_cast<TQVXMLObject*>(object.get());
        EXPECT_TRUE(real);
    }
}

TEST_F(FileManagerTest, FileTypeFromTheFirstSixteenBytes)
{
    AddStandardTypes();
    struct TCase
    {
        const char* What;
        TFileBytes Bytes;
        std::uint32_t Type;
    };
    // The whole header has to match: GIF87a differs from GIF89a in a single byte and has no type.
    // 0 stands for no match.
    const TCase cases[] = {
        {"png", Testing::PngBytes(1, 1), 1},
        {"gif", Text("GIF89a and then some more"), 2},
        {"gif87 is no gif89", Text("GIF87a and then some more"), 0},
        {"no type", TFileBytes(20, 0), 0},
    };
    for (const TCase& c : cases) {
        TBytesStream stream(c.Bytes);
        // An odd starting position shows both halves of the rule: the type is read from the start
        // of the stream, not from byte 5, and the caller's position is put back.
        stream.SetPosition(5);
        EXPECT_EQ(Manager->GetFileType(stream), c.Type) << c.What;
        EXPECT_EQ(stream.GetPosition(), 5) << c.What;
    }
}

TEST_F(FileManagerTest, HeaderInLowerCaseMatchesAndAnEmptyHeaderMatchesEveryFile)
{
    (void)AddType(3, u"89504e470d0a1a0a", u"");
    TBytesStream png(Testing::PngBytes(1, 1));
    EXPECT_EQ(Manager->GetFileType(png), 3u);
    TBytesStream other(TFileBytes(16, 0x41));
    // Sixteen bytes of 0x41 are long enough to be examined but match no header, hence 0 and no
    // exception.
    EXPECT_EQ(Manager->GetFileType(other), 0u);
    (void)AddType(7, u"", u"");
    // A type with an empty header asks for nothing, so it takes the same bytes that had no type a
    // moment ago.
    EXPECT_EQ(Manager->GetFileType(other), 7u);
}

// Type detection insists on sixteen bytes even where a header is shorter. The position has to be
// restored on the way out through the exception too.
TEST_F(FileManagerTest, AStreamOfFewerThanSixteenBytesRaisesWithThePositionKept)
{
    AddStandardTypes();
    TBytesStream stream(TFileBytes(10, 0x89));
    stream.SetPosition(3);
    EXPECT_THROW((void)Manager->GetFileType(stream), Platform::EStreamError);
    EXPECT_EQ(stream.GetPosition(), 3);
}

TEST_F(FileManagerTest, ImageChecks)
{
    AddStandardTypes();
    struct TCase
    {
        const char* What;
        TFileBytes Bytes;
        std::int32_t Result;
    };
    // 8 bytes of signature, 4 of length, 4 of tag and 10 of the 13 header bytes: size, depth and
    // color type are there, while compression, filter and interlace are missing.
    TFileBytes cut = Testing::PngBytes(16, 16);
    cut.resize(12 + 4 + 10);
    // Both sides may be up to 4096 inclusive. The encoding is judged before the size, so 5000 x
    // 5000 with interlace 2 is an invalid encoding, whereas 5000 x 16 with the valid interlace 1
    // exceeds the dimensions. The tag may begin at byte 255 at the latest. A missing or incomplete
    // header cannot be analysed, and even an empty stream gives a code instead of an exception.
    const TCase cases[] = {
        {"small", Testing::PngBytes(100, 100), rfsOK},
        {"exactly the maximum", Testing::PngBytes(4096, 4096), rfsOK},
        {"one pixel wider", Testing::PngBytes(4097, 4096), rfsExceedsMaxImageDimensionsPNG},
        {"one pixel higher", Testing::PngBytes(4096, 4097), rfsExceedsMaxImageDimensionsPNG},
        {"interlace 1", Testing::PngBytes(16, 16, 0, 0, 1), rfsOK},
        {"interlace 2", Testing::PngBytes(16, 16, 0, 0, 2), rfsInvalidEncoding},
        {"interlace 2, too big", Testing::PngBytes(5000, 5000, 0, 0, 2), rfsInvalidEncoding},
        {"interlace 1, too big", Testing::PngBytes(5000, 16, 0, 0, 1),
         rfsExceedsMaxImageDimensionsPNG},
        {"compression 1", Testing::PngBytes(16, 16, 1, 0, 0), rfsInvalidEncoding},
        {"filter 1", Testing::PngBytes(16, 16, 0, 1, 0), rfsInvalidEncoding},
        {"tag at byte 255", TagAt(255), rfsOK},
        {"tag at byte 256", TagAt(256), rfsCannotAnalyze},
        {"header cut short", cut, rfsCannotAnalyze},
        {"three bytes", TFileBytes{'I', 'H', 'D'}, rfsCannotAnalyze},
        {"no bytes", TFileBytes{}, rfsCannotAnalyze},
    };
    for (const TCase& c : cases) {
        TBytesStream stream(c.Bytes);
        EXPECT_EQ(Manager->AnalyzeImage(stream, 1), c.Result) << c.What;
        // The position is restored for every result, including those where the data ended too
        // early.
        EXPECT_EQ(stream.GetPosition(), 0) << c.What;
    }
    TBytesStream png(Testing::PngBytes(16, 16));
    // The type is taken from the caller and not from the bytes: the same valid PNG is refused
    // under type 2 and under type 0.
    EXPECT_EQ(Manager->AnalyzeImage(png, 2), rfsUnsupportedFile);
    EXPECT_EQ(Manager->AnalyzeImage(png, 0), rfsUnsupportedFile);
}

// Passing 1 is not enough; a type with that number has to be registered with the manager, or even
// a valid PNG counts as unsupported.
TEST_F(FileManagerTest, WithoutTypeOneNothingIsAnalysed)
{
    (void)AddType(2, u"474946383961", u".GIF");
    TBytesStream png(Testing::PngBytes(16, 16));
    EXPECT_EQ(Manager->AnalyzeImage(png, 1), rfsUnsupportedFile);
}

// AnalyzeFile finds the type itself before checking the image, so it passes on the failures of
// type detection: twenty zero bytes are unsupported, while ten bytes raise.
TEST_F(FileManagerTest, AnalysingFiles)
{
    AddStandardTypes();
    EXPECT_EQ(Manager->AnalyzeFile(WriteFile("image.png", Testing::PngBytes(64, 32))), rfsOK);
    EXPECT_EQ(Manager->GetFileTypeOfFile(WriteFile("anim.gif", Text("GIF89a..........."))), 2u);
    EXPECT_EQ(Manager->AnalyzeFile(WriteFile("zeros.bin", TFileBytes(20, 0))), rfsUnsupportedFile);
    EXPECT_THROW((void)Manager->AnalyzeFile(WriteFile("ten.bin", TFileBytes(10, 0x89))),
                 Platform::EStreamError);
    EXPECT_THROW((void)Manager->AnalyzeFile(u"missing.png"), Platform::EStreamError);
}

TEST_F(FileManagerTest, AFolderOrAPipeIsRefusedAtOnce)
{
    AddStandardTypes();
    // Opening a pipe for reading normally waits until someone writes to it, and nobody does here.
    // The calls below have to recognise the pipe beforehand, or the test would hang instead of
    // failing.
    ASSERT_TRUE(Testing::MakeFifo("pipe.png"));
    for (const char16_t* path : {u".", u"pipe.png"}) {
        EXPECT_THROW((void)Manager->AnalyzeFile(path), Platform::EStreamError)
            << Platform::UStringToUtf8(path);
        EXPECT_THROW((void)Manager->GetFileTypeOfFile(path), Platform::EStreamError)
            << Platform::UStringToUtf8(path);
        // A folder or pipe raises here, unlike a path that does not exist, for which the hash is
        // 0.
        EXPECT_THROW((void)TQVFileManager::CalcFileHash(path), Platform::EStreamError)
            << Platform::UStringToUtf8(path);
        // Only regular files are taken in: the add answers false and leaves nothing.
        TQVFileRessourceInfo* item = nullptr;
        // AddFile answers false for these paths, but it raises for a missing file, so callers have
        // to handle both.
        EXPECT_FALSE(Manager->AddFile(path, item)) << Platform::UStringToUtf8(path);
        EXPECT_EQ(item, nullptr);
    }
    EXPECT_EQ(Manager->GetFileDB().GetFiles().Size(), 0u);
}

TEST_F(FileManagerTest, FileExtensionsAndResultTexts)
{
    AddStandardTypes();
    EXPECT_EQ(Manager->GetFileExtension(1), u".PNG");
    EXPECT_EQ(Manager->GetFileExtension(2), u".GIF");
    // An unknown type has an empty extension, not an exception.
    EXPECT_EQ(Manager->GetFileExtension(9), u"");
    // The errors run from -1000 up to -994. The neighbours -993 and 2 are there to show that codes
    // just outside the known ones get the fallback text.
    const std::pair<std::int32_t, const char16_t*> texts[] = {
        {0, u"STR_RFS_NONE"},
        {1, u"STR_RFS_OK"},
        {-1000, u"STR_RFS_UNSUPPORTED_FILE"},
        {-999, u"STR_RFS_CANNOT_ANALYZE"},
        {-998, u"STR_RFS_FILE_TOO_BIG"},
        {-997, u"STR_RFS_EXCEEDS_CONTAINER_MAXSIZE"},
        {-996, u"STR_RFS_EXCEEDS_CONTAINER_MAXITEMS"},
        {-995, u"STR_RFS_EXCEEDS_MAX_IMAGE_DIMENSIONS_PNG"},
        {-994, u"STR_RFS_INVALID_ENCODING"},
        {-993, u"(unknown)"},
        {2, u"(unknown)"},
    };
    // Wrapped in a string so that the characters are compared and not the pointers.
    for (const auto& [code, text] : texts)
        EXPECT_EQ(Platform::UString(FileResultText(code)), text) << code;
}

// The label is taken from the file name, the first id is 1, and the hash is a CRC-32: 0xCBF43926
// is the well-known check value for the digits 1 to 9.
TEST_F(FileManagerTest, AddingAFileStampsTheContainerAndHashesTheBytes)
{
    const Platform::UString path = WriteFile("digits.txt", Text("123456789"));
    TQVFileRessourceInfo* item = nullptr;
    ASSERT_TRUE(Manager->AddFile(path, item));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetID(), 1u);
    EXPECT_EQ(item->GetLabelValue()->GetText(), u"digits.txt");
    EXPECT_EQ(item->GetHash(), 0xCBF43926u);
    EXPECT_EQ(item->GetPropValue<std::uint32_t>(u"Hash", false), 0xCBF43926u);
    EXPECT_EQ(Manager->GetContainerVersion(), ClockSeconds);
    EXPECT_EQ(Manager->GetPropValue<std::uint32_t>(u"ContainerVersion", false), ClockSeconds);
    ASSERT_NE(item->GetStream(), nullptr);
    EXPECT_EQ(item->GetStream()->GetStream().GetSize(), 9);
    // The item hands out the very stream of the container's content with the same id, not a copy
    // of it.
    EXPECT_EQ(item->GetStream(), Manager->GetFileSet(0)->FindContent(1)->GetBlockStream());

    // A file that is not there leaves no item and the stamp as it was.
    Clock.Advance(5'000'000);
    // Starts with a valid pointer on purpose: the call has to clear it even though it raises.
    TQVFileRessourceInfo* failed = item;
    EXPECT_THROW((void)Manager->AddFile(u"gone.txt", failed), Platform::EStreamError);
    EXPECT_EQ(failed, nullptr);
    EXPECT_EQ(Manager->GetFileDB().GetFiles().Size(), 1u);
    // The content is checked along with the item, since a half-finished add could leave bytes
    // without an entry.
    EXPECT_EQ(Manager->GetFileSet(0)->GetContents().Size(), 1u);
    EXPECT_EQ(Manager->GetContainerVersion(), ClockSeconds);
}

TEST_F(FileManagerTest, DeletingAFile)
{
    TBytesStream bytes(Text("abc"));
    TQVFileRessourceInfo* item = nullptr;
    ASSERT_TRUE(Manager->AddFileFromStream(bytes, u"abc.txt", item));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetLabelValue()->GetText(), u"abc.txt");
    const std::uint32_t id = item->GetID();
    // The wrong id comes after the advance and must leave the old stamp; only the successful
    // delete moves it on by 7 seconds.
    Clock.Advance(7'000'000);
    EXPECT_FALSE(Manager->DeleteFile(id + 1));
    EXPECT_EQ(Manager->GetContainerVersion(), ClockSeconds);
    EXPECT_TRUE(Manager->DeleteFile(id));
    EXPECT_EQ(Manager->GetContainerVersion(), ClockSeconds + 7);
    EXPECT_EQ(Manager->GetFileDB().GetFiles().Size(), 0u);
    // Deleting removes both halves. Bytes left in the container would have no item to reach them
    // by.
    EXPECT_EQ(Manager->GetFileSet(0)->GetContents().Size(), 0u);
    // The id is gone after the first delete, so a second one answers false.
    EXPECT_FALSE(Manager->DeleteFile(id));
}

TEST_F(FileManagerTest, ANewManagerHoldsItsRessourceInfoBeforeAnyoneAsksForIt)
{
    // The manager answers the name itself; adding the property asks for it, so the values of
    // a new manager already carry the text.
    TQVFileManager fresh(nullptr, 0);
    EXPECT_NE(fresh.GetValuesText().find(u"0 of max. 50 Files"), Platform::UString::npos)
        << Platform::UStringToUtf8(fresh.GetValuesText());
}

// 5 files of 5 MiB make 25 MiB, shown as 50.0%, which puts the full amount at 50 MiB. The size
// also includes a little for blocks and values; less than 1000 bytes of that is under 0.002%, too
// little to change the first decimal.
TEST_F(FileManagerTest, RessourceInfoForFiveFilesOfTwentyFiveMebibytes)
{
    const TFileBytes fiveMiB(5 * 1024 * 1024, 0x5A);
    for (int i = 0; i < 5; ++i) {
        TBytesStream stream(fiveMiB);
        TQVFileRessourceInfo* item = nullptr;
        ASSERT_TRUE(Manager->AddFileFromStream(stream, u"big.bin", item));
    }
    // The bytes and a few hundred of blocks and values.
    EXPECT_GE(Manager->GetContentSize(), 25u * 1024 * 1024);
    EXPECT_LT(Manager->GetContentSize(), 25u * 1024 * 1024 + 1000);
    const Platform::UString expected = u"5 of max. 50 Files, Ressource memory usage: 50.0%";
    EXPECT_EQ(Manager->GetRessourceInfo(), expected);
    EXPECT_EQ(Manager->GetPropertyText(u"RessourceInfo", nullptr, u""), expected);

    // From here on the locale writes decimals with a comma, but the text must keep its point. The
    // object needs a name to stay alive until the check.
    const Testing::TCommaLocale commaLocale;
    EXPECT_EQ(Manager->GetRessourceInfo(), expected);
}

TEST_F(FileManagerTest, HashesOfFilesAndStreams)
{
    // A missing file has the hash 0 and raises nothing, so 0 cannot be told apart from a file that
    // happens to hash to it.
    EXPECT_EQ(TQVFileManager::CalcFileHash(u"nothing.here"), 0u);
    EXPECT_EQ(TQVFileManager::CalcFileHash(WriteFile("digits.txt", Text("123456789"))),
              0xCBF43926u);
    TBytesStream stream(Text("xx123456789"));
    // The hash runs from the current position to the end: after the two skipped bytes the digits
    // remain. Unlike type detection, it leaves the stream at its end, here at 11.
    stream.SetPosition(2);
    EXPECT_EQ(TQVFileManager::CalcStreamHash(stream), 0xCBF43926u);
    EXPECT_EQ(stream.GetPosition(), 11);
    Platform::TFileStream file(WriteFile("digits2.txt", Text("x123456789")), Platform::fmOpenRead);
    file.SetPosition(1);
    EXPECT_EQ(TQVFileManager::CalcStreamHash(file), 0xCBF43926u);
}

// Records what the manager asks and reports during a merge, and lets a test steer it through the
// public fields.
class TMergeCallback : public IQVFileMergeCallback
{
public:
    // The return value decides whether the merge goes on with the item. The decision arrives with
    // the manager's proposal and stays as it is unless ForcedDecision is set.
    bool AskItem(std::int32_t kind, TQVFileRessourceInfo& /*item*/, std::int32_t& decision) override
    {
        Kinds.push_back(kind);
        if (ForcedDecision != 0)
            decision = ForcedDecision;
        return Take;
    }
    std::int32_t GetMode() const override { return Mode; }
    void ItemMerged(TQVFileRessourceInfo& item, std::int32_t decision, IQVObject* result) override
    {
        Outcomes.push_back({&item, decision, result});
    }

    // The pointers are borrowed from the two managers and are compared while both still exist.
    struct TOutcome
    {
        TQVFileRessourceInfo* Item;
        std::int32_t Decision;
        IQVObject* Result;
    };
    bool Take = true;
    // 1 lets the merge copy files into the target; with 0 the decisions are reported but nothing
    // is copied.
    std::int32_t Mode = 1;
    std::int32_t ForcedDecision = 0;
    std::vector<std::int32_t> Kinds;
    std::vector<TOutcome> Outcomes;
};

// Files are matched by their bytes, not by name: "theirs.png" is answered with the existing
// "mine.png", while "new.png" gets a copy.
TEST_F(FileManagerTest, MergingReusesEqualFilesAndCopiesNewOnes)
{
    TQVFileRessourceInfo* own = nullptr;
    TBytesStream same(Text("same bytes"));
    ASSERT_TRUE(Manager->AddFileFromStream(same, u"mine.png", own));

    TQVFileManager other(&Project, 7);
    TQVFileRessourceInfo* equal = nullptr;
    TQVFileRessourceInfo* fresh = nullptr;
    TBytesStream again(Text("same bytes"));
    TBytesStream news(Text("new bytes"));
    ASSERT_TRUE(other.AddFileFromStream(again, u"theirs.png", equal));
    ASSERT_TRUE(other.AddFileFromStream(news, u"new.png", fresh));

    TMergeCallback callback;
    EXPECT_EQ(Manager->MergeFiles(other, callback), 1);
    // The callback is asked about both files, the one already present included.
    EXPECT_EQ(callback.Kinds, (std::vector<std::int32_t>{2, 2}));
    ASSERT_EQ(callback.Outcomes.size(), 2u);
    EXPECT_EQ(callback.Outcomes[0].Item, equal);
    // 3 reports that an equal file is reused and 2 that the file is new; the result is then the
    // target's own item or the copy.
    EXPECT_EQ(callback.Outcomes[0].Decision, 3);
    EXPECT_EQ(callback.Outcomes[0].Result, own);
    EXPECT_EQ(callback.Outcomes[1].Item, fresh);
    EXPECT_EQ(callback.Outcomes[1].Decision, 2);
    ASSERT_NE(callback.Outcomes[1].Result, nullptr);
    // One item of its own and one copy: the equal file did not add a second entry.
    ASSERT_EQ(Manager->GetFileDB().GetFiles().Size(), 2u);
    auto* copy = dynamic_cast<TQVFileRessourceInfo*>(callback.Outcomes[1].Result);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetLabelValue()->GetText(), u"new.png");
    EXPECT_EQ(copy->GetHash(), fresh->GetHash());
    EXPECT_EQ(copy->GetStream()->GetStream().GetSize(), 9);
}

// Two ways to end without a copy. In mode 0 the file is still reported with decision 2 but a null
// result, so a callback has to expect null; after a refusal ItemMerged is not called at all.
TEST_F(FileManagerTest, MergingWithoutCopyModeOrWhenTheCallbackRefuses)
{
    TQVFileManager other(&Project, 7);
    TQVFileRessourceInfo* fresh = nullptr;
    TBytesStream news(Text("new bytes"));
    ASSERT_TRUE(other.AddFileFromStream(news, u"new.png", fresh));

    TMergeCallback viewOnly;
    viewOnly.Mode = 0;
    EXPECT_EQ(Manager->MergeFiles(other, viewOnly), 1);
    ASSERT_EQ(viewOnly.Outcomes.size(), 1u);
    EXPECT_EQ(viewOnly.Outcomes[0].Decision, 2);
    EXPECT_EQ(viewOnly.Outcomes[0].Result, nullptr);

    TMergeCallback refusing;
    refusing.Take = false;
    // The merge returns 1 here too, so the result does not tell whether something was copied.
    EXPECT_EQ(Manager->MergeFiles(other, refusing), 1);
    EXPECT_TRUE(refusing.Outcomes.empty());
    EXPECT_EQ(Manager->GetFileDB().GetFiles().Size(), 0u);
}

TEST_F(FileManagerTest, ContainerIDOfTheFirstFileSet)
{
    TQVFileRessourceContainer& container = Manager->GetContainer();
    EXPECT_EQ(container.ListFileSets(nullptr), 1u);
    // A file set without contents has the container id 0.
    EXPECT_EQ(container.ComputeContainerID(), 0u);
    ASSERT_NE(container.GetFileSet(0)->FindOrAddContent(1), nullptr);
    ASSERT_NE(container.GetFileSet(0)->FindOrAddContent(12), nullptr);
    // "112" in UTF-16, low byte first.
    const std::uint8_t text[] = {0x31, 0x00, 0x31, 0x00, 0x32, 0x00};
    // The ids 1 and 12 are joined in decimal without a separator, so the container id depends on
    // which content ids exist and not on their bytes.
    EXPECT_EQ(container.ComputeContainerID(), Platform::Crc32(text));
    EXPECT_EQ(container.GetFileSet(1), nullptr);
}

TEST_F(FileManagerTest, TheContainerAsAStreamOfItsOwnKind)
{
    // Moves the stamp one second past the fixture's start, which makes the write time in the
    // header end in 0x01.
    Clock.Advance(1'000'000);
    TBytesStream bytes(Text("content"));
    TQVFileRessourceInfo* item = nullptr;
    ASSERT_TRUE(Manager->AddFileFromStream(bytes, u"a.bin", item));
    // Without a stream to write to the answer is false.
    EXPECT_FALSE(Manager->WriteContainer(nullptr, nullptr));
    Platform::TMemoryStream stream;
    ASSERT_TRUE(Manager->WriteContainer(nullptr, &stream));
    // The header: kind, file version, the container's version as write time, the lowest
    // software and firmware versions; a CRC-32 ends the stream.
    const TFileBytes header = {'Q',  'R',  'C',  '8',  0x01, 0x00, 0x00, 0x00, 0x65, 0x53,
                               0xF1, 0x01, 0x01, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00};
    // At least the 20 bytes of the header and the 4 of the checksum; checked first, since the
    // comparisons below read that memory directly.
    ASSERT_GE(stream.GetSize(), 24);
    EXPECT_EQ(TFileBytes(stream.Memory(), stream.Memory() + 20), header);
    const auto size = static_cast<std::size_t>(stream.GetSize());
    // The checksum covers everything before its own four bytes, the header included, and is stored
    // with the high byte first.
    EXPECT_EQ(Platform::Crc32(std::span(stream.Memory(), size - 4)),
              std::uint32_t{stream.Memory()[size - 4]} << 24
                  | std::uint32_t{stream.Memory()[size - 3]} << 16
                  | std::uint32_t{stream.Memory()[size - 2]} << 8
                  | std::uint32_t{stream.Memory()[size - 1]});

    TQVFileRessourceContainer copy(nullptr, 3);
    // A missing stream gives 0 and a successful read gives 1.
    EXPECT_EQ(Manager->ReadContainer(copy, nullptr), 0);
    // The stream still stands at its end after writing and has to be rewound before it can be
    // read.
    stream.SetPosition(0);
    EXPECT_EQ(Manager->ReadContainer(copy, &stream), 1);
    ASSERT_EQ(copy.GetFileSet(0)->GetContents().Size(), 1u);
    // The content keeps its id on the way through the stream, so items of the database can still
    // find their bytes in a container that was read back.
    TQVFileRessourceStream* content = copy.GetFileSet(0)->FindContent(item->GetID());
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->GetBlockStream()->GetStream().GetSize(), 7);
    // The id the copy holds after reading equals the one computed from the original's contents, so
    // the two can be recognised as the same set of files.
    EXPECT_EQ(copy.GetContainerID(), Manager->GetContainer().ComputeContainerID());
}

TEST_F(FileManagerTest, ValuesOnlyLeavesOutTheDatabaseAndTheContainer)
{
    const Platform::UString full = Testing::XMLText(*Manager, 0);
    EXPECT_NE(full.find(u"<FileDB>"), Platform::UString::npos);
    EXPECT_NE(full.find(u"<FContainer>"), Platform::UString::npos);
    const Platform::UString values = Testing::XMLText(*Manager, Bo_ns::bffValuesOnly);
    // The version and the path remain because they are plain values; the two big parts are blocks
    // of their own and drop out.
    EXPECT_NE(values.find(u"<ContainerVersion>"), Platform::UString::npos);
    EXPECT_NE(values.find(u"RessourcePath"), Platform::UString::npos);
    EXPECT_EQ(values.find(u"<FileDB>"), Platform::UString::npos);
    EXPECT_EQ(values.find(u"<FContainer>"), Platform::UString::npos);
}

}  // namespace
