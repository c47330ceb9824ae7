/*
 * Shows one virtual mixer at a time, with its talk options on top and its buses and their editors
 * below. UpdateFrame takes the mixer from the tree and selects it in FMixers, whose selection the
 * bus controller follows. Values reach the controls through ShowTalkOptions and return through the
 * change handlers, which write properties by way of FMixers. FUpdating keeps these two directions
 * apart, and FMixer, set by UpdateFrame and cleared by ExitFrame, gates the writing.
 */
#include "MixingFrame.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/Controls/QXMPotCtrl/QXMPotCtrl.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioFrm.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioLink.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicFrame.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Ids/AudioIDIntf.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>
#include <Quorvel/Viewers/SourcePickers.h>

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include <cstdint>

namespace Quorvel_ns {

namespace {

// These names serve both reading in ShowTalkOptions and writing in the change handlers, so the two
// directions stay on the same properties.
constexpr char16_t MixingTalk1Property[] = u"TalkSource1";
constexpr char16_t MixingTalk2Property[] = u"TalkSource2";
constexpr char16_t MixingAttenuationProperty[] = u"TalkAttenuation";
constexpr char16_t MixingBusEditorsName[] = u"GUI_BUS_CONFIG";
constexpr int MixingKnobWidth = 250;
// The knob stands right of its caption and level with it.
constexpr int MixingKnobX = 130;
constexpr int MixingKnobHeight = 50;

// Called from the constructor's initialiser list, because FMixerInit needs the link's handle
// before CreateControls gives the link its place.
Qxmaudiofrm::TQXMAudioLink* MixingTalkLink(QWidget* parent, const char* name)
{
    auto* link = new Qxmaudiofrm::TQXMAudioLink(parent);
    link->setObjectName(QString::fromLatin1(name));
    link->setFocusPolicy(Qt::NoFocus);
    return link;
}

// Passes null along at every step: no mixer, no object behind it or no property manager all end in
// null, so a caller tests just the result.
Bo_ns::TQXMPropertyManager* MixingPropertiesOf(Qvd_ns::IVirtualMixer* mixer)
{
    Qvd_ns::IQVObject* object = mixer ? mixer->AsQVO() : nullptr;
    return object ? object->AsPropertyManager() : nullptr;
}

}  // namespace

// The links and the bus list are created here, not in CreateControls, because the init records
// take their handles and the controllers then take the records. The header's declaration order
// decides the sequence.
TMixingFrm::TMixingFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TMixingFrm)
    , Talk1Src(MixingTalkLink(this, "Talk1Src"))
    , Talk2Src(MixingTalkLink(this, "Talk2Src"))
    , Buses(CreateElementList(this, "Buses", {u"#", u"Type", u"Bus", u"Info"}))
    , FBusInit(PlatformQt::ToControlHandle(Buses))
    // The program's audio-source picker; none while its window does not exist.
    , FMixerInit(Platform::Ui::TControlHandle{},
                 SourcePickers().Audio,
                 PlatformQt::ToControlHandle(Talk1Src),
                 PlatformQt::ToControlHandle(Talk2Src))
    , FBuses(&GetContainer(), &FBusInit)
    , FMixers(&GetContainer(), &FMixerInit)
{
    setObjectName(QStringLiteral("MixingFrm"));
    // Both calls must precede the bindings below: until they have run, the buttons, the menu
    // items, the details panel and the knob are still null pointers.
    CreateControls();
    CreateMenu();
    FEditors = CreatePanelEditors(PanelBusDetails, FBuses, MixingBusEditorsName);
    BindActions(FMixers, {{Qvlogic_ns::TEditControllerVMixers::TalkSource1Action, Talk1SrcSelect},
                          {Qvlogic_ns::TEditControllerVMixers::TalkSource2Action, Talk2SrcSelect}});
    using Bus = Qvlogic_ns::TEditControllerMixing;
    // A button and a menu item that share an action id trigger the same controller action. Cut,
    // copy and paste have menu items but no buttons.
    BindActions(FBuses, {{Bus::AddPGMAction, btnAddPgm},
                         {Bus::AddPGMAction, mnuAddPGM},
                         {Bus::AddPFLAction, btnAddPFL},
                         {Bus::AddPFLAction, mnuAddPFL},
                         {Bus::AddAUXAction, btnAddAux},
                         {Bus::AddAUXAction, mnuAddAux},
                         {Bus::AddCFAction, btnAddCF},
                         {Bus::AddCFAction, mnuAddCF},
                         {Qxm_ctrls::ecaDelete, btnDel},
                         {Qxm_ctrls::ecaDelete, mnuDel},
                         {Qxm_ctrls::ecaCut, mnuCut},
                         {Qxm_ctrls::ecaCopy, mnuCopy},
                         {Qxm_ctrls::ecaPaste, mnuPaste}});
    FBuses.SetNotifyAppOnFocus(true);
    // Makes the mixer selection the source of the bus list, which is why UpdateFrame selects the
    // shown mixer in FMixers.
    FBuses.SetECSelect(&FMixers);
    // FMixer is still null at this point, so a change event that arrives before the first
    // UpdateFrame writes nothing.
    Talk1Src->OnIDChange = [this](Qxmaudiofrm::TQXMAudioLink*) { Talk1SrcIDChange(); };
    Talk2Src->OnIDChange = [this](Qxmaudiofrm::TQXMAudioLink*) { Talk2SrcIDChange(); };
    TalkAttenuation->OnChange = [this](Qxmpotctrl::TQXMPotCtrl*) { TalkAttenuationChange(); };
}

