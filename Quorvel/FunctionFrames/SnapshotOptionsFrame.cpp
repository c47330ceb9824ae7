/*
 * Shows a virtual mixer's snapshot settings and writes the user's changes back through
 * FController. Tables tie the boxes and buttons to their fields and captions. Construction puts a
 * box's property name in its tooltip and a button's load mode in its "Tag", and both reading and
 * writing take them from there. Refresh carries stored values to the controls with FRefreshing
 * set, and the click and group handlers carry them back. CreateControls has to run before
 * ApplyDesign, and ApplyDesign before the rest of the constructor, which overrides part of it.
 */
#include "SnapshotOptionsFrame.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <Quorvel/FunctionFrames/FunctionFrameKit.h>

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include <cstdint>

namespace Quorvel_ns {

namespace {

constexpr char16_t LoadModeProperty[] = u"ssopLoadMode";
constexpr char16_t GroupProperty[] = u"SnapshotGroup";
// The dynamic Qt property that holds a button's load mode; it is set as an int and read back with
// toInt.
constexpr char TagProperty[] = "Tag";
// The key code that SnapshotGIDEditKeyPress accepts; eventFilter maps both of Qt's Enter keys to
// it.
constexpr int EnterKey = 13;
constexpr int NoteIconSize = 16;

// One content box as data. Box is a pointer to member, so a single loop can create the widgets and
// store them in their public fields through this->*row.Box.
struct TBoxRow
{
    QCheckBox* TSnapshotOptionsFrm::*Box;
    const char* Name;
    const char* Caption;
    const char16_t* Property;
};

// The order is that of FBoxes and of the grid: these 13 rows take FBoxes 0 to 12. A new row also
// needs a larger FBoxes, because its size of 15 just covers both tables.
constexpr TBoxRow MixerBoxes[] = {
    {&TSnapshotOptionsFrm::cbChannelParamMixer, "cbChannelParamMixer", "Channel Parameter",
     u"ssopChParamMixer"},
    {&TSnapshotOptionsFrm::cbChannelAssignMixer, "cbChannelAssignMixer", "Channel Assignment",
     u"ssopChAssignMixer"},
    {&TSnapshotOptionsFrm::cbBusRouteMixer, "cbBusRouteMixer", "Bus Routing", u"ssopBusRouteMixer"},
    {&TSnapshotOptionsFrm::cbFaderValuesMixer, "cbFaderValuesMixer", "Fader Values",
     u"ssopFaderValuesMixer"},
    {&TSnapshotOptionsFrm::cbSelectorsMixer, "cbSelectorsMixer", "Selectors",
     u"ssopSelectorsMixer"},
    {&TSnapshotOptionsFrm::cbFixedProcMixer, "cbFixedProcMixer", "Fixed Processing",
     u"ssopFixedProcMixer"},
    {&TSnapshotOptionsFrm::cbPFLOptionsMixer, "cbPFLOptionsMixer", "PFL Options",
     u"ssopPFLOptionsMixer"},
    {&TSnapshotOptionsFrm::cbChVMAssignment, "cbChVMAssignment", "Channel Voice/Music assignment",
     u"ssopVoiceMusicAssign"},
    {&TSnapshotOptionsFrm::cbChannelNames, "cbChannelNames", "Channel Names", u"ssopChannelName"},
    {&TSnapshotOptionsFrm::cbVCAAssignment, "cbVCAAssignment", "VCA Assignment",
     u"ssopVCAAssignment"},
    {&TSnapshotOptionsFrm::cbSoftPot, "cbSoftPot", "Soft. Potentiometer", u"ssopSoftPot"},
    {&TSnapshotOptionsFrm::cbSnapshotLogic, "cbSnapshotLogic", "Snapshot Logics",
     u"ssopSnapshotLogic"},
    {&TSnapshotOptionsFrm::cbCombinedLogic, "cbCombinedLogic", "Combined Logics",
     u"ssopCombinedLogic"},
};

// These two rows follow in FBoxes at 13 and 14, since CreateControls carries the same index on.
constexpr TBoxRow ChannelBoxes[] = {
    {&TSnapshotOptionsFrm::cbChannelParamCh, "cbChannelParamCh", "Channel Parameter",
     u"ssopChParamCh"},
    {&TSnapshotOptionsFrm::cbBusRouteCh, "cbBusRouteCh", "Bus Routing", u"ssopBusRouteCh"},
};

// One load-mode button. Its value is not a field here but follows from the row's position in the
// table.
struct TModeRow
{
    QRadioButton* TSnapshotOptionsFrm::*Button;
    const char* Name;
    const char* Caption;
};

// In the order of their values 0 to 3.
constexpr TModeRow ModeButtons[] = {
    {&TSnapshotOptionsFrm::rbSSOverwrite, "rbSSOverwrite", "Overwrite current settings"},
    {&TSnapshotOptionsFrm::rbSSAckEach, "rbSSAckEach", "Acknowledge each Channel"},
    {&TSnapshotOptionsFrm::rbSSAckOnce, "rbSSAckOnce", "Acknowledge Once"},
    {&TSnapshotOptionsFrm::rbSSIgnoreOpenCh, "rbSSIgnoreOpenCh", "Ignore open channels"},
};

// The tags the form was drawn with; the frame replaces them by the values.
constexpr int DesignedTags[] = {0, 1, 1, 3};

// The boxes of the contents the mixers of this family cannot store yet.
constexpr QCheckBox* TSnapshotOptionsFrm::*DesignedDisabled[] = {
    &TSnapshotOptionsFrm::cbBusRouteMixer,  &TSnapshotOptionsFrm::cbFaderValuesMixer,
    &TSnapshotOptionsFrm::cbFixedProcMixer, &TSnapshotOptionsFrm::cbPFLOptionsMixer,
    &TSnapshotOptionsFrm::cbSnapshotLogic,  &TSnapshotOptionsFrm::cbBusRouteCh,
};

// Creates a box that has no property yet; the constructor sets the tooltip that names it before it
// connects the click.
QCheckBox* MakeBox(QWidget* parent, const TBoxRow& row)
{
    auto* box = new QCheckBox(QString::fromLatin1(row.Caption), parent);
    box->setObjectName(QString::fromLatin1(row.Name));
    // The form's boxes are drawn checked; construction decides which stay so.
    box->setChecked(true);
    return box;
}

// The tooltip doubles as the property name for Refresh and cbClick. Giving a box a readable
// tooltip instead would make both of them address a different property.
Platform::UString HintOf(const QCheckBox* box)
{
    return PlatformQt::FromQString(box->toolTip());
}

}  // namespace

TSnapshotOptionsFrm::TSnapshotOptionsFrm(QWidget* owner)
    : TBaseFrame(owner, FrameClass_TSnapshotOptionsFrm)
    , FController(&GetContainer(), nullptr)
{
    setObjectName(QStringLiteral("SnapshotOptionsFrm"));
    CreateControls();
    ApplyDesign();
    EditTreeVirtualMixer(FController);
    // Set once the controls exist, because Refresh uses them without checking for null.
    FController.SetOnMultiSelect([this](Qxm_ctrls::TQXMEditControllerBase*,
                                        Bo_ns::TObjectsList& selection) { Refresh(selection); });
    FController.SetNotifyAppOnFocus(true);

    // Construction as the page wants it over the form's design.
    cbBusRouteMixer->setEnabled(true);
    cbBusRouteCh->setEnabled(true);
    // ApplyDesign disabled six boxes, and the two bus routing boxes have just been enabled again.
    // The fader, fixed processing, PFL and snapshot logic boxes stay disabled, so Refresh shows
    // them unchecked whatever is stored.
    for (QCheckBox* box :
         {cbFaderValuesMixer, cbFixedProcMixer, cbPFLOptionsMixer, cbBusRouteCh, cbSnapshotLogic})
        box->setChecked(false);
    cbCombinedLogic->setVisible(true);
    for (const TBoxRow& row : MixerBoxes)
        (this->*row.Box)->setToolTip(PlatformQt::ToQString(row.Property));
    for (const TBoxRow& row : ChannelBoxes)
        (this->*row.Box)->setToolTip(PlatformQt::ToQString(row.Property));
    // Replaces the designed tags 0, 1, 1, 3 by 0 to 3. With the designed ones a stored 1 would
    // match two buttons and a stored 2 none.
    for (int value = 0; value < 4; ++value)
        FModes[static_cast<std::size_t>(value)]->setProperty(TagProperty, value);

    // Qt emits clicked for a click but not for setChecked, so the values that Refresh shows do not
    // come back through this connection.
    for (QCheckBox* box : FBoxes)
        QObject::connect(box, &QCheckBox::clicked, this, [this, box] { cbClick(box); });
    for (QRadioButton* button : FModes)
        QObject::connect(button, &QRadioButton::clicked, this,
                         [this, button] { SSLoadModeBoxClick(button); });
    // Supplies Enter and the loss of focus for the group edit; both end in WriteGroup.
    SnapshotGIDEdit->installEventFilter(this);
}

TSnapshotOptionsFrm::~TSnapshotOptionsFrm() = default;

// Builds the widgets and fills the public fields, FBoxes and FModes. Property names, final tags
// and signals are left to the constructor, so nothing is written to the mixer while this runs.
void TSnapshotOptionsFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    GrpBMixer = CreateGroup(this, "GrpBMixer", "Mixer Snapshot Options");
    outer->addWidget(GrpBMixer);
    auto* mixer = new QGridLayout(GrpBMixer);

