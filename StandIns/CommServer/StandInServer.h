#pragma once

#include <Platform/Io/MemIniFile.h>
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
};

/// The most devices a scenario may give; more are cut.
constexpr int MaxScenarioDevices = 64;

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
/// data byte k flipped), "NeverAnswer" = 1, "WaitOverrun" = ms (the first wait for a block
/// that finds none takes that much longer).
void LoadBehaviour(const Platform::TMemIniFile& ini,
                   const Platform::UString& section,
                   Devsim_ns::TSimDevice& device);

/// Reads the command line; false (with the reason) for an argument it does not know.
bool ParseStandInArguments(const std::vector<std::string_view>& arguments,
                           TStandInOptions& options,
                           std::string& error);

/// Writes the program's path as the local server of the server's class ids; false when the
/// registry refused it.
bool RegisterStandIn(const Platform::UString& programPath);

/// Serves clients of this user at RuntimeDir()/qxmcs.sock while it holds
/// RuntimeDir()/qxmcs.lock, until 2 s after the last client left (or after the start, when
/// none came). 0 after serving, 1 when another instance holds the lock or the socket could
/// not be set up.
int ServeStandIn(TCommServerCore& core);

}  // namespace Csstandin_ns
