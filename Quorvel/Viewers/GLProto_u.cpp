#include "GLProto_u.h"

#include <Components/Controls/Popup/PopupBaseFrame.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtColorDialog.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/EditObject.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/GlobalLogic.h>
#include <Quorvel/Config/QVConfig.h>

#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTextBlock>
#include <QTextCursor>

#include <cstring>
#include <string_view>

namespace Quorvel_ns {

namespace {

using Platform::Ui::TColor;

constexpr int ClientWidth = 732;
constexpr int ClientHeight = 424;
constexpr int ProtoButtonPanelHeight = 54;
constexpr int SplitterWidth = 6;
constexpr int ShapeAreaWidth = 247;
constexpr int LegendHeight = 50;
constexpr TColor ShapeGreen = 0x008000;
constexpr TColor ShapeYellow = 0x00FFFF;

// The grid as it is made, before the first resize lays it over the group box.
constexpr int InitialCellWidth = 11;
constexpr int InitialCellHeight = 15;
constexpr int InitialShapeWidth = 10;
constexpr int InitialShapeHeight = 14;
constexpr int GridLeft = 5;
constexpr int GridTop = 15;
constexpr int GridMarginWidth = 10;
constexpr int GridMarginHeight = 20;
constexpr int ShapeGap = 2;

// The log keeps its newest lines.
constexpr int MaxLogLines = 100;
constexpr int KeptLogLines = 40;

// The record both messages share: offsets from its start.
constexpr std::size_t SenderOffset = 0;
constexpr std::size_t GuardOffset = 8;
constexpr std::size_t ProjectOffset = 12;
constexpr std::size_t CommandKindOffset = 16;
constexpr std::uint8_t CommandKind[6] = {0x03, 0x00, 0x11, 0x50, 0x00, 0x00};
constexpr std::size_t ReportKindOffset = 18;
constexpr std::uint8_t ReportKind[4] = {0x00, 0x00, 0x50, 0x11};
constexpr std::size_t IndexOffset = 22;
constexpr std::size_t StateOffset = 24;
constexpr std::size_t LenOffset = 172;
/// The bytes from the guard to the state.
constexpr std::uint32_t CommandBytes = 17;
constexpr std::uint32_t AllDevices = 0xFFFFFFFFu;

Qvd_ns::IQVProject* GLProtoActiveProject()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Qvd_ns::IQXMQVAppBase* base = app ? app->AsQVBase() : nullptr;
    return base ? base->GetActiveProject() : nullptr;
}

TQVConfig* GLProtoConfig()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    return app ? dynamic_cast<TQVConfig*>(app->GetConfig()) : nullptr;
}

QWidget* GLProtoMainForm()
{
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    return app ? dynamic_cast<QWidget*>(app->GetMainForm()) : nullptr;
}

/// The record's bytes as they lie in memory, whose layout the messages are defined by.
const std::uint8_t* RecordBytes(const Qxmcslib_ns::TUDPMsg& message)
{
    return reinterpret_cast<const std::uint8_t*>(&message);
}

std::uint32_t Big32(const std::uint8_t* bytes)
{
    return (static_cast<std::uint32_t>(bytes[0]) << 24)
           | (static_cast<std::uint32_t>(bytes[1]) << 16)
           | (static_cast<std::uint32_t>(bytes[2]) << 8) | bytes[3];
}

void PutLittle32(std::uint8_t* bytes, std::uint32_t value)
{
    for (int k = 0; k < 4; ++k)
        bytes[k] = static_cast<std::uint8_t>(value >> (8 * k));
}

/// The local date and time of now, with the English tables, in the log's fixed form.
Platform::UString DateTimeText()
{
    const Platform::TLocalTime now = Platform::LocalTimeFromUs(Platform::WallClockUs());
    return Platform::Format(u"%02d.%02d.%04d %02d:%02d:%02d", now.Day, now.Month, now.Year,
                            now.Hour, now.Minute, now.Second);
}

}  // namespace

// --- TShape ---

TShape::TShape(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_AlwaysShowToolTips);
}

void TShape::SetBrushColor(TColor color)
{
    FBrush = color;
    update();
}

void TShape::SetPenColor(TColor color)
{
    FPen = color;
    update();
}

void TShape::SetHatched(bool hatched)
{
    FHatched = hatched;
    update();
}

void TShape::SetHint(const Platform::UString& hint)
{
    FHint = hint;
    setToolTip(QString::fromStdU16String(hint));
}

void TShape::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect area = rect().adjusted(0, 0, -1, -1);
    if (FHatched) {
        painter.fillRect(area, palette().window());
        painter.setBrush(QBrush(PlatformQt::ColorToQColor(FBrush), Qt::BDiagPattern));
    } else {
        painter.setBrush(PlatformQt::ColorToQColor(FBrush));
    }
    painter.setPen(PlatformQt::ColorToQColor(FPen));
    painter.drawRect(area);
}

