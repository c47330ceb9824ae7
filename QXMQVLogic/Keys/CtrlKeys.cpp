// The keys of one carrier: context through the controller whose selection drives it, key
// functions, colours and labels, independent and default keys, and the clean-up of keys that
// were shown and are no longer used.

#include "CtrlKeys.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/ECTexts.h>
#include <Platform/Base/Exception.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Core/ListObjectC.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Keys/KeyFunctions.h>
#include <QXMQVData/Keys/VirtualKeysCarrier.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVLogic/Messages/PanelControllerMessages.h>
#include <QXMQVLogic/QVControls/KeyFunctions/CtrlKeyFunctionTree.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/FunctionProf.h>

#include <algorithm>
#include <exception>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

constexpr char KeysSource[] = "CtrlKeys.cpp";
constexpr char DoOnActionScope[] = "TEditControllerKeys::DoOnAction";
// Used twice in DoOnAction: in the record for a failed colour move and as the message of the
// exception thrown in its place.
constexpr char ColorPrioStatement[] =
    "ret = DoSetKeyColorPrio(dynamic_cast<TQXMEditCtrlDragObject *>(Params))";
// Links two methods: DoMakeKeyDefault sets it to 1 on its delete action, and DoDeleteKeys reads it
// to choose between the two ways of deleting.
constexpr char16_t MakeDefaultParam[] = u"Makedefault";
constexpr char16_t IndexParam[] = u"Index";
constexpr char16_t PrioOffsetParam[] = u"NewPrioOffset";
constexpr char16_t LogicParam[] = u"NewLogicIDRef";
// Must stay in capitals, as GetElementPropertyText converts the asked name to upper case before
// comparing.
constexpr char16_t FunctionIDProperty[] = u"FUNCTIONID";

Qvd_ns::IKey* KeyOf(const Bo_ns::TListObject& element)
{
    return dynamic_cast<Qvd_ns::IKey*>(element.GetEditObject());
}

Bo_ns::IQXMEditObject* EditObjectOf(Qvd_ns::IKey* key)
{
    return dynamic_cast<Bo_ns::IQXMEditObject*>(key);
}

Bo_ns::IBlockObject* BlockOf(Qvd_ns::IKey* key)
{
    return dynamic_cast<Bo_ns::IBlockObject*>(key);
}

// The block id of the key, not its key number. FillElementList stores it as the element's data and
// DoAfterContextChanged compares against it, so both must use this function. A key that is no
// block object gives 0.
std::int32_t KeyObjectID(Qvd_ns::IKey* key)
{
    Bo_ns::IBlockObject* block = BlockOf(key);
    return block ? static_cast<std::int32_t>(block->GetID()) : 0;
}

// A unit is tested first because it is asked for its carrier through AsKeyCarrier; any other
// object has to be a carrier itself.
Qvd_ns::IKeyCarrier* CarrierOfObject(Bo_ns::IBlockObject* object)
{
    if (!object)
        return nullptr;
    if (auto* unit = dynamic_cast<Qvd_ns::IIOUnit*>(object))
        return unit->AsKeyCarrier();
    return dynamic_cast<Qvd_ns::IKeyCarrier*>(object);
}

// The way back from CarrierOfObject, used to turn a carrier into a controller context. Null if the
// carrier or its object is missing.
Bo_ns::IBlockObject* ObjectOfCarrier(Qvd_ns::IKeyCarrier* carrier)
{
    Qvd_ns::IQVObject* object = carrier ? carrier->AsQVO() : nullptr;
    return object ? object->AsBO() : nullptr;
}

/// The 8-bit parameter, or -1 when the parameter object has none.
std::int32_t ByteParam(TQXMEditCtrlDragObject& params, const char16_t* name)
{
    Bo_ns::TQXMPropertyManager* manager = params.GetParams();
    // The parameter is looked up before it is read, so that a missing one can be told from a
    // stored 0.
    if (!manager || !manager->FindProperty(name, false))
        return -1;
    // The mask keeps the result within 0 to 255, so a stored -1 is read as 255 and can't be
    // mistaken for the -1 that means no parameter.
    return params.GetParamData(name).AsInt() & 0xFF;
}

/// The logic id the parameter references: the object itself or the element that holds it.
const Qvd_ns::TLogicID* LogicOfParam(TQXMEditCtrlDragObject& params)
{
    // The direct case is tried first; a list element is opened only if the object itself is no
    // logic id.
    Bo_ns::IQXMClass* object = params.GetParamData(LogicParam).AsObject();
    if (auto* logic = dynamic_cast<Qvd_ns::TLogicID*>(object))
        return logic;
    if (auto* element = dynamic_cast<Bo_ns::TListObjectC*>(object))
        return dynamic_cast<Qvd_ns::TLogicID*>(element->GetEditObject());
    return nullptr;
}