TMixingFrm::~TMixingFrm()
{
    // The knob and the links are child widgets and outlive this frame's members, so their
    // callbacks into the frame are removed first.
    TalkAttenuation->OnChange = nullptr;
    Talk1Src->OnIDChange = nullptr;
    Talk2Src->OnIDChange = nullptr;
    // The editors were built on FBuses and the details panel, so they go while both still exist.
    FEditors.reset();
    // FBuses is declared before FMixers and therefore destroyed after it; without this it would
    // keep a link to a controller that is gone.
    FBuses.SetECSelect(nullptr);
}

void TMixingFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    GroupBox1 = CreateGroup(this, "GroupBox1", "Common Mixing Options");
    outer->addWidget(GroupBox1);
    auto* common = new QHBoxLayout(GroupBox1);
    auto* talk = new QGridLayout();
    // Lays out caption, link and button as one grid row. The link already exists and is just
    // moved, while the button is created here and stored through the reference to its member
    // pointer.
    const auto talkRow = [this, talk](int row, const char* caption,
                                      Qxmaudiofrm::TQXMAudioLink* link, QPushButton*& button,
                                      const char* buttonName) {
        talk->addWidget(new QLabel(QString::fromLatin1(caption), GroupBox1), row, 0);
        link->setParent(GroupBox1);
        talk->addWidget(link, row, 1);
        button = CreateActionButton(GroupBox1, buttonName, "Select ...");
        talk->addWidget(button, row, 2);
    };
    talkRow(0, "Talk 1 Source:", Talk1Src, Talk1SrcSelect, "Talk1SrcSelect");
    talkRow(1, "Talk 2 Source:", Talk2Src, Talk2SrcSelect, "Talk2SrcSelect");
    talk->setColumnStretch(1, 1);
    common->addLayout(talk, 1);
    TalkAttenuation = new Qxmpotctrl::TQXMPotCtrl(GroupBox1);
    TalkAttenuation->setObjectName(QStringLiteral("TalkAttenuation"));
    TalkAttenuation->SetCaption(u"Talk Attenuation:");
    TalkAttenuation->SetUnits(u"dB");
    // The range starts as -101 to 100, but UpdateFrame lowers the maximum to 0, which leaves -101
    // to 0 for the user.
    TalkAttenuation->SetMin(LowestAttenuation);
    TalkAttenuation->SetMax(DesignedHighest);
    TalkAttenuation->SetPotX(MixingKnobX);
    // Half of 50 puts the knob at 25, the middle of the control's fixed height.
    TalkAttenuation->SetPotY(MixingKnobHeight / 2);
    TalkAttenuation->setFixedSize(MixingKnobWidth, MixingKnobHeight);
    common->addWidget(TalkAttenuation);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("Splitter1"));
    outer->addWidget(splitter, 1);
    GroupBox2 = CreateGroup(splitter, "GroupBox2", "Available Buses");
    auto* buses = new QVBoxLayout(GroupBox2);
    Buses->setParent(GroupBox2);
    buses->addWidget(Buses, 1);
    btnAddPgm = CreateActionButton(GroupBox2, "btnAddPgm", "+ PGM");
    btnAddPFL = CreateActionButton(GroupBox2, "btnAddPFL", "+ PFL");
    btnAddAux = CreateActionButton(GroupBox2, "btnAddAux", "+ AUX");
    btnAddCF = CreateActionButton(GroupBox2, "btnAddCF", "+ CF");
    btnDel = CreateActionButton(GroupBox2, "btnDel", "Remove");
    AddButtonRow(buses, {btnAddPgm, btnAddPFL, btnAddAux, btnAddCF, btnDel});
    PanelBusDetails = new QWidget(splitter);
    (void)HostLayout(PanelBusDetails, "PanelBusDetails");
    // Index 1 is the details panel, because widgets join a QSplitter in the order they become its
    // children. It takes the extra width when the page grows.
    splitter->setStretchFactor(1, 1);
}

