#pragma once

#include <Platform/Text/UString.h>
#include <QXMCSLib/CommWire.h>
#include <StandIns/DeviceSim/SimDevice.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace Csstandin_ns {

/// The communication server stand-in's operations over simulated devices, one queue of
/// incoming blocks per client handle. It serves requests in the form the wire carries them,
/// so the same core answers a client in the process and one over a socket. Any thread.
class TCommServerCore
{
public:
    static constexpr std::uint32_t DefaultVersion = 0x02020000;
    /// The most blocks a client's queue holds; beyond it the oldest is dropped.
    static constexpr std::size_t MaxQueuedBlocks = 4096;
    /// The first of the private fault commands, served only with test control on.
    static constexpr std::uint32_t TestControlFirst = 0x7F000000u;
    static constexpr std::uint32_t TestControlFailNext = 0x7F000001u;
    static constexpr std::uint32_t TestControlOddState = 0x7F000002u;
    static constexpr std::uint32_t TestControlNeverAnswer = 0x7F000003u;

    explicit TCommServerCore(std::uint32_t version = DefaultVersion);

    void AddDevice(std::shared_ptr<Devsim_ns::TSimDevice> device);
    void SetProgramPath(Platform::UString path) { FProgramPath = std::move(path); }
    void EnableTestControl(bool enable) { FTestControl = enable; }

    /// The answer to a request; none when a fault knob says the answer never comes.
    std::optional<Qxmcslib_ns::CommWire::TAnswer>
    Serve(const Qxmcslib_ns::CommWire::TRequest& request);

    /// A block from the client's device: queued for the client.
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
        std::shared_ptr<Devsim_ns::TSimDevice> Device;
        std::vector<std::uint8_t> OpenedImage;
        std::deque<std::vector<std::uint8_t>> Queue;
        bool Overrun = false;
        std::uint32_t Filter = 0;
        std::uint32_t Mask = 0;
    };

    Qxmcslib_ns::CommWire::TAnswer ServeLocked(const Qxmcslib_ns::CommWire::TRequest& request,
                                               TClient& client);
    Qxmcslib_ns::CommWire::TAnswer OpenConnection(const Platform::Com::TVariant& image,
                                                  TClient& client);
    Qxmcslib_ns::CommWire::TAnswer ReadBlock(TClient& client);
    Platform::Com::TVariant BroadcastsV4() const;
    Qxmcslib_ns::CommWire::TAnswer BroadcastsV6() const;
    Qxmcslib_ns::CommWire::TAnswer Command(const Qxmcslib_ns::CommWire::TRequest& request,
                                           TClient& client);

    mutable std::mutex FLock;
    std::uint32_t FVersion;
    Platform::UString FProgramPath;
    bool FTestControl = false;
    std::vector<std::shared_ptr<Devsim_ns::TSimDevice>> FDevices;
    std::map<std::uint32_t, TClient> FClients;
};

}  // namespace Csstandin_ns
