#include "RecordingProgressMonitor.h"

#include <Platform/Text/Format.h>

namespace Testing {

void TRecordingProgressMonitor::BeginTask(Platform::UStringView text, std::int32_t steps)
{
    Add(Platform::Format(u"BeginTask(%s,%d)", text, steps));
}

void TRecordingProgressMonitor::SetTaskSize(std::int32_t steps)
{
    Add(Platform::Format(u"SetTaskSize(%d)", steps));
}

void TRecordingProgressMonitor::SetPosition(std::uint32_t position)
{
    Add(Platform::Format(u"SetPosition(%u)", position));
}

void TRecordingProgressMonitor::SetTaskText(Platform::UStringView text)
{
    Add(Platform::Format(u"SetTaskText(%s)", text));
}

void TRecordingProgressMonitor::SetDetailText(Platform::UStringView text)
{
    Add(Platform::Format(u"SetDetailText(%s)", text));
}

void TRecordingProgressMonitor::EndTask(bool succeeded)
{
    Add(succeeded ? u"EndTask(1)" : u"EndTask(0)");
}

void TRecordingProgressMonitor::Hide()
{
    Add(u"Hide");
}

void TRecordingProgressMonitor::Show()
{
    Add(u"Show");
}

bool TRecordingProgressMonitor::SetNotifyHandler(const Qxminfo_ns::TOPMNotifyHandler& handler)
{
    if (handler == FHandler)
        return false;
    FHandler = handler;
    return true;
}

void TRecordingProgressMonitor::StepWithText(Platform::UStringView text, std::int32_t steps)
{
    Add(Platform::Format(u"StepWithText(%s,%d)", text, steps));
}

void TRecordingProgressMonitor::AddInfo(Platform::UStringView text)
{
    Add(Platform::Format(u"AddInfo(%s)", text));
}

void TRecordingProgressMonitor::AddWarning(Platform::UStringView text)
{
    Add(Platform::Format(u"AddWarning(%s)", text));
}

void TRecordingProgressMonitor::AddError(Platform::UStringView text)
{
    Add(Platform::Format(u"AddError(%s)", text));
}

void TRecordingProgressMonitor::Suspend()
{
    Add(u"Suspend");
}

void TRecordingProgressMonitor::Resume()
{
    Add(u"Resume");
}

std::vector<std::string> TRecordingProgressMonitor::CallsOf(std::string_view name) const
{
    std::vector<std::string> found;
    for (const std::string& call : Calls) {
        if (call.size() > name.size() && call.compare(0, name.size(), name) == 0
            && call[name.size()] == '(')
            found.push_back(call);
    }
    return found;
}

void TRecordingProgressMonitor::Add(Platform::UStringView call)
{
    Calls.push_back(Platform::UStringToUtf8(call));
}

TMonitorScope::TMonitorScope(bool show)
{
    Qxminfo_ns::OPMSetMonitor(&Monitor);
    if (show)
        Qxminfo_ns::OPMShow();
    Monitor.Calls.clear();
}

TMonitorScope::~TMonitorScope()
{
    Qxminfo_ns::OPMSetMonitor(nullptr);
}

}  // namespace Testing
