#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Fitting/HWConfigConnect.h>
#include <HWDB/XMLParser/Fitting/HWFitter.h>
#include <QXMData/Class/CachedCast.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWConfigPartIntf.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/IOUnitNetwork.h>
#include <QXMUtil/Progress/ProgressMonitor.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <optional>
#include <set>
#include <vector>

namespace Qvd_ns {

namespace {

constexpr std::uint32_t ControllerUnit = 1;

// Units of these ids stand for no hardware of their own.
bool IsPseudoUnit(std::uint32_t id)
{
    return id >= 0xFF00 && id <= 0xFFFF;
}

// The units of the vector that take part in a fitting, in vector order.
std::vector<Bo_ns::IBlockObject*> FittedUnits(TQVObjectVec& units)
{
    std::vector<Bo_ns::IBlockObject*> fitted;
    for (std::uint32_t index = 0; index < units.Size(); ++index) {
        Bo_ns::IBlockObject* node = units.GetByIndex(index);
        if (node && Bo_ns::CachedCast<IIOUnit>(node) && !IsPseudoUnit(node->GetID()))
            fitted.push_back(node);
    }
    return fitted;
}

}  // namespace

std::int32_t TBaseDevice::SuspendHWFitting()
{
    return ++FHWFittingSuspendCount;
}

std::int32_t TBaseDevice::ResumeHWFitting()
{
    // An unbalanced resume leaves the count at 0 rather than below it.
    if (FHWFittingSuspendCount == 0)
        return 0;
    if (--FHWFittingSuspendCount == 0 && FDeferredHWFittingCount != 0)
        (void)UpdateHWFitting(0);
    return FHWFittingSuspendCount;
}

void TBaseDevice::ResetHWFittingState()
{
    if (FHWFittingState == 3 || FHWFittingState == FittingDone)
        FHWFittingState = 0;
}

std::int32_t TBaseDevice::UpdateHWFitting(std::uint8_t option)
{
    return DoUpdateHWFitting(option);
}

std::int32_t TBaseDevice::DoUpdateHWFitting(std::uint8_t option)
{
    Bo_ns::TObjectsList ignored(u"BDDoUpdtHWFtIgnRes", this);
    if (FHWFittingSuspendCount > 0) {
        ++FDeferredHWFittingCount;
        return FittingDeferred;
    }
    if (FHWFittingState != 0)
        return FHWFittingState;
    FHWFittingState = 2;
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Bo_ns::IBlockObject* created = nullptr;
    try {
        Bo_ns::IItemIDProvider* handle =
            database ? database->CreateFitter(Platform::UString(u"HWFtr_") + GetLabel()) : nullptr;
        created = handle ? handle->GetOwner() : nullptr;
    } catch (...) {
        // A state of 2 would stay for good: a reset lets only results go.
        FHWFittingState = 0;
        throw;
    }
    auto* fitter = dynamic_cast<Hwinfo_ns::IHWFitter*>(created);
    if (!fitter) {
        // Nothing can fit the device: a failed result, which a reset lets run again; the
        // deferred requests are answered by it as by a run.
        FHWFittingState = Hwinfo_ns::IHWFitter::Failed;
        FDeferredHWFittingCount = 0;
        return FHWFittingState;
    }
    const std::uint32_t createdID = created->GetID();
    const std::optional<std::uint32_t> previous = FFitterID;
    bool startTold = false;
    bool endTold = false;
    try {
        startTold = true;
        NotifyHWFitting(fitter, 3, 2);
        (void)database->GetKeyTerms(u"IGNORE_RESOURCES", ignored, nullptr);
        fitter->SetIgnoredResources(&ignored);

        const Qxmutil_ns::TBAutoLock unitsLock(&FIOUnits, true, QXM_LOCATION);
        TUnitGraph graph;
        const TResourceFilter controllerConnect{
            database->GetStringHash(u"RESOURCE.CONTROLLER_CONNECT")};
        TIOUnitNwCalc::GetUnitNeighbors(*this, graph, &controllerConnect);
        TUnitDistances distances;
        const std::vector<Bo_ns::IBlockObject*> units = FittedUnits(FIOUnits);
        for (Bo_ns::IBlockObject* node : units) {
            auto* unit = Bo_ns::CachedCast<IIOUnit>(node);
            unit->SetControllerDistance(TIOUnitNwCalc::SearchShortestPath(
                ControllerUnit, node->GetID(), graph, &distances));
            fitter->AddPart(Bo_ns::CachedCast<Bo_ns::IHWConfigPart>(node));
        }
        for (Bo_ns::IBlockObject* node : units) {
            auto* unit = Bo_ns::CachedCast<IIOUnit>(node);
            const Qxmutil_ns::TBAutoLock connectionsLock(unit->GetPortConnectionLock(), true,
                                                         QXM_LOCATION);
            Bo_ns::TObjectsList ports;
            (void)unit->ListPortInterfaces(ports);
            for (const Bo_ns::TListObject& port : ports) {
                const auto number = static_cast<std::uint32_t>(port.GetID());
                const std::uint32_t connected = unit->GetConnectedItem(number);
                // A connection to a unit the device does not have is not followed.
                auto* other = connected ? FIOUnits.GetByID(connected >> 16) : nullptr;
                if (!other || !Bo_ns::CachedCast<IIOUnit>(other))
                    continue;
                const Hwinfo_ns::THWConfigConnect connect(
                    Bo_ns::CachedCast<Bo_ns::IHWConfigPart>(node),
                    Bo_ns::CachedCast<Bo_ns::IHWConfigPart>(other), number, connected & 0xFFFF);
                fitter->AddConnection(&connect);
            }
        }
        // A request with the option set fits every redundancy scenario.
        FHWFittingState = fitter->DoFit(option != 0);
        {
            const Qxmutil_ns::TBAutoLock fitterLock(&FFitterLock, true, QXM_LOCATION);
            FFitterID = createdID;
        }
        if (previous && *previous != createdID)
            (void)database->DeleteFitter(*previous);
        endTold = true;
        NotifyHWFitting(fitter, 4, FHWFittingState);
    } catch (...) {
        // A run that broke off keeps no result and no fitter that nobody names.
        FHWFittingState = 0;
        // Whoever heard the start hears the end, with no result. The exception that broke the
        // run is the one the caller gets, so a listener that throws again is not heard.
        if (startTold && !endTold) {
            try {
                NotifyHWFitting(fitter, 4, FHWFittingState);
            } catch (...) {
            }
        }
        if (FFitterID != createdID)
            (void)database->DeleteFitter(createdID);
        else if (previous && *previous != createdID)
            (void)database->DeleteFitter(*previous);
        throw;
    }
    FDeferredHWFittingCount = 0;
    return FHWFittingState;
}

void TBaseDevice::NotifyHWFitting(Hwinfo_ns::IHWFitter* fitter,
                                  std::int32_t code,
                                  std::int32_t state)
{
    if (FFittingProgress)
        FFittingProgress(fitter, code, state);
    for (std::uint32_t index = 0; index < FIOUnits.Size(); ++index) {
        if (auto* unit = Bo_ns::CachedCast<IIOUnit>(FIOUnits.GetByIndex(index)))
            unit->NotifyHWFitting(code, state);
    }
}

void TBaseDevice::GetHWFittingMessageText(Bo_ns::TObjectsList* messages)
{
    Bo_ns::TObjectsList local(u"BDGetHWFtMsgTxt", this);
    Bo_ns::TObjectsList& list = messages ? *messages : local;
    list.Clear();
    Hwinfo_ns::IHWFitter* fitter = FindFitter();
    if (!fitter)
        return;
    fitter->GetResultList(list);
    for (const Bo_ns::TListObject& entry : list)
        (void)Qxminfo_ns::OPMAddInfo(entry.GetCaption());
}

void TBaseDevice::NotifyUnitItemChanged(std::int32_t value,
                                        const TUnitItemIdent& first,
                                        const TUnitItemIdent& second)
{
    ResetHWFittingState();
    for (std::uint32_t index = 0; index < FIOUnits.Size(); ++index) {
        if (auto* unit = Bo_ns::CachedCast<IIOUnit>(FIOUnits.GetByIndex(index)))
            unit->NotifyUnitItemChanged(value, first, second);
    }
}

void TBaseDevice::OnPortConnectChanged(IIOUnit* /*unit*/,
                                       std::uint32_t port,
                                       TUnitItemIdent newPeer,
                                       TUnitItemIdent oldPeer)
{
    ResetHWFittingState();
    for (std::uint32_t index = 0; index < FIOUnits.Size(); ++index) {
        if (auto* unit = Bo_ns::CachedCast<IIOUnit>(FIOUnits.GetByIndex(index)))
            unit->OnPortConnectChanged(port, newPeer, oldPeer);
    }
}

}  // namespace Qvd_ns
