/*
 * Implements a TFT view element as a set of values chosen at run time by its element type. The
 * type reference in "ElemType" picks the XML class, the class decides which named properties
 * exist, and most getters look a property up by name and fall back when the class lacks it. Key,
 * logic range and encoder range are therefore not members but property values, which the carrier
 * and provider interfaces hand out. View, scheme and id register are found by walking up the
 * parents: the control lies in a vector, and the vector lies in the view. The id provider is the
 * main state held outside the properties.
 */
#include "TFTControl.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Text/Format.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Values/HexNum.h>
#include <QXMQVData/IdTypes/ConverterOwners.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyFunctionCheck.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/Tft/TFTView.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t TFTElementsSchemeNumber = 45;
constexpr char16_t ClassPropertyName[] = u"ElemType";
constexpr char16_t LabelName[] = u"Label";
constexpr char16_t UndefinedDefine[] = u"ID_UNDEFINED";
constexpr std::int32_t PixelsPerRasterUnit = 5;

// Looks two levels up, since the direct parent is the control vector and the view is that vector's
// parent. Gives null when there is no parent or the grandparent provides no item id.
IItemIDProvider* ParentProviderOf(IBlockObject* parent)
{
    auto* view = dynamic_cast<IItemIDProviding*>(parent ? parent->GetParent() : nullptr);
    return view ? view->GetItemIDProvider() : nullptr;
}

// A control lies in its view's control vector, which is no project object itself: the
// register is found through the view then, or the control's id would never be registered.
IItemRegister* RegisterOf(IBlockObject* parent)
{
    auto* object = dynamic_cast<IQVObject*>(parent);
    if (!object && parent)
        object = dynamic_cast<IQVObject*>(parent->GetParent());
    // A control whose parents belong to no project gets a null register.
    IQVProject* project = object ? object->GetProject() : nullptr;
    return project ? project->AsIR() : nullptr;
}

}  // namespace

// The helpers work on the parent argument alone, so they can run in the initializer list. The
// vector itself serves as the id space if it implements that interface; otherwise the provider
// gets null there.
TTFTControl::TTFTControl(IBlockObject* parent)
    : TQVXMLObject(parent, 0, false, 0, GenericClassName)
    , FIDProvider(std::make_unique<TItemIDProvider>(this,
                                                    ParentProviderOf(parent),
                                                    RegisterOf(parent),
                                                    GetIDScheme(TFTElementsSchemeNumber),
                                                    dynamic_cast<IIDSpace*>(parent)))
{
    SetClassID(&ClassID_TTFTControl, TQXMVarParam());
    AddFixedProperties();
    SetElemName(u"TFTCONTROL");
    // Activation comes last, once class id, fixed properties and element name are set.
    FIDProvider->Activate();
}

// Deletes the value groups by the names in the class definition. This has to happen in this body:
// once it ends, the members and the overrides of this class are gone, and only the base parts
// remain.
TTFTControl::~TTFTControl()
{
    // The ranges among the values leave their lists through the control, which must still
    // be whole then.
    if (const TXMLClassDef* definition = GetClassDef())
        for (const auto& [id, group] : definition->Groups)
            (void)DeleteGroup(group.Name);
    FDisplayRect.reset();
    // The id provider goes after the groups, so GetItemIDProvider still answers while their values
    // are being deleted.
    FIDProvider.reset();
}

std::unique_ptr<IQXMClass> TTFTControl::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TTFTControl>(parent);
}

