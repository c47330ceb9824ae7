/*
 * Builds the property table of a mixer timer and streams the timer's values. The constructor
 * registers the properties once; some keep their own value, others are laid over the options word
 * or the label. Streaming finds the three logics by name in that table, while the label and the
 * options go to the filter directly. A logic property that construction left out is passed over
 * when streaming.
 */
#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Mixers/MixerTimer.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVPresentations.h>
#include <QXMQVData/Objects/QVSharedTypes.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::int32_t LogicIDParameter = 2;
// These fields divide the low bits of the options word and must not overlap, or setting one
// property would change the other. A word of 11 (binary 1011) reads as mode 3 with stop-at-zero
// set; 6 (binary 0110) reads as mode 6 with it clear.
constexpr std::int16_t TimerModeShift = 0;
constexpr std::uint16_t TimerModeWidth = 3;
constexpr std::int16_t StopAtZeroShift = 3;

}  // namespace

TMixerTimer::TMixerTimer(IBlockObject* parent)
    : TQVXMLObject(parent, 0, false, 0, u"MixerTimer")
{
    SetClassID(&ClassID_TMixerTimer, TQXMVarParam());
    AddFixedProperties();
}

TMixerTimer::~TMixerTimer() = default;

void TMixerTimer::SetDefaults()
{
    TQVXMLObject::SetDefaults();
    // An element appended to the mixer's list takes the next number the list leaves free.
    TakeLowestFreeID(*this, 0);
}

std::unique_ptr<IQXMClass> TMixerTimer::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TMixerTimer>(parent);
}

void TMixerTimer::AddFixedProperties()
{
    // The register is asked for once, here, so the parent must already lie in its project when the
    // timer is built.
    IQVProject* project = GetProject();
    const void* logics = project ? project->GetRegisteredValues(1) : nullptr;
    const auto logicType = [this, logics](const char16_t* role) {
        return ttyp(u"QV5_LOGICID", this,
                    TQXMVarParam(TQXMPropertyData(logics), TQXMPropertyData(role),
                                 TQXMPropertyData(LogicIDParameter)));
    };
    // The typed null picks the ttyp constructor that takes a property manager, not the one that
    // takes a parameter list.
    IQXMPropertyManager* source = nullptr;
    const ttyp modeType(u"QV5_MIXERTIMERMODES", this, source);
    const ttyp startType = logicType(u"Start");
    const ttyp stopType = logicType(u"Stop");
    const ttyp resetType = logicType(u"Reset");
    const ttyp* labelType = GetObjectLabelType();
    auto* label = dynamic_cast<IQXMClass*>(GetLabelValue());
    const tacc& readWrite = taccReadWrite();
    const tpres& plain = tpresDefault();
    struct TRow
    {
        const char16_t* Name;
        const ttyp* Type;
        tstor Storage;
        const tpres& Presentation;
    };
    // The last three rows share one storage word, so a write to "Options" also changes what the
    // two narrower properties return.
    const TRow rows[] = {
        {u"Start", &startType, tstorProperty(),
         QVPresentationOrDefault(TQVPresentation::PresLogicID)},
        {u"Stop", &stopType, tstorProperty(),
         QVPresentationOrDefault(TQVPresentation::PresLogicID)},
        {u"Reset", &resetType, tstorProperty(),
         QVPresentationOrDefault(TQVPresentation::PresLogicID)},
        {u"Label", labelType, tstor(label), plain},
        {u"Options", &ttypUInt32(), tstor(&FOptions, 0, 32), plain},
        {u"TimerMode", &modeType, tstor(&FOptions, TimerModeShift, TimerModeWidth), plain},
        {u"StopAtZero", &ttypUInt32(), tstor(&FOptions, StopAtZeroShift, 1), plain},
    };
    for (const TRow& row : rows) {
        // A type the broker does not know leaves its property out rather than making one
        // without a value.
        if (!row.Type || row.Type->GetTypeCode() == Platform::VT_EMPTY)
            continue;
        // The label row stores into the label object, so without one there is nothing to bind.
        // Comparing the type pointers singles that row out.
        if (row.Type == labelType && !label)
            continue;
        TQXMPropertyInfoTypesEx info(row.Name, *row.Type, row.Storage, readWrite, row.Presentation);
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

void TMixerTimer::StreamProperty(TBlockFilter& filter, Platform::UStringView name)
{
    if (IQXMProperty* property = FindProperty(name, false))
        (void)filter.DoIOProperty(*property);
}

void TMixerTimer::DoIOObject(TBlockFilter*& filter)
{
    // The scope lives until the function returns, so all the entries below belong to the block.
    // The mode and stop-at-zero are not written separately, because "Options" carries their bits.
    const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    StreamProperty(*filter, u"Start");
    StreamProperty(*filter, u"Stop");
    StreamProperty(*filter, u"Reset");
    if (auto* label = dynamic_cast<IBlockValue*>(GetLabelValue()))
        (void)filter->DoIO(u"Label", *label, nullptr);
    (void)filter->DoIO(u"Options", FOptions);
}

}  // namespace Qvd_ns
