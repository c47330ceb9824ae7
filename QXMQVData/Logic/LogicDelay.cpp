/*
 * Implements a logic delay whose settings are kept as properties, with the AND flag stored as a
 * bit of FFlags. The constructor creates the address range first, since AddFixedProperties
 * registers it, and the default times are set once their properties exist. DoIOObject and Assign
 * then reach the settings by name, mostly through the helpers shared with the logic function,
 * while Reset works on the range alone.
 */
#include "LogicDelay.h"

#include "LogicAddressObject.h"

#include <Platform/Base/VarType.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVPresentations.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t DelayProviderName[] = u"DelayProviderID";
constexpr char16_t DelaySourceName[] = u"Source";
constexpr char16_t DelayTriggerName[] = u"TriggerDelay";
constexpr char16_t DelayImpulseName[] = u"ImpulseLength";
// The option word of the source's logic-id value type.
constexpr unsigned int DelaySourceOptions = 2;

}  // namespace

TLogicDelay::TLogicDelay(IBlockObject* parent)
    : TQVObject(parent, 0, false, 2)
    , FProvider(std::make_unique<TLogicProviderID>(this, LogicKind, 1, true, nullptr))
{
    SetClassID(&ClassID_TLogicDelay, TQXMVarParam());
    SetElemName(u"LD");
    AddFixedProperties();
}

TLogicDelay::~TLogicDelay()
{
    // The range was given a pointer to this delay, so it goes while the delay is still whole,
    // before the TQVObject base is destroyed.
    FProvider.reset();
}

std::unique_ptr<IQXMClass> TLogicDelay::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TLogicDelay>(parent);
}

void TLogicDelay::AddFixedProperties()
{
    AddLabelProperty(*this);
    AddProviderProperty(*this, DelayProviderName, *FProvider);
    const tpres& tenths = QVPresentationOrDefault(TQVPresentation::PresTenthSeconds);
    // In tenths of a second the trigger delay spans 0 to 1000 s and the impulse 0.1 to 1000 s; the
    // default of 10 is 1 s. An impulse of zero length lies outside its range.
    const ttyp triggerType(Platform::VT_UI2, DefaultTime, MinTriggerDelay, MaxTriggerDelay);
    const ttyp impulseType(Platform::VT_UI2, DefaultTime, MinImpulseLength, MaxImpulseLength);
    // The register is looked up once, here, and passed on as a parameter of the type; outside a
    // project it is null.
    const ttyp sourceType(
        u"QV5_LOGICID", static_cast<TQVObject*>(this),
        TQXMVarParam(TQXMPropertyData(static_cast<const void*>(LogicIDRegisterOf(*this))),
                     TQXMPropertyData(DelaySourceName), TQXMPropertyData(DelaySourceOptions)));
    struct TRow
    {
        const char16_t* Name;
        const ttyp& Type;
        tstor Storage;
        const tpres& Presentation;
    };
    // The flag's storage is bit 0 of FFlags, one bit wide, which matches FlagAndWithSource (0x01).
    const TRow rows[] = {
        {DelayTriggerName, triggerType, tstorProperty(), tenths},
        {DelayImpulseName, impulseType, tstorProperty(), tenths},
        {DelaySourceName, sourceType, tstorProperty(),
         QVPresentationOrDefault(TQVPresentation::PresLogicID)},
        {u"AndWithSource", ttypUInt8(), tstor(&FFlags, 0, 1), tpresDefault()},
    };
    for (const TRow& row : rows) {
        // Without the project's value types (a class used alone) the property is left out.
        if (row.Type.GetTypeCode() == Platform::VT_EMPTY)
            continue;
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, row.Storage, taccReadWrite(),
                                     row.Presentation);
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
    (void)SetPropValue(DelayTriggerName, DefaultTime);
    (void)SetPropValue(DelayImpulseName, DefaultTime);
}

void TLogicDelay::DoIOObject(TBlockFilter*& filter)
{
    StreamLogicProperties(*this, *filter,
                          {u"Label", DelayProviderName, DelayTriggerName, DelayImpulseName,
                           DelaySourceName, u"AndWithSource"},
                          DelayProviderName, *FProvider);
}

bool TLogicDelay::GetSearchProperties(TObjectsList& list)
{
    list.SetCommaText(u"Label, TriggerDelay, ImpulseLength, Source, AndWithSource");
    return true;
}

bool TLogicDelay::Assign(const IQXMClass& source)
{
    // The const is dropped because CopyPropertyValue takes a non-const object; the other delay is
    // only read. A source of another class gives null and leaves this delay untouched.
    auto* other = const_cast<TLogicDelay*>(dynamic_cast<const TLogicDelay*>(&source));
    if (!other)
        return false;
    CopyPropertyValue(*this, *other, DelaySourceName);
    CopyLabel(*this, *other);
    FFlags = other->FFlags;
    CopyPropertyValue(*this, *other, DelayTriggerName);
    CopyPropertyValue(*this, *other, DelayImpulseName);
    return true;
}

void TLogicDelay::Reset()
{
    // Works on the ids that point at this delay; its own times, source, label and flag keep their
    // values.
    FProvider->RemoveFromLogicIDs();
}

}  // namespace Qvd_ns
