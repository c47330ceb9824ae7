/*
 * Builds and runs the options pane for the one port, audio channel or logic signal selected in a
 * master controller. The selection reaches SetObject, UpdatePanelList turns the object's type into
 * a list of panel names read from the hardware database, and LayoutPanels fills and stacks those
 * panels. User input travels the other way: slots write through the master, the frame's own
 * controller, the unit controller or the fader channel controller, and many of these changes come
 * back as notifications that rebuild the pane. FUpdating marks the time in which widgets are
 * filled, so that slots do not write the shown values back. FRebuilding and FRestack put off
 * restacking while a rebuild is under way.
 */
#include "IOOptionsFrm.h"

#include <Components/Controls/ConfigControls/QXMConfigControls.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Container/LabelEditProvider.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/UpdateReason.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioFrm.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioLink.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicFrame.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Parts/HWLogic.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMData/HWInfo/ResourceValue.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/AudioIDProvider.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Io/IOChannel.h>
#include <QXMQVData/Io/IOLogic.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/OutputRouting.h>
#include <QXMQVData/Io/QVChannel.h>
#include <QXMQVData/Mixers/SelSourceList.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>
#include <QXMQVLogic/Audio/Ctrlfaderchs.h>
#include <QXMQVLogic/IOUnits/Ctrliounitbase.h>
#include <QXMQVLogic/IOUnits/Ctrliounitsignals.h>
#include <QXMQVLogic/QVControls/CtrlIOUnitBrowseData.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>
#include <QXMQVLogic/Views/EditControllerPropMan.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>
#include <Quorvel/Main/ToolWindows.h>
#include <Quorvel/Util/QVUtil.h>
#include <Quorvel/Viewers/SourcePickers.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>

