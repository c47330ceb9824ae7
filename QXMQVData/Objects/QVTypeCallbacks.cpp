/*
 * Fills the class parameters from which property values are constructed. The callbacks gather data
 * from the type definition, the owning object and the attributes, then replace the whole parameter
 * list through SetClassParams. Position alone tells the parameters apart, so a source that cannot
 * be found is written as null, zero or an empty text and not left out. Item ids take the longest
 * path: a register, a provider that ProvidingIDProvider picks by schema number, and a checked
 * starting id. Definitions, registers and providers go in as bare pointers.
 */
#include "QVTypeCallbacks.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Text/StrToInt.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/ColorPalettes.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/ProjectData/FileManager.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVData/Wizard/WizardData.h>

#include <optional>

namespace Qvd_ns {

using namespace Bo_ns;
using Platform::UString;

namespace {

// Kinds of the project's registered-value sets.
constexpr std::int32_t LogicIDValues = 1;
constexpr std::int32_t AudioIDValues = 2;
constexpr std::int32_t PotIDValues = 3;

// The schema of the hardware fitter, whose ids live in the database's register.
constexpr std::uint32_t FitterSchema = 4097;

// Null for a null owner, for one that is no project object and for one outside a project; the
// callers rely on this and do not test the owner themselves.
IQVProject* OwnerProject(IQXMClass* owner)
{
    auto* object = dynamic_cast<IQVObject*>(owner);
    return object ? object->GetProject() : nullptr;
}

TQXMPropertyData PointerParam(const void* pointer)
{
    return TQXMPropertyData(pointer);
}

// Without a project the result still holds a null pointer, so that parameter 0 exists and the
// later ones keep their positions.
TQXMPropertyData RegisteredValues(IQXMClass* owner, std::int32_t kind)
{
    IQVProject* project = OwnerProject(owner);
    return PointerParam(project ? project->GetRegisteredValues(kind) : nullptr);
}

// No value means that there are no attributes or that the read failed. An attribute that was read
// may still hold an empty value, which callers have to test for themselves.
std::optional<TQXMPropertyData> AttributeValue(IQXMPropertyManager* attributes,
                                               const char16_t* name)
{
    TQXMPropertyData value;
    if (!attributes || !attributes->GetPropertyValue(name, value))
        return std::nullopt;
    return value;
}

UString AttributeText(IQXMPropertyManager* attributes, const char16_t* name)
{
    const std::optional<TQXMPropertyData> value = AttributeValue(attributes, name);
    if (!value)
        return {};
    // A stored text is taken directly; other kinds of value are converted, so a numeric attribute
    // also yields its text form.
    const char16_t* text = value->AsWideText();
    return text ? UString(text) : value->ToString();
}

// A number held as a number or written as one; none when the attribute is missing or its
// text is no number.
std::optional<std::uint32_t> AttributeNumber(IQXMPropertyManager* attributes, const char16_t* name)
{
    const std::optional<TQXMPropertyData> value = AttributeValue(attributes, name);
    // An attribute that exists but is empty counts as missing, which lets the callers fall back to
    // their defaults.
    if (!value || value->GetVarType() == Platform::VT_EMPTY)
        return std::nullopt;
    const char16_t* text = value->AsWideText();
    // A user-defined value is not converted to a number here. Having no text either, it leaves
    // through the next test without a result.
    if (!text && value->GetVarType() != Platform::VT_USERDEFINED)
        return value->AsUInt();
    std::int32_t number = 0;
    if (!text || !Platform::TryStrToInt(text, number))
        return std::nullopt;
    // The text is parsed as signed and then reinterpreted, so a parsed -1 comes out as 4294967295.
    return static_cast<std::uint32_t>(number);
}

// The old list is replaced, not merged. Whatever a callback wants to keep of the given parameters
// must be read before this call.
void SetClassParams(TQXMClassInfo* classInfo, TQXMVarParam params)
{
    if (classInfo)
        classInfo->GetParams() = std::move(params);
}

// The interface is reached by a cast that may fail, so a null object and an object that provides
// no ids both end as null.
IItemIDProvider* IDProviderOf(const void* object, IItemIDProviding* providing)
{
    return object && providing ? providing->GetItemIDProvider() : nullptr;
}

// Casts across from whatever interface the caller holds, so T must be a polymorphic type. Null is
// fine and gives null.
template <class T>
IItemIDProvider* IDProviderOf(T* object)
{
    return IDProviderOf(object, dynamic_cast<IItemIDProviding*>(object));
}

// The owner knows only the id of its mixer; the device turns that id into the object. An owner
// that is no mixer child, a missing device or an unknown mixer gives null.
IItemIDProvider* MixerIDProvider(IQXMClass* owner, IBaseDevice* device)
{
    auto* child = dynamic_cast<IVirtualMixerVirtualChild*>(owner);
    IVirtualMixer* mixer = child && device ? device->GetVirtualMixer(child->GetMixerID()) : nullptr;
    return mixer ? IDProviderOf(mixer->AsBO()) : nullptr;
}

IItemIDProvider* TFTViewIDProvider(IQXMClass* owner)
{
    // The order decides: a control answers with its own view and a wizard with its main view, even
    // when that view is null. Only other owners are searched upwards for a parent of the view
    // class.
    if (auto* control = dynamic_cast<ITFTControl*>(owner))
        return IDProviderOf(control->GetView());
    if (auto* wizard = dynamic_cast<IWizardData*>(owner))
        return IDProviderOf(wizard->GetMainTFTView());
    IQVObject* view = FindParentOfClass(dynamic_cast<IBlockObject*>(owner), ClassID_TTFTView);
    return IDProviderOf(view ? view->AsBO() : nullptr);
}

// Applies to keys alone. The key's GlobalResID property holds a reference to an item id, and the
// provider which that reference already uses becomes the provider here.
IItemIDProvider* SubscriberIDProvider(IQXMClass* owner)
{
    auto* properties = dynamic_cast<IQXMPropertyManager*>(owner);
    TQXMPropertyData value;
    if (!dynamic_cast<IKey*>(owner) || !properties
        || !properties->GetPropertyValue(u"GlobalResID", value))
        return nullptr;
    auto* reference = dynamic_cast<IItemIDRefBase*>(value.AsObject());
    return reference ? reference->GetProvider(nullptr) : nullptr;
}

IBlockObject* FirstVectorElement(IBOBaseVector* vector)
{
    return vector && vector->Size() > 0 ? vector->GetByIndex(0) : nullptr;
}

// Uses the first device in the project's list, not the owner's own device, so it also works for an
// owner that belongs to no device. An empty list gives null.
IItemIDProvider* FirstDeviceIDProvider(IQXMClass* owner)
{
    IQVProject* project = OwnerProject(owner);
    return IDProviderOf(FirstVectorElement(project ? project->GetAllDevices() : nullptr));
}

// The palette the TFT views preview, else the first palette of the list.
IItemIDProvider* PaletteIDProvider(IQXMClass* owner)
{
    IQVProject* project = OwnerProject(owner);
    IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    if (!global)
        return nullptr;
    IColorPalettes* palettes = global->GetColorPalettes();
    IBOBaseVector* list = palettes ? palettes->AsBOBaseVector() : nullptr;
    IQVObject* object = global->AsQVO();
    if (list && object) {
        // An id that matches no palette falls through to the first palette. A palette that is
        // found settles the answer, even if it has no id provider.
        if (IBlockObject* preview = list->GetByID(object->GetItemIDValue(u"TFTPreviewPalette")))
            return IDProviderOf(preview);
    }
    return IDProviderOf(FirstVectorElement(list));
}

// Walks from the project over its extra data to the file manager; a missing link anywhere on the
// way gives null.
IItemIDProvider* FileManagerIDProvider(IQXMClass* owner)
{
    IQVProject* project = OwnerProject(owner);
    IExtraData* extra = project ? project->GetExtraData() : nullptr;
    IQVFileManager* files = extra ? extra->GetFileManager() : nullptr;
    IQVObject* object = files ? files->AsQVO() : nullptr;
    return IDProviderOf(object ? object->AsBO() : nullptr);
}

// The id provider of the object whose ids the property of the schema may refer to.
IItemIDProvider* ProvidingIDProvider(std::uint32_t schemaNumber, IQXMClass* owner)
{
    auto* object = dynamic_cast<IQVObject*>(owner);
    // The device may be null. The cases that go through the project, the view or the key do not
    // use it and can still succeed then.
    IBaseDevice* device = object ? object->GetDevice() : nullptr;
    switch (schemaNumber) {
    case 7:
    case 8:
    case 9:
    case 26:
    case 31:
    case 76:
    case 77:
    case 78:
    case 84:
    case 105:
        return IDProviderOf(device);
    case 27:
        return FirstDeviceIDProvider(owner);
    case 32:
    case 79:
    case 80:
        return MixerIDProvider(owner, device);
    case 34:
        return PaletteIDProvider(owner);
    case 45:
        return TFTViewIDProvider(owner);
    case 75:
        return SubscriberIDProvider(owner);
    case 109:
        return FileManagerIDProvider(owner);
    // Also reached with number 0, which ItemIDClassFunction passes when the definition has no
    // schema. The provider parameter is then null.
    default:
        return nullptr;
    }
}

// The starting id of an attribute "Value": a number as it is; a text read as a decimal
// number, taken when the schema allows it, else the schema's default. The attribute's own
// object is never kept: the class identity outlives it.
TQXMPropertyData StartingIDOf(const TQXMPropertyData& value, const TObjectIDSchema* schema)
{
    const std::uint32_t defaultID = schema ? schema->DefaultID : 0;
    const char16_t* text = value.AsWideText();
    // A value that is already a number is copied without a check against the schema's range; the
    // check below applies to texts only.
    if (!text && value.GetVarType() != Platform::VT_USERDEFINED) {
        TQXMPropertyData copy;
        copy.CopyFrom(value, false);
        return copy;
    }
    std::int32_t number = 0;
    // User-defined values arrive here without a text and get the default, as does a text that is
    // no number.
    if (!text || !Platform::TryStrToInt(text, number))
        return TQXMPropertyData(defaultID);
    const auto id = static_cast<std::uint32_t>(number);
    // Default and none are tested apart from the range because they may lie outside it. With
    // minimum 1, maximum 100 and default 0, the text 0 is taken, 100 is taken, and 250 becomes 0.
    // Without a schema every parsed number passes.
    const bool allowed = !schema || id == schema->DefaultID || id == schema->NoneID
                         || (id >= schema->Minimum && id <= schema->Maximum);
    return TQXMPropertyData(allowed ? id : defaultID);
}

}  // namespace

bool AudioIDClassFunction(const TBaseQXMDataTypeDef* /*definition*/,
                          IQXMClass* owner,
                          IQXMPropertyManager* attributes,
                          TQXMClassInfo* classInfo)
{
    // Without attributes the given parameters stay exactly as they were, unlike in
    // LogicIDClassFunction, which fills them anyway.
    if (!attributes || !classInfo)
        return true;
    // This refers to the very list that SetClassParams replaces, so the options have to be worked
    // out before that call.
    const TQXMVarParam& given = classInfo->GetParams();
    // Options are read from position 3 and written back to position 3. A second run over
    // parameters already filled, with no such attribute, therefore keeps them: given 5 in that
    // place the result is 5, while a list of three gives 1.
    const std::uint32_t options =
        AttributeNumber(attributes, u"Options").value_or(given.Count() > 3 ? given[3].AsUInt() : 1);
    SetClassParams(classInfo,
                   TQXMVarParam(RegisteredValues(owner, AudioIDValues),
                                TQXMPropertyData(AttributeText(attributes, u"Relation")),
                                TQXMPropertyData(static_cast<unsigned int>(
                                    AttributeNumber(attributes, u"SubChannel").value_or(0))),
                                TQXMPropertyData(static_cast<unsigned int>(options))));
    return true;
}

bool LogicIDClassFunction(const TBaseQXMDataTypeDef* definition,
                          IQXMClass* owner,
                          IQXMPropertyManager* attributes,
                          TQXMClassInfo* classInfo)
{
    if (!classInfo)
        return true;
    const TQXMVarParam& given = classInfo->GetParams();
    std::uint32_t options = 0;
    // The presence of the attribute is tested, not its number, so an explicit 0 wins over the
    // given parameter and the definition.
    if (const std::optional<std::uint32_t> attribute = AttributeNumber(attributes, u"Options")) {
        options = *attribute;
    } else if (given.Count() > 2) {
        // Position 2 is also where the options are written below, so parameters filled once keep
        // their options when no attribute overrides them.
        options = given[2].AsUInt();
    } else if (const auto* logic = dynamic_cast<const TQXMLogicIDDef*>(definition)) {
        options = static_cast<std::uint32_t>(logic->GetParameter());
    }
    SetClassParams(classInfo, TQXMVarParam(RegisteredValues(owner, LogicIDValues),
                                           TQXMPropertyData(AttributeText(attributes, u"Relation")),
                                           TQXMPropertyData(static_cast<unsigned int>(options))));
    return true;
}

bool PotIDClassFunction(const TBaseQXMDataTypeDef* definition,
                        IQXMClass* owner,
                        IQXMPropertyManager* attributes,
                        TQXMClassInfo* classInfo)
{
    const auto* pot = dynamic_cast<const TQXMPotIDDef*>(definition);
    // Parameter 2 points into the definition itself, so the definition has to outlive the class
    // parameters. A definition of another type gives null there.
    SetClassParams(classInfo, TQXMVarParam(RegisteredValues(owner, PotIDValues),
                                           TQXMPropertyData(AttributeText(attributes, u"Relation")),
                                           PointerParam(pot ? &pot->GetData() : nullptr)));
    return true;
}

bool LogicProviderIDClassFunction(const TBaseQXMDataTypeDef* definition,
                                  IQXMClass* /*owner*/,
                                  IQXMPropertyManager* /*attributes*/,
                                  TQXMClassInfo* classInfo)
{
    // The pointer is stored without its type, and what goes in is the derived definition type.
    // Code that reads it must cast back to that same type. A definition of another type is stored
    // as null.
    SetClassParams(classInfo, TQXMVarParam(PointerParam(
                                  dynamic_cast<const TQXMLogicProviderIDDef*>(definition))));
    return true;
}

bool PotProviderIDClassFunction(const TBaseQXMDataTypeDef* definition,
                                IQXMClass* /*owner*/,
                                IQXMPropertyManager* /*attributes*/,
                                TQXMClassInfo* classInfo)
{
    // A definition of another type yields 0 for both numbers, the same as a definition that really
    // holds zeros.
    const auto* pot = dynamic_cast<const TQXMPotProviderIDDef*>(definition);
    SetClassParams(
        classInfo,
        TQXMVarParam(TQXMPropertyData(static_cast<unsigned int>(pot ? pot->GetDeviceLevel() : 0)),
                     TQXMPropertyData(static_cast<unsigned int>(pot ? pot->GetKind() : 0))));
    return true;
}

bool StreamNameIDClassFunction(const TBaseQXMDataTypeDef* definition,
                               IQXMClass* /*owner*/,
                               IQXMPropertyManager* /*attributes*/,
                               TQXMClassInfo* classInfo)
{
    const auto* text = dynamic_cast<const TQXMVarStringDef*>(definition);
    // The order is that of the string value's parameters: default text, maximum length, options,
    // filter. Without a string definition the length and the options are 0 and the filter is null.
    SetClassParams(
        classInfo,
        TQXMVarParam(TQXMPropertyData(u""),
                     TQXMPropertyData(static_cast<unsigned int>(text ? text->GetMaxLength() : 0)),
                     TQXMPropertyData(static_cast<unsigned int>(text ? text->GetOptions() : 0)),
                     PointerParam(text ? text->GetCharFilter() : nullptr)));
    return true;
}

bool DefinedObjectClassFunction(const TBaseQXMDataTypeDef* definition,
                                IQXMClass* /*owner*/,
                                IQXMPropertyManager* attributes,
                                TQXMClassInfo* classInfo)
{
    // The definition goes in as a pointer to the base type, with no cast to a derived one. A
    // reader must cast back to TBaseQXMDataTypeDef first and test for the derived type afterwards,
    // as XMLClassNameOf does.
    SetClassParams(classInfo, TQXMVarParam(PointerParam(definition),
                                           TQXMPropertyData(AttributeText(attributes, u"Value")),
                                           TQXMPropertyData(AttributeText(attributes, u"Index"))));
    return true;
}

bool ItemIDClassFunction(const TBaseQXMDataTypeDef* definition,
                         IQXMClass* owner,
                         IQXMPropertyManager* attributes,
                         TQXMClassInfo* classInfo)
{
    if (!classInfo)
        return true;
    const auto* itemDefinition = dynamic_cast<const IQXMItemIDDef*>(definition);
    const TObjectIDSchema* schema = itemDefinition ? itemDefinition->GetSchema() : nullptr;
    const std::uint32_t number = schema ? schema->Number : 0;
    IItemRegister* itemRegister = nullptr;
    // For this schema the project is not tried, even when there is no database; the register is
    // then null.
    if (number == FitterSchema) {
        IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
        itemRegister = database ? database->GetItemRegister() : nullptr;
    } else if (IQVProject* project = OwnerProject(owner)) {
        itemRegister = project->AsIR();
    }
    const TQXMVarParam& given = classInfo->GetParams();
    // On entry parameter 0 is the starting id, but in the list written below position 0 holds the
    // register and the starting id moves to 3. The callback therefore expects parameters it has
    // not filled before.
    TQXMPropertyData start =
        given.Count() > 0
            ? TQXMPropertyData(static_cast<unsigned int>(given[0].AsUShort()))
            : TQXMPropertyData(static_cast<unsigned int>(schema ? schema->DefaultID : 0));
    // The attribute overrides both the given id and the schema's default. If its text is unusable,
    // StartingIDOf returns the default, not the given id.
    if (const std::optional<TQXMPropertyData> value = AttributeValue(attributes, u"Value"))
        start = StartingIDOf(*value, schema);
    // The constructor takes the first three positions, and the starting id is then appended as
    // number 3. The list is complete before it replaces the given one.
    TQXMVarParam params(PointerParam(itemRegister), PointerParam(itemDefinition),
                        PointerParam(ProvidingIDProvider(number, owner)));
    (void)params.Add(std::move(start));
    SetClassParams(classInfo, std::move(params));
    return true;
}

}  // namespace Qvd_ns
