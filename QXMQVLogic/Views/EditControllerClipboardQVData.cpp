// The project clipboard view: the rows of the three id lists, ids taken from drops and from
// the navigator, and their removal.

#include "EditControllerClipboardQVData.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/IDProviding.h>
#include <QXMQVData/Ids/LogicProviderID.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMUtil/App/QXMApp.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

// GetElementText shows this for a row whose object is none of the three id kinds, null included.
constexpr char16_t UnknownClipboardData[] = u"Unknown Clipboard data!";
constexpr char16_t DroppedProvidersList[] = u"CLPBD_IDPRPRS_DRP";
constexpr char16_t DraggedProvidersList[] = u"CLPBD_IDPRPRS";

// The comparison is by value, not by object. AddClipboardObject uses it to keep each value at most
// once in a list when it adds.
template <class TList>
bool HoldsValue(const TList& list, std::uint32_t value)
{
    for (const auto& id : list) {
        if (id.GetValue() == value)
            return true;
    }
    return false;
}

/// Appends a new element of the list and gives it the source's value.
template <class TList, class TID>
void AppendAssigned(TList& list, const TID& source)
{
    // The element is created by the list itself and filled after it has been inserted. If the
    // insertion gives no element, nothing is assigned.
    if (auto* added = list.Insert(Bo_ns::END, list.NewElement()))
        (void)added->Assign(source);
}

/// Removes the first element of an equal value; whether there was one.
template <class TList>
bool RemoveFirstOfValue(TList& list, std::uint32_t value)
{
    // The search stops right after the deletion, so the shifted indices behind the removed element
    // are never used.
    for (std::uint32_t index = 0; index < list.Size(); ++index) {
        if (list[index].GetValue() == value) {
            list.Delete(index);
            return true;
        }
    }
    return false;
}

/// The logic-provider properties of the manager, in the order the manager lists them.
void ListLogicProviders(Bo_ns::IQXMPropertyManager* properties, Bo_ns::TObjectsList& list)
{
    // Without a manager the list stays as it was, so callers may pass the result of a failed cast.
    if (properties)
        (void)Bo_ns::ListPropertiesOfClass(properties, list, &Qvd_ns::ClassID_TLogicProviderID);
}

// The path runs from the row to its property, on to the property's cached value and then to the
// provider. A missing step or a value of another class gives null, which the caller must skip.
Qvd_ns::ILogicProviderID* ProviderOf(const Bo_ns::TListObject& element)
{
    Bo_ns::IQXMProperty* property = element.GetObject<Bo_ns::IQXMProperty>();
    Bo_ns::IQXMClass* value = property ? property->GetCachedValue().AsObject() : nullptr;
    return dynamic_cast<Qvd_ns::ILogicProviderID*>(value);
}

// These are the kinds AddClipboardObject takes over directly. Anything else has to provide ids
// through its properties or its signalling interface.
bool IsClipboardID(Bo_ns::IQXMEditObject* object)
{
    return dynamic_cast<Qvd_ns::TLogicID*>(object) || dynamic_cast<Qvd_ns::TAudioID*>(object)
           || dynamic_cast<Qvd_ns::TPotID*>(object);
}

}  // namespace

TEditControllerClipboardQVData::TEditControllerClipboardQVData(
    IQXMEC_Container* owner, const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    // ClearAction is this view's own action; DoOnAction handles it together with ecaDelete and
    // passes the others to the base class.
    for (const TQXMEditControllerAction action :
         {ecaViewDrag, ecaAdd, ecaDelete, ecaDeleteKey, ClearAction})
        FEnabledActions.Include(action);
    // This asks for the object-changed message that DoHandleECMsg handles; the destructor takes
    // the request back.
    SetDispatching(true);
}

TEditControllerClipboardQVData::~TEditControllerClipboardQVData()
{
    SetDispatching(false);
}

// The same call switches the dispatching on and off for this window. Without an application or a
// window handle it does nothing.
void TEditControllerClipboardQVData::SetDispatching(bool on)
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    if (app && GetWindowHandle() != 0)
        (void)app->SetMessageDispatching(Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED,
                                         GetWindowHandle(), on, on);
}

std::uint32_t TEditControllerClipboardQVData::GetControllerTypeID() const
{
    return ControllerTypeID;
}

UString TEditControllerClipboardQVData::GetElementTypeName()
{
    return u"Clipboard QVData";
}

