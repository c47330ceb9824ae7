/*
 * Packs a start and a stop moment into two 32-bit words and offers their time and weekday parts as
 * separate properties. Property writes go straight into FStart and FStop through bit-field
 * storage, while Assign copies the words whole and then refreshes. FProvider holds the logic
 * address and must exist before the properties are added.
 */
#include "ClockLogic.h"

#include "LogicAddressObject.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t ClockProviderName[] = u"ClockProviderID";

}  // namespace

TClockLogic::TClockLogic(IBlockObject* parent)
    : TQVObject(parent, 0, false, 2)
    , FProvider(std::make_unique<TLogicProviderID>(this, LogicKind, 1, true, nullptr))
{
    SetClassID(&ClassID_TClockLogic, TQXMVarParam());
    SetElemName(u"CL");
    AddFixedProperties();
}

TClockLogic::~TClockLogic()
{
    FProvider.reset();
}

std::unique_ptr<IQXMClass> TClockLogic::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TClockLogic>(parent);
}

void TClockLogic::AddFixedProperties()
{
    AddProviderProperty(*this, ClockProviderName, *FProvider);
    struct TRow
    {
        const char16_t* Name;
        tstor Storage;
    };
    // The bit-field storages keep only the bits of their field of each value written.
    const TRow rows[] = {
        {u"StartTime", tstor(&FStart, 0, TimeBits)},
        {u"StartDays", tstor(&FStart, DaysShift, DaysBits)},
        {u"StopTime", tstor(&FStop, 0, TimeBits)},
        {u"StopDays", tstor(&FStop, DaysShift, DaysBits)},
    };
    for (const TRow& row : rows) {
        TQXMPropertyInfoTypesEx info(row.Name, ttypUInt32(), row.Storage, taccReadWrite(),
                                     tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
    AddLabelProperty(*this);
}

void TClockLogic::DoIOObject(TBlockFilter*& filter)
{
    const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    // The provider is passed along with its name, so that this entry can be told apart from the
    // plain properties.
    StreamLogicProperties(
        *this, *filter,
        {ClockProviderName, u"StartTime", u"StartDays", u"StopTime", u"StopDays", u"Label"},
        ClockProviderName, *FProvider);
}

bool TClockLogic::GetSearchProperties(TObjectsList& list)
{
    // The provider property is left out, so a search covers the label and times but not the
    // address.
    list.SetCommaText(u"Label, StartTime, StartDays, StopTime, StopDays");
    return true;
}

bool TClockLogic::Assign(const IQXMClass& source)
{
    const auto* other = dynamic_cast<const TClockLogic*>(&source);
    if (!other)
        return false;
    CopyLabel(*this, *other);
    FStart = other->FStart;
    FStop = other->FStop;
    // The words were written directly and not through their properties, so the refresh has to come
    // after both copies.
    RefreshValues();
    return true;
}

void TClockLogic::Reset()
{
    FProvider->RemoveFromLogicIDs();
}

}  // namespace Qvd_ns
