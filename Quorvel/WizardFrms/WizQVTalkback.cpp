/*
 * Builds and serves a wizard page for talkback: two talk sources with one attenuation knob on top,
 * and below them a table of up to RowCount bus rows. The constructor creates the controls once.
 * InitFrame then counts the device's buses, fills the limiter lists and lets LoadBusTable and
 * FillBusRow copy the device's state into the rows. A user's change runs the other way: the
 * control's tag gives the row, GetBusByTag gives the bus, and PerformBusAction sends the new value
 * through the wizard controller, while talk sources and attenuation go through
 * ChangeWizardProperty. FRowsBusy is a counter held above zero during loading, so that handlers
 * testing it ignore changes the page makes itself.
 */
#include "WizQVTalkback.h"

#include <Components/Controls/ConfigControls/QXMConfigControls.h>
#include <Components/Controls/QXMPotCtrl/QXMPotCtrl.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Qt/Editors/GCStrings.h>
#include <Components/QXMObjectEditor/Qt/Editors/GUIListFunctions.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioFrm.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioLink.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicFrame.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/UID.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/Audio/SignalProvidingObject.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Mixers/CleanFeedBus.h>
#include <QXMQVData/Mixers/SelSourceList.h>
#include <QXMQVData/Mixers/SumBus.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Objects/QVRedirector.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>
#include <QXMQVLogic/Wizard/EditControllerWizard.h>
#include <QXMUtil/Sync/AutoLock.h>
#include <Quorvel/Frames/FrameClass.h>
#include <Quorvel/Main/ToolWindows.h>
#include <Quorvel/Util/QVUtil.h>
#include <Quorvel/Viewers/SourcePickers.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

// Name of the dynamic Qt property that holds a control's row number. Tagged writes it and TagOf
// reads it back.
constexpr char TagProperty[] = "qxmTag";
// The bus format that ticks the stereo box. ckbSetAudioFormat sends the same 1 for a ticked box
// and 0 for an unticked one.
constexpr std::uint8_t StereoFormat = 1;
// Both ends belong to the threshold list, which therefore has 51 entries: 20 down to -30 in steps
// of 1.
constexpr int LimiterHighest = 20;
constexpr int LimiterLowest = -30;
/// The "SelectorList" value of a clean feed that the output selector uses.
constexpr std::uint32_t SelectorListInUse = 2;
constexpr int BusLinkWidth = 130;
constexpr int PickWidth = 22;
constexpr int LabelWidth = 70;
constexpr int BoxWidth = 46;
constexpr int ComboWidth = 70;
constexpr int CleanFeedWidth = 130;

// The columns of the rows and the heads.
enum TColumn
{
    colName,
    colStereo,
    colTalk1,
    colTalk1Button,
    colTalk2,
    colTalk2Button,
    colLimiterOn,
    colLimiterValue,
    colCleanFeed,
    colSelect,
    colList1,
    colList2,
    // Counts the columns, 12 here, and so sizes the width table. As an index it names the empty
    // column to the right of the last control. A new column must go before it and needs a width in
    // SetRowColumns.
    colEnd
};

// Captions for the first five rows until FillBusRow puts in a bus's own label. A row without a
// live bus keeps the text it had.
constexpr const char* DesignCaptions[] = {"PGM 1", "PGM 2", "AUX1", "AUX2", "CF 1"};

// The heads and each row are separate grids, so nothing but these shared minimum widths keeps them
// in line. The order of the widths must follow TColumn.
void SetRowColumns(QGridLayout& grid)
{
    const int widths[colEnd] = {LabelWidth,     BoxWidth,  BusLinkWidth, PickWidth,
                                BusLinkWidth,   PickWidth, BoxWidth,     ComboWidth,
                                CleanFeedWidth, BoxWidth,  BoxWidth / 2, BoxWidth / 2};
    for (int column = 0; column < colEnd; ++column)
        grid.setColumnMinimumWidth(column, widths[column]);
    // The column past the last control takes up the spare width. Without it a wide page would
    // spread the columns, and heads and rows could drift apart.
    grid.setColumnStretch(colEnd, 1);
    grid.setHorizontalSpacing(4);
}

// Gives a row control the two things the page finds it by: an object name, which RowControl looks
// up, and the row tag, from which a handler gets back to the bus. A null hint leaves the tooltip
// unset.
template <class T>
T* Tagged(T* control, const QString& name, int row, const char16_t* hint)
{
    control->setObjectName(name);
    control->setProperty(TagProperty, row);
    if (hint)
        control->setToolTip(PlatformQt::ToQString(hint));
    return control;
}

QLabel* ColumnHead(QWidget* parent, const char* text)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    return label;
}

// The cast yields null for a bus that is no block object, so callers have one null test for both
// cases.
Bo_ns::IBlockObject* BlockOf(Qvd_ns::ISumBus* bus)
{
    return bus ? dynamic_cast<Bo_ns::IBlockObject*>(bus) : nullptr;
}

// Null if the bus is missing, has no object behind it or has no property manager. BusValue and the
// list helpers start from this.
Bo_ns::IQXMPropertyManager* PropertiesOf(Qvd_ns::ISumBus* bus)
{
    return bus && bus->AsQVO() ? bus->AsQVO()->AsPropertyManager() : nullptr;
}

// A missing bus, a missing property manager and an unknown property all read as 0, so a caller
// cannot tell them from a stored 0.
std::int32_t BusValue(Qvd_ns::ISumBus* bus, Platform::UStringView name)
{
    Bo_ns::IQXMPropertyManager* properties = PropertiesOf(bus);
    return properties && properties->HasProperty(name, false)
               ? properties->GetPropValue<std::int32_t>(name, false)
               : 0;
}

