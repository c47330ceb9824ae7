#include "FakeCommServer.h"

#include <algorithm>

namespace Qxmcc_ns {

namespace {

class TFakeTransport : public ICommServerTransport
{
public:
    explicit TFakeTransport(std::shared_ptr<TFakeCommServer> server)
        : FServer(std::move(server))
    {}

    bool Call(const Qxmcslib_ns::CommWire::TRequest& request,
              Qxmcslib_ns::CommWire::TAnswer& answer) override
    {
        answer = FServer->Serve(request);
        return true;
    }

private:
    std::shared_ptr<TFakeCommServer> FServer;
};

}  // namespace

std::shared_ptr<ICommServer> TFakeCommServer::MakeProxy()
{
    return std::make_shared<TCommServerProxy>(std::make_unique<TFakeTransport>(shared_from_this()));
}

std::size_t TFakeCommServer::CountOf(TCommServerSlot slot) const
{
    return static_cast<std::size_t>(std::count_if(
        FCalls.begin(), FCalls.end(), [slot](const TCall& call) { return call.Slot == slot; }));
}

Qxmcslib_ns::CommWire::TAnswer
TFakeCommServer::Serve(const Qxmcslib_ns::CommWire::TRequest& request)
{
    const auto slot = static_cast<TCommServerSlot>(request.Slot);
    TCall call{slot, request.Handle, {}, {}};
    for (const TVariant& argument : request.Arguments)
        if (const auto number = argument.AsUInt32())
            call.Numbers.push_back(*number);
    if (!request.Arguments.empty() && !request.Arguments.back().AsUInt32())
        call.Data = request.Arguments.back();
    FCalls.push_back(std::move(call));
    if (OnCall)
        OnCall(FCalls.back());

    Qxmcslib_ns::CommWire::TAnswer answer;
    answer.Sequence = request.Sequence;
    const bool isRead =
        slot == TCommServerSlot::ReadBlock2 || slot == TCommServerSlot::ReadBlockWait
        || slot == TCommServerSlot::ReadUDPMsg || slot == TCommServerSlot::ReadUDPMsgV6;
    if (auto script = FScripts.find(slot); script != FScripts.end() && !script->second.empty()) {
        TScripted next = std::move(script->second.front());
        script->second.pop_front();
        answer.Result = next.Result;
        answer.State = next.State;
        answer.Value = std::move(next.Value);
        return answer;
    }
    if ((slot == TCommServerSlot::ReadBlock2 || slot == TCommServerSlot::ReadBlockWait)
        && !FBlocks.empty()) {
        answer.Value = std::move(FBlocks.front());
        FBlocks.pop_front();
        return answer;
    }
    if (const auto found = FAnswers.find(slot); found != FAnswers.end()) {
        answer.Result = found->second.first;
        answer.State = found->second.second;
    } else if (isRead) {
        answer.State = 7;
    }
    if (slot == TCommServerSlot::ReadBlockWait && answer.State == 7 && OnEmptyWait
        && !FCalls.empty() && FCalls.back().Numbers.size() >= 1)
        OnEmptyWait(FCalls.back().Numbers.back());
    if (slot == TCommServerSlot::GetVersion) {
        answer.Value = TVariant(FVersions.front());
        if (FVersions.size() > 1)
            FVersions.erase(FVersions.begin());
    } else if (slot == TCommServerSlot::CSCommand)
        answer.Value = FCommandData;
    return answer;
}

}  // namespace Qxmcc_ns
