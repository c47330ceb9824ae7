#include "StandInServer.h"

#include <Platform/Base/Guid.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Io/AtomicFile.h>
#include <Platform/Io/FileLock.h>
#include <Platform/Io/FileSystem.h>
#include <Platform/Io/MemIniFile.h>
#include <Platform/Io/SocketStream.h>
#include <Platform/System/Environment.h>
#include <Platform/System/Folders.h>
#include <Platform/System/Registry.h>
#include <Platform/System/SharedKey.h>
#include <QXMCSLib/CommAuth.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <StandIns/CommServer/RequestBuffer.h>
#include <StandIns/CommServer/StandInLog.h>
#include <StandIns/CommServer/StandInPeers.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <memory>
#include <string>

namespace Csstandin_ns {

namespace {

constexpr std::uint64_t IdleEndMs = 2000;

// The local-server keys of the server's class ids (V4, V5).
constexpr const char16_t* ServerClassKeys[] = {
    u"CLSID\\{C6B7D95B-7002-4A7A-94D1-6478A7CCD204}\\LocalServer32",
    u"CLSID\\{82977848-57CA-42D1-B686-640C2A649233}\\LocalServer32",
};

}  // namespace

void ServeConnection(TCommServerCore& core, std::unique_ptr<Platform::TSocketStream> socket)
{
    using Qxmcslib_ns::CommWire::TDecodeResult;
    // The connection's handles leave with it, however serving ends.
    struct TConnection
    {
        TCommServerCore& Core;
        const TCommServerCore::TConnectionId Id = Core.Connect();
        ~TConnection() { Core.Disconnect(Id); }
    } connection{core};
    TRequestBuffer pending;
    for (;;) {
        Qxmcslib_ns::CommWire::TRequest request;
        const TDecodeResult decoded = pending.Take(request);
        if (decoded == TDecodeResult::Invalid) {
            Qxminfo_ns::LogMessage(StandInLog, u"qxmcs-standin: a client sent a bad request");
            return;
        }
        if (decoded == TDecodeResult::Incomplete) {
            if (pending.Receive(*socket, 100) < 0) {
                if (const Platform::UString fault = socket->ProtectionFault(); !fault.empty())
                    Qxminfo_ns::LogMessage(StandInLog, u"qxmcs-standin: closed a remote peer: %s",
                                           fault);
                return;
            }
            continue;
        }
        const auto answer = core.Serve(connection.Id, request);
        if (!answer)
            continue;  // a fault knob: this answer never comes
        std::vector<std::uint8_t> frame;
        if (!Qxmcslib_ns::CommWire::EncodeAnswer(*answer, frame) || !socket->SendAll(frame))
            return;
    }
}

bool ParseStandInArguments(const std::vector<std::string_view>& arguments,
                           TStandInOptions& options,
                           std::string& error)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "/regserver") {
            options.RegisterServer = true;
        } else if (argument == "-Embedding") {
        } else if (argument == "--test-control") {
            options.TestControl = true;
        } else if (argument == "--remote" && i + 1 < arguments.size()) {
            options.Remote = Platform::Utf8ToUString(arguments[++i]);
        } else if (argument == "--scenario" && i + 1 < arguments.size()) {
            options.Scenario = Platform::Utf8ToUString(arguments[++i]);
        } else if (argument == "--version" && i + 1 < arguments.size()) {
            const std::string_view text = arguments[++i];
            std::uint32_t value = 0;
            const bool hex =
                text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
            const auto [end, failure] =
                std::from_chars(text.data() + (hex ? 2 : 0), text.data() + text.size(), value, 16);
            if (!hex || failure != std::errc() || end != text.data() + text.size()) {
                error = "--version needs a number 0x...";
                return false;
            }
            options.Version = value;
        } else {
            error = "unknown argument " + std::string(argument);
            return false;
        }
    }
    return true;
}

namespace {

// "<number>:<rest>", the number decimal or 0x hexadecimal; false for anything else.
bool SplitNumberAndText(const Platform::UString& value, std::uint32_t& number, std::string& text)
{
    const std::string utf8 = Platform::UStringToUtf8(value);
    const auto colon = utf8.find(':');
    if (colon == std::string::npos || colon == 0)
        return false;
    char* end = nullptr;
    const unsigned long parsed = std::strtoul(utf8.c_str(), &end, 0);
    if (end != utf8.c_str() + colon || parsed > 0xFFFFFFFFul)
        return false;
    number = static_cast<std::uint32_t>(parsed);
    text = Platform::UStringToCp1252(Platform::Utf8ToUString(utf8.substr(colon + 1)));
    return true;
}

constexpr std::uint32_t IdentityRequestID = 0x40100106;
constexpr std::size_t IdentityAnswerLength = 14;

// A scenario number: decimal or "0x" hexadecimal, the whole 32 bits (addresses and MACs do
// not fit a signed integer); 0 for anything else.
std::uint32_t ScenarioNumber(const Platform::UString& text)
{
    const std::string chars = Platform::UStringToUtf8(text);
    const bool hex = chars.size() > 2 && chars[0] == '0' && (chars[1] == 'x' || chars[1] == 'X');
    const char* first = chars.data() + (hex ? 2 : 0);
    const char* last = chars.data() + chars.size();
    std::uint32_t value = 0;
    const auto [end, failure] = std::from_chars(first, last, value, hex ? 16 : 10);
    return failure == std::errc() && end == last ? value : 0;
}

}  // namespace