/// The live bus of the element; none for another object or a dead one.
Qvd_ns::ISumBus* LiveBus(Bo_ns::IBlockObject* element)
{
    // The test has to come before the cast: dynamic_cast reads the type from the object itself and
    // needs one that is still alive.
    if (!element || !Bo_ns::IBlockObject::IsBlockObject(element))
        return nullptr;
    return dynamic_cast<Qvd_ns::ISumBus*>(element);
}

/// The first signal of the bus; none for a bus without signals.
Qvd_ns::TAudioID* AudioIDOf(Qvd_ns::ISumBus* bus)
{
    // Channel arguments are fixed at 0, 0, so a bus with several signals is represented by one of
    // them, both when the selector list boxes are loaded and when they are clicked.
    Qvd_ns::TSignalProvidingObject* provider = bus ? bus->AsSignalProvider() : nullptr;
    return provider ? dynamic_cast<Qvd_ns::TAudioID*>(provider->GetAudioID(0, 0)) : nullptr;
}

}  // namespace

TWizQVTalkbackFrm::TWizQVTalkbackFrm(QWidget* owner)
    : TQVWizardBase(owner, FrameClass_TWizQVTalkbackFrm)
{
    setObjectName(QStringLiteral("WizQVTalkback"));
    CreateControls();
}

// Members are destroyed after this body but before the QWidget base deletes the child controls.
// The links therefore outlive FTalkSources and FTalkConditions, and would hold dangling pointers
// if they were not cleared here.
TWizQVTalkbackFrm::~TWizQVTalkbackFrm()
{
    // The links point at the ids the page holds.
    for (auto* link : findChildren<QLineEdit*>()) {
        // The search is for QLineEdit, the common base of both link kinds, and the casts sort
        // them. A plain line edit matches neither and is left alone.
        if (auto* logic = dynamic_cast<Qxmlogicfrm::TQXMLogicLink*>(link))
            logic->SetLogicID(nullptr);
        else if (auto* audio = dynamic_cast<Qxmaudiofrm::TQXMAudioLink*>(link))
            audio->SetAudioID(nullptr);
    }
}

// Returns -1 for a null control or one without a tag. GetBusByTag turns any negative tag into no
// bus, so handlers can pass the result on unchecked.
int TWizQVTalkbackFrm::TagOf(const QObject* control)
{
    if (!control)
        return -1;
    const QVariant tag = control->property(TagProperty);
    return tag.isValid() ? tag.toInt() : -1;
}

// Runs once, from the constructor, before any device is read. All RowCount rows are created here,
// and LoadBusTable later just shows or hides them, so the row controls exist for the page's whole
// life.
void TWizQVTalkbackFrm::CreateControls()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    MainPanel = new QGroupBox(this);
    MainPanel->setObjectName(QStringLiteral("MainPanel"));
    column->addWidget(MainPanel);
    auto* mainColumn = new QVBoxLayout(MainPanel);
    mainColumn->setContentsMargins(2, 2, 2, 2);
    ScrollBox1 = new QScrollArea(MainPanel);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    ScrollBox1->setWidgetResizable(true);
    mainColumn->addWidget(ScrollBox1);
    // Created without a parent because QScrollArea::setWidget takes the widget over and then owns
    // it.
    Panel1 = new QWidget;
    Panel1->setObjectName(QStringLiteral("Panel1"));
    ScrollBox1->setWidget(Panel1);
    auto* rows = new QVBoxLayout(Panel1);
    rows->setSpacing(2);

    PanelSources = new QWidget(Panel1);
    PanelSources->setObjectName(QStringLiteral("PanelSources"));
    auto* sources = new QGridLayout(PanelSources);
    for (int talk = 0; talk < 2; ++talk) {
        auto* link = new Qxmaudiofrm::TQXMAudioLink(PanelSources);
        link->setObjectName(talk == 0 ? QStringLiteral("qxmTB1SrcLink")
                                      : QStringLiteral("qxmTB2SrcLink"));
        link->setToolTip(talk == 0 ? QStringLiteral("STR_TALKSOURCE1")
                                   : QStringLiteral("STR_TALKSOURCE2"));
        link->setReadOnly(true);
        link->setFixedWidth(2 * BusLinkWidth);
        auto* button = new QPushButton(QStringLiteral("..."), PanelSources);
        button->setObjectName(talk == 0 ? QStringLiteral("btnTB1SrcSelect")
                                        : QStringLiteral("btnTB2SrcSelect"));
        button->setToolTip(talk == 0 ? QStringLiteral("STR_TALK1SOURCE_SELECT")
                                     : QStringLiteral("STR_TALK2SOURCE_SELECT"));
        button->setFixedWidth(PickWidth);
        sources->addWidget(new QLabel(talk == 0 ? QStringLiteral("Talk 1 Source")
                                                : QStringLiteral("Talk 2 Source"),
                                      PanelSources),
                           talk, 0);
        sources->addWidget(link, talk, 1);
        sources->addWidget(button, talk, 2);
        (talk == 0 ? qxmTB1SrcLink : qxmTB2SrcLink) = link;
        (talk == 0 ? btnTB1SrcSelect : btnTB2SrcSelect) = button;
        // The handlers count the talk channels from 1 while this loop counts from 0. The number is
        // captured by value, since the lambdas run long after the loop has ended.
        const int number = talk + 1;
        link->OnIDChange = [this, number](Qxmaudiofrm::TQXMAudioLink*) {
            qxmTBSrcLinkIDChange(number);
        };
        connect(button, &QPushButton::clicked, this,
                [this, number] { actnSetTBSourceExecute(number); });
    }
    TalkAttenuation = new Qxmpotctrl::TQXMPotCtrl(PanelSources);
    TalkAttenuation->setObjectName(QStringLiteral("TalkAttenuation"));
    TalkAttenuation->SetCaption(u"Talk Attenuation:");
    TalkAttenuation->SetUnits(u"dB");
    // The knob works with negated attenuation: a stored 20 stands at position -20. AttenuationOff
    // is the lowest position, shown as Off. The upper end set next is provisional, as InitFrame
    // lowers it to 0.
    TalkAttenuation->SetMin(AttenuationOff);
    TalkAttenuation->SetMax(100);
    // The knob stands right of its caption and level with it.
    TalkAttenuation->SetPotX(130);
    TalkAttenuation->SetPotY(36);
    TalkAttenuation->setFixedSize(250, 72);
    TalkAttenuation->OnChange = [this](Qxmpotctrl::TQXMPotCtrl*) { TalkAttenuationChange(); };
    TalkAttenuation->OnGetValueStr = [this](Qxmpotctrl::TQXMPotCtrl*, Platform::UString& text) {
        TalkAttenuationGetValueStr(text);
    };
    sources->addWidget(TalkAttenuation, 0, 3, 2, 1);
    sources->setColumnStretch(4, 1);
    rows->addWidget(PanelSources);

    PanelHeader = new QWidget(Panel1);
    PanelHeader->setObjectName(QStringLiteral("PanelHeader"));
    auto* heads = new QGridLayout(PanelHeader);
    heads->setContentsMargins(4, 0, 4, 0);
    SetRowColumns(*heads);
    heads->addWidget(ColumnHead(PanelHeader, "Bus-\nname"), 0, colName);
    heads->addWidget(ColumnHead(PanelHeader, "Stereo"), 0, colStereo);
    heads->addWidget(ColumnHead(PanelHeader, "Talk 1 Condition"), 0, colTalk1, 1, 2);
    heads->addWidget(ColumnHead(PanelHeader, "Talk 2 Condition"), 0, colTalk2, 1, 2);
    heads->addWidget(ColumnHead(PanelHeader, "Limiter"), 0, colLimiterOn, 1, 2);
    heads->addWidget(ColumnHead(PanelHeader, "CF Source"), 0, colCleanFeed);
    // The three words are separate labels stacked in one cell, so that LoadBusTable can hide them
    // in VazeraviraMode while the column keeps its width.
    auto* select = new QWidget(PanelHeader);
    auto* selectColumn = new QVBoxLayout(select);
    selectColumn->setContentsMargins(0, 0, 0, 0);
    selectColumn->setSpacing(0);
    LabelUse = ColumnHead(select, "Use");
    LabelUse->setObjectName(QStringLiteral("LabelUse"));
    LabelOutput = ColumnHead(select, "Output");
    LabelOutput->setObjectName(QStringLiteral("LabelOutput"));
    LabelSelect = ColumnHead(select, "Select");
    LabelSelect->setObjectName(QStringLiteral("LabelSelect"));
    selectColumn->addWidget(LabelUse);
    selectColumn->addWidget(LabelOutput);
    selectColumn->addWidget(LabelSelect);
    heads->addWidget(select, 0, colSelect);
    heads->addWidget(ColumnHead(PanelHeader, "Add to\nSelector List\n1      2"), 0, colList1, 1, 2);
    rows->addWidget(PanelHeader);

    for (int row = 0; row < RowCount; ++row) {
        CreateRow(row);
        rows->addWidget(BusPanels[row]);
    }
    rows->addStretch(1);
}