namespace Quorvel_ns {

namespace {

using Qvlogic_ns::TQXMEditCtrlIOUnitSignals;

constexpr int PanelWidth = 276;
// Serves as the margin on both sides, so a full-width control is 276 - 2 * 8 = 260 wide.
constexpr int EditLeft = 8;
constexpr int LineHeight = 44;
constexpr int BoxHeight = 24;
constexpr int MonoSourceHeight = 30;
// Two mono rows of 30; FillSources switches the source panel between both heights.
constexpr int StereoSourceHeight = 60;
constexpr int ButtonWidth = 64;
constexpr int MuteBoxStep = 20;
/// The line between the fader channel's box and its editors.
constexpr int BevelHeight = 2;
// Lower end of the plain level list and of the output range in Headroom250Range.
constexpr std::int32_t LowestLevel = -30;
constexpr std::int32_t LowestInputLevel = -6;
/// How far above the inputs' maximum level a unit's converter still reaches.
constexpr std::int32_t InputLevelReach = 24;
constexpr std::uint32_t ComboLogLevel = 0x20005;
// The value of GetFormat that counts as stereo; each other value is shown as mono.
constexpr std::uint32_t StereoFormat = 1;
constexpr std::uint32_t MasterActionReasons = Qxm_ctrls::surBeginAction | Qxm_ctrls::surDoneAction;
// The actions for which SetMaster links FController to the master. The action handler installed in
// the constructor reacts to renames and to the signal actions named here, so an action that should
// refresh the pane has to be covered in both places.
const Qxm_ctrls::TQXMECActionSet MasterActions{
    Qxm_ctrls::ecaRename, TQXMEditCtrlIOUnitSignals::SetAudioSourceAction,
    TQXMEditCtrlIOUnitSignals::SetLogicSourceAction, TQXMEditCtrlIOUnitSignals::ChangeStereoAction,
    TQXMEditCtrlIOUnitSignals::SetMuteLogicsAction};
// The placeholder takes the device's WizMode, so mode 3 looks up
// "$WizardType.WizMode3_MUTELOGICS_MAXNUMBER".
constexpr char16_t WizardMuteLogicsConst[] = u"$WizardType.WizMode%d_MUTELOGICS_MAXNUMBER";
constexpr char16_t SelectorAddText[] = u"Add Source to Selector List";
constexpr char16_t SelectorRemoveText[] = u"Remove Source from Selector List";

// An object without a property manager reads as 0, which callers cannot tell from a stored 0.
// SelectByProperty therefore asks HasProperty first.
std::int32_t IntProperty(Qvd_ns::IQVObject* object, const char16_t* name)
{
    Bo_ns::IQXMPropertyManager* properties = PropertiesOf(object);
    return properties ? properties->GetPropValue<std::int32_t>(name, false) : 0;
}

/// The name the caption names after its enumeration's prefix, upper-cased.
Platform::UString PanelName(const Platform::UString& caption)
{
    // Cuts at the first point, and a caption without one is used whole: "Group.iop_label" gives
    // "IOP_LABEL". Upper-casing lets two lists be compared even when they spell a panel's name
    // with different case.
    const std::size_t point = caption.find(u'.');
    return Platform::UpperCase(point == Platform::UString::npos
                                   ? Platform::UStringView(caption)
                                   : Platform::UStringView(caption).substr(point + 1));
}

// Keeps the case of the name, unlike PanelName, because the result serves as a database keyword
// and as text for translation. Only the part up to the first point goes: "A.B.C" gives "B.C".
Platform::UString WithoutPrefix(const Platform::UString& name)
{
    const std::size_t point = name.find(u'.');
    return point == Platform::UString::npos ? name : name.substr(point + 1);
}

// Passes null through, as VectorOf does, so that lookups can be chained and tested once at the
// end.
Qvd_ns::IAudio* AudioOf(Qvd_ns::IBaseDevice* device)
{
    return device ? device->GetAudio() : nullptr;
}

Bo_ns::TBOBaseVector* VectorOf(Qvd_ns::IQVObjectVec* vector)
{
    return vector ? vector->AsVector() : nullptr;
}

}  // namespace

// Two limits apply: boxes from `limit` on keep their default state, while boxes between `shown`
// and `limit` still get their checked bit but are neither visible nor enabled. With limit 4, shown
// 2 and bits 5 (binary 101), box 0 is visible and checked, box 1 visible and unchecked, box 2
// hidden yet checked, box 3 hidden and unchecked, and box 4 untouched.
std::array<TMuteLogicBox, 5>
MuteLogicBoxes(std::uint32_t limit, std::uint32_t shown, std::uint8_t bits, bool editable)
{
    std::array<TMuteLogicBox, 5> boxes{};
    // The array's size bounds the loop as well, so a device that reports more than five mute
    // logics cannot run past the boxes.
    for (std::uint32_t i = 0; i < boxes.size() && i < limit; ++i) {
        boxes[i].Visible = i < shown;
        boxes[i].Enabled = i < shown && editable;
        boxes[i].Checked = (bits >> i & 1) != 0;
    }
    return boxes;
}

// Outputs get the fixed range -30 to 0. For inputs the upper end depends on the unit: with maxDbu
// 24 and maxLevelIn 6, 24 is below 6 + 24, so the highest level is 24 - 6 = 18. Without a unit
// both figures arrive as 0 and the range becomes -6 to 0.
TLevelRange Headroom250Range(bool output, std::int32_t maxDbu, std::int32_t maxLevelIn)
{
    if (output)
        return {LowestLevel, 0};
    const std::int32_t highest =
        maxDbu < maxLevelIn + InputLevelReach ? maxDbu - maxLevelIn : maxLevelIn + InputLevelReach;
    return {LowestInputLevel, highest};
}

// Limits a chosen input level so that level and maxLevelIn together do not exceed maxDbu. With
// maxDbu 24 and maxLevelIn 6, a choice of 20 would make 26 and is cut to 18, while a choice of 10
// stays 10.
std::int32_t Headroom250Value(std::int32_t chosen, std::int32_t maxDbu, std::int32_t maxLevelIn)
{
    return maxDbu < chosen + maxLevelIn ? maxDbu - maxLevelIn : chosen;
}

// The order matters here: the scroll area comes first because the panels are its children, then
// the panels, the fader editors hosted in one of them, the combo lists, and finally the first
// update and the controller callbacks, which use all of these.
TIOOptionsFrm::TIOOptionsFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TIOOptionsFrm)
    , FPanelList(u"IOOptFrm_List", nullptr)
    , FController(std::make_unique<Qvlogic_ns::TEditControllerPropMan>(&GetContainer(), nullptr))
    , FFaderChs(std::make_unique<Qvlogic_ns::TEditControllerFaderChs>(&GetContainer(), nullptr))
    , FUnitCtrl(std::make_unique<Qvlogic_ns::TQXMEditCtrlOUnitBase>(&GetContainer(), nullptr))
{
    setObjectName(QStringLiteral("IOOptionsFrm"));
    (void)CreateOptionsPane(QStringLiteral("I/O Options"), "IOP_Content", QSize(PanelWidth, 400),
                            GroupBox1, ScrollBox1);

    IOP_None = AddPanel("IOP_None", BoxHeight);
    (void)AddLabel(IOP_None, "Label2", "Please select a port, an audio or a logic signal", 4);
    IOP_Info = AddPanel("IOP_Info", LineHeight);
    (void)AddLabel(IOP_Info, "Label13", "Type of Signal", 2);
    // Stays empty until ShowSubPanel writes the translated name of the current option list into
    // it.
    InfoLabel = AddLabel(IOP_Info, "InfoLabel", "", 20);
    IOP_Label = AddPanel("IOP_Label", LineHeight);
    (void)AddLabel(IOP_Label, "Label1", "Enter label:", 2);
    LabelEdit = new QLineEdit(IOP_Label);
    LabelEdit->setObjectName(QStringLiteral("LabelEdit"));
    // Takes the limit from the signals controller, which performs the rename, so the edit does not
    // accept a longer label than that controller declares.
    LabelEdit->setMaxLength(TQXMEditCtrlIOUnitSignals::LabelMaxLength);
    LabelEdit->setGeometry(EditLeft, 18, PanelWidth - 2 * EditLeft, 22);
    // Sits at the same place as the edit and is hidden at once, so the two do not overlap.
    GUNLabel = AddLabel(IOP_Label, "GUNLabel", "", 20);
    GUNLabel->hide();
    IOP_Format = AddPanel("IOP_Format", LineHeight);
    cbFormat = AddCombo(IOP_Format, "cbFormat", "Select M/S:");
    cbFormat->addItems({QStringLiteral("Mono"), QStringLiteral("Stereo")});
    // Qt emits activated for a choice by the user, not for a change made by code, so filling a
    // combo does not reach these slots.
    connect(cbFormat, qOverload<int>(&QComboBox::activated), this, [this] { cbFormatSelect(); });
    IOP_NoOptions = AddPanel("IOP_NoOptions", BoxHeight);
    (void)AddLabel(IOP_NoOptions, "Label4", "This item has no options", 4);

    IOP_Source = AddPanel("IOP_Source", StereoSourceHeight);
    Label5 = AddLabel(IOP_Source, "Label5", "Source", 6);
    Label5->setGeometry(EditLeft, 6, 80, 16);
    ASourceL = new Qxmaudiofrm::TQXMAudioLink(IOP_Source);
    ASourceL->setObjectName(QStringLiteral("ASourceL"));
    // The row adds up to the panel's width: the link starts at 92 and is 276 - 16 - 88 - 64 = 108
    // wide, ending at 200, and the button starts at 204, which leaves a gap of 4.
    ASourceL->setGeometry(EditLeft + 84, 4, PanelWidth - 2 * EditLeft - 88 - ButtonWidth, 22);
    Button1 = AddSourceButton(IOP_Source, "Button1", "Source...", 4);
    Label14 = AddLabel(IOP_Source, "Label14", "Right Source", 36);
    Label14->setGeometry(EditLeft, 36, 80, 16);
    ASourceR = new Qxmaudiofrm::TQXMAudioLink(IOP_Source);
    ASourceR->setObjectName(QStringLiteral("ASourceR"));
    ASourceR->setGeometry(EditLeft + 84, 34, PanelWidth - 2 * EditLeft - 88 - ButtonWidth, 22);
    Button3 = AddSourceButton(IOP_Source, "Button3", "Source...", 34);
    // Unlike the Qt signals nearby, these are plain callbacks that the link calls itself.
    // SetAudioSource must therefore check FUpdating, since FillSources also sets the links' IDs.
    ASourceL->OnIDChange = [this](Qxmaudiofrm::TQXMAudioLink*) { ASourceLIDChange(); };
    ASourceR->OnIDChange = [this](Qxmaudiofrm::TQXMAudioLink*) { ASourceRIDChange(); };
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });

    IOP_SRC = AddPanel("IOP_SRC", LineHeight);
    cbSrc = AddCombo(IOP_SRC, "cbSrc", "Sample Rate Converter");
    connect(cbSrc, qOverload<int>(&QComboBox::activated), this, [this] { cbSrcSelect(); });
    IOP_SDI_SRC = AddPanel("IOP_SDI_SRC", LineHeight);
    cbSDISrc = AddCombo(IOP_SDI_SRC, "cbSDISrc", "Sample Rate Converter");
    connect(cbSDISrc, qOverload<int>(&QComboBox::activated), this, [this] { cbSDISrcSelect(); });
    IOP_SDI_AudioGroup = AddPanel("IOP_SDI_AudioGroup", LineHeight);
    cbSDIAudiogroup = AddCombo(IOP_SDI_AudioGroup, "cbSDIAudiogroup", "Embedder AudioGroup");
    // AddCombo does not hand out its caption label, so the label is looked up as the panel's
    // QLabel child. ShowSubPanel later switches its text between the embedder and deembedder
    // wording; a second label on this panel would make the lookup ambiguous.
    Label21 = IOP_SDI_AudioGroup->findChild<QLabel*>();
    connect(cbSDIAudiogroup, qOverload<int>(&QComboBox::activated), this,
            [this] { cbSDIAudiogroupSelect(); });
    IOP_DigiMode = AddPanel("IOP_DigiMode", LineHeight);
    cbDigiMode = AddCombo(IOP_DigiMode, "cbDigiMode", "Digital Mode");
    connect(cbDigiMode, qOverload<int>(&QComboBox::activated), this,
            [this] { cbDigiModeSelect(); });
    IOP_DigiOutMode = AddPanel("IOP_DigiOutMode", LineHeight);
    cbDigiOutMode = AddCombo(IOP_DigiOutMode, "cbDigiOutMode", "Digital Out Mode");
    connect(cbDigiOutMode, qOverload<int>(&QComboBox::activated), this,
            [this] { cbDigiOutModeSelect(); });
    IOP_Dither = AddPanel("IOP_Dither", LineHeight);
    cbDither = AddCombo(IOP_Dither, "cbDither", "Dithering");
    connect(cbDither, qOverload<int>(&QComboBox::activated), this, [this] { cbDitherSelect(); });
    IOP_PullUp = AddPanel("IOP_PullUp", LineHeight);
    cbGPI = AddCombo(IOP_PullUp, "cbGPI", "GPI Pullup");
    connect(cbGPI, qOverload<int>(&QComboBox::activated), this, [this] { cbGPISelect(); });

    // Starts with room for all five boxes, 5 * 20 + 6 = 106; FillMuteLogics shrinks it to the
    // visible ones.
    IOP_MuteLogic = AddPanel("IOP_MuteLogic", 5 * MuteBoxStep + 6);
    for (std::size_t i = 0; i < ML.size(); ++i) {
        const QByteArray name = "ML" + QByteArray::number(static_cast<int>(i + 1));
        ML[i] = AddBox(IOP_MuteLogic, name.constData(), name.constData(),
                       3 + static_cast<int>(i) * MuteBoxStep);
        // A copy of the pointer is captured by value, so that each handler passes its own box to
        // the shared slot.
        QCheckBox* box = ML[i];
        connect(box, &QCheckBox::clicked, this, [this, box] { ML1Click(box); });
    }

    IOP_GPOSource = AddPanel("IOP_GPOSource", 30);
    (void)AddLabel(IOP_GPOSource, "Label11", "Select Source:", 6)->setGeometry(EditLeft, 6, 80, 16);
    GPOSource = new Qxmlogicfrm::TQXMLogicLink(IOP_GPOSource);
    GPOSource->setObjectName(QStringLiteral("GPOSource"));
    GPOSource->setGeometry(EditLeft + 84, 4, PanelWidth - 2 * EditLeft - 88 - ButtonWidth, 22);
    Button2 = AddSourceButton(IOP_GPOSource, "Button2", "Source...", 4);
    GPOSource->OnIDChange = [this](Qxmlogicfrm::TQXMLogicLink*) { GPOSourceIDChange(); };
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });

    IOP_Headroom = AddPanel("IOP_Headroom", LineHeight);
    cbHeadroom = AddCombo(IOP_Headroom, "cbHeadroom", "Level Adjust");
    connect(cbHeadroom, qOverload<int>(&QComboBox::activated), this,
            [this] { cbHeadroomSelect(); });
    IOP_Headroom250 = AddPanel("IOP_Headroom250", LineHeight);
    cbHeadroom250 = AddCombo(IOP_Headroom250, "cbHeadroom250", "Level Adjust");
    connect(cbHeadroom250, qOverload<int>(&QComboBox::activated), this,
            [this] { cbHeadroom250Select(); });

    // The starting height of 2 + 24 + 4 = 30 is the one FaderEditorsResized computes for editors
    // of height 0, so an empty editor area causes no restacking.
    IOP_FaderChannel = AddPanel("IOP_FaderChannel", BevelHeight + BoxHeight + 4);
    ckbAddInputPool = new Qxmconfigctrls::TQXMCheckBox(IOP_FaderChannel);
    ckbAddInputPool->setObjectName(QStringLiteral("ckbAddInputPool"));
    ckbAddInputPool->setText(QStringLiteral("Add to Mixer 1"));
    ckbAddInputPool->setGeometry(EditLeft, 3, PanelWidth - 2 * EditLeft, BoxHeight - 6);
    connect(ckbAddInputPool, &QCheckBox::clicked, this, [this] { ckbAddInputPoolClick(); });
    auto* bevel = new QFrame(IOP_FaderChannel);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(EditLeft, BoxHeight - 2, PanelWidth - 2 * EditLeft, BevelHeight);
    PanelFaderCh = new QWidget(IOP_FaderChannel);
    // Begins with no height; the editors grow it through FaderEditorsResized.
    PanelFaderCh->setGeometry(0, BoxHeight, PanelWidth, 0);
    (void)HostLayout(PanelFaderCh, "PanelFaderCh");

    IOP_DirectACI = AddPanel("IOP_DirectACI", BoxHeight);
    ckDirectACI = AddBox(IOP_DirectACI, "ckDirectACI", "Direct ACI", 3);
    connect(ckDirectACI, &QCheckBox::clicked, this, [this] { ckDirectACIClick(); });
    IOP_WizardView = AddPanel("IOP_WizardView", 2 * 20 + 6);
    ckbAddToSelectorList1 = AddBox(IOP_WizardView, "ckbAddToSelectorList1", "Selector List 1", 3);
    // The tag is the index into the device's selector source lists, read by FillSelectorLists and
    // by the shared click slot.
    ckbAddToSelectorList1->setProperty("Tag", 0);
    ckbAddToSelectorList2 = AddBox(IOP_WizardView, "ckbAddToSelectorList2", "Selector List 2", 23);
    ckbAddToSelectorList2->setProperty("Tag", 1);
    for (QCheckBox* box : {ckbAddToSelectorList1, ckbAddToSelectorList2})
        connect(box, &QCheckBox::clicked, this, [this, box] { ckbAddToSelectorList1Click(box); });
    IOP_Mic8157 = AddPanel("IOP_Mic8157", BoxHeight);
    cb8157_48V = AddBox(IOP_Mic8157, "cb8157_48V", "P48V", 3);
    connect(cb8157_48V, &QCheckBox::clicked, this, [this] { cb8157_48VClick(); });
    IOP_FIXEDAES67 = AddPanel("IOP_FIXEDAES67", 56);
    QLabel* locked = AddLabel(
        IOP_FIXEDAES67, "Label16",
        "When locked, all stream parameters are set to QXM defaults and can not be changed.", 2);
    locked->setWordWrap(true);
    locked->setGeometry(EditLeft, 2, PanelWidth - 2 * EditLeft, 30);
    cbChFixed = AddBox(IOP_FIXEDAES67, "cbChFixed", "Locked via Quorvel", 34);
    connect(cbChFixed, &QCheckBox::clicked, this, [this] { cbChFixedClick(); });
    IOP_ABONNEMENT = AddPanel("IOP_ABONNEMENT", LineHeight);
    (void)AddLabel(IOP_ABONNEMENT, "Label15", "Default Source Stream", 2);
    ALSubscription = new Qxmaudiofrm::TQXMAudioLink(IOP_ABONNEMENT);
    ALSubscription->setObjectName(QStringLiteral("ALSubscription"));
    // Leaves 30 for the narrow button and a gap of 4: the link runs from 8 to 234 and the button
    // starts at 238.
    ALSubscription->setGeometry(EditLeft, 18, PanelWidth - 2 * EditLeft - 4 - 30, 22);
    Button4 = AddSourceButton(IOP_ABONNEMENT, "Button4", "...", 18);
    Button4->setGeometry(PanelWidth - EditLeft - 30, 18, 30, 22);
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });

    // Lists each panel made above, so that none shows before a layout asks for it. A new panel has
    // to be added here too.
    for (QWidget* panel :
         {IOP_None,        IOP_Info,        IOP_Label,        IOP_Format,         IOP_NoOptions,
          IOP_Source,      IOP_SRC,         IOP_SDI_SRC,      IOP_SDI_AudioGroup, IOP_DigiMode,
          IOP_DigiOutMode, IOP_Dither,      IOP_PullUp,       IOP_MuteLogic,      IOP_GPOSource,
          IOP_Headroom,    IOP_Headroom250, IOP_FaderChannel, IOP_DirectACI,      IOP_WizardView,
          IOP_Mic8157,     IOP_FIXEDAES67,  IOP_ABONNEMENT})
        HideSubPanel(panel);

    FEditors = CreatePanelEditors(PanelFaderCh, *FFaderChs, u"SHORT_FRAME");
    // The fader channel's own editors only: no hint to select or add one.
    (void)FEditors->SetHintOptions(Qxm_ctrls::TQXMEditorContainer::SelectHint
                                       | Qxm_ctrls::TQXMEditorContainer::AddHint,
                                   false);
    // Attached after the container exists and cleared again in the destructor, since the callback
    // uses the frame's widgets.
    FEditors->SetOnAfterUpdate([this](Qxm_ctrls::TQXMEditorContainer&) { FaderEditorsResized(); });

    // Both converter combos share one option list although they write by different routes. The two
    // level combos are missing here because their entries depend on the channel and are built by
    // FillLevels.
    InitComboBox(cbSrc, u"IOP_SRCOptions");
    InitComboBox(cbSDISrc, u"IOP_SRCOptions");
    InitComboBox(cbDigiMode, u"IOP_DMOptions");
    InitComboBox(cbDigiOutMode, u"IOP_OMOptions");
    InitComboBox(cbDither, u"IOP_DitherOptions");
    InitComboBox(cbGPI, u"IOP_GPIOptions");
    InitComboBox(cbSDIAudiogroup, u"IOP_SDIAudiogroupOptions");

    // Without an object the first rebuild only names the frame; the code it caches is the
    // one of no object, so that the first object lays its panels out.
    FIOType = 0;
    // With no object the code is 0, which equals the value just set, so UpdatePanelList writes the
    // title and returns before it touches the panel list.
    UpdateOptions(false);
    FIOType = -1;

    // Maps the master's selection to the signal this pane edits. For a remote other than FMaster
    // it answers false and leaves the context alone. For FMaster it answers true even when the
    // context is null, which is the case when the selection is not exactly one row or the row
    // carries no object.
    FController->SetOnResolveContext([this](Qxm_ctrls::IQXMEditController*,
                                            Qxm_ctrls::IQXMEditController* remote,
                                            Bo_ns::IBlockObject*& context) {
        if (!FMaster || !remote || remote->AsEditControllerBase() != FMaster)
            return false;
        Qvlogic_ns::TCtrlIOUnitBrowseData* row =
            FMaster->GetSelectedCount() == 1
                ? TQXMEditCtrlIOUnitSignals::SignalRow(FMaster->GetFirstSelected())
                : nullptr;
        auto* signal = row ? dynamic_cast<Qvd_ns::IQVObject*>(row->GetObject()) : nullptr;
        context = signal ? signal->AsBO() : nullptr;
        return true;
    });
    // No force is needed: SetObject forces a rebuild by itself when the object differs from the
    // one shown.
    FController->SetOnContextChanged(
        [this](Qxm_ctrls::TQXMEditControllerBase*) { SetObject(FController->GetObject(), false); });
    FController->SetOnNotifyActionState(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Qxm_ctrls::TQXMEditControllerBase* master,
               Qxm_ctrls::TQXMEditCtrlDragObject* params, Qxm_ctrls::TQXMECActionState state,
               Qxm_ctrls::TQXMEditControllerAction actionID) {
            // Actions of a controller that is not the current master must not refresh this pane.
            if (!master || master != FMaster)
                return;
            // Tells the rename, before it runs, whether the fader channel is to take the new name
            // too. The checkbox serves as the answer because it is checked while the channel has a
            // fader channel.
            if (state == Qxm_ctrls::eatActionEnter && actionID == Qxm_ctrls::ecaRename && params)
                (void)params->SetParam<bool>(TQXMEditCtrlIOUnitSignals::ParamChangeFaderChannelName,
                                             ckbAddInputPool->isChecked());
            // The range test relies on the action IDs from SetAudioSourceAction to
            // SetMuteLogicsAction being consecutive. The update is forced because these changes
            // often leave the type code as it was, and an unforced update would then skip the
            // refill.
            if (state == Qxm_ctrls::eatActionDone
                && (actionID == Qxm_ctrls::ecaRename
                    || (actionID >= TQXMEditCtrlIOUnitSignals::SetAudioSourceAction
                        && actionID <= TQXMEditCtrlIOUnitSignals::SetMuteLogicsAction)))
                UpdateOptions(true);
        });
    // The label edit renames on the signals controller, which lets the fader channel follow.
    if (Qxm_ctrls::TECLabelEditGUIProvider* labels = FController->GetLabelEditProvider()) {
        labels->SetRenameThroughMaster(true);
        // Sets the same parameter for renames that start in the label edit.
        labels->SetOnBeforeRename([this](Qxm_ctrls::TQXMEditControllerBase*,
                                         Qxm_ctrls::ILabelEditField*,
                                         Qxm_ctrls::TQXMEditCtrlDragObject* params) {
            if (params)
                (void)params->SetParam<bool>(TQXMEditCtrlIOUnitSignals::ParamChangeFaderChannelName,
                                             ckbAddInputPool->isChecked());
        });
    }
    FFaderChs->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    FUnitCtrl->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    FollowEditMode(*FEditors, *FFaderChs);
    // Completes what ckbAddInputPoolClick starts: the action adds a fader channel, and this
    // handler links the new one to the shown signal.
    FFaderChs->SetOnNotifyActionState(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Qxm_ctrls::TQXMEditControllerBase*,
               Qxm_ctrls::TQXMEditCtrlDragObject*, Qxm_ctrls::TQXMECActionState state,
               Qxm_ctrls::TQXMEditControllerAction actionID) {
            // Started or failed actions are ignored, so a refused add does not write to whichever
            // fader channel is selected.
            if (state != Qxm_ctrls::eatActionSucceded)
                return;
            // The property changes in FollowChannel go to the controller's selection, hence the
            // test that something is selected.
            if (actionID == Qxm_ctrls::ecaAdd && FChannel && FFaderChs->GetFirstSelected()) {
                Qvd_ns::TIOChannel* channel = Channel();
                Qvd_ns::TAudioID* source = channel ? channel->GetFirstAudioID() : nullptr;
                FollowChannel(source, FObject ? FObject->AsEditObject()->GetLabel() : u"");
                UpdateWizardAssignment();
            } else if (actionID == Qxm_ctrls::ecaDelete) {
                UpdateWizardAssignment();
            }
        });
    // Can refuse a deletion. On a wizard device whose first mixer holds two or more fader channels
    // the deletion goes ahead; with just one, its source and label are cleared and false stops the
    // action. Devices without a wizard mode are not restricted.
    FFaderChs->SetOnBeginElementAction([this](Qxm_ctrls::TQXMEditControllerBase*,
                                              Qxm_ctrls::TQXMEditControllerAction actionID,
                                              Qxm_ctrls::TQXMEditCtrlDragObject*) {
        if (actionID != Qxm_ctrls::ecaDelete || !IsWizardDevice())
            return true;
        Qvd_ns::IVirtualMixer* mixer = FDevice->GetVirtualMixer(0);
        Qvd_ns::IQVRedirector* channels = mixer ? mixer->GetFaderChannels() : nullptr;
        auto* vector =
            channels ? dynamic_cast<Qvd_ns::IQVObjectVec*>(channels->GetTarget()) : nullptr;
        if (VectorOf(vector) && VectorOf(vector)->Size() >= 2)
            return true;
        // A wizard's first mixer keeps its last fader channel: it is emptied instead.
        Qvd_ns::TAudioID empty(nullptr, 0u);
        FollowChannel(&empty, u"");
        return false;
    });
    // Keeps FFaderCh in step with the controller's selection; FindFaderChannel writes the same
    // field from the channel's side.
    FFaderChs->SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList& objects) {
            FFaderCh = FirstSelectedAs<Qvd_ns::IFaderCh>(objects);
        });
}