void LoadBehaviour(const Platform::TMemIniFile& ini,
                   const Platform::UString& section,
                   Devsim_ns::TSimDevice& device)
{
    std::uint32_t number = 0;
    std::string text;
    if (SplitNumberAndText(ini.ReadString(section, u"Answer", u""), number, text)) {
        char* end = nullptr;
        const unsigned long answer = std::strtoul(text.c_str(), &end, 0);
        if (end != text.c_str() && *end == 0)
            device.SetAnswer(number, static_cast<std::uint32_t>(answer));
    }
    // A transfer first asks the device who it is; the answer carries, big-endian, the
    // controller type, the firmware version, a word no transfer reads and the container
    // version.
    if (const int controller = ini.ReadInteger(section, u"ControllerType", 0);
        controller > 0 && controller <= 0xFFFF) {
        const std::uint32_t firmware = device.Identity().FirmwareVersion;
        const std::uint32_t container =
            ScenarioNumber(ini.ReadString(section, u"ContainerVersion", u"0"));
        std::vector<std::uint8_t> identity(IdentityAnswerLength, 0);
        identity[0] = static_cast<std::uint8_t>(controller >> 8);
        identity[1] = static_cast<std::uint8_t>(controller);
        for (int k = 0; k < 4; ++k) {
            identity[2 + k] = static_cast<std::uint8_t>(firmware >> (24 - 8 * k));
            identity[10 + k] = static_cast<std::uint8_t>(container >> (24 - 8 * k));
        }
        device.SetAnswer(IdentityRequestID, IdentityRequestID, std::move(identity));
    }
    if (SplitNumberAndText(ini.ReadString(section, u"ChSetupName", u""), number, text))
        device.OnConnect([number, text](Devsim_ns::TSimDevice& d) {
            d.SendSetupName(0x112A, static_cast<std::uint8_t>(number), text);
        });
    if (SplitNumberAndText(ini.ReadString(section, u"MxSetupName", u""), number, text))
        device.OnConnect([number, text](Devsim_ns::TSimDevice& d) {
            d.SendSetupName(0x112F, static_cast<std::uint8_t>(number), text);
        });
    if (SplitNumberAndText(ini.ReadString(section, u"FaderName", u""), number, text))
        device.OnConnect([number, text](Devsim_ns::TSimDevice& d) {
            d.SendFaderName(static_cast<std::uint16_t>(number), text);
        });
    const int error = ini.ReadInteger(section, u"ErrorMsg", -1);
    if (error >= 0 && error <= 0xFFFF)
        device.OnConnect([error](Devsim_ns::TSimDevice& d) {
            d.SendErrorMessage(static_cast<std::uint16_t>(error), 1);
        });
    const int queued = std::min(ini.ReadInteger(section, u"QueuedBlocks", 0), 100000);
    if (queued > 0)
        device.OnConnect([queued](Devsim_ns::TSimDevice& d) {
            for (int i = 0; i < queued; ++i)
                d.SendBlock(0x7E000000u + static_cast<std::uint32_t>(i), {});
        });
    // Broadcast once when the scenario is loaded.
    const int broadcastError = ini.ReadInteger(section, u"BroadcastErrorMsg", -1);
    if (broadcastError >= 0 && broadcastError <= 0xFFFF) {
        device.BroadcastErrorMessageV4(static_cast<std::uint16_t>(broadcastError), 1);
        device.BroadcastErrorMessageV6(static_cast<std::uint16_t>(broadcastError), 1);
    }
    if (const int drop = ini.ReadInteger(section, u"DropBlock", 0); drop > 0)
        device.DropSentBlock(static_cast<std::uint32_t>(drop));
    if (const int wrong = ini.ReadInteger(section, u"WrongByte", -1); wrong >= 0)
        device.CorruptAnswerByte(wrong);
    device.NeverAnswerRequests(ini.ReadInteger(section, u"NeverAnswer", 0) != 0);
    if (const int unit = ini.ReadInteger(section, u"AssignReplyUnit", 0);
        unit > 0 && unit <= 0xFFFF)
        device.SetAssignReplyUnit(static_cast<std::uint16_t>(unit));
    if (const int overrun = ini.ReadInteger(section, u"WaitOverrun", 0); overrun > 0)
        device.OverrunNextWait(static_cast<std::uint32_t>(overrun));
    // A test compares what the device stored with what it sent and reads back.
    const Platform::UString storeFolder = ini.ReadString(section, u"StoreFolder", u"");
    if (!storeFolder.empty())
        device.OnFileStored(
            [storeFolder](const std::string& name, const std::vector<std::uint8_t>& bytes) {
                // The name comes from the client: it must stay a plain name inside the folder.
                if (name.empty() || name == "." || name == ".."
                    || name.find('/') != std::string::npos || name.find('\0') != std::string::npos)
                    return;
                try {
                    Platform::WriteFileAtomic(storeFolder + u"/" + Platform::Utf8ToUString(name),
                                              bytes);
                } catch (const Platform::EStreamError&) {
                    // The device stored it all the same; the test finds the file missing.
                }
            });
}

