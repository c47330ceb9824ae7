#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/ProjectData/Administration.h>

namespace Qvd_ns {

using namespace Bo_ns;

TAdministration::TAdministration(IBlockObject* parent, std::uint32_t id)
    : TQVObject(parent, id, false, 0)
    , FAuthGroups(&ClassID_TAuthGroup, this, BID_AuthGroups, u"AuthGroup", 0)
    , FDeviceUsers(
          &ClassID_TDeviceUser, this, BID_DeviceUsers, u"DeviceUser", TQVObjectVec::OptionRawIDs)
{}

TAdministration::~TAdministration() = default;

void TAdministration::DoIOObject(TBlockFilter*& filter)
{
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* groups = &FAuthGroups;
    (void)filter->DoIONamedBO(u"&AuthGroups", groups, BID_AuthGroups);
    IBlockObject* users = &FDeviceUsers;
    (void)filter->DoIONamedBO(u"&DeviceUsers", users, BID_DeviceUsers);
}

}  // namespace Qvd_ns
