#include "StandInPeers.h"

#include <Platform/Base/TimeSource.h>
#include <Platform/Io/SocketStream.h>
#include <Platform/Threads/Thread.h>
#include <QXMCSLib/CommAuth.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <StandIns/CommServer/StandInLog.h>
#include <StandIns/CommServer/StandInServer.h>

#include <algorithm>
#include <utility>

namespace Csstandin_ns {

/// One peer on a thread of its own: a remote one proves the key first, then it is served
/// until it leaves or misbehaves.
class TPeerThread : public Platform::TThread
{
public:
    /// A remote peer (key given) brings the address it came from and the bytes it sent.
    TPeerThread(TCommServerCore& core,
                std::unique_ptr<Platform::TSocketStream> socket,
                std::atomic<std::uint64_t>& lastLeft,
                const Platform::TSharedKey* key = nullptr,
                Platform::UString address = u"",
                std::vector<std::uint8_t> arrived = {})
        : FCore(core)
        , FSocket(std::move(socket))
        , FLastLeft(lastLeft)
        , FKey(key)
        , FAddress(std::move(address))
        , FArrived(std::move(arrived))
        , FProving(key != nullptr)
    {}
    ~TPeerThread() override { WaitFor(); }

    bool Proving() const { return FProving; }
    const Platform::UString& Address() const { return FAddress; }

protected:
    void Execute() override
    {
        if (FKey
            && !Qxmcslib_ns::CommAuth::ProveToClient(
                *FSocket, *FKey, Qxmcslib_ns::CommAuth::HandshakeMs, std::move(FArrived))) {
            Qxminfo_ns::LogMessage(
                StandInLog, u"qxmcs-standin: refused a remote peer that did not prove the key");
            FSocket.reset();
        }
        FProving = false;
        if (FSocket)
            ServeConnection(FCore, std::move(FSocket));
        FLastLeft = Platform::GetTickCount64();
    }

private:
    TCommServerCore& FCore;
    std::unique_ptr<Platform::TSocketStream> FSocket;
    std::atomic<std::uint64_t>& FLastLeft;
    const Platform::TSharedKey* FKey;
    const Platform::UString FAddress;
    std::vector<std::uint8_t> FArrived;
    std::atomic<bool> FProving;
};

TStandInPeers::TStandInPeers(TCommServerCore& core,
                             Platform::TSocketListener& local,
                             Platform::TSocketListener* remote,
                             const Platform::TSharedKey* key,
                             TPeerLimits limits)
    : FCore(core)
    , FLocal(local)
    , FRemote(key ? remote : nullptr)
    , FKey(key)
    , FLimits(limits)
    , FLastLeft(Platform::GetTickCount64())
{}

TStandInPeers::~TStandInPeers() = default;

void TStandInPeers::Turn(std::uint32_t waitMs)
{
    std::vector<Platform::TSocketListener*> listeners = {&FLocal};
    if (FRemote)
        listeners.push_back(FRemote);
    std::vector<Platform::TSocketStream*> streams;
    for (const TWaitingPeer& peer : FWaiting)
        streams.push_back(peer.Socket.get());
    (void)Platform::WaitForSockets(listeners, streams, waitMs);
    std::erase_if(FThreads, [](const auto& thread) { return thread->Finished(); });
    for (auto& socket : FLocal.AcceptWaiting())
        TakeLocal(std::move(socket));
    if (FRemote)
        for (auto& socket : FRemote->AcceptWaiting())
            TakeRemote(std::move(socket));
    ReadNonces();
    CloseLatePeers();
}

void TStandInPeers::TakeLocal(std::unique_ptr<Platform::TSocketStream> socket)
{
    if (socket->PeerUid() != Platform::CurrentUserId()) {
        Qxminfo_ns::LogMessage(StandInLog, u"qxmcs-standin: refused a client of another user");
        return;
    }
    if (Connections() >= FLimits.Connections) {
        Qxminfo_ns::LogMessage(StandInLog,
                               u"qxmcs-standin: refused a local client: %u connections are served",
                               static_cast<std::uint32_t>(Connections()));
        return;
    }
    FThreads.push_back(std::make_unique<TPeerThread>(FCore, std::move(socket), FLastLeft));
    FThreads.back()->Start();
}

void TStandInPeers::TakeRemote(std::unique_ptr<Platform::TSocketStream> socket)
{
    Platform::UString address = socket->PeerAddress();
    if (Unproven() >= FLimits.Unproven) {
        Qxminfo_ns::LogMessage(StandInLog,
                               u"qxmcs-standin: refused a remote peer from %s: %u peers have "
                               u"not proved the key",
                               address, static_cast<std::uint32_t>(Unproven()));
        return;
    }
    if (Unproven(&address) >= FLimits.UnprovenPerAddress) {
        Qxminfo_ns::LogMessage(StandInLog,
                               u"qxmcs-standin: refused a remote peer from %s: %u peers from "
                               u"there have not proved the key",
                               address, static_cast<std::uint32_t>(Unproven(&address)));
        return;
    }
    FWaiting.push_back({std::move(socket), std::move(address), Platform::GetTickCount64(), {}});
}

void TStandInPeers::ReadNonces()
{
    for (auto peer = FWaiting.begin(); peer != FWaiting.end();) {
        if (peer->Socket->Receive(peer->Arrived, 0) < 0) {
            peer = FWaiting.erase(peer);
            FLastLeft = Platform::GetTickCount64();
            continue;
        }
        if (peer->Arrived.size() < Qxmcslib_ns::CommAuth::NonceBytes) {
            ++peer;
            continue;
        }
        TWaitingPeer taken = std::move(*peer);
        peer = FWaiting.erase(peer);
        if (Connections() >= FLimits.Connections) {
            Qxminfo_ns::LogMessage(StandInLog,
                                   u"qxmcs-standin: refused a remote peer from %s: %u "
                                   u"connections are served",
                                   taken.Address, static_cast<std::uint32_t>(Connections()));
            FLastLeft = Platform::GetTickCount64();
            continue;
        }
        FThreads.push_back(std::make_unique<TPeerThread>(FCore, std::move(taken.Socket), FLastLeft,
                                                         FKey, taken.Address,
                                                         std::move(taken.Arrived)));
        FThreads.back()->Start();
    }
}

void TStandInPeers::CloseLatePeers()
{
    const std::uint64_t now = Platform::GetTickCount64();
    const auto late = [this, now](const TWaitingPeer& peer) {
        if (now - peer.Since < FLimits.NonceMs)
            return false;
        Qxminfo_ns::LogMessage(StandInLog,
                               u"qxmcs-standin: closed a remote peer from %s that sent no "
                               u"nonce within %u ms",
                               peer.Address, FLimits.NonceMs);
        return true;
    };
    if (std::erase_if(FWaiting, late) > 0)
        FLastLeft = now;
}

std::size_t TStandInPeers::Connections() const
{
    return static_cast<std::size_t>(std::count_if(FThreads.begin(), FThreads.end(),
                                                  [](const auto& t) { return !t->Finished(); }));
}

std::size_t TStandInPeers::Unproven(const Platform::UString* address) const
{
    const auto from = [address](const Platform::UString& peer) {
        return !address || peer == *address;
    };
    std::size_t count = static_cast<std::size_t>(std::count_if(
        FWaiting.begin(), FWaiting.end(), [&](const auto& peer) { return from(peer.Address); }));
    for (const auto& thread : FThreads)
        if (thread->Proving() && from(thread->Address()))
            ++count;
    return count;
}

}  // namespace Csstandin_ns