// Creates one row's controls under names made of a base and the row number, such as
// cbLimiterValue3. The bases must match the strings given to RowControl in FillBusRow and the
// handlers, or those lookups find nothing.
void TWizQVTalkbackFrm::CreateRow(int row)
{
    auto* panel = new QWidget(Panel1);
    // The last panel's name does not carry its row number, so panels are reached through the
    // BusPanels array and not by name. The controls inside it still use the row number.
    panel->setObjectName(row == RowCount - 1 ? QStringLiteral("BusPanel10")
                                             : QStringLiteral("BusPanel%1").arg(row));
    BusPanels[row] = panel;
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(4, 0, 4, 0);
    SetRowColumns(*grid);
    const auto name = [row](const char* base) {
        return QString::fromLatin1(base) + QString::number(row);
    };

    auto* label = Tagged(new QLabel(panel), name("BusLabel"), row, u"STR_BUSNAME");
    // Row 0 to 4 take a caption from the table. Later rows are numbered from FirstCleanFeedRow,
    // whose own row would count as 1.
    label->setText(row < static_cast<int>(std::size(DesignCaptions))
                       ? QString::fromLatin1(DesignCaptions[row])
                       : QStringLiteral("CF %1").arg(row - FirstCleanFeedRow + 1));
    grid->addWidget(label, 0, colName);
    auto* stereo = Tagged(new Qxmconfigctrls::TQXMCheckBox(panel), name("ckbStereo"), row,
                          u"STR_CHG_BUSSTEREO");
    grid->addWidget(stereo, 0, colStereo, Qt::AlignCenter);
    // QCheckBox emits clicked for a user's click but not for setChecked, so loading a row does not
    // come back here as an edit. The other boxes of the row are connected the same way.
    connect(stereo, &QCheckBox::clicked, this, [this, stereo] { ckbSetAudioFormat(stereo); });

    for (int talk = 1; talk <= 2; ++talk) {
        auto* link = Tagged(new Qxmlogicfrm::TQXMLogicLink(panel),
                            name(talk == 1 ? "qxmTB1Logic" : "qxmTB2Logic"), row,
                            talk == 1 ? u"STR_TALK1COND_SELECT" : u"STR_TALK2COND");
        link->setFixedWidth(BusLinkWidth);
        // The link passes itself as sender, and its tag names the row. The talk number is
        // captured, since the tag does not tell the two links of a row apart.
        link->OnIDChange = [this, talk](Qxmlogicfrm::TQXMLogicLink* sender) {
            qxmTBLogicChange(sender, talk);
        };
        // Rows 8 and 9 use Button1 to Button4 in place of the numbered names, so these buttons
        // cannot be found by base name and row. Their handler gets the button itself and reads the
        // row from its tag.
        QString buttonName = name(talk == 1 ? "btnTB1Logic" : "btnTB2Logic");
        if (row == 8)
            buttonName = talk == 1 ? QStringLiteral("Button1") : QStringLiteral("Button2");
        else if (row == 9)
            buttonName = talk == 1 ? QStringLiteral("Button3") : QStringLiteral("Button4");
        auto* button = Tagged(new QPushButton(QStringLiteral("..."), panel), buttonName, row,
                              u"STR_TALK1COND_SELECT");
        button->setFixedWidth(PickWidth);
        connect(button, &QPushButton::clicked, this,
                [this, button, talk] { actnSetTBConditionExecute(button, talk); });
        grid->addWidget(link, 0, talk == 1 ? colTalk1 : colTalk2);
        grid->addWidget(button, 0, talk == 1 ? colTalk1Button : colTalk2Button);
    }

    auto* limiter = Tagged(new Qxmconfigctrls::TQXMCheckBox(panel), name("ckbEnableLimiter"), row,
                           u"STR_LIMITER_ONOFF");
    limiter->setText(QStringLiteral("On"));
    grid->addWidget(limiter, 0, colLimiterOn);
    connect(limiter, &QCheckBox::clicked, this, [this, limiter] { ckbEnableBusLimiter(limiter); });
    auto* threshold = Tagged(new Qxmconfigctrls::TQXMComboBox(panel), name("cbLimiterValue"), row,
                             u"STR_LIMITER_THRESHOLD");
    threshold->setFixedWidth(ComboWidth);
    grid->addWidget(threshold, 0, colLimiterValue);
    // QComboBox emits activated when the user picks an entry, not when code sets the index. Qt
    // calls slots in the order of connection, so the value is sent first and the focus moves
    // afterwards.
    connect(threshold, &QComboBox::activated, this,
            [this, threshold] { cbBusLimiterValueChange(threshold); });
    // A list that closes gives the focus back to the page.
    connect(threshold, &QComboBox::activated, this, [this] { setFocus(); });

    // Earlier rows get neither a source list nor a use box and leave those two columns empty.
    // FillBusRow therefore has to test both for null.
    if (row >= FirstCleanFeedRow) {
        auto* source = Tagged(new Qxmconfigctrls::TQXMComboBox(panel), name("cbCFSource"), row,
                              u"STR_CF_SOURCE_SELECT");
        source->setFixedWidth(CleanFeedWidth);
        grid->addWidget(source, 0, colCleanFeed);
        auto* use = Tagged(new Qxmconfigctrls::TQXMCheckBox(panel), name("ckbSelSourceBus"), row,
                           u"STR_CF_OUTSEL");
        grid->addWidget(use, 0, colSelect, Qt::AlignCenter);
        connect(source, &QComboBox::activated, this, [this, source] { cbCFSourceChange(source); });
        connect(source, &QComboBox::activated, this, [this] { setFocus(); });
        connect(use, &QCheckBox::clicked, this, [this, use] { ckbSelSourceBusClick(use); });
    }
    for (int list = 1; list <= 2; ++list) {
        auto* box = Tagged(new Qxmconfigctrls::TQXMCheckBox(panel),
                           name(list == 1 ? "ckbSelSrcList1Bus" : "ckbSelSrcList2Bus"), row,
                           u"STR_CF_OUTSEL");
        grid->addWidget(box, 0, list == 1 ? colList1 : colList2, Qt::AlignCenter);
        connect(box, &QCheckBox::clicked, this,
                [this, box, list] { ckbSelSrcListClick(box, list); });
    }
}

