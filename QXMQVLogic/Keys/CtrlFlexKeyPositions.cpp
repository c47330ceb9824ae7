/*
 * Shows the button references of the TFT view another controller displays as a flat list of
 * editable rows. GetContextFromECSelect takes over that view, FillElementList wraps each entry of
 * its references object in a node, and the other methods recover the node from the edit object
 * they are given. ListChoices feeds both halves of in-place editing: CreateEditor offers its
 * captions, and EditChanged turns the chosen caption back into an id and writes it as a property
 * change. The nodes live only as long as the list, so no node may be used after a change that
 * rebuilds it.
 */
#include "CtrlFlexKeyPositions.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVLogic/Keys/FlexKeyPosButtonInfoNode.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

constexpr std::int32_t FlexButtonColumn = 1;

// Null for a null object and for elements that are not position nodes, so callers use the answer
// as their type test.
TFlexKeyPosButtonInfoNode* NodeOf(Bo_ns::IQXMEditObject* object)
{
    return dynamic_cast<TFlexKeyPosButtonInfoNode*>(object);
}

Qvd_ns::IQVObject* FlexRefsObject(Bo_ns::IBlockObject* references)
{
    return references ? dynamic_cast<Qvd_ns::IQVObject*>(references) : nullptr;
}

}  // namespace

TEditControllerFlexKeyPositions::TEditControllerFlexKeyPositions(
    IQXMEC_Container* owner, const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{}

TEditControllerFlexKeyPositions::~TEditControllerFlexKeyPositions() = default;

std::uint32_t TEditControllerFlexKeyPositions::GetControllerTypeID() const
{
    // Starts as the class's own id, so a handler that answers true without writing still yields a
    // valid type. An id written by a handler that answers false is dropped.
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

void TEditControllerFlexKeyPositions::InitOptions()
{
    TEditControllerQVBOBase::InitOptions();
    // FillElementList releases its nodes into the list; without this option the list would not own
    // them and they would leak.
    FOptions.Include(ecoOwnListObjects);
    FOptions.Exclude(ecoAutoSelectFirst);
}

Qvd_ns::ITFTView* TEditControllerFlexKeyPositions::GetView() const
{
    return dynamic_cast<Qvd_ns::ITFTView*>(GetContext());
}

// ---- Context and list ----------------------------------------------------------------------

bool TEditControllerFlexKeyPositions::GetContextFromECSelect(TQXMEditControllerBase* remote,
                                                             Bo_ns::IBlockObject*& context)
{
    if (!remote)
        return false;
    // The context, not the context object: a view is a key carrier collector, whose context
    // object is its control vector.
    Bo_ns::IBlockObject* shown = remote->GetContext();
    // A remote without context still counts as an answer: the result is true and the caller's
    // context stays as it was passed in. A context that is not a TFT view is refused with false
    // instead.
    if (!shown)
        return true;
    auto* view = dynamic_cast<Qvd_ns::ITFTView*>(shown);
    if (!view)
        return false;
    context = view->AsQVO()->AsBO();
    return true;
}

void TEditControllerFlexKeyPositions::FillElementList(Bo_ns::TObjectsList* list,
                                                      Bo_ns::TListObject* /*parent*/,
                                                      std::int32_t level)
{
    // Each step of the chain from view to property manager tolerates a null before it, so the
    // single test below covers a missing context, missing references and references of another
    // type.
    Qvd_ns::ITFTView* view = GetView();
    Bo_ns::IBlockObject* references = view ? view->GetFlexKeyPosButtonRefs() : nullptr;
    Qvd_ns::IQVObject* holder = FlexRefsObject(references);
    Bo_ns::IQXMPropertyManager* entries = holder ? holder->AsPropertyManager() : nullptr;
    // The rows have no children, so a request for a deeper level adds nothing.
    if (!list || level > 0 || !entries)
        return;
    // No count is asked for: the first position without a property ends the list.
    for (std::int32_t position = 0;; ++position) {
        Bo_ns::IQXMProperty* entry = entries->GetPropertyAt(position, PositionGroup);
        if (!entry)
            break;
        // The list owns its nodes (the controller's option), and frees them with itself.
        auto node = std::make_unique<TFlexKeyPosButtonInfoNode>(
            references, entry, static_cast<std::uint32_t>(position));
        Bo_ns::IItemIDRefBase* reference = node->GetReference();
        // An entry without reference gets no row, and its node is freed here by the unique_ptr.
        // Later rows keep their own position: if position 1 is skipped, the rows shown are
        // numbered 1 and 3.
        if (!reference)
            continue;
        Bo_ns::IBlockValue* value = reference->GetValueObject();
        const UString caption = value ? value->GetAsText(false) : UString();
        // From here the list element holds the node, together with the id of the referenced item,
        // the caption and the zero-based position. The reference was fetched before the release
        // and stays usable, as the node lives on in the list.
        list->Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(node.release()),
                                     static_cast<std::int32_t>(reference->GetID()), caption,
                                     position));
    }
}

