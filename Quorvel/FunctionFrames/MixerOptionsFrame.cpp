/*
 * Shows the options of a virtual mixer as check boxes, a logic link and a combo box, and writes
 * each user change to the matching property through FController. One table drives the check boxes:
 * a row's position is the box's place in FBoxes, the number stored on the widget and the key to
 * its property. Data flows in through Refresh when the controller reports a selection, and out
 * through the click and change handlers. FRefreshing separates the two directions, so that
 * displayed values are not written back.
 */
#include "MixerOptionsFrame.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Qt/Editors/GCStrings.h>
#include <Components/QXMObjectEditor/Qt/Editors/GUIListFunctions.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicFrame.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>
#include <Quorvel/Viewers/SourcePickers.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <cstdint>

namespace Quorvel_ns {

namespace {

// These three properties have no row in the box table. ExtendChOn belongs to the logic link and
// ACCSelector to the combo box, while InvertFader is only read, to decide whether the backpress
// box is enabled.
constexpr char16_t OptionsExtendProperty[] = u"ExtendChOn";
constexpr char16_t OptionsSelectorProperty[] = u"ACCSelector";
constexpr char16_t OptionsInvertFaderProperty[] = u"InvertFader";
// Dynamic Qt property that carries a box's table index, so that one click handler can serve all
// boxes.
constexpr char OptionsBoxIndexProperty[] = "qxmBoxIndex";

// Ties a box to its object name, caption and mixer property. Row order is significant:
// CreateControls hands the rows out to the groups in sequence, so a row moved or inserted also
// shifts the boxes after it.
struct TOptionsBoxRow
{
    // A pointer to member lets the creation loop fill the frame's named box fields.
    QCheckBox* TMixerOptionsFrm::*Box;
    const char* Name;
    const char* Caption;
    const char16_t* Property;
};

// The binding table, in its order.
constexpr TOptionsBoxRow OptionsBoxRows[TMixerOptionsFrm::BoxCount] = {
    {&TMixerOptionsFrm::ckbMix, "ckbMix", "Mix", u"PFL1Mix"},
    {&TMixerOptionsFrm::ckbCueReset, "ckbCueReset", "Reset", u"PFL1Reset"},
    {&TMixerOptionsFrm::ckbCueResetChannel, "ckbCueResetChannel", "Reset Channel", u"PFL1ResetCh"},
    {&TMixerOptionsFrm::ckbCueReturn, "ckbCueReturn", "Return", u"PFL1Return"},
    {&TMixerOptionsFrm::ckbAFLFaderOn, "ckbAFLFaderOn", "AFL when Fader On", u"AFL1FaderOn"},
    {&TMixerOptionsFrm::AFL1Box, "AFL1Box", "AFL", u"PFL1_AFL"},
    {&TMixerOptionsFrm::ckbPrepReset, "ckbPrepReset", "On Preparation Reset", u"OptPrepReset"},
    {&TMixerOptionsFrm::PGM2FollowsBox, "PGM2FollowsBox", "PGM2 follows PGM1", u"OptPGM2Follows"},
    {&TMixerOptionsFrm::BlockOffAirOffBox, "BlockOffAirOffBox",
     "\"Fader Start On\" blocks \"Off Air\" switch off", u"FaderStartBlocksOffAirOff"},
    {&TMixerOptionsFrm::BoxOffAirOffFaderDown, "BoxOffAirOffFaderDown",
     "Switching \"Off Air\" off moves Fader to -oo dB", u"OffAirOffMovesFaderDown"},
    {&TMixerOptionsFrm::BoxOffAirIgnoreFS, "BoxOffAirIgnoreFS",
     "Ignore \"Faderstart ON\" when switching \"Off Air\" state", u"OffAirIgnoreFSOn"},
    {&TMixerOptionsFrm::PFL2MixBox, "PFL2MixBox", "Mix", u"PFL2Mix"},
    {&TMixerOptionsFrm::PFL2ResetBox, "PFL2ResetBox", "Reset", u"PFL2Reset"},
    {&TMixerOptionsFrm::PFL2ResetChBox, "PFL2ResetChBox", "Reset Channel", u"PFL2ResetCh"},
    {&TMixerOptionsFrm::PFL2ReturnBox, "PFL2ReturnBox", "Return", u"PFL2Return"},
    {&TMixerOptionsFrm::AFL2Box, "AFL2Box", "AFL", u"PFL2_AFL"},
    {&TMixerOptionsFrm::DJ_PFL, "DJ_PFL", "DJ PFL", u"DJ_PFL"},
    {&TMixerOptionsFrm::BoxSharedChannelsOn, "BoxSharedChannelsOn", "Shared Channels On",
     u"SharedChannels"},
    {&TMixerOptionsFrm::BoxReadyFlash, "BoxReadyFlash", "Flash Channel Name when 'Ready' is 'On'",
     u"FlashOnReady"},
    {&TMixerOptionsFrm::ckEnableBackPress, "ckEnableBackPress", "Enable Backpress function",
     u"EnableBackpress"},
    {&TMixerOptionsFrm::ckEnableZeroDBLatch, "ckEnableZeroDBLatch", "Enable 0 dB Latch",
     u"EnableZerodBLatch"},
};

// A property the mixer lacks counts as off.
bool OptionsBoolOf(Bo_ns::TQXMPropertyManager* properties, const char16_t* name)
{
    // A null manager, a failed lookup and a stored false all give false, so callers need no check
    // of their own.
    Bo_ns::TQXMPropertyData value;
    return properties && properties->GetPropertyValue(name, value) && value.AsBool();
}

}  // namespace

// No range check is made: boxIndex must be below BoxCount.
const char16_t* TMixerOptionsFrm::PropertyOf(std::size_t boxIndex)
{
    return OptionsBoxRows[boxIndex].Property;
}

// The controls must exist before the signals are connected, because FBoxes, ExtendLogic,
// cbSelector and Button1 are null until CreateControls has run. The controller gets no init
// record, as this page has no element list.
TMixerOptionsFrm::TMixerOptionsFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TMixerOptionsFrm)
    , FController(&GetContainer(), nullptr)
{
    setObjectName(QStringLiteral("MixerOptionsFrm"));
    CreateControls();
    EditTreeVirtualMixer(FController);
    FController.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*,
                                        Bo_ns::TObjectsList& selection) { Refresh(selection); });
    FController.SetNotifyAppOnFocus(true);
    // clicked is emitted for a user's click but not for setChecked, so filling the boxes in
    // Refresh does not reach BoxClick.
    for (QCheckBox* box : FBoxes)
        QObject::connect(box, &QCheckBox::clicked, this, [this, box] { BoxClick(box); });
    ExtendLogic->OnIDChange = [this](Qxmlogicfrm::TQXMLogicLink*) { ExtendLogicIDChange(); };
    QObject::connect(cbSelector, &QComboBox::activated, this, [this] { cbSelectorSelect(); });
    QObject::connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

