#pragma once

#include <QXMData/Core/ObjectsList.h>
#include <QXMQVLogic/QVControls/UECFilterCompat.h>

#include <cstdint>

namespace Qvd_ns {
class IBaseDevice;
}  // namespace Qvd_ns

namespace Qvlogic_ns {

class TQXMConsoleEditCtrlr;

/// The compatible-parts search of a console ("AT_CEC_FCP"): the parts browser's candidates
/// that can be mounted on the console. While the console may still change its type by itself
/// (the automatic prefilter), every module with an allowed status is offered.
class TCECFilterCompat : public TUECFilterCompat
{
public:
    explicit TCECFilterCompat(TQXMConsoleEditCtrlr* controller);

    void DoBeginTask() override;
    void TaskRunLoop() override;
    void DoCancelTask() override {}

private:
    TQXMConsoleEditCtrlr* FConsoleCtrl;
    bool FAutoPrefilter = false;
    Bo_ns::TObjectsList FMntIFs{u"CECFLTRCMP_MNTIFS", nullptr};
    std::int32_t FConsoleItemStatusFilter = 0;
    Qvd_ns::IBaseDevice* FDevice = nullptr;
};

}  // namespace Qvlogic_ns
