#pragma once

#include <Platform/Io/MemIniFile.h>
#include <Platform/Io/SocketStream.h>
#include <Platform/Text/UString.h>
#include <StandIns/CommServer/CommServerCore.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace Csstandin_ns {

/// How the stand-in was started.
struct TStandInOptions
{
    bool RegisterServer = false;
    bool TestControl = false;
    std::uint32_t Version = TCommServerCore::DefaultVersion;
    Platform::UString Scenario;
    /// The IPv4 address remote clients reach the stand-in at; empty: local clients only.
    Platform::UString Remote;
};

/// The most devices a scenario may give, and the most modules of one; more are cut.
constexpr int MaxScenarioDevices = 64;
constexpr int MaxScenarioModules = 32;

/// Names the scenario of a stand-in started without "--scenario", as activation starts it.
constexpr const char16_t* ScenarioVariable = u"QXM_CS_SCENARIO";

/// The scenario file that ScenarioVariable names; empty when it is not set.
Platform::UString DefaultScenario();

/// Adds the devices of a scenario file: section "Devices" with "Count", then one section
/// "Device<n>" (from 1) each with "PID", "DID", "MAC", "IP", "Name", "FirmwareVersion",
/// "Type". Counts above 64 are cut, names to 10 characters. False when the file is missing.
/// A device section may also set what the device does (LoadBehaviour).
bool LoadScenario(const Platform::UString& fileName, TCommServerCore& core);

/// A device's behaviour from its scenario section: "Answer" = "<request id>:<answer id>";
/// sent at every connection: "ChSetupName" and "MxSetupName" = "<setup>:<text>",
/// "FaderName" = "<channel>:<text>", "ErrorMsg" = code, "QueuedBlocks" = count; broadcast
/// once at load: "BroadcastErrorMsg" = code (as a V4 record and a V6 message); fault
/// knobs: "DropBlock" = n (the n-th block it sends is lost), "WrongByte" = k (answers carry
/// data byte k flipped), "NeverAnswer" = 1, "AssignReplyUnit" = the unit id its answers to a
/// module assignment name (0, the default, ends the assignment), "WaitOverrun" = ms (the first wait
/// for a block that finds none takes that much longer); "StoreFolder" = a folder each file a write
/// stores is also written to, under its device file name; "ControllerType" = the type the
/// device answers the identity request with, beside its "FirmwareVersion" and
/// "ContainerVersion" (0 unless given).
void LoadBehaviour(const Platform::TMemIniFile& ini,
                   const Platform::UString& section,
                   Devsim_ns::TSimDevice& device);
/// "Device<n>" (from 1) each with "PID", "DID", "MAC", "IP", "Name", "HardwareName",
/// "FirmwareVersion", "Type", "TimeStamp" and "ModuleCount", then "Module<m>PN" and
/// "Module<m>Type" (from 1) for each module. Counts above 64 devices or 32 modules are cut,
/// names to 10 characters. False when the file is missing.
bool LoadScenario(const Platform::UString& fileName, TCommServerCore& core);

/// Serves one connected client's requests until it leaves or sends a bad request.
void ServeConnection(TCommServerCore& core, std::unique_ptr<Platform::TSocketStream> socket);

/// Reads the command line; false (with the reason) for an argument it does not know.
bool ParseStandInArguments(const std::vector<std::string_view>& arguments,
                           TStandInOptions& options,
                           std::string& error);

/// Writes the program's path as the local server of the server's class ids; false when the
/// registry refused it.
bool RegisterStandIn(const Platform::UString& programPath);

/// Serves clients of this user at RuntimeDir()/qxmcs.sock while it holds
/// RuntimeDir()/qxmcs.lock, until 2 s after the last client left (or after the start, when
/// none came). With a remote address it also serves TCP clients there (port 2019 unless
/// QXM_CS_PORT gives another), each once it proved it holds ConfigDir()/commserver.key, within
/// the limits TPeerLimits gives. 0
/// after serving, 1 when another instance holds the lock, the key is not usable or a socket
/// could not be set up.
int ServeStandIn(TCommServerCore& core, const Platform::UString& remoteAddress = u"");

}  // namespace Csstandin_ns
