/*
 * Shows the item ids of a register as a tree of three levels: id definitions, the providers of
 * each definition, and the properties of each provider's owner. FillElementList wraps every listed
 * entry in a node and stores its kind in the entry's ID, and GetElementText later reads that kind
 * to choose the text of the two columns. The register comes from a callback whenever InitContext
 * sees a new context, and the application is then asked to send notices about register changes.
 * Those notices rebuild the list, suspend the tree or wake it.
 */
#include "CtrlItemIDProviderTree.h"

#include <Components/QXMObjectEditor/Core/Actions/EcListObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDConverter.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMUtil/App/QXMApp.h>

#include <cstring>

namespace Qxm_ctrls {

using Platform::UString;

namespace {

/// The entry a listed node wraps; null for anything the tree did not list.
const Bo_ns::TListObject* WrappedEntry(const Bo_ns::IQXMEditObject* object)
{
    // The cast tells the tree's own nodes from other objects; a null object also gives null.
    const auto* node = dynamic_cast<const TEcListObject*>(object);
    return node ? &node->GetListObject() : nullptr;
}

/// Appends every entry of the source as a node of the kind.
void AppendNodes(Bo_ns::TObjectsList& list, const Bo_ns::TObjectsList& source, std::int32_t kind)
{
    for (const Bo_ns::TListObject& entry : source) {
        // The kind is set on a copy, so the source entry keeps its own ID.
        Bo_ns::TListObject copy(entry);
        copy.SetID(kind);
        // The controller's lists own the nodes (option 5) and release them when cleared.
        list.Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(new TEcListObject(copy))));
    }
}

// Size of an id in bytes, as the schema's converter reports it. Without a schema or converter it
// is 0, which makes FormatProviderID use as few digits as the id needs.
std::uint32_t IDWidthOf(const Bo_ns::IItemIDProvider& provider)
{
    const Bo_ns::TObjectIDSchema* schema = provider.GetSchema();
    if (!schema || !schema->Converter)
        return 0;
    return schema->Converter->GetSize(nullptr, provider.GetOwner());
}

}  // namespace

TCtrlItemIDProviderTree::~TCtrlItemIDProviderTree() = default;

// Writes the id in hexadecimal with two digits per byte of width: 0x2A with width 2 gives
// "0x002A", with width 0 it gives "0x2A".
UString TCtrlItemIDProviderTree::FormatProviderID(std::uint32_t id, std::uint32_t width)
{
    static constexpr char16_t Digits[] = u"0123456789ABCDEF";
    std::uint32_t count = width * 2;
    // A 32-bit id has at most 8 digits; a larger count would shift by 32 bits or more below, which
    // is undefined.
    if (count == 0 || count > 8) {
        // Counts one digit plus one for each further group of four bits, so an id of 0 still shows
        // as "0x0".
        count = 1;
        for (std::uint32_t rest = id >> 4; rest != 0; rest >>= 4)
            ++count;
    }
    UString text = u"0x";
    // Runs from the highest digit down to 0; testing before the decrement keeps the unsigned
    // counter from wrapping inside the loop.
    for (std::uint32_t i = count; i-- > 0;)
        text += Digits[(id >> (i * 4)) & 0xF];
    return text;
}

// Column 0 holds the name and column 1 the value. Other columns, and objects that are not nodes of
// this tree, give an empty text.
UString TCtrlItemIDProviderTree::GetElementText(Bo_ns::IQXMEditObject* object,
                                                std::int32_t column,
                                                std::int32_t& /*index*/)
{
    const Bo_ns::TListObject* entry = WrappedEntry(object);
    if (!entry || column < 0 || column > 1)
        return UString();
    switch (entry->GetID()) {
    case EntryDefinition:
        return column == 0 ? entry->GetCaption() : UString();
    case EntryProvider: {
        auto* provider = entry->GetObject<Bo_ns::IQXMClass>();
        // The entry is read as a class and then cast across to the provider interface; a class
        // that does not implement it leaves the cell empty.
        auto* item = dynamic_cast<Bo_ns::IItemIDProvider*>(provider);
        if (!item)
            return UString();
        if (column == 0)
            return item->GetGenericText(nullptr);
        return FormatProviderID(item->GetIDValue(), IDWidthOf(*item));
    }
    case EntryProperty: {
        if (column == 0)
            return entry->GetCaption();
        UString text;
        if (Bo_ns::IQXMProperty* property = entry->GetObject<Bo_ns::IQXMProperty>())
            (void)property->GetValueText(text, nullptr);
        return text;
    }
    default:
        return UString();
    }
}

