/*
 * Builds the page that edits downmixes and keeps its controls in step with the selected one. Data
 * runs in a loop: a selection in the list reaches Refresh, which loads label, mode and levels from
 * the downmix's property manager, while a radio button click or a knob turn goes back through
 * ChangeLevel into the controller. FUpdating marks the loading half so that it is not taken for
 * user input. A knob's tag picks both its property name and its plug-in parameter, so UpdateFrame
 * has to hand out the tags before Refresh loads the levels.
 */
#include "DownMixFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/QXMPotCtrl/QXMPotCtrl.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioFrm.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioLink.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMDSPData/DSPParamInfo.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/Downmix.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <Quorvel/Frames/Dsp/DSPPot.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>
#include <Quorvel/Viewers/SourcePickers.h>

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

constexpr int PotScaling = 2;
constexpr int PotWidth = 240;
constexpr int PotKnobX = 105;
constexpr int PotValueField = 80;
constexpr std::uint32_t MixLR = 0;
constexpr std::uint32_t MixTotal = 1;
constexpr const char* TagProperty = "tag";

// Sets only the look of a knob. CreateControls adds its callbacks and UpdateFrame its tag and
// range; until then TagOf gives 0 for it and PotChange ignores it.
Qxmpotctrl::TQXMPotCtrl* CreatePot(QWidget* parent, const char* name, const char16_t* caption)
{
    Qxmpotctrl::TQXMPotCtrl* pot = CreateDSPPot(parent, 0, 0, caption);
    pot->setObjectName(QString::fromLatin1(name));
    pot->SetUnits(u"dB");
    pot->SetScaling(PotScaling);
    // Narrower than the DSP editors' pots, so two fit side by side.
    pot->SetPotX(PotKnobX);
    pot->SetValueFieldLength(PotValueField);
    pot->setFixedSize(PotWidth, pot->height());
    return pot;
}

// Null when there is no downmix or when its object does not implement the property manager;
// Refresh treats both cases alike and shows the idle state.
Bo_ns::IQXMPropertyManager* DownmixProperties(Qvd_ns::IDownmix* downmix)
{
    return downmix ? dynamic_cast<Bo_ns::IQXMPropertyManager*>(downmix->AsQVO()) : nullptr;
}

// The fallback stands in both for a missing manager and for a property that cannot be read, so
// callers pick a value that is harmless to show: -1 for the mode, 0 for a level.
std::int32_t
IntPropertyOf(Bo_ns::IQXMPropertyManager* properties, const char16_t* name, std::int32_t fallback)
{
    Bo_ns::TQXMPropertyData value;
    if (!properties || !properties->GetPropertyValue(name, value))
        return fallback;
    return value.AsInt();
}

}  // namespace

// The two lists and the audio link are built in the initializer list because the init records and
// controllers after them take their handles. The header declares the members in that same order,
// and it is the declaration order that counts.
TDownMixFrm::TDownMixFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TDownMixFrm)
    , VSTDMX(CreateElementList(this, "VSTDMX", {u"#", u"Label"}))
    , VSTMultiChannel(CreateElementList(this, "VSTMultiChannel", {u"Channel", u"Source"}))
    , MCAudioLink(CreateAudioLink(this, "MCAudioLink"))
    , FInit(PlatformQt::ToControlHandle(VSTDMX))
    , FController(&GetContainer(), &FInit)
    // The program's audio-source picker; none while its window does not exist.
    , FSourcesInit(PlatformQt::ToControlHandle(VSTMultiChannel),
                   SourcePickers().Audio,
                   PlatformQt::ToControlHandle(MCAudioLink),
                   MCAudioLink)
    , FSources(&GetContainer(), &FSourcesInit)
{
    setObjectName(QStringLiteral("DownMixFrm"));
    // Must come before the bindings below: the buttons, menu items and DMXLabel are null until
    // then, and Refresh touches the detail group without checking it.
    CreateControls();
    ListTreeAudioVector(FController, &Qvd_ns::IAudio::GetDownmixes);
    FController.SetNotifyAppOnFocus(true);
    BindActions(FController, {{Qxm_ctrls::ecaAdd, DetectAddButton},
                              {Qxm_ctrls::ecaAdd, mnuAdd},
                              {Qxm_ctrls::ecaDelete, DetectRemoveButton},
                              {Qxm_ctrls::ecaDelete, mnuRemove},
                              {Qxm_ctrls::ecaCut, CUT1},
                              {Qxm_ctrls::ecaCopy, COPY1},
                              {Qxm_ctrls::ecaPaste, PASTE1}});
    BindActions(FSources,
                {{Qvlogic_ns::TEditControllerAudioSourceMC::SourceSelectAction, btnMCSource}});
    // Links the source controller to the downmix controller by pointer; the destructor takes the
    // link back.
    FSources.SetECSelect(&FController);
    FController.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*,
                                        Bo_ns::TObjectsList& objects) { Refresh(objects); });
    FController.RegisterLabelEditControl(PlatformQt::ToControlHandle(DMXLabel));
    UpdateFrame();
}