// The callback captures this frame and the controller is destroyed only after this body, so the
// link is cut first.
TMixerOptionsFrm::~TMixerOptionsFrm()
{
    FController.SetOnMultiSelect(nullptr);
}

void TMixerOptionsFrm::CreateControls()
{
    // Eight groups need more height than a mixer page may have: they scroll.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollBox"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the scroll area; otherwise it would keep its own size.
    scroll->setWidgetResizable(true);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("Content"));
    scroll->setWidget(content);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(scroll);
    auto* outer = new QVBoxLayout(content);
    // Takes the group by reference so that the frame's member is set, and returns the empty row
    // layout for the caller to fill.
    const auto row = [content, outer](QGroupBox*& group, const char* name, const char* caption) {
        group = CreateGroup(content, name, caption);
        outer->addWidget(group);
        auto* layout = new QHBoxLayout(group);
        return layout;
    };
    // Shared by all calls of boxes, so each group continues where the last one stopped. The counts
    // 6, 1, 1, 3, 6, 2 and 2 add up to BoxCount, 21; a total below that would leave null entries
    // in FBoxes, and one above would run past the table.
    std::size_t index = 0;
    const auto boxes = [this, &index](QBoxLayout* layout, QGroupBox* group, std::size_t count) {
        for (std::size_t n = 0; n < count; ++n, ++index) {
            const TOptionsBoxRow& r = OptionsBoxRows[index];
            auto* box = new QCheckBox(QString::fromLatin1(r.Caption), group);
            box->setObjectName(QString::fromLatin1(r.Name));
            box->setProperty(OptionsBoxIndexProperty, static_cast<int>(index));
            this->*r.Box = box;
            FBoxes[index] = box;
            layout->addWidget(box);
        }
    };
    QHBoxLayout* pfl1 = row(GroupBox1, "GroupBox1", "PFL1 Options");
    // Takes rows 0 to 5, ckbMix to AFL1Box; the next group starts at row 6, ckbPrepReset.
    boxes(pfl1, GroupBox1, 6);
    pfl1->addStretch(1);
    QHBoxLayout* cleanFeed = row(GroupBox2, "GroupBox2", "Clean Feed Options");
    boxes(cleanFeed, GroupBox2, 1);
    cleanFeed->addStretch(1);
    QHBoxLayout* bus = row(GroupBox3, "GroupBox3", "Bus Options");
    boxes(bus, GroupBox3, 1);
    bus->addStretch(1);

    // The three long captions need a column of their own.
    GroupBox4 = CreateGroup(content, "GroupBox4", "Off Air Options");
    outer->addWidget(GroupBox4);
    boxes(new QVBoxLayout(GroupBox4), GroupBox4, 3);

    QHBoxLayout* pfl2 = row(GroupBox5, "GroupBox5", "PFL2 Options");
    boxes(pfl2, GroupBox5, 6);
    pfl2->addStretch(1);

    GroupBox6 = CreateGroup(content, "GroupBox6", "Channel Options");
    outer->addWidget(GroupBox6);
    auto* channel = new QVBoxLayout(GroupBox6);
    auto* extendRow = new QHBoxLayout();
    extendRow->addWidget(new QLabel(QStringLiteral("Extend Channel On when "), GroupBox6));
    ExtendLogic = new Qxmlogicfrm::TQXMLogicLink(GroupBox6);
    ExtendLogic->setObjectName(QStringLiteral("ExtendLogic"));
    ExtendLogic->setFocusPolicy(Qt::NoFocus);
    ExtendLogic->setPlaceholderText(QStringLiteral("(not assigned)"));
    extendRow->addWidget(ExtendLogic, 1);
    Button1 = new QPushButton(QStringLiteral("Select ..."), GroupBox6);
    Button1->setObjectName(QStringLiteral("Button1"));
    extendRow->addWidget(Button1);
    channel->addLayout(extendRow);
    auto* channelBoxes = new QHBoxLayout();
    // Rows 17 and 18. The link and button above them are no table rows and leave the index alone.
    boxes(channelBoxes, GroupBox6, 2);
    channelBoxes->addStretch(1);
    channel->addLayout(channelBoxes);

    QHBoxLayout* access = row(GroupBox7, "GroupBox7", "Access On Options");
    access->addWidget(new QLabel(QStringLiteral("Follow ACC with selector:"), GroupBox7));
    cbSelector = new QComboBox(GroupBox7);
    cbSelector->setObjectName(QStringLiteral("cbSelector"));
    cbSelector->setMinimumWidth(160);
    access->addWidget(cbSelector);
    access->addStretch(1);

    QHBoxLayout* motor = row(GroupBox8, "GroupBox8", "Motor Fader Options");
    boxes(motor, GroupBox8, 2);
    motor->addStretch(1);
    outer->addStretch(1);
}