/// The item-id provider of a key function that the element holds; null for any other.
Bo_ns::IItemIDProvider* KeyFunctionOf(const Bo_ns::TListObject& element)
{
    auto* provider = element.GetObject<Bo_ns::IItemIDProvider>();
    // An element may carry the function as its plain object or as its edit object; the second is
    // tried only when the first gives nothing.
    if (!provider)
        provider = dynamic_cast<Bo_ns::IItemIDProvider*>(element.GetEditObject());
    const Bo_ns::TObjectIDSchema* schema = provider ? provider->GetSchema() : nullptr;
    // Other items have id providers as well, so the schema number decides whether the id is a key
    // function id at all.
    if (!schema || schema->Number != Keyfunctions_ns::KeyFunctionSchemaNumber)
        return nullptr;
    return provider;
}

/// Whether the catalogue lets keys of the carrier take the function.
bool CatalogueAccepts(std::uint16_t functionID, Qvd_ns::IKeyCarrier& carrier)
{
    // The info is tested for validity before the carrier's logic mode is checked against it, so an
    // id that is not in the catalogue is refused.
    const Keyfunctions_ns::TKFInfo& info = Keyfunctions_ns::GetKeyFunctionInfo(functionID, false);
    return Keyfunctions_ns::IsValidKeyFunctionInfo(info)
           && Keyfunctions_ns::IsKeyFunctionAllowedForCarrierType(info, carrier.GetKeyLogicMode());
}

}  // namespace

// ---- Shared with the encoders and display controllers ---------------------------------------

Qvd_ns::IKeyCarrier* GetKeyCarrierContextFromEC(TQXMEditControllerBase* remote,
                                                TQXMEditControllerBase* asking)
{
    // Finds the carrier in two steps: from the remote's context object, and, if that carrier
    // reports logic mode 0, by asking the remote's window. Without a carrier in the context the
    // window is not asked at all, and the answer is null.
    if (!remote)
        return nullptr;
    Qvd_ns::IKeyCarrier* carrier = CarrierOfObject(remote->GetContextObject());
    if (!carrier)
        return nullptr;
    if (carrier->GetKeyLogicMode() != 0)
        return carrier;
    // A window is asked on the main thread only; one that is gone answers 0.
    if (!Platform::IsMainThread())
        return nullptr;
    // The query lives on this stack, which is enough because SendMessage returns only after the
    // window has handled it. The receiver must not keep the pointer.
    TECKeyCarrierQuery query{asking, nullptr};
    const Platform::LRESULT answer =
        Platform::SendMessage(remote->GetWindowHandle(), QXM_WM_EC_GET_KEY_CARRIER, 0,
                              reinterpret_cast<Platform::LPARAM>(&query));
    // The carrier field counts only when the receiver answered with something other than 0.
    return answer != 0 ? query.Carrier : nullptr;
}

// Reduces the remote's selection to bare ids, so that keys picked as controls, key objects, unit
// items or virtual carriers all end in one list. Order and duplicates are kept, and the list is
// added to, not cleared. GetContextFromECSelect depends on the stable order when it compares.
void ECKeys_FilterKeys(TQXMEditControllerBase* remote, Bo_ns::TObjectsList& keys)
{
    Bo_ns::TObjectsList* selected = remote ? remote->GetSelectedList() : nullptr;
    if (!selected)
        return;
    for (Bo_ns::TListObject& entry : *selected) {
        Bo_ns::IQXMEditObject* object = entry.GetEditObject();
        // Stays -1 for objects that stand for no key; these are filtered out at the end of the
        // loop.
        std::int32_t id = -1;
        // Controls are tested first and leave the chain here: one that is not of the key element
        // type adds nothing, even if it would match a later branch.
        if (auto* control = dynamic_cast<Qvd_ns::ITFTControl*>(object)) {
            auto* block = dynamic_cast<Bo_ns::IBlockObject*>(object);
            if (block && control->GetElemType() == TEditControllerKeys::KeyElementType)
                id = static_cast<std::int32_t>(block->GetID());
        } else if (dynamic_cast<Qvd_ns::IKey*>(object)) {
            // Here the id comes from the list element, not from the key: FillElementList stores
            // the key number there.
            id = entry.GetID();
        } else if (auto* ident = dynamic_cast<Qvd_ns::TBUnitItemIdent*>(object)) {
            // Unit items of other kinds also have an item number, so the kind must be checked
            // before the number is taken as a key.
            if (ident->GetKind() == TEditControllerKeys::KeyIdentKind)
                id = ident->GetItem();
        } else if (auto* carrier = dynamic_cast<Qvd_ns::TVirtualKeysCarrier*>(object)) {
            id = static_cast<std::int32_t>(carrier->GetID());
        }
        // 0 passes this test; InitContext makes no key for it.
        if (id >= 0)
            keys.Add(Bo_ns::TListObject(id, u"", 0));
    }
}

// ---- The controller -------------------------------------------------------------------------

TEditControllerKeys::TEditControllerKeys(Qxm_ctrls::IQXMEC_Container* owner,
                                         const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    FEnabledActions.Include(ecaDelete);
    FEnabledActions.Include(ecaViewDrag);
    FEnabledActions.Include(ecaMultiSelect);
}

TEditControllerKeys::~TEditControllerKeys() = default;