    auto* groupRow = new QHBoxLayout();
    auto* groupLabel = new QLabel(QStringLiteral("Snapshot Group ID"), GrpBMixer);
    SnapshotGIDEdit = new QLineEdit(GrpBMixer);
    SnapshotGIDEdit->setObjectName(QStringLiteral("SnapshotGIDEdit"));
    SnapshotGIDEdit->setMaxLength(GroupIDLength);
    groupLabel->setBuddy(SnapshotGIDEdit);
    groupRow->addWidget(groupLabel);
    groupRow->addWidget(SnapshotGIDEdit, 1);

    SSLoadModeBox = CreateGroup(GrpBMixer, "SSLoadModeBox", "When loading snapshot...");
    auto* modes = new QVBoxLayout(SSLoadModeBox);
    // Table row, load mode and index in FModes are the same number, which is what makes
    // LoadModeButtons ordered by value.
    for (std::size_t value = 0; value < 4; ++value) {
        const TModeRow& row = ModeButtons[value];
        auto* button = new QRadioButton(QString::fromLatin1(row.Caption), SSLoadModeBox);
        button->setObjectName(QString::fromLatin1(row.Name));
        this->*row.Button = button;
        FModes[value] = button;
        modes->addWidget(button);
    }
    modes->addStretch(1);

