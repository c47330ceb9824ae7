/*
 * Builds the object that points at one logic signal for the mixer's snapshots, held as a logic id
 * property next to its label. Construction adds both properties; storing, copying and the link
 * check then work on them by name. The source property is missing when the project offers no logic
 * id value type, so storing looks it up anew and goes on without it. The link check narrows the
 * base class's rule: it first refuses unsuitable kinds of signal, and then the base class decides.
 */
#include "SnapshotLogic.h"

#include "LogicAddressObject.h"

#include <Platform/Base/VarType.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVPresentations.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr char16_t SnapshotSourceName[] = u"SourceID";
// The option word of the source's logic-id value type.
constexpr unsigned int SnapshotSourceOptions = 2;

// The logic source types a snapshot may store.
constexpr std::uint32_t SourceUnassigned = 0;
constexpr std::uint32_t SourceKey = 1;
constexpr std::uint32_t SourceChannelFct = 4;
constexpr std::uint32_t SourceFaderFct = 8;
constexpr std::uint32_t SourceChannelFct2 = 23;

}  // namespace

TSnapshotLogic::TSnapshotLogic(IBlockObject* parent)
    : TQVXMLObject(parent, 0, false, 0, u"TSnapshotLogic")
{
    SetClassID(&ClassID_TSnapshotLogic, TQXMVarParam());
    AddFixedProperties();
}

TSnapshotLogic::~TSnapshotLogic() = default;

void TSnapshotLogic::SetDefaults()
{
    // The base defaults run first, so the number taken after them is the one that stays.
    TQVXMLObject::SetDefaults();
    // An element appended to the mixer's list takes the next number the list leaves free.
    TakeLowestFreeID(*this, 0);
}

std::unique_ptr<IQXMClass> TSnapshotLogic::Create(IBlockObject* parent,
                                                  TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TSnapshotLogic>(parent);
}

void TSnapshotLogic::AddFixedProperties()
{
    // The label comes before the early return below, so an object without the project's value
    // types still has one.
    AddLabelProperty(*this);
    const ttyp sourceType(
        u"QV5_LOGICID", static_cast<TQVObject*>(this),
        TQXMVarParam(TQXMPropertyData(static_cast<const void*>(LogicIDRegisterOf(*this))),
                     TQXMPropertyData(u"Source"), TQXMPropertyData(SnapshotSourceOptions)));
    // Without the project's value types (a class used alone) the property is left out.
    if (sourceType.GetTypeCode() == Platform::VT_EMPTY)
        return;
    // Storing and copying find the property by this same name; under another one, storing would
    // silently skip the source.
    TQXMPropertyInfoTypesEx info(SnapshotSourceName, sourceType, tstorProperty(), taccReadWrite(),
                                 QVPresentationOrDefault(TQVPresentation::PresLogicID));
    (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
}

void TSnapshotLogic::DoIOObject(TBlockFilter*& filter)
{
    const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    // The lookup gives null when the property was left out at construction; the label is still
    // read or written then.
    if (IQXMProperty* source = FindProperty(SnapshotSourceName, false))
        (void)filter->DoIOProperty(*source);
    if (auto* label = dynamic_cast<IBlockValue*>(GetLabelValue()))
        (void)filter->DoIO(u"ObjectLabel", *label, nullptr);
}

bool TSnapshotLogic::Assign(const IQXMClass& source)
{
    auto* other = const_cast<TSnapshotLogic*>(dynamic_cast<const TSnapshotLogic*>(&source));
    if (!other)
        return false;
    // Source and label are all that is taken over; the object keeps its own number in its list.
    CopyPropertyValue(*this, *other, SnapshotSourceName);
    CopyLabel(*this, *other);
    return true;
}

// A true result needs both checks. A fader function, type 8, goes straight on to the base rule; a
// key, type 1, must pass the test of its function first; a type such as 5 is refused here.
bool TSnapshotLogic::CheckSourceLink(const ISourceIDValue* id,
                                     const ISourceCandidate* candidate,
                                     const void* record)
{
    const auto* logic = dynamic_cast<const TLogicID*>(candidate);
    if (!logic)
        return false;
    switch (logic->GetSourceType()) {
    case SourceUnassigned:
    case SourceChannelFct:
    case SourceFaderFct:
    case SourceChannelFct2:
        break;
    case SourceKey: {
        const auto* key = dynamic_cast<const IKey*>(logic->GetProvidingObject());
        // A key source whose providing object is no key at all is refused like a key with another
        // function.
        if (!key || !key->IsFunctionClass(u"UserDefined"))
            return false;
        break;
    }
    default:
        return false;
    }
    return TQVXMLObject::CheckSourceLink(id, candidate, record);
}

}  // namespace Qvd_ns
