/*
 * Shows the signals of the context device or unit, audio channels and logic ports alike, as rows
 * of a tree, and carries out renaming, mono/stereo switching, muting and the assignment of sources
 * on them. FillElementList makes light rows that refer to the signals, and their texts are
 * computed when first asked for and kept until DoUpdateElementGUI marks them stale. A drag gets
 * its action id in DoDragOver, DoDragDrop performs that action, and DoOnAction passes it to the Do
 * method that picks the targets, changes the signals and redraws the rows. In-place edits and
 * double clicks join the same path through PerformAction. Code that rebuilds the list replaces the
 * row objects, so selections are carried across a rebuild as indices or saved infos, not as row
 * pointers.
 */
#include "Ctrliounitsignals.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Container/AutoSelectFirst.h>
#include <Components/QXMObjectEditor/Core/Container/LabelEditProvider.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Visualizer/VSTTreeViewIntf.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Resources/Resources.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/Action.h>
#include <Platform/Ui/ImageFactory.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/DeviceLinks.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Io/IOChannel.h>
#include <QXMQVData/Io/IOLogic.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/OutputRouting.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Project/QVConfigIntf.h>
#include <QXMQVLogic/Base/EditControllerQVBOBase.h>
#include <QXMQVLogic/QVControls/CtrlIOUnitBrowseData.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>
#include <QXMUtil/App/QXMApp.h>

#include <array>
#include <cstddef>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

// MayEditStereo looks for this caption among the options of a channel's IO type; finding it is
// what opens the Stereo cell for editing.
constexpr char16_t FormatOption[] = u"IO_OPTIONS.IOP_FORMAT";

// Sizes the column table and bounds the column number in GetElementText, so it has to grow
// together with the table.
constexpr std::uint32_t ColumnCount = 7;
/// Column options the table removes, as bits of the tree's column options. The tree has no
/// resize or focus option of its own (its columns always resize, its rows take the focus), so
/// those two remove nothing.
constexpr std::uint32_t CoAllowClick = 0x1;
constexpr std::uint32_t CoDraggable = 0x2;
constexpr std::uint32_t CoShowDropMark = 0x4;
constexpr std::uint32_t CoResizable = 0;
constexpr std::uint32_t CoAllowFocus = 0;
// What a column has before its Removed bits are taken off. For "Stereo" the removed bits are 0x2 |
// 0x1 = 0x3, and 0x7 & ~0x3 leaves 0x4, the drop mark alone.
constexpr std::uint32_t DefaultColumnOptions = CoAllowClick | CoDraggable | CoShowDropMark;

// One column of the tree. Its place in the table is the column number the tree reports, which is
// not the same as the number of the row text it shows.
struct TColumnDef
{
    const char16_t* Header;
    std::int32_t Width;
    // Bits cleared from DefaultColumnOptions when SetupColumns makes the column; a bit that is not
    // among the defaults has no effect here.
    std::uint32_t Removed;
    /// The row text shown; -1 for the image column.
    std::int32_t Text;
};

// The order fixes the column numbers. Because the image column takes a place without having a
// text, the numbers part after it: column 5, "Source", shows text 4, and column 6, "Mute", shows
// text 5. A column moved here must stay in step with the column constants the methods compare
// against.
constexpr std::array<TColumnDef, ColumnCount> Columns{{
    {u"Tag", 30, CoShowDropMark | CoDraggable | CoResizable | CoAllowClick, 0},
    {u"Original Label", 100, CoShowDropMark | CoDraggable | CoAllowClick, 1},
    {u"Label", 100, CoShowDropMark | CoDraggable | CoAllowClick, 2},
    {u"Stereo", 50, CoDraggable | CoAllowClick, 3},
    {u"Info", 30, CoDraggable | CoAllowClick, -1},
    {u"Source", 100, CoShowDropMark | CoDraggable | CoAllowClick, 4},
    {u"Mute", 100, CoShowDropMark | CoAllowFocus | CoDraggable | CoAllowClick, 5},
}};

// Ordered by flank value, because GetElementImageIndex adds the flank to the index of the first of
// these pictures. Flank 2 therefore shows the third entry, LOGIC_FLANK_RISING.
constexpr std::array<const char*, 4> FlankBitmaps{"LOGIC_FLANK_HIGH", "LOGIC_FLANK_LOW",
                                                  "LOGIC_FLANK_RISING", "LOGIC_FLANK_FALLING"};
constexpr std::uint32_t TreeColor = 0xC3DFE6;
constexpr std::int32_t HeaderDefaultHeight = 17;

// The row texts.
constexpr std::size_t TextOriginalLabel = 1;
constexpr std::size_t TextLabel = 2;
constexpr std::size_t TextStereo = 3;
constexpr std::size_t TextSource = 4;
constexpr std::size_t TextMute = 5;
// Not shown by a column: ComputeRowTexts leaves a non-empty text here as a flag, and
// GetElementImageIndex turns it into the link icon.
constexpr std::size_t TextLinked = 6;

/// A 16 x 16 picture from the program's resources; null when there is none or no factory.
std::shared_ptr<Platform::Ui::IBitmap> ResourceImage(std::string_view type, std::string_view name)
{
    Platform::Ui::IImageFactory* factory = Platform::Ui::GetImageFactory();
    const auto bytes = Platform::Resources::Find(type, name);
    if (!factory || bytes.empty())
        return nullptr;
    return factory->Decode({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()},
                           Platform::Ui::TImageKind::ikBitmap, 16, 16);
}

// A cast across to the object's property interface. A null object gives null, so the lookups below
// can be chained without testing each step.
Bo_ns::IQXMPropertyManager* PropertiesOf(Bo_ns::IBlockObject* object)
{
    return dynamic_cast<Bo_ns::IQXMPropertyManager*>(object);
}

// Null when there is no routing or it has no properties, which callers take as "no source to show
// or to compare with".
Qvd_ns::TAudioID* AudioSourceOf(Bo_ns::IBlockObject* routing)
{
    Bo_ns::IQXMPropertyManager* properties = PropertiesOf(routing);
    return properties ? properties->GetPropValue<Qvd_ns::TAudioID>(u"Source") : nullptr;
}

// SetElementProperty changes the flank through the pointer returned here, so this must stay the
// port's own id and not become a copy.
Qvd_ns::TLogicID* LogicSourceOf(Bo_ns::IBlockObject* port)
{
    Bo_ns::IQXMPropertyManager* properties = PropertiesOf(port);
    return properties ? properties->GetPropValue<Qvd_ns::TLogicID>(u"Source") : nullptr;
}

// Just the low 16 bits decide. A value of 0x30000 counts as unassigned although it is not zero,
// while 0x30005 is assigned.
bool IsAssigned(const Qvd_ns::TLogicID& id)
{
    return (id.GetValue() & 0xFFFF) != 0;
}

std::int32_t IOTypeOf(Qvd_ns::TIOChannel& channel)
{
    return channel.GetPropValue<std::int32_t>(u"IOType", false);
}

// The first provider speaks for the whole channel. The count is tested first so that provider 0 is
// not asked for when there is none; such a channel counts as no output.
bool IsOutputChannel(Qvd_ns::TIOChannel& channel)
{
    return channel.GetProviderCount() > 0 && channel.IsOutputProvider(0);
}

// Format 1 is the stereo one; every other value is treated as mono by the code below.
bool IsStereo(Qvd_ns::TIOChannel& channel)
{
    return channel.GetFormat() == 1;
}

// Null for a channel without a device, so callers test the result before using it.
Qvd_ns::IAudio* AudioOf(Qvd_ns::TIOChannel& channel)
{
    Qvd_ns::IBaseDevice* device = channel.GetDevice();
    return device ? device->GetAudio() : nullptr;
}

