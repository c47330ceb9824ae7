#include "../Project/ProjectFixture.h"

#include <Platform/Io/MemoryStream.h>
#include <QXMData/Core/DataObjects.h>
#include <QXMData/Filters/Binary/CompressedBody.h>
#include <QXMData/Filters/Binary/StreamHeader.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Manager/ProjectFileReader.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <Testing/ScriptedPresenter.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

// Projects of the big form whose inner blocks were edited and packed again (lengths, zlib
// data and CRC made to fit), as a user may be sent them: each is refused when it is opened,
// or it opens and saves into a file that opens again.

namespace {

using namespace Qvd_ns;
using Platform::UString;
using Testing::TBytes;

constexpr std::int64_t BigHeaderSize = 6;
// The file header, then the root's block header.
constexpr std::size_t RootHeaderAt = 20;
constexpr std::size_t RootBodyAt = RootHeaderAt + BigHeaderSize;

std::uint32_t Get24(const TBytes& bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) << 16 | bytes[at + 1] << 8 | bytes[at + 2];
}

std::uint32_t Get32(const TBytes& bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) << 24 | Get24(bytes, at + 1);
}

void Put24(TBytes& bytes, std::size_t at, std::uint32_t value)
{
    for (std::size_t i = 0; i < 3; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (16 - 8 * i));
}