// The level decides what is listed, and the parent node supplies the object to list from. Without
// a register, or with a parent of the wrong type, nothing is added.
void TCtrlItemIDProviderTree::FillElementList(Bo_ns::TObjectsList* list,
                                              Bo_ns::TListObject* parent,
                                              std::int32_t level)
{
    if (!FRegister || !list)
        return;
    // The parent is itself a node, so the entry with the real object has to be unwrapped first.
    const Bo_ns::TListObject* parentEntry =
        parent ? WrappedEntry(parent->GetEditObject()) : nullptr;
    switch (level) {
    case 0: {
        // This list only collects; AppendNodes copies its entries into nodes, so it may end with
        // the block.
        Bo_ns::TObjectsList definitions(u"IDDefs", this);
        FRegister->ListItemIDDefs(&definitions, true);
        AppendNodes(*list, definitions, EntryDefinition);
        return;
    }
    case 1: {
        const auto* definition =
            parentEntry ? parentEntry->GetObject<Bo_ns::IQXMItemIDDef>() : nullptr;
        if (!definition)
            return;
        Bo_ns::TObjectsList providers(u"IDProvs", this);
        (void)FRegister->ListProviders(definition->GetSchema(), &providers);
        AppendNodes(*list, providers, EntryProvider);
        return;
    }
    case 2: {
        auto* provider =
            parentEntry
                ? dynamic_cast<Bo_ns::IItemIDProvider*>(parentEntry->GetObject<Bo_ns::IQXMClass>())
                : nullptr;
        // The properties belong to the provider's owner, not to the provider, and are listed only
        // if that owner is a property manager.
        Bo_ns::IBlockObject* owner = provider ? provider->GetOwner() : nullptr;
        auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(owner);
        if (!properties)
            return;
        Bo_ns::TObjectsList listed(u"IDProvProps", this);
        properties->ListProperties(listed, true, u"");
        AppendNodes(*list, listed, EntryProperty);
        return;
    }
    default:
        return;
    }
}

void TCtrlItemIDProviderTree::InitOptions()
{
    // The base goes first, so that whatever it sets up cannot undo the two options added here.
    TQXMEditControllerBase::InitOptions();
    FOptions.Include(ecoTreeMode);
    FOptions.Include(ecoOwnListObjects);
}

// Returns true when the context differs from the last one seen; the same context does not query
// the register again.
bool TCtrlItemIDProviderTree::InitContext(TQXMEditControllerBase* /*remote*/)
{
    Bo_ns::IBlockObject* context = GetContext();
    if (context == FLastContext)
        return false;
    FLastContext = context;
    // A suspended register is asked again when it resumes.
    if ((FState & ecsRegisterSuspended) != 0)
        return true;
    // Emptied before the callback, so a handler that sets nothing, or a missing handler, leaves no
    // register of the previous context behind. The notices are then switched off as well.
    FRegister = nullptr;
    if (FOnGetRegister)
        FOnGetRegister(this, context, FRegister);
    RequestRegisterNotices(FRegister != nullptr);
    return true;
}

void TCtrlItemIDProviderTree::RequestRegisterNotices(bool on)
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    if (!app)
        return;
    // The request can live on the stack, because SendMessage returns only after the receiver has
    // handled it.
    Qxmutil_ns::TQXMDispatchRequest request;
    request.Window = GetWindowHandle();
    request.MsgID = QXM_WM_QV5APP_ITEM_REGISTER_CHANGED;
    request.On = on ? 1 : 0;
    // The application takes the notice on even before its own list names it.
    request.AddToHandled = 1;
    (void)Platform::SendMessage(app->GetHandle(), Qxmutil_ns::QXM_WM_DISPATCH_REQUEST,
                                reinterpret_cast<Platform::WPARAM>(&request), 0);
}

// Handles the register notice here and passes every other message to the base.
void TCtrlItemIDProviderTree::DoHandleECMsg(Platform::TMessage& message)
{
    if (message.Msg != QXM_WM_QV5APP_ITEM_REGISTER_CHANGED) {
        TQXMEditControllerBase::DoHandleECMsg(message);
        return;
    }
    if (message.LParam == 0)
        return;
    // The notice is a record of 32-bit fields; the third is the code.
    std::uint32_t fields[3] = {};
    // Copies 12 bytes, so LParam has to point to at least that many. The copy makes no demand on
    // the record's alignment.
    std::memcpy(fields, reinterpret_cast<const void*>(message.LParam), sizeof fields);
    // Code 2 lists the elements anew, 3 suspends, 4 resumes, and others are ignored. The suspended
    // bit is changed before Hibernate or WakeUp runs, so code reached from them, such as
    // InitContext, sees the new state.
    switch (fields[2]) {
    case 2:
        UpdateObjectsList();
        return;
    case 3:
        (void)ChangeStateBits(ecsRegisterSuspended, true);
        Hibernate();
        return;
    case 4:
        (void)ChangeStateBits(ecsRegisterSuspended, false);
        WakeUp(nullptr);
        return;
    default:
        return;
    }
}

}  // namespace Qxm_ctrls