// Tests the WizMode property, whereas the panel filter, the checkbox text and the mute logic count
// go by GetWizType.
bool TIOOptionsFrm::IsWizardDevice() const
{
    return FDevice && IntProperty(FDevice->AsQVO(), u"WizMode") != 0;
}

// Gives the selected fader channels the second input pool, the source and the label. Each value is
// written through FFaderChs and so applies to its selection. The pool is skipped when the device
// has fewer than two, and a null source leaves the old source in place, but the label is written
// in any case, even when empty.
void TIOOptionsFrm::FollowChannel(Qvd_ns::TAudioID* source, const Platform::UString& label)
{
    Qvd_ns::IAudio* audio = AudioOf(FDevice);
    Bo_ns::TBOBaseVector* pools = audio ? VectorOf(audio->GetInputPools()) : nullptr;
    // Index 1 is read, so at least two pools must exist.
    auto* pool = pools && pools->Size() > 1 ? dynamic_cast<Bo_ns::IQXMClass*>(pools->GetByIndex(1))
                                            : nullptr;
    if (pool)
        (void)Qxm_ctrls::ECChangeProperty<Bo_ns::IQXMClass*>(FFaderChs.get(), pool, u"Pool");
    if (source)
        (void)Qxm_ctrls::ECChangeProperty<std::uint32_t>(FFaderChs.get(), source->GetValue(),
                                                         u"Source");
    (void)Qxm_ctrls::ECChangeProperty<Platform::UString>(FFaderChs.get(), label, u"Label");
}

