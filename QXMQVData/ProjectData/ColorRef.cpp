/*
 * Packs a colour id and a flash flag into one byte and offers that byte as three overlapping
 * properties. Construction registers the properties, lets a class parameter set the colour, then
 * refreshes the property values. Copies and assignments write the whole byte through the property
 * set, while a stream read fills it directly and refreshes afterwards.
 */
#include "ColorRef.h"

#include <HWDB/XMLParser/Evaluator/StringParser.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Expressions/Parser.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvd_ns {

using namespace Bo_ns;

// The walk starts at the parent, so a reference, itself a project object, is not returned as its
// own owner. Blocks in between that are not project objects are passed over.
IQVObject* ColorRefOwner(IColorRef& reference)
{
    IQVObject* self = reference.AsQVO();
    for (IBlockObject* parent = self ? self->AsBO()->GetParent() : nullptr; parent;
         parent = parent->GetParent()) {
        if (auto* owner = dynamic_cast<IQVObject*>(parent))
            return owner;
    }
    return nullptr;
}

TColorRef::TColorRef(IBlockObject* parent, TQXMClassInfo* classInfo)
    : TQVObject(parent, classInfo)
{
    SetBlockOption(1);
    // The properties must exist before the class parameter is applied: a text with ":" is
    // evaluated against them, and adding them later would put the byte back to its default.
    AddFixedProperties();
    const TQXMClassInfo* info = GetClassInfo();
    if (info && info->GetParamCount() >= 2 && info->GetParams()[1].AsWideText() != nullptr)
        ApplyClassParameter(info->GetParams()[1].ToString());
    // The index's reference object carries the id that the byte holds.
    RefreshValues();
}

TColorRef::~TColorRef() = default;

std::unique_ptr<IQXMClass> TColorRef::Create(IBlockObject* parent, TQXMClassInfo** classInfo)
{
    return std::make_unique<TColorRef>(
        parent, ClassInfoOrNew(classInfo ? *classInfo : nullptr, &ClassID_TColorRef));
}

void TColorRef::AddFixedProperties()
{
    IQXMPropertyManager* source = nullptr;
    const ttyp indexType(u"QV5_COLORCODE", this, source);
    const ttyp onOff(u"ONOFF", this, source);
    // A property on the byte starts it at its type's default.
    const ttyp dataType(Platform::VT_UI1, DefaultData, std::uint8_t{0}, std::uint8_t{255});
    // The callback is static, so the object travels as an integer and is cast back in
    // IndexChanged.
    const tacc indexAccess(nullptr, 0, &TColorRef::IndexChanged,
                           reinterpret_cast<std::uintptr_t>(this));
    struct TRow
    {
        const char16_t* Name;
        const ttyp& Type;
        tstor Storage;
        const tacc& Access;
    };
    // All three rows look at the same byte: 0x8F reads as data 143, index 15 and flash 1.
    const TRow rows[] = {
        {u"__color_data", dataType, tstor(&FData, 0, 8), taccReadWrite()},
        {u"__color_idx", indexType, tstor(&FData, 0, 7), indexAccess},
        {u"flash", onOff, tstor(&FData, 7, 1), taccReadWrite()},
    };
    for (const TRow& row : rows) {
        // Without the project's value types only the whole byte is offered.
        if (row.Type.GetTypeCode() == Platform::VT_EMPTY)
            continue;
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, row.Storage, row.Access, tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

void TColorRef::ApplyClassParameter(const Platform::UString& text)
{
    if (text.find(u':') != Platform::UString::npos) {
        (void)Qxmparser::ParseAndEvaluateText(text, static_cast<TQVObject*>(this));
        return;
    }
    if (text.empty())
        return;
    // A text the evaluator cannot read keeps the default colour; the byte keeps the low bits
    // of a larger value.
    const std::int32_t value =
        Hwinfo_ns::ParseExpression(static_cast<TQVObject*>(this), text, u"", 0);
    // For example 143 (0x8F) gives colour 15 flashing, while 271 (0x10F) loses its ninth bit and
    // gives plain 15.
    if (value != Hwinfo_ns::UndefinedValue)
        FData = static_cast<std::uint8_t>(value & 0xFF);
}

std::unique_ptr<IQXMClass> TColorRef::Clone() const
{
    // The copy adopts its own class info.
    auto info = std::make_unique<TQXMClassInfo>(*GetClassInfo());
    TQXMClassInfo* given = info.get();
    std::unique_ptr<IQXMClass> copy = TQXMClassBroker::GetInstance().CreateObject(
        &ClassID_TColorRef, const_cast<TColorRef*>(this)->GetParent(), &given, false);
    // The copy owns the info only if it reports this very pointer; then the local owner must let
    // go, or the info would be freed twice. Otherwise it is freed here.
    if (copy && copy->GetClassInfo() == info.get())
        (void)info.release();
    // The constructor took its colour from the class parameter, which may differ from the present
    // one, so the byte is written afterwards.
    if (auto* reference = dynamic_cast<TColorRef*>(copy.get()))
        (void)reference->SetPropValue(u"__color_data", FData);
    return copy;
}

bool TColorRef::Assign(const IQXMClass& source)
{
    return AssignFrom(source);
}

bool TColorRef::AssignFrom(const IQXMClass& source)
{
    auto* other = dynamic_cast<TColorRef*>(const_cast<IQXMClass*>(&source));
    // A source of another class, or the object itself, changes nothing and still counts as
    // success.
    if (other && other != this)
        (void)SetPropValue(u"__color_data", other->FData);
    return true;
}

void TColorRef::DoIOObject(TBlockFilter*& filter)
{
    (void)filter->DoIO(u"Data", FData);
    // The read filled the byte without going through the properties, so their values are brought
    // in line here.
    if (filter->GetIOState() == ioRead)
        RefreshValues();
}

bool TColorRef::GetSearchProperties(TObjectsList& list)
{
    list.SetCommaText(u"__Color_idx, flash");
    return true;
}

void TColorRef::IndexChanged(std::uintptr_t self,
                             IQXMProperty* property,
                             const TQXMPropertyData& /*oldValue*/,
                             const TQXMPropertyData& /*newValue*/,
                             std::int32_t phase)
{
    reinterpret_cast<TColorRef*>(self)->OnColorIndexChange(property, phase);
}

void TColorRef::OnColorIndexChange(IQXMProperty* property, std::int32_t phase)
{
    if (phase != 2)
        return;
    // The search begins at the parent, so the reference's own property set is not the one asked.
    // Without a manager, or with one that declines, the change goes no further.
    TQXMPropertyManager* owner = TQXMPropertyManager::FindParentManager(GetParent());
    if (owner && owner->WantsChildPropertyChange(property))
        owner->ChildPropertyChanged(property, 1);
}

}  // namespace Qvd_ns