/// The routing of side 0, else of side 1 for a pair; null without either.
Qvd_ns::TOutputRouting* OwnRouting(Qvd_ns::TIOChannel& channel)
{
    // Side 1 is a fallback for pairs: a stereo channel with a routing on its right side alone
    // still shows its mute mark and can still show its source.
    Qvd_ns::TOutputRouting* routing = channel.GetOutputRouting(0, -1);
    if (!routing && IsStereo(channel))
        routing = channel.GetOutputRouting(1, -1);
    return routing;
}

/// The routing whose source decides what an output or stream channel takes: its own of side
/// 0, else the audio system's own entry.
Bo_ns::IBlockObject* AcceptingRouting(Qvd_ns::TIOChannel& channel)
{
    if (Qvd_ns::TOutputRouting* routing = channel.GetOutputRouting(0, -1))
        return routing;
    Qvd_ns::IAudio* audio = AudioOf(channel);
    // An output without a routing of its own is judged by this shared entry. Each missing link
    // ends in null, which AudioSourceOf passes on as null and RoutingAccepts answers with a
    // refusal.
    Qvd_ns::IOutputRouting* own =
        audio ? audio->GetOutputRouting(Qvd_ns::IAudio::OwnEntryID) : nullptr;
    return own && own->AsQVO() ? own->AsQVO()->AsBO() : nullptr;
}

/// Whether the routing takes the dragged signal. A routing whose source is empty names no
/// device, and the id's own test then refuses every signal; the routing's channel decides
/// instead: a signal of its device (or one any device may take) that is not an output.
bool RoutingAccepts(Qvd_ns::TIOChannel& channel,
                    Qvd_ns::TAudioID* current,
                    Qvd_ns::TAudioID& candidate)
{
    // Without a source id there is nothing to compare with, so the signal is refused.
    if (!current)
        return false;
    // The id's own test is used when the routing already names a source, and also for an empty
    // candidate, which stands for clearing the source.
    if (!current->IsEmpty() || candidate.IsEmpty())
        return current->IsAccepted(&candidate);
    Qvd_ns::IBaseDevice* device = channel.GetDevice();
    if (!device || candidate.IsOutput())
        return false;
    // With the channel on device 3, an input signal of device 3 passes and one of device 4 does
    // not, unless the signal is of the kind that passes for every device.
    return candidate.PassesEveryDevice()
           || candidate.GetDeviceNumber() == device->AsQVO()->AsBO()->GetID();
}

// Works on a copy because the dragged id is used again for the other side and for the next
// targets; changing it in place would alter what they receive.
Qvd_ns::TAudioID WithSubChannel(const Qvd_ns::TAudioID& source, std::uint32_t sub)
{
    Qvd_ns::TAudioID copy(source);
    copy.SetSubChannel(sub);
    return copy;
}

}  // namespace

TQXMEditCtrlIOUnitSignals::TQXMEditCtrlIOUnitSignals(IQXMEC_Container* owner,
                                                     const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TQXMEditCtrlOUnitBase(owner, init)
    , FTmpObjs(std::make_unique<Bo_ns::TObjectsList>(u"TmpObjs", nullptr))
    , FAutoSelect(std::make_unique<TAutoSelectFirst>())
{
    // Has to run before images are asked for, since it also sets the two index fields
    // GetElementImageIndex relies on.
    BuildImages();
    FEnabledActions.Include(ecaViewDrag);
    // Walks the ids as numbers, so this controller's actions must stay one unbroken range from
    // SetAudioSourceAction to ShowSourceAction. IsActionEnabled tests the same range.
    for (TQXMEditControllerAction action = SetAudioSourceAction; action <= ShowSourceAction;
         ++action)
        FEnabledActions.Include(action);
}

TQXMEditCtrlIOUnitSignals::~TQXMEditCtrlIOUnitSignals()
{
    // Only a filterable tree can have been taken as a picker's destination, so other visualizers
    // need no message.
    auto* tree = dynamic_cast<IVSTTreeView*>(GetVisualizer());
    if (tree && tree->IsFilterableTree()) {
        // A picker that follows this tree as its destination forgets it.
        const TPickerRelease pair{nullptr, GetVisualizer()->GetControl()};
        // The message carries the address of a local variable, so the receiver must be done with
        // it when the call returns. Audio and logic pickers are separate kinds and each is told.
        TEditControllerQVBOBase::SendToApplication(Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER,
                                                   reinterpret_cast<Platform::WPARAM>(&pair),
                                                   AudioPickerKind);
        TEditControllerQVBOBase::SendToApplication(Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER,
                                                   reinterpret_cast<Platform::WPARAM>(&pair),
                                                   LogicPickerKind);
    }
    FImages.Clear();
    // With -1 the link icon index names no picture once the images are gone.
    FLinkIconIndex = -1;
}

// The link icon comes first and the flank pictures follow it without a gap. Adding another picture
// between them would shift the flank images against their values.
void TQXMEditCtrlIOUnitSignals::BuildImages()
{
    FImages.Clear();
    FLinkIconIndex = FImages.Add(ResourceImage("ICON", "LINKICON"));
    for (const char* name : FlankBitmaps)
        (void)FImages.Add(ResourceImage("BITMAP", name));
    // The index of flank 0. If the link icon has index 0 this is 1, and the four flanks take 1 to
    // 4.
    FFlankImageOffset = FLinkIconIndex + 1;
}

UString TQXMEditCtrlIOUnitSignals::GetElementTypeName()
{
    return u"IOUnit Signal";
}

std::uint32_t TQXMEditCtrlIOUnitSignals::GetControllerTypeID() const
{
    return ControllerTypeID;
}

// The controller's own actions are enabled whatever the parameters or the selection hold.
// Unsuitable targets are sorted out later, by DoDragOver and by the type tests inside the Do
// methods.
bool TQXMEditCtrlIOUnitSignals::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                TQXMEditCtrlDragObject* params)
{
    if (actionID == ecaMultiSelect)
        return true;
    if (actionID == ecaViewDrag)
        return false;
    if (actionID >= SetAudioSourceAction && actionID <= ShowSourceAction)
        return true;
    return TQXMEditCtrlOUnitBase::IsActionEnabled(actionID, params);
}

UString TQXMEditCtrlIOUnitSignals::GetActionTypeText(TQXMEditControllerAction actionID)
{
    switch (actionID) {
    case SetAudioSourceAction:
        return u"Set Audio-Source to Output-Channel";
    case SetLogicSourceAction:
        return u"Set Logic-Source to Output-Logic";
    case ChangeStereoAction:
        return u"Change Channel Stereo";
    case SetMuteLogicsAction:
        return u"Set MuteLogics on Outputroutings";
    case SetStreamAction:
        return u"Set Stream subscription";
    default:
        return TQXMEditCtrlOUnitBase::GetActionTypeText(actionID);
    }
}

void TQXMEditCtrlIOUnitSignals::InitOptions()
{
    TQXMEditCtrlOUnitBase::InitOptions();
    // InitContext may take option 3 away again, depending on what is selected in the remote
    // controller. Option 5 matters to RebuildKeepingSelection, which selects outside the lock
    // because of it.
    GetOptions()->Include(5);
    GetOptions()->Include(3);
    // The range ends at SetStreamAction, before ShowSourceAction: showing a source changes no
    // data, so it gets no undo step.
    for (TQXMEditControllerAction action = SetAudioSourceAction; action <= SetStreamAction;
         ++action)
        GetUndoActions()->Include(action);
}