// Called after each fader channel that was added or deleted, so that the wizard's assignment
// matches the channels again; it does nothing on other devices.
void TIOOptionsFrm::UpdateWizardAssignment()
{
    if (IsWizardDevice())
        (void)Qvd_ns::TWizardsConfigHelper::UpdateChannelAssignment(*FDevice);
}

// The callbacks capture this frame and touch its widgets and controllers, so they are detached
// before anything is torn down. Otherwise a notification raised during the teardown could reach
// members that are already gone.
TIOOptionsFrm::~TIOOptionsFrm()
{
    FFaderChs->SetOnNotifyActionState(nullptr);
    FFaderChs->SetOnBeginElementAction(nullptr);
    if (Qxm_ctrls::TECLabelEditGUIProvider* labels = FController->GetLabelEditProvider())
        labels->SetOnBeforeRename(nullptr);
    FController->SetOnResolveContext(nullptr);
    FController->SetOnContextChanged(nullptr);
    FController->SetOnNotifyActionState(nullptr);
    FFaderChs->SetOnMultiSelect(nullptr);
    FEditors->SetOnAfterUpdate({});
    ASourceL->OnIDChange = nullptr;
    ASourceR->OnIDChange = nullptr;
    GPOSource->OnIDChange = nullptr;
    // The editors were created on FFaderChs, so they go before that controller. FController goes
    // last.
    FEditors.reset();
    FUnitCtrl.reset();
    FFaderChs.reset();
    FController.reset();
}

// The panel belongs to the scroll area's content widget, which also deletes it. No position is set
// here because the layout stacks the panels; the height is a starting value that some fill methods
// change.
QWidget* TIOOptionsFrm::AddPanel(const char* name, int height)
{
    auto* panel = new QWidget(ScrollBox1->widget());
    panel->setObjectName(QString::fromLatin1(name));
    panel->resize(PanelWidth, height);
    return panel;
}

// Spans the full width by default; callers that put a control beside the label set a narrower
// geometry on the result.
QLabel* TIOOptionsFrm::AddLabel(QWidget* panel, const char* name, const char* caption, int top)
{
    auto* label = new QLabel(QString::fromLatin1(caption), panel);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(EditLeft, top, PanelWidth - 2 * EditLeft, 16);
    return label;
}

// Fits a LineHeight panel: the caption runs from 2 to 18 and the combo from 18 to 40 of 44. The
// caption gets no object name.
QComboBox* TIOOptionsFrm::AddCombo(QWidget* panel, const char* name, const char* caption)
{
    (void)AddLabel(panel, nullptr, caption, 2);
    auto* combo = new QComboBox(panel);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setGeometry(EditLeft, 18, PanelWidth - 2 * EditLeft, 22);
    return combo;
}

QCheckBox* TIOOptionsFrm::AddBox(QWidget* panel, const char* name, const char* caption, int top)
{
    auto* box = new QCheckBox(QString::fromLatin1(caption), panel);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(EditLeft, top, PanelWidth - 2 * EditLeft, 18);
    return box;
}

// Aligned to the right margin: 276 - 8 - 64 puts the left edge at 204.
QPushButton*
TIOOptionsFrm::AddSourceButton(QWidget* panel, const char* name, const char* caption, int top)
{
    auto* button = new QPushButton(QString::fromLatin1(caption), panel);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(PanelWidth - EditLeft - ButtonWidth, top, ButtonWidth, 22);
    return button;
}

// Fills a combo with the terms of one keyword group. The visible text is the translated name
// without its prefix, and the item data is the constant's value, which SelectByProperty searches
// for and ComboChanged writes. The full name is used for the constant and the short one for the
// translation.
void TIOOptionsFrm::InitComboBox(QComboBox* combo, Platform::UStringView keyword)
{
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    Bo_ns::TObjectsList terms(u"IOOptFrm_OptionList", nullptr);
    if (database)
        (void)database->GetKeyTerms(keyword, terms, nullptr);
    if (Qxminfo_ns::InfoFormatter)
        Qxminfo_ns::InfoFormatter->PrintMessage(
            ComboLogLevel, u"%s CB=%s OptionGroup= %s", u"TIOOptionsFrm::InitComboBox",
            PlatformQt::FromQString(combo->objectName()), Platform::UString(keyword));
    // Clearing and refilling would otherwise emit index changes; the blocker ends with the method.
    const QSignalBlocker quiet(combo);
    combo->setUpdatesEnabled(false);
    combo->clear();
    // The terms stay empty when there is no database, so the body never uses a null pointer.
    for (const Bo_ns::TListObject& term : terms) {
        const Platform::UString& name = term.GetCaption();
        const std::int32_t value = database->GetConstByName(name).Value;
        const Platform::UString text = database->Translate(WithoutPrefix(name));
        combo->addItem(PlatformQt::ToQString(text), value);
        if (Qxminfo_ns::InfoFormatter)
            Qxminfo_ns::InfoFormatter->PrintMessage(ComboLogLevel, u"Item %s (%s) = %d", name, text,
                                                    value);
    }
    combo->setUpdatesEnabled(true);
}

// Moves the frame to another signals controller, or to none when null is passed. The old link has
// to be undone with the same reasons and actions with which it was made.
void TIOOptionsFrm::SetMaster(Qxm_ctrls::TQXMEditControllerBase* master)
{
    if (master == FMaster)
        return;
    // The master's selection is the context; its renames and source, format and mute
    // changes are heard to refresh the panels.
    if (FMaster)
        FController->LinkToMaster(FMaster, false, MasterActionReasons, MasterActions);
    // Must be set before UpdateContext, because the resolve callback compares the remote
    // controller with FMaster and turns others away.
    FMaster = master;
    FController->SetECSelect(FMaster);
    if (FMaster) {
        FController->LinkToMaster(FMaster, true, MasterActionReasons, MasterActions);
        FController->UpdateContext(FMaster);
    }
    // Forced, so that the panels are refilled even if the new master yields the same object, and
    // so that a null master is handled as well.
    SetObject(FController->GetObject(), true);
}

