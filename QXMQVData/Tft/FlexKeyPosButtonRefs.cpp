/*
 * Keeps a TFT button from sitting at two flexible key positions at once. After a position's
 * property changes, OnPropertyChanged searches the button group for another position with the same
 * element id and writes the id for no element there. Values that are not references of the element
 * scheme are ignored throughout.
 */
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/XMLClassDef.h>
#include <QXMQVData/Ids/IDClassParams.h>
#include <QXMQVData/Ids/IDProviderCollection.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/Tft/FlexKeyPosButtonRefs.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

/// The property's value when it refers to a TFT element; null for any other value.
IItemIDRefBase* ElementReference(IQXMProperty& property)
{
    TQXMPropertyData value;
    if (!property.GetValue(value))
        return nullptr;
    auto* reference = dynamic_cast<IItemIDRefBase*>(value.AsObject());
    const IQXMItemIDDef* definition = reference ? reference->GetDef() : nullptr;
    const TObjectIDSchema* schema = definition ? definition->GetSchema() : nullptr;
    // The scheme number is compared because a reference to some other kind of item could carry the
    // same id number as a button.
    if (!schema || schema->Number != TQVFlexKeyPosButtonRefs::ElementScheme)
        return nullptr;
    return reference;
}

// Only for a reference that ElementReference has let through: its definition and schema are not
// tested again here.
const TObjectIDSchema& SchemaOf(const IItemIDRefBase& reference)
{
    return *reference.GetDef()->GetSchema();
}

}  // namespace

TQVFlexKeyPosButtonRefs::TQVFlexKeyPosButtonRefs(IBlockObject* view, std::uint32_t id)
    : TQVXMLObject(view, id, false, 0, XMLClassName)
{
    SetClassID(&ClassID_TQVFlexKeyPosButtonRefs, TQXMVarParam());
}

TQVFlexKeyPosButtonRefs::TQVFlexKeyPosButtonRefs(IBlockObject* parent, TQXMClassInfo* classInfo)
    : TQVXMLObject(parent, classInfo)
{
    // A class name that came with the class info is kept. Otherwise the own name is set first, and
    // the block option is then taken from the definition, cut to its low 8 bits.
    if (!TQXMXMLDefined::GetClassName(false).empty())
        return;
    (void)SetClassName(XMLClassName);
    if (const TXMLClassDef* definition = GetClassDef())
        SetBlockOption(static_cast<std::uint8_t>(definition->BlockFilterFlags));
}

TQVFlexKeyPosButtonRefs::~TQVFlexKeyPosButtonRefs() = default;

std::unique_ptr<IQXMClass> TQVFlexKeyPosButtonRefs::Create(IBlockObject* parent,
                                                           TQXMClassInfo** classInfo)
{
    return std::make_unique<TQVFlexKeyPosButtonRefs>(
        parent, ClassInfoOrNew(classInfo ? *classInfo : nullptr, &ClassID_TQVFlexKeyPosButtonRefs));
}

bool TQVFlexKeyPosButtonRefs::OnPropertyChanged(IQXMProperty* property, std::int32_t event)
{
    // Only the notice after a change matters, as the new value must already be readable. Every
    // path answers true.
    if (event != xpeAfterChange || !property || property->GetGroup() != ButtonGroup)
        return true;
    const IItemIDRefBase* changed = ElementReference(*property);
    if (!changed)
        return true;
    const std::uint32_t button = changed->GetID();
    // No button: nothing another position could hold.
    if (button == 0)
        return true;
    IQXMPropertyManager* manager = GetPropertyManager();
    if (!manager)
        return true;
    // The manager answers a group's last position, not its count.
    const std::int32_t last = manager->CountProperties(ButtonGroup);
    // The bound is inclusive: with three positions the manager answers 2, and 0, 1 and 2 are
    // visited.
    for (std::int32_t index = 0; index <= last; ++index) {
        IQXMProperty* other = manager->GetPropertyAt(index, ButtonGroup);
        // The changed position now holds the button itself, so without this test it could be found
        // and cleared. Example: A holds 7 and B is set from 9 to 7; B is skipped, A matches and
        // loses the button.
        if (!other || other == property)
            continue;
        const IItemIDRefBase* reference = ElementReference(*other);
        if (!reference || reference->GetID() != button)
            continue;
        // The set may be rebuilt by this write, so nothing of it is touched afterwards.
        const Platform::UString name = other->GetInfo().GetName();
        (void)manager->SetPropValue(name, NoElementID(SchemaOf(*reference)));
        break;
    }
    return true;
}

std::uint32_t TQVFlexKeyPosButtonRefs::NoElementID(const TObjectIDSchema& schema) const
{
    // Each step may be missing, and a null at one of them leads to the schema's default id.
    IQVProject* project = GetProject();
    IIDProviderCollection* providers = project ? project->GetIDProviders() : nullptr;
    const IItemIDProvider* provider =
        providers ? providers->GetProviderForScheme(ElementScheme) : nullptr;
    // Outside a project: the scheme's default id, which that provider takes as well.
    return provider ? provider->GetIDValue() : schema.DefaultID;
}

}  // namespace Qvd_ns
