// The item-ID provider view: its context from the master's selection, the providers it lists
// and how their rows read, and the drag that carries the schema's type.

#include "CtrlItemIDProvider.h"

#include "EditCtrlInitItemIDProvider.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Platform/Text/Crc32.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Ids/QVIDProvider.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>

#include <algorithm>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

// This name is only for the temporary list in FillElementList; the rows themselves go into the
// caller's list.
constexpr char16_t ProvidersList[] = u"ItemIDProviders";

// A null object gives an empty text, so GetElementText can pass on its object unchecked.
UString LabelOf(Bo_ns::IQXMEditObject* object)
{
    return object ? object->GetLabel() : UString();
}

}  // namespace

TCtrlItemIDProvider::TCtrlItemIDProvider(IQXMEC_Container* owner,
                                         const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TQXMEditControllerBase(owner, init)
{
    // With an init record of another type the definition name and the columns stay empty, and
    // GetElementText then answers every column with the label.
    if (const auto* record = dynamic_cast<const TQXMEditCtrlInitItemIDProvider*>(init)) {
        FDefinitionName = record->DefinitionName;
        // A negative count is raised to 0 before the cast, since as an unsigned size it would be
        // huge and min would take all names. With three names, a count of 2 keeps two, 5 keeps
        // three and -1 keeps none.
        const std::size_t count = std::min(
            record->ColumnNames.size(), static_cast<std::size_t>(std::max(record->ColumnCount, 0)));
        FColumnNames.assign(record->ColumnNames.begin(), record->ColumnNames.begin() + count);
    }
    FEnabledActions.Include(ecaViewDrag);
}

TCtrlItemIDProvider::~TCtrlItemIDProvider() = default;

bool TCtrlItemIDProvider::IsActionEnabled(TQXMEditControllerAction& actionID,
                                          TQXMEditCtrlDragObject* /*params*/)
{
    return actionID == ecaViewDrag;
}

void TCtrlItemIDProvider::InitOptions()
{}

// The result 0 covers both a missing definition and a definition without a schema.
std::int32_t TCtrlItemIDProvider::GetSchemaType() const
{
    const Bo_ns::TObjectIDSchema* schema = FDefinition ? FDefinition->GetSchema() : nullptr;
    return schema ? static_cast<std::int32_t>(schema->Number) : 0;
}

void TCtrlItemIDProvider::DoDragStart(TQXMEditCtrlDragObject* dragObject)
{
    // The parameter is set before the base class starts the drag, so it is already there when the
    // base class handles the object.
    if (dragObject)
        (void)dragObject->SetParam<std::int32_t>(SchemaTypeParam, GetSchemaType());
    TQXMEditControllerBase::DoDragStart(dragObject);
}

// False means that the remote is not the selection master, and the context is left alone. True
// with a null context means that the master selects nothing usable.
bool TCtrlItemIDProvider::GetContextFromECSelect(TQXMEditControllerBase* remote,
                                                 Bo_ns::IBlockObject*& context)
{
    if (!remote || remote != GetECSelect())
        return false;
    // Clearing first makes a master of another class, an empty selection and a row without project
    // object all end in a null context, rather than in the caller's old one.
    context = nullptr;
    auto* master = dynamic_cast<TEditControllerQVBOBase*>(remote);
    if (master && master->GetSelectedCount() > 0) {
        Qvd_ns::IQVObject* object = master->AsQVObject(master->GetFirstSelected());
        context = object ? object->AsBO() : nullptr;
    }
    return true;
}

// A change is a different context object or a different checksum over the same object's property
// values. Both comparisons must come before their member is overwritten.
bool TCtrlItemIDProvider::InitContext(TQXMEditControllerBase* /*remote*/)
{
    auto* object = dynamic_cast<Qvd_ns::IQVObject*>(FContext);
    const bool objectChanged = object != FContextObject;
    FContextObject = object;
    Bo_ns::IQXMPropertyManager* properties = object ? object->AsPropertyManager() : nullptr;
    // The checksum notices values edited in place, where the object pointer stays equal. An object
    // without property manager counts as 0.
    const std::uint32_t checksum =
        properties ? Platform::Crc32Utf16Le(properties->GetValuesText()) : 0;
    const bool checksumChanged = checksum != FChecksum;
    FChecksum = checksum;
    // Register and definition are looked up only on a change. As long as the context has been null
    // from the start, nothing differs from the initial members, so the definition stays null and
    // GetSchemaType gives 0.
    if (objectChanged || checksumChanged) {
        Qvd_ns::IQVProject* project = object ? object->GetProject() : nullptr;
        FRegister = project ? project->AsIR() : nullptr;
        FDefinition = dynamic_cast<const Bo_ns::IQXMItemIDDef*>(
            Bo_ns::TQXMClassBroker::GetInstance().GetDataTypeDef(FDefinitionName));
    }
    return objectChanged || checksumChanged;
}

void TCtrlItemIDProvider::FillElementList(Bo_ns::TObjectsList* list,
                                          Bo_ns::TListObject* /*parent*/,
                                          std::int32_t /*level*/)
{
    if (!list || !FRegister || !FDefinition || !FContextObject)
        return;
    Bo_ns::TObjectsList providers(ProvidersList, nullptr);
    // The register collects the matching providers for the context object in the temporary list;
    // the loop then turns each into a row for its owner.
    FRegister->FilterObjectProviderIDs(FContextObject->AsCO(), FDefinition, &providers);
    for (const Bo_ns::TListObject& entry : providers) {
        auto* provider = dynamic_cast<Bo_ns::IItemIDProvider*>(entry.GetObject<Bo_ns::IQXMClass>());
        auto* owner = provider ? dynamic_cast<Qvd_ns::IQVObject*>(provider->GetOwner()) : nullptr;
        Bo_ns::IBlockObject* block = owner ? owner->AsBO() : nullptr;
        Bo_ns::IQXMEditObject* element = owner ? owner->AsEditObject() : nullptr;
        // A provider is skipped unless its owner is a project object with both a block, for the
        // row's id, and an edit object, for the row itself.
        if (!element || !block)
            continue;
        // The row holds the owner, not the provider, so GetElementText and IsElementEnabled are
        // written for the owning object.
        list->Add(Bo_ns::TListObject(element, static_cast<std::int32_t>(block->GetID()), u"", 0));
    }
}

// An object that is no id provider is greyed. A provider without the status property is enabled,
// as is one with status 0; a status of 3 greys it.
bool TCtrlItemIDProvider::IsElementEnabled(Bo_ns::IQXMEditObject* object)
{
    if (!dynamic_cast<Qvd_ns::IQVIDProvider*>(object))
        return false;
    auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(object);
    return !(properties && properties->HasProperty(StatusProperty, false)
             && properties->GetPropValue<std::int32_t>(StatusProperty, false) != 0);
}

UString TCtrlItemIDProvider::GetElementText(Bo_ns::IQXMEditObject* object,
                                            std::int32_t column,
                                            std::int32_t& /*index*/)
{
    if (column < 0 || static_cast<std::size_t>(column) >= FColumnNames.size())
        return LabelOf(object);
    // In a configured column an object of another kind stays blank, while a column outside the
    // configured ones shows its label.
    if (!dynamic_cast<Qvd_ns::IQVIDProvider*>(object))
        return UString();
    auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(object);
    const UString& name = FColumnNames[static_cast<std::size_t>(column)];
    if (properties && properties->HasProperty(name, false))
        return properties->GetPropertyText(name, nullptr, u"");
    // Only the first column falls back to the label. With two columns and an object that has
    // neither property, the row reads label, then blank.
    return column == 0 ? LabelOf(object) : UString();
}

}  // namespace Qvlogic_ns
