#include <QXMQVData/Dsp/FittingProcessor.h>

namespace Qvd_ns {

TFittingProcessor::TFittingProcessor(Bo_ns::IBlockObject* device)
    : TQVObject(device, ChildID, false, 0)
{}

TFittingProcessor::~TFittingProcessor() = default;

bool TFittingProcessor::RunFitting()
{
    FResult = true;
    return FResult;
}

}  // namespace Qvd_ns