// Finds a row's control by type and name: the base cbLimiterValue with row 3 gives
// cbLimiterValue3. Callers test the result, because a row outside the table has no such control.
template <class T>
T* TWizQVTalkbackFrm::RowControl(const char* name, int row) const
{
    return FindComponent<T>(Platform::Format(u"%s%d", Platform::Utf8ToUString(name), row));
}

// Translates a row into a bus. Rows below FSumRows are programme buses with ids from 1, the rest
// are clean feeds with ids from 0. With FSumRows 4, tag 0 asks for programme bus 1, tag 3 for
// programme bus 4 and tag 5 for clean feed 1. LoadBusTable fills rows by list position, so
// position and id must lead to the same bus.
Qvd_ns::ISumBus* TWizQVTalkbackFrm::GetBusByTag(int tag)
{
    Qvd_ns::IBaseDevice* device = GetDevice();
    Qvd_ns::IAudio* audio = device ? device->GetAudio() : nullptr;
    if (!audio || tag < 0)
        return nullptr;
    const auto row = static_cast<std::uint32_t>(tag);
    Qvd_ns::IQVObjectVec* list = row < FSumRows ? audio->GetPgmBuses() : audio->GetCleanFeeds();
    if (!list || !list->AsVector())
        return nullptr;
    return LiveBus(list->AsVector()->GetByID(row < FSumRows ? row + 1 : row - FSumRows));
}

// Offers 20dB down to -30dB and stores each value's low byte as an unsigned number, for example
// 250 for -6. FillBusRow searches with the same mask and type, and cbBusLimiterValueChange turns
// the byte back into a signed value. All three must change together.
void TWizQVTalkbackFrm::FillLimiterList(Platform::UStringView name)
{
    auto* list = FindComponent<Qxmconfigctrls::TQXMComboBox>(name);
    if (!list)
        return;
    ++FRowsBusy;
    list->clear();
    for (int value = LimiterHighest; value >= LimiterLowest; --value)
        list->addItem(QStringLiteral("%1dB").arg(value), static_cast<uint>(value & 0xFF));
    --FRowsBusy;
}

