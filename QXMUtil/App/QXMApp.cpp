#include "QXMApp.h"

#include <Platform/Base/Exception.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/System/Environment.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMUtil/App/DataFramework.h>
#include <QXMUtil/App/InstallerIntf.h>
#include <QXMUtil/App/ProgramInfo.h>
#include <QXMUtil/App/QXMAppData.h>
#include <QXMUtil/Files/VersionInfo.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Progress/OPMRunable.h>

#include <cassert>

namespace Qxmutil_ns {

using Platform::Format;
using Platform::TGUID;
using Platform::UString;
using Platform::UStringView;
using Qxminfo_ns::LogMessage;

const TGUID QXMAppClassID = {
    0x3BC3AC52, 0x3C7F, 0x40AC, {0x94, 0xEC, 0xA3, 0xEB, 0x75, 0x6D, 0x1D, 0x7B}};
const TGUID QXMInstallerClassID = {
    0x9CDB07C8, 0xEAF1, 0x4A88, {0xA1, 0x54, 0x32, 0x10, 0xC7, 0x69, 0x14, 0xA0}};

namespace {

IQXMApp* ProcessApp = nullptr;
IQXMDataFramework* DataFramework = nullptr;

const Qxminfo_ns::TQXMMessageEntry AppMessages[] = {
    {QXM_MSG_UNEXPECTED_ERROR, u"An unexpected error occured in this application.\n\nInformation: "
                               u"%s\nSender:%s\n\nDetails:\n%s"},
};

bool IsOnDemand(const TQXMAppServiceInfo& entry)
{
    return entry.Service && (entry.Service->GetFlags() & QXM_SERVICE_START_ON_DEMAND) != 0;
}

}  // namespace

void SetQXMDataFramework(IQXMDataFramework* framework)
{
    DataFramework = framework;
}

IQXMDataFramework* GetQXMDataFramework()
{
    return DataFramework;
}

TQXMAppBase::TQXMAppBase()
    : FData(std::make_unique<TQXMAppBaseData>())
{
    ProcessApp = this;
    RegisterComponent({u"QXMApp", AsAppService(), 0, false, &QXMAppClassID});
}

TQXMAppBase::~TQXMAppBase()
{
    // The handler calls into this object, which is gone once the destructor has run.
    if (FData->HandlerInstalled)
        Platform::SetDispatchExceptionHandler(nullptr);
    // A start that threw, or a missing Shutdown, leaves the window; its procedure would
    // reach this object after it is gone.
    if (FWindow != 0)
        Platform::DeallocateHWnd(FWindow);
    if (ProcessApp == this)
        ProcessApp = nullptr;
}

bool TQXMAppBase::Startup()
{
    assert(Platform::IsMainThread() && "the application object is used on the main thread only");
    LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelDebug, u"Startup IQXMApp(%p) begin",
               static_cast<const void*>(this));
    Qxminfo_ns::TOPMRunable task;
    task.Begin(Format(u"Initialize %s application", ProgramTitle),
               static_cast<std::int32_t>(FData->Components.size()));
    // Components may register further components while they start; those wait for the
    // next walk.
    const std::size_t count = FData->Components.size();
    for (std::size_t i = 0; i < count; ++i) {
        TQXMAppServiceInfo& entry = FData->Components[i];
        if (!IsOnDemand(entry))
            DoStartComponent(entry);
        task.Step(1);
    }
    task.End(true);
    FStopped = false;
    LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelDebug,
               u"Startup IQXMApp(%p) finished Result(%d)", static_cast<const void*>(this), 1);
    return true;
}

bool TQXMAppBase::DoStartComponent(TQXMAppServiceInfo& entry)
{
    if (entry.Started) {
        LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelDebug,
                   u"Startup component %s skipped (already initialized)", entry.Name);
        return true;
    }
    LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelDebug, u"Startup component %s begin",
               entry.Name);
    const bool started = entry.Service && entry.Service->StartService(this, *entry.ClassID);
    entry.Started = started;
    LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelDebug,
               u"Startup component %s finished, Result=%d", entry.Name, started ? 1 : 0);
    return entry.Started;
}

bool TQXMAppBase::StartComponent(UStringView name)
{
    assert(Platform::IsMainThread() && "the application object is used on the main thread only");
    const UString wanted = Platform::UpperCase(name);
    for (TQXMAppServiceInfo& entry : FData->Components)
        if (Platform::UpperCase(UStringView(entry.Name)) == wanted)
            return DoStartComponent(entry);
    return false;
}

void TQXMAppBase::Shutdown()
{
    assert(Platform::IsMainThread() && "the application object is used on the main thread only");
    FStopped = true;
    Qxminfo_ns::TOPMRunable task;
    task.Begin(Format(u"Shutting down %s application", ProgramTitle),
               static_cast<std::int32_t>(FData->Components.size()));
    for (auto entry = FData->Components.rbegin(); entry != FData->Components.rend(); ++entry) {
        if (entry->Started && entry->Service && !IsOnDemand(*entry))
            DoShutdownComponent(*entry);
        task.Step(1);
    }
    task.End(true);
}

void TQXMAppBase::DoShutdownComponent(TQXMAppServiceInfo& entry)
{
    if (!entry.Started)
        return;
    LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelDebug, u"Shutdown component %s begin",
               entry.Name);
    entry.Service->StopService(this, *entry.ClassID);
    LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelDebug,
               u"Shutdown component %s finished", entry.Name);
}