void TShape::mousePressEvent(QMouseEvent* event)
{
    if (OnMouseDown)
        OnMouseDown(this, event->button());
    event->accept();
}

// --- TGLProtoForm ---

TGLProtoForm::TGLProtoForm(QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("GLProtoForm"));
    setWindowTitle(QStringLiteral("Global Logic Monitor"));
    setAttribute(Qt::WA_AlwaysShowToolTips);
    resize(ClientWidth, ClientHeight);
    CreateControls();
    if (QWidget* mainForm = GLProtoMainForm())
        setFont(mainForm->font());
    if (TQVConfig* config = GLProtoConfig())
        config->LoadFormPlacement(this, 700, 300, 100, 100);
    FClient = std::make_unique<Qxmcc_ns::TQXMCommunicationClient>(this);
    FClient->SetDeviceGeneration(Qxmcc_ns::TQXMDeviceGeneration::dgQN8600);
    FClient->OnBroadcastReceived = [this](Qxmcc_ns::TQXMCommunicationClient* sender,
                                          Qxmcslib_ns::TUDPMsg udpMsg) {
        UDPBroadcastReceived(sender, udpMsg);
    };
    FClient->SetPeriodicReadBroadcasts(true);
    CreateStateShapes();
}

TGLProtoForm::~TGLProtoForm()
{
    FClient->OnBroadcastReceived = nullptr;
    FClient.reset();
}

void TGLProtoForm::CreateControls()
{
    auto* layout = new PlatformQt::TAlignLayout(this);
    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->resize(ClientWidth, ProtoButtonPanelHeight);
    layout->SetAlign(Panel1, PlatformQt::TAlign::alBottom);
    auto* buttons = new PlatformQt::TAlignLayout(Panel1);
    CloseBtn = new QPushButton(QStringLiteral("Close"), Panel1);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setDefault(true);
    CloseBtn->resize(90, 25);
    buttons->SetAlign(CloseBtn, PlatformQt::TAlign::alRight, QMargins(4, 14, 12, 15));
    Reset = new QPushButton(QStringLiteral("Reset Memory"), Panel1);
    Reset->setObjectName(QStringLiteral("Reset"));
    Reset->resize(110, 25);
    buttons->SetAlign(Reset, PlatformQt::TAlign::alRight, QMargins(4, 14, 4, 15));
    QObject::connect(CloseBtn, &QPushButton::clicked, this, [this] { CloseBtnClick(); });
    QObject::connect(Reset, &QPushButton::clicked, this, [this] { ResetClick(); });

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    layout->SetAlign(Panel2, PlatformQt::TAlign::alClient);
    auto* middle = new PlatformQt::TAlignLayout(Panel2);
    Splitter1 = new QSplitter(Qt::Horizontal, Panel2);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->setHandleWidth(SplitterWidth);
    Splitter1->setChildrenCollapsible(false);
    middle->SetAlign(Splitter1, PlatformQt::TAlign::alClient);

    Panel5 = new QFrame(Splitter1);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    auto* logLayout = new PlatformQt::TAlignLayout(Panel5);
    Memo1 = new QPlainTextEdit(Panel5);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    logLayout->SetAlign(Memo1, PlatformQt::TAlign::alClient);
    QObject::connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { Memo1Change(); });

    Panel3 = new QFrame(Splitter1);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    auto* right = new PlatformQt::TAlignLayout(Panel3);
    Panel4 = new QFrame(Panel3);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->resize(ShapeAreaWidth, LegendHeight);
    right->SetAlign(Panel4, PlatformQt::TAlign::alBottom);
    ShapePanel = new QGroupBox(QStringLiteral("Graphical View"), Panel3);
    ShapePanel->setObjectName(QStringLiteral("ShapePanel"));
    right->SetAlign(ShapePanel, PlatformQt::TAlign::alClient);
    ShapePanel->installEventFilter(this);
    CreateLegend();

    Splitter1->addWidget(Panel5);
    Splitter1->addWidget(Panel3);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 0);
    Splitter1->setSizes({ClientWidth - ShapeAreaWidth - SplitterWidth, ShapeAreaWidth});
    QObject::connect(Splitter1, &QSplitter::splitterMoved, this, [this] { Splitter1Moved(); });
}

