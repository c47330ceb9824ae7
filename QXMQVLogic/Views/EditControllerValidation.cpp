// The coverage view: the tree of coverage nodes as the framework lists it, and the texts of
// its three columns.

#include "EditControllerValidation.h"

#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/AllInstances.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/LanguageProviderIntf.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMXMLDefined.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/Base/ElementTexts.h>
#include <QXMQVLogic/Views/Coverage/ObjectValidationDump.h>
#include <QXMQVLogic/Views/Coverage/ValidationBaseNode.h>
#include <QXMUtil/App/QXMApp.h>

#include <algorithm>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

// Lists a project's coverage nodes as tree rows and writes their column texts. At level 0
// FillElementList adds the three root nodes; on deeper levels it wraps each child of the parent's
// node in a new node of the next kind. Every row's node is allocated here and deleted in
// ReleaseChildList. With a slice size, level 0 is driven by FAnalysis: Idle collects the objects
// and queues a slice, Running shows a placeholder row, Ready builds the root from the filled
// tables. The dump tables are shared state outside the controller, so when they are cleared
// depends on FAnalysis.
constexpr char16_t KeyFunctionSchema[] = u"Key Function";
constexpr char16_t TFTElementSchema[] = u"TFT Element Type";

// Returns the first schema whose name matches exactly, skipping null and nameless entries. The
// result is null when none matches: CollectAnalysedObjects then lists no providers, while
// AppendRootNodes hands the null on to the node.
const Bo_ns::TObjectIDSchema* SchemaNamed(Platform::UStringView name)
{
    for (const Bo_ns::TObjectIDSchema* schema : Qvd_ns::ListIDSchemes()) {
        if (schema && schema->Name && name == schema->Name)
            return schema;
    }
    return nullptr;
}

// Gives null for a null object as well as for one that is no coverage node, so callers test only
// the result.
TValidationBaseNode* NodeOf(Bo_ns::IQXMEditObject* object)
{
    return dynamic_cast<TValidationBaseNode*>(object);
}

// The list entry holds the node through its IQXMEditObject base, which is what NodeOf casts back
// from. Ownership passes to the row: ReleaseChildList deletes the node.
void AppendNode(Bo_ns::TObjectsList& list, TValidationBaseNode* node, Platform::UStringView caption)
{
    list.Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(node), 0, caption, 0));
}

}  // namespace

