/*
 * Holds one selector entry as named properties and fills in the rest of the entry when its left
 * signal is first set. The constructor registers the properties and hooks a callback to
 * "SourceLeft"; that callback sets "SourceRight" and the label through the same property table.
 * Streaming, copying and reading signals also go by property name, so a property left out at
 * construction is skipped or reads as 0.
 */
#include "SelSource.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Logic/OFProperties.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVPresentations.h>
#include <QXMQVData/Objects/QVSharedTypes.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::int32_t AudioIDValues = 2;
constexpr std::uint32_t SourceFormatMono = 0;
constexpr std::uint32_t SourceFormatStereo = 1;

// Gives null when the value holds no object or one of another class, so callers have to test the
// result. The const_cast only serves to call AsObject; the functions here do not change the id
// they get.
TAudioID* AudioIDOf(const TQXMPropertyData& value)
{
    return dynamic_cast<TAudioID*>(const_cast<TQXMPropertyData&>(value).AsObject());
}

}  // namespace

TSelSource::TSelSource(IBlockObject* parent)
    : TQVXMLObject(parent, 0, false, 0, u"TSelSourceItem")
{
    SetClassID(&ClassID_TSelSource, TQXMVarParam());
    SetElemName(u"SELSOURCE");
    AddFixedProperties();
}

TSelSource::~TSelSource() = default;

std::unique_ptr<IQXMClass> TSelSource::Create(IBlockObject* parent, TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TSelSource>(parent);
}

