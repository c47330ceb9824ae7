#include "SimulatorClientFixture.h"

#include <Components/Threads/HighResTimer.h>
#include <Platform/Io/MemIniFile.h>
#include <Platform/Io/MemoryStream.h>
#include <StandIns/CommServer/StandInServer.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Qxmcc_ns {

namespace {

using Devsim_ns::TSimTransferFaults;
using TBytes = std::vector<std::uint8_t>;

constexpr std::uint32_t RequestID = 0x99000000;
constexpr std::uint32_t DataID = 0x98000000;
constexpr std::uint32_t FinishID = 0x99000001;

TBytes Pattern(std::size_t size)
{
    TBytes bytes(size);
    for (std::size_t k = 0; k < size; ++k)
        bytes[k] = static_cast<std::uint8_t>(k * 7 + k / 251);
    return bytes;
}

void Fill(Platform::TMemoryStream& stream, const TBytes& bytes)
{
    stream.SetSize(0);
    if (!bytes.empty())
        stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

TBytes Content(const Platform::TMemoryStream& stream)
{
    const auto bytes = stream.Bytes();
    return TBytes(bytes.begin(), bytes.end());
}

std::uint32_t BlockID(const TBytes& block)
{
    return block[2] | (block[3] << 8) | (block[4] << 16) | (std::uint32_t{block[5]} << 24);
}

class TransferTest : public TSimulatorClientTest
{
protected:
    /// The blocks of one id the device received.
    std::vector<TBytes> ReceivedWith(std::uint32_t id) const
    {
        std::vector<TBytes> found;
        for (const auto& block : FDevice->Received())
            if (block.size() >= 6 && BlockID(block) == id)
                found.push_back(block);
        return found;
    }

    void ExpectTransferOver(const TQXMCommunicationClient& client)
    {
        EXPECT_FALSE(client.GetTransferActive());
        EXPECT_EQ(client.GetFileTransferID(), 0);
        EXPECT_EQ(client.GetRBFDepth(), 0u);
    }

    Platform::TMemoryStream FStream;
};

}  // namespace

TEST_F(TransferTest, AnEmptyStreamIsARequestOfSizeZeroAndAFinishWithCRCZero)
{
    auto client = MakeConnected();
    ASSERT_EQ(client->SendFile(FStream, "#Config"), 0u);
    const auto requests = ReceivedWith(RequestID);
    ASSERT_EQ(requests.size(), 1u);
    const std::uint8_t id = requests[0][1];
    // Len 18, the transfer id, the id low byte first, then "w", size 0 and the name.
    EXPECT_EQ(requests[0], (TBytes{18, id, 0x00, 0x00, 0x00, 0x99, 0,   0,   0,   0,   0,   119,
                                   0,  0,  0,    0,    7,    '#',  'C', 'o', 'n', 'f', 'i', 'g'}));
    EXPECT_TRUE(ReceivedWith(DataID).empty());
    const auto finish = ReceivedWith(FinishID);
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_EQ(finish[0][0], 9);
    EXPECT_EQ(TBytes(finish[0].begin() + 11, finish[0].begin() + 15), (TBytes{0, 0, 0, 0}));
    ASSERT_NE(FDevice->File("#Config"), nullptr);
    EXPECT_TRUE(FDevice->File("#Config")->empty());
    ExpectTransferOver(*client);

    // Reading it back asks for no data and goes straight to the finish.
    Fill(FStream, {1, 2, 3});
    EXPECT_EQ(client->ReadFile(FStream, "#Config"), 0u);
    EXPECT_EQ(FStream.GetSize(), 0);
    EXPECT_EQ(FDevice->ChecksumResults(), (std::vector<std::uint32_t>{0}));
}

TEST_F(TransferTest, TwoHundredFiftyOneBytesGoInTwoDataBlocks)
{
    auto client = MakeConnected();
    const TBytes bytes = Pattern(251);
    Fill(FStream, bytes);
    ASSERT_EQ(client->SendFile(FStream, "#Config"), 0u);
    EXPECT_EQ(client->GetTicksSend(), 0u);
    const auto data = ReceivedWith(DataID);
    ASSERT_EQ(data.size(), 2u);
    const std::uint8_t handle = data[0][10];
    EXPECT_EQ(data[0][0], 255);
    EXPECT_EQ(TBytes(data[0].begin() + 6, data[0].begin() + 11), (TBytes{0, 0, 0, 0, handle}));
    EXPECT_EQ(data[1][0], 6);
    EXPECT_EQ(TBytes(data[1].begin() + 6, data[1].begin() + 12),
              (TBytes{0, 0, 0, 250, handle, bytes[250]}));
    for (const auto& block : FDevice->Received())
        EXPECT_EQ(block[1], ReceivedWith(RequestID)[0][1]) << "every block has the transfer id";
    EXPECT_EQ(*FDevice->File("#Config"), bytes);

    // The finish carries the CRC-32 of the whole stream, most significant byte first.
    const std::uint32_t crc = Devsim_ns::TSimDevice::CRC32(bytes);
    const auto finish = ReceivedWith(FinishID);
    ASSERT_EQ(finish.size(), 1u);
    EXPECT_EQ(TBytes(finish[0].begin(), finish[0].begin() + 15),
              (TBytes{9, finish[0][1], 0x01, 0x00, 0x00, 0x99, 0, 0, 0, 0, handle,
                      static_cast<std::uint8_t>(crc >> 24), static_cast<std::uint8_t>(crc >> 16),
                      static_cast<std::uint8_t>(crc >> 8), static_cast<std::uint8_t>(crc)}));

    const std::size_t before = FDevice->Received().size();
    Platform::TMemoryStream back;
    EXPECT_EQ(client->ReadFile(back, "#Config"), 0u);
    EXPECT_EQ(Content(back), bytes);
    ExpectTransferOver(*client);
    // The read request, then the checksum result 0 with the device's transfer byte.
    ASSERT_EQ(FDevice->Received().size(), before + 2);
    const TBytes& read = FDevice->Received()[before];
    EXPECT_EQ(read, (TBytes{18, read[1], 0x00, 0x00, 0x00, 0x99, 0,   0,   0,   0,   0,   114,
                            0,  0,       0,    0,    7,    '#',  'C', 'o', 'n', 'f', 'i', 'g'}));
    const TBytes& result = FDevice->Received()[before + 1];
    ASSERT_GE(result.size(), 16u);
    EXPECT_EQ(TBytes(result.begin(), result.begin() + 16),
              (TBytes{10, read[1], 0x01, 0x00, 0x00, 0x99, 0, 0, 0, 0, result[10], 0, 0, 0, 0, 0}));
    EXPECT_NE(result[10], handle) << "each transfer has a handle of its own";
}

TEST_F(TransferTest, ARefusalGivesTheDevicesCodeAndText)
{
    TSimTransferFaults faults;
    faults.RefuseCode = 0x82020005;
    faults.RefuseText = "Device busy \xE9";
    FDevice->SetTransferFaults(faults);
    auto client = MakeConnected();
    Fill(FStream, Pattern(600));
    EXPECT_EQ(client->SendFile(FStream, "#Config"), 0x82020005u);
    EXPECT_EQ(client->GetErrorMsg(), u"Device busy \u00E9");
    EXPECT_TRUE(ReceivedWith(DataID).empty());
    EXPECT_EQ(client->ReadFile(FStream, "#Config"), 0x82020005u);
    EXPECT_EQ(client->GetErrorMsg(), u"Device busy \u00E9");
    ExpectTransferOver(*client);
}

TEST_F(TransferTest, ASilentDeviceIsAskedRetriesTimes)
{
    auto client = MakeConnected();
    client->SetRetries(5);
    FDevice->NeverAnswerRequests(true);
    const std::int64_t start = NowMs();
    EXPECT_EQ(client->ReadFile(FStream, "#Config"), ClientMsg::DeviceNoResponse);
    EXPECT_EQ(ReceivedWith(RequestID).size(), 5u);
    EXPECT_GE(NowMs() - start, 5 * 120000);
    EXPECT_FALSE(client->GetErrorMsg().empty());
    ExpectTransferOver(*client);
}

TEST_F(TransferTest, FaultsOfARead)
{
    struct TCase
    {
        const char* Name;
        TSimTransferFaults Faults;
        std::uint32_t Result;
        std::vector<std::uint32_t> ChecksumResults;
    };
    TSimTransferFaults wrongCRC;
    wrongCRC.WrongCRC = true;
    TSimTransferFaults dropped;
    dropped.DropDataBlock = 2;
    TSimTransferFaults oversize;
    oversize.AnnouncedSize = 64u * 1024 * 1024 + 1;
    TSimTransferFaults empty;
    empty.EmptyDataBlock = true;
    TSimTransferFaults other;
    other.OtherTransferByte = true;
    const TCase cases[] = {
        {"wrong CRC", wrongCRC, ClientMsg::ChecksumWrong, {ClientMsg::ChecksumWrong}},
        {"dropped block", dropped, ClientMsg::TransferInterrupted, {}},
        {"oversize", oversize, ClientMsg::TransferInterrupted, {}},
        {"Len 5", empty, ClientMsg::TransferInterrupted, {}},
        {"another transfer's block", other, 0, {0}},
    };
    const TBytes bytes = Pattern(1000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        FDevice->SetFile("#Config", bytes);
        FDevice->SetTransferFaults(c.Faults);
        auto client = MakeConnected();
        const std::size_t before = FDevice->ChecksumResults().size();
        EXPECT_EQ(client->ReadFile(FStream, "#Config"), c.Result);
        EXPECT_EQ(std::vector<std::uint32_t>(FDevice->ChecksumResults().begin() + before,
                                             FDevice->ChecksumResults().end()),
                  c.ChecksumResults);
        if (c.Result == 0)
            EXPECT_EQ(Content(FStream), bytes);
        else
            EXPECT_FALSE(client->GetErrorMsg().empty());
        EXPECT_LE(FStream.GetSize(), 1000);
        ExpectTransferOver(*client);
    }
}

TEST_F(TransferTest, NoFinalStoreStatusAfterTheComputedWaits)
{
    TSimTransferFaults faults;
    faults.Store = TSimTransferFaults::TStore::StillThenNothing;
    FDevice->SetTransferFaults(faults);
    auto client = MakeConnected();
    Fill(FStream, Pattern(1048576));
    std::int64_t dataDone = 0;
    client->OnProgress = [&](TQXMCommunicationClient*, int done, int, int total) {
        if (done == 1048576 && total == 1048576)
            dataDone = NowMs();
    };
    EXPECT_EQ(client->SendFile(FStream, "#Config"), ClientMsg::NoBurnStatus);
    // 3900 waits of 10 ms each.
    EXPECT_GE(NowMs() - dataDone, 3900 * 10);
    EXPECT_LT(NowMs() - dataDone, 3901 * 10 + 60000);
    ExpectTransferOver(*client);

    faults.Store = TSimTransferFaults::TStore::StillThenStored;
    FDevice->SetTransferFaults(faults);
    EXPECT_EQ(client->SendFile(FStream, "#Config"), 0u);
    EXPECT_EQ(*FDevice->File("#Config"), Pattern(1048576));
}

TEST_F(TransferTest, ALargeStreamHasItsStoreWaitCapped)
{
    auto client = MakeConnected();
    Fill(FStream, Pattern(20 * 1000 * 1000));
    EXPECT_EQ(client->SendFile(FStream, "#Config"), 0u);
    EXPECT_TRUE(FLog.HasLineContaining(u"SendFile Time to wait for write/burn limited!"));
    EXPECT_EQ(FDevice->File("#Config")->size(), 20u * 1000 * 1000);
}

TEST_F(TransferTest, TheTimerGetsItsStateBackWhateverTheOutcome)
{
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        auto client = MakeConnected();
        client->GetPollTimer()->SetEnabled(enabled);
        const std::uint32_t interval = client->GetPollTimer()->GetInterval();
        std::vector<bool> activeSeen;
        client->OnStatusChanged = [&](TQXMCommunicationClient* sender) {
            activeSeen.push_back(sender->GetTransferActive());
        };
        FDevice->SetFile("#Config", Pattern(700));
        EXPECT_EQ(client->ReadFile(FStream, "#Config"), 0u);
        EXPECT_EQ(client->GetPollTimer()->GetEnabled(), enabled);
        EXPECT_EQ(client->GetPollTimer()->GetInterval(), interval);
        EXPECT_EQ(client->SendFile(FStream, "#Other"), 0u);
        EXPECT_EQ(client->GetPollTimer()->GetEnabled(), enabled);
        EXPECT_EQ(client->GetTicksSend(), 0u);
        EXPECT_EQ(activeSeen, (std::vector<bool>{true, false, true, false}));
        FDevice->NeverAnswerRequests(true);
        EXPECT_NE(client->SendFile(FStream, "#Other"), 0u);
        EXPECT_EQ(client->GetPollTimer()->GetEnabled(), enabled);
        FDevice->NeverAnswerRequests(false);
        ExpectTransferOver(*client);
    }
}

