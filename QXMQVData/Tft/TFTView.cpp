/*
 * Implements a view that owns its controls, its id provider and a lazily made background bitmap,
 * and takes its size and key limit from the item its view type refers to. Changing the view type,
 * loading and saving all run UpdateFromViewType, which refreshes those numbers. Controls are added
 * through AddControl, also when AssignFrom copies another view, so that they get a block id, a
 * kind and a place. When older data is read, DoIOObject queues ConvertOldButtons to run after the
 * load, and the destructor withdraws it if the view goes first.
 */
#include "TFTView.h"

#include <Platform/Base/VarType.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/EditObjectDummy.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/HWInfo/HWDeviceIntf.h>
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
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/IdTypes/ConverterOwners.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/AfterLoadProc.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/Tft/QXMBitmap.h>
#include <QXMUtil/Sync/AutoLock.h>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

constexpr std::uint32_t TFTViewSchemeNumber = 26;
constexpr char16_t ViewTypeName[] = u"viewtype";
constexpr char16_t DesignTypeName[] = u"DesignType";
constexpr char16_t BGPositionName[] = u"BGPosition";
constexpr char16_t BGImageName[] = u"BGImage";
constexpr char16_t PreviewPaletteName[] = u"__TFTPreviewPalette";
constexpr char16_t ProjectPreviewPaletteName[] = u"TFTPreviewPalette";
constexpr char16_t ElemTypeName[] = u"ElemType";
constexpr char16_t ViewTypeValueType[] = u"QV5_TFT_VIEWTYPE";
constexpr char16_t PreviewValueType[] = u"QV5_TFT_PREVIEW";
constexpr std::uint32_t NewViewPreviewID = 2;
constexpr std::uint32_t LowByte = 0xFF;

// The preview types a view of data older than 7.99 gets, by device and by view kind.
constexpr std::uint32_t WidePreviewID = 1;
constexpr std::uint32_t WideFaderPreviewID = 3;
constexpr std::uint32_t PlainPreviewID = 5;
constexpr std::uint32_t PlainFaderPreviewID = 6;

std::uint32_t NumberOf(IQXMPropertyManager* item, Platform::UStringView name)
{
    TQXMPropertyData value;
    // A missing item and a missing value both give 0, so without a view type item
    // UpdateFromViewType arrives at no keys and a size of 0 by 0.
    if (!item || !item->GetPropertyValue(name, value))
        return 0;
    return static_cast<std::uint32_t>(value.AsInt());
}

}  // namespace

// The base class gets the address of FControls before that member is constructed, which works only
// as long as the base constructor does no more than store it.
TTFTView::TTFTView(IBlockObject* parent)
    : TKeyCarrierCollector(parent, &FControls, OptionClassElemName)
    , FControls(&ClassID_TTFTControl, this, ControlsID, u"TFTCONTROL", 0)
{
    // Project, device and device provider can each be missing; the view's id provider is then
    // built with null in that place.
    IQVProject* project = GetProject();
    IItemIDProvider* deviceProvider = nullptr;
    if (IBaseDevice* device = GetDevice())
        if (IItemIDProviding* providing = device->AsItemIDProviding())
            deviceProvider = providing->GetItemIDProvider();
    FIDProvider = std::make_unique<TItemIDProvider>(
        this, deviceProvider, project ? project->AsIR() : nullptr, GetIDScheme(TFTViewSchemeNumber),
        dynamic_cast<IIDSpace*>(parent));
    SetClassID(&ClassID_TTFTView, TQXMVarParam());
    SetElemName(u"TFTVIEW");
    // Without the class of the references registered (a view used alone) there are none.
    if (TQXMClassBroker::InstanceExists()
        && TQXMClassBroker::GetInstance().IsClassRegistered(&ClassID_TQVFlexKeyPosButtonRefs)) {
        // Has to exist before AddFixedProperties, which takes the storage of the
        // "FlexKeyPosButtons" property from it.
        FFlexKeyRefs = CreateBlockObject(ClassID_TQVFlexKeyPosButtonRefs, this, FlexKeyRefsID);
    }
    AddFixedProperties();
    // Needs the property added one line above, since SetDesignType writes through the DesignType
    // reference and does nothing when there is none.
    SetDesignType(NewViewPreviewID);
    FIDProvider->Activate();
}

