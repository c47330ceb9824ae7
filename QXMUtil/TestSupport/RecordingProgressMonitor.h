#pragma once

#include <QXMUtil/Progress/ProgressMonitor.h>

#include <string>
#include <string_view>
#include <vector>

namespace Testing {

/// Records every call as one line of text; can refuse nothing, as the real monitor.
class TRecordingProgressMonitor : public Qxminfo_ns::IOPMProgressMonitor
{
public:
    void BeginTask(Platform::UStringView text, std::int32_t steps) override;
    void SetTaskSize(std::int32_t steps) override;
    void SetPosition(std::uint32_t position) override;
    void SetTaskText(Platform::UStringView text) override;
    void SetDetailText(Platform::UStringView text) override;
    void EndTask(bool succeeded) override;
    void Hide() override;
    void Show() override;
    bool SetNotifyHandler(const Qxminfo_ns::TOPMNotifyHandler& handler) override;
    void StepWithText(Platform::UStringView text, std::int32_t steps) override;
    void AddInfo(Platform::UStringView text) override;
    void AddWarning(Platform::UStringView text) override;
    void AddError(Platform::UStringView text) override;
    void Suspend() override;
    void Resume() override;

    /// The calls of one kind: CallsOf("StepWithText") keeps "StepWithText(...)" lines only.
    std::vector<std::string> CallsOf(std::string_view name) const;

    std::vector<std::string> Calls;

private:
    void Add(Platform::UStringView call);

    Qxminfo_ns::TOPMNotifyHandler FHandler;
};

/// Installs a recording monitor for the scope, shown unless told otherwise, and removes it.
class TMonitorScope
{
public:
    explicit TMonitorScope(bool show = true);
    ~TMonitorScope();
    TMonitorScope(const TMonitorScope&) = delete;
    TMonitorScope& operator=(const TMonitorScope&) = delete;

    TRecordingProgressMonitor Monitor;
};

}  // namespace Testing