// Each lookup may come back empty, and the context is then left as the caller passed it. The
// result only says whether it differs from the current FContext.
bool TEditControllerClipboardQVData::ResolveContext(Bo_ns::IBlockObject*& context,
                                                    TQXMEditControllerBase* /*remote*/)
{
    Qvd_ns::IQVProject* project = GetActiveProject();
    Qvd_ns::IExtraData* extra = project ? project->GetExtraData() : nullptr;
    Qvd_ns::IClipboard* clipboard = extra ? extra->GetClipboard() : nullptr;
    Qvd_ns::IQVObject* object = clipboard ? clipboard->AsQVO() : nullptr;
    if (object)
        context = object->AsBO();
    return context != FContext;
}

// The three list pointers point into the clipboard, so they are replaced together with it. They
// are all set or all null, and a context that is no clipboard clears them.
bool TEditControllerClipboardQVData::InitContext(TQXMEditControllerBase* /*remote*/)
{
    auto* clipboard = dynamic_cast<Qvd_ns::IClipboard*>(FContext);
    // For the same clipboard nothing is reported, even if its ids have changed. Such changes reach
    // the rows through UpdateObjectsList.
    if (clipboard == FClipboard)
        return false;
    FClipboard = clipboard;
    FLogicIDs = clipboard ? &clipboard->GetLogicIDs() : nullptr;
    FAudioIDs = clipboard ? &clipboard->GetAudioIDs() : nullptr;
    FPotIDs = clipboard ? &clipboard->GetPotIDs() : nullptr;
    return true;
}

void TEditControllerClipboardQVData::FillElementList(Bo_ns::TObjectsList* list,
                                                     Bo_ns::TListObject* /*parent*/,
                                                     std::int32_t /*level*/)
{
    if (!list || !FClipboard)
        return;
    // The row id counts on across the three lists. With two logic ids, one audio id and three pot
    // ids the rows are 0 and 1, then 2, then 3 to 5.
    std::int32_t id = 0;
    // The lambda is generic because the three lists have different types; a null list adds no
    // rows.
    const auto addRows = [list, &id](auto* ids, std::int32_t data) {
        if (!ids)
            return;
        // The element is bound by reference because the row takes its address. A copy would be
        // gone after the loop step.
        for (auto& value : *ids) {
            Bo_ns::TListObject row(id++, u"", data);
            // The row refers to the clipboard's own element, so the rows have to be rebuilt once
            // elements are removed from the lists.
            row.SetObject<Bo_ns::IQXMEditObject>(&value, true);
            list->Add(std::move(row));
        }
    };
    // The order of these calls is the order on screen and also fixes the row ids.
    addRows(FLogicIDs, LogicRow);
    addRows(FAudioIDs, OtherRow);
    addRows(FPotIDs, OtherRow);
}

// The column is ignored, so each column would show the same text. The kind of the id decides which
// text call is used.
UString TEditControllerClipboardQVData::GetElementText(Bo_ns::IQXMEditObject* object,
                                                       std::int32_t /*column*/,
                                                       std::int32_t& /*index*/)
{
    if (auto* logic = dynamic_cast<Qvd_ns::TLogicID*>(object))
        return logic->GetDisplayText(true, false);
    if (auto* audio = dynamic_cast<Qvd_ns::TAudioID*>(object))
        return audio->GetDisplayText(false, true, false, false);
    if (auto* pot = dynamic_cast<Qvd_ns::TPotID*>(object))
        return pot->GetText(1, true);
    return UnknownClipboardData;
}

std::int32_t TEditControllerClipboardQVData::GetElementImageIndex(Bo_ns::IQXMEditObject* object,
                                                                  std::int32_t /*column*/,
                                                                  std::int32_t& /*flags*/)
{
    if (dynamic_cast<Qvd_ns::TLogicID*>(object))
        return LogicImage;
    if (dynamic_cast<Qvd_ns::TAudioID*>(object))
        return AudioImage;
    if (dynamic_cast<Qvd_ns::TPotID*>(object))
        return PotImage;
    // An object of no known kind, or null, gets no image index of the three.
    return -1;
}

void TEditControllerClipboardQVData::InitActions()
{
    (void)AddAction(ecaDelete, u"ECA_DELETE_ITEM", u"Remove", nullptr, 0, u"");
    (void)AddAction(ClearAction, u"ECA_CLIPBOARD_CLEAR", u"Remove All", nullptr, 0, u"");
}

