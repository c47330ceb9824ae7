#pragma once

#include "ConsoleCriterion.h"
#include "ConsoleGroup.h"

#include <Platform/Text/UString.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVLogic/QVControls/UECAsyncTaskBase.h>

#include <cstdint>

namespace Qvd_ns {
class IIOUnit;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

class TQXMConsoleEditCtrlr;

/// The available-consoles search ("AT_CEC_FIC"): per console group of the hardware database,
/// the console types the console unit could become, and the group its current type belongs
/// to. The loop works on copies the begin step takes from the controller: what the mounted
/// modules ask of the console is read there, on the main thread, since a module may be
/// deleted while the loop runs.
class TCECFilterIntchgCons : public TUECAsyncTaskBase
{
public:
    explicit TCECFilterIntchgCons(TQXMConsoleEditCtrlr* controller);

    void DoBeginTask() override;
    void TaskRunLoop() override;
    bool DoEndTask() override;
    void DoCancelTask() override;

    const TConsoleGroups& GetGroups() const { return FGroups; }
    const Platform::UString& GetGroupName() const { return FGroupName; }

private:
    TQXMConsoleEditCtrlr* FConsoleCtrl;
    Qvd_ns::IIOUnit* FConsoleUnit = nullptr;
    std::int32_t FConsoleType = 0;
    TConsoleCriterionList FCriteria;
    TConsoleGroups FGroups;
    Platform::UString FGroupName;
    std::int32_t FItemStatusFilter = 0;
};

}  // namespace Qvlogic_ns
