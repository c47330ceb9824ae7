#include "AllInstances.h"

#include <Platform/Diag/DebugOutput.h>
#include <Platform/Text/Format.h>
#include <QXMData/Containers/PointerSet.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>
#include <vector>

namespace Bo_ns {

namespace {

using TInstanceSet = TPointerSet;

// The lock outlives every registry, so objects destroyed late in shut-down still find it.
// Every thread shares it, whatever private build first asked for it.
Qxmutil_ns::TQXMSyncObject& InstancesLock()
{
    static Qxmutil_ns::TQXMSyncObject lock;
    return lock;
}

TInstanceSet* AllInstances = nullptr;

Platform::UString UnfreedReport()
{
    if (AllInstances->Empty())
        return {};
    Platform::UString report = Platform::Format(
        u"!!!!!!! DeinitQXMData -> Found registered TBlockObject instances, count(%u) !!!!\n",
        static_cast<std::uint32_t>(AllInstances->Size()));
    // In address order, as the objects lie in memory.
    std::vector<const IBlockObject*> objects;
    objects.reserve(AllInstances->Size());
    AllInstances->ForEach([&objects](const void* object) {
        objects.push_back(static_cast<const IBlockObject*>(object));
    });
    std::sort(objects.begin(), objects.end());
    for (const IBlockObject* object : objects) {
        report += u'\n';
        report += Platform::Format(u"Object at adress %p not freed (Type: %s).",
                                   static_cast<const void*>(object), object->GetClassName());
    }
    return report;
}

}  // namespace

void CreateAllInstances()
{
    const Qxmutil_ns::TBAutoLock lock(&InstancesLock(), true, QXM_LOCATION);
    if (!AllInstances)
        AllInstances = new TInstanceSet();
}

bool DestroyAllInstances()
{
    Platform::UString report;
    {
        const Qxmutil_ns::TBAutoLock lock(&InstancesLock(), true, QXM_LOCATION);
        if (!AllInstances)
            return false;
        report = UnfreedReport();
        delete AllInstances;
        AllInstances = nullptr;
    }
    if (report.empty())
        return true;
    Platform::OutputDebugString(report);
    if (Qxminfo_ns::InfoFormatterReady.load() && Qxminfo_ns::InfoFormatter) {
        Qxminfo_ns::InfoFormatter->PrintMessage(
            Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError, u"%s", report);
        Qxminfo_ns::InfoFormatter->Flush();
    }
    return true;
}

bool AllInstancesExist()
{
    const Qxmutil_ns::TBAutoLock lock(&InstancesLock(), false, QXM_LOCATION);
    return AllInstances != nullptr;
}

bool RegisterInstance(IBlockObject* object)
{
    const Qxmutil_ns::TBAutoLock lock(&InstancesLock(), true, QXM_LOCATION);
    if (!AllInstances)
        return false;
    AllInstances->Insert(object);
    return true;
}

TInstanceRemoval UnregisterInstance(IBlockObject* object)
{
    const Qxmutil_ns::TBAutoLock lock(&InstancesLock(), true, QXM_LOCATION);
    if (!AllInstances)
        return TInstanceRemoval::irNoRegistry;
    return AllInstances->Erase(object) ? TInstanceRemoval::irRemoved : TInstanceRemoval::irNotFound;
}

bool IBlockObject::IsBlockObject(const IBlockObject* object, const char* /*location*/)
{
    const Qxmutil_ns::TBAutoLock lock(&InstancesLock(), false, QXM_LOCATION);
    return AllInstances && AllInstances->Contains(object);
}

std::uint32_t IBlockObject::GetInstancesCount()
{
    const Qxmutil_ns::TBAutoLock lock(&InstancesLock(), false, QXM_LOCATION);
    return AllInstances ? static_cast<std::uint32_t>(AllInstances->Size()) : 0;
}

}  // namespace Bo_ns