// ---- Rows ----------------------------------------------------------------------------------

TCtrlIOUnitBrowseData* TQXMEditCtrlIOUnitSignals::SignalRow(Bo_ns::IQXMEditObject* object)
{
    // Null for foreign objects and for browse rows of another kind; most callers then leave the
    // object to the base class.
    auto* row = dynamic_cast<TCtrlIOUnitBrowseData*>(object);
    return row && row->GetRowKind() == TCtrlIOUnitBrowseData::RowSignal ? row : nullptr;
}

// Accepts a signal row or the signal itself, so ChannelOf and LogicOf work for both. A caller that
// needs a real row, as GetElementTagColor does, has to test SignalRow first.
Bo_ns::IBlockObject* TQXMEditCtrlIOUnitSignals::SignalOf(Bo_ns::IQXMEditObject* object)
{
    if (TCtrlIOUnitBrowseData* row = SignalRow(object))
        return dynamic_cast<Bo_ns::IBlockObject*>(row->GetObject());
    return dynamic_cast<Bo_ns::IBlockObject*>(object);
}

Qvd_ns::TIOChannel* TQXMEditCtrlIOUnitSignals::ChannelOf(Bo_ns::IQXMEditObject* object)
{
    return dynamic_cast<Qvd_ns::TIOChannel*>(SignalOf(object));
}

Qvd_ns::TIOLogic* TQXMEditCtrlIOUnitSignals::LogicOf(Bo_ns::IQXMEditObject* object)
{
    return dynamic_cast<Qvd_ns::TIOLogic*>(SignalOf(object));
}

void TQXMEditCtrlIOUnitSignals::FillElementList(Bo_ns::TObjectsList* list,
                                                Bo_ns::TListObject* parent,
                                                std::int32_t level)
{
    // The list is flat: only the root's level is filled here, and a request for the children of a
    // row goes to the base class.
    if (!list || (parent && parent != GetRootListObject())) {
        TQXMEditCtrlOUnitBase::FillElementList(list, parent, level);
        return;
    }
    // Emptied before the device is looked up, so that a lost context leaves no signals of the
    // previous query behind.
    FTmpObjs->Clear();
    Qvd_ns::IBaseDevice* device = GetContextDevice();
    if (!device)
        return;
    Qvd_ns::TBUnitItemIdent ident;
    GetUnitItemIdent(ident);
    // One query for the whole list: the rows compute their texts only when drawn.
    (void)device->ListPortSignals(Qvd_ns::ToUnitItemIdent(ident), FSignalFilter, FTmpObjs.get(),
                                  false);
    // The entry's place in the query names the row: the ids of channels and logic ports are
    // counted apart and meet.
    std::int16_t place = 0;
    for (const Bo_ns::TListObject& entry : *FTmpObjs) {
        // Counted before the type test, so skipped entries use up a number too. If the second of
        // three entries is no signal, the rows get places 1 and 3.
        ++place;
        auto* signal = dynamic_cast<Qvd_ns::TQVObject*>(entry.GetObject<Bo_ns::IQXMClass>());
        if (!signal)
            continue;
        // Without a context unit the list covers several units, and each signal then names its
        // own. A signal without a unit gets unit number 0.
        Qvd_ns::IIOUnit* unit = GetContextUnit() ? GetContextUnit() : signal->GetIOUnit();
        const auto unitID = static_cast<std::uint16_t>(unit ? unit->AsQVO()->AsBO()->GetID() : 0u);
        // Not freed here: the row passes to the list through the lofOwned flag its entry gets
        // below. The signal itself is merely referenced by the row.
        auto* row = new TCtrlIOUnitBrowseData();
        row->SetRowKind(TCtrlIOUnitBrowseData::RowSignal);
        // The place goes where a port number would stand, which keeps the addresses apart when a
        // channel and a logic port share an id, such as channel 4 and logic port 4.
        row->SetFromPortAddress(Qvd_ns::TUnitItemIdent(ident.GetDevice(), unitID, place));
        row->SetReferencedObject(signal);
        row->IDRecord().ID = static_cast<std::uint16_t>(signal->GetID());
        // The cast picks the IQXMEditObject part of the row, the interface under which the entry's
        // object is read back later.
        list->Add(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(row),
                                     static_cast<std::int32_t>(signal->GetID()), u"IOUnitSignal",
                                     0));
        (void)(*list)[list->Count() - 1].SetFlags(Bo_ns::TListObject::lofOwned, true);
    }
}

// Fills the row's texts in one go, so the seven columns of a row cost one computation. It runs
// again only after the valid mark has been cleared; code that changes a signal must see to that or
// the old texts stay.
void TQXMEditCtrlIOUnitSignals::ComputeRowTexts(TCtrlIOUnitBrowseData& row)
{
    if (row.GetTextsValid())
        return;
    row.SetTextsValid(true);
    Bo_ns::IBlockObject* signal = dynamic_cast<Bo_ns::IBlockObject*>(row.GetObject());
    // 1 stands for everything that is not an output; the branches below set 0 for output channels
    // and output logics.
    std::uint8_t state = 1;
    if (auto* channel = dynamic_cast<Qvd_ns::TIOChannel*>(signal)) {
        row.SetText(TextOriginalLabel, channel->GetPropertyText(u"HWLabel", nullptr, u""));
        row.SetText(TextLabel, channel->GetCaption(0));
        row.SetText(TextStereo, IsStereo(*channel) ? u"Stereo" : u"Mono");
        row.SetText(TextSource, channel->GetPropertyText(u"Source", nullptr, u""));
        // May be the routing of side 1, so a pair muted on its right side alone is marked as well.
        // The row object set further down is the routing of side 0 and can be null.
        Qvd_ns::TOutputRouting* routing = OwnRouting(*channel);
        const bool muted = routing && routing->GetPropValue<std::uint8_t>(u"MuteLogics", false) > 0;
        row.SetText(TextMute, muted ? u"*" : u"");
        Qvd_ns::IDeviceLinks* links = channel->GetDeviceLinks();
        row.SetText(TextLinked, links && links->IsChannelLinked(channel) ? u"linked" : u"");
        row.SetRowObject(channel->GetOutputRouting(0, -1));
        state = IsOutputChannel(*channel) ? 0 : 1;
    } else if (auto* logic = dynamic_cast<Qvd_ns::TIOLogic*>(signal)) {
        // A logic port takes its original label from the hardware caption, not from a property as
        // a channel does. Stereo and mute have no meaning for it and are blanked.
        row.SetText(TextOriginalLabel, logic->GetHWCaption(0));
        row.SetText(TextLabel, logic->GetPropertyText(u"Label", nullptr, u""));
        row.SetText(TextStereo, u"");
        row.SetText(TextMute, u"");
        UString source;
        // Input logics have no source to show and keep the empty text.
        if (dynamic_cast<Qvd_ns::TOutputLogic*>(logic)) {
            // The id's text is asked for with a flag telling whether the source lies on another
            // device than the port: true for a source on device 2 feeding a port on device 1.
            if (Qvd_ns::TLogicID* id = LogicSourceOf(logic))
                source = id->GetDisplayText(id->GetDevice() != logic->GetDevice(), false);
            state = 0;
        }
        row.SetText(TextSource, source);
    }
    // Written for an unknown kind of signal too, which then counts as no output.
    row.Data()[0] = state;
}