// With an empty selection or a first element of another kind, properties is null: every box is
// cleared, the link gets a null ID and the backpress box is disabled.
void TMixerOptionsFrm::Refresh(const Bo_ns::TObjectsList& selection)
{
    // Setting the link below can raise OnIDChange; the flag makes the handlers return at once
    // until all controls are filled.
    FRefreshing = true;
    auto* object = FirstSelectedAs<Qvd_ns::IQVObject>(selection);
    Bo_ns::TQXMPropertyManager* properties = object ? object->AsPropertyManager() : nullptr;
    Qxm_ctrls::FillGC_ComboBox(cbSelector, properties, AppEditorProvider(),
                               OptionsSelectorProperty);
    for (std::size_t index = 0; index < BoxCount; ++index)
        FBoxes[index]->setChecked(OptionsBoolOf(properties, OptionsBoxRows[index].Property));
    ExtendLogic->SetLogicID(
        properties ? properties->GetPropValue<Qvd_ns::TLogicID>(OptionsExtendProperty) : nullptr);
    // Inverted faders lock this box but leave its check mark as read. A mixer without the
    // InvertFader property counts as not inverted, so the box stays enabled.
    ckEnableBackPress->setEnabled(properties
                                  && !OptionsBoolOf(properties, OptionsInvertFaderProperty));
    FRefreshing = false;
}

