// qxmcli against a running qxmcs-standin whose simulated device takes the configuration.

#include <Platform/System/Shell.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/UString.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

namespace {

using Platform::UStringToUtf8;

std::string ReadAll(const std::string& fileName)
{
    std::ifstream file(fileName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The stand-in serving the scenario, once its socket is there.
class TransferE2ETest : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto stored = std::filesystem::current_path() / "stored";
        std::filesystem::remove_all(stored);
        std::filesystem::create_directory(stored);
        std::ofstream("scenario.ini") << "[Devices]\nCount=1\n"
                                         "[Device1]\nPID=0x41424344\nDID=64\nIP=0xC0A8010A\n"
                                         "MAC=0x00123456\nName=Desk\nStoreFolder="
                                      << stored.string() << "\n";
        Platform::TShellExecuteInfo info;
        info.Mask = Platform::SEE_MASK_NOCLOSEPROCESS;
        info.File = Platform::Utf8ToUString(QXMCS_STANDIN);
        info.Parameters = Platform::Utf8ToUString(
            "--scenario " + (std::filesystem::current_path() / "scenario.ini").string());
        ASSERT_TRUE(Platform::ShellExecuteEx(info));
        FServer = std::move(info.Process);
        const auto socket =
            std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / "qxm" / "qxmcs.sock";
        for (int i = 0; i < 500 && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(std::filesystem::exists(socket));
    }
    void TearDown() override
    {
        if (FServer.Valid()) {
            FServer.Terminate();
            (void)FServer.WaitFor(5000);
        }
    }

    /// qxmcli with the words; its exit code, its output and errors in the two texts.
    int Run(const std::string& words, std::string& out, std::string& err)
    {
        const std::string command = std::string(QXMCLI) + " " + words + " >cli.out 2>cli.err";
        const int status = std::system(command.c_str());
        out = ReadAll("cli.out");
        err = ReadAll("cli.err");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    Platform::TProcessHandle FServer;
};

}  // namespace

TEST_F(TransferE2ETest, AConfigurationGoesToTheDeviceAndComesBack)
{
    std::string out;
    std::string err;
    ASSERT_EQ(Run("new add-device 7 set . ProjectID ABCD device-config UID_2_13_64 c.cfg "
                  "transfer read-config b.bin --device ABCD:64",
                  out, err),
              0)
        << err;
    // The stream is made anew for the transfer, so a time it holds may differ from the one
    // written before: the device's stored copy, whose CRC-32 matched the sender's, is what
    // was sent, and what comes back must be it byte for byte.
    const std::string written = ReadAll("c.cfg");
    const std::string stored = ReadAll("stored/#Config");
    const std::string back = ReadAll("b.bin");
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored.size(), written.size());
    EXPECT_TRUE(back == stored) << "read back " << back.size() << " bytes of " << stored.size();
    const std::string crc = UStringToUtf8(Platform::Format(
        u"%08X", Platform::Crc32(std::span(reinterpret_cast<const std::uint8_t*>(stored.data()),
                                           stored.size()))));
    const std::string size = std::to_string(stored.size());
    EXPECT_NE(out.find("transferred " + size + " " + crc + "\nread " + size + " " + crc + "\n"),
              std::string::npos)
        << out;

    // Without a device to pick nothing is sent.
    EXPECT_EQ(Run("new add-device 7 transfer", out, err), 1);
    EXPECT_NE(err.find("transfer: no device picked"), std::string::npos) << err;
}

TEST_F(TransferE2ETest, AnUnknownDeviceCannotBeReached)
{
    std::string out;
    std::string err;
    EXPECT_EQ(Run("new add-device 7 read-config b.bin --device WXYZ:9", out, err), 1);
    EXPECT_NE(err.find("read-config: "), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists("b.bin"));
}