std::uint32_t TEditControllerKeys::GetControllerTypeID() const
{
    return ControllerTypeID;
}

// No context is resolved by this route, and the caller's pointer is cleared. The context follows
// the remote's selection through GetContextFromECSelect.
bool TEditControllerKeys::ResolveContext(Bo_ns::IBlockObject*& context,
                                         TQXMEditControllerBase* /*remote*/)
{
    context = nullptr;
    return false;
}

UString TEditControllerKeys::GetCaption()
{
    return u"KeyFunctions";
}

UString TEditControllerKeys::GetElementTypeName()
{
    return u"KeyFunctions";
}

bool TEditControllerKeys::IsActionEnabled(TQXMEditControllerAction& actionID,
                                          TQXMEditCtrlDragObject* params)
{
    // Deleting is judged by the first source alone: it is enabled as soon as that element has an
    // edit object. DoDeleteKeys looks at each source again and skips those without key or carrier.
    if (actionID == ecaDelete) {
        if (!params || params->GetSrcObjects().Empty())
            return false;
        return params->GetSrcObjects().begin()->GetEditObject() != nullptr;
    }
    // A range test: every id from ActionSetKeyFunction to ActionMakeDefault needs nothing but a
    // carrier. An action given an id between the two falls under the same rule without further
    // code.
    if (actionID == ecaViewDrag
        || (actionID >= ActionSetKeyFunction && actionID <= ActionMakeDefault))
        return FKeyCarrier != nullptr;
    return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
}

void TEditControllerKeys::InitActions()
{
    // The base class registers its actions first. Of the key actions only the assignment is added
    // here; the others have just their text in GetActionTypeText and their case in DoOnAction.
    TEditControllerQVBOBase::InitActions();
    (void)AddAction(ActionSetKeyFunction, u"ECA_KEY_SET_KEYFUNCTION", u"Assign", nullptr, 0, u"");
}

UString TEditControllerKeys::GetActionTypeText(TQXMEditControllerAction actionID)
{
    switch (actionID) {
    case ActionSetKeyFunction:
        return u"Set Key FunctionID";
    case ActionAddColor:
        return u"Add new color";
    case ActionDeleteColor:
        return u"Delete selected color";
    case ActionAddLabel:
        return u"Add new conditional label";
    case ActionDeleteLabel:
        return u"Delete selected conditional label";
    case ActionColorPriority:
        return u"Change color priority";
    case ActionLabelPriority:
        return u"Change label priority";
    case ActionSetLogic:
        return u"Change key color logic";
    case ActionMakeIndependent:
        return u"Make selected key independent";
    case ActionMakeDefault:
        return u"Make selected key as default";
    default:
        return TEditControllerQVBOBase::GetActionTypeText(actionID);
    }
}

bool TEditControllerKeys::DoCheckHibernate(TQXMEditControllerAction actionID,
                                           TQXMECActionState state,
                                           TQXMEditCtrlDragObject* params)
{
    // Considers only actions started by another controller. Without parameters the origin is
    // unknown, and the answer is false.
    TQXMEditControllerBase* origin = params ? params->ActionInfo().OriginController : nullptr;
    if (!origin || origin == this)
        return false;
    // Both tests must pass: the origin is one of two unit controllers, and the action is one of
    // the two numbers below.
    const std::uint32_t sender = origin->GetControllerTypeID();
    if (sender != ECID_QXMEditCtrlOUnitBase && sender != ECID_EditControllerConsoleUnit)
        return false;
    if (actionID != 109 && actionID != 113)
        return false;
    // The answer depends on the phase: on entering the action it is true only while this
    // controller is awake, when the action is done only while it sleeps. An enter during sleep or
    // a done while awake therefore answers false.
    const bool asleep = GetControllerMode() == TQXMControllerMode::cmSleep;
    if (state == eatActionEnter)
        return !asleep;
    if (state == eatActionDone)
        return asleep;
    return false;
}

// Tests first and assigns second. The test run changes no key; the assignment itself is left to
// the action, which reaches DoSetKeyFunction through DoOnAction.
void TEditControllerKeys::DoDragDrop(TQXMEditCtrlDragObject* dragObject)
{
    // The catalogue or the keys may have changed since the drag was last over this view.
    if (!DoSetKeyFunction(dragObject, true))
        return;
    (void)PerformAction(ActionSetKeyFunction, dragObject);
}

bool TEditControllerKeys::DoDragOver(TQXMEditCtrlDragObject* dragObject)
{
    // A test run only. A null drag object gives false there, so it is used below only when it
    // exists. If the function does not fit, action and accept flag keep their values.
    const bool fits = DoSetKeyFunction(dragObject, true);
    if (fits) {
        dragObject->SetActionID(ActionSetKeyFunction);
        dragObject->SetAccept(true);
    }
    return fits;
}