Qvd_ns::IQVObject*
TEditControllerFlexKeyPositions::GetQVObjectOfListObject(Bo_ns::TListObject* listObject)
{
    return listObject ? AsQVObject(listObject->GetEditObject()) : nullptr;
}

Qvd_ns::IQVObject* TEditControllerFlexKeyPositions::AsQVObject(Bo_ns::IQXMEditObject* object)
{
    TFlexKeyPosButtonInfoNode* node = NodeOf(object);
    // Objects that are not position nodes are left to the base class.
    if (!node)
        return TEditControllerQVBOBase::AsQVObject(object);
    // The node knows only the references object; the view is that object's parent. A missing
    // parent, or one that is no IQVObject, gives null.
    Bo_ns::IBlockObject* references = node->GetReferences();
    Bo_ns::IBlockObject* view = references ? references->GetParent() : nullptr;
    return view ? dynamic_cast<Qvd_ns::IQVObject*>(view) : nullptr;
}

Bo_ns::IBlockObject*
TEditControllerFlexKeyPositions::GetActionObject(Bo_ns::IQXMEditObject* object,
                                                 TQXMEditControllerAction actionID)
{
    // Every action on a node gets the references object, whichever action id is asked for, whereas
    // AsQVObject answers with the view above it.
    if (TFlexKeyPosButtonInfoNode* node = NodeOf(object))
        return node->GetReferences();
    return TEditControllerQVBOBase::GetActionObject(object, actionID);
}

// ---- Texts ---------------------------------------------------------------------------------

UString TEditControllerFlexKeyPositions::GetElementText(Bo_ns::IQXMEditObject* object,
                                                        std::int32_t column,
                                                        std::int32_t& /*index*/)
{
    TFlexKeyPosButtonInfoNode* node = NodeOf(object);
    // The first column counts from 1 while the node counts from 0, so position 0 reads "1".
    // Without a node the number is empty, but the button column still shows its placeholder.
    switch (column) {
    case 0:
        return node ? Platform::Format(u"%u", node->GetPosition() + 1) : UString();
    case FlexButtonColumn: {
        Bo_ns::IItemIDProvider* button = node ? node->GetReferencedButton() : nullptr;
        if (!button)
            return u"<NO Button Data>";
        // The references object goes along as the context in which the button's text is formed.
        return button->GetGenericText(dynamic_cast<const Bo_ns::IQXMClass*>(node->GetReferences()));
    }
    default:
        return u"<NO Column Data>";
    }
}

// ---- In-place editing ----------------------------------------------------------------------

void TEditControllerFlexKeyPositions::ListChoices(TFlexKeyPosButtonInfoNode& node,
                                                  Bo_ns::TObjectsList& choices)
{
    // Choices come from the register of the project the view belongs to. If the view, project,
    // register, reference or entry is missing, the caller's list is left untouched, which both
    // callers see as an empty choice.
    Qvd_ns::ITFTView* view = GetView();
    Qvd_ns::IQVProject* project = view ? view->AsQVO()->GetProject() : nullptr;
    Bo_ns::TItemRegister* items = project ? project->AsIR() : nullptr;
    Bo_ns::IItemIDRefBase* reference = node.GetReference();
    if (!items || !reference || !node.GetEntry())
        return;
    // The reference's own definition is the filter, so the drop-down follows what this entry may
    // refer to and holds no button type of its own.
    items->FilterObjectProviderIDs(dynamic_cast<const Bo_ns::IQXMClass*>(node.GetReferences()),
                                   reference->GetDef(), &choices);
}

