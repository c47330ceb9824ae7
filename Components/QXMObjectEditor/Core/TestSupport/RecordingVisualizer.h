#pragma once

#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Platform/Loop/MessageWindow.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Testing {

/// A visualizer that records every call as "<name>.<operation>(arguments)", queries with a
/// trailing "?", keeps its controller's state word during UpdateView, and answers counts a
/// test sets. A controller argument is recorded as "(own)", "(other)" or "(null)".
class TRecordingVisualizer : public Qxm_ctrls::IVisualizer
{
public:
    TRecordingVisualizer(Qxm_ctrls::TQXMEditControllerBase* controller,
                         Platform::Ui::TControlHandle control,
                         std::string name,
                         TCallLog& log);
    ~TRecordingVisualizer() override;

    void UpdateView(Qxm_ctrls::TQXMEditControllerBase* controller) override;
    void UpdateObjects(const Qxm_ctrls::TECIndexSet* indices) override;
    /// Counted, not logged: the logs of the other calls stay as they were.
    void UpdateSelection() override { ++SelectionUpdates; }
    void BeginUpdateView(Qxm_ctrls::TQXMEditControllerBase* controller) override;
    void EndUpdateView(Qxm_ctrls::TQXMEditControllerBase* controller) override;
    void SetViewOptions(std::uint32_t options) override;
    std::uint32_t GetViewOptions() const override;
    void DetachController() override;
    void UpdateImages() override;
    Platform::Ui::TControlHandle GetControl() const override;
    void ShowElement(std::uint32_t index) override;
    std::uint32_t GetViewCount() override;
    bool ShowsContext() const override;

    Qxm_ctrls::TQXMEditControllerBase* Controller() const { return FController; }
    /// As when the control went away under the visualizer: it then answers none.
    void LoseControl() { FControl = Platform::Ui::TControlHandle{}; }

    /// The controller's state word during the last UpdateView.
    std::uint32_t StateDuringUpdate = 0;
    std::uint32_t ViewCount = 0;
    std::uint32_t SelectionUpdates = 0;
    bool ContextShown = false;
    /// BeginUpdateView throws after it recorded the call.
    bool FailBeginUpdate = false;

private:
    void Record(const std::string& operation) const;
    std::string Whose(const Qxm_ctrls::TQXMEditControllerBase* controller) const;

    Qxm_ctrls::TQXMEditControllerBase* FController;
    Platform::HWND FControllerWindow;
    Platform::Ui::TControlHandle FControl;
    std::string FName;
    TCallLog& FLog;
    std::uint32_t FViewOptions = 1;
};

/// Installs, for its lifetime, a visualizer factory that makes a recording visualizer for every
/// control except those it is told to refuse, and takes the factory away again at the end.
/// The visualizers are named "vis1", "vis2", ... in the order they were made.
class TRecordingVisualizerFactory
{
public:
    explicit TRecordingVisualizerFactory(TCallLog* log = nullptr);
    ~TRecordingVisualizerFactory();
    TRecordingVisualizerFactory(const TRecordingVisualizerFactory&) = delete;
    TRecordingVisualizerFactory& operator=(const TRecordingVisualizerFactory&) = delete;

    void Refuse(Platform::Ui::TControlHandle control) { FRefused.insert(control); }
    /// The visualizers made so far (some may be destroyed since).
    int MadeCount() const { return FMade; }
    /// The one made last, or null; only valid while its controller keeps it.
    TRecordingVisualizer* Last() const { return FLast; }
    TCallLog& Log() { return *FLog; }

private:
    TCallLog FOwnLog;
    TCallLog* FLog;
    std::set<Platform::Ui::TControlHandle> FRefused;
    int FMade = 0;
    TRecordingVisualizer* FLast = nullptr;
};

}  // namespace Testing