UString TQXMEditCtrlIOUnitSignals::GetElementText(Bo_ns::IQXMEditObject* object,
                                                  std::int32_t column,
                                                  std::int32_t& index)
{
    TCtrlIOUnitBrowseData* row = SignalRow(object);
    if (!row)
        return TQXMEditCtrlOUnitBase::GetElementText(object, column, index);
    // The range is tested before the table is indexed, so column -1 or 7 gives an empty text, as
    // does the image column with its text number -1.
    if (column < 0 || column >= static_cast<std::int32_t>(ColumnCount)
        || Columns[static_cast<std::size_t>(column)].Text < 0)
        return UString();
    // Done at drawing time: for a long list just the rows that are asked for are computed.
    ComputeRowTexts(*row);
    return row->GetText(static_cast<std::size_t>(Columns[static_cast<std::size_t>(column)].Text));
}

std::int32_t TQXMEditCtrlIOUnitSignals::GetElementImageIndex(Bo_ns::IQXMEditObject* object,
                                                             std::int32_t column,
                                                             std::int32_t& /*flags*/)
{
    if (column != InfoColumn)
        return -1;
    std::int32_t result = -1;
    if (TCtrlIOUnitBrowseData* row = SignalRow(object)) {
        // The picture can be asked for before a text has been, and the linked flag exists only
        // once the texts are computed.
        ComputeRowTexts(*row);
        if (!row->GetText(TextLinked).empty())
            result = FLinkIconIndex;
    }
    if (auto* output = dynamic_cast<Qvd_ns::TOutputLogic*>(SignalOf(object))) {
        Qvd_ns::TLogicID* source = LogicSourceOf(output);
        // An output logic without a source shows no flank. With an offset of 1 and a flank of 3
        // the picture is number 4, the falling edge.
        if (source && IsAssigned(*source))
            result = static_cast<std::int32_t>(source->GetFlank()) + FFlankImageOffset;
    }
    return result;
}

Platform::Ui::TColor TQXMEditCtrlIOUnitSignals::GetElementTagColor(
    Bo_ns::IQXMEditObject* object, std::int32_t& column, std::vector<Platform::Ui::TColor>* colours)
{
    if (!SignalRow(object))
        return 0;
    // Column -1 is let through along with the tag column; the remaining columns stay without a
    // colour.
    if (column != TagColumn && column != -1)
        return 0;
    // The tag belongs to the signal, so the base class is asked about the signal and not about the
    // row, which merely stands for it.
    auto* signal = dynamic_cast<Bo_ns::IQXMEditObject*>(SignalOf(object));
    return signal ? TQXMEditCtrlOUnitBase::GetElementTagColor(signal, column, colours) : 0;
}

// The mark has to be cleared before the base class runs, or a redraw started there would still
// find the old texts.
void TQXMEditCtrlIOUnitSignals::DoUpdateElementGUI(Bo_ns::IQXMEditObject* object)
{
    if (TCtrlIOUnitBrowseData* row = SignalRow(object))
        row->SetTextsValid(false);
    TQXMEditCtrlOUnitBase::DoUpdateElementGUI(object);
}

std::int32_t TQXMEditCtrlIOUnitSignals::SetElementProperty(Bo_ns::IQXMEditObject* object,
                                                           Bo_ns::IQXMPropertyManager* properties,
                                                           const UString& name,
                                                           const Bo_ns::TQXMPropertyData& value)
{
    // The value is set by the base class first; the code below looks at the source as it is after
    // that.
    const std::int32_t result =
        TQXMEditCtrlOUnitBase::SetElementProperty(object, properties, name, value);
    if (result == -1 || name != u"Source")
        return result;
    // An output logic whose source was cleared keeps no flank of the old source.
    auto* output = dynamic_cast<Qvd_ns::TOutputLogic*>(SignalOf(object));
    // The object may be something other than the port or its row. The property owner is then
    // tried, since it can be the output logic itself.
    if (!output)
        output = dynamic_cast<Qvd_ns::TOutputLogic*>(properties);
    // Runs for clearing as well as for assigning, but acts only when the low 16 bits of the new id
    // are 0; a source newly assigned keeps the flank it came with.
    if (Qvd_ns::TLogicID* source = output ? LogicSourceOf(output) : nullptr;
        source && !IsAssigned(*source))
        (void)source->SetFlank(0);
    return result;
}

// ---- Context and columns -------------------------------------------------------------------

bool TQXMEditCtrlIOUnitSignals::InitContext(TQXMEditControllerBase* remote)
{
    const bool result = TQXMEditCtrlOUnitBase::InitContext(remote);
    // The columns follow the context, so they are made after the base class has accepted it; a
    // failed initialisation leaves the tree as it was.
    if (result)
        SetupColumns(GetContext() != nullptr);
    // The selected row of the other controller decides about option 3. Without a remote, or with
    // something else selected there, the option stays as InitOptions left it.
    auto* row = remote ? dynamic_cast<TCtrlIOUnitBrowseData*>(remote->GetFirstSelected()) : nullptr;
    if (!row)
        return result;
    auto* object = dynamic_cast<Qvd_ns::IQVObject*>(row->GetObject());
    Qvd_ns::IBaseDevice* device = object ? object->GetDevice() : nullptr;
    Bo_ns::IQXMPropertyManager* properties =
        device ? PropertiesOf(device->AsQVO()->AsBO()) : nullptr;
    // A missing property would read as true.
    if (!properties || !properties->HasProperty(u"WizMode", false)
        || !properties->GetPropValue<bool>(u"WizMode", false))
        return result;
    // Reached only when the device's WizMode property exists and is true. The option is set or
    // removed explicitly, because an earlier context may have left it in the other state.
    if (row->GetRowKind() == TCtrlIOUnitBrowseData::RowSignal)
        GetOptions()->Include(3);
    else
        GetOptions()->Exclude(3);
    return result;
}

void TQXMEditCtrlIOUnitSignals::DoOnSetVisualizer(IVisualizer* visualizer, bool flag)
{
    TQXMEditCtrlOUnitBase::DoOnSetVisualizer(visualizer, flag);
    // The context can be set before there is a tree, and SetupColumns does nothing then; this call
    // makes up for it once the tree is attached.
    if (visualizer && flag)
        SetupColumns(GetContext() != nullptr);
}

// Makes the table's columns when there is a context and removes them, with the header, when there
// is none.
void TQXMEditCtrlIOUnitSignals::SetupColumns(bool withContext)
{
    IVisualizer* visualizer = GetVisualizer();
    auto* tree = dynamic_cast<IVSTTreeView*>(visualizer);
    if (!tree || !tree->IsFilterableTree())
        return;
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Qvd_ns::IQVConfig* config = app ? app->GetConfig() : nullptr;
    // Both updates are closed in reverse order at the end. Keep the way between free of an early
    // return, or the tree would stay in its update state.
    tree->BeginTreeUpdate();
    tree->BeginColumnsUpdate();
    tree->SetTreeColor(TreeColor);
    if (withContext) {
        visualizer->UpdateImages();
        tree->SetHeaderVisible(true);
        tree->SetTreeLines(false);
        tree->SetFullRowSelect(true);
        for (std::size_t index = 0; index < Columns.size(); ++index) {
            const TColumnDef& column = Columns[index];
            tree->SetColumn(static_cast<std::int32_t>(index), column.Header, column.Width,
                            DefaultColumnOptions & ~column.Removed);
        }
        tree->SetHeaderHeight(HeaderDefaultHeight);
    } else {
        // The saving has to come before RemoveColumns, after which there would be no columns left
        // to save.
        if (config)
            config->SaveTreeColumns(visualizer->GetControl(), u"");
        tree->SetHeaderVisible(false);
        tree->RemoveColumns();
        tree->SetHeaderHeight(1);
    }
    // Loaded last, so that what was stored is applied over the widths and options just set from
    // the table.
    if (config)
        config->LoadTreeColumns(visualizer->GetControl(), u"");
    tree->EndColumnsUpdate();
    tree->EndTreeUpdate();
}

