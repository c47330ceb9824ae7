/*
 * Assigns channels to faders layer by layer and chooses the DSP functions of the selected fader,
 * with four controllers wired to one another. FChannels supplies the source channel, FFaders
 * carries out assignments and judges which functions a layer accepts, FAvailable supplies the
 * function to add, and FLayerFcts edits the functions of the selected fader on the current layer.
 * Wire connects them and the destructor undoes its handlers. UpdateFrame rebuilds the layer tabs,
 * and the chosen tab sets the layer of FFaders.
 */
#include "ChannelAssignmentFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtImageFactory.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/Project/QVConfigIntf.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QColor>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <utility>

namespace Quorvel_ns {

namespace {

constexpr char16_t AutoSelectNextSetting[] = u"AutoSelectNext";
constexpr char16_t DeviceLayersResource[] = u"RESOURCE.MAX_DEVICE_FADER_LAYERS";
constexpr char16_t FaderLayersResource[] = u"RESOURCE.MAX_FADER_LAYERS";
constexpr char16_t LayerCaption[] = u"Layer %c";
// The usage bits of the functions a fader's channel processing offers.
constexpr std::int32_t ChannelUsageMask = 8;
constexpr int ConfigHeight = 190;

// A missing application, configuration, settings object or property counts as off, and so does a
// stored 0.
bool AutoSelectNextSet()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Qvd_ns::IQVConfig* config = app ? app->GetConfig() : nullptr;
    Bo_ns::TQXMPropertyManager* settings = config ? config->GetConfigObject() : nullptr;
    Bo_ns::TQXMPropertyData value;
    return settings && settings->GetPropertyValue(AutoSelectNextSetting, value)
           && value.AsInt() != 0;
}

/// The device of the audio system the tree's object stands for: a redirector (the faders of
/// a mixer) through its target.
Qvd_ns::IBaseDevice* TreeAudioDevice()
{
    Bo_ns::IBlockObject* node = TreeObject();
    // One redirection is followed, and its target may be null, in which case the loop below does
    // not run and the result is null.
    if (auto* redirector = dynamic_cast<Qvd_ns::IQVRedirector*>(node))
        node = redirector->GetTarget();
    // The search begins with the node itself, so a device selected in the tree is found without a
    // step to its parent.
    for (; node; node = node->GetParent()) {
        if (auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(node))
            return device;
    }
    return nullptr;
}

}  // namespace

// The smaller of the two limits counts, but never fewer layers than are in use. With limits of 6
// and 4 and 5 layers in use the result is 5, and with 2 in use it is 4. Without a device both
// limits are 1, so the result is the used count or at least 1.
std::uint32_t ChannelAssignmentLayerCount(Qvd_ns::IBaseDevice* device, std::uint32_t used)
{
    Qvd_ns::IQVObject* object = device ? device->AsQVO() : nullptr;
    const std::uint32_t deviceLayers =
        object ? object->GetConst(DeviceLayersResource, nullptr, 1) : 1;
    const std::uint32_t faderLayers =
        object ? object->GetConst(FaderLayersResource, nullptr, 1) : 1;
    // Layer A always exists, whatever the device states.
    return std::max({std::min(deviceLayers, faderLayers), used, 1U});
}

// Each init object takes the handle of a list and each controller the address of an init object.
// Members are initialised in declaration order, so lists, init objects and controllers have to be
// declared in that sequence.
TChannelAssignmentFrm::TChannelAssignmentFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TChannelAssignmentFrm)
    , LayerTabs(new QTabBar(this))
    , FadersList(
          CreateElementList(this, "FadersList", {u"Fader #", u"Assigned Channel", u"Input Pool"}))
    , ChannelsList(CreateElementList(this, "ChannelsList", {u"#", u"Channel", u"Input Pool"}))
    , SelectedFcts(CreateElementList(this, "SelectedFcts", {u"Order", u"Type", u"Resource"}))
    , AvailFcts(CreateElementList(this, "AvailFcts", {u"Type", u"Resource"}))
    , FChannelsInit(PlatformQt::ToControlHandle(ChannelsList))
    , FFadersInit(PlatformQt::ToControlHandle(FadersList))
    , FAvailInit(PlatformQt::ToControlHandle(AvailFcts))
    , FSelectedInit(PlatformQt::ToControlHandle(SelectedFcts))
    , FChannels(&GetContainer(), &FChannelsInit)
    , FFaders(&GetContainer(), &FFadersInit)
    , FAvailable(&GetContainer(), &FAvailInit)
    , FLayerFcts(&GetContainer(), &FSelectedInit)
{
    setObjectName(QStringLiteral("ChannelAssignmentFrm"));
    // The controls come first because Wire binds the speed buttons and EnableConfiguration walks
    // the panels, all of them created here.
    CreateControls();
    CreateImages();
    Wire();
    EnableConfiguration(false);
}