TEST_F(TransferTest, ProgressFiresOncePerPercent)
{
    FDevice->SetFile("#Config", Pattern(25000));
    auto client = MakeConnected();
    std::vector<int> percents;
    client->OnProgress = [&](TQXMCommunicationClient*, int done, int, int total) {
        percents.push_back(done * 100 / total);
    };
    EXPECT_EQ(client->ReadFile(FStream, "#Config"), 0u);
    ASSERT_FALSE(percents.empty());
    for (std::size_t k = 1; k < percents.size(); ++k)
        EXPECT_NE(percents[k], percents[k - 1]);
    EXPECT_EQ(percents.back(), 100);
    EXPECT_EQ(client->GetBytesSum(), 25000u);
}

TEST_F(TransferTest, ANameTooLongForTheRequestSendsNothing)
{
    auto client = MakeConnected();
    const std::string name(245, 'n');
    EXPECT_EQ(client->SendFile(FStream, name), ClientMsg::GeneralError);
    EXPECT_FALSE(client->GetErrorMsg().empty());
    EXPECT_EQ(client->ReadFile(FStream, name), ClientMsg::GeneralError);
    EXPECT_TRUE(FDevice->Received().empty());
    ExpectTransferOver(*client);
}

TEST_F(TransferTest, AReadOfMoreBlocksThanTheServerQueuesComesWhole)
{
    // 4195 data blocks, more than the server keeps for a client at once.
    const TBytes bytes = Pattern(1048576);
    FDevice->SetFile("#Config", bytes);
    auto client = MakeConnected();
    EXPECT_EQ(client->ReadFile(FStream, "#Config"), 0u);
    EXPECT_EQ(Content(FStream), bytes);
    EXPECT_EQ(FDevice->ChecksumResults(), (std::vector<std::uint32_t>{0}));
}