    GrpBMixerContent = CreateGroup(GrpBMixer, "GrpBMixerContent", "Snapshot content");
    auto* content = new QGridLayout(GrpBMixerContent);
    std::size_t index = 0;
    constexpr int Rows = 7;
    for (const TBoxRow& row : MixerBoxes) {
        QCheckBox* box = MakeBox(GrpBMixerContent, row);
        this->*row.Box = box;
        // Fills the grid column by column: box 6 lands in row 6 of column 0, box 7 in row 0 of
        // column 1 and box 12 in row 5 of column 1.
        content->addWidget(box, static_cast<int>(index) % Rows, static_cast<int>(index) / Rows);
        FBoxes[index++] = box;
    }

    auto* note = new QHBoxLayout();
    auto* icon = new QLabel(GrpBMixer);
    icon->setObjectName(QStringLiteral("NoteImage"));
    icon->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(NoteIconSize, NoteIconSize));
    NoteLabel = new QLabel(QStringLiteral("You need to update or recreate your existing mixer "
                                          "snapshots after changing the mixer name!"),
                           GrpBMixer);
    NoteLabel->setObjectName(QStringLiteral("NoteLabel"));
    NoteLabel->setWordWrap(true);
    note->addWidget(icon, 0, Qt::AlignTop);
    note->addWidget(NoteLabel, 1);

    mixer->addLayout(groupRow, 0, 0);
    mixer->addWidget(SSLoadModeBox, 1, 0);
    // Spans rows 0 and 1, so the content stands beside both the group ID and the load modes; the
    // note below spans both columns.
    mixer->addWidget(GrpBMixerContent, 0, 1, 2, 1);
    mixer->addLayout(note, 2, 0, 1, 2);
    mixer->setColumnStretch(1, 1);

    GrpBChannel = CreateGroup(this, "GrpBChannel", "Channel Snapshot Options");
    outer->addWidget(GrpBChannel);
    auto* channel = new QVBoxLayout(GrpBChannel);
    auto* channelContent = CreateGroup(GrpBChannel, "GrpBChannelContent", "Snapshot content");
    channel->addWidget(channelContent);
    auto* channelBoxes = new QHBoxLayout(channelContent);
    for (const TBoxRow& row : ChannelBoxes) {
        QCheckBox* box = MakeBox(channelContent, row);
        this->*row.Box = box;
        channelBoxes->addWidget(box);
        FBoxes[index++] = box;
    }
    channelBoxes->addStretch(1);
    outer->addStretch(1);
}