TChannelAssignmentFrm::~TChannelAssignmentFrm()
{
    // The handlers let the controllers call one another, and the controllers are destroyed one by
    // one. All these links are cut beforehand, so none calls into one that is already gone. A
    // handler added in Wire needs its counterpart here.
    FLayerFcts.SetECSelect(nullptr);
    FLayerFcts.SetOnResolveContext(nullptr);
    FLayerFcts.SetOnMultiSelect(nullptr);
    FLayerFcts.SetOnCanAssign(nullptr);
    FAvailable.SetOnMultiSelect(nullptr);
    FAvailable.SetOnCanUse(nullptr);
    FAvailable.SetOnActivate(nullptr);
    FAvailable.SetOnDrop(nullptr);
    FFaders.SetOnNotifyActionState(nullptr);
    FFaders.SetOnMultiSelect(nullptr);
    FFaders.SetOnSelectNextSource(nullptr);
    FChannels.SetOnMultiSelect(nullptr);
    FChannels.SetOnAssign(nullptr);
    FChannels.SetOnUnassign(nullptr);
}

void TChannelAssignmentFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    LayerTabs->setObjectName(QStringLiteral("LayerTabs"));
    LayerTabs->setExpanding(false);
    outer->addWidget(LayerTabs);
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("PanelBody"));
    auto* column = new QVBoxLayout(body);
    outer->addWidget(body, 1);

    GroupBoxAssign = CreateGroup(body, "GroupBoxAssign", "Fader Assignment");
    column->addWidget(GroupBoxAssign, 1);
    auto* assign = new QHBoxLayout(GroupBoxAssign);
    auto* faders = new QWidget(GroupBoxAssign);
    faders->setObjectName(QStringLiteral("PanelFaders"));
    QVBoxLayout* faderColumn = CaptionedColumn(faders, "Faders:");
    // The list was created with the frame as parent, before this panel existed. The other three
    // lists move into their panels in the same way.
    FadersList->setParent(faders);
    faderColumn->addWidget(FadersList, 1);
    assign->addWidget(faders, 3);
    auto* buttons = new QVBoxLayout();
    ChAssignBtn = SpeedButton(GroupBoxAssign, "ChAssignBtn", QStyle::SP_ArrowLeft);
    ChUnassignBtn = SpeedButton(GroupBoxAssign, "ChUnassignBtn", QStyle::SP_ArrowRight);
    buttons->addStretch(1);
    buttons->addWidget(ChAssignBtn);
    buttons->addWidget(ChUnassignBtn);
    buttons->addStretch(1);
    assign->addLayout(buttons);
    auto* channels = new QWidget(GroupBoxAssign);
    channels->setObjectName(QStringLiteral("PanelChannels"));
    QVBoxLayout* channelColumn = CaptionedColumn(channels, "Defined Channels:");
    ChannelsList->setParent(channels);
    channelColumn->addWidget(ChannelsList, 1);
    assign->addWidget(channels, 3);

    // The configuration keeps a fixed height and scrolls when its content needs more, so the
    // remaining height goes to the fader assignment above.
    PanelConfig = new QScrollArea(body);
    PanelConfig->setObjectName(QStringLiteral("PanelConfig"));
    PanelConfig->setFrameShape(QFrame::NoFrame);
    PanelConfig->setWidgetResizable(true);
    PanelConfig->setFixedHeight(ConfigHeight);
    column->addWidget(PanelConfig);
    GroupBoxConfig = CreateGroup(PanelConfig, "GroupBoxConfig", "Fader Configuration");
    PanelConfig->setWidget(GroupBoxConfig);
    auto* config = new QHBoxLayout(GroupBoxConfig);
    PanelDSPSelected = new QWidget(GroupBoxConfig);
    PanelDSPSelected->setObjectName(QStringLiteral("PanelDSPSelected"));
    QVBoxLayout* selected = CaptionedColumn(PanelDSPSelected, "Selected DSP Functions:");
    SelectedFcts->setParent(PanelDSPSelected);
    SetColumnWidths(*SelectedFcts, {50, 150, 60});
    selected->addWidget(SelectedFcts, 1);
    config->addWidget(PanelDSPSelected, 1);
    PanelFctBtns = new QWidget(GroupBoxConfig);
    PanelFctBtns->setObjectName(QStringLiteral("PanelFctBtns"));
    auto* fctButtons = new QVBoxLayout(PanelFctBtns);
    fctButtons->setContentsMargins(0, 0, 0, 0);
    FctSelectBtn = SpeedButton(PanelFctBtns, "FctSelectBtn", QStyle::SP_ArrowLeft);
    FctUnselectBtn = SpeedButton(PanelFctBtns, "FctUnselectBtn", QStyle::SP_ArrowRight);
    fctButtons->addStretch(1);
    fctButtons->addWidget(FctSelectBtn);
    fctButtons->addWidget(FctUnselectBtn);
    fctButtons->addStretch(1);
    config->addWidget(PanelFctBtns);
    PanelDSPAvail = new QWidget(GroupBoxConfig);
    PanelDSPAvail->setObjectName(QStringLiteral("PanelDSPAvail"));
    QVBoxLayout* available = CaptionedColumn(PanelDSPAvail, "Available DSP Functions:");
    AvailFcts->setParent(PanelDSPAvail);
    // The function names are the list's content; the resource is a short number.
    SetColumnWidths(*AvailFcts, {150, 60});
    available->addWidget(AvailFcts, 1);
    config->addWidget(PanelDSPAvail, 1);

    // Removing and adding tabs changes the current index too. The flag lets only a change outside
    // a rebuild reach the faders.
    QObject::connect(LayerTabs, &QTabBar::currentChanged, this, [this](int index) {
        if (!FBuildingTabs)
            LayerTabsChange(index);
    });
}