UString TEditControllerKeys::GetElementPropertyText(std::int32_t index, const UString& propertyName)
{
    // The property name is compared without regard to case; all names but this one go to the base
    // class.
    if (Platform::UpperCase(propertyName) != FunctionIDProperty)
        return TEditControllerQVBOBase::GetElementPropertyText(index, propertyName);
    auto* key = dynamic_cast<Qvd_ns::IKey*>(GetElementObject(nullptr, index));
    if (!key)
        return {};
    // The carrier is passed along with the id, so the text is formed for the carrier the key
    // belongs to.
    return Keyfunctions_ns::GetKeyFunctionText(key->GetFunctionID(), key->GetKeyCarrier(), true);
}

// Runs one edit over all source keys and answers true if at least one of them changed. Sources
// that are no TKey are passed over. With no parameters or no key the answer is false.
template <class TEdit>
bool TEditControllerKeys::ForEachSourceKey(TQXMEditCtrlDragObject* params, TEdit&& edit)
{
    if (!params)
        return false;
    bool result = false;
    for (Bo_ns::TListObject& source : params->GetSrcObjects()) {
        // The edit stands before the "or" on purpose: the other way round, the first success would
        // stop the edits for all later keys.
        if (auto* key = dynamic_cast<Qvd_ns::TKey*>(source.GetEditObject()))
            result = edit(*key) || result;
    }
    return result;
}

bool TEditControllerKeys::DoOnAction(TQXMEditControllerAction actionID,
                                     TQXMEditCtrlDragObject* params,
                                     bool& handled,
                                     bool& updateView)
{
    // Read once for the actions that address a colour or label by position. It is -1 if the
    // parameter is missing; the cases that compute with it test for that.
    const std::int32_t index = params ? ByteParam(*params, IndexParam) : -1;
    // Each key action sets handled before it does its work, so an action that changes nothing
    // still counts as dealt with and differs from one that is unknown here.
    switch (actionID) {
    case ecaDelete:
        handled = true;
        return DoDeleteKeys(params);
    case ActionSetKeyFunction:
        handled = true;
        return DoSetKeyFunction(params, false);
    case ActionAddColor:
        handled = true;
        return ForEachSourceKey(params, [](Qvd_ns::TKey& key) { return key.AddColor(); });
    case ActionDeleteColor:
        handled = true;
        return ForEachSourceKey(params,
                                [index](Qvd_ns::TKey& key) { return key.DeleteColor(index); });
    case ActionAddLabel:
        handled = true;
        return ForEachSourceKey(params, [](Qvd_ns::TKey& key) { return key.AddLabel(); });
    case ActionDeleteLabel:
        handled = true;
        return ForEachSourceKey(params,
                                [index](Qvd_ns::TKey& key) { return key.DeleteLabel(index); });
    case ActionColorPriority: {
        handled = true;
        // Prepared before the try block, so that the handler can report the source, scope and
        // statement of the failure.
        Qxmutil_ns::TQXMExceptionStruct record(KeysSource, DoOnActionScope, __LINE__,
                                               ColorPrioStatement);
        try {
            return DoSetKeyColorPrio(params);
        } catch (...) {
            // The original exception is reported first, because the one thrown next replaces it:
            // callers get a Platform::Exception with the statement as its message, whatever was
            // thrown inside.
            Qxmutil_ns::ReportAssertion(std::current_exception(), record);
            throw Platform::Exception(Platform::Utf8ToUString(ColorPrioStatement));
        }
    }
    case ActionLabelPriority: {
        handled = true;
        if (!params)
            return false;
        const std::int32_t offset = ByteParam(*params, PrioOffsetParam);
        return ForEachSourceKey(params, [index, offset](Qvd_ns::TKey& key) {
            // 8-bit positions: an offset of 0xFF moves an entry one up.
            const std::int32_t target = (index + offset) & 0xFF;
            // SwapLabels takes a distance, not a target. With index 2 and offset 0xFF the sum is
            // 257, the mask makes it 1, and the distance is -1. A missing index or offset is -1
            // and ends here before any swap.
            return index >= 0 && offset >= 0 && key.SwapLabels(index, target - index);
        });
    }
    case ActionSetLogic: {
        handled = true;
        const Qvd_ns::TLogicID* logic = params ? LogicOfParam(*params) : nullptr;
        // Checked before the loop because the lambda dereferences the pointer for each key.
        if (!logic)
            return false;
        return ForEachSourceKey(params, [index, logic](Qvd_ns::TKey& key) {
            // The index is checked against each key's own colour count, as the selected keys can
            // have different numbers of colours. A key with too few is left alone while the others
            // are changed.
            return index >= 0 && index < key.GetColorCount() && key.SetLogicID(index, *logic);
        });
    }
    case ActionMakeIndependent:
        handled = true;
        return DoMakeKeyIndependent(params);
    case ActionMakeDefault:
        handled = true;
        return DoMakeKeyDefault(params);
    default:
        return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
    }
}