// DoDragDrop compares this sum before and after a drop. That is enough to detect a change there,
// because a drop only adds ids.
std::uint32_t TEditControllerClipboardQVData::CountIDs() const
{
    return (FLogicIDs ? FLogicIDs->Size() : 0) + (FAudioIDs ? FAudioIDs->Size() : 0)
           + (FPotIDs ? FPotIDs->Size() : 0);
}

// An object that is itself an id joins the list of its kind. Any other object is searched for
// logic providers among its properties and for audio providers through its signalling interface.
// Without a clipboard nothing is added.
void TEditControllerClipboardQVData::AddClipboardObject(Bo_ns::IQXMEditObject* object, bool refresh)
{
    if (!object)
        return;
    if (auto* logic = dynamic_cast<Qvd_ns::TLogicID*>(object)) {
        // An id already held returns at once and so skips the refresh at the end as well; nothing
        // has changed that the rows would have to show.
        if (!FLogicIDs || HoldsValue(*FLogicIDs, logic->GetValue()))
            return;
        AppendAssigned(*FLogicIDs, *logic);
    } else if (auto* audio = dynamic_cast<Qvd_ns::TAudioID*>(object)) {
        if (!FAudioIDs || HoldsValue(*FAudioIDs, audio->GetValue()))
            return;
        AppendAssigned(*FAudioIDs, *audio);
    } else if (auto* pot = dynamic_cast<Qvd_ns::TPotID*>(object)) {
        if (!FPotIDs || HoldsValue(*FPotIDs, pot->GetValue()))
            return;
        AppendAssigned(*FPotIDs, *pot);
    } else {
        auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(object);
        auto* signalling = dynamic_cast<Qvd_ns::ISignalProvidingObject*>(object);
        // One of the two interfaces is enough. An object with both goes through both loops below
        // and can yield logic and audio ids.
        if (!properties && !signalling)
            return;
        Bo_ns::TObjectsList providers(DroppedProvidersList, nullptr);
        ListLogicProviders(properties, providers);
        for (const Bo_ns::TListObject& element : providers) {
            Qvd_ns::ILogicProviderID* provider = ProviderOf(element);
            // The check runs against the list as it grows, so two providers with the same logic id
            // add it once.
            if (!provider || !FLogicIDs || HoldsValue(*FLogicIDs, provider->GetLogicID()))
                continue;
            // The provider yields a plain number, not an id object, so the new element gets its
            // value through SetValue instead of Assign.
            if (auto* added = FLogicIDs->Insert(Bo_ns::END, FLogicIDs->NewElement()))
                (void)added->SetValue(provider->GetLogicID());
        }
        const std::uint32_t ranges = signalling ? signalling->GetProviderCount() : 0;
        // The loop ends at once without an audio list, and an object without the signalling
        // interface has zero ranges.
        for (std::uint32_t range = 0; range < ranges && FAudioIDs; ++range) {
            Qvd_ns::IAudioIDProvider* provider = signalling->GetProvider(range);
            Qvd_ns::TAudioID* first = provider ? provider->GetAudioID(0) : nullptr;
            // Only the id at index 0 of each provider is considered, and outputs are left out. If
            // the first ids are input 5, output 7 and input 5, just one id 5 is added.
            if (first && !first->IsOutput() && !HoldsValue(*FAudioIDs, first->GetValue()))
                AppendAssigned(*FAudioIDs, *first);
        }
    }
    // For an object that provides ids this is reached even if all of them were held already, so
    // the rows are then rebuilt unchanged.
    if (refresh)
        UpdateObjectsList();
}

// The answer lies in the accept flag, not in the return value, and is worked out only when the
// drag enters the view.
bool TEditControllerClipboardQVData::DoDragOver(TQXMEditCtrlDragObject* dragObject)
{
    // The decision of the entry holds while the drag moves over the view.
    if (!dragObject || dragObject->GetDragState() != Platform::Ui::dsDragEnter)
        return true;
    Bo_ns::TObjectsList& sources = dragObject->GetSrcObjects();
    // Only a single source is judged. With none or several, the accept flag stays as it was.
    Bo_ns::IQXMEditObject* source = sources.Count() == 1 ? sources[0].GetEditObject() : nullptr;
    if (!source)
        return true;
    // An id is accepted without checking whether the clipboard holds it already; the drop leaves
    // duplicates out.
    if (IsClipboardID(source)) {
        dragObject->SetAccept(true);
        return true;
    }
    auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(source);
    const bool signalling = dynamic_cast<Qvd_ns::ISignalProvidingObject*>(source) != nullptr;
    if (!properties && !signalling) {
        dragObject->SetAccept(false);
        return true;
    }
    // A signalling object is accepted for its interface alone, which spares the property search.
    // Its audio ids are not examined, so an accepted drop can still add nothing.
    bool accept = signalling;
    if (!accept) {
        Bo_ns::TObjectsList providers(DraggedProvidersList, nullptr);
        ListLogicProviders(properties, providers);
        // An object with properties only is accepted if at least one of them is a logic provider.
        accept = providers.Count() > 0;
    }
    dragObject->SetAccept(accept);
    return true;
}