// Also the full reload after a clean feed source has changed, so it has to stand being called
// again on a loaded page. A missing device or mixer gives zero rows.
void TWizQVTalkbackFrm::InitFrame()
{
    TQVWizardBase::InitFrame();
    Qvd_ns::IBaseDevice* device = GetDevice();
    Qvd_ns::IVirtualMixer* mixer = device ? device->GetVirtualMixer(0) : nullptr;
    const std::uint32_t sums = mixer && mixer->GetSumBuses() ? mixer->GetSumBuses()->Count() : 0;
    // One sum bus gets no row: five sum buses give four rows. LoadBusTable likewise passes over
    // buses of TypePFL. The test for zero keeps the unsigned subtraction from wrapping round to a
    // huge count.
    FSumRows = sums > 0 ? sums - 1 : 0;
    FCleanFeedRows = mixer && mixer->GetCleanFeedBuses() ? mixer->GetCleanFeedBuses()->Count() : 0;
    FTotalRows = FSumRows + FCleanFeedRows;
    // The device may have more buses than the page has rows, so both limits apply.
    for (std::uint32_t row = 0; row < FTotalRows && row < RowCount; ++row)
        FillLimiterList(Platform::Format(u"cbLimiterValue%d", static_cast<int>(row)));
    // Has to follow the counts, which decide what each row shows, and the limiter lists, in which
    // FillBusRow looks up the threshold.
    LoadBusTable();
    // With 0 as the upper end no position is positive. TalkAttenuationChange relies on that, since
    // it negates the position and sends it as an unsigned byte.
    TalkAttenuation->SetMax(0);
}

// Copies the device's state into the controls. The counter is raised for the whole run and
// FillBusRow raises it again inside, which is why it is a count and not a flag: the inner
// decrement must not let the handlers loose early.
void TWizQVTalkbackFrm::LoadBusTable()
{
    ++FRowsBusy;
    Qvd_ns::IBaseDevice* device = GetDevice();
    const std::uint8_t mode = device ? Qvd_ns::WizModeOf(device) : 0;
    for (QLabel* head : {LabelUse, LabelOutput, LabelSelect})
        head->setVisible(mode != VazeraviraMode);

    // FTalkSources owns the ids and the links get bare pointers to them. Each load builds fresh
    // ids from the stored wizard values.
    Qvd_ns::IQVProject* project = device ? device->AsQVO()->GetProject() : nullptr;
    for (int talk = 0; talk < 2; ++talk) {
        FTalkSources[talk] = std::make_unique<Qvd_ns::TAudioID>(
            project,
            static_cast<std::uint32_t>(WizardValue(talk == 0 ? u"TalkSource1" : u"TalkSource2")));
        (talk == 0 ? qxmTB1SrcLink : qxmTB2SrcLink)->SetAudioID(FTalkSources[talk].get());
    }
    // Stored as a positive attenuation but shown as a negative level, so 20 becomes position -20.
    TalkAttenuation->SetPosition(-WizardValue(u"TalkAttenuation"));

    // Rows past the buses would show dead controls.
    for (int row = 0; row < RowCount; ++row)
        BusPanels[row]->setVisible(static_cast<std::uint32_t>(row) < FTotalRows);

    Qvd_ns::IAudio* audio = device ? device->GetAudio() : nullptr;
    std::uint32_t row = 0;
    // Fills rows from one bus list, continuing at the shared row counter. It stops once the wanted
    // number of live buses is found or the list ends. A dead entry uses up a row, shown disabled,
    // but does not count as found.
    const auto walk = [&](Qvd_ns::IQVObjectVec* list, std::uint32_t wanted, bool cleanFeeds) {
        Bo_ns::TBOBaseVector* vector = list ? list->AsVector() : nullptr;
        if (!vector)
            return;
        // Held until the walk returns, so the size and the indexes are read under the same lock.
        Qxmutil_ns::TBAutoLock lock(Bo_ns::LockOf(vector), false);
        std::uint32_t listed = 0;
        for (std::uint32_t index = 0; index < vector->Size() && listed < wanted; ++index) {
            Qvd_ns::ISumBus* bus = LiveBus(vector->GetByIndex(index));
            // An object in the clean feed list that is not a clean feed bus is treated like a dead
            // entry and gets a disabled row.
            if (cleanFeeds && bus && !dynamic_cast<Qvd_ns::ICleanFeedBus*>(bus))
                bus = nullptr;
            // Skipped before the row counter moves, so a bus of this type leaves no gap in the
            // table.
            if (!cleanFeeds && bus && bus->GetBusType() == Qvd_ns::TSumBus::TypePFL)
                continue;
            if (bus)
                ++listed;
            if (row < RowCount)
                FillBusRow(bus, static_cast<int>(row));
            // Counts on past the last row of the page as well. Only the filling is limited to
            // RowCount.
            ++row;
        }
    };
    walk(audio ? audio->GetPgmBuses() : nullptr, FSumRows, false);
    // Programme rows that the list did not reach are disabled. With FSumRows 4 and three buses
    // listed, row 3 is emptied here.
    for (std::uint32_t empty = row; empty < FSumRows && empty < RowCount; ++empty)
        FillBusRow(nullptr, static_cast<int>(empty));
    // Clean feeds must not start before row FSumRows, the boundary GetBusByTag uses. In the case
    // of three listed buses out of four, row moves from 3 to 4.
    row = std::max(row, FSumRows);
    walk(audio ? audio->GetCleanFeeds() : nullptr, FCleanFeedRows, true);
    --FRowsBusy;
}