// Takes over the shown object and the device limits that depend on it. With null, the device, the
// limits and the checkbox text keep their last values, and UpdatePanelList shows the panel for an
// empty selection.
void TIOOptionsFrm::SetObject(Qvd_ns::IQVObject* object, bool force)
{
    const bool changed = object != FObject;
    FObject = object;
    if (object) {
        FDevice = object->GetDevice();
        Qvd_ns::IQVObject* device = FDevice ? FDevice->AsQVO() : nullptr;
        // A missing constant defaults to 0, and a negative one is raised to 0 before the cast,
        // since -1 would otherwise become a huge unsigned limit.
        FMaxMuteLogics = device ? static_cast<std::uint32_t>(
                             std::max(device->GetConst(u"RESOURCE.MAX_MUTE_LOGICS", nullptr, 0), 0))
                                : 0;
        FMaxFaderChs = device ? static_cast<std::uint32_t>(
                           std::max(device->GetConst(u"RESOURCE.MAX_FADER_CHS", nullptr, 0), 0))
                              : 0;
        // The text follows the device type; the action behind the checkbox stays the same.
        ckbAddInputPool->setText(FDevice && FDevice->GetWizType() != 0
                                     ? QStringLiteral("Add to InputPool")
                                     : QStringLiteral("Add to Mixer 1"));
    }
    UpdateOptions(force || changed);
}

// Null means either that no channel is shown or that the channel is of another kind than
// TIOChannel, so callers have to test the result even when FChannel is set.
Qvd_ns::TIOChannel* TIOOptionsFrm::Channel() const
{
    return dynamic_cast<Qvd_ns::TIOChannel*>(FChannel);
}

// The direction comes from the channel's first audio ID; with no channel or no ID the answer is
// false, so such a signal is treated as an input.
bool TIOOptionsFrm::IsOutput() const
{
    Qvd_ns::TIOChannel* channel = Channel();
    Qvd_ns::TAudioID* first = channel ? channel->GetFirstAudioID() : nullptr;
    return first && first->IsOutput();
}

// Points the fader channel controller at the mixer that holds the shown channel's fader channel
// and selects it there. The editors and later property changes work on that selection.
void TIOOptionsFrm::FindFaderChannel()
{
    Qvd_ns::IAudio* audio = AudioOf(FDevice);
    FFaderCh = audio && FChannel ? audio->FindFaderChBySource(FChannel) : nullptr;
    Qvd_ns::IVirtualMixer* mixer = nullptr;
    // A channel without a fader channel uses mixer 0, which is where a new one would be added.
    if (FDevice)
        mixer = FDevice->GetVirtualMixer(FFaderCh ? FFaderCh->GetMixerNumber() : 0);
    // Falls back to the first mixer when the fader channel's own mixer number yields none.
    if (!mixer && FDevice)
        mixer = FDevice->GetVirtualMixer(0);
    Qvd_ns::IQVRedirector* channels = mixer ? mixer->GetFaderChannels() : nullptr;
    FFaderChs->SetContext(channels ? channels->AsBO() : nullptr, true, nullptr);
    // The multi-select handler writes FFaderCh too, so the lookup is repeated once the new context
    // is in place instead of relying on the earlier result.
    FFaderCh = audio && FChannel ? audio->FindFaderChBySource(FChannel) : nullptr;
    // Clearing first leaves just this one selected. If the element is not found in the context,
    // nothing stays selected.
    if (FFaderCh) {
        (void)FFaderChs->ClearSelection(false);
        const std::int32_t index = FFaderChs->IndexOfElement(
            FFaderCh->AsQVO() ? FFaderCh->AsQVO()->AsEditObject() : nullptr);
        if (index >= 0)
            (void)FFaderChs->SelectIndex(index);
    }
}

// Marks the whole rebuild, so that FaderEditorsResized puts off restacking. The earlier value is
// restored instead of false, because notifications can lead to nested updates and the outer one
// must stay marked.
void TIOOptionsFrm::UpdateOptions(bool force)
{
    const bool rebuilding = std::exchange(FRebuilding, true);
    UpdatePanelList(force);
    FRebuilding = rebuilding;
}

// Works in two stages. The title, the channel or logic pointer, the unit context and the fader
// channel are refreshed on each call; the panel list is rebuilt only when the type code changed,
// the caller forces it or a restack is pending.
void TIOOptionsFrm::UpdatePanelList(bool force)
{
    std::int32_t code = 0;
    // Both are cleared first, so that slots cannot act on the previous object; at most one of them
    // is set afterwards.
    FChannel = nullptr;
    FLogic = nullptr;
    if (FObject) {
        GroupBox1->setTitle(PlatformQt::ToQString(FObject->AsEditObject()->GetLabel()));
        if (auto* block = FObject->AsBO()) {
            FChannel = dynamic_cast<Qvd_ns::IQVChannel*>(block);
            FLogic = FChannel ? nullptr : dynamic_cast<Qvd_ns::IIOLogic*>(block);
        }
        Qvd_ns::IIOUnit* unit = FObject->GetIOUnit();
        FUnitCtrl->SetContext(unit ? unit->AsQVO()->AsBO() : nullptr, true, nullptr);
        // The unit controller's methods act on its selected unit, and the slots for the SDI panels
        // give up when none is selected.
        if (FUnitCtrl->GetSelectedCount() == 0)
            (void)FUnitCtrl->SelectIndex(0);
        if (FChannel) {
            code = IntProperty(FObject, u"IOType");
            FindFaderChannel();
        } else if (FLogic) {
            Hwinfo_ns::IHWLogic* info = FLogic->GetHWLogicInfo();
            Bo_ns::IHWInfo* hw = info ? info->AsHWInfo() : nullptr;
            // Direction 1 is an output. Any other value, including the 0 used when there is no
            // hardware information, counts as an input.
            const std::int32_t direction =
                hw ? hw->AsPropertyManager()->GetPropValue<std::int32_t>(u"Direction", false) : 0;
            code = direction == 1 ? LogicOutputType : LogicInputType;
        }
    } else {
        GroupBox1->setTitle(QStringLiteral("Item Options"));
    }
    // Spares a relayout when an object of the same type is refreshed. SetObject forces the update
    // when the object itself changed, so different values are still filled in.
    if (code == FIOType && !force && !FRestack)
        return;
    FIOType = code;
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    FOptionListName.clear();
    FPanelList.Clear();
    if (database) {
        // The type's define text without its prefix is the keyword of its panel list, and the
        // information panel shows the same name translated.
        FOptionListName =
            WithoutPrefix(database->GetDefineText(u"IOType", static_cast<std::uint32_t>(code)));
        (void)database->GetKeyTerms(FOptionListName, FPanelList, nullptr);
        // Panels reserved for wizard devices are dropped for ordinary ones and also when no device
        // is known. Names are compared through PanelName, so prefix and case do not matter.
        if (FPanelList.Count() > 0 && (!FDevice || FDevice->GetWizType() == 0)) {
            Bo_ns::TObjectsList exclusive(u"IOOptFrm_Exclusive", nullptr);
            (void)database->GetKeyTerms(u"WIZARD_EXCLUSIVE_IOCONFIGOPTIONS", exclusive, nullptr);
            Bo_ns::TObjectsList kept(u"IOOptFrm_List", nullptr);
            for (const Bo_ns::TListObject& entry : FPanelList) {
                const Platform::UString name = PanelName(entry.GetCaption());
                if (std::none_of(exclusive.begin(), exclusive.end(),
                                 [&name](const Bo_ns::TListObject& other) {
                                     return PanelName(other.GetCaption()) == name;
                                 }))
                    kept.Add(entry);
            }
            FPanelList.Assign(kept);
        }
    }
    // The layout thus always gets at least one entry: an object without options gets the "no
    // options" panel and a missing object the hint to select something.
    if (FPanelList.Count() == 0)
        FPanelList.Add(Bo_ns::TListObject(FObject ? u"IOP_NoOptions" : u"IOP_None"));
    LayoutPanels();
}

// Fills and stacks the listed panels. FUpdating covers the whole run, so that changes made to
// widgets meanwhile are not taken for user input.
void TIOOptionsFrm::LayoutPanels()
{
    const bool updating = std::exchange(FUpdating, true);
    // Editors that change their height while the panels are filled have them stacked again.
    FRestack = false;
    // Filling can change the fader editors' height after panels below were placed, so a second
    // pass follows if FRestack was raised. Two passes are the limit, which keeps editors that go
    // on resizing from looping forever.
    for (int pass = 0; pass < 2; ++pass) {
        LayoutSubPanels(FPanelList);
        // Reads and clears the flag in one go, so no request is left over after the second pass.
        if (!std::exchange(FRestack, false))
            break;
    }
    FUpdating = updating;
    ShowAfterLayout();
}

// Sizes the scrolled content to the lowest visible panel, so that the scroll range matches what is
// shown.
void TIOOptionsFrm::ShowAfterLayout()
{
    int bottom = 0;
    for (QWidget* panel : GetFrameData().SubPanels)
        if (panel->isVisibleTo(ScrollBox1->widget()))
            bottom = std::max(bottom, panel->geometry().bottom() + 1);
    ScrollBox1->widget()->resize(PanelWidth, std::max(bottom, 1));
}

// Selects the entry whose data equals the property's value. A missing property or a value without
// an entry gives index -1, an empty combo, and ComboChanged writes nothing for that index.
void TIOOptionsFrm::SelectByProperty(QComboBox* combo, const char16_t* property)
{
    const QSignalBlocker quiet(combo);
    Bo_ns::IQXMPropertyManager* properties = PropertiesOf(FObject);
    combo->setCurrentIndex(properties && properties->HasProperty(property, false)
                               ? combo->findData(IntProperty(FObject, property))
                               : -1);
}

// Gives 0 without a channel or unit, and also when the unit lacks the constant. MaxLevelIn
// likewise gives 0, but reads a property of the unit instead of a constant.
std::int32_t TIOOptionsFrm::MaxDbu() const
{
    Qvd_ns::TIOChannel* channel = Channel();
    Qvd_ns::TIOUnit* unit =
        channel ? dynamic_cast<Qvd_ns::TIOUnit*>(channel->GetIOUnit()) : nullptr;
    return unit ? unit->GetConst(u"RESOURCE.MAX_DBU", nullptr, 0) : 0;
}