// Puts the drawn state of the form on the finished controls. It goes through FModes and the box
// fields, which are null before CreateControls.
void TSnapshotOptionsFrm::ApplyDesign()
{
    for (std::size_t value = 0; value < 4; ++value)
        FModes[value]->setProperty(TagProperty, DesignedTags[value]);
    for (QCheckBox* TSnapshotOptionsFrm::*box : DesignedDisabled)
        (this->*box)->setEnabled(false);
    cbCombinedLogic->setVisible(false);
}

void TSnapshotOptionsFrm::Refresh(const Bo_ns::TObjectsList& selection)
{
    FRefreshing = true;
    // The object or its property manager may be null; then the group text is cleared and the boxes
    // and buttons keep what they showed before.
    auto* object = FirstSelectedAs<Qvd_ns::IQVObject>(selection);
    Bo_ns::TQXMPropertyManager* properties = object ? object->AsPropertyManager() : nullptr;
    SnapshotGIDEdit->setText(
        properties ? PlatformQt::ToQString(properties->GetPropertyText(GroupProperty, nullptr, u""))
                   : QString());
    if (properties) {
        // A disabled box shows unchecked even if its property is set. For an enabled box any
        // non-zero byte counts as set.
        for (QCheckBox* box : FBoxes)
            box->setChecked(box->isEnabled()
                            && properties->GetPropValue<std::uint8_t>(HintOf(box), false) != 0);
        // Compared with the tags as a plain number: a stored 2 checks rbSSAckOnce, a stored 7
        // matches no button.
        const int mode = properties->GetPropValue<std::uint8_t>(LoadModeProperty, false);
        // A value outside the four checks none, which an exclusive group would not allow.
        for (QRadioButton* button : FModes)
            button->setAutoExclusive(false);
        for (QRadioButton* button : FModes)
            button->setChecked(button->property(TagProperty).toInt() == mode);
        // Exclusivity comes back after the last setChecked, so that a user's click clears the
        // previous button again.
        for (QRadioButton* button : FModes)
            button->setAutoExclusive(true);
    }
    FRefreshing = false;
}

// One handler serves all the content boxes: the box brings its property name in the tooltip, and
// Qt has already toggled isChecked when the click arrives.
void TSnapshotOptionsFrm::cbClick(QCheckBox* box)
{
    if (FRefreshing)
        return;
    (void)Qxm_ctrls::ECChangeProperty<bool>(&FController, box->isChecked(), HintOf(box),
                                            PlatformQt::ToControlHandle(box));
}

// Stores the tag, so rbSSIgnoreOpenCh writes 3. The value is written as one byte, the same type
// with which Refresh reads it.
void TSnapshotOptionsFrm::SSLoadModeBoxClick(QRadioButton* button)
{
    if (FRefreshing)
        return;
    (void)Qxm_ctrls::ECChangeProperty<std::uint8_t>(
        &FController, static_cast<std::uint8_t>(button->property(TagProperty).toInt()),
        LoadModeProperty, PlatformQt::ToControlHandle(button));
}

// The common end of the Enter and focus paths. An empty text is written like any other.
void TSnapshotOptionsFrm::WriteGroup()
{
    if (FRefreshing)
        return;
    (void)Qxm_ctrls::ECChangeProperty<Platform::UString>(
        &FController, PlatformQt::FromQString(SnapshotGIDEdit->text()), GroupProperty,
        PlatformQt::ToControlHandle(SnapshotGIDEdit));
}

void TSnapshotOptionsFrm::SnapshotGIDEditExit()
{
    WriteGroup();
}

void TSnapshotOptionsFrm::SnapshotGIDEditKeyPress(int key)
{
    if (key == EnterKey)
        WriteGroup();
}

// Watches the group edit for Enter and for the loss of focus. The return value is left to the base
// class, so acting on a key here does not by itself keep it from the edit.
bool TSnapshotOptionsFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SnapshotGIDEdit) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            // Qt reports the main key as Return and the keypad key as Enter; both become 13.
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                SnapshotGIDEditKeyPress(EnterKey);
        } else if (event->type() == QEvent::FocusOut) {
            SnapshotGIDEditExit();
        }
    }
    return TBaseFrame::eventFilter(watched, event);
}

// Pairs the class name with the function that creates the frame; the constructor passes this same
// object to TBaseFrame.
const Qvd_ns::TQVFrameClass FrameClass_TSnapshotOptionsFrm{u"TSnapshotOptionsFrm",
                                                           &CreateFrameOf<TSnapshotOptionsFrm>};

}  // namespace Quorvel_ns