void TMixingFrm::CreateMenu()
{
    // The qualifier is needed: inside this class the plain name finds the member CreateMenu, which
    // takes no arguments and hides the namespace function.
    PopupMenu1 = Quorvel_ns::CreateMenu(this, "PopupMenu1");
    mnuAddPFL = CreateActionItem(PopupMenu1, "mnuAddPFL", "Add PFL Bus");
    mnuAddPGM = CreateActionItem(PopupMenu1, "mnuAddPGM", "Add PGM Bus");
    mnuAddAux = CreateActionItem(PopupMenu1, "mnuAddAux", "Add AUX Bus");
    mnuAddCF = CreateActionItem(PopupMenu1, "mnuAddCF", "Add Clean Feed");
    mnuDel = CreateActionItem(PopupMenu1, "mnuDel", "Remove");
    mnuCut = CreateActionItem(PopupMenu1, "mnuCut", "Cut");
    mnuCopy = CreateActionItem(PopupMenu1, "mnuCopy", "Copy");
    mnuPaste = CreateActionItem(PopupMenu1, "mnuPaste", "Paste");
    PopupMenu1->addActions({mnuAddPFL, mnuAddPGM, mnuAddAux, mnuAddCF, mnuDel});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({mnuCut, mnuCopy, mnuPaste});
    PopUpOver(Buses, PopupMenu1);
}

// Loads the mixer's values into the controls, or null sources and a knob at 0 when there is no
// mixer. FUpdating stays set throughout, so the handlers do not write the loaded values back as
// edits.
void TMixingFrm::ShowTalkOptions()
{
    Bo_ns::TQXMPropertyManager* properties = MixingPropertiesOf(FMixer);
    FUpdating = true;
    Talk1Src->SetAudioID(
        properties ? properties->GetPropValue<Qvd_ns::IAudioID>(MixingTalk1Property) : nullptr);
    Talk2Src->SetAudioID(
        properties ? properties->GetPropValue<Qvd_ns::IAudioID>(MixingTalk2Property) : nullptr);
    Bo_ns::TQXMPropertyData value;
    const bool stored =
        properties && properties->GetPropertyValue(MixingAttenuationProperty, value);
    // The property holds the attenuation as a positive byte while the knob counts downwards: a
    // stored 20 shows as -20. A missing property shows as 0.
    TalkAttenuation->SetPosition(stored ? -static_cast<int>(value.AsUChar()) : 0);
    FUpdating = false;
}