std::int32_t TIOOptionsFrm::MaxLevelIn() const
{
    Qvd_ns::TIOChannel* channel = Channel();
    Qvd_ns::TIOUnit* unit =
        channel ? dynamic_cast<Qvd_ns::TIOUnit*>(channel->GetIOUnit()) : nullptr;
    return unit ? IntProperty(unit, u"MaxLevelIn") : 0;
}

// Fills one panel from the current object just before it is shown. Signals are blocked for
// standard widgets, and FUpdating additionally holds back the callbacks of the link controls. The
// earlier flag is restored at the end because LayoutPanels may already have set it.
void TIOOptionsFrm::ShowSubPanel(QWidget* panel)
{
    const bool updating = FUpdating;
    FUpdating = true;
    Qvd_ns::TIOChannel* channel = Channel();
    if (panel == IOP_Info) {
        InfoLabel->setText(PlatformQt::ToQString(
            Hwinfo_ns::GlobalHWInfoDB() ? Hwinfo_ns::GlobalHWInfoDB()->Translate(FOptionListName)
                                        : FOptionListName));
    } else if (panel == IOP_Label) {
        // Writing the label must not look like typing, which could start a rename.
        const QSignalBlocker quiet(LabelEdit);
        LabelEdit->setText(FObject ? PlatformQt::ToQString(FObject->AsEditObject()->GetLabel())
                                   : QString());
        FController->RegisterLabelEditControl(PlatformQt::ToControlHandle(LabelEdit));
    } else if (panel == IOP_Format) {
        // A stereo choice makes sense only if the channel's first provider holds more than one
        // entry.
        const bool several =
            channel && channel->GetProviderCount() > 0 && channel->GetProvider(0)->GetCount() > 1;
        // Disables the caption together with the combo.
        for (QWidget* control : panel->findChildren<QWidget*>())
            control->setEnabled(several);
        const QSignalBlocker quiet(cbFormat);
        cbFormat->setCurrentIndex(channel && channel->GetFormat() == StereoFormat ? 1 : 0);
    } else if (panel == IOP_SRC) {
        SelectByProperty(cbSrc, u"SRC");
    } else if (panel == IOP_SDI_SRC) {
        // Reads the same property as the plain converter panel, but cbSDISrcSelect writes it for a
        // whole channel group through the unit.
        SelectByProperty(cbSDISrc, u"SRC");
    } else if (panel == IOP_SDI_AudioGroup) {
        if (Label21)
            Label21->setText(IsOutput() ? QStringLiteral("Embedder AudioGroup")
                                        : QStringLiteral("Deembedder Audiogroup"));
        SelectByProperty(cbSDIAudiogroup, u"AudioGroup");
    } else if (panel == IOP_DigiMode) {
        SelectByProperty(cbDigiMode, u"AES");
    } else if (panel == IOP_DigiOutMode) {
        SelectByProperty(cbDigiOutMode, u"OutputMode");
    } else if (panel == IOP_Dither) {
        SelectByProperty(cbDither, u"Dither");
    } else if (panel == IOP_PullUp) {
        SelectByProperty(cbGPI, u"PullUp");
    } else if (panel == IOP_DirectACI) {
        const QSignalBlocker quiet(ckDirectACI);
        ckDirectACI->setChecked(IntProperty(FObject, u"DirectACI") != 0);
    } else if (panel == IOP_Mic8157) {
        const QSignalBlocker quiet(cb8157_48V);
        cb8157_48V->setChecked(IntProperty(FObject, u"P48V") != 0);
    } else if (panel == IOP_FIXEDAES67) {
        const QSignalBlocker quiet(cbChFixed);
        cbChFixed->setChecked(IntProperty(FObject, u"FixedCh") != 0);
    } else if (panel == IOP_MuteLogic) {
        FillMuteLogics();
    } else if (panel == IOP_Source) {
        FillSources();
    } else if (panel == IOP_GPOSource) {
        // The source is stored as an object property; a missing value or an object of another type
        // leaves the link empty.
        Bo_ns::IQXMPropertyManager* properties = PropertiesOf(FObject);
        Bo_ns::TQXMPropertyData value;
        auto* source = properties && properties->GetPropertyValue(u"Source", value)
                           ? dynamic_cast<Qvd_ns::TLogicID*>(value.AsObject())
                           : nullptr;
        Qvd_ns::IBaseDevice* sourceDevice = source ? source->GetDevice() : nullptr;
        // The device is shown just for a source that comes from another device.
        GPOSource->ShowDevice = sourceDevice && sourceDevice != FDevice;
        GPOSource->SetLogicID(source);
        // Keeps the logic picker aimed at this link as the selection changes, without opening its
        // window. The picker may not exist, hence the test.
        if (Qxmlogicfrm::TQXMLogicFrame* logic = SourcePickers().Logic; logic && FDevice)
            (void)logic->SetupForDevice(
                FDevice, Qvlogic_ns::TPickerTarget{PlatformQt::ToControlHandle(GPOSource)}, source);
    } else if (panel == IOP_Headroom) {
        FillLevels(cbHeadroom, LowestLevel, 0);
    } else if (panel == IOP_Headroom250) {
        // Takes its range from the unit's limits, while the plain level panel has the fixed range
        // -30 to 0.
        const TLevelRange range = Headroom250Range(IsOutput(), MaxDbu(), MaxLevelIn());
        FillLevels(cbHeadroom250, range.Lowest, range.Highest);
    } else if (panel == IOP_FaderChannel) {
        FillFaderChannel();
    } else if (panel == IOP_WizardView) {
        FillSelectorLists();
    } else if (panel == IOP_ABONNEMENT) {
        ALSubscription->setText(channel ? PlatformQt::ToQString(channel->GetSubscription())
                                        : QString());
        // A changed text is sent as the channel's new stream, whether it was typed or came from
        // the picker. The FUpdating test keeps the fill itself from sending one.
        ALSubscription->OnTextChange = [this](Qxmaudiofrm::TQXMAudioLink*) {
            if (FUpdating || !Channel() || !FMaster)
                return;
            (void)RunOnMaster(TQXMEditCtrlIOUnitSignals::SetStreamAction,
                              [this](Qxm_ctrls::TQXMEditCtrlDragObject& params) {
                                  // The selected channel is the target; a source would
                                  // stand for the stream's name.
                                  params.ClearSrcObjects();
                                  (void)params.SetParam<Platform::UString>(
                                      TQXMEditCtrlIOUnitSignals::ParamStreamSource,
                                      PlatformQt::FromQString(ALSubscription->text()));
                              });
        };
    }
    FUpdating = updating;
}

// Offers each level from lowest to highest, both included, with the level as item data. The unit
// supplies the wording if there is one; otherwise the plain number is shown.
void TIOOptionsFrm::FillLevels(QComboBox* combo, std::int32_t lowest, std::int32_t highest)
{
    const QSignalBlocker quiet(combo);
    combo->clear();
    Qvd_ns::TIOChannel* channel = Channel();
    Qvd_ns::TIOUnit* unit =
        channel ? dynamic_cast<Qvd_ns::TIOUnit*>(channel->GetIOUnit()) : nullptr;
    for (std::int32_t level = lowest; level <= highest; ++level)
        combo->addItem(unit ? PlatformQt::ToQString(unit->GetLevelText(channel, level))
                            : QString::number(level),
                       level);
    // The property holds a signed byte in a wider integer, so it is narrowed first: a stored 250
    // becomes -6 and matches that entry. A level outside the range leaves the combo empty.
    combo->setCurrentIndex(combo->findData(
        static_cast<std::int32_t>(static_cast<std::int8_t>(IntProperty(FObject, u"Headroom")))));
}

// The device limit decides how many boxes are filled, and on wizard devices a constant for the
// wizard mode can reduce how many are visible. Without that constant the device limit serves for
// both.
void TIOOptionsFrm::FillMuteLogics()
{
    std::uint32_t shown = FMaxMuteLogics;
    if (FDevice && FDevice->GetWizType() != 0) {
        Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
        const Platform::UString name =
            Platform::Format(WizardMuteLogicsConst, IntProperty(FDevice->AsQVO(), u"WizMode"));
        const Bo_ns::TResourceValue value =
            database ? database->GetConstByName(name) : Bo_ns::TResourceValue{};
        // An undefined constant leaves the device limit in force, whereas a defined 0 hides all
        // boxes.
        if (value.Value != Bo_ns::VALUE_UNDEFINED)
            shown = static_cast<std::uint32_t>(std::max(value.Value, 0));
    }
    // Stays false without a channel, so that the boxes are then disabled.
    bool editable = false;
    Qvd_ns::TIOChannel* channel = Channel();
    const std::uint8_t bits = channel ? channel->GetMuteLogics(editable) : 0;
    const std::array<TMuteLogicBox, 5> boxes =
        MuteLogicBoxes(FMaxMuteLogics, shown, bits, editable);
    Qvd_ns::IAudio* audio = AudioOf(FDevice);
    Bo_ns::TBOBaseVector* logics = audio ? VectorOf(audio->GetMuteLogics()) : nullptr;
    const auto visible = std::count_if(boxes.begin(), boxes.end(),
                                       [](const TMuteLogicBox& box) { return box.Visible; });
    // Two visible boxes, for example, need 2 * 20 + 6 = 46.
    IOP_MuteLogic->resize(PanelWidth, static_cast<int>(visible) * MuteBoxStep + 6);
    for (std::size_t i = 0; i < ML.size(); ++i) {
        QCheckBox* box = ML[i];
        const QSignalBlocker quiet(box);
        // Boxes beyond the device limit have no mute logic behind them; their old text and tag are
        // left as they are, because they cannot be clicked.
        if (i >= FMaxMuteLogics) {
            box->setEnabled(false);
            box->hide();
            continue;
        }
        // The device can hold fewer mute logics than its limit allows; such a box gets an empty
        // caption.
        auto* logic = logics && i < logics->Size() ? dynamic_cast<Qvd_ns::IQVObject*>(
                          logics->GetByIndex(static_cast<std::uint32_t>(i)))
                                                   : nullptr;
        box->setText(logic ? PlatformQt::ToQString(logic->AsEditObject()->GetLabel()) : QString());
        // The zero-based number that ML1Click sends with the action.
        box->setProperty("Tag", static_cast<int>(i));
        box->setEnabled(boxes[i].Enabled);
        box->setVisible(boxes[i].Visible);
        box->setChecked(boxes[i].Checked);
    }
}