// The counterpart of the label case in DoOnAction, with both parameters checked once before the
// loop instead of for each key.
bool TEditControllerKeys::DoSetKeyColorPrio(TQXMEditCtrlDragObject* params)
{
    if (!params)
        return false;
    const std::int32_t index = ByteParam(*params, IndexParam);
    const std::int32_t offset = ByteParam(*params, PrioOffsetParam);
    if (index < 0 || offset < 0)
        return false;
    // The sum wraps at 8 bits. Index 3 with offset 1 gives target 4 and distance 1; index 3 with
    // offset 0xFF gives 258, masked to 2, and distance -1.
    const std::int32_t target = (index + offset) & 0xFF;
    return ForEachSourceKey(params, [index, target](Qvd_ns::TKey& key) {
        return key.SwapColors(index, target - index);
    });
}

// Serves both the drag test and the assignment. Exactly one source, a key function, is applied to
// all hits; with testOnly no key is changed. The hits are judged in order and overwrite the
// answer, so it is not a summary of all of them. A hit without edit object is skipped and leaves
// the answer as it was.
bool TEditControllerKeys::DoSetKeyFunction(TQXMEditCtrlDragObject* params, bool testOnly)
{
    if (!params || params->GetSrcObjects().Count() != 1 || params->GetHitObjects().Empty())
        return false;
    Bo_ns::IItemIDProvider* function = KeyFunctionOf(*params->GetSrcObjects().begin());
    if (!function)
        return false;
    // Function ids have 16 bits, so only the low half of the provider's value is used: 0x00010025
    // becomes 0x0025.
    const auto functionID = static_cast<std::uint16_t>(function->GetIDValue() & 0xFFFF);
    bool answer = false;
    bool carrierAnswered = false;
    for (Bo_ns::TListObject& hit : params->GetHitObjects()) {
        Bo_ns::IQXMEditObject* object = hit.GetEditObject();
        if (!object)
            continue;
        Qvd_ns::IKey* key = dynamic_cast<Qvd_ns::IKey*>(object);
        if (!key) {
            auto* ident = dynamic_cast<Qvd_ns::TBUnitItemIdent*>(object);
            // A hit that is no key must at least identify one; any other object turns the answer
            // to false, and the loop goes on.
            if (!ident || ident->GetKind() != KeyIdentKind) {
                answer = false;
                continue;
            }
            Qvd_ns::IKeyCarrier* carrier = nullptr;
            // An identifier with a device number is looked up in the active project. With device 0
            // it means the carrier this controller has as its context.
            if (ident->GetDevice() != 0) {
                Qvd_ns::IQVProject* project = GetActiveProject();
                Qvd_ns::IIOUnit* unit =
                    project ? project->FindUnit(Qvd_ns::ToUnitItemIdent(*ident)) : nullptr;
                carrier = unit ? unit->AsKeyCarrier() : nullptr;
            } else {
                carrier = CarrierOfObject(GetContextObject());
            }
            // In a test the catalogue is asked for the carrier, not the key, so a position fits
            // even if no key is stored there yet. The hit is left unchanged in this case.
            if (testOnly && carrier) {
                answer = CatalogueAccepts(functionID, *carrier);
                carrierAnswered = true;
                continue;
            }
            // Outside a test the key must exist: a number without key gives null and is answered
            // with false just below.
            key = carrier ? carrier->GetKeyByNumber(static_cast<std::uint16_t>(ident->GetItem()))
                          : nullptr;
        }
        if (!key) {
            answer = false;
            continue;
        }
        // The hit now refers to the key itself instead of its identifier, so later users of the
        // drag object find the key directly. This happens in a test run too.
        hit.SetObject<Bo_ns::IQXMEditObject>(EditObjectOf(key), false);
        if (testOnly) {
            // Once the catalogue has answered for a carrier, a key hit directly no longer
            // overwrites that answer.
            if (!carrierAnswered)
                answer = key->CanAssignFunction(functionID);
        } else {
            // Only a TKey can take the function here; another implementation of the key interface
            // is answered with false.
            auto* concrete = dynamic_cast<Qvd_ns::TKey*>(key);
            answer = concrete && concrete->SetFunctionID(functionID);
        }
    }
    return answer;
}

// Deletes the source keys from the carrier each key names, not from the shown one, so it also
// works for keys of the previous carrier during clean-up.
bool TEditControllerKeys::DoDeleteKeys(TQXMEditCtrlDragObject* params)
{
    if (!params)
        return false;
    Bo_ns::TQXMPropertyManager* manager = params->GetParams();
    // Only the value 1 selects the deletion of the independent key; a missing parameter or any
    // other value means a normal delete.
    const bool makeDefault = manager && manager->FindProperty(MakeDefaultParam, false)
                             && params->GetParamData(MakeDefaultParam).AsInt() == 1;
    bool handled = false;
    for (Bo_ns::TListObject& source : params->GetSrcObjects()) {
        Qvd_ns::IKey* key = KeyOf(source);
        Qvd_ns::IKeyCarrier* carrier = key ? key->GetKeyCarrier() : nullptr;
        if (!carrier)
            continue;
        // The element must let go of the key before the carrier deletes it, or it would be left
        // pointing to a freed object. Key and carrier were fetched beforehand for this reason.
        source.ReleaseObject();
        if (makeDefault)
            (void)carrier->DeleteIndependentKey(key);
        else
            (void)carrier->DeleteKey(key);
        // Tells that a key with a carrier was found; the results of the delete calls are not
        // looked at.
        handled = true;
    }
    return handled;
}

