// The audio system's stored form and the procedures that clean up and renumber what was read.

#include "Audio.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioIDProviders.h>
#include <QXMQVData/Ids/Encoder.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Keys/SoftPot.h>
#include <QXMQVData/Project/AfterLoadProc.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t PotWithoutIDText[] = u"Pot %s had no ID. Deleted.";
constexpr char16_t PotWithoutProviderText[] = u"Pot %d had no provider. Deleted.";
constexpr char16_t SoftPotWithoutProviderText[] = u"SoftPot %d had no provider. Deleted.";

// The sort kind of the vector's own order, by id.
constexpr int SortByID = 1;

// The first id of the lists that older data numbered from 0.
constexpr std::uint32_t FirstMuteLogicID = 0;
constexpr std::uint32_t FirstDownmixID = 1;

}  // namespace

void TAudio::DoIOObject(TBlockFilter*& filter)
{
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        (void)filter->DoIO(u"Bal1LPotProviderID", static_cast<IBlockValue&>(FBal1L), nullptr);
        (void)filter->DoIO(u"Bal1RPotProviderID", static_cast<IBlockValue&>(FBal1R), nullptr);
        (void)filter->DoIO(u"Bal2LPotProviderID", static_cast<IBlockValue&>(FBal2L), nullptr);
        (void)filter->DoIO(u"Bal2RPotProviderID", static_cast<IBlockValue&>(FBal2R), nullptr);
    }
    DoIOLists(*filter);
    if (filter->GetIOState() != ioRead)
        return;
    IQVProject* project = GetProject();
    if (!project)
        return;
    project->AddAfterLoadProc(CleanUpKey,
                              TAfterLoadProc::Bind<TAudio, &TAudio::RemoveInvalidPots>(this));
    if (filter->IsFileVersionLess(SelSourceListVersion))
        project->AddAfterLoadProc(
            SelSourceListVersion,
            TAfterLoadProc::Bind<TAudio, &TAudio::UpgradeSelSourceListIDs>(this));
}

// The order of the blocks is the file's, not the order the lists are made in.
void TAudio::DoIOLists(TBlockFilter& filter)
{
    const bool reading = filter.GetIOState() == ioRead;
    const auto list = [&filter](const char16_t* name, IBlockObject& object, std::uint32_t id) {
        if ((filter.GetFlags() & bffValuesOnly) != 0)
            return;
        IBlockObject* member = &object;
        (void)filter.DoIONamedBO(name, member, id);
    };
    // A list older files had is passed over only when its block is the next one.
    const auto obsolete = [&filter, reading](std::uint32_t id) {
        if (reading)
            filter.SkipBlock(id, true);
    };
    list(u"&SelSourceLists", FSelSourceLists, IDSelSourceLists);
    list(u"&MuteLogics", FMuteLogics, IDMuteLogics);
    list(u"&InputPools", FInputPools, IDInputPools);
    obsolete(IDObsolete5);
    list(u"&Pots", FPots, IDPots);
    list(u"&Faders", FFaders, IDFaders);
    list(u"&FaderChs", FFaderChs, IDFaderChs);
    list(u"&PgmBuses", FPgmBuses, IDPgmBuses);
    list(u"&CleanFeeds", FCleanFeeds, IDCleanFeeds);
    list(u"&OutputFcts", FOutputFcts, IDOutputFcts);
    list(u"&SuperOutputFcts", FSuperOutputFcts, IDSuperOutputFcts);
    list(u"&SwitchInserts", FSwitchInserts, IDSwitchInserts);
    obsolete(IDObsolete17);
    list(u"&OutputRoutings", FOutputRoutings, IDOutputRoutings);
    list(u"&FixedProcs", FFixedProcs, IDFixedProcs);
    obsolete(IDObsolete20);
    list(u"&Selectors", FSelectors, IDSelectors);
    list(u"&SoftPots", FSoftPots, IDSoftPots);
    list(u"&APIDs", GetProviderList(), ProvidersID);
    list(u"&Downmixes", FDownmixes, IDDownmixes);
    list(u"&AES67StreamConfigs", FAES67StreamConfigs, IDAES67StreamConfigs);
}

// ---- After a read --------------------------------------------------------------------------

void TAudio::RemoveInvalidPots()
{
    DeletePotsWithoutProvider();
    DeleteSoftPotsWithoutPot();
}

// Deleting while walking: the element that followed the deleted one takes its index.
void TAudio::DeletePotsWithoutProvider()
{
    std::uint32_t index = 0;
    while (index < FPots.Size()) {
        IBlockObject* element = FPots.GetByIndex(index);
        auto* pot = dynamic_cast<IEncoder*>(element);
        if (!pot) {
            ++index;
            continue;
        }
        const std::uint32_t id = element->GetID();
        if (id == 0) {
            const auto* edit = dynamic_cast<const IQXMEditObject*>(element);
            Qxminfo_ns::LogMessage(CleanUpLogLevel, PotWithoutIDText,
                                   edit ? edit->GetLabel() : Platform::UString());
        } else if (!pot->GetPotProvider()) {
            Qxminfo_ns::LogMessage(CleanUpLogLevel, PotWithoutProviderText,
                                   static_cast<std::int32_t>(id));
        } else {
            ++index;
            continue;
        }
        FPots.Delete(index);
    }
}

void TAudio::DeleteSoftPotsWithoutPot()
{
    std::uint32_t index = 0;
    while (index < FSoftPots.Size()) {
        IBlockObject* element = FSoftPots.GetByIndex(index);
        auto* softPot = dynamic_cast<TSoftPot*>(element);
        if (!softPot) {
            ++index;
            continue;
        }
        // The soft pot's range lies in this device: its pot is the one at its first address.
        const IPotProviderID* provider = softPot->GetPotProvider();
        const std::uint32_t address = provider ? provider->GetEncoderAddr() : 0;
        if (address != 0 && HasPot(address)) {
            ++index;
            continue;
        }
        Qxminfo_ns::LogMessage(CleanUpLogLevel, SoftPotWithoutProviderText,
                               static_cast<std::int32_t>(element->GetID()));
        FSoftPots.Delete(index);
    }
}

bool TAudio::HasPot(std::uint32_t id) const
{
    for (std::uint32_t index = 0; index < FPots.Size(); ++index) {
        const IBlockObject* pot = FPots.GetByIndex(index);
        if (pot && pot->GetID() == id)
            return true;
    }
    return false;
}

void TAudio::UpgradeSelSourceListIDs()
{
    FSelSourceLists.Sort(SortByID);
    // From the last list down, so that no raised id meets one not raised yet.
    for (std::uint32_t index = FSelSourceLists.Size(); index > 0; --index) {
        if (IBlockObject* list = FSelSourceLists.GetByIndex(index - 1))
            (void)list->SetID(list->GetID() + 1, 0);
    }
    FMuteLogics.RecalcIDs(FirstMuteLogicID);
    FDownmixes.RecalcIDs(FirstDownmixID);
}

}  // namespace Qvd_ns