void TQXMEditCtrlIOUnitSignals::SetSignalFilter(std::uint32_t filter)
{
    if (filter == FSignalFilter)
        return;
    // Stored even while the controller is off: the list is not rebuilt then, but the next
    // FillElementList passes the new filter to the device.
    FSignalFilter = filter;
    if (GetControllerMode() != TQXMControllerMode::cmOff)
        UpdateObjectsList();
}

// ---- Views ---------------------------------------------------------------------------------

void TQXMEditCtrlIOUnitSignals::DoDblClick(std::int32_t index, std::int32_t column)
{
    // Only the image column reacts, since its picture stands for the link or the source that the
    // double click is to show.
    if (column != InfoColumn)
        return;
    TQXMEditCtrlDragObject* params =
        CreateActionParams(ShowSourceAction, Platform::Ui::TControlHandle(), false, true);
    if (!params)
        return;
    // With a negative index no hit is added, and DoShowSource then falls back to the first
    // selected row.
    if (index >= 0) {
        if (Bo_ns::IQXMEditObject* element = GetElementObject(nullptr, index))
            params->AddHitObject(element, index);
    }
    // A variable is needed because IsActionEnabled takes the id by reference and may change it;
    // the action performed is the one it leaves there.
    TQXMEditControllerAction action = ShowSourceAction;
    if (IsActionEnabled(action, params))
        (void)PerformAction(action, params);
}

// Moving the focus reports the selection just as a click does, so keyboard use reaches the same
// listeners.
void TQXMEditCtrlIOUnitSignals::DoOnFocusElement(Bo_ns::IQXMEditObject* object)
{
    TQXMEditCtrlOUnitBase::DoOnFocusElement(object);
    ReportSelectionOf(object);
}

void TQXMEditCtrlIOUnitSignals::DoOnSelectionClick(Bo_ns::IQXMEditObject* object)
{
    // A unit picked in the browser preselects its first signal; a click on that row is the
    // user's choice of it all the same.
    ReportSelectionOf(object);
}

void TQXMEditCtrlIOUnitSignals::DoHandleECMsg(Platform::TMessage& message)
{
    // DoOnNotifyActionState posts this message after a rename to open the next row's editor, with
    // the column in LParam. The base class receives the message as well.
    if (message.Msg == QXM_WM_EC_EDIT_CELL) {
        auto* tree = dynamic_cast<IVSTTreeView*>(GetVisualizer());
        if (tree && tree->IsFilterableTree())
            tree->EditFirstSelected(static_cast<std::int32_t>(message.LParam));
    }
    TQXMEditCtrlOUnitBase::DoHandleECMsg(message);
}

// ---- Renaming and in-place editing ---------------------------------------------------------

bool TQXMEditCtrlIOUnitSignals::SetElementLabel(Bo_ns::IQXMEditObject* object,
                                                const UString& label,
                                                TQXMEditCtrlDragObject* params)
{
    Bo_ns::IBlockObject* signal = SignalOf(object);
    if (auto* channel = dynamic_cast<Qvd_ns::TIOChannel*>(signal)) {
        // Without parameters the new label is passed on to the fader channel's name too; a caller
        // that wants to prevent this has to send the parameter as false.
        const bool propagate = params ? params->GetParam<bool>(ParamChangeFaderChannelName) : true;
        return channel->ChangeLabel(label, propagate);
    }
    if (auto* logic = dynamic_cast<Qvd_ns::TIOLogic*>(signal)) {
        // A port without a label value cannot be renamed and answers false instead of being given
        // one.
        Bo_ns::TBBaseStringIntf* labelObject = logic->GetLabelValue();
        return labelObject && logic->SetLabel(label);
    }
    return false;
}

// The key is made from the number of the IO type: type 3 lists the terms below "IOTypeOptions.3".
void TQXMEditCtrlIOUnitSignals::ListIOTypeOptions(std::int32_t ioType, Bo_ns::TObjectsList& list)
{
    FillKeyTerms(list, Platform::Format(u"IOTypeOptions.%d", ioType));
}

bool TQXMEditCtrlIOUnitSignals::MayEditStereo(Qvd_ns::TIOChannel& channel)
{
    Qvd_ns::IAudioIDProvider* range =
        channel.GetProviderCount() > 0 ? channel.GetProvider(0) : nullptr;
    // A pair needs two addresses, so a channel whose provider covers one or none is refused before
    // the options are read.
    if (!range || range->GetCount() <= 1)
        return false;
    Bo_ns::TObjectsList options(u"ECIOUSigOnEdtLst", nullptr);
    ListIOTypeOptions(IOTypeOf(channel), options);
    // Having room for a pair is not enough: the IO type must also list the format among its
    // options, otherwise the cell stays closed.
    for (const Bo_ns::TListObject& option : options) {
        if (option.GetCaption() == FormatOption)
            return true;
    }
    return false;
}

// Labels may be edited in each row, while the Stereo cell depends on the channel behind it. Other
// columns end with a null channel and are refused.
void TQXMEditCtrlIOUnitSignals::AllowEdit(Platform::Ui::TControlHandle /*tree*/,
                                          Bo_ns::IQXMEditObject* object,
                                          std::int32_t column,
                                          bool& allowed)
{
    if (column == LabelColumn) {
        allowed = true;
        return;
    }
    Qvd_ns::TIOChannel* channel =
        column == StereoColumn && SignalRow(object) ? ChannelOf(object) : nullptr;
    allowed = channel && MayEditStereo(*channel);
}

// When neither branch applies the description is left untouched, so its kind stays as the caller
// set it.
void TQXMEditCtrlIOUnitSignals::CreateEditor(Platform::Ui::TControlHandle /*tree*/,
                                             Bo_ns::IQXMEditObject* object,
                                             std::int32_t column,
                                             TInplaceEditorDesc& editor)
{
    if (column == LabelColumn) {
        editor.Kind = TInplaceEditorDesc::TKind::ekLineEdit;
        editor.MaxLength = LabelMaxLength;
        return;
    }
    Qvd_ns::TIOChannel* channel = column == StereoColumn ? ChannelOf(object) : nullptr;
    if (!channel)
        return;
    editor.Kind = TInplaceEditorDesc::TKind::ekDropDown;
    // EditChanged goes by the caption and not by the number, so renaming "Mono" here needs the
    // same change there.
    editor.Items = {{u"Mono", 0}, {u"Stereo", 1}};
}

void TQXMEditCtrlIOUnitSignals::EditChanged(Platform::Ui::TControlHandle /*tree*/,
                                            Bo_ns::IQXMEditObject* object,
                                            std::int32_t column,
                                            const UString& text)
{
    if (column == LabelColumn) {
        // The editor's limit holds for every caller, not only for the tree's line edit; the
        // characters pass the controller's label editor as if typed there.
        const TECLabelEditGUIProvider* labels = GetLabelEditProvider();
        // Cut first and filtered afterwards. A pasted text longer than LabelMaxLength loses its
        // end here and is not refused.
        const UString label = text.substr(0, LabelMaxLength);
        (void)RenameSelection(labels ? labels->FilterTypedText(label) : label, nullptr);
        return;
    }
    if (column != StereoColumn || !ChannelOf(object))
        return;
    // DoChangeStereo takes its channels from the source objects of these parameters. Whatever text
    // is not "Mono" switches stereo on, which fits the two entries of the drop-down.
    TQXMEditCtrlDragObject* params =
        CreateActionParams(ChangeStereoAction, Platform::Ui::TControlHandle(), true, true);
    if (!params)
        return;
    (void)params->SetParam<bool>(ParamStereoOn, text != u"Mono");
    (void)PerformAction(ChangeStereoAction, params);
}

