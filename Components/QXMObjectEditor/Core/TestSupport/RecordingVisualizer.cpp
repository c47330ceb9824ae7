#include "RecordingVisualizer.h"

#include <Components/QXMObjectEditor/Core/Controller/EditController.h>

namespace Testing {

TRecordingVisualizer::TRecordingVisualizer(Qxm_ctrls::TQXMEditControllerBase* controller,
                                           Platform::Ui::TControlHandle control,
                                           std::string name,
                                           TCallLog& log)
    : FController(controller)
    , FControl(control)
    , FName(std::move(name))
    , FLog(log)
{
    Record("Create");
}

TRecordingVisualizer::~TRecordingVisualizer()
{
    Record("Destroy");
}

void TRecordingVisualizer::Record(const std::string& operation)
{
    FLog.Add(FName + "." + operation);
}

void TRecordingVisualizer::UpdateView(Qxm_ctrls::TQXMEditControllerBase* controller)
{
    StateDuringUpdate = controller ? controller->GetState() : 0;
    Record("UpdateView");
}

void TRecordingVisualizer::UpdateObjects(const Qxm_ctrls::TECIndexSet* indices)
{
    Record(indices ? "UpdateObjects(" + std::to_string(indices->size()) + ")"
                   : std::string("UpdateObjects(all)"));
}

void TRecordingVisualizer::BeginUpdateView(Qxm_ctrls::TQXMEditControllerBase* /*controller*/)
{
    Record("BeginUpdateView");
}

void TRecordingVisualizer::EndUpdateView(Qxm_ctrls::TQXMEditControllerBase* /*controller*/)
{
    Record("EndUpdateView");
}

void TRecordingVisualizer::SetViewOptions(std::uint32_t options)
{
    FViewOptions = options;
    Record("SetViewOptions(" + std::to_string(options) + ")");
}

std::uint32_t TRecordingVisualizer::GetViewOptions() const
{
    return FViewOptions;
}

void TRecordingVisualizer::DetachController()
{
    FController = nullptr;
    Record("DetachController");
}

void TRecordingVisualizer::UpdateImages()
{
    Record("UpdateImages");
}

Platform::Ui::TControlHandle TRecordingVisualizer::GetControl() const
{
    return FControl;
}

void TRecordingVisualizer::ShowElement(std::uint32_t index)
{
    Record("ShowElement(" + std::to_string(index) + ")");
}

std::uint32_t TRecordingVisualizer::GetViewCount()
{
    return ViewCount;
}

bool TRecordingVisualizer::ShowsContext() const
{
    return ContextShown;
}

TRecordingVisualizerFactory::TRecordingVisualizerFactory(TCallLog* log)
    : FLog(log ? log : &FOwnLog)
{
    Qxm_ctrls::SetVisualizerFactory(
        [this](Qxm_ctrls::TQXMEditControllerBase& controller,
               Platform::Ui::TControlHandle control) -> std::unique_ptr<Qxm_ctrls::IVisualizer> {
            if (!control || FRefused.count(control) > 0)
                return nullptr;
            auto visualizer = std::make_unique<TRecordingVisualizer>(
                &controller, control, "vis" + std::to_string(++FMade), *FLog);
            FLast = visualizer.get();
            return visualizer;
        });
}

TRecordingVisualizerFactory::~TRecordingVisualizerFactory()
{
    Qxm_ctrls::SetVisualizerFactory(nullptr);
}

}  // namespace Testing
