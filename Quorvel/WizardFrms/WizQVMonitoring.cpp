/*
 * Builds a scrollable page of talkback links, option boxes and one number field, and ties them to
 * the wizard data by object name. The constructor first fills the button-to-link map, then creates
 * the widgets and places three group boxes by hand, since their parent has no layout. InitFrame
 * later hides the controls the database lists for the wizard mode, adjusts the talkback group's
 * height, places the groups again and loads the values. The names made from OutputRows are the
 * shared key: the map, the pairing of source and condition links and the hiding by mode all look
 * controls up by them. FBusy tells a load of the number field from typing.
 */
#include "WizQVMonitoring.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Qt/Editors/UpDownControl.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioLink.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/ColorValues.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>
#include <QXMQVLogic/Wizard/EditControllerWizard.h>
#include <Quorvel/Frames/FrameClass.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace Quorvel_ns {

namespace {

constexpr char16_t ElementPrefix[] = u"WIZARD_MON";
// The mode number fills the placeholder, so mode 3 reads the terms of
// WIZMODE3_HIDE_MONITOR_CONTROLS.
constexpr char16_t HideControlsKey[] = u"WIZMODE%d_HIDE_MONITOR_CONTROLS";
constexpr char16_t MainOptionsHeightConst[] = u"$WizardType.WIZMODE%d_MainOptions_Height";
constexpr char16_t CueSplitPotValue[] = u"CUESPLIT_POT_VALUE";
// Handed to GetConst as the default; getting it back means the database sets no height and the
// talkback group keeps the one it has.
constexpr std::uint32_t ConstMissing = 0x7FFFFFFA;
constexpr int PageMargin = 4;
constexpr int MainOptionsWidth = 640;
constexpr int OptionsWidth = 470;
constexpr int OptionsHeight = 250;
constexpr int AdditionalHeight = 60;
constexpr int LinkWidth = 118;
constexpr int OptionLinkWidth = 110;
constexpr int ButtonWidth = 22;
constexpr int DimWidth = 36;
constexpr int CaptionWidth = 62;
constexpr int LineWidth = 58;

/// An output of the talkback grid: its element name part, the part its buttons are named
/// by, its caption and the panel it lies in.
struct TOutputRow
{
    // Name starts the names of links and check boxes, ButtonPart those of the picker buttons. The
    // two differ for the monitors: the button btn_MON1_SPK_TB1_Cond serves the link SPK1_COND1.
    const char* Name;
    const char* ButtonPart;
    const char* Caption;
    int Panel;
};

// Panel is an index into PanelNames, and rows that share a panel are stacked there in table order.
constexpr TOutputRow OutputRows[] = {
    {"SPK1", "MON1_SPK", "MON1 SPK", 0}, {"HP1", "MON1_HP", "MON1 HP", 0},
    {"SPK2", "MON2_SPK", "MON2 SPK", 1}, {"HP2", "MON2_HP", "MON2 HP", 1},
    {"TBSPK", "TBSPK", "TB SPK", 2},     {"MON3", "MON3", "MON3", 3},
    {"MON4", "MON4", "MON4", 4},
};

// These names are also what a database term must carry to hide a whole panel; hiding PanelMonitor2
// takes the SPK2 and HP2 rows with it.
constexpr const char* PanelNames[] = {"PanelMonitor1", "PanelMonitor2", "PanelMonitors",
                                      "PanelMonitor3", "Panel2"};

/// The buttons of the monitor options and their links.
constexpr const char* OptionButtonLinks[][2] = {
    {"btn_MON1_SPK_DIM_Cond", "SPK1_DIM"},
    {"btn_MON1_SPK_MUTE_Cond", "SPK1_MUTE"},
    {"btn_MON2_SPK_DIM_Cond", "SPK2_DIM"},
};

// The columns of the talkback grid: caption, line, then per talkback link, button and dims.
constexpr int TalkColumns = 4;
// Talkback 1 fills columns 2 to 5 and talkback 2 columns 6 to 9; column 10 takes the spare width.
constexpr int FirstTalkColumn = 2;

QString Latin(const char* text)
{
    return QString::fromLatin1(text);
}

// Returns the control with its own type, so a new widget can be named and laid out in one
// expression. A null hint leaves the tooltip unset.
template <class T>
T* Named(T* control, const QString& name, const char16_t* hint)
{
    control->setObjectName(name);
    if (hint)
        control->setToolTip(PlatformQt::ToQString(hint));
    return control;
}

// The name must be a key of FButtonLinks, otherwise GetLinkOfButton finds no link for the button.
QPushButton* PickerButton(QWidget* parent, const QString& name, const char16_t* hint)
{
    auto* button = Named(new QPushButton(QStringLiteral("..."), parent), name, hint);
    button->setFixedWidth(ButtonWidth);
    return button;
}

// The header and each panel have a grid of their own, so nothing but equal minimum widths keeps
// their columns in line. A new column must be added here, not in one of the grids.
void SetColumnWidths(QGridLayout& grid)
{
    grid.setColumnMinimumWidth(0, CaptionWidth);
    grid.setColumnMinimumWidth(1, LineWidth);
    for (int talk = 0; talk < 2; ++talk) {
        const int first = FirstTalkColumn + talk * TalkColumns;
        grid.setColumnMinimumWidth(first, LinkWidth);
        grid.setColumnMinimumWidth(first + 1, ButtonWidth);
        grid.setColumnMinimumWidth(first + 2, DimWidth);
        grid.setColumnMinimumWidth(first + 3, DimWidth);
    }
    grid.setColumnStretch(FirstTalkColumn + 2 * TalkColumns, 1);
}

QLabel* Head(QWidget* parent, const char* text)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A link counts as assigned when it holds an ID whose value is not 0. A missing ID, and an edit
// that is neither a logic nor an audio link, count as unassigned.
bool Assigned(const QLineEdit* link)
{
    if (auto* logic = dynamic_cast<const Qxmlogicfrm::TQXMLogicLink*>(link))
        return logic->GetLogicID() && logic->GetLogicID()->GetValue() != 0;
    if (auto* audio = dynamic_cast<const Qxmaudiofrm::TQXMAudioLink*>(link))
        return audio->GetAudioID() && audio->GetAudioID()->GetValue() != 0;
    return false;
}

}  // namespace