TTFTView::~TTFTView()
{
    // A conversion queued for a view that goes would run on nothing.
    if (IQVProject* project = GetProject())
        project->RemoveAfterLoadProcs(this);
    // The exchange takes the pointer out of the member in one step, so the bitmap is released from
    // here once and the member no longer refers to it.
    TQXMBitmap::Release(FBGBitmap.exchange(nullptr), TQXMBitmap::ReleaseCode);
    FViewMap.reset();
    FFlexKeyRefs.reset();
    FScaleCache.clear();
    // The controls are removed while the view's id provider still exists; the provider goes last.
    FControls.Clear();
    FIDProvider.reset();
}

std::unique_ptr<IQXMClass> TTFTView::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TTFTView>(parent);
}

void TTFTView::AddFixedProperties()
{
    auto* context = static_cast<TQVObject*>(this);
    IQXMPropertyManager* source = nullptr;
    // The callbacks are static and get the view back from this number, so the view must stay at
    // its address for as long as its properties exist.
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    const tacc viewTypeAccess(nullptr, 0, &TTFTView::ViewTypeChanged, self);
    const ttyp viewType(ViewTypeValueType, context, source);
    const ttyp previewType(PreviewValueType, context, source);
    const ttyp pictureType(u"QV5_RES_PICTURE", context, source);
    const ttyp paletteType(u"QV5_PALETTE2", context, source);
    // The view keeps no palette of its own: reading and writing are redirected to the project's
    // palette property.
    const tacc paletteAccess(&TTFTView::ReadPreviewPalette, self, TQXMVarParam(),
                             &TTFTView::WritePreviewPalette, self, TQXMVarParam());
    const ttyp& refsType = ttypEditObjectDummy();
    auto* refs = dynamic_cast<IQXMClass*>(FFlexKeyRefs.get());
    const tacc& readWrite = taccReadWrite();
    // Type and Access are references, partly to the locals above, so the rows must not outlive
    // this function. Storage is held by value because it is built within the rows.
    struct TRow
    {
        const char16_t* Name;
        const ttyp& Type;
        tstor Storage;
        const tacc& Access;
    };
    // "GroupID" has no storage of its own; it is mapped onto FOptions, which DoIOObject streams as
    // "Options".
    const TRow rows[] = {
        {ViewTypeName, viewType, tstorProperty(), viewTypeAccess},
        {u"GroupID", ttypUInt8(), tstor(&FOptions, 0, 8), readWrite},
        {DesignTypeName, previewType, tstorProperty(), readWrite},
        {PreviewPaletteName, paletteType, tstorProperty(), paletteAccess},
        {BGPositionName, ttypUInt16(), tstorProperty(), readWrite},
        {BGImageName, pictureType, tstorProperty(), readWrite},
        {u"FlexKeyPosButtons", refsType, refs ? tstor(refs) : tstor(), readWrite},
    };
    for (const TRow& row : rows) {
        // Without the project's value types (a view used alone) the property is left out,
        // and so are the references when their class is not registered.
        if (row.Type.GetTypeCode() == Platform::VT_EMPTY || row.Storage.Kind == tskNone)
            continue;
        TQXMPropertyInfoTypesEx info(row.Name, row.Type, row.Storage, row.Access, tpresDefault());
        (void)TQXMPropertyManager::AddProperty(info, FixedGroupName);
    }
}

IQXMProperty* TTFTView::ProjectPreviewPalette() const
{
    // Any missing link, from the project to its global data object, ends in null, which the two
    // palette callbacks report as failure.
    IQVProject* project = GetProject();
    IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    IQVObject* data = global ? global->AsQVO() : nullptr;
    return data ? data->AsPropertyManager()->FindProperty(ProjectPreviewPaletteName, false)
                : nullptr;
}

bool TTFTView::ReadPreviewPalette(std::uintptr_t self,
                                  TQXMPropertyData& value,
                                  const TQXMVarParam& /*params*/)
{
    // The value comes from the project, so views of the same project show the same palette.
    IQXMProperty* palette = reinterpret_cast<TTFTView*>(self)->ProjectPreviewPalette();
    return palette && palette->GetValue(value);
}

