// The project root's part in opening a project: the procedures queued while it was read, the
// re-initialisation of its audio ids, the refit of its family devices and the move to the
// newest hardware-database data set.

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMData/Results/ResultInfos.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Ids/AudioIDIntf.h>
#include <QXMQVData/Mixers/TalkbackSystem.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/QVDataHWInfo.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Progress/OPMRunable.h>
#include <QXMUtil/Progress/ProgressMonitor.h>

#include <vector>

namespace Qvd_ns {

namespace {

constexpr std::int32_t ChangeMessageKind = 1;
constexpr std::int32_t ChangeMessageCode = 4;
constexpr std::int32_t RefitOption = 1;

IQVDataHWInfo* DataHWInfoOf(IQVProject& project)
{
    IGlobalData* global = project.GetGlobalData();
    return global ? global->GetDataHWInfo() : nullptr;
}

}  // namespace

void TQVProject::RunAfterLoadProcs()
{
    Qxminfo_ns::TOPMRunable task;
    const Qxminfo_ns::TOPMRunableScope taskScope(task);
    task.Begin(u"Project check", static_cast<std::int32_t>(FAfterLoadProcs.size()));
    // A map iterator survives insertions, so procedures queued by a running one under its own
    // or a later key are met in this pass; those under an earlier key go with the clear.
    for (auto entry = FAfterLoadProcs.begin(); entry != FAfterLoadProcs.end();) {
        TAfterLoadProcList& procs = entry->second;
        while (!procs.empty()) {
            const TAfterLoadProc proc = procs.front();
            procs.pop_front();
            Qxmutil_ns::TQXMExceptionStruct record(__FILE__, "TQVProject::RunAfterLoadProcs",
                                                   __LINE__, "Proc()");
            try {
                proc();
            } catch (...) {
                (void)Qxmutil_ns::ReportAssertion(std::current_exception(), record);
                throw;
            }
        }
        entry = FAfterLoadProcs.erase(entry);
        task.Step(1);
    }
    FAfterLoadProcs.clear();
    if (!FAfterLoadMessage.empty())
        AddHistoryMessage(FAfterLoadMessage, true);
    task.End(true);
}

void TQVProject::ReInitAllAudioIDs()
{
    // The talkback members' signals are bound before the ids that refer to them.
    if (IGlobalData* global = GetGlobalData())
        if (ITalkbackSystem* talkback = global->GetTalkbackSystem())
            talkback->Reinit();
    // A re-initialised id may leave and re-enter the register.
    Bo_ns::ForEachStillRegistered(*GetRegisteredValues(2), [](Bo_ns::IRegisteredValue& value) {
        if (auto* id = dynamic_cast<IAudioID*>(&value))
            id->ReInit(nullptr, 0);
        return true;
    });
}

bool TQVProject::RunConfigVersionUpdates()
{
    bool result = true;
    for (std::uint32_t index = 0; index < FAllDevices.Size(); ++index) {
        auto* device = dynamic_cast<IBaseDevice*>(FAllDevices.GetByIndex(index));
        if (!device || device->DeviceKind() != IBaseDevice::KindFamily)
            continue;
        device->ResetHWFittingState();
        if (result)
            result = device->DoUpdateHWFitting(RefitOption) == IBaseDevice::FittingDone;
    }
    return result;
}

void TQVProject::UpdateHWInfoVersion()
{
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    IQVDataHWInfo* binding = DataHWInfoOf(*this);
    if (!database || !binding)
        return;
    const std::uint32_t oldVersion = binding->GetProjectHWInfoVersion();
    const std::uint32_t newVersion = database->GetNewestDataSet();
    if (oldVersion == 0 || oldVersion >= newVersion)
        return;
    FPreviousHWInfoVersion = oldVersion;

    Qxminfo_ns::TOPMRunable task;
    const Qxminfo_ns::TOPMRunableScope taskScope(task);
    task.Begin(u"\nCheck modules HWInfo", Qxminfo_ns::OPMIsActive() ? SumChildItemCounts() : 0);
    {
        // Whatever way the update is left, the project is at the new version and no update
        // is said to run: a later open must not find the flag still set.
        struct TFinish
        {
            TQVProject& Project;
            IQVDataHWInfo& Binding;
            std::uint32_t Version;
            ~TFinish()
            {
                Project.FHWInfoUpdateRunning = 0;
                (void)Binding.SetProjectHWInfoVersion(Version);
            }
        } finish{*this, *binding, newVersion};
        FHWInfoUpdateRunning = 1;
        (void)database->SelectDataSet(newVersion);

        Bo_ns::TObjectsList messages;
        (void)database->GetChangeMessages(newVersion, oldVersion, 1, &messages);
        IExtraData* extra = GetExtraData();
        Bo_ns::IQXMResultInfos* results = extra ? extra->GetResultInfos() : nullptr;
        for (const Bo_ns::TListObject& message : messages) {
            Bo_ns::IQXMResultInfo* info = Bo_ns::TQXMResultInfos::Add(results, nullptr);
            if (!info)
                continue;
            (void)info->SetDataOpType(ChangeMessageKind);
            (void)info->SetResult(ChangeMessageCode, message.GetCaption());
        }

        UpgradeTree(oldVersion, newVersion);
        // Each version as bits 24-31, bits 16-23 and the low 16 bits: 0x08020200 is 8.2.512.
        AddHistoryMessage(Platform::Format(u"Updated Config HWDB from %d.%d.%d to %d.%d.%d",
                                           oldVersion >> 24, (oldVersion >> 16) & 0xFF,
                                           oldVersion & 0xFFFF, newVersion >> 24,
                                           (newVersion >> 16) & 0xFF, newVersion & 0xFFFF),
                          true);
    }
    task.End(true);
}

std::int32_t TQVProject::CheckMaxLogicSenders()
{
    std::int32_t result = GetConst(u"MAX_LOGIC_SENDERS", nullptr, 0);
    for (std::uint32_t index = 0; index < FAllDevices.Size(); ++index) {
        auto* device = dynamic_cast<IBaseDevice*>(FAllDevices.GetByIndex(index));
        if (!device)
            continue;
        const std::int32_t kind = device->DeviceKind();
        if (kind != 2 && kind != 3 && kind != IBaseDevice::KindFamily)
            continue;
        auto* object = dynamic_cast<TQVObject*>(device->AsQVO());
        if (object && object->GetPropValue<bool>(u"SendLogicControl", false))
            --result;
    }
    return result;
}

}  // namespace Qvd_ns