// Qt deletes the child widgets in the base class destructor, after this class's members are gone.
// The callbacks that capture this and the links between controllers and controls are therefore
// dropped here, while both sides still exist.
TDownMixFrm::~TDownMixFrm()
{
    for (Qxmpotctrl::TQXMPotCtrl* pot : Pots()) {
        pot->OnChange = nullptr;
        pot->OnGetValueStr = nullptr;
    }
    FSources.SetECSelect(nullptr);
    FController.SetOnMultiSelect(nullptr);
    FController.SetOnResolveContext(nullptr);
    FController.RegisterLabelEditControl({});
}

void TDownMixFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter);

    GroupBox1 = CreateGroup(splitter, "GroupBox1", "Downmixes");
    auto* list = new QVBoxLayout(GroupBox1);
    VSTDMX->setParent(GroupBox1);
    list->addWidget(VSTDMX, 1);
    DetectAddButton = CreateActionButton(GroupBox1, "DetectAddButton", "Add");
    DetectRemoveButton = CreateActionButton(GroupBox1, "DetectRemoveButton", "Remove");
    AddButtonRow(list, {DetectAddButton, DetectRemoveButton});

    DMXListPopup = CreateMenu(this, "DMXListPopup");
    mnuAdd = CreateActionItem(DMXListPopup, "mnuAdd", "Add");
    mnuRemove = CreateActionItem(DMXListPopup, "mnuRemove", "Remove");
    mnuRemove->setShortcut(QKeySequence(Qt::Key_Delete));
    COPY1 = CreateActionItem(DMXListPopup, "COPY1", "COPY");
    PASTE1 = CreateActionItem(DMXListPopup, "PASTE1", "PASTE");
    CUT1 = CreateActionItem(DMXListPopup, "CUT1", "CUT");
    DMXListPopup->addActions({mnuAdd, mnuRemove});
    DMXListPopup->addSeparator();
    DMXListPopup->addActions({COPY1, PASTE1, CUT1});
    PopUpOver(VSTDMX, DMXListPopup);

    GroupBoxLVDetail = CreateGroup(splitter, "GroupBoxLVDetail", "Edit Downmix");
    auto* edit = new QVBoxLayout(GroupBoxLVDetail);
    auto* labelRow = new QHBoxLayout();
    labelRow->addWidget(new QLabel(QStringLiteral("Label:"), GroupBoxLVDetail));
    DMXLabel = new QLineEdit(GroupBoxLVDetail);
    DMXLabel->setObjectName(QStringLiteral("DMXLabel"));
    DMXLabel->setMaxLength(MaxLabelLength);
    labelRow->addWidget(DMXLabel, 1);
    edit->addLayout(labelRow);

    GroupMixMode = CreateGroup(GroupBoxLVDetail, "GroupMixMode", "Mix Mode");
    auto* mode = new QVBoxLayout(GroupMixMode);
    rbMixTotal = new QRadioButton(QStringLiteral("Left total/Right total"), GroupMixMode);
    rbMixTotal->setObjectName(QStringLiteral("rbMixTotal"));
    rbMixLR = new QRadioButton(QStringLiteral("ITU 775-3 Downmix (mono compatible)"), GroupMixMode);
    rbMixLR->setObjectName(QStringLiteral("rbMixLR"));
    mode->addWidget(rbMixTotal);
    mode->addWidget(rbMixLR);
    LabelDefaults = new QLabel(
        QStringLiteral("Defaults: L/R 0 dB, Center -3 dB, LFE Off, Surround -3 dB"), GroupMixMode);
    LabelDefaults->setObjectName(QStringLiteral("LabelDefaults"));
    mode->addWidget(LabelDefaults);
    auto* pots = new QGridLayout();
    PotLR = CreatePot(GroupMixMode, "PotLR", u"Left/Right");
    PotCenter = CreatePot(GroupMixMode, "PotCenter", u"Center");
    PotLFE = CreatePot(GroupMixMode, "PotLFE", u"LFE");
    PotSurround = CreatePot(GroupMixMode, "PotSurround", u"Surround");
    // Fills the grid row by row: places 0 and 1 give row 0 with Left/Right and Center, 2 and 3
    // give row 1 with LFE and Surround. This is display order only; the tags follow the order of
    // Pots().
    int place = 0;
    for (Qxmpotctrl::TQXMPotCtrl* pot : {PotLR, PotCenter, PotLFE, PotSurround}) {
        pots->addWidget(pot, place / 2, place % 2);
        ++place;
        pot->OnChange = [this](Qxmpotctrl::TQXMPotCtrl* sender) { PotChange(sender); };
        pot->OnGetValueStr = [this](Qxmpotctrl::TQXMPotCtrl* sender, Platform::UString& text) {
            PotGetValueStr(sender, text);
        };
    }
    // Column 2 stays empty and takes the spare width, which keeps the fixed-width knobs together
    // on the left.
    pots->setColumnStretch(2, 1);
    mode->addLayout(pots);
    edit->addWidget(GroupMixMode);
    // A click writes; a refresh sets the buttons with their signals blocked.
    QObject::connect(rbMixTotal, &QRadioButton::clicked, this, [this] { rbMixTotalClick(); });
    QObject::connect(rbMixLR, &QRadioButton::clicked, this, [this] { rbMixLRClick(); });

    VSTMultiChannel->setParent(GroupBoxLVDetail);
    edit->addWidget(VSTMultiChannel, 1);
    auto* sourceRow = new QHBoxLayout();
    sourceRow->addWidget(new QLabel(QStringLiteral("Source"), GroupBoxLVDetail));
    MCAudioLink->setParent(GroupBoxLVDetail);
    sourceRow->addWidget(MCAudioLink, 1);
    btnMCSource = CreateActionButton(GroupBoxLVDetail, "btnMCSource", "Select ...");
    sourceRow->addWidget(btnMCSource);
    edit->addLayout(sourceRow);
    splitter->setStretchFactor(1, 1);
}