bool TTFTView::WritePreviewPalette(std::uintptr_t self,
                                   TQXMPropertyData& value,
                                   const TQXMVarParam& /*params*/)
{
    IQXMProperty* palette = reinterpret_cast<TTFTView*>(self)->ProjectPreviewPalette();
    // A negative result of SetValue counts as failure, 0 and above as success. A write through one
    // view changes the palette for the other views of the project too.
    return palette && palette->SetValue(value) >= 0;
}

void TTFTView::ViewTypeChanged(std::uintptr_t self,
                               IQXMProperty* /*property*/,
                               const TQXMPropertyData& /*oldValue*/,
                               const TQXMPropertyData& /*newValue*/,
                               std::int32_t phase)
{
    // The property reports a change in several phases; the numbers are refreshed for this one
    // alone.
    if (phase == 2)
        (void)reinterpret_cast<TTFTView*>(self)->UpdateFromViewType();
}

void TTFTView::DoIOObject(TBlockFilter*& filter)
{
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        // A property that was left out for want of its value type is not found here and is passed
        // over in the stream.
        const auto stream = [this, &filter](const char16_t* name) {
            if (IQXMProperty* property = FindProperty(name, false))
                (void)filter->DoIOProperty(*property);
        };
        (void)filter->DoIO(u"ObjectLabel", dynamic_cast<IBlockValue&>(*GetLabelValue()), nullptr);
        stream(u"ViewType");
        (void)filter->DoIO(u"KeysProviderIDDummy", FKeysProviderIDDummy);
        (void)filter->DoIO(u"MaxKeys", FMaxKeys);
        (void)filter->DoIO(u"Options", FOptions);
        stream(DesignTypeName);
        stream(BGPositionName);
        stream(BGImageName);
    }
    // A values-only pass skips the lists, yet the refresh from the view type and the version test
    // below still run.
    if ((filter->GetFlags() & bffValuesOnly) == 0) {
        IBlockObject* keys = &Keys();
        (void)filter->DoIONamedBO(u"&Keys", keys, 0);
        IBlockObject* controls = &FControls;
        (void)filter->DoIONamedBO(u"&Controls", controls, 0);
        if (IBlockObject* refs = FFlexKeyRefs.get())
            (void)filter->DoIONamedBO(u"FlexKeyPosButtonRefs", refs, 0);
    }
    (void)UpdateFromViewType();
    // True only while reading data older than 7.99, so saving and newer data queue nothing.
    if (!ReadsDataBelow(filter, DataVersion7_99_0_0))
        return;
    // Queued rather than run here, because the conversion looks up items of the project and goes
    // through the controls, which are to be loaded by then.
    if (IQVProject* project = GetProject())
        project->AddAfterLoadProc(
            DataVersion7_99_0_0,
            TAfterLoadProc::Bind<TTFTView, &TTFTView::ConvertOldButtons>(this));
}

bool TTFTView::AssignFrom(const IQXMEditObject& source)
{
    // The const is cast away because the getters used on the source are not const; the cast to the
    // class fails for other kinds of object.
    auto* other = dynamic_cast<TTFTView*>(const_cast<IQXMEditObject*>(&source));
    if (!other)
        return false;
    // Needed for more than speed: the loop below reads the list size on each turn, so copying a
    // view into itself would add a control per turn and never reach the end.
    if (other == this)
        return true;
    (void)GetLabelValue()->SetText(other->GetLabelValue()->GetAsText());
    for (const char16_t* name : {ViewTypeName, DesignTypeName, BGImageName}) {
        TQXMPropertyData value;
        if (other->GetPropertyValue(name, value))
            (void)SetPropertyValue(name, value);
    }
    // The copies are appended in the order of the source; controls this view already has are left
    // in place.
    for (std::uint32_t index = 0; index < other->FControls.Size(); ++index) {
        IBlockObject* element = other->FControls.GetByIndex(index);
        const ITFTControl* control = other->ControlAt(index);
        if (!control)
            continue;
        ITFTControl* added = AddControl(control->GetElemType(), control->GetRect(0), -1);
        auto* target = dynamic_cast<IQXMEditObject*>(added);
        const auto* from = dynamic_cast<const IQXMEditObject*>(element);
        // AddControl has set kind, place and size; the remaining content is assigned only if both
        // sides are edit objects.
        if (target && from)
            target->AssignEditObject(*from);
    }
    if (FFlexKeyRefs && other->FFlexKeyRefs)
        FFlexKeyRefs->CopyFrom(other->FFlexKeyRefs.get(), nullptr);
    // Comes after the copying, when the new controls have their places.
    UpdateViewMap();
    return true;
}

