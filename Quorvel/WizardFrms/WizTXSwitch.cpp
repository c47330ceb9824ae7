/*
 * Builds the wizard page for a two-stage on-air switch: a hand-drawn signal diagram with link
 * fields laid over it, and a panel of property editors below. In the picture the first stage picks
 * source 1 or 2, and the second picks that result or source 3, so a second condition of 1 leads to
 * source 3 whatever the first one is. DrawDiagram and CreateControls share the same pixel
 * constants, which keeps wires, labels and fields aligned. The constructor builds the controls,
 * InitFrame masks the picture and calls LoadControls, and LoadControls fills the links and points
 * the editors at the device's wizard data.
 */
#include "WizTXSwitch.h"

#include <Components/QXMQVControls/AudioFrm/QXMAudioLink.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicLink.h>
#include <Platform/Ui/ColorValues.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/Util/QVUtil.h>

#include <QBitmap>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

// Pixel positions used both for painting the picture and for placing the widgets on it; a changed
// value moves both together.
constexpr int Panel1Height = 448;
constexpr int Panel1Border = 5;
constexpr int SwitchLinkWidth = 150;
constexpr int SwitchLinkHeight = 21;
constexpr int SwitchButtonWidth = 24;
constexpr int SwitchLabelWidth = 70;
constexpr int SourceLeft = 8;
/// Where the link column ends and the diagram's wires start.
constexpr int WireStart = SourceLeft + SwitchLabelWidth + SwitchLinkWidth + SwitchButtonWidth + 8;
constexpr int StageWidth = 56;
constexpr int Stage1Left = 360;
constexpr int Stage2Left = 500;
// Top edges of the six link fields, in left/right pairs. The first four must fall inside stage 1
// and the last two inside stage 2: their wires run at 32, 60, 114 and 142 within 10 to 150, and at
// 216 and 244 within 10 to 260.
constexpr int SourceRows[] = {22, 50, 104, 132, 206, 234};
constexpr int Stage1Top = 10;
constexpr int Stage1Bottom = 150;
constexpr int Stage2Top = 10;
constexpr int Stage2Bottom = 260;
// Also the key colour that InitFrame turns transparent, so nothing visible in the diagram may be
// painted in exactly this white.
constexpr QRgb DiagramBack = 0xFFFFFF;

/// The stage's input rows: the left wire meets the stage at the row, the right one lower.
int WireRow(int row)
{
    return row + SwitchLinkHeight / 2;
}

/// Our own drawing of the switch: two stages, their inputs and the output arrow, on white so
/// that the page's colour shows through.
QImage DrawDiagram()
{
    QImage image(TWizTXSwitchFrm::DiagramWidth, TWizTXSwitchFrm::DiagramHeight,
                 QImage::Format_RGB32);
    image.fill(DiagramBack);
    QPainter painter(&image);
    // Smoothed edges would blend into near-white pixels, which the exact colour match of the mask
    // would leave behind as a pale fringe.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor wire(0x30, 0x30, 0x30);
    const QColor face(0xD8, 0xDE, 0xE8);
    painter.setPen(QPen(wire, 1));

    // The sources' wires: source 1 and 2 into the first stage, source 3 into the second.
    for (int index = 0; index < 4; ++index) {
        const int y = WireRow(SourceRows[index]);
        painter.drawLine(WireStart, y, Stage1Left, y);
    }
    for (int index = 4; index < 6; ++index) {
        const int y = WireRow(SourceRows[index]);
        painter.drawLine(WireStart, y, Stage2Left, y);
    }
    // The first stage's result into the second stage's "= 0" input.
    const int result1 = (Stage1Top + Stage1Bottom) / 2;
    // Left and right channel run 6 pixels above and below the stage's middle: with result1 at 80
    // the wires lie at 74 and 86.
    painter.drawLine(Stage1Left + StageWidth, result1 - 6, Stage2Left, result1 - 6);
    painter.drawLine(Stage1Left + StageWidth, result1 + 6, Stage2Left, result1 + 6);
    // The output.
    const int output = (Stage2Top + Stage2Bottom) / 2;
    const int outputEnd = TWizTXSwitchFrm::DiagramWidth - 12;
    // The line stops 12 pixels before the image's right edge, and the arrowhead takes 10 of them.
    painter.drawLine(Stage2Left + StageWidth, output, outputEnd, output);
    QPainterPath arrow;
    arrow.moveTo(outputEnd + 10, output);
    arrow.lineTo(outputEnd, output - 5);
    arrow.lineTo(outputEnd, output + 5);
    arrow.closeSubpath();
    painter.fillPath(arrow, wire);

    // The stages, each with its condition input from below.
    painter.setBrush(face);
    painter.drawRect(Stage1Left, Stage1Top, StageWidth, Stage1Bottom - Stage1Top);
    painter.drawRect(Stage2Left, Stage2Top, StageWidth, Stage2Bottom - Stage2Top);
    painter.setPen(QPen(wire, 1, Qt::DashLine));
    const int cond1 = Stage1Left + StageWidth / 2;
    const int cond2 = Stage2Left + StageWidth / 2;
    painter.drawLine(cond1, Stage1Bottom, cond1, Stage1Bottom + 22);
    painter.drawLine(cond2, Stage2Bottom, cond2, Stage2Bottom + 22);
    // The switch's tongue in each stage, resting on "= 0".
    painter.setPen(QPen(wire, 2));
    // Starts halfway between the two wires of the "= 0" pair (46, between 32 and 60) and ends at
    // the height where the result leaves the stage (80). The second tongue runs the same way from
    // 80 to the output at 135.
    painter.drawLine(Stage1Left + 8, WireRow(SourceRows[0]) + 14, Stage1Left + StageWidth - 8,
                     result1);
    painter.drawLine(Stage2Left + 8, result1, Stage2Left + StageWidth - 8, output);
    return image;
}