void TGLProtoForm::CreateLegend()
{
    struct TLegendRow
    {
        const char* Name;
        TColor Brush;
        TColor Pen;
        bool Hatched;
        const char16_t* Text;
        int Left;
        int Top;
        int TextWidth;
    };
    static constexpr TLegendRow Legend[] = {
        {"Shape2", Platform::Ui::clRed, Platform::Ui::clBlack, false, u"State = ON", 4, 4, 80},
        {"Shape1", ShapeGreen, Platform::Ui::clBlack, false, u"State = OFF", 4, 18, 80},
        {"Shape3", Platform::Ui::clGray, Platform::Ui::clBlack, false, u"State unknown", 4, 32, 80},
        {"Shape5", Platform::Ui::clBlack, Platform::Ui::clBlack, false,
         u"Not monitored          (Click right to switch)", 100, 4, 125},
        {"Shape4", Platform::Ui::clGray, ShapeYellow, true, u"Multiple Sources", 100, 32, 125},
    };
    for (const TLegendRow& row : Legend) {
        auto* shape = new TShape(Panel4);
        shape->setObjectName(QString::fromLatin1(row.Name));
        shape->SetBrushColor(row.Brush);
        shape->SetPenColor(row.Pen);
        shape->SetHatched(row.Hatched);
        shape->setGeometry(row.Left, row.Top + 1, InitialShapeWidth, InitialShapeHeight - 2);
        auto* label = new QLabel(QString::fromStdU16String(row.Text), Panel4);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        const bool twoLines = row.Name == std::string_view("Shape5");
        label->setGeometry(row.Left + 14, row.Top, row.TextWidth, twoLines ? 28 : 14);
    }
}

void TGLProtoForm::CreateStateShapes()
{
    for (int i = 0; i < StateCount; ++i) {
        auto* shape = new TShape(ShapePanel);
        shape->SetBrushColor(Platform::Ui::clGray);
        shape->SetPenColor(Platform::Ui::clBlack);
        shape->setGeometry((i % Columns) * InitialCellWidth + GridLeft,
                           (i / Columns) * InitialCellHeight + GridTop, InitialShapeWidth,
                           InitialShapeHeight);
        shape->OnMouseDown = [this](TShape* sender, Qt::MouseButton button) {
            Shape1MouseDown(sender, button);
        };
        shape->show();
        FShapes[i] = shape;
    }
}

void TGLProtoForm::FormResize()
{
    if (!ShapePanel || !FShapes[0])
        return;
    const int cellWidth = (ShapePanel->width() - GridMarginWidth) / Columns;
    const int cellHeight = (ShapePanel->height() - GridMarginHeight) / Rows;
    for (int i = 0; i < StateCount; ++i)
        FShapes[i]->setGeometry((i % Columns) * cellWidth + GridLeft,
                                (i / Columns) * cellHeight + GridTop, cellWidth - ShapeGap,
                                cellHeight - ShapeGap);
}

void TGLProtoForm::Splitter1Moved()
{
    FormResize();
}

void TGLProtoForm::FormShow()
{
    Qvd_ns::IQVProject* project = GLProtoActiveProject();
    Qvd_ns::IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    Bo_ns::IBOBaseVector* logics = global ? global->GetGlobalLogics() : nullptr;
    for (int i = 0; i < StateCount; ++i) {
        const int n = i + 1;
        Platform::UString label;
        Bo_ns::IBlockObject* found =
            logics ? logics->GetByID(static_cast<std::uint32_t>(n)) : nullptr;
        if (auto* logic = dynamic_cast<Qvd_ns::IGlobalLogic*>(found)) {
            if (Bo_ns::TQXMEditObject* edit = logic->AsQVO()->AsEditObject())
                label = edit->GetLabel();
        }
        FShapes[i]->SetHint(label + Platform::Format(u" (GL %d)", n));
    }
    ResetClick();
}

void TGLProtoForm::ResetClick()
{
    FStates.fill(TGLStateEntry{});
    for (TShape* shape : FShapes) {
        if (shape->GetBrushColor() != Platform::Ui::clBlack)
            shape->SetBrushColor(Platform::Ui::clGray);
        shape->SetPenColor(Platform::Ui::clBlack);
    }
    Memo1->clear();
    FTrimming = false;
}

void TGLProtoForm::CloseBtnClick()
{
    close();
}

void TGLProtoForm::UDPBroadcastReceived(Qxmcc_ns::TQXMCommunicationClient* /*sender*/,
                                        const Qxmcslib_ns::TUDPMsg& udpMsg)
{
    static_assert(sizeof(Qxmcslib_ns::TUDPMsg) > StateOffset);
    const std::uint8_t* bytes = RecordBytes(udpMsg);
    if (std::memcmp(bytes + ReportKindOffset, ReportKind, sizeof ReportKind) != 0)
        return;
    Qvd_ns::IQVProject* project = GLProtoActiveProject();
    if (!project || Big32(bytes + ProjectOffset) != project->GetProjectID())
        return;
    const std::uint32_t index =
        (static_cast<std::uint32_t>(bytes[IndexOffset]) << 8) | bytes[IndexOffset + 1];
    UpdateLogicState(index, bytes[StateOffset], udpMsg.FromIP);
}