void TEditControllerClipboardQVData::DoDragDrop(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return;
    // The count decides whether one rebuild is due at the end. Starting from four ids, three
    // sources of which one is a duplicate give six and a rebuild; three duplicates leave four and
    // none.
    const std::uint32_t before = CountIDs();
    Bo_ns::TObjectsList& sources = dragObject->GetSrcObjects();
    if (sources.Count() > 0) {
        dragObject->ClearHitObjects();
        // Refreshing is switched off for the single sources, as otherwise each of them would
        // rebuild the rows.
        for (const Bo_ns::TListObject& source : sources)
            AddClipboardObject(source.GetEditObject(), false);
    }
    if (CountIDs() != before)
        UpdateObjectsList();
}

// The lists are used without null checks, so the caller must have made sure of HasAllLists, as
// DoOnAction does.
bool TEditControllerClipboardQVData::RemoveByValue(Bo_ns::IQXMEditObject* object)
{
    // The rows are not rebuilt between two removals, so each id is looked up in the lists as
    // they stand now: the first equal value is the one its row shows.
    if (auto* logic = dynamic_cast<Qvd_ns::TLogicID*>(object))
        return RemoveFirstOfValue(*FLogicIDs, logic->GetValue());
    if (auto* audio = dynamic_cast<Qvd_ns::TAudioID*>(object))
        return RemoveFirstOfValue(*FAudioIDs, audio->GetValue());
    if (auto* pot = dynamic_cast<Qvd_ns::TPotID*>(object))
        return RemoveFirstOfValue(*FPotIDs, pot->GetValue());
    return false;
}

// Removing and clearing are done here and the rows rebuilt directly, so updateView is left
// untouched. Other actions go to the base class.
bool TEditControllerClipboardQVData::DoOnAction(TQXMEditControllerAction actionID,
                                                TQXMEditCtrlDragObject* params,
                                                bool& handled,
                                                bool& updateView)
{
    if (actionID != ecaDelete && actionID != ClearAction)
        return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
    // The action counts as handled even if the lists are missing; the result false then tells that
    // nothing was done.
    handled = true;
    if (!HasAllLists())
        return false;
    // All removals and the single rebuild run inside one locked call, with the rebuild last so
    // that it sees the final lists.
    RunLocked(*this, [&] {
        // Clearing empties the clipboard's own lists but keeps the pointers to them valid. It
        // needs no parameters, whereas removal without parameters deletes nothing.
        if (actionID == ClearAction) {
            FLogicIDs->Clear();
            FAudioIDs->Clear();
            FPotIDs->Clear();
        } else if (params) {
            // A copy: the sources are rows of this view, which the rebuild replaces.
            const Bo_ns::TObjectsList sources(params->GetSrcObjects());
            // A source whose id is no longer in its list is passed over, and the others are still
            // removed.
            for (const Bo_ns::TListObject& source : sources)
                (void)RemoveByValue(source.GetEditObject());
        }
        UpdateObjectsList();
    });
    return true;
}

// Only the message requested in SetDispatching is handled here; every other one goes to the base
// class.
void TEditControllerClipboardQVData::DoHandleECMsg(Platform::TMessage& message)
{
    if (message.Msg != Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED) {
        TEditControllerQVBOBase::DoHandleECMsg(message);
        return;
    }
    // Outside edit mode the message is dropped, without a call to the base class.
    if (GetControllerMode() != TQXMControllerMode::cmEdit)
        return;
    // The message's word parameter picks the reaction: 0 refreshes through RefreshObjectGUI, while
    // 3, 4, 7 and 8 rebuild the rows. Any other value is ignored.
    switch (message.WParam) {
    case 0:
        RefreshObjectGUI(true);
        return;
    case 3:
    case 4:
    case 7:
    case 8:
        UpdateObjectsList();
        return;
    default:
        return;
    }
}

}  // namespace Qvlogic_ns