// ---- Drag and drop -------------------------------------------------------------------------

void TQXMEditCtrlIOUnitSignals::DoDragDrop(TQXMEditCtrlDragObject* dragObject)
{
    // A missing drag object gives action 0, which matches none of the three ids and leaves the
    // drop to the base class.
    const std::int32_t action = dragObject ? dragObject->GetActionID() : 0;
    if (action == SetAudioSourceAction || action == SetLogicSourceAction
        || action == SetStreamAction) {
        (void)PerformAction(action, dragObject);
        return;
    }
    TQXMEditCtrlOUnitBase::DoDragDrop(dragObject);
}

bool TQXMEditCtrlIOUnitSignals::DoDragOver(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return false;
    // Several dragged objects are not judged here; the acceptance already in the drag object
    // stands.
    if (dragObject->GetSrcObjects().Count() != 1)
        return dragObject->GetAccept();
    Bo_ns::TObjectsList& hits = dragObject->GetHitObjects();
    // A single row under the pointer is the target; otherwise the first selected row stands in for
    // it.
    Bo_ns::IQXMEditObject* target =
        hits.Count() == 1 ? hits[0].GetEditObject() : GetFirstSelected();
    if (!SignalRow(target))
        return dragObject->GetAccept();
    Bo_ns::IQXMEditObject* source = dragObject->GetSrcObjects()[0].GetEditObject();
    bool accept = dragObject->GetAccept();
    if (auto* audio = dynamic_cast<Qvd_ns::TAudioID*>(source)) {
        if (Qvd_ns::TIOChannel* channel = ChannelOf(target)) {
            const bool output = IsOutputChannel(*channel);
            // An input channel that is no stream takes neither branch, so the acceptance from
            // before is kept and no action is chosen.
            if (output || IOTypeOf(*channel) == StreamIOType) {
                accept =
                    RoutingAccepts(*channel, AudioSourceOf(AcceptingRouting(*channel)), *audio);
                // The output test comes first: an output channel gets SetAudioSourceAction even if
                // its IO type is that of a stream. The id is left alone when the signal is
                // refused, so no action of ours is started by a drop.
                if (accept)
                    dragObject->SetActionID(output ? SetAudioSourceAction : SetStreamAction);
            }
        }
    } else if (dynamic_cast<Qvd_ns::TLogicID*>(source)) {
        Qvd_ns::TIOLogic* logic = LogicOf(target);
        // The Source property tells a port that takes a signal from one that delivers it. A logic
        // signal dragged onto a channel is refused here as well, since the target is then no logic
        // port.
        accept = logic && logic->FindProperty(u"Source", false);
        if (accept)
            dragObject->SetActionID(SetLogicSourceAction);
    }
    dragObject->SetAccept(accept);
    return accept;
}

// ---- Actions -------------------------------------------------------------------------------

bool TQXMEditCtrlIOUnitSignals::DoOnAction(TQXMEditControllerAction actionID,
                                           TQXMEditCtrlDragObject* params,
                                           bool& handled,
                                           bool& updateView)
{
    // The methods below take the parameters by reference, so they cannot run without them.
    if (!params)
        return false;
    switch (actionID) {
    case SetAudioSourceAction:
        (void)DoSetAudioSource(*params);
        break;
    case SetLogicSourceAction:
        (void)DoSetLogicSource(*params);
        break;
    case ChangeStereoAction:
        (void)DoChangeStereo(*params);
        break;
    case SetMuteLogicsAction:
        (void)DoSetMuteLogics(*params);
        break;
    case SetStreamAction:
        (void)DoSetStream(*params);
        break;
    case ShowSourceAction:
        (void)DoShowSource(*params);
        break;
    default:
        return TQXMEditCtrlOUnitBase::DoOnAction(actionID, params, handled, updateView);
    }
    // Handled means that the action was ours, not that it changed something: the results of the Do
    // methods are dropped and a call without effect still counts as done.
    handled = true;
    return true;
}

// Decides between the selection and the rows hit. With three rows selected and a drop on a fourth,
// the three are the targets if selectionWhenSeveral is set, and the fourth alone if not. A drop on
// a selected row, or one without hits, takes the selection in both cases.
void TQXMEditCtrlIOUnitSignals::CollectTargets(TQXMEditCtrlDragObject& params,
                                               bool selectionWhenSeveral,
                                               std::vector<Bo_ns::IQXMEditObject*>& targets)
{
    Bo_ns::TObjectsList& hits = params.GetHitObjects();
    // The test for empty hits has to stand before hits[0] is read.
    const bool selection = (selectionWhenSeveral && GetSelectedCount() > 1) || hits.Empty()
                           || FindInSelection(hits[0].GetEditObject());
    // The pointers are copied into the vector, so a later change of the selection does not disturb
    // a loop over them. They are not owned and end with the rows, so the list must not be rebuilt
    // while they are in use.
    for (const Bo_ns::TListObject& entry : selection ? *GetSelectedList() : hits)
        targets.push_back(entry.GetEditObject());
}

void TQXMEditCtrlIOUnitSignals::RefreshRows(const std::vector<std::int32_t>& rows)
{
    if (rows.empty())
        return;
    TECIndexSet indices;
    // Read before the rows are invalidated and set again afterwards, so that redrawing leaves the
    // user's selection as it was.
    GetSelectionIndices(indices);
    TECIndexSet changed;
    for (const std::int32_t row : rows) {
        // Clears the row's valid mark; invalidating alone would draw the old texts once more.
        DoUpdateElementGUI(GetElementObject(nullptr, row));
        changed.insert(static_cast<std::uint32_t>(row));
    }
    InvalidateObjects(changed);
    (void)SelectIndices(indices, false, true);
}

void TQXMEditCtrlIOUnitSignals::RebuildKeepingSelection()
{
    // Remembered as indices because the rebuild makes new row objects; pointers to the old ones
    // would be of no use afterwards.
    TECIndexSet indices;
    GetSelectionIndices(indices);
    // The selection is given up before UpdateObjectsList replaces the rows it refers to, and the
    // lock keeps the view from drawing the state between.
    RunLocked(*this, [this] {
        (void)ClearSelection(false);
        UpdateObjectsList();
    });
    // Selected outside the lock: under it (option 5) the selection would hold copies of the
    // rows, which name no row of the new list.
    (void)SelectIndices(indices, true, false);
}