bool TEditControllerKeys::DoMakeKeyIndependent(TQXMEditCtrlDragObject* params)
{
    (void)ClearSelection(true);
    // Selection and lists refer to the present key objects, so they are emptied before the unit's
    // keys are changed. UpdateContext fills them again after a change.
    ClearObjectLists();
    if (!params)
        return false;
    // Independent keys exist only on a TIOUnit. For any other carrier this is null, the loop does
    // not run, and the answer is false.
    auto* unit = dynamic_cast<Qvd_ns::TIOUnit*>(FKeyCarrier);
    bool changed = false;
    Bo_ns::TObjectsList& sources = params->GetSrcObjects();
    // The index is not advanced: each pass erases the element at 0 and the next one moves up.
    // Sources 5 and 7 are taken as 5, then 7, after which the count is 0 and the loop ends.
    for (std::uint32_t index = 0; unit && index < sources.Count();) {
        // The number is read before the element is erased. From then on the key is known by number
        // only, and no source element refers to the key object while the unit inserts the
        // independent one.
        const auto number = static_cast<std::uint32_t>(sources[index].GetID());
        (void)sources.Erase(sources.begin() + index);
        // The insertion comes before the "or", so it runs for every number even after an earlier
        // one succeeded.
        changed = unit->InsertIndependentUnitKey(number) || changed;
    }
    if (changed)
        UpdateContext(GetECSelect());
    return changed;
}

// Collects the independent keys among the sources in a drag object of its own and deletes them by
// one delete action marked with Makedefault, which makes DoDeleteKeys call DeleteIndependentKey.
bool TEditControllerKeys::DoMakeKeyDefault(TQXMEditCtrlDragObject* params)
{
    (void)ClearSelection(true);
    ClearObjectLists();
    TQXMEditCtrlDragObject remove(Platform::Ui::TControlHandle(), this);
    (void)remove.SetParam<std::int32_t>(MakeDefaultParam, 1);
    auto* unit = dynamic_cast<Qvd_ns::TIOUnit*>(FKeyCarrier);
    if (unit && params) {
        for (const Bo_ns::TListObject& source : params->GetSrcObjects()) {
            // Keys are looked up by number in the carrier, not taken from the source elements, so
            // the elements need to supply only their id.
            Qvd_ns::IKey* key = unit->GetKeyByNumber(static_cast<std::uint32_t>(source.GetID()));
            // A key that is not independent is left out; without this test it would be handed to
            // DeleteIndependentKey along with the others.
            if (key && unit->IsIndependentKey(key))
                remove.AddSrcObject(EditObjectOf(key), false, &source);
        }
    }
    // With nothing to delete, no action is performed and the context is not updated.
    if (remove.GetSrcObjects().Empty())
        return false;
    const bool deleted = PerformAction(ecaDelete, &remove);
    if (deleted)
        UpdateContext(GetECSelect());
    return deleted;
}

void TEditControllerKeys::InitOptions()
{
    TEditControllerQVBOBase::InitOptions();
    FOptions.Include(ecoDragOverFromMaster);
    // DoAfterContextChanged selects all keys itself, so the first one is not to be selected on its
    // own.
    FOptions.Exclude(ecoAutoSelectFirst);
}

