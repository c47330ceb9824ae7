/*
 * Keeps a project's authorisation groups and device users as two child vectors, and a provider for
 * the any-user id beside them. The constructor leaves the groups unsized; their number comes from
 * a project constant, capped at eight, and is applied by CreateAnyUserProvider and again by
 * AfterUpgradeData. Labels and the text for an unknown group pass through one translation helper.
 */
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/QVIDProvider.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/Administration.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// Without a hardware database the key itself is returned, so a group would then be labelled
// "STR_PV_AUTHGROUP0".
Platform::UString AdministrationText(Platform::UStringView key)
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    return database ? database->Translate(key) : Platform::UString(key);
}

}  // namespace

TAdministration::TAdministration(IBlockObject* parent, std::uint32_t id)
    : TQVObject(parent, id, false, 0)
    , FAuthGroups(&ClassID_TAuthGroup, this, BID_AuthGroups, u"AuthGroup", 0)
    , FDeviceUsers(
          &ClassID_TDeviceUser, this, BID_DeviceUsers, u"DeviceUser", TQVObjectVec::OptionRawIDs)
{
    SetClassID(&ClassID_TAdministration, TQXMVarParam());
    ClearValues();
}

TAdministration::~TAdministration()
{
    // The provider was built on this object, so it goes while the vectors and the base part still
    // exist.
    FAnyUser.reset();
}

std::uint32_t TAdministration::AuthGroupCount()
{
    // Negative values become 0 before the cast. Otherwise -1 would turn into 4294967295 and be cut
    // to 8 groups instead of none.
    const std::int32_t wanted = GetConst(u"RESOURCE.MAX_AUTH_GROUPS", nullptr, 0);
    const auto count = static_cast<std::uint32_t>(wanted > 0 ? wanted : 0);
    if (count <= MaxAuthGroups)
        return count;
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelWarning,
                           u"Authorisation group count %u cut to %u", count, MaxAuthGroups);
    return MaxAuthGroups;
}

void TAdministration::ResizeAuthGroups()
{
    FAuthGroups.Resize(AuthGroupCount());
    // A group's id is its place.
    FAuthGroups.RecalcIDs(0);
}

void TAdministration::CreateAnyUserProvider()
{
    ResizeAuthGroups();
    IQVProject* project = GetProject();
    FAnyUser = std::make_unique<TQVIDProvider>(this, u"Any User", AnyUserID,
                                               project ? project->AsIR() : nullptr,
                                               GetIDScheme(AnyUserSchemeNumber), nullptr);
}

void TAdministration::UpdateAuthGroupLabels()
{
    // The place in the vector picks the text: the group at index 3 gets the translation of
    // "STR_PV_AUTHGROUP3", whatever its label was before.
    for (std::uint32_t index = 0; index < FAuthGroups.Size(); ++index) {
        auto* group = dynamic_cast<IQVObject*>(FAuthGroups.GetByIndex(index));
        if (group)
            (void)group->AsEditObject()->SetLabel(
                AdministrationText(Platform::Format(u"STR_PV_AUTHGROUP%u", index)));
    }
}

Platform::UString TAdministration::GetAuthGroupName(std::uint32_t index)
{
    // The range test comes before the access. With 8 groups, index 7 is the last that can give a
    // label.
    auto* group = index < FAuthGroups.Size()
                      ? dynamic_cast<IQVObject*>(FAuthGroups.GetByIndex(index))
                      : nullptr;
    return group ? group->AsEditObject()->GetLabel() : AdministrationText(u"STR_NOT_LOGGEDIN");
}

void TAdministration::DoIOObject(TBlockFilter*& filter)
{
    {
        // The inner block closes the scope at once, so the vectors follow "Values" and are not
        // nested in it.
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* groups = &FAuthGroups;
    (void)filter->DoIONamedBO(u"&AuthGroups", groups, BID_AuthGroups);
    IBlockObject* users = &FDeviceUsers;
    (void)filter->DoIONamedBO(u"&DeviceUsers", users, BID_DeviceUsers);
}

void TAdministration::AfterUpgradeData(TBlockFilter& /*filter*/)
{
    ResizeAuthGroups();
}

}  // namespace Qvd_ns