// The id is the block id of a control, not of a key; an id no control has gives null.
IKey* TTFTView::GetKeyByID(std::uint32_t id)
{
    ITFTControl* control = GetControl(id);
    return control ? control->GetKey() : nullptr;
}

void TTFTView::AssignNewViewID()
{
    FIDProvider->AllocateID();
}

void TTFTView::ReleaseView()
{
    // As in the destructor, the controls are removed before the id provider lets go.
    FControls.Clear();
    FIDProvider->Release();
}

// Takes key limit, width and height from the view type's item. The result tells only whether the
// size changed; a new key limit alone gives false.
bool TTFTView::UpdateFromViewType()
{
    IItemIDProvider* item = nullptr;
    if (IItemIDRefBase* reference = FindReference(ViewTypeName))
        item = reference->GetProvider(nullptr);
    IQXMPropertyManager* values = item ? item->GetPropertyManager() : nullptr;
    // Only the low byte is kept: 300 (0x12C) would become 44 (0x2C). On loading, this also
    // replaces the "MaxKeys" just read from the data.
    FMaxKeys = static_cast<std::uint8_t>(NumberOf(values, u"MaxKeys") & LowByte);
    const auto width = static_cast<std::int32_t>(NumberOf(values, u"Width") & LowByte);
    const auto height = static_cast<std::int32_t>(NumberOf(values, u"Height") & LowByte);
    // Compared before the members are overwritten, otherwise no change could be seen.
    const bool changed = width != FWidth || height != FHeight;
    FWidth = width;
    FHeight = height;
    return changed;
}

void TTFTView::ConvertOldButtons()
{
    IQVProject* project = GetProject();
    IBaseDevice* device = GetDevice();
    // A view that refers to no view type is treated as a fader view.
    const bool fader = !GetViewType();
    // With a widescreen device the preview is 1, or 3 for a fader view; otherwise 5 or 6. A view
    // without a device takes the second branch, so with a view type it gets 5.
    if (device && device->IsWidescreen())
        SetDesignType(fader ? WideFaderPreviewID : WidePreviewID);
    else
        SetDesignType(fader ? PlainFaderPreviewID : PlainPreviewID);
    if (!project)
        return;
    {
        // A control that throws leaves the checks resumed.
        TNoIDCheckScope noChecks(*project);
        for (std::uint32_t index = 0; index < FControls.Size(); ++index)
            if (ITFTControl* control = ControlAt(index))
                control->AssignButton(FKeysProviderIDDummy);
        project->AddHistoryMessage(u"Converted TFT Buttons", true);
        // The view's key list is emptied only after the loop has called AssignButton on the
        // controls.
        Keys().Clear();
    }
}

bool TTFTView::CanUpgradeDataVersion(std::uint32_t from, std::uint32_t to)
{
    UpgradeTree(from, to);
    return true;
}

ITFTControl* TTFTView::GetControl(std::uint32_t id)
{
    // Null both for an unknown id and for an element that is not a control.
    return dynamic_cast<ITFTControl*>(FControls.GetByID(id));
}