TWizQVMonitoringFrm::TWizQVMonitoringFrm(QWidget* owner)
    : TQVWizardBase(owner, FrameClass_TWizQVMonitoringFrm)
{
    setObjectName(QStringLiteral("WizQVMonitoring"));
    // Seven outputs, two talkbacks and two links each give 28 entries; the option buttons add
    // three more.
    for (const TOutputRow& row : OutputRows) {
        for (int talk = 1; talk <= 2; ++talk) {
            FButtonLinks[QString::asprintf("btn_%s_TB%d_Cond", row.ButtonPart, talk)] =
                QString::asprintf("%s_COND%d", row.Name, talk);
            FButtonLinks[QString::asprintf("btn_%s_TB%d_Src", row.ButtonPart, talk)] =
                QString::asprintf("%s_SOURCE%d", row.Name, talk);
        }
    }
    for (const auto& pair : OptionButtonLinks)
        FButtonLinks[Latin(pair[0])] = Latin(pair[1]);
    // CreateControls must run first because it makes FContent, the parent of the groups
    // CreateOptions builds. PlaceGroups needs all three groups and reads the talkback group's
    // geometry, so it comes last.
    CreateControls();
    CreateOptions();
    PanelMainOptions->setGeometry(PageMargin, PageMargin, MainOptionsWidth,
                                  DesignMainOptionsHeight);
    PlaceGroups();
}

TWizQVMonitoringFrm::~TWizQVMonitoringFrm() = default;