Platform::UString DefaultScenario()
{
    return Platform::GetEnvironmentVariable(ScenarioVariable).value_or(u"");
}

bool LoadScenario(const Platform::UString& fileName, TCommServerCore& core)
{
    if (!Platform::PathExists(fileName))
        return false;
    const Platform::TMemIniFile ini(fileName);
    const int count = std::min(ini.ReadInteger(u"Devices", u"Count", 0), MaxScenarioDevices);
    for (int n = 1; n <= count; ++n) {
        const Platform::UString section = u"Device" + Platform::Utf8ToUString(std::to_string(n));
        const auto number = [&](Platform::UStringView key) {
            return ScenarioNumber(ini.ReadString(section, key, u""));
        };
        Devsim_ns::TSimDeviceIdentity identity;
        identity.PID = number(u"PID");
        identity.DID = number(u"DID");
        identity.MAC = number(u"MAC");
        identity.IP = number(u"IP");
        identity.Name = ini.ReadString(section, u"Name", u"");
        identity.FirmwareVersion = number(u"FirmwareVersion");
        identity.DeviceType = static_cast<std::int32_t>(number(u"Type"));
        identity.HardwareName = ini.ReadString(section, u"HardwareName", u"");
        identity.TimeStamp = number(u"TimeStamp");
        auto device = std::make_shared<Devsim_ns::TSimDevice>(identity);
        const int modules = std::min(static_cast<int>(number(u"ModuleCount")), MaxScenarioModules);
        std::vector<Devsim_ns::TSimModule> fitted;
        for (int m = 1; m <= modules; ++m) {
            const Platform::UString module = u"Module" + Platform::Utf8ToUString(std::to_string(m));
            fitted.push_back({static_cast<std::uint16_t>(number(module + u"PN")),
                              static_cast<std::uint8_t>(number(module + u"Type"))});
        }
        device->SetModules(std::move(fitted));
        LoadBehaviour(ini, section, *device);
        core.AddDevice(std::move(device));
    }
    return true;
}

bool RegisterStandIn(const Platform::UString& programPath)
{
    Platform::TRegistry registry;
    registry.SetRootKey(Platform::HKEY_CLASSES_ROOT);
    for (const char16_t* key : ServerClassKeys) {
        if (!registry.OpenKey(key, true))
            return false;
        registry.WriteString(u"", programPath);
        registry.CloseKey();
    }
    return true;
}

int ServeStandIn(TCommServerCore& core, const Platform::UString& remoteAddress)
{
    const Platform::UString folder = Platform::RuntimeDir();
    const auto lock = Platform::TFileLock::TryLock(folder + u"qxmcs.lock");
    if (!lock) {
        Qxminfo_ns::LogMessage(StandInLog, u"qxmcs-standin: another instance is running");
        return 1;
    }
    // Remote peers only with a usable key: without one, anyone who reaches the port could
    // drive the devices.
    std::unique_ptr<Platform::TSharedKey> key;
    std::unique_ptr<Platform::TSocketListener> remote;
    if (!remoteAddress.empty()) {
        const Platform::UString keyPath = Qxmcslib_ns::CommAuth::KeyPath();
        Platform::TKeyFileCheck check = Platform::TKeyFileCheck::Missing;
        key = Platform::TSharedKey::Load(keyPath, check);
        if (!key) {
            Qxminfo_ns::LogMessage(StandInLog, u"qxmcs-standin: key %s not used: %s", keyPath,
                                   Platform::KeyFileCheckText(check));
            return 1;
        }
        remote = Platform::TSocketListener::ListenTcp(remoteAddress, Qxmcslib_ns::CommAuth::Port());
        if (!remote) {
            Qxminfo_ns::LogMessage(StandInLog, u"qxmcs-standin: cannot listen at %s port %u",
                                   remoteAddress,
                                   static_cast<std::uint32_t>(Qxmcslib_ns::CommAuth::Port()));
            return 1;
        }
    }
    const auto listener = Platform::TSocketListener::ListenUnix(folder + u"qxmcs.sock");
    if (!listener)
        return 1;
    TStandInPeers peers(core, *listener, remote.get(), key.get());
    for (;;) {
        peers.Turn(100);
        if (peers.Connections() == 0 && peers.Waiting() == 0
            && Platform::GetTickCount64() - peers.LastLeft() >= IdleEndMs)
            break;
    }
    return 0;
}

}  // namespace Csstandin_ns