// Translates a hint key through the application's hardware database. If any link of the chain is
// null, the key itself is returned, so a tooltip then shows the raw key instead of staying empty.
Platform::UString HintText(Platform::UStringView key)
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Qvd_ns::IQXMQVAppBase* base = app ? app->AsQVBase() : nullptr;
    Bo_ns::IHWInfoDB* database = base ? base->GetHWInfoDB() : nullptr;
    return database ? database->Translate(key) : Platform::UString(key);
}

QLabel* NewLabel(QWidget* parent, const char* text, int x, int y)
{
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->move(x, y);
    label->adjustSize();
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

}  // namespace

// Panel3 is created in the initialiser list because FSwitchEditors takes the pointer in its
// constructor. Members are initialised in the order of their declaration, so Panel3 has to stay
// declared before FSwitchEditors.
TWizTXSwitchFrm::TWizTXSwitchFrm(QWidget* owner)
    : TQVWizardBase(owner, FrameClass_TWizTXSwitchFrm)
    , Panel3(new QWidget(this))
    , FOwnInit(Platform::Ui::TControlHandle())
    , FOwnController(&GetContainer(), &FOwnInit)
    , FSwitchEditors(
          Qvlogic_ns::ECID_EditControllerPropMan, Panel3, &FOwnController, AppEditorProvider())
{
    setObjectName(QStringLiteral("WizTXSwitch"));
    CreateControls();
    FSwitchEditors.SetFrameName(u"WIZARD_TX_SWITCH");
    FSwitchEditors.SetOnAfterUpdate(
        [this](Qxm_ctrls::TQXMEditorContainer& container) { FitEditorsPanel(container); });
    // Relies on CreateControls having given Panel3 its layout; before that call layout() is null.
    if (QWidget* host = FSwitchEditors.GetHostControl())
        Panel3->layout()->addWidget(host);
}

TWizTXSwitchFrm::~TWizTXSwitchFrm()
{
    // Runs while Panel3 and FOwnController still exist: members are destroyed after this body, and
    // the child widgets later still, by the QWidget base.
    FSwitchEditors.Release();
}