void Put32(TBytes& bytes, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

TBytes Deflated(const TBytes& bytes)
{
    Platform::TMemoryStream packed;
    EXPECT_EQ(Bo_ns::DeflateBody(bytes, packed), static_cast<std::int64_t>(bytes.size()));
    return Testing::BytesOf(packed);
}

// A block of the big form in a body: its header's place, ID, option and body length.
struct TBigBlock
{
    std::size_t At = 0;
    std::uint16_t ID = 0;
    std::uint8_t Option = 0;
    std::uint32_t Size = 0;

    std::size_t Body() const { return At + BigHeaderSize; }
    std::size_t End() const { return Body() + Size; }
};

std::vector<TBigBlock> BlocksIn(const TBytes& bytes, std::size_t from, std::size_t to)
{
    std::vector<TBigBlock> blocks;
    while (from + BigHeaderSize <= to) {
        const TBigBlock block{from, static_cast<std::uint16_t>(bytes[from] << 8 | bytes[from + 1]),
                              bytes[from + 2], Get24(bytes, from + 3)};
        blocks.push_back(block);
        from = block.End();
    }
    return blocks;
}

// The root's body of a big-form project file, whose blocks the edits change; Pack makes a
// file of it again, with the root's body compressed as it was read.
class TEditedBody
{
public:
    explicit TEditedBody(const TBytes& file)
        : FFile(file)
        , FCompressed((file[RootHeaderAt + 2] & 0x02) != 0)
    {
        const std::uint32_t size = Get24(file, RootHeaderAt + 3);
        if (!FCompressed) {
            FBody.assign(file.begin() + RootBodyAt, file.begin() + RootBodyAt + size);
            return;
        }
        Platform::TMemoryStream source;
        source.WriteBuffer(file.data(), static_cast<std::int64_t>(file.size()));
        source.SetPosition(RootBodyAt + 4);
        Platform::TMemoryStream body;
        EXPECT_EQ(Bo_ns::InflateBody(source, size - 4, Get32(file, RootBodyAt), body),
                  Bo_ns::TInflateResult::irOk);
        FBody = Testing::BytesOf(body);
    }

    // The list member of the ID among the root's blocks, and its elements.
    TBigBlock List(std::uint32_t id) const
    {
        const std::vector<TBigBlock> members = BlocksIn(FBody, 0, FBody.size());
        const auto found = std::find_if(members.begin(), members.end(),
                                        [id](const TBigBlock& block) { return block.ID == id; });
        EXPECT_NE(found, members.end());
        return found == members.end() ? TBigBlock{} : *found;
    }
    TBigBlock Element(std::uint32_t listID, std::size_t index) const
    {
        const TBigBlock list = List(listID);
        const std::vector<TBigBlock> elements = BlocksIn(FBody, list.Body(), list.End());
        EXPECT_LT(index, elements.size());
        return index < elements.size() ? elements[index] : TBigBlock{};
    }

    void SetID(const TBigBlock& block, std::uint16_t id)
    {
        FBody[block.At] = static_cast<std::uint8_t>(id >> 8);
        FBody[block.At + 1] = static_cast<std::uint8_t>(id);
    }
    void SetOption(const TBigBlock& block, std::uint8_t option) { FBody[block.At + 2] = option; }
    // Replaces the element's body, the Sizes of the element and of its list following.
    void SetElementBody(std::uint32_t listID, std::size_t index, const TBytes& body)
    {
        const TBigBlock list = List(listID);
        const TBigBlock element = Element(listID, index);
        const auto at = FBody.begin() + static_cast<std::ptrdiff_t>(element.Body());
        FBody.erase(at, at + element.Size);
        FBody.insert(FBody.begin() + static_cast<std::ptrdiff_t>(element.Body()), body.begin(),
                     body.end());
        Put24(FBody, element.At + 3, static_cast<std::uint32_t>(body.size()));
        Put24(FBody, list.At + 3,
              static_cast<std::uint32_t>(list.Size - element.Size + body.size()));
    }
    TBytes ElementBody(std::uint32_t listID, std::size_t index) const
    {
        const TBigBlock element = Element(listID, index);
        return TBytes(FBody.begin() + static_cast<std::ptrdiff_t>(element.Body()),
                      FBody.begin() + static_cast<std::ptrdiff_t>(element.End()));
    }

    TBytes Pack() const
    {
        TBytes file(FFile.begin(), FFile.begin() + RootBodyAt);
        if (FCompressed) {
            Put32(file, static_cast<std::uint32_t>(FBody.size()));
            const TBytes zlib = Deflated(FBody);
            file.insert(file.end(), zlib.begin(), zlib.end());
        } else {
            file.insert(file.end(), FBody.begin(), FBody.end());
        }
        Put24(file, RootHeaderAt + 3, static_cast<std::uint32_t>(file.size() - RootBodyAt));
        file.resize(file.size() + 4);
        Platform::TMemoryStream stream;
        stream.WriteBuffer(file.data(), static_cast<std::int64_t>(file.size()));
        Bo_ns::TBigBinStreamHeader header{};
        (void)Bo_ns::ReadStreamHeader(header, &stream);
        EXPECT_TRUE(Bo_ns::WriteStreamHeader(header, &stream));
        return Testing::BytesOf(stream);
    }

private:
    TBytes FFile;
    TBytes FBody;
    bool FCompressed;
};

enum class TOutcome
{
    RoundTrips,  // opens, saves, and the saved file opens with the same devices
    Refused,     // refused when it is opened
    CutShort,    // refused when it is opened, its list ending at an element holding too little
};

struct TRoundTripCase
{
    const char* Name;
    std::function<void(TEditedBody&)> Edit;
    TOutcome Outcome;
    bool CompressedRoot = true;
};

void PrintTo(const TRoundTripCase& c, std::ostream* out)
{
    *out << c.Name;
}

// The first element of the list, with the option.
std::function<void(TEditedBody&)> FirstWithOption(std::uint32_t listID, std::uint8_t option)
{
    return [listID, option](TEditedBody& body) { body.SetOption(body.Element(listID, 0), option); };
}

const TRoundTripCase RoundTripCases[] = {
    {"AsWritten", [](TEditedBody&) {}, TOutcome::RoundTrips},
    {"HistoryEntryMarkedInline", FirstWithOption(BID_Project_History, 0x01), TOutcome::Refused},
    {"NetDeviceMarkedInline", FirstWithOption(BID_Project_NetDevices, 0x01), TOutcome::Refused},
    {"HistoryEntryWithEveryOption", FirstWithOption(BID_Project_History, 0xFF), TOutcome::Refused},
    {"NetDeviceMarkedCompressedAndInline", FirstWithOption(BID_Project_NetDevices, 0x03),
     TOutcome::Refused},
    {"HistoryEntryMarkedCompressed", FirstWithOption(BID_Project_History, 0x02),
     TOutcome::RoundTrips},
    {"NetDeviceWithAnotherOption", FirstWithOption(BID_Project_NetDevices, 0x04),
     TOutcome::RoundTrips},
    {"HistoryEntryOfAnotherID",
     [](TEditedBody& body) { body.SetID(body.Element(BID_Project_History, 1), 0x7777); },
     TOutcome::RoundTrips},
    {"EmptyHistoryEntry",
     [](TEditedBody& body) { body.SetElementBody(BID_Project_History, 0, {}); },
     TOutcome::CutShort},
    {"EmptyNetDevice",
     [](TEditedBody& body) { body.SetElementBody(BID_Project_NetDevices, 1, {}); },
     TOutcome::CutShort},
    {"HistoryEntryLongerThanItReads",
     [](TEditedBody& body) {
         TBytes longer = body.ElementBody(BID_Project_History, 0);
         longer.insert(longer.end(), {0xAB, 0xCD, 0xEF});
         body.SetElementBody(BID_Project_History, 0, longer);
     },
     TOutcome::RoundTrips},
    {"CompressedHistoryEntryInAPlainRoot",
     [](TEditedBody& body) {
         const TBytes plain = body.ElementBody(BID_Project_History, 0);
         TBytes compressed;
         Put32(compressed, static_cast<std::uint32_t>(plain.size()));
         const TBytes zlib = Deflated(plain);
         compressed.insert(compressed.end(), zlib.begin(), zlib.end());
         body.SetElementBody(BID_Project_History, 0, compressed);
         body.SetOption(body.Element(BID_Project_History, 0), 0x02);
     },
     TOutcome::RoundTrips, false},
    {"NetDeviceMarkedInlineInAPlainRoot", FirstWithOption(BID_Project_NetDevices, 0x01),
     TOutcome::Refused, false},
};

class ProjectRoundTripTest : public Testing::ProjectFixture,
                             public testing::WithParamInterface<TRoundTripCase>
{
protected:
    ProjectRoundTripTest()
    {
        (void)Bo_ns::InitQXMDataObjects();
        Manager->SetFileVersion(0x08020200);
        (void)Manager->NewProject(0);
    }
    ~ProjectRoundTripTest() override
    {
        Manager.reset();
        (void)Bo_ns::DeinitQXMDataObjects();
        Dspfunctions_ns::TDSPFunctionsInfo::Clear();
    }

    // A project of three history entries beside its first and two family devices, as the
    // big filter writes it, its root compressed as the program's saves are.
    TBytes BigProjectFile(bool compressedRoot)
    {
        for (int i = 0; i < 2; ++i) {
            IBaseDevice* device = Manager->AddDevice(7);
            EXPECT_NE(device, nullptr);
            DropSumBuses(device);
        }
        IQVProject* project = Manager->GetActiveProject();
        for (int i = 0; i < 3; ++i)
            project->AddHistoryMessage(u"Edited", false);
        std::uint32_t& option = project->AsQVO()->AsBO()->GetBlockOptionRef();
        const std::uint32_t was = option;
        if (compressedRoot)
            option |= 0x02;
        Bo_ns::TBlockFilterVersion version;
        version.Values[Bo_ns::bfvDataVersion] = 0x08020000;
        Platform::TMemoryStream stream;
        EXPECT_EQ(Testing::WriteWith(Testing::TWriter::Big, stream, u"QP8",
                                     project->AsQVO()->AsBO(), version, ProjectOpenFilterFlags),
                  Bo_ns::frOk);
        option = was;
        (void)Manager->NewProject(0);
        return Testing::BytesOf(stream);
    }

    std::string Store(const TBytes& bytes, const char* name) const
    {
        const std::string path = Testing::TestFolder() + name;
        Platform::TMemoryStream stream;
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        stream.SaveToFile(Platform::Utf8ToUString(path));
        return path;
    }

    bool Open(const std::string& path)
    {
        if (!Manager->BeginOpenProject(Platform::Utf8ToUString(path), {})) {
            Manager->DiscardOpenProject();
            return false;
        }
        (void)Manager->FinishOpenProject(0);
        return true;
    }

    std::uint32_t NetDevices() const
    {
        return Manager->GetActiveProject()->GetNetDevices()->Size();
    }

    std::unique_ptr<TQVProjectManager> Manager = std::make_unique<TQVProjectManager>(false);
};

}  // namespace