void TGLProtoForm::UpdateLogicState(std::uint32_t index, std::uint8_t value, std::uint32_t sender)
{
    if (!isVisible())
        return;
    const Platform::UString senderName = FClient->GetNameFromIP(sender);
    if (index >= StateCount)
        return;
    TGLStateEntry& entry = FStates[index];
    if (value == entry.LastValue)
        return;
    TShape* shape = FShapes[index];
    if (shape->GetBrushColor() == Platform::Ui::clBlack)
        return;
    Platform::UString line = DateTimeText() + u" " + shape->GetHint()
                             + Platform::Format(u" = %d (by IP: ", value) + senderName + u")";
    const auto senderIP = static_cast<std::int32_t>(sender);
    if (entry.LastSenderIP != senderIP && entry.LastSenderIP != -1) {
        line += u" Warning: previously set from "
                + FClient->GetNameFromIP(static_cast<std::uint32_t>(entry.LastSenderIP));
        shape->SetPenColor(ShapeYellow);
    }
    entry.LastValue = value;
    entry.LastSenderIP = senderIP;
    shape->SetBrushColor(value != 0 ? Platform::Ui::clRed : ShapeGreen);
    AppendLine(line);
}

Qxmcslib_ns::TUDPMsg
TGLProtoForm::MakeSwitchCommand(std::uint32_t projectID, std::uint16_t index, std::uint8_t state)
{
    Qxmcslib_ns::TUDPMsg message;
    auto* bytes = reinterpret_cast<std::uint8_t*>(&message);
    PutLittle32(bytes + SenderOffset, AllDevices);
    PutLittle32(bytes + GuardOffset, Qxmcslib_ns::GlobalLogicSwitchGuard);
    PutLittle32(bytes + ProjectOffset, projectID);
    std::memcpy(bytes + CommandKindOffset, CommandKind, sizeof CommandKind);
    bytes[IndexOffset] = static_cast<std::uint8_t>(index >> 8);
    bytes[IndexOffset + 1] = static_cast<std::uint8_t>(index);
    bytes[StateOffset] = state;
    PutLittle32(bytes + LenOffset, CommandBytes);
    return message;
}

void TGLProtoForm::Shape1MouseDown(TShape* sender, Qt::MouseButton button)
{
    int index = -1;
    for (int i = 0; i < StateCount; ++i) {
        if (FShapes[i] == sender)
            index = i;
    }
    if (index < 0)
        return;
    if (button != Qt::LeftButton) {
        sender->SetBrushColor(sender->GetBrushColor() == Platform::Ui::clBlack
                                  ? Platform::Ui::clGray
                                  : Platform::Ui::clBlack);
        return;
    }
    std::uint8_t state = 1;
    if (sender->GetBrushColor() == Platform::Ui::clRed) {
        state = 0;
        sender->SetBrushColor(ShapeGreen);
    } else {
        sender->SetBrushColor(Platform::Ui::clRed);
    }
    Qvd_ns::IQVProject* project = GLProtoActiveProject();
    const std::uint32_t projectID = project ? project->GetProjectID() : 0;
    (void)FClient->SendUDPMsg(
        MakeSwitchCommand(projectID, static_cast<std::uint16_t>(index), state));
    AppendLine(u"Set Gobal Logic " + sender->GetHint() + Platform::Format(u" to %d", state));
}

void TGLProtoForm::AppendLine(const Platform::UString& line)
{
    Memo1->appendPlainText(QString::fromStdU16String(line));
}

void TGLProtoForm::Memo1Change()
{
    if (FTrimming)
        return;
    QTextDocument* document = Memo1->document();
    if (document->blockCount() > MaxLogLines) {
        FTrimming = true;
        // One edit for all the lines, so that the log repaints once.
        QTextCursor cursor(document);
        cursor.movePosition(QTextCursor::Start);
        cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor,
                            document->blockCount() - KeptLogLines);
        cursor.removeSelectedText();
    }
    QTextCursor end = Memo1->textCursor();
    end.movePosition(QTextCursor::End);
    Memo1->setTextCursor(end);
    FTrimming = false;
}

void TGLProtoForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        FormShow();
    FormResize();
}

void TGLProtoForm::closeEvent(QCloseEvent* event)
{
    if (TQVConfig* config = GLProtoConfig())
        config->SaveFormPlacement(this);
    event->accept();
    hide();
}

void TGLProtoForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Popupbase::EnsureFormOnScreen(*this);
}

void TGLProtoForm::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TGLProtoForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

bool TGLProtoForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ShapePanel && event->type() == QEvent::Resize)
        FormResize();
    return QWidget::eventFilter(watched, event);
}

}  // namespace Quorvel_ns