void TWizQVMonitoringFrm::CreateControls()
{
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("ScrollBox"));
    scroll->setFrameShape(QFrame::NoFrame);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(scroll);
    FContent = new QWidget;
    FContent->setObjectName(QStringLiteral("MonitoringContent"));
    // The scroll area takes ownership of the content and, not being set to resize it, leaves it at
    // the fixed size PlaceGroups gives it.
    scroll->setWidget(FContent);

    PanelMainOptions = new QGroupBox(QStringLiteral(" Talkback Options "), FContent);
    PanelMainOptions->setObjectName(QStringLiteral("PanelMainOptions"));
    auto* rows = new QVBoxLayout(PanelMainOptions);
    rows->setSpacing(6);

    auto* header = new QWidget(PanelMainOptions);
    header->setObjectName(QStringLiteral("PanelHeads"));
    auto* heads = new QGridLayout(header);
    heads->setContentsMargins(0, 0, 0, 0);
    SetColumnWidths(*heads);
    for (int talk = 0; talk < 2; ++talk) {
        const int first = FirstTalkColumn + talk * TalkColumns;
        auto* title = new QLabel(talk == 0 ? QStringLiteral(" Incoming Talkback 1")
                                           : QStringLiteral(" Incoming Talkback 2"),
                                 header);
        title->setFrameShape(QFrame::StyledPanel);
        heads->addWidget(title, 0, first, 1, TalkColumns);
        heads->addWidget(Head(header, "DIM\nMON1\nSPK"), 1, first + 2);
        heads->addWidget(Head(header, "DIM\nMON2\nSPK"), 1, first + 3);
    }
    rows->addWidget(header);

    QWidget* panels[std::size(PanelNames)] = {};
    QGridLayout* grids[std::size(PanelNames)] = {};
    for (std::size_t index = 0; index < std::size(PanelNames); ++index) {
        panels[index] = new QWidget(PanelMainOptions);
        panels[index]->setObjectName(Latin(PanelNames[index]));
        grids[index] = new QGridLayout(panels[index]);
        grids[index]->setContentsMargins(0, 2, 0, 2);
        grids[index]->setVerticalSpacing(2);
        SetColumnWidths(*grids[index]);
        rows->addWidget(panels[index]);
    }
    rows->addStretch(1);
    PanelMonitor1 = panels[0];
    PanelMonitor2 = panels[1];
    PanelMonitors = panels[2];
    PanelMonitor3 = panels[3];
    Panel2 = panels[4];

    // Next free grid row per panel. Each output uses two, condition above source: in
    // PanelMonitor1, SPK1 gets rows 0 and 1 and HP1 rows 2 and 3.
    int nextRow[std::size(PanelNames)] = {};
    for (const TOutputRow& output : OutputRows) {
        QWidget* panel = panels[output.Panel];
        QGridLayout* grid = grids[output.Panel];
        const int top = nextRow[output.Panel];
        nextRow[output.Panel] += 2;
        grid->addWidget(new QLabel(Latin(output.Caption), panel), top, 0, 2, 1);
        grid->addWidget(new QLabel(QStringLiteral("Condition"), panel), top, 1);
        grid->addWidget(new QLabel(QStringLiteral("Source"), panel), top + 1, 1);
        for (int talk = 1; talk <= 2; ++talk) {
            const int first = FirstTalkColumn + (talk - 1) * TalkColumns;
            // PartnerOf takes these names apart, so the pattern of output, underscore, COND or
            // SOURCE and talkback digit must hold for both links of a pair.
            auto* condition =
                Named(new Qxmlogicfrm::TQXMLogicLink(panel),
                      QString::asprintf("%s_COND%d", output.Name, talk), u"STR_MON_COND");
            condition->setFixedWidth(LinkWidth);
            auto* source =
                Named(new Qxmaudiofrm::TQXMAudioLink(panel),
                      QString::asprintf("%s_SOURCE%d", output.Name, talk), u"STR_MON_SPK_SOURCE");
            source->setFixedWidth(LinkWidth);
            grid->addWidget(condition, top, first);
            grid->addWidget(
                PickerButton(panel, QString::asprintf("btn_%s_TB%d_Cond", output.ButtonPart, talk),
                             u"STR_MON_COND_SELECT"),
                top, first + 1);
            grid->addWidget(source, top + 1, first);
            grid->addWidget(
                PickerButton(panel, QString::asprintf("btn_%s_TB%d_Src", output.ButtonPart, talk),
                             u"STR_MON_SOURCE_SELECT"),
                top + 1, first + 1);
            for (int dim = 1; dim <= 2; ++dim) {
                auto* box = Named(new QCheckBox(panel),
                                  QString::asprintf("%s_TALK%d_DIM%d", output.Name, talk, dim),
                                  dim == 1 ? u"STR_MON_DIM1" : u"STR_MON_DIM2");
                // Dim 1 lands in first + 2 and dim 2 in first + 3, below the two DIM headings of
                // the header grid.
                grid->addWidget(box, top, first + 1 + dim, Qt::AlignCenter);
            }
        }
    }
}