// A knob whose property was never set yields an invalid variant, which converts to 0. Real tags
// start at 1, so 0 safely means "no level".
int TDownMixFrm::TagOf(const Qxmpotctrl::TQXMPotCtrl* pot)
{
    return pot ? pot->property(TagProperty).toInt() : 0;
}

// Ranges come first and positions last. The plug-in description may be null; the knobs then keep
// their current range but still get tags, so levels can be loaded and written.
void TDownMixFrm::UpdateFrame()
{
    (void)SetCaption(FController.GetName());
    FPluginInfo = Qxmdspinfo_ns::FindDSPPlugInfo(Qvd_ns::TDownmix::DownmixPluginID);
    // The order of Pots() decides the tags: Surround 1, LFE 2, Center 3, LR 4, matching the
    // indexes in PropertyNames. Reordering one without the other would make a knob edit the wrong
    // level.
    const std::array<Qxmpotctrl::TQXMPotCtrl*, 4> pots = Pots();
    const bool wasUpdating = FUpdating;
    // Setting a range can move a knob, and such a move must not be written to the downmix. The old
    // flag is restored rather than cleared, so a call made during another refresh does not end
    // that one's protection.
    FUpdating = true;
    for (std::size_t index = 0; index < pots.size(); ++index) {
        const auto tag = static_cast<int>(index + 1);
        pots[index]->setProperty(TagProperty, tag);
        if (!FPluginInfo || static_cast<std::size_t>(tag) >= FPluginInfo->Params.size())
            continue;
        const Qxmdspinfo_ns::TDSPParamInfo& param = FPluginInfo->Params[tag];
        // Knob positions are negated levels, so the largest level becomes the lower end: a
        // parameter maximum of 100 would give a minimum of -100.
        pots[index]->SetMin(-param.Max);
        pots[index]->SetMax(param.Min);
    }
    FUpdating = wasUpdating;
    // Positions set before the ranges were clamped to the old ones.
    const Bo_ns::TObjectsList* selected = FController.GetSelectedList();
    Refresh(selected ? *selected : Bo_ns::TObjectsList());
}

void TDownMixFrm::InitFrame()
{
    UpdateFrame();
}