void TSelSource::AddFixedProperties()
{
    // The callback is a static function, so the entry travels as a number. It must be made from a
    // TSelSource pointer, because the callback casts it back to that type; a pointer to one of the
    // bases could hold another address.
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    IQVProject* project = GetProject();
    const void* values = project ? project->GetRegisteredValues(AudioIDValues) : nullptr;
    auto* context = static_cast<TQVObject*>(this);
    const ttyp leftType(u"QV5_AUDIOID", context,
                        TQXMVarParam(TQXMPropertyData(values), TQXMPropertyData(u"Source Left"),
                                     TQXMPropertyData(255u)));
    const ttyp rightType(u"QV5_AUDIOID", context,
                         TQXMVarParam(TQXMPropertyData(values), TQXMPropertyData(u"Source Right"),
                                      TQXMPropertyData(1u)));
    const ttyp onOff(u"ONOFF", context, static_cast<IQXMPropertyManager*>(nullptr));
    const tpres& audioText = QVPresentationOrDefault(TQVPresentation::PresAudioID);
    // Only the left signal gets this descriptor. The right one uses plain read-write access, so
    // that setting it does not start a completion of its own.
    const tacc leftAccess(nullptr, 0, &TSelSource::OnSourceLeftChanged, self);
    struct TRow
    {
        const char16_t* Name;
        const ttyp& Type;
        tstor Storage;
        const tacc& Access;
        const tpres& Presentation;
    };
    const TRow rows[] = {
        {u"Label", GetObjectLabelTypeOrPlain(), tstor(dynamic_cast<IQXMClass*>(GetLabelValue())),
         taccReadWrite(), tpresDefault()},
        {u"SourceLeft", leftType, tstorProperty(), leftAccess, audioText},
        {u"SourceRight", rightType, tstorProperty(), taccReadWrite(), audioText},
        {u"Pagebreak", onOff, tstor(&FFlags, 0, 1), taccReadWrite(), tpresDefault()},
    };
    // "Pagebreak" is bit 0 of FFlags, the bit that PagebreakBit names, so the two have to change
    // together.
    for (const TRow& row : rows) {
        // Without the project's value types (a class used alone) the property is left out.
        if (row.Type.GetTypeCode() == Platform::VT_EMPTY)
            continue;
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, row.Storage, row.Access, row.Presentation);
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

void TSelSource::DoIOObject(TBlockFilter*& filter)
{
    // Streams the named properties in the order given and passes over those that were not
    // registered.
    const auto stream = [this, &filter](std::initializer_list<const char16_t*> names) {
        for (const char16_t* name : names)
            if (IQXMProperty* property = FindProperty(name, false))
                (void)filter->DoIOProperty(*property);
    };
    // An undo record or a copy holds current data.
    if (HasValuesBlock(*filter, ValuesBlockVersion)) {
        // The scope object keeps the block open until the return, so all four values lie inside
        // it.
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        stream({u"Label", u"SourceLeft", u"SourceRight", u"Pagebreak"});
        return;
    }
    // In the older form the values stand directly in the entry, without a block. No page break is
    // streamed there, so FFlags keeps the value it had.
    stream({u"Label", u"SourceLeft", u"SourceRight"});
}

void TSelSource::OnSourceLeftChanged(std::uintptr_t self,
                                     IQXMProperty* /*property*/,
                                     const TQXMPropertyData& oldValue,
                                     const TQXMPropertyData& newValue,
                                     std::int32_t /*phase*/)
{
    // Turns the number registered in AddFixedProperties back into the entry and hands the change
    // on to it.
    reinterpret_cast<TSelSource*>(self)->SourceLeftChanged(oldValue, newValue);
}

// Runs when the left signal changes, and acts only on a step from no signal to a real one. Going
// from 0 to A completes the entry and going from A to B leaves the rest alone, but clearing A to 0
// and then setting B completes it again.
void TSelSource::SourceLeftChanged(const TQXMPropertyData& oldValue,
                                   const TQXMPropertyData& newValue)
{
    TAudioID* signal = AudioIDOf(newValue);
    const TAudioID* previous = AudioIDOf(oldValue);
    // Only the first setting completes the entry.
    if (!signal || signal->GetValue() == 0 || (previous && previous->GetValue() != 0))
        return;
    // A stereo signal at subchannel 0 puts its subchannel 1 on the right, and a mono signal goes
    // to both sides. In other cases, such as a stereo signal already at subchannel 1, the right
    // side stays as it is.
    if (signal->GetFormat() == SourceFormatStereo && signal->GetSubChannel() == 0) {
        // The subchannel is changed on a copy, because the object behind the pointer is the new
        // left value itself.
        TAudioID right(*signal);
        right.SetSubChannel(1);
        (void)SetPropValue(u"SourceRight", static_cast<IQXMClass*>(&right));
    } else if (signal->GetFormat() == SourceFormatMono) {
        (void)SetPropValue(u"SourceRight", static_cast<IQXMClass*>(signal));
    }
    const TBBaseStringIntf* label = GetLabelValue();
    // Only an empty label is filled, so text that was entered before is kept.
    if (label && label->GetText().empty())
        (void)SetLabel(signal->GetPairText(true, false, false));
}

// A property that was left out, a value that is no audio id and an id of 0 all give 0, so a caller
// cannot tell them apart.
std::uint32_t TSelSource::GetSignal(const char16_t* name)
{
    TQXMPropertyData value;
    if (!GetPropertyValue(name, value))
        return 0;
    const TAudioID* signal = AudioIDOf(value);
    return signal ? signal->GetValue() : 0;
}

bool TSelSource::Assign(const IQXMClass& source)
{
    // The const_cast is there for GetPropertyValue; the source is only read.
    auto* other = const_cast<TSelSource*>(dynamic_cast<const TSelSource*>(&source));
    if (!other)
        return false;
    // "SourceRight" comes after "SourceLeft", so that a right signal filled in by the left one's
    // callback gives way to the source's own. Properties the source lacks are skipped and keep
    // their present value here.
    for (const char16_t* name : {u"Label", u"SourceLeft", u"SourceRight"}) {
        TQXMPropertyData value;
        if (other->GetPropertyValue(name, value))
            (void)SetPropertyValue(name, value);
    }
    return true;
}

Platform::UString TSelSource::GetInfoText() const
{
    // The direct parent is the vector of entries, and the list stands one level above it. With a
    // list text of "Sel 3" and the label "Mic" the result is "Sel 3.Mic"; without a list it is
    // ".Mic".
    IBlockObject* sources = GetParent();
    auto* list = sources ? dynamic_cast<TQVObject*>(sources->GetParent()) : nullptr;
    Platform::UString text = list ? list->GetInfoText() : Platform::UString();
    text += u".";
    if (const TBBaseStringIntf* label = GetLabelValue())
        text += label->GetText();
    return text;
}

}  // namespace Qvd_ns