bool TQXMAppBase::IsStopped() const
{
    return FStopped;
}

bool TQXMAppBase::RegisterComponent(const TQXMAppServiceInfo& info)
{
    assert(Platform::IsMainThread() && "the application object is used on the main thread only");
    FData->Components.push_back(info);
    LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelDebug, u"Registered component %s",
               info.Name);
    return true;
}

TQXMAppServiceInfo* TQXMAppBase::FindComponent(const TGUID& classID)
{
    for (TQXMAppServiceInfo& entry : FData->Components) {
        if (entry.ClassID && *entry.ClassID == classID)
            return &entry;
        if (entry.Service && entry.Started && entry.Service->SupportsClassID(classID))
            return &entry;
    }
    return nullptr;
}

IQXMAppService* TQXMAppBase::GetService(const TGUID& classID, bool startOnDemand)
{
    assert(Platform::IsMainThread() && "the application object is used on the main thread only");
    TQXMAppServiceInfo* entry = FindComponent(classID);
    if (!entry)
        return nullptr;
    if (startOnDemand && entry->UseCount == 0 && IsOnDemand(*entry) && !entry->Started)
        DoStartComponent(*entry);
    ++entry->UseCount;
    return entry->Service;
}

bool TQXMAppBase::ReleaseService(IQXMAppService*, const TGUID& classID)
{
    assert(Platform::IsMainThread() && "the application object is used on the main thread only");
    TQXMAppServiceInfo* entry = FindComponent(classID);
    if (!entry)
        return false;
    if (--entry->UseCount == 0 && entry->Started && IsOnDemand(*entry)) {
        entry->Started = false;
        entry->Service->StopService(this, *entry->ClassID);
    }
    return true;
}

Platform::HWND TQXMAppBase::GetHandle() const
{
    return FWindow;
}

Qxm_ctrls::IQXMEditorContainerProvider* TQXMAppBase::GetEditorContainerProvider()
{
    return nullptr;
}

std::int32_t TQXMAppBase::GetObjectCount()
{
    return 0;
}

double TQXMAppBase::GetScaleFactor()
{
    return 1.0;
}

std::uint32_t TQXMAppBase::GetVersion()
{
    return FVersionProvider ? FVersionProvider() : FData->Version;
}

UString TQXMAppBase::GetLockFileName()
{
    // Names longer than the 16 characters the original buffers took stay empty.
    char16_t user[17] = {};
    char16_t computer[17] = {};
    std::uint32_t userSize = 17;
    std::uint32_t computerSize = 17;
    if (!Platform::GetUserName(user, userSize))
        user[0] = 0;
    if (!Platform::GetComputerName(computer, computerSize))
        computer[0] = 0;
    return Format(u"%s-%s-%s-%04x.lock", Platform::GetModuleFileName(), UStringView(user),
                  UStringView(computer), Platform::GetCurrentProcessId());
}

bool TQXMAppBase::SetQXMMode(std::int32_t mode)
{
    if (mode == FMode)
        return false;
    FMode = mode;
    return true;
}

std::int32_t TQXMAppBase::GetQXMMode() const
{
    return FMode;
}

bool TQXMAppBase::SetVersionProvider(TQXMVersionProvider provider)
{
    if (provider == FVersionProvider)
        return false;
    FVersionProvider = provider;
    return true;
}

IQXMInstaller* TQXMAppBase::GetInstaller()
{
    IQXMApp* app = GetProcessQXMApp();
    if (!app)
        return nullptr;
    return dynamic_cast<IQXMInstaller*>(app->GetService(QXMInstallerClassID, true));
}

bool TQXMAppBase::StartService(IQXMApp* app, const TGUID& classID)
{
    return StartupService(app, classID);
}

bool TQXMAppBase::StopService(IQXMApp* app, const TGUID& classID)
{
    return ShutdownService(app, classID);
}

bool TQXMAppBase::StartupService(IQXMApp*, const TGUID& classID)
{
    // The own entry was registered with the own static id; an equal id elsewhere is another
    // component.
    if (&classID != &QXMAppClassID)
        return false;
    if (Qxminfo_ns::InfoFormatter)
        Qxminfo_ns::InfoFormatter->RegisterMessages(AppMessages, 1);
    FWindow = Platform::AllocateHWnd([this](Platform::TMessage& message) { WndProc(message); });
    Platform::SetDispatchExceptionHandler(
        [this](std::exception_ptr exception) { ReportException(nullptr, exception); });
    FData->HandlerInstalled = true;
    ReadQXMMode();
    ReadVersion();
    if (DataFramework)
        DataFramework->Start();
    return true;
}

bool TQXMAppBase::ShutdownService(IQXMApp*, const TGUID& classID)
{
    if (&classID != &QXMAppClassID)
        return false;
    if (DataFramework)
        DataFramework->Stop();
    Platform::DeallocateHWnd(FWindow);
    FWindow = 0;
    return true;
}

void TQXMAppBase::ReadVersion()
{
    // A program file without version data leaves the word as it was.
    if (const std::uint32_t version = GetFileVersionNumber(Platform::GetModuleFileName());
        version != 0)
        FData->Version = version;
}

}  // namespace Qxmutil_ns

Qxmutil_ns::IQXMApp* GetProcessQXMApp()
{
    return Qxmutil_ns::ProcessApp;
}
