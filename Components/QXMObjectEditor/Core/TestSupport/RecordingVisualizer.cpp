/*
 * Stands in for the real view of a controller and logs what it is told, so tests can check the
 * order of calls without drawing. The factory at the end installs a function through which such
 * visualizers are made, numbers them and lets them share one log. A visualizer belongs to whoever
 * receives it from that function; the factory keeps just a plain pointer to the latest.
 */
#include "RecordingVisualizer.h"

#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Loop/MessageWindow.h>

#include <stdexcept>

namespace Testing {

TRecordingVisualizer::TRecordingVisualizer(Qxm_ctrls::TQXMEditControllerBase* controller,
                                           Platform::Ui::TControlHandle control,
                                           std::string name,
                                           TCallLog& log)
    : FController(controller)
    , FControllerWindow(controller ? controller->GetWindowHandle() : 0)
    , FControl(control)
    , FName(std::move(name))
    , FLog(log)
{
    Record("Create");
}

// Uses the window handle stored at construction, because by now the controller may be detached or
// partly destroyed and cannot be asked.
TRecordingVisualizer::~TRecordingVisualizer()
{
    // Whether the controller still had its window shows the order of its destruction.
    Record(Platform::IsWindow(FControllerWindow) ? "Destroy" : "Destroy(no window)");
}

void TRecordingVisualizer::Record(const std::string& operation) const
{
    FLog.Add(FName + "." + operation);
}

std::string TRecordingVisualizer::Whose(const Qxm_ctrls::TQXMEditControllerBase* controller) const
{
    // Tested first, since after DetachController the own pointer is null too and a null argument
    // would otherwise count as "(own)". From then on the former controller is logged as "(other)".
    if (!controller)
        return "(null)";
    return controller == FController ? "(own)" : "(other)";
}

void TRecordingVisualizer::UpdateView(Qxm_ctrls::TQXMEditControllerBase* controller)
{
    // Copied while the update is running, as the controller's state may be different once the call
    // has returned.
    StateDuringUpdate = controller ? controller->GetState() : 0;
    Record("UpdateView" + Whose(controller));
}

void TRecordingVisualizer::UpdateObjects(const Qxm_ctrls::TECIndexSet* indices)
{
    // Null stands for all objects and is kept apart from an empty set, which is logged as
    // "UpdateObjects()".
    if (!indices) {
        Record("UpdateObjects(all)");
        return;
    }
    std::string list;
    // The comma is put before every index but the first, so a set of 2 and 5 gives "2,5".
    for (const std::uint32_t index : *indices)
        list += (list.empty() ? "" : ",") + std::to_string(index);
    Record("UpdateObjects(" + list + ")");
}

void TRecordingVisualizer::BeginUpdateView(Qxm_ctrls::TQXMEditControllerBase* controller)
{
    Record("BeginUpdateView" + Whose(controller));
    if (FailBeginUpdate)
        throw std::runtime_error("the view cannot begin an update");
}

void TRecordingVisualizer::EndUpdateView(Qxm_ctrls::TQXMEditControllerBase* controller)
{
    Record("EndUpdateView" + Whose(controller));
}

void TRecordingVisualizer::SetViewOptions(std::uint32_t options)
{
    FViewOptions = options;
    Record("SetViewOptions(" + std::to_string(options) + ")");
}

std::uint32_t TRecordingVisualizer::GetViewOptions() const
{
    Record("GetViewOptions?");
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
    Record("GetControl?");
    return FControl;
}

void TRecordingVisualizer::ShowElement(std::uint32_t index)
{
    Record("ShowElement(" + std::to_string(index) + ")");
}

std::uint32_t TRecordingVisualizer::GetViewCount()
{
    Record("GetViewCount?");
    return ViewCount;
}

bool TRecordingVisualizer::ShowsContext() const
{
    Record("ShowsContext?");
    return ContextShown;
}

TRecordingVisualizerFactory::TRecordingVisualizerFactory(TCallLog* log)
    : FLog(log ? log : &FOwnLog)
{
    // The installed function captures this object's address and uses its members on each call, so
    // it must not remain installed after the object is gone.
    Qxm_ctrls::SetVisualizerFactory(
        [this](Qxm_ctrls::TQXMEditControllerBase& controller,
               Platform::Ui::TControlHandle control) -> std::unique_ptr<Qxm_ctrls::IVisualizer> {
            // A null or refused control gets no visualizer and uses up no number, so the next one
            // made still follows on in the sequence.
            if (!control || FRefused.count(control) > 0)
                return nullptr;
            auto visualizer = std::make_unique<TRecordingVisualizer>(
                &controller, control, "vis" + std::to_string(++FMade), *FLog);
            // Taken before ownership passes to the caller with the return.
            FLast = visualizer.get();
            return visualizer;
        });
}

TRecordingVisualizerFactory::~TRecordingVisualizerFactory()
{
    // Runs while the members still exist, so the function is withdrawn before what it refers to is
    // destroyed.
    Qxm_ctrls::SetVisualizerFactory(nullptr);
}

}  // namespace Testing