TEST_F(TransferTest, AScenarioFolderGetsEachStoredFileUnderItsPlainName)
{
    const auto folder = std::filesystem::current_path() / "stored-files";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    std::ofstream("store.ini") << "[Device1]\nStoreFolder=" << folder.string() << "\n";
    const Platform::TMemIniFile ini(u"store.ini");
    Csstandin_ns::LoadBehaviour(ini, u"Device1", *FDevice);
    auto client = MakeConnected();
    Fill(FStream, Pattern(600));
    EXPECT_EQ(client->SendFile(FStream, "#Config"), 0u);
    // A name that would leave the folder is stored by the device but written nowhere.
    EXPECT_EQ(client->SendFile(FStream, "../escaped"), 0u);
    EXPECT_NE(FDevice->File("../escaped"), nullptr);
    std::ifstream file(folder / "#Config", std::ios::binary);
    EXPECT_EQ(TBytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()),
              Pattern(600));
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "escaped"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
}

// The server stops answering in the middle of a transfer and cannot be started again.
class BrokenServerTransferTest : public TransferTest
{
protected:
    /// Hands requests to the core until the server breaks.
    class TBreakableTransport : public TCoreTransport
    {
    public:
        TBreakableTransport(std::shared_ptr<Csstandin_ns::TCommServerCore> core, const bool& broken)
            : TCoreTransport(std::move(core))
            , FBroken(broken)
        {}
        bool Call(const Qxmcslib_ns::CommWire::TRequest& request,
                  Qxmcslib_ns::CommWire::TAnswer& answer) override
        {
            return !FBroken && TCoreTransport::Call(request, answer);
        }