// Takes over the new carrier and its key numbers and keeps the old ones for DoAfterContextChanged,
// which cleans up afterwards. The keys come from the remote's selection or, without a remote, from
// the whole carrier of the context object.
bool TEditControllerKeys::InitContext(TQXMEditControllerBase* remote)
{
    const UString scopeName =
        Platform::Format(u"%s - %s", u"TEditControllerKeys::InitContext", GetTraceName());
    Qxminfo_ns::TFunctionProf profile(scopeName.c_str());
    // Carrier and list must be saved together before either is overwritten: the clean-up looks up
    // the old numbers in the old carrier.
    FPreviousKeyCarrier = FKeyCarrier;
    FPreviousKeyList.Clear();
    CopyObjectList(FKeyList, FPreviousKeyList);
    FKeyList.Clear();
    bool result = false;
    if (remote) {
        FKeyCarrier = GetKeyCarrierContextFromEC(remote, this);
        profile.Checkpoint(u"Updt(FKeyCarrier, ::GetKeyCarrierContextFromEC(RmtEC, this))");
        // With a remote the context counts as changed in every case, even if the carrier is the
        // same or null; GetContextFromECSelect does the comparison.
        result = true;
        auto* remoteKeys = dynamic_cast<TEditControllerKeys*>(remote);
        // When this controller is its own master and the remote is of the same type, the remote's
        // complete key list is taken. In all other cases only its selected keys are.
        if (remoteKeys && remote->GetControllerTypeID() == ControllerTypeID && FMaster
            && FMaster == static_cast<IQXMEditController*>(this)) {
            CopyObjectList(remoteKeys->FKeyList, FKeyList);
        } else {
            ECKeys_FilterKeys(remote, FKeyList);
            profile.Checkpoint(u"ECKeys_FilterKeys(RmtEC, FKeyList)");
        }
        // A panel key is stored only once it is set up, so a picked key that was never edited
        // has no object and the editors would stay empty. It is made blank here;
        // DoAfterContextChanged deletes it again when it is left blank.
        auto* unit = dynamic_cast<Qvd_ns::TIOUnit*>(FKeyCarrier);
        if (unit && GetControllerMode() == TQXMControllerMode::cmEdit) {
            for (const Bo_ns::TListObject& entry : FKeyList) {
                const auto number = static_cast<std::uint32_t>(entry.GetID());
                // Number 0 and keys that already exist are passed over, so only missing keys are
                // made.
                if (number == 0 || unit->GetKeyByNumber(number))
                    continue;
                // Remembered by pointer, so that the clean-up can tell these keys from those the
                // user set up. A failed insertion leaves no entry.
                if (Qvd_ns::IKey* made = unit->InsertUnitKey(number, false))
                    FBlankKeys.push_back(made);
            }
        }
    } else {
        Qvd_ns::IKeyCarrier* carrier = CarrierOfObject(GetContextObject());
        // Without a remote the result tells only whether the carrier is another one; the key list
        // is refilled either way.
        result = carrier != FKeyCarrier;
        FKeyCarrier = carrier;
        // Only the numbers are stored; FillElementList looks the keys up again by number.
        for (std::int32_t index = 0; carrier && index < carrier->GetKeyCount(); ++index) {
            if (Qvd_ns::IKey* key = carrier->GetKeyAt(index))
                FKeyList.Add(
                    Bo_ns::TListObject(static_cast<std::int32_t>(key->GetNumber()), u"", 0));
        }
    }
    const TQXMControllerMode mode = GetControllerMode();
    // Only a controller without master reports, and only in edit or off mode. Edit mode without a
    // carrier counts as a stop, like off mode.
    if (!FMaster && (mode == TQXMControllerMode::cmEdit || mode == TQXMControllerMode::cmOff)) {
        const std::int32_t event = mode == TQXMControllerMode::cmEdit && FKeyCarrier
                                       ? TCtrlKeyFunctionTree::eke_KeyEdit_Start
                                       : TCtrlKeyFunctionTree::eke_KeyEdit_Stop;
        // The cast to the base class comes before the one to LPARAM, since the receiver gets a
        // bare address and the base part of an object with several bases can lie at another one.
        SendToApplication(
            Qvd_ns::QXM_WM_QV5APP_KEY_EC_EDIT_EVENT, static_cast<Platform::WPARAM>(event),
            reinterpret_cast<Platform::LPARAM>(static_cast<TQXMEditControllerBase*>(this)));
        profile.Checkpoint(
            u"SendMessage(GetQV5App().AsQVBase().AsAppAPI().GetHandle(), "
            u"QXM_WM_QV5APP_KEY_EC_EDIT_EVENT, WPARAM((cmEdit == ControllerMode && NULL != "
            u"FKeyCarrier) ? eke_KeyEdit_Start : eke_KeyEdit_Stop), "
            u"LPARAM(dynamic_cast<TQXMEditControllerBase *>(this)))");
    }
    return result;
}

// Answers whether the remote's selection differs from what is shown: another carrier, another
// number of keys, or another id at any place. The context is set even when the answer is false.
bool TEditControllerKeys::GetContextFromECSelect(TQXMEditControllerBase* remote,
                                                 Bo_ns::IBlockObject*& context)
{
    if (!remote)
        return false;
    Qvd_ns::IKeyCarrier* carrier = GetKeyCarrierContextFromEC(remote, this);
    context = ObjectOfCarrier(carrier);
    if (carrier != CarrierOfObject(GetContextObject()))
        return true;
    Bo_ns::TObjectsList keys(u"TmpRmtKeys", nullptr);
    ECKeys_FilterKeys(remote, keys);
    if (keys.Count() != FKeyList.Count())
        return true;
    // Compared place by place, so the same keys in another order, 3 and 5 against 5 and 3, count
    // as a change.
    for (std::uint32_t index = 0; index < keys.Count(); ++index) {
        if (keys[index].GetID() != FKeyList[index].GetID())
            return true;
    }
    return false;
}

// Deletes through the delete action, so it passes the same way as a delete by the user. Blank keys
// made in InitContext do not come here; their carrier deletes them directly.
void TEditControllerKeys::DeleteUnusedKey(Qvd_ns::IKey& key)
{
    TQXMEditCtrlDragObject remove(Platform::Ui::TControlHandle(), this);
    remove.AddSrcObject(EditObjectOf(&key), false);
    (void)PerformAction(ecaDelete, &remove);
}