void TDownMixFrm::Refresh(const Bo_ns::TObjectsList& objects)
{
    auto* downmix = FirstSelectedAs<Qvd_ns::IDownmix>(objects);
    Bo_ns::IQXMPropertyManager* properties = DownmixProperties(downmix);
    const bool wasUpdating = FUpdating;
    FUpdating = true;
    GroupBoxLVDetail->setEnabled(downmix != nullptr);
    {
        // Keeps the label's change signals from reporting the loaded text as typing.
        const QSignalBlocker quiet(DMXLabel);
        DMXLabel->setText(downmix
                              ? PlatformQt::ToQString(downmix->AsQVO()->AsEditObject()->GetLabel())
                              : QString());
    }
    // -1 matches neither mode, so with an unreadable mode both buttons end up unchecked and Center
    // and Surround locked.
    const std::int32_t totalMix = IntPropertyOf(properties, PropertyNames[0], -1);
    // Both unchecked needs the group's exclusivity off for a moment.
    rbMixTotal->setAutoExclusive(false);
    rbMixLR->setAutoExclusive(false);
    // Setting the check state from code does not emit clicked, so the click handlers do not run
    // here.
    rbMixTotal->setChecked(properties && totalMix == static_cast<std::int32_t>(MixTotal));
    rbMixLR->setChecked(properties && totalMix == static_cast<std::int32_t>(MixLR));
    rbMixTotal->setAutoExclusive(true);
    rbMixLR->setAutoExclusive(true);
    for (Qxmpotctrl::TQXMPotCtrl* pot : Pots()) {
        const int tag = TagOf(pot);
        pot->SetPosition(properties ? -IntPropertyOf(properties, PropertyNames[tag], 0)
                                    : IdlePosition);
    }
    // Center and Surround can be turned only in the MixLR mode, since the other mode fixes both at
    // TotalMixLevel. LFE and LR stay adjustable in either mode.
    const bool levelsFree = properties && totalMix == static_cast<std::int32_t>(MixLR);
    for (Qxmpotctrl::TQXMPotCtrl* pot : {PotCenter, PotSurround}) {
        pot->SetEnabled(levelsFree);
        pot->SetDisableHideValue(levelsFree);
    }
    FUpdating = wasUpdating;
}

// The single way from the controls to the data. It drops changes caused by a refresh, changes
// before the frame is initialized, and changes with nothing selected.
void TDownMixFrm::ChangeLevel(const char16_t* name, std::uint32_t value, QObject* source)
{
    if (FUpdating || !IsInitialized() || FController.GetSelectedCount() == 0)
        return;
    (void)Qxm_ctrls::ECChangeProperty<std::uint32_t>(&FController, value, name,
                                                     PlatformQt::ToControlHandle(source));
}

// Three separate property changes: Surround and Center go to 30 first, then the mode to 1. LFE and
// LR keep their levels.
void TDownMixFrm::rbMixTotalClick()
{
    ChangeLevel(PropertyNames[1], TotalMixLevel, rbMixTotal);
    ChangeLevel(PropertyNames[3], TotalMixLevel, rbMixTotal);
    ChangeLevel(PropertyNames[0], MixTotal, rbMixTotal);
}

// Changes the mode alone; Center and Surround keep the levels they have and become adjustable at
// the next Refresh.
void TDownMixFrm::rbMixLRClick()
{
    ChangeLevel(PropertyNames[0], MixLR, rbMixLR);
}

void TDownMixFrm::PotChange(Qxmpotctrl::TQXMPotCtrl* sender)
{
    const int tag = TagOf(sender);
    // Tag 0 has to be refused because PropertyNames[0] is the mix mode, which an untagged knob
    // would otherwise overwrite with a level.
    if (tag <= 0 || tag >= static_cast<int>(PropertyNames.size()))
        return;
    // Undoes the negation made in Refresh: position -45 is written as level 45. Positions must not
    // be above 0, or the unsigned cast would wrap to a huge level.
    ChangeLevel(PropertyNames[tag], static_cast<std::uint32_t>(-sender->Position()), sender);
}

void TDownMixFrm::PotGetValueStr(Qxmpotctrl::TQXMPotCtrl* sender, Platform::UString& text)
{
    // Tested before the tag and the plug-in description, so the lowest position reads "Off" even
    // without them. In the other cases lacking either, the text is left as the knob passed it in.
    if (sender->Position() == sender->Min()) {
        text = u"Off";
        return;
    }
    const int tag = TagOf(sender);
    if (!FPluginInfo || tag <= 0 || static_cast<std::size_t>(tag) >= FPluginInfo->Params.size())
        return;
    text = Qxmdspinfo_ns::FormatDSPParamValue(FPluginInfo->Params[tag], -sender->Position(), false,
                                              true);
}

// Pairs the class name with the function that creates the frame; the constructor hands this same
// record to TBaseFrame.
const Qvd_ns::TQVFrameClass FrameClass_TDownMixFrm{u"TDownMixFrm", &CreateFrameOf<TDownMixFrm>};

}  // namespace Quorvel_ns