void TEditControllerFlexKeyPositions::CreateEditor(Platform::Ui::TControlHandle /*tree*/,
                                                   Bo_ns::IQXMEditObject* object,
                                                   std::int32_t column,
                                                   TInplaceEditorDesc& editor)
{
    TFlexKeyPosButtonInfoNode* node = NodeOf(object);
    if (column != FlexButtonColumn || !node)
        return;
    // Set before the choices are known, so a node without any choice still gets a drop-down, only
    // an empty one.
    editor.Kind = TInplaceEditorDesc::TKind::ekDropDown;
    Bo_ns::TObjectsList choices(u"FlexKeyPosChoices", nullptr);
    ListChoices(*node, choices);
    std::int32_t value = 0;
    // The values are plain running numbers in list order, 0, 1, 2 and so on, not button ids.
    // EditChanged does not use them; it matches the caption, so the captions here must come from
    // the same ListChoices.
    for (const Bo_ns::TListObject& choice : choices)
        editor.Items.push_back({choice.GetCaption(), value++});
}

void TEditControllerFlexKeyPositions::AllowEdit(Platform::Ui::TControlHandle /*tree*/,
                                                Bo_ns::IQXMEditObject* /*object*/,
                                                std::int32_t column,
                                                bool& allowed)
{
    // Decides by column alone; CreateEditor and EditChanged check for themselves whether the row
    // has a node.
    allowed = column == FlexButtonColumn;
}

void TEditControllerFlexKeyPositions::EditChanged(Platform::Ui::TControlHandle tree,
                                                  Bo_ns::IQXMEditObject* object,
                                                  std::int32_t column,
                                                  const UString& text)
{
    TFlexKeyPosButtonInfoNode* node = NodeOf(object);
    // The entry is needed for the property name below and the view for the list of choices;
    // without either, the edit ends with nothing changed.
    if (column != FlexButtonColumn || !node || !node->GetEntry() || !GetView())
        return;
    // The chosen item is known by its text; an edit without a chosen item changes nothing.
    Bo_ns::TObjectsList choices(u"FlexKeyPosChoices", nullptr);
    // The list is built anew instead of being kept from CreateEditor, so the text is matched
    // against what the project offers now.
    ListChoices(*node, choices);
    const Bo_ns::IItemIDProvider* chosen = nullptr;
    for (const Bo_ns::TListObject& choice : choices) {
        // The comparison is exact, and the loop runs to the end, so of several choices with the
        // same caption the last one decides.
        if (choice.GetCaption() == text)
            chosen =
                dynamic_cast<const Bo_ns::IItemIDProvider*>(choice.GetObject<Bo_ns::IQXMClass>());
    }
    if (!chosen)
        return;
    // Name and id are copied out while the node and the choices are alive; the property change
    // below works from these two values and the text.
    const UString name = node->GetEntry()->GetInfo().GetName();
    const std::uint32_t id = chosen->GetIDValue();
    // The change rebuilds the lists, which frees the node: nothing of it is used afterwards.
    if (!FindInSelection(object)) {
        (void)ClearSelection(false);
        (void)Select(object, false);
    }
    (void)ECChangeProperty<std::uint32_t>(this, id, name, tree, text);
}

// Appends to the list without clearing it. Selected rows that have no button, or whose button has
// no edit object, are passed over and not counted, so the answer can be smaller than the
// selection.
std::int32_t TEditControllerFlexKeyPositions::CollectReferencedButtons(Bo_ns::TObjectsList& list)
{
    Bo_ns::TObjectsList* selected = GetSelectedList();
    if (!selected)
        return 0;
    std::int32_t added = 0;
    for (const Bo_ns::TListObject& entry : *selected) {
        TFlexKeyPosButtonInfoNode* node = NodeOf(entry.GetEditObject());
        Bo_ns::IItemIDProvider* button = node ? node->GetReferencedButton() : nullptr;
        // The provider only supplies the id; the button itself is its owner, and that owner is
        // what goes into the list.
        auto* control = button ? dynamic_cast<Qvd_ns::IQVObject*>(button->GetOwner()) : nullptr;
        Bo_ns::IQXMEditObject* object = control ? control->AsEditObject() : nullptr;
        if (!object)
            continue;
        // The id is taken from the provider, the same value EditChanged writes into an entry,
        // while object and caption come from the control.
        list.Add(Bo_ns::TListObject(object, static_cast<std::int32_t>(button->GetIDValue()),
                                    object->GetName(), 0));
        ++added;
    }
    return added;
}

}  // namespace Qvlogic_ns