void TWizQVMonitoringFrm::CreateOptions()
{
    GroupBox2 = new QGroupBox(FContent);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    auto* grid = new QGridLayout(GroupBox2);
    grid->setVerticalSpacing(4);
    grid->addWidget(Head(GroupBox2, "Cue\nAdd"), 0, 2);
    grid->addWidget(Head(GroupBox2, "Split"), 0, 3);
    grid->addWidget(Head(GroupBox2, "DIM Condition"), 0, 4, 1, 2);
    grid->addWidget(Head(GroupBox2, "MUTE Condition"), 0, 6, 1, 2);
    grid->addWidget(Head(GroupBox2, "Monitor\nis\nMono"), 0, 8);
    const struct
    {
        const char* Head;
        const char* Line;
    } heads[] = {{"MON1", "SPK"}, {"", "HP"},   {"MON2", "SPK"}, {"", "HP"},
                 {"MON3", ""},    {"MON4", ""}, {"TB SPK", ""}};
    // Row 0 holds the headings, so entry 0 lies in grid row 1. MON1 and MON2 take two rows each,
    // which puts MON2 in row 3, MON3 in row 5 and TB SPK in row 7; the fixed row numbers below
    // rely on this order.
    for (int row = 0; row < static_cast<int>(std::size(heads)); ++row) {
        grid->addWidget(new QLabel(Latin(heads[row].Head), GroupBox2), row + 1, 0);
        grid->addWidget(new QLabel(Latin(heads[row].Line), GroupBox2), row + 1, 1);
    }
    const auto box = [&](const char* name, const char16_t* hint, int row, int column) {
        grid->addWidget(Named(new QCheckBox(GroupBox2), Latin(name), hint), row, column,
                        Qt::AlignCenter);
    };
    box("SPK1_CUETO", u"STR_MON_CUEADD", 1, 2);
    box("HP1_CUETO", u"STR_MON_CUEADD", 2, 2);
    box("TBSPK_CUETO", u"STR_MON_CUEADD", 7, 2);
    box("SPK1_CUESPLIT", u"STR_MON_CUESPLIT", 1, 3);
    box("HP1_CUESPLIT", u"STR_MON_CUESPLIT", 2, 3);
    box("MON1_MONO", u"STR_MON_STEREO", 1, 8);
    box("MON2_MONO", u"STR_MON_STEREO", 3, 8);
    box("MON3_MONO", u"STR_MON_STEREO", 5, 8);
    box("MON4_MONO", u"STR_MON_STEREO", 6, 8);
    // Puts a condition link and its picker button side by side, which is why the DIM and MUTE
    // headings span two columns. The button name must match an entry of OptionButtonLinks.
    const auto link = [&](const char* name, const char16_t* hint, const char* button,
                          const char16_t* buttonHint, int row, int column) {
        auto* condition = Named(new Qxmlogicfrm::TQXMLogicLink(GroupBox2), Latin(name), hint);
        condition->setFixedWidth(OptionLinkWidth);
        grid->addWidget(condition, row, column);
        grid->addWidget(PickerButton(GroupBox2, Latin(button), buttonHint), row, column + 1);
    };
    link("SPK1_DIM", u"STR_MON_SPK_DIM_COND", "btn_MON1_SPK_DIM_Cond",
         u"STR_MON_SPK_DIM_COND_SELECT", 1, 4);
    link("SPK2_DIM", u"STR_MON_SPK_DIM_COND", "btn_MON2_SPK_DIM_Cond",
         u"STR_MON_SPK_DIM_COND_SELECT", 3, 4);
    link("SPK1_MUTE", u"STR_MON_SPK_MUTE_COND", "btn_MON1_SPK_MUTE_Cond",
         u"STR_MON_SPK_MUTE_COND_SELECT", 1, 6);
    grid->setRowStretch(8, 1);

    GroupBox3 = new QGroupBox(QStringLiteral(" Additional Options "), FContent);
    GroupBox3->setObjectName(QStringLiteral("GroupBox3"));
    auto* line = new QHBoxLayout(GroupBox3);
    line->addWidget(new QLabel(QStringLiteral("Potentiometer Default Value: "), GroupBox3));
    EditDefault = new QLineEdit(QStringLiteral("0"), GroupBox3);
    EditDefault->setObjectName(QStringLiteral("EditDefault"));
    // Four characters are just enough for the lowest value, -101.
    EditDefault->setMaxLength(4);
    EditDefault->setFixedWidth(48);
    UDDefault = new Qxm_ctrls::TQXMUpDownControl(GroupBox3);
    UDDefault->setObjectName(QStringLiteral("UDDefault"));
    UDDefault->SetMin(PotMin);
    UDDefault->SetMax(PotMax);
    UDDefault->SetAssociate(EditDefault);
    UDDefault->setFixedSize(16, EditDefault->sizeHint().height());
    line->addWidget(EditDefault);
    line->addWidget(UDDefault);
    line->addWidget(new QLabel(QStringLiteral("(-101...0dB)"), GroupBox3));
    line->addSpacing(12);
    line->addWidget(new QLabel(QStringLiteral("MON1 CUESPLIT"), GroupBox3));
    line->addStretch(1);
    // Connected last, so that setting up the edit and its spin control above does not reach the
    // handler.
    connect(EditDefault, &QLineEdit::textChanged, this, [this] { EditDefaultChange(); });
}