    private:
        const bool& FBroken;
    };

    bool FBroken = false;
    TCommServerFactory FBreakableFactory = [this]() -> std::shared_ptr<ICommServer> {
        if (FBroken)
            return nullptr;
        return std::make_shared<TCommServerProxy>(
            std::make_unique<TBreakableTransport>(FCore, FBroken));
    };
    TCommServerFactoryScope FBreakableV4{Qxmcs_tlb::CLSID_QXMCSIntfV4, FBreakableFactory};
    TCommServerFactoryScope FBreakableV5{Qxmcs_tlb::CLSID_QXMCSIntfV5, FBreakableFactory};
};

TEST_F(BrokenServerTransferTest, EndsTheTransferWithItsCode)
{
    // Only a read learns that the interface broke; it then reconnects once, which the gone
    // server refuses. A send just fails its blocks.
    struct TCase
    {
        const char* Name;
        bool Send;
        std::uint32_t Result;
        long Reconnections;
        TQXMClientStatus Status;
    };
    const TCase cases[] = {
        {"SendFile", true, ClientMsg::TransferInterrupted, 0, dcsConnected},
        {"ReadFile", false, ClientMsg::TransferInterrupted, 1, dcsCOMInitializationFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        FBroken = false;
        FDevice->SetFile("#Config", Pattern(5000));
        Fill(FStream, Pattern(5000));
        auto client = MakeConnected();
        const bool timerWasOn = client->GetPollTimer()->GetEnabled();
        std::vector<TQXMClientStatus> statuses;
        client->OnStatusChanged = [&](TQXMCommunicationClient* sender) {
            statuses.push_back(sender->GetStatus());
        };
        client->OnProgress = [&](TQXMCommunicationClient*, int, int, int) { FBroken = true; };
        FLog.Clear();
        EXPECT_EQ(c.Send ? client->SendFile(FStream, "#Config")
                         : client->ReadFile(FStream, "#Config"),
                  c.Result);
        EXPECT_FALSE(client->GetErrorMsg().empty());
        const auto lines = FLog.Lines();
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const Platform::UString& line) {
                                    return line.find(u"::SetStatus - retry to connect server.")
                                           != Platform::UString::npos;
                                }),
                  c.Reconnections);
        EXPECT_EQ(client->GetStatus(), c.Status);
        EXPECT_EQ(client->GetPollTimer()->GetEnabled(), timerWasOn);
        if (c.Send) {
            EXPECT_EQ(client->GetTicksSend(), 0u);
        }
        EXPECT_FALSE(client->GetTransferActive());
        EXPECT_EQ(client->GetFileTransferID(), 0);
        EXPECT_EQ(statuses.back(), c.Status) << "the transfer's end is announced";
    }
}

}  // namespace Qxmcc_ns
