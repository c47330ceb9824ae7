// The coverage view: the tree of coverage nodes as the framework lists it, and the texts of
// its three columns.

#include "EditControllerValidation.h"

#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/LanguageProviderIntf.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMXMLDefined.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/Views/Coverage/ObjectValidationDump.h>
#include <QXMQVLogic/Views/Coverage/ValidationBaseNode.h>
#include <QXMUtil/App/QXMApp.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

constexpr char16_t KeyFunctionSchema[] = u"Key Function";
constexpr char16_t TFTElementSchema[] = u"TFT Element Type";

const Bo_ns::TObjectIDSchema* SchemaNamed(Platform::UStringView name)
{
    for (const Bo_ns::TObjectIDSchema* schema : Qvd_ns::ListIDSchemes()) {
        if (schema && schema->Name && name == schema->Name)
            return schema;
    }
    return nullptr;
}

TValidationBaseNode* NodeOf(Bo_ns::IQXMEditObject* object)
{
    return dynamic_cast<TValidationBaseNode*>(object);
}

void AppendNode(Bo_ns::TObjectsList& list, TValidationBaseNode* node, Platform::UStringView caption)
{
    list.Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(node), 0, caption, 0));
}

/// The caption the user's language gives the property of the object.
UString PropertyCaptionOf(Qvd_ns::IQVObject& object, const UString& name)
{
    Bo_ns::TQXMPropertyManager* properties = object.AsPropertyManager();
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    IQXMEditorContainerProvider* provider = app ? app->GetEditorContainerProvider() : nullptr;
    Bo_ns::IQXMLanguageProvider* language = provider ? provider->GetLanguageProvider() : nullptr;
    if (!properties || !language)
        return name;
    auto* xml = dynamic_cast<Bo_ns::IQXMXMLDefined*>(object.AsBO());
    const UString xmlClass = xml ? xml->GetClassName(true) : UString();
    return language->TranslateWithWildcard(properties->GetQualifiedName(properties, name),
                                           xmlClass);
}

}  // namespace