// Shows one source row for mono and two for stereo, and resizes the panel to match.
void TIOOptionsFrm::FillSources()
{
    Qvd_ns::TIOChannel* channel = Channel();
    const bool stereo = channel && channel->GetFormat() == StereoFormat;
    IOP_Source->resize(PanelWidth, stereo ? StereoSourceHeight : MonoSourceHeight);
    Label5->setText(stereo ? QStringLiteral("Left Source") : QStringLiteral("Source"));
    Qvd_ns::IAudio* audio = AudioOf(FDevice);
    for (std::uint32_t side = 0; side < 2; ++side) {
        Qxmaudiofrm::TQXMAudioLink* link = side == 0 ? ASourceL : ASourceR;
        Qvd_ns::TOutputRouting* routing = channel ? channel->GetOutputRouting(side, -1) : nullptr;
        // A side without its own routing shows the source of the device's default routing.
        if (!routing && audio)
            routing =
                dynamic_cast<Qvd_ns::TOutputRouting*>(audio->GetOutputRouting(DefaultRoutingKey));
        const bool used = side == 0 || stereo;
        link->setVisible(used);
        (side == 0 ? Button1 : Button3)->setVisible(used);
        if (side == 1)
            Label14->setVisible(used);
        // The unused right link is emptied, so that it does not keep the source of a channel shown
        // earlier.
        link->SetAudioID(used && routing ? routing->GetSource() : nullptr);
    }
}

void TIOOptionsFrm::FillFaderChannel()
{
    Qvd_ns::IAudio* audio = AudioOf(FDevice);
    Bo_ns::TBOBaseVector* channels = audio ? VectorOf(audio->GetFaderChs()) : nullptr;
    const std::uint32_t used = channels ? channels->Size() : 0;
    const QSignalBlocker quiet(ckbAddInputPool);
    ckbAddInputPool->setChecked(FFaderCh != nullptr);
    // With a fader channel the box stays enabled so that it can be removed. Without one, there
    // must be room: at 8 used of 8 it is disabled, at 7 it can be checked.
    ckbAddInputPool->setEnabled(FFaderCh != nullptr || FMaxFaderChs > used);
    // The editors can be used only with a fader channel to edit and while its controller is in
    // edit mode.
    PanelFaderCh->setEnabled(FFaderCh != nullptr
                             && FFaderChs->GetControllerMode()
                                    == Qxm_ctrls::TQXMControllerMode::cmEdit);
}

// A box is checked when the list at its tag's index contains the channel's first audio ID. A
// missing list or channel leaves it unchecked.
void TIOOptionsFrm::FillSelectorLists()
{
    Qvd_ns::IAudio* audio = AudioOf(FDevice);
    Bo_ns::TBOBaseVector* lists = audio ? VectorOf(audio->GetSelSourceLists()) : nullptr;
    Qvd_ns::TIOChannel* channel = Channel();
    for (QCheckBox* box : {ckbAddToSelectorList1, ckbAddToSelectorList2}) {
        const auto index = static_cast<std::uint32_t>(box->property("Tag").toInt());
        auto* list = lists && index < lists->Size()
                         ? dynamic_cast<Qvd_ns::ISelSourceList*>(lists->GetByIndex(index))
                         : nullptr;
        const QSignalBlocker quiet(box);
        box->setChecked(list && channel && list->FindSource(channel->GetAudioID(0)));
    }
}

// Fits the panel to the editors: a content height of 100 gives 100 + 2 + 18 + 10 = 130, where 18
// is the checkbox.
void TIOOptionsFrm::FaderEditorsResized()
{
    const int editors = std::max(FEditors->GetContentHeight(), 0);
    PanelFaderCh->resize(PanelWidth, editors);
    if (QWidget* host = FEditors->GetHostControl())
        host->resize(PanelWidth, editors);
    const int height = editors + BevelHeight + ckbAddInputPool->height() + 10;
    // Stops here when nothing changed; restacking on each editor update could otherwise trigger
    // further updates.
    if (height == IOP_FaderChannel->height())
        return;
    IOP_FaderChannel->resize(PanelWidth, height);
    // A rebuild in progress stacks the panels when its editors have settled; the editors'
    // own update never runs into a rebuild of the panel list.
    if (FRebuilding || IsLayingOut()) {
        FRestack = true;
        return;
    }
    LayoutPanels();
}

bool TIOOptionsFrm::HasObjectAndMaster() const
{
    return FObject && FMaster;
}

// Writes through the signals controller when onMaster is set and through the frame's own
// controller otherwise. Even for the master, the own controller must have a selection, because
// that is the signal the user sees.
void TIOOptionsFrm::ChangeProperty(const char16_t* property, std::int32_t value, bool onMaster)
{
    Qxm_ctrls::TQXMEditControllerBase* controller = onMaster ? FMaster : FController.get();
    if (!controller || !FController->GetFirstSelected() || FUpdating)
        return;
    (void)Qxm_ctrls::ECChangeProperty<std::int32_t>(controller, value, property);
}

void TIOOptionsFrm::ChangeBool(const char16_t* property, bool value)
{
    if (!FController->GetFirstSelected() || FUpdating)
        return;
    (void)Qxm_ctrls::ECChangeProperty<bool>(FController.get(), value, property);
}

// Index -1 carries no data and would be written as 0, so it is ignored.
void TIOOptionsFrm::ComboChanged(QComboBox* combo, const char16_t* property, bool onMaster)
{
    if (combo->currentIndex() < 0)
        return;
    ChangeProperty(property, combo->currentData().toInt(), onMaster);
}

// The common path for signal actions: create the parameters, let the caller fill them, perform the
// action, restore the selection and refresh the pane. The fill function runs before this method
// returns, so it may refer to the caller's locals.
bool TIOOptionsFrm::RunOnMaster(std::int32_t actionID,
                                const std::function<void(Qxm_ctrls::TQXMEditCtrlDragObject&)>& fill)
{
    if (!HasObjectAndMaster())
        return false;
    Qxm_ctrls::TQXMEditCtrlDragObject* params =
        FMaster->CreateActionParams(actionID, Platform::Ui::TControlHandle(), true, true);
    if (!params)
        return false;
    fill(*params);
    // Taken before the action, because the selected element may be gone afterwards while its row
    // number still points to the signal.
    const std::int32_t row = FMaster->IndexOfElement(FMaster->GetFirstSelected());
    const bool done = FMaster->PerformAction(actionID, params);
    // Some of the signals' actions rebuild their rows and drop the selection: the signal
    // shown here stays selected, so that its options stay in view.
    if (row >= 0 && FMaster->GetSelectedCount() == 0)
        (void)FMaster->SelectIndex(row);
    // Runs after a refused action too, so that a control the user has already changed goes back to
    // the real value.
    UpdateOptions(true);
    return done;
}

void TIOOptionsFrm::cbFormatSelect()
{
    Qvd_ns::TIOChannel* channel = Channel();
    if (FUpdating || !channel)
        return;
    const bool stereo = cbFormat->currentIndex() == 1;
    // Choosing the format that is already set would otherwise run an action for nothing.
    if (stereo == (channel->GetFormat() == StereoFormat))
        return;
    (void)RunOnMaster(TQXMEditCtrlIOUnitSignals::ChangeStereoAction,
                      [stereo](Qxm_ctrls::TQXMEditCtrlDragObject& params) {
                          (void)params.SetParam<bool>(TQXMEditCtrlIOUnitSignals::ParamStereoOn,
                                                      stereo);
                      });
}

// Shared by the five mute boxes. Qt has already toggled the box when clicked arrives, so isChecked
// gives the wanted state.
void TIOOptionsFrm::ML1Click(QCheckBox* sender)
{
    if (FUpdating || !sender)
        return;
    const auto number = static_cast<std::uint32_t>(sender->property("Tag").toInt());
    const bool on = sender->isChecked();
    (void)RunOnMaster(TQXMEditCtrlIOUnitSignals::SetMuteLogicsAction,
                      [number, on](Qxm_ctrls::TQXMEditCtrlDragObject& params) {
                          (void)params.SetParam<std::uint32_t>(
                              TQXMEditCtrlIOUnitSignals::ParamMuteLogic, number);
                          (void)params.SetParam<bool>(TQXMEditCtrlIOUnitSignals::ParamMuteOn, on);
                      });
}