// Shows one bus in a row, or disables the row's main controls when bus is null. Text, ticks and
// list positions of a dead row are left as they were, except that the clean feed controls are
// hidden.
void TWizQVTalkbackFrm::FillBusRow(Qvd_ns::ISumBus* bus, int row)
{
    ++FRowsBusy;
    const bool live = bus != nullptr;
    Qvd_ns::IBaseDevice* device = GetDevice();
    const std::uint8_t mode = device ? Qvd_ns::WizModeOf(device) : 0;
    // Every way out must go through this. A plain return would leave FRowsBusy raised, and the
    // handlers that test it would ignore the user from then on.
    const auto done = [this] { --FRowsBusy; };

    auto* label = RowControl<QLabel>("BusLabel", row);
    if (!label)
        return done();
    label->setEnabled(live);
    if (live && bus->AsQVO())
        label->setText(PlatformQt::ToQString(bus->AsQVO()->AsEditObject()->GetLabel()));

    for (int talk = 0; talk < 2; ++talk) {
        auto* link =
            RowControl<Qxmlogicfrm::TQXMLogicLink>(talk == 0 ? "qxmTB1Logic" : "qxmTB2Logic", row);
        if (!link)
            return done();
        link->setEnabled(live);
        if (live) {
            // The page keeps its own id per row and talk channel, loaded with the bus's value. The
            // link shows this one, and the bus itself changes through the action in
            // qxmTBLogicChange.
            auto& shown = FTalkConditions[row][talk];
            shown = std::make_unique<Qvd_ns::TLogicID>(BlockOf(bus));
            (void)shown->SetValue(
                static_cast<std::uint32_t>(BusValue(bus, talk == 0 ? u"Talk1" : u"Talk2")));
            link->SetLogicID(shown.get());
        }
    }

    auto* limiter = RowControl<Qxmconfigctrls::TQXMCheckBox>("ckbEnableLimiter", row);
    auto* threshold = RowControl<Qxmconfigctrls::TQXMComboBox>("cbLimiterValue", row);
    if (!limiter || !threshold)
        return done();
    limiter->setEnabled(live);
    const bool limiterOn = live && BusValue(bus, u"LimiterOn") != 0;
    if (live)
        limiter->setChecked(limiterOn);
    // With the limiter off the list shows 0dB whatever threshold is stored. With it on, a
    // threshold of -6 becomes 250, which findData meets at index 26, the entry -6dB. A value
    // outside 20 to -30 finds nothing and leaves the list without a selection.
    const auto wanted = static_cast<uint>((limiterOn ? BusValue(bus, u"Threshold") : 0) & 0xFF);
    if (live)
        threshold->setCurrentIndex(threshold->findData(wanted));
    threshold->setEnabled(live && limiterOn);

    auto* stereo = RowControl<Qxmconfigctrls::TQXMCheckBox>("ckbStereo", row);
    if (!stereo)
        return done();
    stereo->setEnabled(live);
    if (live)
        stereo->setChecked(bus->GetBusFormat() == StereoFormat);

    Qvd_ns::IAudio* audio = device ? device->GetAudio() : nullptr;
    Qvd_ns::IQVObjectVec* lists = audio ? audio->GetSelSourceLists() : nullptr;
    Qvd_ns::TAudioID* signal = AudioIDOf(bus);
    // The box tells whether the bus's signal is in the selector list with id 1 or 2. A missing
    // list or a bus without a signal shows as not ticked.
    for (int list = 1; list <= 2; ++list) {
        auto* box = RowControl<Qxmconfigctrls::TQXMCheckBox>(
            list == 1 ? "ckbSelSrcList1Bus" : "ckbSelSrcList2Bus", row);
        if (!box)
            return done();
        box->setEnabled(live);
        if (!live)
            continue;
        auto* sources = lists && lists->AsVector() ? dynamic_cast<Qvd_ns::ISelSourceList*>(
                            lists->AsVector()->GetByID(static_cast<std::uint32_t>(list)))
                                                   : nullptr;
        box->setChecked(sources && signal && sources->FindSource(*signal));
    }

    auto* use = RowControl<Qxmconfigctrls::TQXMCheckBox>("ckbSelSourceBus", row);
    auto* source = RowControl<Qxmconfigctrls::TQXMComboBox>("cbCFSource", row);
    const bool cleanFeed = live && bus->GetBusType() == Qvd_ns::TSumBus::TypeCleanFeed;
    // Null in the rows before FirstCleanFeedRow. The box also disappears in VazeraviraMode,
    // together with its three head labels, while the source list stays.
    if (use) {
        use->setVisible(cleanFeed && mode != VazeraviraMode);
        use->setEnabled(cleanFeed);
        if (cleanFeed)
            use->setChecked(BusValue(bus, u"SelectorList") == 2);
    }
    if (source) {
        // Depends on the bus type and not on the row, so a row that loses its clean feed hides the
        // list and drops its entries.
        source->setVisible(cleanFeed);
        source->setEnabled(cleanFeed);
        if (cleanFeed)
            Qxm_ctrls::FillGC_ComboBox(source, PropertiesOf(bus), AppEditorProvider(), u"CFSource");
        else
            source->clear();
    }
    for (QLabel* head : {LabelUse, LabelOutput, LabelSelect})
        head->setVisible(mode != VazeraviraMode);
    done();
}

// The common path for bus edits. The bus is named by its UID as text, and fill adds what the
// particular action needs. Returns false, with nothing performed, if the controller, the block
// object, its UID or the parameter object is missing.
template <class TFill>
bool TWizQVTalkbackFrm::PerformBusAction(std::uint32_t actionID, Qvd_ns::ISumBus* bus, TFill fill)
{
    Qvlogic_ns::TEditControllerWizard* controller = GetController();
    Bo_ns::IBlockObject* block = BlockOf(bus);
    if (!controller || !block)
        return false;
    Bo_ns::TUID uid;
    if (!block->GetUID(uid))
        return false;
    const auto action = static_cast<Qxm_ctrls::TQXMEditControllerAction>(actionID);
    Qxm_ctrls::TQXMEditCtrlDragObject* params =
        controller->CreateActionParams(action, Platform::Ui::TControlHandle(), false, false);
    if (!params)
        return false;
    (void)params->SetParam<Platform::UString>(u"StrBusUID", uid.ToText());
    // Called at once, before this function returns, so callers may capture locals by reference.
    fill(*params);
    const bool done = controller->PerformAction(action, params);
    // Comes after PerformAction, which still reads the parameters.
    params->Reset();
    return done;
}