TEditControllerValidation::TEditControllerValidation(IQXMEC_Container* owner,
                                                     const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{}

TEditControllerValidation::~TEditControllerValidation()
{
    // The base's destructor no longer reaches this class's release: the nodes go here.
    ClearObjectLists();
}

std::uint32_t TEditControllerValidation::GetControllerTypeID() const
{
    return ControllerTypeID;
}

UString TEditControllerValidation::GetElementTypeName()
{
    return u"Validation";
}

void TEditControllerValidation::InitOptions()
{
    TEditControllerQVBOBase::InitOptions();
    FOptions.Include(ecoTreeMode);
}

bool TEditControllerValidation::InitContext(TQXMEditControllerBase* /*remote*/)
{
    auto* project = dynamic_cast<Qvd_ns::IQVProject*>(FContext);
    const bool changed = project != FProject;
    FProject = project;
    return changed;
}

void TEditControllerValidation::ReleaseChildList(Bo_ns::TObjectsList* list,
                                                 Bo_ns::TListObject* parent)
{
    ClearValidationTables();
    if (!list)
        return;
    for (Bo_ns::TListObject& entry : *list) {
        TValidationBaseNode* node = NodeOf(entry.GetEditObject());
        entry.ReleaseObject();
        delete node;
    }
    TEditControllerQVBOBase::ReleaseChildList(list, parent);
}

void TEditControllerValidation::FillElementList(Bo_ns::TObjectsList* list,
                                                Bo_ns::TListObject* parent,
                                                std::int32_t level)
{
    if (!list || !FProject)
        return;
    if (level == 0) {
        ClearValidationTables();
        AppendNode(
            *list,
            new TValNodeObjectClassList(FProject, SchemaNamed(KeyFunctionSchema), KeyFunctionsName),
            u"");
        AppendNode(
            *list,
            new TValNodeObjectClassList(FProject, SchemaNamed(TFTElementSchema), TFTElementsName),
            u"");
        AppendNode(*list, new TValNodeObjectClassDefList(FProject, ClassesName), u"");
        return;
    }
    TValidationBaseNode* node = parent ? NodeOf(parent->GetEditObject()) : nullptr;
    if (!node)
        return;
    for (std::uint32_t index = 0; index < node->GetChildCount(); ++index) {
        const Bo_ns::TListObject* child = node->GetChild(index);
        if (!child)
            continue;
        switch (node->GetNodeType()) {
        case vntObjectClassList:
            AppendNode(*list,
                       new TValNodeObjectClass(FProject, dynamic_cast<Bo_ns::IItemIDProvider*>(
                                                             child->GetObject<Bo_ns::IQXMClass>())),
                       u"");
            break;
        case vntObjectClassDefList:
            AppendNode(*list, new TValNodeClassDef(FProject, child->GetCaption()), u"");
            break;
        case vntObjectClass:
            AppendNode(*list, new TValNodeObjectVariant(*child), u"");
            break;
        case vntObjectVariant: {
            if (!FShowDetails)
                return;
            auto* variant = static_cast<TValNodeObjectVariant*>(node);
            Bo_ns::IBlockObject* block =
                variant->GetObject() ? variant->GetObject()->AsBO() : nullptr;
            const UString key =
                (block ? block->GetClassName() : UString()) + u":" + child->GetCaption();
            AppendNode(*list, new TValNodeObjectVariantItem(*child, key), child->GetCaption());
            break;
        }
        case vntObjectVariantItem:
            if (!FShowDetails)
                return;
            AppendNode(*list, new TValNodeObjectVariantData(child->GetCaption()), u"");
            break;
        default:
            return;
        }
    }
}

UString TEditControllerValidation::GetItemText(Bo_ns::IQXMEditObject* object,
                                               TValidationBaseNode& node,
                                               std::int32_t column)
{
    auto* variant = dynamic_cast<TValNodeObjectVariant*>(GetParentElementObject(object));
    Qvd_ns::IQVObject* representative = variant ? variant->GetObject() : nullptr;
    const UString name = node.GetLabel();
    if (!representative)
        return column == 0 ? name : UString();
    Bo_ns::TQXMPropertyManager* properties = representative->AsPropertyManager();
    Bo_ns::IQXMProperty* property = properties ? properties->FindProperty(name, false) : nullptr;
    switch (column) {
    case 0:
        return PropertyCaptionOf(*representative, name);
    case 1:
        return GetVariantValueKey(*representative, property);
    case 2: {
        // The distinct settings are the ones met under the item's key over the whole build.
        const std::uint32_t distinct = node.GetChildCount();
        const std::uint32_t possible = GetPossibleSettingsCount(*representative, property);
        return Platform::Format(u"%u Diff. Settings in KeyFct (%d possible, %d%% Coverage)",
                                distinct, static_cast<std::int32_t>(possible),
                                static_cast<std::int32_t>(CoveragePercent(distinct, possible)));
    }
    default:
        return UString();
    }
}

UString TEditControllerValidation::GetElementText(Bo_ns::IQXMEditObject* object,
                                                  std::int32_t column,
                                                  std::int32_t& /*index*/)
{
    TValidationBaseNode* node = NodeOf(object);
    if (!node)
        return UString();
    if (column < 0)
        column = 0;
    const UString caption = node->GetLabel();
    switch (node->GetNodeType()) {
    case vntObjectClassList:
        if (column == 1)
            return Platform::Format(u"%u", node->GetChildCount());
        if (column == 2)
            return Platform::Format(u"%u known Types", node->GetChildCount());
        break;
    case vntObjectClass:
        if (column == 2)
            return Platform::Format(u"%u Config Variants", node->GetChildCount());
        break;
    case vntObjectVariant:
        if (column == 1)
            return static_cast<TValNodeObjectVariant*>(node)->GetSignature();
        break;
    case vntObjectVariantItem:
        return GetItemText(object, *node, column);
    default:
        break;
    }
    return column == 0 ? caption : UString();
}

std::int32_t TEditControllerValidation::GetElementImageIndex(Bo_ns::IQXMEditObject* object,
                                                             std::int32_t column,
                                                             std::int32_t& /*flags*/)
{
    TValidationBaseNode* node = NodeOf(object);
    if (!node || column != 0 || node->GetNodeType() != vntObjectClass)
        return -1;
    const std::uint32_t variants = node->GetChildCount();
    return variants == 0 ? 3 : variants == 1 ? 1 : 2;
}

}  // namespace Qvlogic_ns