// Assigns the dragged audio signal to the output channels among the targets. The parameters can
// ask for one side of a pair; an empty signal clears the source.
bool TQXMEditCtrlIOUnitSignals::DoSetAudioSource(TQXMEditCtrlDragObject& params)
{
    bool changed = false;
    Bo_ns::TObjectsList& sources = params.GetSrcObjects();
    auto* source = sources.Count() == 1
                       ? dynamic_cast<Qvd_ns::TAudioID*>(sources[0].GetEditObject())
                       : nullptr;
    if (source) {
        Bo_ns::TObjectsList targetList(u"ECIOUSigSetOutCHAudioSrcTgts", nullptr);
        std::vector<Bo_ns::IQXMEditObject*> targets;
        CollectTargets(params, true, targets);
        // Left wins if both are asked for. Without either request both sides are meant, which is
        // the usual case of a plain drop.
        const bool left = params.GetParam<bool>(ParamLeftSource);
        const bool right = !left && params.GetParam<bool>(ParamRightSource);
        const bool both = !left && !right;
        const bool assigned = !source->IsEmpty();
        // The picker is told once per action, however many pairs are cleared.
        bool pickerTold = false;
        std::vector<std::int32_t> rows;
        for (Bo_ns::IQXMEditObject* target : targets) {
            Qvd_ns::TIOChannel* channel = ChannelOf(target);
            if (!channel || !IsOutputChannel(*channel))
                continue;
            bool sideChanged = false;
            if (IsStereo(*channel)) {
                // Tells whether the side that was not asked for has a routing already. It is read
                // before the assignments below, and such a side keeps its source when a single
                // side is set.
                const bool otherOwn = channel->GetOutputRouting(both || left ? 1 : 0, -1);
                // A stereo source dropped crosswise, for instance its sub channel 1 on the left
                // side. Filling the other side as well would then be wrong by one sub channel, so
                // just the requested side is set.
                const bool crossed = !both && source->GetFormat() == 1
                                     && source->GetSubChannel() != (left ? 0u : 1u);
                if (!assigned) {
                    if (!pickerTold) {
                        // The picker forgets its destination and shows no source.
                        TEditControllerQVBOBase::SendToApplication(
                            Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SELECT, 0,
                            reinterpret_cast<Platform::LPARAM>(source));
                        pickerTold = true;
                    }
                    if (both || left)
                        sideChanged |= channel->SetOutputSource(*source, 0);
                    if (both || right)
                        sideChanged |= channel->SetOutputSource(*source, 1);
                } else if (both) {
                    // A stereo source spreads over the pair, sub channel 0 to side 0 and 1 to side
                    // 1. A mono source goes to side 0 alone and leaves side 1 as it is.
                    sideChanged |= channel->SetOutputSource(WithSubChannel(*source, 0), 0);
                    if (source->GetFormat() == 1)
                        sideChanged |= channel->SetOutputSource(WithSubChannel(*source, 1), 1);
                } else if (left) {
                    sideChanged |= channel->SetOutputSource(*source, 0);
                    // Completes a pair that had nothing on the right: sub channel 0 of a stereo
                    // source on the left brings sub channel 1 to the right, and a mono source is
                    // used for both sides.
                    if (!otherOwn && !crossed)
                        sideChanged |= channel->SetOutputSource(
                            source->GetFormat() != 0 ? WithSubChannel(*source, 1) : *source, 1);
                } else {
                    sideChanged |= channel->SetOutputSource(*source, 1);
                    // The mirror case: the left side, if still without a routing, gets sub channel
                    // 0 of the same source.
                    if (!otherOwn && !crossed)
                        sideChanged |= channel->SetOutputSource(WithSubChannel(*source, 0), 0);
                }
            } else {
                // A mono channel has side 0 alone and takes the source unchanged, sub channel
                // included; the side requests do not matter here.
                sideChanged = channel->SetOutputSource(*source, 0);
            }
            changed |= sideChanged;
            // Rows whose source did not change, and targets that are not in the list, are not
            // redrawn.
            if (const std::int32_t index = IndexOfElement(target); sideChanged && index >= 0)
                rows.push_back(index);
        }
        RefreshRows(rows);
    }
    // Both lists are emptied even if nothing was assigned. It comes last because the source and
    // the targets were read from them.
    params.ClearHitObjects();
    params.ClearSrcObjects();
    return changed;
}

bool TQXMEditCtrlIOUnitSignals::DoSetLogicSource(TQXMEditCtrlDragObject& params)
{
    Bo_ns::TObjectsList& sources = params.GetSrcObjects();
    auto* source = sources.Count() == 1
                       ? dynamic_cast<Qvd_ns::TLogicID*>(sources[0].GetEditObject())
                       : nullptr;
    if (!source)
        return false;
    Bo_ns::TObjectsList targetList(u"ECIOUSigSetGPOLSTgts", nullptr);
    std::vector<Bo_ns::IQXMEditObject*> targets;
    CollectTargets(params, true, targets);
    std::vector<std::int32_t> rows;
    for (Bo_ns::IQXMEditObject* target : targets) {
        // Here the target must be a signal row, not a bare port, since the row is what gets its
        // index looked up and its property set.
        Qvd_ns::TIOLogic* logic = SignalRow(target) ? LogicOf(target) : nullptr;
        if (!logic || !logic->FindProperty(u"Source", false))
            continue;
        // Goes through SetElementProperty and not straight to the port, so that clearing a source
        // resets its flank too.
        const bool assigned =
            SetElementProperty(target, logic, u"Source", Bo_ns::TQXMPropertyData(source))
            == Bo_ns::prChanged;
        if (const std::int32_t index = IndexOfElement(target); assigned && index >= 0)
            rows.push_back(index);
    }
    RefreshRows(rows);
    // The answer counts the changed rows found in the list.
    return !rows.empty();
}

// Switches the channels among the source objects to stereo or mono. The list has to be rebuilt for
// it, so signals and row indices are gathered first and the rows let go before a channel is
// touched.
bool TQXMEditCtrlIOUnitSignals::DoChangeStereo(TQXMEditCtrlDragObject& params)
{
    const bool stereoOn = params.GetParam<bool>(ParamStereoOn);
    Bo_ns::TObjectsList channels(u"TmpChObjs", nullptr);
    TECIndexSet rows;
    // The rows go with the object lists: the list keeps what they stand for.
    for (const Bo_ns::TListObject& entry : params.GetSrcObjects()) {
        Bo_ns::IBlockObject* signal = SignalOf(entry.GetEditObject());
        // Holds the signal instead of the row, which does not outlive ClearObjectLists below. An
        // entry without a signal is stored as well and skipped by the cast in the loop.
        channels.Add(Bo_ns::TListObject(signal, entry.GetID(), u"", 0));
        if (const std::int32_t index = IndexOfElement(entry.GetEditObject());
            index >= 0 && dynamic_cast<Qvd_ns::TIOChannel*>(signal))
            rows.insert(static_cast<std::uint32_t>(index));
    }
    // These entries refer to the rows too, so they are dropped before the object lists are
    // cleared.
    params.ClearSrcObjects();
    bool changed = false;
    RunLocked(*this, [&] {
        if (!rows.empty()) {
            (void)ClearSelection(false);
            ClearObjectLists();
        }
        params.ClearHitObjects();
        for (std::uint32_t index = 0; index < channels.Count(); ++index) {
            // For mono channels at addresses 4 and 5, the even 4 moves the index past the entry of
            // 5, and the loop's own step goes on to the one after. This happens before the test
            // for the wanted state, so the partner is passed over in that case too.
            auto* channel =
                dynamic_cast<Qvd_ns::TIOChannel*>(channels[index].GetObject<Bo_ns::IBlockObject>());
            if (!channel)
                continue;
            // Both channels of a mono pair stand for one switch.
            if (!IsStereo(*channel) && channel->GetSubChannelAddress(0) % 2 == 0)
                ++index;
            if (IsStereo(*channel) == stereoOn)
                continue;
            Qvd_ns::IAudio* audio = AudioOf(*channel);
            // The operator |= evaluates its right side even when changed is already true; with ||
            // the channels after the first success would not be switched.
            changed |= audio && audio->SetChannelStereo(channel, stereoOn);
        }
        if (!rows.empty())
            UpdateObjectsList();
    });
    // Restores the selection by the old indices after the new rows exist and the lock has been
    // released.
    if (!rows.empty())
        (void)SelectIndices(rows, true, false);
    return changed;
}