// Sends the chosen threshold as the bus property Threshold. No selection, or a row without a live
// bus, ends it without an action.
void TWizQVTalkbackFrm::cbBusLimiterValueChange(QObject* sender)
{
    auto* list = dynamic_cast<Qxmconfigctrls::TQXMComboBox*>(sender);
    if (FRowsBusy || !list || list->currentIndex() < 0)
        return;
    Qvd_ns::ISumBus* bus = GetBusByTag(TagOf(list));
    if (!bus)
        return;
    // Undoes the byte form of FillLimiterList: the cast to a signed byte turns 250 back into -6,
    // while 20 stays 20. Without it a negative threshold would be sent as a large positive number.
    const auto value = static_cast<std::int8_t>(list->currentData().toUInt() & 0xFF);
    (void)PerformBusAction(Qvlogic_ns::TEditControllerWizard::SetBusValueAction, bus,
                           [value](Qxm_ctrls::TQXMEditCtrlDragObject& params) {
                               (void)params.SetParam<std::int32_t>(u"Value", value);
                               (void)params.SetParam<Platform::UString>(u"PName", u"Threshold");
                           });
}

// Sends LimiterOn as 1 or 0. The threshold list is looked up before anything is sent, so a row
// without one changes nothing.
void TWizQVTalkbackFrm::ckbEnableBusLimiter(QObject* sender)
{
    auto* box = dynamic_cast<QCheckBox*>(sender);
    if (FRowsBusy || !box)
        return;
    const int row = TagOf(box);
    Qvd_ns::ISumBus* bus = GetBusByTag(row);
    auto* threshold = RowControl<Qxmconfigctrls::TQXMComboBox>("cbLimiterValue", row);
    if (!bus || !threshold)
        return;
    const bool on = box->isChecked();
    (void)PerformBusAction(Qvlogic_ns::TEditControllerWizard::SetBusValueAction, bus,
                           [on](Qxm_ctrls::TQXMEditCtrlDragObject& params) {
                               (void)params.SetParam<std::int32_t>(u"Value", on ? 1 : 0);
                               (void)params.SetParam<Platform::UString>(u"PName", u"LimiterOn");
                           });
    // Follows the box directly, because the row is not reloaded after this action.
    threshold->setEnabled(on);
}

// The format goes through its own action, SetBusModeAction, as one byte and without a property
// name, unlike the limiter values.
void TWizQVTalkbackFrm::ckbSetAudioFormat(QObject* sender)
{
    auto* box = dynamic_cast<QCheckBox*>(sender);
    if (FRowsBusy || !box)
        return;
    Qvd_ns::ISumBus* bus = GetBusByTag(TagOf(box));
    if (!bus)
        return;
    const bool stereo = box->isChecked();
    (void)PerformBusAction(Qvlogic_ns::TEditControllerWizard::SetBusModeAction, bus,
                           [stereo](Qxm_ctrls::TQXMEditCtrlDragObject& params) {
                               (void)params.SetParam<std::uint8_t>(u"Value", stereo ? 1 : 0);
                           });
}

// Called by either condition link of a row. The talk number picks the property, Talk1 or Talk2,
// and the row's tag picks the bus.
void TWizQVTalkbackFrm::qxmTBLogicChange(QObject* sender, int talk)
{
    auto* link = dynamic_cast<Qxmlogicfrm::TQXMLogicLink*>(sender);
    if (FRowsBusy || !link)
        return;
    Qvd_ns::ISumBus* bus = GetBusByTag(TagOf(link));
    // A pending id wins over the one the link currently holds. If there is neither, nothing is
    // sent.
    Qvd_ns::ILogicID* id = link->PendingID() ? link->PendingID() : link->GetLogicID();
    auto* logic = id ? dynamic_cast<Bo_ns::IQXMClass*>(id) : nullptr;
    if (!bus || !logic)
        return;
    (void)PerformBusAction(Qvlogic_ns::TEditControllerWizard::SetBusLogicAction, bus,
                           [logic, talk](Qxm_ctrls::TQXMEditCtrlDragObject& params) {
                               (void)params.SetParam<Bo_ns::IQXMClass*>(u"LogicID", logic);
                               (void)params.SetParam<Platform::UString>(
                                   u"PName", talk == 1 ? u"Talk1" : u"Talk2");
                           });
}

// Points the logic picker at the link in the button's row and opens its window. The bus is not
// changed here but in qxmTBLogicChange, when the link reports a new id.
void TWizQVTalkbackFrm::actnSetTBConditionExecute(QObject* sender, int talk)
{
    if (!dynamic_cast<QAbstractButton*>(sender))
        return;
    auto* link = RowControl<Qxmlogicfrm::TQXMLogicLink>(talk == 1 ? "qxmTB1Logic" : "qxmTB2Logic",
                                                        TagOf(sender));
    Qxmlogicfrm::TQXMLogicFrame* picker = SourcePickers().Logic;
    if (!link || !picker)
        return;
    (void)picker->SetupForDevice(GetDevice(), {PlatformQt::ToControlHandle(link)},
                                 link->GetLogicID());
    ShowToolWindow(u"TQXMLogicSources");
}

// Counterpart for the two talk sources, which belong to the wizard and not to a bus, so no row is
// looked up. Any number other than 1 means the second source.
void TWizQVTalkbackFrm::actnSetTBSourceExecute(int talk)
{
    Qxmaudiofrm::TQXMAudioLink* link = talk == 1 ? qxmTB1SrcLink : qxmTB2SrcLink;
    Qxmaudiofrm::TQXMAudioFrm* picker = SourcePickers().Audio;
    if (!picker)
        return;
    (void)picker->SetupForDevice(GetDevice(), {PlatformQt::ToControlHandle(link)},
                                 link->GetAudioID());
    ShowToolWindow(u"TQXMAudioSources");
}