void TMixingFrm::UpdateFrame()
{
    // The page also shows for a bus of the mixer.
    FMixer = dynamic_cast<Qvd_ns::IVirtualMixer*>(TreeVirtualMixer());
    // FMixer already points to the new mixer, so a change event raised by the new maximum would
    // otherwise be stored as that mixer's attenuation.
    FUpdating = true;
    TalkAttenuation->SetMax(0);
    FUpdating = false;
    // The bus list follows the mixer controller's selection: the shown mixer.
    Qvd_ns::IQVObject* object = FMixer ? FMixer->AsQVO() : nullptr;
    // The old selection is cleared before the test for a mixer, so a tree without one leaves
    // nothing selected and the bus list does not stay on the previous mixer.
    FMixers.UpdateContext(nullptr);
    (void)FMixers.ClearSelection(false);
    if (object)
        (void)FMixers.Select(object->AsEditObject(), true);
    ShowTalkOptions();
    // Without a mixer the pickers are set up with a null device, not left on the last one. Either
    // picker may be absent, hence the separate checks.
    Qvd_ns::IBaseDevice* device = object ? object->GetDevice() : nullptr;
    if (Qxmaudiofrm::TQXMAudioFrm* audio = SourcePickers().Audio)
        (void)audio->SetupForDevice(device, Qvlogic_ns::TPickerTarget{}, nullptr);
    if (Qxmlogicfrm::TQXMLogicFrame* logic = SourcePickers().Logic)
        (void)logic->SetupForDevice(device, Qvlogic_ns::TPickerTarget{}, nullptr);
    FollowEditMode(*FEditors, FBuses);
}

void TMixingFrm::InitFrame()
{
    UpdateFrame();
}

void TMixingFrm::ExitFrame()
{
    FEditors->Release();
    // From here the change handlers return early, so a late control event cannot write to the
    // mixer that was left. InitFrame looks the mixer up again.
    FMixer = nullptr;
}

// Common path for both talk links. The write goes through FMixers, with the link's own handle as
// the originating control.
void TMixingFrm::TalkSourceChange(Qxmaudiofrm::TQXMAudioLink* link, const char16_t* property)
{
    // A pending ID that is null or does not offer IQXMClass ends in the early return, so emptying
    // a link does not change the stored source.
    auto* source = dynamic_cast<Bo_ns::IQXMClass*>(link->PendingID());
    if (FUpdating || !source || !FMixer)
        return;
    (void)Qxm_ctrls::ECChangeProperty<Bo_ns::IQXMClass*>(&FMixers, source, property,
                                                         PlatformQt::ToControlHandle(link));
}

void TMixingFrm::Talk1SrcIDChange()
{
    TalkSourceChange(Talk1Src, MixingTalk1Property);
}

void TMixingFrm::Talk2SrcIDChange()
{
    TalkSourceChange(Talk2Src, MixingTalk2Property);
}

// Relies on the maximum of 0 from UpdateFrame: the lowest position, -101, becomes 101 and fits a
// byte, whereas a position of 5 would wrap to 251.
void TMixingFrm::TalkAttenuationChange()
{
    if (FUpdating || !FMixer)
        return;
    // Position -20 stores 20.
    const auto attenuation = static_cast<std::uint8_t>(-TalkAttenuation->Position());
    (void)Qxm_ctrls::ECChangeProperty<std::uint8_t>(&FMixers, attenuation,
                                                    MixingAttenuationProperty,
                                                    PlatformQt::ToControlHandle(TalkAttenuation));
}

// The extern declaration in the header gives this constant external linkage; a namespace-scope
// const would otherwise be local to this source file.
const Qvd_ns::TQVFrameClass FrameClass_TMixingFrm{u"TMixingFrm", &CreateFrameOf<TMixingFrm>};

}  // namespace Quorvel_ns