// Works on the selection alone and ignores the rows hit. Each selected channel gets the given mute
// logic switched on or off; logic ports are passed over.
bool TQXMEditCtrlIOUnitSignals::DoSetMuteLogics(TQXMEditCtrlDragObject& params)
{
    Bo_ns::TObjectsList targetList(u"ECIOUSigSetMuteLgcTgts", nullptr);
    const auto number = params.GetParam<std::uint32_t>(ParamMuteLogic);
    const bool on = params.GetParam<bool>(ParamMuteOn);
    bool changed = false;
    TECIndexSet rows;
    for (const Bo_ns::TListObject& entry : *GetSelectedList()) {
        Qvd_ns::TIOChannel* channel = ChannelOf(entry.GetEditObject());
        if (!channel)
            continue;
        // As |= does not cut short, the channels after the first changed one are set too.
        changed |= channel->SetMuteLogic(number, on);
        DoUpdateElementGUI(entry.GetEditObject());
        if (const std::int32_t index = IndexOfElement(entry.GetEditObject()); index >= 0)
            rows.insert(static_cast<std::uint32_t>(index));
    }
    InvalidateObjects(rows);
    return changed;
}

bool TQXMEditCtrlIOUnitSignals::DoSetStream(TQXMEditCtrlDragObject& params)
{
    Bo_ns::TObjectsList& sources = params.GetSrcObjects();
    Bo_ns::TQXMPropertyManager* named = params.GetParams();
    // The source can come as a text parameter instead of a dragged signal. The property is looked
    // up first to tell an empty text that was given from one that is missing.
    const bool given = named && named->HasProperty(ParamStreamSource, false);
    bool changed = false;
    if (sources.Count() == 1 || given) {
        Bo_ns::TObjectsList targetList(u"ECIOUSigSetStrmSubsTgts", nullptr);
        std::vector<Bo_ns::IQXMEditObject*> targets;
        // With false, a drop on a row outside the selection subscribes that row alone, even if
        // several others are selected.
        CollectTargets(params, false, targets);
        UString text = given ? params.GetParamStr(ParamStreamSource) : UString();
        // A dragged object wins over the text parameter. If it is empty or no audio signal, the
        // subscription text becomes empty.
        if (!sources.Empty()) {
            auto* audio = dynamic_cast<Qvd_ns::IAudioID*>(sources[0].GetEditObject());
            text = !audio || audio->IsEmpty() ? UString()
                                              : audio->GetDisplayText(false, true, true, false);
        }
        for (Bo_ns::IQXMEditObject* target : targets) {
            Qvd_ns::TIOChannel* channel = ChannelOf(target);
            if (!channel || IOTypeOf(*channel) != StreamIOType)
                continue;
            // The subscription is stored as text and not as an id. Targets that already had this
            // text report no change and are neither redrawn nor selected.
            if (SetElementProperty(target, channel, u"DefaultSubscr", Bo_ns::TQXMPropertyData(text))
                != Bo_ns::prChanged)
                continue;
            changed = true;
            if (const std::int32_t index = IndexOfElement(target); index >= 0) {
                // Refreshing restores the old selection, so the changed row is selected after it.
                // The loop runs over its own vector and is not affected.
                RefreshRows({index});
                (void)SelectIndex(index);
            }
        }
    }
    params.ClearHitObjects();
    params.ClearSrcObjects();
    return changed;
}

bool TQXMEditCtrlIOUnitSignals::DoShowSource(TQXMEditCtrlDragObject& params)
{
    Bo_ns::TObjectsList& hits = params.GetHitObjects();
    // A single row hit is the target; a double click that brought no hit ends up at the first
    // selected row.
    Bo_ns::IQXMEditObject* target =
        hits.Count() == 1 ? hits[0].GetEditObject() : GetFirstSelected();
    if (Qvd_ns::TIOChannel* channel = ChannelOf(target)) {
        Bo_ns::IBlockObject* routing = nullptr;
        if (IsOutputChannel(*channel)) {
            // Side 1 of a pair is tried before the fallback. AcceptingRouting finds no routing on
            // side 0 either at that point, so it ends at the audio system's own entry.
            routing = OwnRouting(*channel);
            if (!routing)
                routing = AcceptingRouting(*channel);
        }
        // For an input channel the routing is still null, which gives no source and the answer
        // false.
        Qvd_ns::TAudioID* source = AudioSourceOf(routing);
        if (!source)
            return false;
        // Sends the addresses of the parameters and of the routing's own id, so neither may be
        // released before the call returns.
        TEditControllerQVBOBase::SendToApplication(Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SHOW,
                                                   reinterpret_cast<Platform::WPARAM>(&params),
                                                   reinterpret_cast<Platform::LPARAM>(source));
        return true;
    }
    // Input logics fail this cast and answer false, just as input channels do above.
    auto* output = dynamic_cast<Qvd_ns::TOutputLogic*>(SignalOf(target));
    Qvd_ns::TLogicID* source = output ? LogicSourceOf(output) : nullptr;
    if (!source)
        return false;
    TEditControllerQVBOBase::SendToApplication(Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW,
                                               reinterpret_cast<Platform::WPARAM>(&params),
                                               reinterpret_cast<Platform::LPARAM>(source));
    return true;
}

// ---- Notifications -------------------------------------------------------------------------

void TQXMEditCtrlIOUnitSignals::DoOnNotifyActionState(TQXMEditControllerBase* master,
                                                      TQXMEditControllerBase* sender,
                                                      TQXMEditControllerAction actionID,
                                                      TQXMECActionState state,
                                                      TQXMEditCtrlDragObject* params)
{
    if (sender == this && state == eatActionDone
        && (actionID == ecaRename || actionID == SetStreamAction)) {
        // The texts and possibly the rows differ after these two actions, so the list is made anew
        // with the same places selected.
        RebuildKeepingSelection();
        if (actionID == ecaRename) {
            Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
            Qvd_ns::IQVConfig* config = app ? app->GetConfig() : nullptr;
            Bo_ns::TQXMPropertyManager* settings = config ? config->GetConfigObject() : nullptr;
            // A missing configuration reads as 0. Neither 0, a negative value nor 0x7FFFFFFF moves
            // on to the next row; a setting of 1 does.
            const std::int32_t next =
                settings ? settings->GetPropValue<std::int32_t>(u"AutoSelectNext", false) : 0;
            // Posted: the rename has ended before the next row's editor opens.
            if (next > 0 && next != 0x7FFFFFFF && SelectNext(GetFirstSelected()))
                (void)Platform::PostMessage(GetWindowHandle(), QXM_WM_EC_EDIT_CELL, 0, LabelColumn);
        }
    } else if (sender && sender->GetControllerTypeID() == ECID_EditControllerFaderChs
               && (actionID == ecaAdd || actionID == ecaDelete)) {
        // The channels are about to change under the rows. The selection is saved while the rows
        // still exist, then they are let go, and the view stays locked until the matching done
        // state arrives.
        if (state == eatActionEnter) {
            LockGUI();
            FAutoSelect->SaveSelectionInfos(this);
            ClearObjectLists();
            (void)ClearSelection(false);
        } else if (state == eatActionDone) {
            // The rows are rebuilt before the lock is lifted, so the view does not draw an empty
            // list, and the saved selection is applied to the new rows after that.
            UpdateObjectsList();
            UnlockGUI();
            TECIndexSet indices;
            if (FAutoSelect->GetSelectionInfos(this, indices))
                (void)SelectIndices(indices, true, false);
        }
    }
    // The base class hears of each state, including those handled above, after this controller's
    // list has been put in order.
    TQXMEditCtrlOUnitBase::DoOnNotifyActionState(master, sender, actionID, state, params);
}

}  // namespace Qvlogic_ns