// Writes a wizard property in place of a bus action. As with the conditions, a pending id takes
// precedence over the held one.
void TWizQVTalkbackFrm::qxmTBSrcLinkIDChange(int talk)
{
    Qxmaudiofrm::TQXMAudioLink* link = talk == 1 ? qxmTB1SrcLink : qxmTB2SrcLink;
    Qvd_ns::IAudioID* id = link->PendingID() ? link->PendingID() : link->GetAudioID();
    auto* value = id ? dynamic_cast<Bo_ns::IQXMClass*>(id) : nullptr;
    if (!value)
        return;
    (void)ChangeWizardProperty<Bo_ns::IQXMClass*>(talk == 1 ? u"TalkSource1" : u"TalkSource2",
                                                  value);
}

// Adds the bus's signal to a selector list or takes it out. The page numbers the lists 1 and 2,
// but IdxSrcList counts from 0, so list 2 is sent as 1. A bus without a signal is left alone.
void TWizQVTalkbackFrm::ckbSelSrcListClick(QObject* sender, int list)
{
    auto* box = dynamic_cast<QCheckBox*>(sender);
    if (FRowsBusy || !box)
        return;
    Qvd_ns::ISumBus* bus = GetBusByTag(TagOf(box));
    Qvd_ns::TAudioID* signal = AudioIDOf(bus);
    if (!bus || !signal)
        return;
    const bool add = box->isChecked();
    (void)PerformBusAction(Qvlogic_ns::TEditControllerWizard::SetSourceListAction, bus,
                           [&](Qxm_ctrls::TQXMEditCtrlDragObject& params) {
                               (void)params.SetParam<bool>(u"Add", add);
                               (void)params.SetParam<Bo_ns::IQXMClass*>(u"AudioID", signal);
                               (void)params.SetParam<std::uint32_t>(
                                   u"IdxSrcList", static_cast<std::uint32_t>(list - 1));
                           });
}

void TWizQVTalkbackFrm::cbCFSourceChange(QObject* sender)
{
    auto* list = dynamic_cast<QComboBox*>(sender);
    if (FRowsBusy || !list || list->currentIndex() < 0)
        return;
    Qvd_ns::ISumBus* bus = GetBusByTag(TagOf(list));
    // The list's entries carry objects, and the chosen object itself is sent, not its text.
    Bo_ns::IQXMClass* source = Qxm_ctrls::TGCComboStrings(*list).GetObject(list->currentIndex());
    if (!dynamic_cast<Qvd_ns::ICleanFeedBus*>(bus) || !source)
        return;
    (void)PerformBusAction(Qvlogic_ns::TEditControllerWizard::SetBusObjectAction, bus,
                           [source](Qxm_ctrls::TQXMEditCtrlDragObject& params) {
                               (void)params.SetParam<Bo_ns::IQXMClass*>(u"Value", source);
                               (void)params.SetParam<Platform::UString>(u"PName", u"CFSource");
                           });
    // Reloads the whole page, which refills the very list that sent this signal. The entry and the
    // source pointer must not be used after this call.
    InitFrame();
}

// Sets the SelectorList property to SelectorListInUse when ticked and to 0 otherwise. This is an
// object property, so the number travels inside a reference and not as a plain value.
void TWizQVTalkbackFrm::ckbSelSourceBusClick(QObject* sender)
{
    auto* box = dynamic_cast<QCheckBox*>(sender);
    if (FRowsBusy || !box)
        return;
    Qvd_ns::ISumBus* bus = GetBusByTag(TagOf(box));
    Bo_ns::TItemIDRefBase* current =
        Qxm_ctrls::GetGC_ItemIDRefBase(PropertiesOf(bus), u"SelectorList");
    if (!bus || !current)
        return;
    // A reference of the property's own definition: the bus's value is set by the action only.
    std::unique_ptr<Bo_ns::IQXMClass> value = current->Clone();
    // The local value owns the clone and lives until the function ends, so the pointer passed to
    // the action stays valid while it runs.
    auto* reference = dynamic_cast<Bo_ns::TItemIDRefBase*>(value.get());
    if (!reference)
        return;
    (void)reference->SetValueRaw(box->isChecked() ? SelectorListInUse : 0);
    (void)PerformBusAction(Qvlogic_ns::TEditControllerWizard::SetBusObjectAction, bus,
                           [&value](Qxm_ctrls::TQXMEditCtrlDragObject& params) {
                               (void)params.SetParam<Bo_ns::IQXMClass*>(u"Value", value.get());
                               (void)params.SetParam<Platform::UString>(u"PName", u"SelectorList");
                           });
}

// Negates the position back into an attenuation: -20 is sent as 20. This works for positions up to
// 0, whereas 5 would wrap to 251. Returns while the page is loading, so setting the knob from the
// stored value does not write it back.
void TWizQVTalkbackFrm::TalkAttenuationChange()
{
    if (FRowsBusy)
        return;
    (void)ChangeWizardProperty<std::uint8_t>(
        u"TalkAttenuation", static_cast<std::uint8_t>(-TalkAttenuation->Position()));
}

// Replaces the text at the lowest position only. Elsewhere the text passed in stays as the knob
// made it.
void TWizQVTalkbackFrm::TalkAttenuationGetValueStr(Platform::UString& text)
{
    if (TalkAttenuation->Position() == AttenuationOff)
        text = u"Off";
}

// Ties the class name to the function that creates the frame. The constructor hands this same
// object to TQVWizardBase.
const Qvd_ns::TQVFrameClass FrameClass_TWizQVTalkbackFrm{u"TWizQVTalkbackFrm",
                                                         &CreateFrameOf<TWizQVTalkbackFrm>};

}  // namespace Quorvel_ns