ITFTControl* TTFTView::AddControl(std::uint32_t elemType, const TTFTRect& rect, std::int32_t index)
{
    // Saved before the insert, so undoing brings back the list without the control. Each call
    // makes its own save, also when a whole view is copied.
    if (IUndoManager* undo = GetUndoManager())
        undo->SaveObject(&FControls, u"Add TFT Control", u"", u"");
    // Held until the function returns, so insertion, id, kind and place are set under one lock;
    // the early return releases it too.
    const Qxmutil_ns::TBAutoLock lock(&FControls, true, QXM_LOCATION);
    // A negative index appends; 0 puts the control first. An index beyond the end is handed on
    // untested.
    IBlockObject* element = FControls.Insert(index < 0 ? END : static_cast<std::uint32_t>(index));
    auto* control = dynamic_cast<ITFTControl*>(element);
    if (!control) {
        // An element of another class would stay behind as a control of no kind.
        if (element)
            FControls.DeleteElem(element);
        return nullptr;
    }
    // The map tells controls apart by their block ids, and 0xFFFF marks a free cell.
    if (element->GetID() == 0)
        (void)element->SetID(FControls.GetHighestUniqueID(1, FreeCell - 1), sidQuiet);
    if (auto* properties = dynamic_cast<IQXMPropertyManager*>(element))
        (void)properties->SetPropertyValue(ElemTypeName,
                                           TQXMPropertyData(static_cast<std::int32_t>(elemType)));
    control->SetPosition(rect.Left, rect.Top);
    control->SetSize(rect.Width(), rect.Height());
    return control;
}

std::uint32_t TTFTView::CountControlsOfType(std::uint16_t elemType) const
{
    // Elements that are not controls are not counted, so the counts over the kinds can add up to
    // less than the list size.
    std::uint32_t count = 0;
    for (std::uint32_t index = 0; index < FControls.Size(); ++index)
        if (const ITFTControl* control = ControlAt(index);
            control && control->GetElemType() == elemType)
            ++count;
    return count;
}

// Translates between two code sets; codes without a case, 3 among them, give 0. A result must not
// be translated again: 4 becomes 3, and 3 would become 0.
std::uint8_t TTFTView::MapKindCode(std::uint8_t code) const
{
    switch (code) {
    case 1:
        return 1;
    case 2:
        return 2;
    case 4:
        return 3;
    case 5:
        return 5;
    case 15:
        return 4;
    default:
        return 0;
    }
}

TQXMBitmap* TTFTView::GetBGBitmap()
{
    // The usual way once a bitmap exists: no allocation and no exchange.
    if (TQXMBitmap* bitmap = FBGBitmap.load())
        return bitmap;
    auto* made = new TQXMBitmap();
    TQXMBitmap* expected = nullptr;
    // If two threads get here together, both have made a bitmap but only one exchange finds null.
    // The other thread releases its own, and the load below gives both the same stored one.
    if (!FBGBitmap.compare_exchange_strong(expected, made))
        TQXMBitmap::Release(made, TQXMBitmap::ReleaseCode);
    return FBGBitmap.load();
}

bool TTFTView::GetViewType() const
{
    IItemIDRefBase* reference = FindReference(ViewTypeName);
    // Tells only whether a view type is set, not which one; a missing property and an id of 0 both
    // count as none.
    return reference && reference->GetID() != 0;
}

IItemIDProvider* TTFTView::FindItem(Platform::UStringView valueType, std::uint32_t id) const
{
    // Needed because GetProject is not const. Without a project, or without its item register,
    // nothing is found.
    IQVProject* project = const_cast<TTFTView*>(this)->GetProject();
    IItemRegister* items = project ? project->AsIR() : nullptr;
    return items ? items->FindProviderByTypeName(valueType, id) : nullptr;
}

IItemIDRefBase* TTFTView::FindReference(Platform::UStringView name) const
{
    auto* self = const_cast<TTFTView*>(this);
    // Callers must test the result, as a view used without the project's value types lacks the
    // property.
    return self->GetPropValue<IItemIDRefBase>(name);
}

void TTFTView::SetDesignType(std::uint32_t previewID)
{
    IItemIDProvider* item = FindItem(PreviewValueType, previewID);
    IItemIDRefBase* reference = FindReference(DesignTypeName);
    // The reference gets the id value of the item found, not the number passed in, which serves
    // only for the lookup. If the item or the property is missing, the design type stays as it
    // was.
    if (item && reference)
        (void)reference->SetID(item->GetIDValue(), true);
}

ITFTControl* TTFTView::ControlAt(std::uint32_t index) const
{
    // Null for an element of another class, which is why the loops over FControls test each
    // result.
    return dynamic_cast<ITFTControl*>(FControls.GetByIndex(index));
}

}  // namespace Qvd_ns
