#pragma once

#include <QXMUtil/Progress/ProgressMonitor.h>

#include <Platform/Text/Format.h>

#include <string>
#include <vector>

namespace Testing {

/// Records every call as one line of text; can refuse nothing, as the real monitor.
class TRecordingProgressMonitor : public Qxminfo_ns::IOPMProgressMonitor
{
public:
    void BeginTask(Platform::UStringView text, std::int32_t steps) override
    {
        Add(Platform::Format(u"BeginTask(%s,%d)", text, steps));
    }
    void SetTaskSize(std::int32_t steps) override { Add(Platform::Format(u"SetTaskSize(%d)", steps)); }
    void SetPosition(std::uint32_t position) override
    {
        Add(Platform::Format(u"SetPosition(%u)", position));
    }
    void SetTaskText(Platform::UStringView text) override
    {
        Add(Platform::Format(u"SetTaskText(%s)", text));
    }
    void SetDetailText(Platform::UStringView text) override
    {
        Add(Platform::Format(u"SetDetailText(%s)", text));
    }
    void EndTask(bool succeeded) override { Add(succeeded ? u"EndTask(1)" : u"EndTask(0)"); }
    void Hide() override { Add(u"Hide"); }
    void Show() override { Add(u"Show"); }
    bool SetNotifyHandler(const Qxminfo_ns::TOPMNotifyHandler& handler) override
    {
        if (handler == FHandler)
            return false;
        FHandler = handler;
        return true;
    }
    void StepWithText(Platform::UStringView text, std::int32_t steps) override
    {
        Add(Platform::Format(u"StepWithText(%s,%d)", text, steps));
    }
    void AddInfo(Platform::UStringView text) override { Add(Platform::Format(u"AddInfo(%s)", text)); }
    void AddWarning(Platform::UStringView text) override
    {
        Add(Platform::Format(u"AddWarning(%s)", text));
    }
    void AddError(Platform::UStringView text) override { Add(Platform::Format(u"AddError(%s)", text)); }
    void Suspend() override { Add(u"Suspend"); }
    void Resume() override { Add(u"Resume"); }

    std::vector<std::string> Calls;

private:
    void Add(Platform::UStringView call) { Calls.push_back(Platform::UStringToUtf8(call)); }

    Qxminfo_ns::TOPMNotifyHandler FHandler;
};

/// Installs a recording monitor for the scope, shown unless told otherwise, and removes it.
class TMonitorScope
{
public:
    explicit TMonitorScope(bool show = true)
    {
        Qxminfo_ns::OPMSetMonitor(&Monitor);
        if (show)
            Qxminfo_ns::OPMShow();
        Monitor.Calls.clear();
    }
    ~TMonitorScope() { Qxminfo_ns::OPMSetMonitor(nullptr); }
    TMonitorScope(const TMonitorScope&) = delete;
    TMonitorScope& operator=(const TMonitorScope&) = delete;

    TRecordingProgressMonitor Monitor;
};

}  // namespace Testing