void TIOOptionsFrm::SetAudioSource(Qxmaudiofrm::TQXMAudioLink* link, bool right)
{
    if (FUpdating || !Channel() || !FMaster)
        return;
    // A pending ID takes precedence over the one the link already shows.
    Qvd_ns::IAudioID* id = link->PendingID() ? link->PendingID() : link->GetAudioID();
    auto* source = dynamic_cast<Bo_ns::IQXMEditObject*>(id);
    // Stands in when the link has no ID, so that clearing the link becomes an assignment of an
    // empty source. It has to outlive RunOnMaster, since the parameters are given its address.
    Qvd_ns::TAudioID empty(nullptr, 0u);
    (void)RunOnMaster(
        TQXMEditCtrlIOUnitSignals::SetAudioSourceAction,
        [&](Qxm_ctrls::TQXMEditCtrlDragObject& params) {
            (void)params.SetParam<bool>(TQXMEditCtrlIOUnitSignals::ParamRightSource, right);
            (void)params.SetParam<bool>(TQXMEditCtrlIOUnitSignals::ParamLeftSource, !right);
            // Removes any sources the parameters were created with, so that the chosen one is the
            // only source.
            params.ClearSrcObjects();
            params.AddSrcObject(source ? source : &empty, false);
        });
}

void TIOOptionsFrm::ASourceLIDChange()
{
    SetAudioSource(ASourceL, false);
}

void TIOOptionsFrm::ASourceRIDChange()
{
    SetAudioSource(ASourceR, true);
}

// Aims the shared audio picker at the given link, with the link's current ID as the starting
// point. Without a picker the tool window is not opened either.
void TIOOptionsFrm::ShowAudioPicker(Qxmaudiofrm::TQXMAudioLink* link)
{
    if (!Channel() || !FMaster || !FDevice)
        return;
    Qxmaudiofrm::TQXMAudioFrm* audio = SourcePickers().Audio;
    if (!audio)
        return;
    (void)audio->SetupForDevice(
        FDevice, Qvlogic_ns::TPickerTarget{PlatformQt::ToControlHandle(link)}, link->GetAudioID());
    ShowToolWindow(u"TQXMAudioSources");
}

void TIOOptionsFrm::Button1Click()
{
    ShowAudioPicker(ASourceL);
}

void TIOOptionsFrm::Button3Click()
{
    ShowAudioPicker(ASourceR);
}

// Uses the same picker as the sources; the stream is then set by the link's text callback instead
// of an ID callback.
void TIOOptionsFrm::Button4Click()
{
    ShowAudioPicker(ALSubscription);
}

// Writes the source property directly on the master, without RunOnMaster, so no forced refresh
// follows from here. When the link holds no ID, null is written.
void TIOOptionsFrm::GPOSourceIDChange()
{
    if (FUpdating || !FLogic || !FMaster)
        return;
    auto* id = dynamic_cast<Bo_ns::IQXMClass*>(GPOSource->PendingID() ? GPOSource->PendingID()
                                                                      : GPOSource->GetLogicID());
    (void)Qxm_ctrls::ECChangeProperty<Bo_ns::IQXMClass*>(FMaster, id, u"Source");
}

void TIOOptionsFrm::Button2Click()
{
    if (!FLogic || !FMaster || !FDevice)
        return;
    if (Qxmlogicfrm::TQXMLogicFrame* logic = SourcePickers().Logic) {
        (void)logic->SetupForDevice(
            FDevice, Qvlogic_ns::TPickerTarget{PlatformQt::ToControlHandle(GPOSource)},
            GPOSource->GetLogicID());
        ShowToolWindow(u"TQXMLogicSources");
    }
}

// Written through the master, while the other simple combos use the frame's own controller.
void TIOOptionsFrm::cbSrcSelect()
{
    ComboChanged(cbSrc, u"SRC", true);
}

// The converter is set for the signal's channel group on the unit, not for this one channel, and
// any nonzero choice counts as on.
void TIOOptionsFrm::cbSDISrcSelect()
{
    if (FUpdating || !FUnitCtrl->GetSelectedIOUnit() || cbSDISrc->currentIndex() < 0)
        return;
    (void)FUnitCtrl->SetAsSource(static_cast<std::uint32_t>(IntProperty(FObject, u"ChGroup")),
                                 cbSDISrc->currentData().toInt() != 0);
}

// Applies to the channel group as well, again through the unit controller.
void TIOOptionsFrm::cbSDIAudiogroupSelect()
{
    if (FUpdating || !FUnitCtrl->GetSelectedIOUnit() || cbSDIAudiogroup->currentIndex() < 0)
        return;
    (void)FUnitCtrl->SetAudioGroup(
        static_cast<std::uint32_t>(IntProperty(FObject, u"ChGroup")),
        static_cast<std::uint16_t>(cbSDIAudiogroup->currentData().toInt()));
}

void TIOOptionsFrm::cbDigiModeSelect()
{
    ComboChanged(cbDigiMode, u"AES");
}

void TIOOptionsFrm::cbDigiOutModeSelect()
{
    ComboChanged(cbDigiOutMode, u"OutputMode");
}

void TIOOptionsFrm::cbDitherSelect()
{
    ComboChanged(cbDither, u"Dither");
}

void TIOOptionsFrm::cbGPISelect()
{
    ComboChanged(cbGPI, u"PullUp");
}

void TIOOptionsFrm::cbHeadroomSelect()
{
    ComboChanged(cbHeadroom, u"Headroom");
}

// Input levels pass through Headroom250Value before they are written, because the list can contain
// levels that exceed the unit's maximum. Output levels are written as chosen.
void TIOOptionsFrm::cbHeadroom250Select()
{
    if (cbHeadroom250->currentIndex() < 0)
        return;
    std::int32_t value = cbHeadroom250->currentData().toInt();
    if (!IsOutput())
        value = Headroom250Value(value, MaxDbu(), MaxLevelIn());
    ChangeProperty(u"Headroom", value, false);
}

void TIOOptionsFrm::ckDirectACIClick()
{
    ChangeBool(u"DirectACI", ckDirectACI->isChecked());
}

void TIOOptionsFrm::cb8157_48VClick()
{
    ChangeBool(u"P48V", cb8157_48V->isChecked());
}

void TIOOptionsFrm::cbChFixedClick()
{
    ChangeBool(u"FixedCh", cbChFixed->isChecked());
}

// Adds or deletes the fader channel of the shown signal. The add leaves source and label to the
// action handler set in the constructor, and the delete acts on the fader channel that
// FindFaderChannel selected.
void TIOOptionsFrm::ckbAddInputPoolClick()
{
    // A click that arrives while the controller is still busy must not start a second action.
    if (FUpdating || FFaderChs->IsActionRunning(0))
        return;
    if (ckbAddInputPool->isChecked()) {
        if (FChannel && FFaderChs->GetContext())
            (void)FFaderChs->PerformAction(Qxm_ctrls::ecaAdd, nullptr);
    } else if (FFaderChs->GetContext()) {
        (void)FFaderChs->PerformAction(Qxm_ctrls::ecaDelete, nullptr);
    }
    // Reads the fader channel afresh whatever the outcome, so that the checkbox shows the real
    // state after a refused add or a deletion that only emptied the channel. Resetting the flag to
    // false is enough because the method returns early when it is already set.
    FUpdating = true;
    FindFaderChannel();
    FillFaderChannel();
    FUpdating = false;
}

void TIOOptionsFrm::ckbAddToSelectorList1Click(QCheckBox* sender)
{
    Qvd_ns::TIOChannel* channel = Channel();
    Qvd_ns::IAudio* audio = AudioOf(FDevice);
    Bo_ns::TBOBaseVector* lists = audio ? VectorOf(audio->GetSelSourceLists()) : nullptr;
    if (FUpdating || !sender || !channel || !lists)
        return;
    const auto index = static_cast<std::uint32_t>(sender->property("Tag").toInt());
    auto* list = index < lists->Size()
                     ? dynamic_cast<Qvd_ns::ISelSourceList*>(lists->GetByIndex(index))
                     : nullptr;
    Bo_ns::TBOBaseVector* sources = list ? VectorOf(list->GetSources()) : nullptr;
    if (!sources)
        return;
    const Qvd_ns::TAudioID signal = channel->GetAudioID(0);
    const bool add = sender->isChecked();
    // Nothing is done if the list already matches the box, which avoids duplicate entries and
    // empty undo steps.
    if (add == (list->FindSource(signal) != nullptr))
        return;
    // The list's entries change as one step the user can take back.
    Bo_ns::IUndoManager* undo = list->GetSources()->GetUndoManager();
    // The list has to be saved inside the operation and before it changes, so that undo can bring
    // back the old entries. Without an undo manager the change is still made.
    if (undo) {
        undo->BeginEditOperation();
        undo->SaveObject(sources, add ? u"Add" : u"Delete", u"Source",
                         FObject->AsEditObject()->GetLabel());
    }
    if (add)
        audio->AddAudioIDToSelectorSourceList(signal, index);
    else
        audio->RemoveAudioIDFromSelectorSourceList(signal, index);
    if (undo)
        undo->EndEditOperation(add ? SelectorAddText : SelectorRemoveText);
}

// Pairs the frame's class name with the function that creates it; the constructor passes the same
// object to the base class.
const Qvd_ns::TQVFrameClass FrameClass_TIOOptionsFrm{u"TIOOptionsFrm",
                                                     &CreateFrameOf<TIOOptionsFrm>};

}  // namespace Quorvel_ns