// Places the groups around the talkback group, whose size must be final by then. At the design
// size of 640 x 498, GroupBox2 starts at x = 4 + 640 + 4 = 648 and GroupBox3 at y = 4 + 498 + 10 =
// 512, and the content becomes 1122 x 576. The + 1 makes up for QRect, whose right and bottom name
// the last pixel inside.
void TWizQVMonitoringFrm::PlaceGroups()
{
    GroupBox2->setGeometry(PanelMainOptions->geometry().right() + 1 + PageMargin, PageMargin,
                           OptionsWidth, OptionsHeight);
    GroupBox3->setGeometry(PageMargin,
                           PanelMainOptions->y() + PanelMainOptions->height() + GroupGap,
                           MainOptionsWidth, AdditionalHeight);
    FContent->setFixedSize(GroupBox2->geometry().right() + 1 + PageMargin,
                           std::max(GroupBox3->geometry().bottom(), GroupBox2->geometry().bottom())
                               + 1 + PageMargin);
}

Platform::UString TWizQVMonitoringFrm::GetElementPrefix()
{
    return ElementPrefix;
}

// Goes from the button's name through FButtonLinks to the link's name and then to the widget. A
// null button or one that is not in the map gives null.
QWidget* TWizQVMonitoringFrm::GetLinkOfButton(QAbstractButton* button)
{
    if (!button)
        return nullptr;
    const auto found = FButtonLinks.find(button->objectName());
    return found == FButtonLinks.end()
               ? nullptr
               : FindComponent<QLineEdit>(PlatformQt::FromQString(found->second));
}

void TWizQVMonitoringFrm::InitFrame()
{
    TQVWizardBase::InitFrame();
    Qvd_ns::IBaseDevice* device = GetDevice();
    // Without a device there is no mode to lay out for and nothing to load, so the page stays as
    // built.
    if (!device)
        return;
    const std::uint8_t mode = Qvd_ns::WizModeOf(device);
    HideModeControls(mode);
    const std::int32_t height = device->AsQVO()->GetConst(
        Platform::Format(MainOptionsHeightConst, static_cast<int>(mode)), nullptr, ConstMissing);
    if (height != static_cast<std::int32_t>(ConstMissing))
        PanelMainOptions->resize(PanelMainOptions->width(), height);
    // The resize above moves the lower edge of the talkback group; GroupBox3 and the content size
    // have to follow before the page is used.
    PlaceGroups();
    LoadControls();
}

// The database lists the controls by object name in the captions of its terms. A name may be a
// single control or a panel, and names not found under FContent are passed over.
void TWizQVMonitoringFrm::HideModeControls(std::uint8_t mode)
{
    Bo_ns::IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    if (!database)
        return;
    Bo_ns::TObjectsList terms(u"HideMonitorControls", nullptr);
    (void)database->GetKeyTerms(Platform::Format(HideControlsKey, static_cast<int>(mode)), terms,
                                nullptr);
    for (const Bo_ns::TListObject& term : terms) {
        const QString name = PlatformQt::ToQString(term.GetCaption()).trimmed();
        // Many labels here have no object name, so a blank caption could match and hide one of
        // them.
        if (name.isEmpty())
            continue;
        if (auto* control = FContent->findChild<QWidget*>(name))
            control->hide();
    }
}

