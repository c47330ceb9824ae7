/*
 * Implements a logic function that owns a list of source ids and one address range. Bus and flags
 * are properties, streamed in a "Values" block, while the sources are a child object streamed
 * after it. Assign rebuilds the source list with new ids holding the other function's values, and
 * Reset acts on the project's ids that name this function.
 */
#include "LogicFct.h"

#include "LogicAddressObject.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t FctProviderName[] = u"ProviderID";
constexpr char16_t FctInterlockBusName[] = u"InterlockBus";
constexpr std::uint8_t FctDefaultInterlockBus = 1;

}  // namespace

// The TQVObject base is complete before the members are built, so LogicIDRegisterOf can already
// ask it for the project; outside one the sources get a null register.
TLogicFct::TLogicFct(IBlockObject* parent)
    : TQVObject(parent, 0, false, 2)
    , FSources(this, LogicIDRegisterOf(*this), SourcesID, u"LogicSrcID", 0)
    , FProvider(std::make_unique<TLogicProviderID>(this, LogicKind, 1, true, nullptr))
{
    SetClassID(&ClassID_TLogicFct, TQXMVarParam());
    SetElemName(u"LF");
    AddFixedProperties();
}

TLogicFct::~TLogicFct()
{
    FProvider.reset();
}

std::unique_ptr<IQXMClass> TLogicFct::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TLogicFct>(parent);
}

void TLogicFct::AddFixedProperties()
{
    AddLabelProperty(*this);
    AddProviderProperty(*this, FctProviderName, *FProvider);
    struct TRow
    {
        const char16_t* Name;
        tstor Storage;
    };
    // The storage arguments are bit position and width: bit 6 is FlagInterlockOn (0x40) and bit 7
    // is FlagAnd (0x80), so both set give FFlags 0xC0.
    const TRow rows[] = {
        {FctInterlockBusName, tstorProperty()},
        {u"InterlockOn", tstor(&FFlags, 6, 1)},
        {u"And", tstor(&FFlags, 7, 1)},
    };
    for (const TRow& row : rows) {
        TQXMPropertyInfoTypesEx info(row.Name, ttypUInt8(), row.Storage, taccReadWrite(),
                                     tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
    (void)SetPropValue(FctInterlockBusName, FctDefaultInterlockBus);
}

void TLogicFct::DoIOObject(TBlockFilter*& filter)
{
    {
        // The inner braces end the scope, and with it the block, before the sources are streamed
        // beside it.
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        StreamLogicProperties(
            *this, *filter,
            {u"Label", FctProviderName, FctInterlockBusName, u"InterlockOn", u"And"},
            FctProviderName, *FProvider);
    }
    if ((filter->GetFlags() & bffValuesOnly) == 0) {
        IBlockObject* sources = &FSources;
        (void)filter->DoIONamedBO(u"&LogicSrcIDs", sources, SourcesID);
    }
    // Stands outside the condition, so the ids are named in a values-only pass too.
    SetLogicIDNames(FSources, u"LF LogicSource", {});
}

bool TLogicFct::Assign(const IQXMClass& source)
{
    auto* other = const_cast<TLogicFct*>(dynamic_cast<const TLogicFct*>(&source));
    if (!other)
        return false;
    // Without this test, Clear would empty the very list the loop is about to read.
    if (other == this)
        return true;
    // Copies of the other function's ids would stay its own and name it as their owner: the
    // values go into new ids of this list.
    FSources.Clear();
    // With two sources here and three there, the two are gone by now and three are appended in the
    // other's order.
    for (std::uint32_t index = 0; index < other->FSources.Size(); ++index) {
        if (auto* id = dynamic_cast<TLogicID*>(FSources.InsertNew(END)))
            id->ReInit(other->FSources[index].GetValue());
    }
    FFlags = other->FFlags;
    CopyPropertyValue(*this, *other, FctInterlockBusName);
    CopyLabel(*this, *other);
    return true;
}

void TLogicFct::Reset()
{
    FProvider->RemoveFromLogicIDs();
}

bool TLogicFct::SetSource(std::uint32_t index, std::uint32_t value)
{
    if (index >= FSources.Size())
        return false;
    return FSources[index].SetValue(value);
}

}  // namespace Qvd_ns