void TChannelAssignmentFrm::CreateImages()
{
    // Pictures are added in ascending icon order, so an icon's number is also its position in the
    // list. The mask list is built from the finished icon list and then serves both function
    // lists.
    for (int icon = 0; icon < DSPIconCount; ++icon)
        (void)DSPIcons.Add(std::make_shared<PlatformQt::TQtBitmap>(DSPIconPicture(icon)));
    BuildMaskList(DSPIcons, MaskList);
    SetPictures(SelectedFcts, MaskList);
    SetPictures(AvailFcts, MaskList);
}

void TChannelAssignmentFrm::Wire()
{
    using Fader = Qvlogic_ns::TEditControllerChAssFader;
    using Layer = Qvlogic_ns::TEditControllerDSPPluginsLayer;
    // Channels: the channel to assign; a drop onto a fader assigns, a drop back unassigns.
    FChannels.SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList& objects) {
            // A selection without a channel passes null on, so FFaders does not keep the channel
            // selected before.
            auto* channel = FirstSelectedAs<Qvd_ns::IFaderCh>(objects);
            Bo_ns::IItemIDProviding* providing = channel ? channel->AsItemIDProviding() : nullptr;
            FFaders.SetSourceChannel(providing ? providing->GetItemIDProvider() : nullptr);
        });
    // The channel list does not assign anything itself. It asks FFaders, which already holds the
    // source channel from the selection handler above.
    FChannels.SetOnAssign([this](Qxm_ctrls::TQXMEditControllerBase*) { FFaders.ExecuteAssign(); });
    FChannels.SetOnUnassign(
        [this](Qxm_ctrls::TQXMEditControllerBase*) { FFaders.ExecuteUnassign(); });

    // Faders.
    FFaders.SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList& objects) {
            // Losing the fader selection disables the three configuration panels, since functions
            // belong to a fader.
            EnableConfiguration(FirstSelectedAs<Qvd_ns::IFader>(objects) != nullptr);
        });
    FFaders.SetOnSelectNextSource(
        [this](Qxm_ctrls::TQXMEditControllerBase*) { SelectNextChannel(); });
    FFaders.SetOnNotifyActionState(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Qxm_ctrls::TQXMEditControllerBase*,
               Qxm_ctrls::TQXMEditCtrlDragObject*, Qxm_ctrls::TQXMECActionState state,
               Qxm_ctrls::TQXMEditControllerAction actionID) {
            // An action reports several states, and only its completion counts here. After an
            // assignment the selection moves to the next channel, ready for the next fader, while
            // after an unassignment the channel list is just refreshed.
            if (state != Qxm_ctrls::eatActionDone)
                return;
            if (actionID == Fader::AssignAction)
                SelectNextChannel();
            else if (actionID == Fader::UnassignAction)
                FChannels.RefreshObjectGUI(false);
        });
    FFaders.SetNotifyAppOnFocus(true);
    BindSpeedButtons(FFaders,
                     {{Fader::AssignAction, ChAssignBtn}, {Fader::UnassignAction, ChUnassignBtn}});

    // Available functions: only those the fader's layer may still take are usable.
    FAvailable.SetOnCanUse([this](const Dspfunctions_ns::TDSPFunction* function, bool& result) {
        // For a null function the result stays as the caller set it.
        if (function)
            FFaders.AcceptsPlugin(*function, result);
    });
    FAvailable.SetGroupFilter(ChannelUsageMask);
    FAvailable.SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList& objects) {
            auto* function = FirstSelectedAs<Dspfunctions_ns::TDSPFunction>(objects);
            // An ID of 0 stands for no selected function, so an earlier choice does not linger in
            // FLayerFcts.
            FLayerFcts.SetPluginID(function ? static_cast<std::uint32_t>(function->FunctionID) : 0);
        });
    // Activating an available function adds it to the layer, and dropping something on this list
    // takes a function away, so the list acts as the place to drag unwanted functions to.
    FAvailable.SetOnActivate([this](Bo_ns::TListObject*) { FLayerFcts.AssignPlugin(); });
    FAvailable.SetOnDrop(
        [this](Qxm_ctrls::TQXMEditCtrlDragObject*) { FLayerFcts.UnassignPlugin(); });

    // The selected fader's functions on the current layer.
    FLayerFcts.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList&) {
        // What the layer can still take may differ now, so the usable functions are evaluated
        // again, unless the controller is off.
        if (FAvailable.GetControllerMode() != Qxm_ctrls::TQXMControllerMode::cmOff)
            FAvailable.RefreshObjectGUI(true);
    });
    // The same test as for the available list, so both sides follow the one judgement of FFaders.
    FLayerFcts.SetOnCanAssign([this](const Dspfunctions_ns::TDSPFunction* function, bool& result) {
        if (function)
            FFaders.AcceptsPlugin(*function, result);
    });
    FLayerFcts.SetOnResolveContext([this](Qxm_ctrls::IQXMEditController*,
                                          Qxm_ctrls::IQXMEditController*,
                                          Bo_ns::IBlockObject*& context) {
        // The context is the plug-in list of one layer of the first selected fader. It stays null
        // when nothing is selected, when the object is no fader or when LayerOf finds no layer.
        // The count is checked before the first selected object is requested.
        context = nullptr;
        if (FFaders.GetSelectedCount() > 0) {
            auto* fader = dynamic_cast<Qvd_ns::IFader*>(FFaders.GetFirstSelected());
            if (Qvd_ns::TLayer* layer = fader ? FFaders.LayerOf(fader) : nullptr)
                context = &layer->GetDSPPluginIDs();
        }
        return true;
    });
    BindSpeedButtons(
        FLayerFcts, {{Layer::AssignAction, FctSelectBtn}, {Layer::UnassignAction, FctUnselectBtn}});
    // Comes last, so that the resolver and the handlers are in place once FLayerFcts is tied to
    // the fader controller. The destructor cuts this tie first.
    FLayerFcts.SetECSelect(&FFaders);
}