void TWizTXSwitchFrm::CreateControls()
{
    // The diagram keeps its height and the editors below keep theirs: a page shorter than
    // both scrolls instead of squeezing the editors out of sight.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    PageScroll = new QScrollArea(this);
    PageScroll->setObjectName(QStringLiteral("PageScroll"));
    PageScroll->setFrameShape(QFrame::NoFrame);
    // The content follows the width and height of the view but does not go below its minimum size,
    // which comes from Panel1's fixed height and the minimum FitEditorsPanel sets on Panel3.
    PageScroll->setWidgetResizable(true);
    outer->addWidget(PageScroll);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("PageContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(Panel1Height);
    auto* top = new QVBoxLayout(Panel1);
    top->setContentsMargins(Panel1Border, Panel1Border, Panel1Border, Panel1Border);
    GroupBox1 = new QGroupBox(QStringLiteral(" On Air Switch "), Panel1);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    top->addWidget(GroupBox1);
    auto* groupLayout = new QVBoxLayout(GroupBox1);
    ScrollBox1 = new QScrollArea(GroupBox1);
    ScrollBox1->setObjectName(QStringLiteral("ScrollBox1"));
    ScrollBox1->setFrameShape(QFrame::NoFrame);
    groupLayout->addWidget(ScrollBox1);

    // Has no parent until ScrollBox1 takes it over in setWidget. ScrollBox1 is not set to resize
    // its widget, so the panel keeps its fixed size and scrolls, and the coordinates stay valid.
    Panel2 = new QWidget;
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedSize(DiagramWidth + 10, DiagramHeight + 40);
    // Created before the labels and links so that these siblings stack above the picture.
    Image1 = new QLabel(Panel2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, DiagramWidth, DiagramHeight);
    Image1->setPixmap(QPixmap::fromImage(DrawDiagram()));

    // The three arrays run parallel to SourceRows; an entry added to or moved in one needs the
    // same change in the others.
    const char* sourceTexts[] = {"Source 1 L", "Source 1 R", "Source 2 L",
                                 "Source 2 R", "Source 3 L", "Source 3 R"};
    const char* sourceNames[] = {"SOURCE1L", "SOURCE1R", "SOURCE2L",
                                 "SOURCE2R", "SOURCE3L", "SOURCE3R"};
    const char* sourceHints[] = {"STR_TXSWITCH_SOURCE1L", "STR_TXSWITCH_SOURCE1R",
                                 "STR_TXSWITCH_SOURCE2L", "STR_TXSWITCH_SOURCE2R",
                                 "STR_TXSWITCH_SOURCE3L", "STR_TXSWITCH_SOURCE3R"};
    for (std::size_t index = 0; index < std::size(sourceNames); ++index) {
        const int y = SourceRows[index];
        NewLabel(Panel2, sourceTexts[index], SourceLeft, y + 3);
        AddLink(new Qxmaudiofrm::TQXMAudioLink(Panel2), sourceNames[index], sourceHints[index],
                SourceLeft + SwitchLabelWidth, y);
    }
    const int result1 = (Stage1Top + Stage1Bottom) / 2;
    NewLabel(Panel2, "= 0", Stage1Left + 6, WireRow(SourceRows[0]) - 20);
    NewLabel(Panel2, "= 1 :", Stage1Left + 6, WireRow(SourceRows[2]) - 20);
    // Sits 20 pixels above the upper result wire, like the other condition labels above theirs: 80
    // - 26 = 54, and the wire is at 74.
    NewLabel(Panel2, "= 0", Stage2Left + 6, result1 - 26);
    NewLabel(Panel2, "= 1 :", Stage2Left + 6, WireRow(SourceRows[4]) - 20);
    NewLabel(Panel2, "On Air Switch", Stage2Left + StageWidth + 12,
             (Stage2Top + Stage2Bottom) / 2 - 20);
    // The x position centres field and button together under the stage's dashed line: 360 - 75 +
    // 28 - 12 = 301, and the 176 pixels from there have their middle at 389, next to the line at
    // 388.
    AddLink(new Qxmlogicfrm::TQXMLogicLink(Panel2), "SOURCE2Cond", "STR_TXSWITCH_COND2",
            Stage1Left - SwitchLinkWidth / 2 + StageWidth / 2 - SwitchButtonWidth / 2,
            Stage1Bottom + 24);
    AddLink(new Qxmlogicfrm::TQXMLogicLink(Panel2), "SOURCE3Cond", "STR_TXSWITCH_COND3",
            Stage2Left - SwitchLinkWidth / 2 + StageWidth / 2 - SwitchButtonWidth / 2,
            Stage2Bottom + 24);
    ScrollBox1->setWidget(Panel2);
    column->addWidget(Panel1);

    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* editors = new QVBoxLayout(Panel3);
    editors->setContentsMargins(0, 0, 0, 0);
    // Takes Panel3 over from the page into the scrolled content; the stretch gives it the height
    // Panel1 leaves free.
    column->addWidget(Panel3, 1);
    PageScroll->setWidget(content);
}

// Places a link, which must already be a child of Panel2, and puts a "..." button 2 pixels to its
// right. The pair is recorded in FButtonLinks, where GetLinkOfButton finds it again. For a source
// row the button ends at 254, short of the wires that start at 260.
void TWizTXSwitchFrm::AddLink(QWidget* link, const char* name, const char* hint, int x, int y)
{
    link->setObjectName(QString::fromLatin1(name));
    link->setGeometry(x, y, SwitchLinkWidth, SwitchLinkHeight);
    link->setToolTip(PlatformQt::ToQString(HintText(Platform::Utf8ToUString(hint))));
    // Typing is blocked only for links that are line edits; other widgets skip this step.
    if (auto* edit = qobject_cast<QLineEdit*>(link)) {
        edit->setReadOnly(true);
        ColorLink(*edit, true);
    }
    auto* button = new QPushButton(QStringLiteral("..."), Panel2);
    button->setObjectName(QStringLiteral("btn_") + QString::fromLatin1(name));
    button->setGeometry(x + SwitchLinkWidth + 2, y, SwitchButtonWidth, SwitchLinkHeight);
    FButtonLinks.emplace_back(button, link);
}

// Called after each update of the editor container. The minimum height makes the page scroll when
// the editors need more room, and an inactive container gives the space back with 0.
void TWizTXSwitchFrm::FitEditorsPanel(Qxm_ctrls::TQXMEditorContainer& container)
{
    Panel3->setMinimumHeight(container.IsActive() ? container.GetContentHeight() : 0);
}

void TWizTXSwitchFrm::InitFrame()
{
    TQVWizardBase::InitFrame();
    QPixmap diagram = QPixmap::fromImage(DrawDiagram());
    // MaskInColor makes the pixels that match the colour transparent. This replaces the opaque
    // picture set in CreateControls.
    diagram.setMask(diagram.createMaskFromColor(QColor(DiagramBack), Qt::MaskInColor));
    Image1->setPixmap(diagram);
    LoadControls();
}

Platform::UString TWizTXSwitchFrm::GetElementPrefix()
{
    return u"WIZARD_TXS";
}

// Linear search over the pairs made by AddLink; null for a button that does not belong to a link
// of this page.
QWidget* TWizTXSwitchFrm::GetLinkOfButton(QAbstractButton* button)
{
    for (const auto& [own, link] : FButtonLinks) {
        if (own == button)
            return link;
    }
    return nullptr;
}

void TWizTXSwitchFrm::LoadControls()
{
    // A counter rather than a flag, so a nested raise does not end the busy state early. It covers
    // only the buttons and links and is back down before the editors are switched.
    ++FBusy;
    HookButtons();
    LoadLogicLinks();
    LoadAudioLinks();
    --FBusy;
    // The page's own device comes first; the device selected in the tree is used only when there
    // is none.
    Qvd_ns::IBaseDevice* device = GetDevice() ? GetDevice() : TreeSelectedDevice();
    Qvd_ns::IWizardData* wizardData = device ? device->GetWizardData() : nullptr;
    Qvd_ns::IQVObject* wizard = wizardData ? wizardData->AsQVObject() : nullptr;
    if (wizard) {
        (void)FOwnController.Select(wizard->AsEditObject(), true);
        (void)FSwitchEditors.SetActive(true);
    } else {
        (void)FOwnController.Select(nullptr, true);
        (void)FSwitchEditors.SetActive(false);
    }
    FOwnController.UpdateObjectGUI();
}

// Pairs the class name with the function that creates the frame; the constructor hands this same
// record to the base class.
const Qvd_ns::TQVFrameClass FrameClass_TWizTXSwitchFrm{u"TWizTXSwitchFrm",
                                                       &CreateFrameOf<TWizTXSwitchFrm>};

}  // namespace Quorvel_ns