// Second half of the context change, after InitContext has saved the old carrier and list: removes
// keys that were shown, are shown no longer and may be deleted, then selects all that is shown
// now.
void TEditControllerKeys::DoAfterContextChanged(TQXMEditControllerBase* /*remote*/)
{
    if (FPreviousKeyCarrier) {
        // Outside edit mode the old numbers are dropped and no key is deleted.
        if (GetControllerMode() != TQXMControllerMode::cmEdit) {
            FPreviousKeyList.Clear();
        } else {
            Bo_ns::TObjectsList* context = GetContextList();
            while (!FPreviousKeyList.Empty()) {
                // The entry is removed before the key is examined, so each way of continuing the
                // loop still shortens the list and it comes to an end.
                const auto number = static_cast<std::uint32_t>(FPreviousKeyList[0].GetID());
                (void)FPreviousKeyList.Erase(FPreviousKeyList.begin());
                Qvd_ns::IKey* key = FPreviousKeyCarrier->GetKeyByNumber(number);
                if (!key)
                    continue;
                // True if the key can still be reached through the present carrier, be it the same
                // carrier or another one that answers with the same key object.
                const bool same = FPreviousKeyCarrier == FKeyCarrier
                                  || (FKeyCarrier && FKeyCarrier->GetKeyByNumber(number) == key);
                if (same && context) {
                    const std::int32_t id = KeyObjectID(key);
                    bool listed = false;
                    // The element's data is the key's block id, as FillElementList stores it; the
                    // element's own id is the key number and would not match here.
                    for (const Bo_ns::TListObject& entry : *context)
                        listed = listed || entry.GetData() == id;
                    // A key still on display is kept. If it was made blank it also stays in
                    // FBlankKeys, so a later context change can judge it.
                    if (listed)
                        continue;
                }
                const auto blank = std::find(FBlankKeys.begin(), FBlankKeys.end(), key);
                const bool madeHere = blank != FBlankKeys.end();
                // Taken off before the key may be deleted, so that no pointer to a freed key
                // remains. It is taken off even if the key turns out to be in use and stays.
                if (madeHere)
                    (void)FBlankKeys.erase(blank);
                // The carrier decides whether a key may go; one it wants to keep survives, whether
                // it was made here or not.
                if (!FPreviousKeyCarrier->CanDeleteKey(key))
                    continue;
                // A key made only to be shown was no change of the user's.
                if (madeHere)
                    (void)FPreviousKeyCarrier->DeleteKey(key);
                else
                    DeleteUnusedKey(*key);
            }
        }
    }
    // Marks the clean-up as done: another call without an InitContext in between finds no previous
    // carrier and deletes nothing.
    FPreviousKeyCarrier = nullptr;
    if (GetContext() && GetElementCount(nullptr, false, true) > 0)
        SelectAll();
}

bool TEditControllerKeys::DoDeleteElement(Bo_ns::TListObject* listObject)
{
    Qvd_ns::IKey* key = listObject ? KeyOf(*listObject) : nullptr;
    if (!key)
        return false;
    // The element lets go of the key before the carrier deletes it, as in DoDeleteKeys; the local
    // pointer was fetched first for that.
    listObject->ReleaseObject();
    if (FKeyCarrier)
        (void)FKeyCarrier->DeleteKey(key);
    // True for any element that held a key, even if no carrier was there to delete it.
    return true;
}

void TEditControllerKeys::DoHandleECMsg(Platform::TMessage& message)
{
    // Only the request to start key editing is handled here; all other messages go to the base
    // class.
    if (message.Msg != QXM_WM_EC_KEY_EDIT_START) {
        TEditControllerQVBOBase::DoHandleECMsg(message);
        return;
    }
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    // Passes the request on to the application window with this controller as the sender, in the
    // same form InitContext uses. The window's answer becomes the result; without application or
    // window it is 0.
    message.Result =
        app && app->GetHandle() ? Platform::SendMessage(
            app->GetHandle(), Qvd_ns::QXM_WM_QV5APP_KEY_EC_EDIT_EVENT,
            TCtrlKeyFunctionTree::eke_KeyEdit_Start,
            reinterpret_cast<Platform::LPARAM>(static_cast<TQXMEditControllerBase*>(this)))
                                : 0;
}

// Turns the key numbers gathered by InitContext into elements with the key objects. A number for
// which the carrier has no key gets no element, so the list can be shorter than FKeyList.
void TEditControllerKeys::FillElementList(Bo_ns::TObjectsList* list,
                                          Bo_ns::TListObject* /*parent*/,
                                          std::int32_t /*level*/)
{
    if (!list || !FKeyCarrier)
        return;
    for (const Bo_ns::TListObject& entry : FKeyList) {
        Qvd_ns::IKey* key = FKeyCarrier->GetKeyByNumber(static_cast<std::uint32_t>(entry.GetID()));
        Bo_ns::IQXMEditObject* object = EditObjectOf(key);
        // Also covers a missing key, since the cast of a null key gives null; the label text below
        // is therefore read only from an existing key.
        if (!object)
            continue;
        // The element's id is the key number, which the remote filter and the independent and
        // default actions read; its data is the block id the clean-up compares.
        list->Add(
            Bo_ns::TListObject(object, entry.GetID(), key->GetKeyLabelText(), KeyObjectID(key)));
    }
}

}  // namespace Qvlogic_ns
