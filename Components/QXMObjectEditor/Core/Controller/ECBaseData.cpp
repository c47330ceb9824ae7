#include "ECBaseData.h"

#include <Components/QXMObjectEditor/Core/Controller/ECTexts.h>
#include <QXMData/Ids/UID.h>

namespace EC_ns {

TQXMECBaseData::TQXMECBaseData(Qxm_ctrls::TQXMEditControllerBase* controller)
    : DummyList(u"ECBaseDummy", nullptr)
    , FSelectedList(u"SelObjs", controller)
    , FReselectOL(u"ReSelObjs", controller)
    , ContextReference(Qxm_ctrls::ECTextContextReference)
{
    FRootLOInfo.ListObject = &RootListObject;
    // Made last, as the other members are in place before anything may ask for the address.
    SavedContextUID = std::make_unique<Bo_ns::TUID>();
}

TQXMECBaseData::~TQXMECBaseData()
{
    // The saved address goes first; the members follow in the reverse of their order.
    SavedContextUID.reset();
}

}  // namespace EC_ns