// Moves the selection one channel on. With nothing selected, or when SelectNext returns false, the
// selection is cleared and starts again at index 0, so a series of assignments can continue from
// the top of the list.
void TChannelAssignmentFrm::SelectNextChannel()
{
    Bo_ns::IQXMEditObject* first =
        FChannels.GetSelectedCount() > 0 ? FChannels.GetFirstSelected() : nullptr;
    if (!first || !FChannels.SelectNext(first)) {
        (void)FChannels.ClearSelection(false);
        (void)FChannels.SelectIndex(0);
    }
    FChannels.RefreshObjectGUI(true);
}

void TChannelAssignmentFrm::EnableConfiguration(bool on)
{
    for (QWidget* panel : {PanelDSPSelected, PanelFctBtns, PanelDSPAvail})
        panel->setEnabled(on);
}

void TChannelAssignmentFrm::LayerTabsChange(int index)
{
    // QTabBar reports -1 when it has no current tab, and the cast below would turn that into a
    // huge layer number.
    if (index < 0)
        return;
    // The tab index is the layer number itself: the third tab, "Layer C", selects layer 2.
    FFaders.SetLayer(static_cast<std::uint32_t>(index));
}

// Refreshes the settings and caption, then rebuilds the tabs for the current device. The layers
// FFaders counts as assigned enter the layer count, so a device with a lower limit does not hide
// them.
void TChannelAssignmentFrm::UpdateFrame()
{
    Qvd_ns::IBaseDevice* device = TreeAudioDevice();
    FFaders.SetAutoSelectNext(AutoSelectNextSet());
    (void)SetCaption(FFaders.GetName());
    FLayerCount = ChannelAssignmentLayerCount(device, FFaders.CountAssignedLayers());

    FBuildingTabs = true;
    // Blocks the signals of the tab bar until the function returns, so no listener sees the
    // passing indexes of the rebuild.
    const QSignalBlocker blocker(LayerTabs);
    LayerTabs->setUpdatesEnabled(false);
    // Has to be read before the tabs are removed, since removal changes the current index.
    const int remembered = LayerTabs->currentIndex();
    while (LayerTabs->count() > 0)
        LayerTabs->removeTab(0);
    // Layer 0 becomes "Layer A" and layer 3 "Layer D". FLayerCount is at least 1, so there is a
    // tab to select afterwards.
    for (std::uint32_t layer = 0; layer < FLayerCount; ++layer)
        (void)LayerTabs->addTab(PlatformQt::ToQString(
            Platform::Format(LayerCaption, static_cast<char16_t>(u'A' + layer))));
    // The former tab is kept if it still exists. With index 3 remembered and only two tabs left,
    // the first one is shown, as it is when no tab was current before.
    const int shown = remembered >= 0 && remembered < LayerTabs->count() ? remembered : 0;
    LayerTabs->setCurrentIndex(shown);
    // A crowded frame must not squeeze the tabs away.
    LayerTabs->setMinimumHeight(LayerTabs->sizeHint().height());
    LayerTabs->setUpdatesEnabled(true);
    FBuildingTabs = false;
    // The signal was blocked, so the layer is passed on by hand. This also happens when the index
    // is the same as before.
    LayerTabsChange(shown);
}

void TChannelAssignmentFrm::InitFrame()
{
    UpdateFrame();
}

const Qvd_ns::TQVFrameClass FrameClass_TChannelAssignmentFrm{u"TChannelAssignmentFrm",
                                                             &CreateFrameOf<TChannelAssignmentFrm>};

}  // namespace Quorvel_ns
