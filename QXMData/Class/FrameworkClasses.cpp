/*
 * Fills the class broker with the framework's own classes from one constant table. Each row pairs
 * a class id with a create function and a printed name, and where the class has one, a class
 * function. Classes whose constructors need fixed arguments get a small create function here; the
 * others bring a static Create.
 */
#include "FrameworkClasses.h"

#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Containers/HexUintIDs.h>
#include <QXMData/Core/EditObjectDummy.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/Filters/BlockStream.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/Ids/UIDAuto.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMData/Undo/ObjectGroup.h>
#include <QXMData/Undo/ObjectTag.h>
#include <QXMData/Values/Password.h>
#include <QXMData/Values/VarString2.h>

namespace Bo_ns {

namespace {

// The class info is ignored here and in the two functions below: these objects are built from the
// parent and fixed arguments, so parameters passed by the caller have no effect.
std::unique_ptr<IQXMClass> CreateBlockMsg(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TBlockMsg>(parent);
}

std::unique_ptr<IQXMClass> CreateHexUintIDs(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<THexUintIDs>(parent, 0, u"HexUIntIndexID", false);
}

std::unique_ptr<IQXMClass> CreateBlockStream(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TBlockStream>(parent, 0, 0);
}

struct TFrameworkClass
{
    const TQXMClassID* ClassID;
    TQXMCreateFunction Create;
    const char* Name;
    // Null means the class has nothing to apply; the broker's CallClassFunction then reports
    // success.
    TQXMClassFunction ClassFunction = nullptr;
};

// The order is the framework's; nothing may depend on another order.
const TFrameworkClass FrameworkClasses[] = {
    {&ClassID_TObjectTag, &TObjectTag::Create, "Bo_ns::TObjectTag"},
    {&ClassID_TObjectGroup, &TObjectGroup::Create, "Bo_ns::TObjectGroup"},
    {&ClassID_TBVarString2, &TBVarString2::Create, "Bo_ns::TBVarString2",
     &TBVarString2::ApplyClassFunction},
    {&ClassID_TItemIDProvider, &TItemIDProvider::Create, "Bo_ns::TItemIDProvider"},
    {&ClassID_TBlockMsg, &CreateBlockMsg, "Bo_ns::TBlockMsg"},
    {&ClassID_TUID, &TUID::Create, "Bo_ns::TUID"},
    {&ClassID_TQXMEditObjectDummy, &TQXMEditObjectDummy::Create, "Bo_ns::TQXMEditObjectDummy"},
    {&ClassID_TUIDAuto, &TUIDAuto::Create, "Bo_ns::TUIDAuto"},
    {&ClassID_TQXMResultInfo, &TQXMResultInfo::Create, "Bo_ns::TQXMResultInfo"},
    {&ClassID_THexUintIDs, &CreateHexUintIDs, "Bo_ns::THexUintIDs"},
    {&ClassID_TBlockStream, &CreateBlockStream, "Bo_ns::TBlockStream"},
    {&ClassID_TPassword, &TPassword::Create, "Bo_ns::TPassword"},
};

}  // namespace

// The broker must exist, since GetInstance raises otherwise. A second call on the same broker
// raises at the first row, because its id is already taken.
void RegisterFrameworkClasses()
{
    TQXMClassBroker& broker = TQXMClassBroker::GetInstance();
    for (const TFrameworkClass& entry : FrameworkClasses)
        broker.RegisterClass(entry.ClassID, entry.Create, entry.Name, entry.ClassFunction);
}

}  // namespace Bo_ns