TEST_P(ProjectRoundTripTest, AnEditedBigProjectIsRefusedOrSavedIntoAFileThatOpensAgain)
{
    const TRoundTripCase& c = GetParam();
    TEditedBody body(BigProjectFile(c.CompressedRoot));
    c.Edit(body);
    const std::string edited = Store(body.Pack(), "edited.qp8");
    const std::uint32_t activeBefore = Manager->GetActiveProject()->AsQVO()->AsBO()->GetID();

    Testing::TScriptedPresenter presenter;
    presenter.Expect(QV_MSG_DATA_FORMAT_ERROR, 1);
    if (c.Outcome != TOutcome::RoundTrips) {
        EXPECT_FALSE(Open(edited));
        ASSERT_EQ(presenter.Requests().size(), 1u);
        EXPECT_EQ(presenter.Requests()[0].Id, QV_MSG_DATA_FORMAT_ERROR);
        EXPECT_NE(Platform::UStringToUtf8(presenter.Requests()[0].Text)
                      .find(c.Outcome == TOutcome::Refused
                                ? " 999 (General Error.)"
                                : " 1008 (File shorter than block size.)"),
                  std::string::npos);
        EXPECT_EQ(Manager->GetActiveProject()->AsQVO()->AsBO()->GetID(), activeBefore);
        EXPECT_EQ(NetDevices(), 0u);
        return;
    }
    ASSERT_TRUE(Open(edited));
    const std::uint32_t devices = NetDevices();
    const std::string saved = Testing::TestFolder() + "saved.qp8";
    ASSERT_TRUE(Manager->SaveProject(Platform::Utf8ToUString(saved), false, true));
    (void)Manager->NewProject(0);
    ASSERT_TRUE(Open(saved));
    EXPECT_EQ(NetDevices(), devices);
    EXPECT_TRUE(presenter.Requests().empty());
}

INSTANTIATE_TEST_SUITE_P(Edits,
                         ProjectRoundTripTest,
                         testing::ValuesIn(RoundTripCases),
                         [](const testing::TestParamInfo<TRoundTripCase>& row) {
                             return std::string(row.param.Name);
                         });