// Colours come after both kinds of links are loaded, because the colour of a link depends on
// whether its partner is assigned.
void TWizQVMonitoringFrm::LoadControls()
{
    HookButtons();
    LoadLogicLinks();
    LoadAudioLinks();
    LoadCheckBoxes();
    UpdateLinkColors();
    // With FBusy raised, EditDefaultChange copies the stored value into the edit instead of
    // writing the edit's text to the wizard data.
    ++FBusy;
    EditDefaultChange();
    --FBusy;
}

void TWizQVMonitoringFrm::UpdateLinkColors()
{
    for (QObject* child : findChildren<QObject*>()) {
        if (auto* audio = dynamic_cast<Qxmaudiofrm::TQXMAudioLink*>(child))
            AfterAudioLinkChange(audio);
        else if (auto* logic = dynamic_cast<Qxmlogicfrm::TQXMLogicLink*>(child))
            AfterLogicLinkChange(logic);
    }
}

// Splits the name at its first underscore and rebuilds it to check the pattern. SPK1_COND2 gives
// the head SPK1_ and the digit 2, hence the partner SPK1_SOURCE2. SPK1_DIM does not end in a digit
// and has none. fromSource says which kind of link the given one is, and a name of the other kind
// gives null.
QLineEdit* TWizQVMonitoringFrm::PartnerOf(const QObject& link, bool fromSource) const
{
    const QString name = link.objectName();
    const int separator = name.indexOf(u'_');
    if (separator < 0 || name.isEmpty() || !name.back().isDigit())
        return nullptr;
    const QString head = name.left(separator + 1);
    const QString talk = name.right(1);
    const QString own = fromSource ? QStringLiteral("SOURCE") : QStringLiteral("COND");
    if (name != head + own + talk)
        return nullptr;
    const QString other =
        head + (fromSource ? QStringLiteral("COND") : QStringLiteral("SOURCE")) + talk;
    if (fromSource)
        return FindComponent<Qxmlogicfrm::TQXMLogicLink>(PlatformQt::FromQString(other));
    return FindComponent<Qxmaudiofrm::TQXMAudioLink>(PlatformQt::FromQString(other));
}

// Colours the partner, not the changed link: ColorLink gets false just when the source is set and
// its condition is not.
void TWizQVMonitoringFrm::AfterAudioLinkChange(Qxmaudiofrm::TQXMAudioLink* link)
{
    if (!link)
        return;
    if (QLineEdit* condition = PartnerOf(*link, true))
        ColorLink(*condition, !(Assigned(link) && !Assigned(condition)));
}

// The mirror case: a condition without a source turns the flag of the source link to false.
void TWizQVMonitoringFrm::AfterLogicLinkChange(Qxmlogicfrm::TQXMLogicLink* link)
{
    if (!link)
        return;
    if (QLineEdit* source = PartnerOf(*link, false))
        ColorLink(*source, !(Assigned(link) && !Assigned(source)));
}

// Serves both directions, depending on FBusy, and does nothing unless the controller is in edit
// mode.
void TWizQVMonitoringFrm::EditDefaultChange()
{
    Qvlogic_ns::TEditControllerWizard* controller = GetController();
    if (!controller || controller->GetControllerMode() != Qxm_ctrls::TQXMControllerMode::cmEdit)
        return;
    if (FBusy) {
        // Setting the text emits textChanged and enters this method once more; the second time the
        // text is the same, Qt emits nothing, and the recursion ends.
        EditDefault->setText(QString::number(WizardValue(CueSplitPotValue)));
        return;
    }
    if (!IsInitialized())
        return;
    bool number = false;
    const int typed = EditDefault->text().trimmed().toInt(&number);
    // Text that is no number, such as a lone minus sign while typing, counts as 0. A number
    // outside the range is cut to it, so -500 is stored as -101; the edit keeps what was typed.
    const int value = std::clamp(number ? typed : 0, UDDefault->Min(), UDDefault->Max());
    (void)ChangeWizardProperty<std::int32_t>(CueSplitPotValue, value);
}

// Pairs the class name with the factory for the page; the constructor passes this same object to
// the base.
const Qvd_ns::TQVFrameClass FrameClass_TWizQVMonitoringFrm{u"TWizQVMonitoringFrm",
                                                           &CreateFrameOf<TWizQVMonitoringFrm>};

}  // namespace Quorvel_ns