TEditControllerValidation::TEditControllerValidation(IQXMEC_Container* owner,
                                                     const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{}

TEditControllerValidation::~TEditControllerValidation()
{
    // The queued slice captures this controller's bare pointer, so it has to leave the queue
    // before the object goes. It also sets FAnalysis to Idle, which lets the release below clear
    // the shared tables.
    StopAnalysis();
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
    // A context that is no project gives null here, and FillElementList then adds no rows. On a
    // change the running analysis is dropped, since its pending objects were collected from the
    // previous project.
    const bool changed = project != FProject;
    if (changed)
        StopAnalysis();
    FProject = project;
    return changed;
}

void TEditControllerValidation::ReleaseChildList(Bo_ns::TObjectsList* list,
                                                 Bo_ns::TListObject* parent)
{
    // A sliced build's tables belong to its analysis until the root was built from them.
    if (FAnalysis == TAnalysis::Idle)
        ClearValidationTables();
    // The tables are handled before this test, so even a call without a list clears them when no
    // analysis is under way.
    if (!list)
        return;
    for (Bo_ns::TListObject& entry : *list) {
        // The node is fetched while the entry still holds it, then the entry lets go, and only
        // then is the node deleted. An entry holding some other object yields null, and the delete
        // does nothing.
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
        // The state is tested besides the size, so an analysis already started still finishes
        // through the sliced path when the size is set back to 0 meanwhile.
        if (FSliceSize > 0 || FAnalysis != TAnalysis::Idle) {
            FillSlicedRoot(*list);
            return;
        }
        ClearValidationTables();
        AppendRootNodes(*list);
        return;
    }
    TValidationBaseNode* node = parent ? NodeOf(parent->GetEditObject()) : nullptr;
    if (!node)
        return;
    for (std::uint32_t index = 0; index < node->GetChildCount(); ++index) {
        const Bo_ns::TListObject* child = node->GetChild(index);
        if (!child)
            continue;
        // The parent's kind decides the kind of the new rows, and it is the same for every child.
        // A kind not named here has no rows below it.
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
            // The key joins class name and property caption, so variants of one class share it:
            // class "Abc" with caption "Size" gives "Abc:Size". Without a block object the class
            // part is empty and the key is ":Size".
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

void TEditControllerValidation::AppendRootNodes(Bo_ns::TObjectsList& list)
{
    AppendNode(
        list,
        new TValNodeObjectClassList(FProject, SchemaNamed(KeyFunctionSchema), KeyFunctionsName),
        u"");
    AppendNode(
        list, new TValNodeObjectClassList(FProject, SchemaNamed(TFTElementSchema), TFTElementsName),
        u"");
    AppendNode(list, new TValNodeObjectClassDefList(FProject, ClassesName), u"");
}

// Needs a project; FillElementList has already returned when there is none.
std::vector<Bo_ns::IBlockObject*> TEditControllerValidation::CollectAnalysedObjects()
{
    // The full build's order: the users of each provider of both schemas, then the objects
    // of each listed class; so the tables fill in the same order as in one pass.
    std::vector<Bo_ns::IBlockObject*> objects;
    Bo_ns::TItemRegister* items = FProject->AsIR();
    for (const char16_t* name : {KeyFunctionSchema, TFTElementSchema}) {
        const Bo_ns::TObjectIDSchema* schema = SchemaNamed(name);
        Bo_ns::TObjectsList providers(u"ObjectClassList", nullptr);
        if (items && schema)
            (void)items->ListProviders(schema, &providers);
        for (const Bo_ns::TListObject& entry : providers) {
            auto* provider =
                dynamic_cast<Bo_ns::IItemIDProvider*>(entry.GetObject<Bo_ns::IQXMClass>());
            if (!provider)
                continue;
            // Nothing removes duplicates: an object returned for two providers is listed twice and
            // passes through the analysis twice.
            for (Qvd_ns::IQVObject* user : TValidationBaseNode::UsersOfProvider(*provider))
                objects.push_back(user->AsBO());
        }
    }
    Qvd_ns::IQVObject* root = FProject->AsQVO();
    for (const char16_t* className : ValidationClassNames()) {
        for (Qvd_ns::IQVObject* object :
             TValidationBaseNode::ObjectsOfClass(root ? root->AsBO() : nullptr, className))
            objects.push_back(object->AsBO());
    }
    return objects;
}

void TEditControllerValidation::FillSlicedRoot(Bo_ns::TObjectsList& list)
{
    switch (FAnalysis) {
    case TAnalysis::Ready:
        // Built once from the finished tables; the next rebuild analyses afresh. The objects
        // are walked again: the project may have changed between the slices.
        FAnalysis = TAnalysis::Idle;
        ForgetClassObjectIndex();
        AppendRootNodes(list);
        return;
    case TAnalysis::Idle:
        // The tables are emptied before the first slice, because ReleaseChildList leaves them
        // alone from here until the root is built.
        ClearValidationTables();
        FPending = CollectAnalysedObjects();
        FNextPending = 0;
        FAnalysis = TAnalysis::Running;
        QueueAnalysisSlice();
        break;
    // A refill during the analysis only shows the placeholder again; queuing here would put a
    // second chain of slices beside the first.
    case TAnalysis::Running:
        break;
    }
    AppendNode(list, new TValidationBaseNode(AnalysingText, 0), u"");
}

void TEditControllerValidation::QueueAnalysisSlice()
{
    // The controller is also the queue's key, by which StopAnalysis finds and removes the call.
    Platform::MainThread::Queue(this, [this] { AnalyseSlice(); });
}

void TEditControllerValidation::AnalyseSlice()
{
    if (FAnalysis != TAnalysis::Running)
        return;
    // With 120 objects and a size of 50 the slices end at 50, 100 and 120. The lower bound of 1
    // keeps the work advancing if the size becomes 0 during the run. With nothing pending the loop
    // is skipped and the analysis finishes at once.
    const std::size_t end =
        std::min(FPending.size(), FNextPending + std::max<std::size_t>(FSliceSize, 1));
    for (; FNextPending < end; ++FNextPending) {
        Bo_ns::IBlockObject* object = FPending[FNextPending];
        // Without the registry of live objects there is nothing to ask: the objects are taken
        // as they were collected.
        const bool live = !Bo_ns::AllInstancesExist() || Bo_ns::IBlockObject::IsBlockObject(object);
        // Despite its name, this is the collected object, not the project. It is null for an
        // object that is gone, which is then passed over.
        auto* project = live ? dynamic_cast<Qvd_ns::IQVObject*>(object) : nullptr;
        if (project)
            (void)TValidationBaseNode::EnsureObjectDump(*project);
    }
    if (FNextPending < FPending.size()) {
        QueueAnalysisSlice();
        return;
    }
    FPending.clear();
    // Must be set before the list is updated: in Idle the release would clear the finished tables
    // and the refill would start over, in Running the refill would show only the placeholder.
    FAnalysis = TAnalysis::Ready;
    UpdateObjectsList();
}

void TEditControllerValidation::StopAnalysis()
{
    (void)Platform::MainThread::RemoveQueued(this);
    FPending.clear();
    FNextPending = 0;
    FAnalysis = TAnalysis::Idle;
}

UString TEditControllerValidation::GetItemText(Bo_ns::IQXMEditObject* object,
                                               TValidationBaseNode& node,
                                               std::int32_t column)
{
    // The variant is found through the row's parent element. Its object stands for the whole
    // variant when captions, values and possible settings are looked up.
    auto* variant = dynamic_cast<TValNodeObjectVariant*>(GetParentElementObject(object));
    Qvd_ns::IQVObject* representative = variant ? variant->GetObject() : nullptr;
    const UString name = node.GetLabel();
    // Without such an object only the label can be shown; the other columns stay empty.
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
        // For 3 distinct of 12 possible settings the text reads "3 Diff. Settings in KeyFct (12
        // possible, ...", followed by the percentage.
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
    // A negative column is read as the caption column.
    if (column < 0)
        column = 0;
    const UString caption = node->GetLabel();
    switch (node->GetNodeType()) {
    // Only this list kind shows counts: 7 children give "7" and "7 known Types". The class
    // definition list falls to the default and shows its caption alone.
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
    // Reached by each kind and column without a text of its own: the caption in column 0, nothing
    // elsewhere.
    return column == 0 ? caption : UString();
}

std::int32_t TEditControllerValidation::GetElementImageIndex(Bo_ns::IQXMEditObject* object,
                                                             std::int32_t column,
                                                             std::int32_t& /*flags*/)
{
    TValidationBaseNode* node = NodeOf(object);
    // -1 stands for no image, so other columns and other node kinds show none.
    if (!node || column != 0 || node->GetNodeType() != vntObjectClass)
        return -1;
    const std::uint32_t variants = node->GetChildCount();
    return variants == 0 ? 3 : variants == 1 ? 1 : 2;
}

}  // namespace Qvlogic_ns