void TMixerOptionsFrm::BoxClick(QCheckBox* box)
{
    if (FRefreshing)
        return;
    // The click has already toggled the box, so isChecked is the new state. A box numbered 16, for
    // example, writes DJ_PFL. A box without the number would read as 0 and write PFL1Mix, so each
    // box must get its index on creation.
    const auto index = static_cast<std::size_t>(box->property(OptionsBoxIndexProperty).toInt());
    (void)Qxm_ctrls::ECChangeProperty<bool>(&FController, box->isChecked(),
                                            OptionsBoxRows[index].Property,
                                            PlatformQt::ToControlHandle(box));
}

void TMixerOptionsFrm::ExtendLogicIDChange()
{
    if (FRefreshing)
        return;
    // Reads the pending ID, not the one the link shows. If there is none, or it does not offer the
    // class interface, the property keeps its value.
    auto* id = dynamic_cast<Bo_ns::IQXMClass*>(ExtendLogic->PendingID());
    if (!id)
        return;
    (void)Qxm_ctrls::ECChangeProperty<Bo_ns::IQXMClass*>(&FController, id, OptionsExtendProperty,
                                                         PlatformQt::ToControlHandle(ExtendLogic));
}

void TMixerOptionsFrm::cbSelectorSelect()
{
    // An index of -1 means that no entry is current, and GetObject must not be asked for it.
    if (FRefreshing || cbSelector->currentIndex() < 0)
        return;
    Bo_ns::IQXMClass* item =
        Qxm_ctrls::TGCComboStrings(*cbSelector).GetObject(cbSelector->currentIndex());
    // An entry without an object behind it changes nothing, so choosing one does not clear the
    // property.
    if (!item)
        return;
    (void)Qxm_ctrls::ECChangeProperty<Bo_ns::IQXMClass*>(
        &FController, item, OptionsSelectorProperty, PlatformQt::ToControlHandle(cbSelector));
}

// Writes nothing itself: the picker gets the link as its target, and the property is written in
// ExtendLogicIDChange. The first selected object supplies the device, so without a selection, a
// suitable object or a picker the button does nothing.
void TMixerOptionsFrm::Button1Click()
{
    if (FController.GetSelectedCount() == 0)
        return;
    auto* object = dynamic_cast<Qvd_ns::IQVObject*>(FController.GetFirstSelected());
    Qxmlogicfrm::TQXMLogicFrame* picker = SourcePickers().Logic;
    if (!object || !picker)
        return;
    (void)picker->SetupForDevice(
        object->GetDevice(), Qvlogic_ns::TPickerTarget{PlatformQt::ToControlHandle(ExtendLogic)},
        ExtendLogic->GetLogicID());
    picker->ShowHostForm();
}

// The constructor hands this same object to TBaseFrame. The extern declaration in the header gives
// it external linkage; a namespace-level const would otherwise be local to this source.
const Qvd_ns::TQVFrameClass FrameClass_TMixerOptionsFrm{u"TMixerOptionsFrm",
                                                        &CreateFrameOf<TMixerOptionsFrm>};

}  // namespace Quorvel_ns
