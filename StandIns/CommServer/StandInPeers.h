#pragma once

#include <Platform/Text/UString.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Platform {
class TSharedKey;
class TSocketListener;
class TSocketStream;
}  // namespace Platform

namespace Csstandin_ns {

class TCommServerCore;
class TPeerThread;

/// How many peers one stand-in takes at once.
struct TPeerLimits
{
    /// Peers on threads of their own: local clients, and remote peers once their nonce came.
    std::size_t Connections = 64;
    /// Remote peers that have not proved the key yet, in all and from one address.
    std::size_t Unproven = 16;
    std::size_t UnprovenPerAddress = 4;
    /// The time a remote peer has from its connection to its nonce.
    std::uint32_t NonceMs = 1000;
};

/// The stand-in's listeners and the peers they brought. Each turn takes every waiting
/// connection: a local client of this user is served on a thread of its own; a remote peer
/// waits in the turn's own watch, without a thread, until its nonce has come, then proves
/// the key and is served on a thread. Every peer beyond the limits is closed with a log line,
/// and so is a remote peer whose nonce is late. Main thread.
class TStandInPeers
{
public:
    /// A remote listener needs the key its peers have to prove.
    TStandInPeers(TCommServerCore& core,
                  Platform::TSocketListener& local,
                  Platform::TSocketListener* remote = nullptr,
                  const Platform::TSharedKey* key = nullptr,
                  TPeerLimits limits = {});
    /// Waits for every thread, so each of their peers must have left.
    ~TStandInPeers();
    TStandInPeers(const TStandInPeers&) = delete;
    TStandInPeers& operator=(const TStandInPeers&) = delete;

    /// Waits at most the time for a connection or a waiting peer's bytes, then takes what
    /// came and closes the late.
    void Turn(std::uint32_t waitMs);
    /// Closes the remote peers whose nonce has not come within the limit's time (of the time
    /// source).
    void CloseLatePeers();

    /// The peers on threads: served, or proving the key.
    std::size_t Connections() const;
    /// The remote peers whose nonce has not come.
    std::size_t Waiting() const { return FWaiting.size(); }
    /// The tick count when the last peer left; the start while none came.
    std::uint64_t LastLeft() const { return FLastLeft; }

private:
    struct TWaitingPeer
    {
        std::unique_ptr<Platform::TSocketStream> Socket;
        Platform::UString Address;
        std::uint64_t Since = 0;
        std::vector<std::uint8_t> Arrived;
    };

    void TakeLocal(std::unique_ptr<Platform::TSocketStream> socket);
    void TakeRemote(std::unique_ptr<Platform::TSocketStream> socket);
    /// Hands each waiting peer whose nonce came to a thread; drops those that left.
    void ReadNonces();
    /// The remote peers that have not proved the key, all or those from the address.
    std::size_t Unproven(const Platform::UString* address = nullptr) const;

    TCommServerCore& FCore;
    Platform::TSocketListener& FLocal;
    Platform::TSocketListener* FRemote;
    const Platform::TSharedKey* FKey;
    TPeerLimits FLimits;
    std::vector<TWaitingPeer> FWaiting;
    std::vector<std::unique_ptr<TPeerThread>> FThreads;
    std::atomic<std::uint64_t> FLastLeft;
};

}  // namespace Csstandin_ns
