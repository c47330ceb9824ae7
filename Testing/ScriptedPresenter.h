#pragma once

#include <Platform/Ui/MessagePresenter.h>

#include <cstdint>
#include <map>
#include <vector>

namespace Testing {

/// Answers the messages a test expects, by id, and records every request; a message the
/// test did not expect fails the test and is answered with 0.
class TScriptedPresenter : public Platform::Ui::IMessagePresenter
{
public:
    TScriptedPresenter();
    ~TScriptedPresenter() override;
    TScriptedPresenter(const TScriptedPresenter&) = delete;
    TScriptedPresenter& operator=(const TScriptedPresenter&) = delete;

    void Expect(std::uint32_t id, std::int32_t answer) { FAnswers[id] = answer; }
    std::int32_t Execute(const Platform::Ui::TMsgRequest& request) override;

    const std::vector<Platform::Ui::TMsgRequest>& Requests() const { return FRequests; }

private:
    Platform::Ui::IMessagePresenter* FPrevious;
    std::map<std::uint32_t, std::int32_t> FAnswers;
    std::vector<Platform::Ui::TMsgRequest> FRequests;
};

}  // namespace Testing