// Registers values that are computed on each read instead of being stored. They exist for every
// element type, whatever the XML class defines.
void TTFTControl::AddFixedProperties()
{
    // The address is stored as a plain integer, so the read functions must cast it back to exactly
    // TTFTControl. With several base classes, a cast to one of the others would point to the wrong
    // place in the object.
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    struct TRow
    {
        const char16_t* Name;
        const ttyp& Type;
        taccfct::TFunction Read;
    };
    const TRow rows[] = {
        {u"TypeString", ttypString32767(), &TTFTControl::ReadTypeString},
        {u"SizeInfo", ttypString32767(), &TTFTControl::ReadSizeInfo},
        {u"PPMSourcetype", ttypInt32(), &TTFTControl::ReadPPMSourceType},
    };
    for (const TRow& row : rows) {
        const tacc access(row.Read, self, TQXMVarParam(), nullptr, 0, TQXMVarParam());
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, tstorProperty(), access, tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

// Static because the access descriptor takes a plain function; self is the address
// AddFixedProperties handed over. The text is built anew at each call, so it follows changes of
// type and id.
bool TTFTControl::ReadTypeString(std::uintptr_t self,
                                 TQXMPropertyData& value,
                                 const TQXMVarParam& /*params*/)
{
    value = TQXMPropertyData(reinterpret_cast<const TTFTControl*>(self)->TypeString());
    return true;
}

bool TTFTControl::ReadSizeInfo(std::uintptr_t self,
                               TQXMPropertyData& value,
                               const TQXMVarParam& /*params*/)
{
    value = TQXMPropertyData(reinterpret_cast<const TTFTControl*>(self)->SizeInfo());
    return true;
}

bool TTFTControl::ReadPPMSourceType(std::uintptr_t self,
                                    TQXMPropertyData& value,
                                    const TQXMVarParam& /*params*/)
{
    value = TQXMPropertyData(reinterpret_cast<const TTFTControl*>(self)->PPMSourceType());
    return true;
}

// Joins the type's name and the block id, such as "Button (ID12)" for a type named Button. Without
// type data the name part is empty, which leaves " (ID12)".
Platform::UString TTFTControl::TypeString() const
{
    return Platform::Format(u"%s (ID%u)", TypeText(u"Name"), static_cast<unsigned>(GetID()));
}

Platform::UString TTFTControl::SizeInfo() const
{
    const TTFTPoint position = GetPosition();
    const TTFTSize size = GetSize();
    Platform::UString text = Platform::Format(u"Position: %d x %d, Size: %d x %d", position.X,
                                              position.Y, size.Width, size.Height);
    // Only a picture also shows its size in pixels, at 5 per raster cell: a size of 20 x 10 cells
    // adds "(100 x 50 px)".
    if (GetElemType() == TypePicture)
        text += Platform::Format(u"(%u x %u px)",
                                 static_cast<unsigned>(size.Width * PixelsPerRasterUnit),
                                 static_cast<unsigned>(size.Height * PixelsPerRasterUnit));
    return text;
}

// Answers 0 for an element that is no meter, or whose "leveldetect" reference leads to no object
// with a "Mode". Otherwise mode 2 gives 2 and every other mode gives 1.
std::int32_t TTFTControl::PPMSourceType() const
{
    const std::uint32_t type = GetElemType();
    if (type != TypePPM && type != TypeLoudnessMeter && type != TypePPM51)
        return 0;
    auto* self = const_cast<TTFTControl*>(this);
    auto* reference = self->GetPropValue<IItemIDRefBase>(u"leveldetect");
    IItemIDProvider* item = reference ? reference->GetProvider(nullptr) : nullptr;
    auto* detector = dynamic_cast<IQXMPropertyManager*>(item ? item->GetOwner() : nullptr);
    if (!detector || !detector->HasProperty(u"Mode", false))
        return 0;
    return detector->GetPropValue<std::int32_t>(u"Mode", false) == 2 ? 2 : 1;
}

// The base call must come first: it reads the type and the properties that the conversion below
// depends on.
void TTFTControl::DoIOObject(TBlockFilter*& filter)
{
    TQVXMLObject::DoIOObject(filter);
    if (GetElemType() != TypeUpDown || !ReadsDataBelow(filter, DataVersion7_99_0_0))
        return;
    // Before 7.99 an up/down element kept its encoder address where the fader selection is;
    // it goes into the range's word as a read would have put it there.
    auto* address = dynamic_cast<THexWord*>(FindPotProvider());
    // Without a range that is a hex word there is nowhere to put the address, so the old value
    // stays in "PFaderSel".
    if (!address)
        return;
    (void)address->SetValue(static_cast<std::uint16_t>(Number(u"PFaderSel", 0)));
    (void)WriteWord(u"PFaderSel", NoFaderSelection);
}

// Falls back to the object's own label both when the class has no "Label" and when the property
// yields no string object.
TBBaseStringIntf* TTFTControl::GetLabelValue() const
{
    auto* self = const_cast<TTFTControl*>(this);
    if (self->HasProperty(LabelName, false))
        if (auto* label = self->GetPropValue<TBBaseStringIntf>(LabelName))
            return label;
    return TQVObject::GetLabelValue();
}

bool TTFTControl::SetLabel(Platform::UStringView label)
{
    if (!Has(LabelName))
        return TQVObject::SetLabel(label);
    // The undo step is saved before the write, while the old label is still in place.
    if (IUndoManager* undo = GetUndoManager())
        undo->SaveObject(this, u"Set", u"Label", label);
    return SetPropValue(LabelName, Platform::UString(label)) == 1;
}

// GetName is asked only when the label text is empty. An unlabelled button thus shows its key's
// text, and another element the default label of its type.
Platform::UString TTFTControl::GetLabel() const
{
    const Platform::UString text = GetLabelValue()->GetAsText();
    return text.empty() ? GetName() : text;
}

// A button never looks at its own label here: with a key it answers the key's label text, without
// one "Key 12" for block id 12. This does not call GetLabel, which itself falls back to this
// method.
Platform::UString TTFTControl::GetName() const
{
    if (GetElemType() == TypeButton) {
        auto* self = const_cast<TTFTControl*>(this);
        if (IKey* key = self->GetKey())
            return key->GetKeyLabelText();
        return Platform::Format(u"Key %d", static_cast<std::int32_t>(GetID()));
    }
    Platform::UString text = GetLabelValue()->GetAsText();
    if (text.empty())
        text = TypeText(u"DefaultLabel");
    return text;
}

// The view's label is empty when no view is found, so the text then starts with the dot, as in
// ".Talk".
Platform::UString TTFTControl::GetInfoText() const
{
    auto* self = const_cast<TTFTControl*>(this);
    ITFTView* view = self->GetView();
    const TQXMEditObject* viewObject =
        view && view->AsQVO() ? view->AsQVO()->AsEditObject() : nullptr;
    const Platform::UString viewLabel = viewObject ? viewObject->GetLabel() : Platform::UString();
    return viewLabel + u"." + GetLabel();
}

// Turns the type number into a class name through the hardware database. The generic name is set
// beforehand and is replaced only by a usable define, so a missing database, an empty text or
// "ID_UNDEFINED" all end in the generic class.
void TTFTControl::ReapplyClass()
{
    Platform::UString name = GenericClassName;
    if (Has(GetClassPropertyName())) {
        IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
        const Platform::UString defined =
            database ? database->GetDefineText(ElemTypeGroup, GetElemType()) : Platform::UString();
        // A type the database does not define keeps the generic class.
        if (!defined.empty() && defined != UndefinedDefine)
            name = defined;
    }
    (void)SetClassName(name);
}

bool TTFTControl::Has(Platform::UStringView name) const
{
    return const_cast<TTFTControl*>(this)->HasProperty(name, false);
}

// The fallback stands for a missing property only; a property that holds 0 answers 0.
std::int32_t TTFTControl::Number(Platform::UStringView name, std::int32_t fallback) const
{
    if (!Has(name))
        return fallback;
    return const_cast<TTFTControl*>(this)->GetPropValue<std::int32_t>(name, false);
}

// False covers two cases: the class lacks the property, or the write did not answer 1.
bool TTFTControl::WriteByte(Platform::UStringView name, std::uint8_t value)
{
    return Has(name) && SetPropValue(name, value) == 1;
}

bool TTFTControl::WriteWord(Platform::UStringView name, std::uint16_t value)
{
    return Has(name) && SetPropValue(name, value) == 1;
}

// True only during a read. A version word of 0 does not count as older data, so conversions that
// ask here are skipped for it.
bool TTFTControl::ReadsBelow(std::uint32_t version) const
{
    TBlockFilter* filter = GetFilter();
    if (!filter || filter->GetIOState() != ioRead)
        return false;
    const std::uint32_t read = filter->GetVersion().Values[bfvFileVersionRead];
    return read != 0 && read < version;
}

// Follows the "ElemType" reference to its provider and on to the item that owns it. A break at any
// step gives null, so TypeNumber and TypeText must allow for a type without data.
IQVObject* TTFTControl::GetTypeInfo()
{
    if (!Has(ClassPropertyName))
        return nullptr;
    auto* reference = GetPropValue<IItemIDRefBase>(ClassPropertyName);
    IItemIDProvider* item = reference ? reference->GetProvider(nullptr) : nullptr;
    return dynamic_cast<IQVObject*>(item ? item->GetOwner() : nullptr);
}

// An empty result means that the type states no such number, which keeps it apart from a stated 0.
std::optional<std::int32_t> TTFTControl::TypeNumber(Platform::UStringView name) const
{
    IQVObject* type = const_cast<TTFTControl*>(this)->GetTypeInfo();
    TQXMPropertyManager* values = type ? type->AsPropertyManager() : nullptr;
    if (!values || !values->HasProperty(name, false))
        return std::nullopt;
    return values->GetPropValue<std::int32_t>(name, false);
}

Platform::UString TTFTControl::TypeText(Platform::UStringView name) const
{
    IQVObject* type = const_cast<TTFTControl*>(this)->GetTypeInfo();
    TQXMPropertyManager* values = type ? type->AsPropertyManager() : nullptr;
    if (!values || !values->HasProperty(name, false))
        return {};
    return values->GetPropertyText(name, nullptr, u"");
}

// A negative answer from the write is a failure. The type is then read back and compared, so
// writing the type the control already has also answers false.
bool TTFTControl::SetElemType(std::uint16_t type)
{
    const std::uint32_t before = GetElemType();
    if (SetPropertyValue(ClassPropertyName, TQXMPropertyData(static_cast<std::int32_t>(type))) < 0)
        return false;
    return GetElemType() != before;
}

// Takes the id from the reference itself, not from the item it refers to. The type number is
// therefore available even when GetTypeInfo finds no item.
std::uint32_t TTFTControl::GetElemType() const
{
    if (!Has(ClassPropertyName))
        return TypeGeneric;
    auto* reference =
        const_cast<TTFTControl*>(this)->GetPropValue<IItemIDRefBase>(ClassPropertyName);
    return reference ? reference->GetID() : TypeGeneric;
}

// Both conditions matter: the type must be a button, and its current class must actually have
// "KeyData". Callers have to expect null even on a button.
IKey* TTFTControl::GetKey()
{
    if (GetElemType() != TypeButton || !Has(u"KeyData"))
        return nullptr;
    return GetPropValue<TKey>(u"KeyData");
}

std::int32_t TTFTControl::GetColorIndex(Platform::UStringView name)
{
    // The index lies in a companion property named after the colour: "textcolor" is looked up as
    // "textcolor.__color_idx".
    const Platform::UString indexName = Platform::UString(name) + u".__color_idx";
    return Number(indexName, 1);
}

// The parent is the vector, so the view is one level further up. A control outside a view's vector
// gets null, which the callers here check.
ITFTView* TTFTControl::GetView()
{
    IBlockObject* vector = GetParent();
    return dynamic_cast<ITFTView*>(vector ? vector->GetParent() : nullptr);
}

IBlockObject* TTFTControl::GetScheme()
{
    ITFTView* view = GetView();
    return view ? view->GetScheme() : nullptr;
}

// A result of 0 can mean a view of type 0 or no view at all.
std::uint32_t TTFTControl::ViewTypeValue() const
{
    ITFTView* view = const_cast<TTFTControl*>(this)->GetView();
    IQVObject* object = view ? view->AsQVO() : nullptr;
    return object ? object->GetItemIDValue(u"viewtype") : 0;
}

// Counts from the end of the vector: of 5 controls the first answers 5 and the last 1. A control
// on a view therefore never answers 0, which is left for one without a view.
std::int32_t TTFTControl::GetStackIndex()
{
    ITFTView* view = GetView();
    if (!view)
        return 0;
    const TQVObjectVec& controls = view->GetControls();
    return static_cast<std::int32_t>(controls.Size()) - controls.GetIndexOf(this);
}

// Keeps the rectangle beside the stored position and size, without writing any property. Each call
// replaces the one before, until ClearDisplayRect drops it.
void TTFTControl::SetDisplayRect(std::int32_t left,
                                 std::int32_t top,
                                 std::int32_t right,
                                 std::int32_t bottom)
{
    FDisplayRect = TTFTRect{left, top, right, bottom};
}

void TTFTControl::ClearDisplayRect()
{
    FDisplayRect.reset();
}

// Goes by the property alone and does not check the element type.
ILogicProviderID* TTFTControl::FindLogicProvider() const
{
    if (!Has(u"LPID"))
        return nullptr;
    return const_cast<TTFTControl*>(this)->GetPropValue<TLogicProviderID>(u"LPID");
}

IPotProviderID* TTFTControl::FindPotProvider() const
{
    if (!Has(u"PotProviderID"))
        return nullptr;
    return const_cast<TTFTControl*>(this)->GetPropValue<TPotProviderID>(u"PotProviderID");
}

IPotProviderID* TTFTControl::GetPotProvider()
{
    return FindPotProvider();
}

std::uint32_t TTFTControl::GetEncoderType() const
{
    const IPotProviderID* provider = FindPotProvider();
    return provider ? provider->GetKind() : 0;
}

// The count depends on the type, while GetPotProvider depends on the property. A caller must still
// check for null when the count is 1.
std::uint32_t TTFTControl::GetPotProviderCount(std::int32_t /*selector*/)
{
    return GetElemType() == TypeUpDown ? 1 : 0;
}

// Index and selector are ignored, since there is at most one range to hand out.
IPotProviderID* TTFTControl::GetPotProvider(std::uint32_t /*index*/, std::int32_t /*selector*/)
{
    return FindPotProvider();
}

// GetKeyCount answers with this number too, so a button counts as one key by its type alone, even
// while GetKey gives null.
std::int32_t TTFTControl::GetLogicProviderCount(bool /*flag*/)
{
    return GetElemType() == TypeButton ? 1 : 0;
}

ILogicProviderID* TTFTControl::GetLogicProvider(std::int32_t /*index*/, bool /*flag*/)
{
    return FindLogicProvider();
}

// The control keeps ownership; the pointer must not be used after the control is destroyed.
IItemIDProvider* TTFTControl::GetItemIDProvider()
{
    return FIDProvider.get();
}

// Changes the key: it sets the key's block id to 4. The answer is 1 when that call succeeds and 0
// when it fails or there is no key; it is not an address.
std::uint32_t TTFTControl::GetKeysLogicAddress()
{
    auto* key = dynamic_cast<IBlockObject*>(GetKey());
    return key && key->SetID(4, 0) ? 1 : 0;
}

std::int32_t TTFTControl::IndexOfKey(const IKey* key)
{
    const IKey* own = GetKey();
    // Testing the own key first makes a null argument answer -1 on a control without a key, where
    // two null pointers would otherwise compare equal.
    return own && key == own ? 0 : -1;
}

// The order of the tests decides: key number 0 is refused even for function 0, while function 0 is
// accepted for any other number without a key being needed. Only a real function is checked
// against the key.
bool TTFTControl::CanKeyTakeFunction(std::uint32_t number, std::uint16_t functionID)
{
    if (number == 0)
        return false;
    if (functionID == 0)
        return true;
    IKey* key = GetKey();
    return key && CanKeyRunFunction(functionID, *this, *key);
}

// View type 0 gives mode 2. A control without a view reads as type 0 as well and so gets the same
// mode.
std::int32_t TTFTControl::GetKeyLogicMode()
{
    return ViewTypeValue() == 0 ? 2 : 1;
}

// Uses the control's block id and ignores both arguments: on a view labelled "Main", the control
// with id 12 gives "Main.Key 12". Unlike GetInfoText, it leaves out the label of the control.
Platform::UString TTFTControl::GetKeyName(IKey& /*key*/, std::int32_t /*layer*/)
{
    ITFTView* view = GetView();
    const TQXMEditObject* viewObject =
        view && view->AsQVO() ? view->AsQVO()->AsEditObject() : nullptr;
    const Platform::UString viewLabel = viewObject ? viewObject->GetLabel() : Platform::UString();
    return Platform::Format(u"%s.Key %d", viewLabel, static_cast<std::int32_t>(GetID()));
}

}  // namespace Qvd_ns
