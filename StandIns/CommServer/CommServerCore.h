#pragma once

#include <Platform/Text/UString.h>
#include <QXMCSLib/CommWire.h>
#include <StandIns/DeviceSim/SimDevice.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Csstandin_ns {

/// The communication server stand-in's operations over simulated devices, one queue of
/// incoming blocks per client handle. It serves requests in the form the wire carries them,
/// so the same core answers a client in the process and one over a socket. Every request
/// comes over a connection: a client handle belongs to the connection that named it first,
/// and leaves with it. Any thread.
class TCommServerCore
{
public:
    /// One peer's link to the core, from Connect to Disconnect.
    using TConnectionId = std::uint64_t;

    static constexpr std::uint32_t DefaultVersion = 0x02020000;
    /// The most client handles one connection may hold.
    static constexpr std::size_t MaxHandlesPerConnection = 64;
    /// The most blocks a client's queue holds; beyond it the oldest is dropped.
    static constexpr std::size_t MaxQueuedBlocks = 4096;
    /// The first of the private fault commands, served only with test control on.
    static constexpr std::uint32_t TestControlFirst = 0x7F000000u;
    static constexpr std::uint32_t TestControlFailNext = 0x7F000001u;
    static constexpr std::uint32_t TestControlOddState = 0x7F000002u;
    static constexpr std::uint32_t TestControlNeverAnswer = 0x7F000003u;
    /// The device sends the value's number of blocks at once.
    static constexpr std::uint32_t TestControlQueueBlocks = 0x7F000004u;
    /// The value-th block the device sends from now on is lost.
    static constexpr std::uint32_t TestControlDropBlock = 0x7F000005u;
    /// Data byte value of every answer is flipped; negative: no longer.
    static constexpr std::uint32_t TestControlWrongByte = 0x7F000006u;
    /// The device stops (value 1) or resumes (0) answering requests.
    static constexpr std::uint32_t TestControlNoAnswers = 0x7F000007u;
    /// The next ReadBlockWait that finds nothing takes the value's milliseconds longer.
    static constexpr std::uint32_t TestControlWaitOverrun = 0x7F000008u;

    explicit TCommServerCore(std::uint32_t version = DefaultVersion);

    void AddDevice(std::shared_ptr<Devsim_ns::TSimDevice> device);
    void SetProgramPath(Platform::UString path) { FProgramPath = std::move(path); }
    void EnableTestControl(bool enable) { FTestControl = enable; }

    /// A new connection, holding no handle yet.
    TConnectionId Connect();
    /// Frees the entries of every handle the connection holds; it serves nothing more.
    void Disconnect(TConnectionId connection);

    /// The answer to a request over the connection; none when a fault knob says the answer
    /// never comes. A handle another connection holds, a handle beyond the connection's
    /// limit or a connection that has ended is refused with E_ACCESSDENIED (logged).
    std::optional<Qxmcslib_ns::CommWire::TAnswer>
    Serve(TConnectionId connection, const Qxmcslib_ns::CommWire::TRequest& request);

    /// A ReadBlockWait that finds nothing runs this with its time-out instead of waiting, so
    /// that a test in virtual time moves its clock on by it. Without one the call waits.
    void SetEmptyWait(std::function<void(std::uint32_t)> wait) { FEmptyWait = std::move(wait); }

    /// A block from the client's device: queued for the client; lost when no connection
    /// holds the handle.
    void Deliver(std::uint32_t handle, std::vector<std::uint8_t> block);

    /// The device a client has open; null when none.
    std::shared_ptr<Devsim_ns::TSimDevice> ConnectedDevice(std::uint32_t handle) const;
    /// The address image of the client's last successful open.
    std::vector<std::uint8_t> OpenedImage(std::uint32_t handle) const;
    /// The handles that have been seen.
    std::vector<std::uint32_t> Handles() const;

private:
    struct TClient
    {
        TConnectionId Owner = 0;
        std::shared_ptr<Devsim_ns::TSimDevice> Device;
        std::vector<std::uint8_t> OpenedImage;
        std::deque<std::vector<std::uint8_t>> Queue;
        bool Overrun = false;
        std::uint32_t Filter = 0;
        std::uint32_t Mask = 0;
        // The next broadcast of each kind this client reads; one before the retained ones
        // starts at the oldest retained.
        std::uint64_t NextV4 = 0;
        std::uint64_t NextV6 = 0;
    };

    // What the devices broadcast, kept for every client to read in order.
    struct TBroadcastLog
    {
        std::deque<Platform::Com::TVariant> Messages;
        std::uint64_t First = 0;  // the number of the oldest retained message
    };

    /// The entry of the request's handle for the connection; null when it is refused.
    TClient* ClaimLocked(TConnectionId connection, std::uint32_t handle);
    Qxmcslib_ns::CommWire::TAnswer ServeLocked(const Qxmcslib_ns::CommWire::TRequest& request,
                                               TClient& client);
    Qxmcslib_ns::CommWire::TAnswer OpenConnection(const Platform::Com::TVariant& image,
                                                  TClient& client);
    Qxmcslib_ns::CommWire::TAnswer ReadBlock(TClient& client);
    /// Logs what every device has broadcast since the last look.
    void CollectBroadcasts();
    static void Log(TBroadcastLog& log, Platform::Com::TVariant message);
    static Qxmcslib_ns::CommWire::TAnswer ReadBroadcast(TBroadcastLog& log, std::uint64_t& next);
    /// Queues what the client's device has sent since the last look.
    void Collect(TClient& client);
    void Queue(TClient& client, std::vector<std::uint8_t> block);
    Platform::Com::TVariant BroadcastsV4() const;
    Qxmcslib_ns::CommWire::TAnswer BroadcastsV6() const;
    Qxmcslib_ns::CommWire::TAnswer Command(const Qxmcslib_ns::CommWire::TRequest& request,
                                           TClient& client);

    mutable std::mutex FLock;
    std::condition_variable FQueued;
    std::function<void(std::uint32_t)> FEmptyWait;
    std::uint32_t FVersion;
    Platform::UString FProgramPath;
    bool FTestControl = false;
    std::vector<std::shared_ptr<Devsim_ns::TSimDevice>> FDevices;
    std::map<std::uint32_t, TClient> FClients;
    // The handles each open connection holds.
    std::map<TConnectionId, std::vector<std::uint32_t>> FConnections;
    TConnectionId FLastConnection = 0;
    TBroadcastLog FBroadcastsV4;
    TBroadcastLog FBroadcastsV6;
};

}  // namespace Csstandin_ns
