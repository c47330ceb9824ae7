/*
 * Builds a tool window around two controllers that share one container: FSets works on the
 * drop-down list, FSources on the monitor tree, and SetECSelect ties the second to the first. The
 * constructor creates the widgets, then the controllers on their handles; the destructor takes the
 * controllers down while the widgets still exist. User actions reach the controllers through
 * assigned buttons and menu items, while check boxes, mouse moves and show or close events pass
 * through small handlers. In the other direction, logic changes come back as text lines for a memo
 * that trims itself.
 */
#include "LogicForm.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicFrame.h>
#include <Platform/Ui/InputQuery.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <Quorvel/Viewers/SourcePickers.h>

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Quorvel_ns {

namespace {

using Qxm_ctrls::TQXMControllerMode;

// Key under which a rename carries its text; BeginSetAction reads and writes the same parameter.
constexpr char16_t LabelTextParam[] = u"LabelText";
constexpr int FilterStartDelay = 500;

struct TMonitorColumn
{
    const char16_t* Caption;
    int Width;
};
// The AddColumn calls follow this order, so moving an entry moves the column.
constexpr TMonitorColumn MonitorColumns[] = {
    {u"#", 30}, {u"Logic Source", 200}, {u"State", 40}, {u"History", 200}};

// The button shows its icon alone, so the caption reaches the user as the tool tip. Name and
// caption are read as Latin-1, and the bar is the parent that frees the button.
QToolButton*
ToolButton(QToolBar* bar, const char* name, const char* caption, QStyle::StandardPixmap image)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(QString::fromLatin1(caption));
    button->setIcon(bar->style()->standardIcon(image));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setToolTip(QString::fromLatin1(caption));
    bar->addWidget(button);
    return button;
}

QAction* MenuItem(QMenu* menu, const char* name, const char* caption)
{
    // The menu is passed as parent because addAction(QAction*) takes no ownership; without it the
    // item would outlive the menu.
    auto* item = new QAction(QString::fromLatin1(caption), menu);
    item->setObjectName(QString::fromLatin1(name));
    menu->addAction(item);
    return item;
}

}  // namespace

// SetBox and VSTMonitor are created in the initialiser list because FSetInit and FSourceInit need
// their handles there. This works because the header declares both widgets ahead of the init
// records, and members are initialised in declaration order.
TLogicFrm::TLogicFrm(QWidget* owner)
    : QWidget(owner, Qt::Tool)
    , SetBox(new QComboBox(this))
    , VSTMonitor(new Vtfilterablestringtree::TVTFilterableStringTree(this))
    , FContainer(u"TLogicFrm", u"LogicFrm")
    , FSetInit(PlatformQt::ToControlHandle(SetBox))
    , FSourceInit(PlatformQt::ToControlHandle(VSTMonitor), SourcePickers().Logic)
{
    setObjectName(QStringLiteral("LogicFrm"));
    setWindowTitle(QStringLiteral("Logic View"));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(8);
    setFont(tahoma);
    resize(ClientWidth, ClientHeight);
    // Has to run before the actions are assigned below, since it creates the buttons and menu
    // items whose handles are taken there.
    CreateControls();

    // The container and the init records are members passed by address, so they must outlive the
    // controllers; the destructor frees the controllers before any member goes.
    FSources =
        std::make_unique<Qvlogic_ns::TEditControllerLogicMonitorSet>(&FContainer, &FSourceInit);
    FSets = std::make_unique<Qvlogic_ns::TEditControllerLogicMonitor>(&FContainer, &FSetInit);
    FSets->SetOnMultiSelect([](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList&) {});
    FSets->SetOnBeginElementAction([this](Qxm_ctrls::TQXMEditControllerBase*,
                                          Qxm_ctrls::TQXMEditControllerAction actionID,
                                          Qxm_ctrls::TQXMEditCtrlDragObject* params) {
        return BeginSetAction(actionID, params);
    });
    // Adding and deleting logic sources is offered twice, by button and by menu item, under the
    // same action id; paste has a menu item only.
    const auto control = [](QWidget* widget) { return PlatformQt::ToControlHandle(widget); };
    const auto item = [](QAction* menuItem) { return PlatformQt::ToControlHandle(menuItem); };
    (void)FSets->AssignActionToControl(Qxm_ctrls::ecaDelete, control(ToolButton1));
    (void)FSets->AssignActionToControl(Qxm_ctrls::ecaAdd, control(ToolButton2));
    (void)FSets->AssignActionToControl(Qxm_ctrls::ecaRename, control(ToolButton4));
    using Sources = Qvlogic_ns::TEditControllerLogicMonitorSet;
    (void)FSources->AssignActionToControl(Sources::LogicAddAction, control(Button3));
    (void)FSources->AssignActionToControl(Qxm_ctrls::ecaDelete, control(Button4));
    (void)FSources->AssignActionToMenuItem(Sources::LogicAddAction, item(mnuAdd));
    (void)FSources->AssignActionToMenuItem(Qxm_ctrls::ecaDelete, item(mnuDel));
    (void)FSources->AssignActionToMenuItem(Qxm_ctrls::ecaPaste, item(mnuPaste));
    // The handler captures the form and writes to LogicMemo, which is why the destructor clears
    // it.
    FSources->OnLogicChange = [this](Platform::UStringView line) { AddLogText(line); };
    FSources->SetECSelect(FSets.get());

    (void)FContainer.AddController(nullptr);
}

// Runs while the child widgets still exist, as the QWidget destructor deletes them later. The
// order matters: first the callbacks that capture the form are cleared, then the link from
// FSources to FSets, then the container withdraws, and the controllers are freed last.
TLogicFrm::~TLogicFrm()
{
    // eventFilter hands mouse moves to FSources, so it has to be off before FSources is freed.
    VSTMonitor->viewport()->removeEventFilter(this);
    FSources->OnLogicChange = nullptr;
    FSets->SetOnBeginElementAction(nullptr);
    FSets->SetOnMultiSelect(nullptr);
    // FSources was given a bare pointer to FSets, and FSets is the first of the two to be freed.
    FSources->SetECSelect(nullptr);
    FContainer.WithdrawAndReleaseAll();
    FSets.reset();
    FSources.reset();
}

void TLogicFrm::CreateControls()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    Label1 = new QLabel(QStringLiteral("Select: "), ToolBar1);
    Label1->setObjectName(QStringLiteral("Label1"));
    ToolBar1->addWidget(Label1);
    // SetBox already exists with the form as its parent. Moving it keeps the same object, and so
    // the handle that FSetInit was built from.
    SetBox->setParent(ToolBar1);
    SetBox->setObjectName(QStringLiteral("SetBox"));
    SetBox->setEditable(false);
    SetBox->setMinimumWidth(200);
    ToolBar1->addWidget(SetBox);
    ToolBar1->addSeparator();
    ToolButton2 = ToolButton(ToolBar1, "ToolButton2", "NewSetActn", QStyle::SP_FileDialogNewFolder);
    ToolButton4 =
        ToolButton(ToolBar1, "ToolButton4", "Rename Set", QStyle::SP_FileDialogDetailedView);
    ToolButton1 = ToolButton(ToolBar1, "ToolButton1", "DelsetActn", QStyle::SP_TrashIcon);
    outer->addWidget(ToolBar1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabGraph = new QWidget(PageControl1);
    TabGraph->setObjectName(QStringLiteral("TabGraph"));
    auto* graph = new QVBoxLayout(TabGraph);
    VSTMonitor->setParent(TabGraph);
    VSTMonitor->setObjectName(QStringLiteral("VSTMonitor"));
    for (const TMonitorColumn& column : MonitorColumns)
        VSTMonitor->AddColumn(column.Caption, column.Width);
    VSTMonitor->SetSelectionOptions(Virtualtrees::toFullRowSelect);
    VSTMonitor->SetPaintOptions(Virtualtrees::toAlwaysHideSelection | Virtualtrees::toShowTreeLines
                                | Virtualtrees::toShowRoot);
    VSTMonitor->SetFilterStartDelay(FilterStartDelay);
    VSTMonitor->setAcceptDrops(true);
    // Without tracking, Qt reports mouse moves only while a button is held down, and FSources
    // would not learn of a free move.
    VSTMonitor->setMouseTracking(true);
    VSTMonitor->viewport()->setMouseTracking(true);
    // The filter sits on the viewport because a scroll area gets its mouse events there. The x
    // passed on is therefore counted from the left edge of the viewport.
    VSTMonitor->viewport()->installEventFilter(this);
    graph->addWidget(VSTMonitor, 1);
    Panel4 = new QWidget(TabGraph);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto* buttons = new QHBoxLayout(Panel4);
    buttons->setContentsMargins(0, 0, 0, 0);
    Button3 = new QPushButton(QStringLiteral("Add Logic.."), Panel4);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button4 = new QPushButton(QStringLiteral("Remove Logic"), Panel4);
    Button4->setObjectName(QStringLiteral("Button4"));
    CheckBox2 = new QCheckBox(QStringLiteral("Scroll byTime"), Panel4);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckBox1 = new QCheckBox(QStringLiteral("Play sound on logic change"), Panel4);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    buttons->addWidget(Button3);
    buttons->addWidget(Button4);
    buttons->addSpacing(16);
    buttons->addWidget(CheckBox2);
    buttons->addWidget(CheckBox1);
    buttons->addStretch(1);
    graph->addWidget(Panel4);
    PageControl1->addTab(TabGraph, QStringLiteral("Graph"));

    TabLog = new QWidget(PageControl1);
    TabLog->setObjectName(QStringLiteral("TabLog"));
    auto* log = new QVBoxLayout(TabLog);
    LogicMemo = new QPlainTextEdit(TabLog);
    LogicMemo->setObjectName(QStringLiteral("LogicMemo"));
    LogicMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    LogicMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    LogicMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    log->addWidget(LogicMemo, 1);
    auto* panel2 = new QWidget(TabLog);
    panel2->setObjectName(QStringLiteral("Panel2"));
    log->addWidget(panel2);
    PageControl1->addTab(TabLog, QStringLiteral("Protocol"));
    outer->addWidget(PageControl1, 1);

    auto* panel3 = new QWidget(this);
    panel3->setObjectName(QStringLiteral("Panel3"));
    auto* bottom = new QHBoxLayout(panel3);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addStretch(1);
    Button2 = new QPushButton(QStringLiteral("Close"), panel3);
    Button2->setObjectName(QStringLiteral("Button2"));
    bottom->addWidget(Button2);
    outer->addWidget(panel3);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    mnuAdd = MenuItem(PopupMenu1, "mnuAdd", "Add Logic");
    mnuPaste = MenuItem(PopupMenu1, "mnuPaste", "Paste");
    PopupMenu1->addSeparator();
    mnuDel = MenuItem(PopupMenu1, "mnuDel", "Remove Logic");
    VSTMonitor->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(VSTMonitor, &QWidget::customContextMenuRequested, this,
                     [this](const QPoint& at) { PopupMenu1->popup(VSTMonitor->mapToGlobal(at)); });

    // clicked is raised by the user and not by setChecked, so ticking a box from code would leave
    // the controller's setting as it was.
    QObject::connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    QObject::connect(CheckBox2, &QCheckBox::clicked, this, [this] { CheckBox2Click(); });
    QObject::connect(LogicMemo, &QPlainTextEdit::textChanged, this, [this] { LogicMemoChange(); });
    QObject::connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
}

bool TLogicFrm::BeginSetAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                               Qxm_ctrls::TQXMEditCtrlDragObject* params)
{
    // A rename without parameters passes like any other action, as there is no label to ask about.
    if (actionID != Qxm_ctrls::ecaRename || !params)
        return true;
    // The query starts from the label held in params and edits text in place. The text is written
    // back even after a cancel; the return value alone decides whether the rename goes on.
    Platform::UString text = params->GetParamStr(LabelTextParam);
    const bool confirmed =
        Platform::Ui::ExecuteInputQuery(u"Rename Monitor Set", u"New Label:", text);
    (void)params->SetParam<Platform::UString>(LabelTextParam, text);
    return confirmed;
}

void TLogicFrm::AddLogText(Platform::UStringView line)
{
    // Appending raises textChanged, so LogicMemoChange runs and trims within this call.
    LogicMemo->appendPlainText(PlatformQt::ToQString(Platform::UString(line)));
}

// With 201 lines the cursor selects from the start over 201 - 150 = 51 blocks, so the 51 oldest
// lines go and 150 stay. At exactly 200 lines nothing happens. Trimming in batches means that the
// next trim comes 51 lines later, not with every line.
void TLogicFrm::LogicMemoChange()
{
    QTextDocument* document = LogicMemo->document();
    if (FTrimming || document->blockCount() <= MaxLogLines)
        return;
    FTrimming = true;
    // One edit of the lines, so the memo repaints once.
    LogicMemo->setUpdatesEnabled(false);
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor,
                        document->blockCount() - KeptLogLines);
    cursor.removeSelectedText();
    LogicMemo->setUpdatesEnabled(true);
    FTrimming = false;
}

void TLogicFrm::CheckBox1Click()
{
    FSources->SetBeepOnChange(CheckBox1->isChecked());
}

void TLogicFrm::CheckBox2Click()
{
    FSources->SetScrollByTime(CheckBox2->isChecked());
}

void TLogicFrm::VSTMonitorMouseMove(int x)
{
    FSources->SetCursorX(x);
}

void TLogicFrm::FormShow()
{
    FSets->SetEditMode(TQXMControllerMode::cmEdit);
}

void TLogicFrm::FormClose()
{
    FSets->SetEditMode(TQXMControllerMode::cmOff);
}

void TLogicFrm::Button2Click()
{
    close();
}

void TLogicFrm::ProjectChanged()
{
    if (FSets->GetState() == 0)
        FSets->UpdateContext(nullptr);
}

// Qt also sends this event when a minimised window is restored, so FormShow may set cmEdit while
// it is already set.
void TLogicFrm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    FormShow();
}

void TLogicFrm::closeEvent(QCloseEvent* event)
{
    // Hidden, not freed: the main window keeps the window for the next showing.
    FormClose();
    event->accept();
    QWidget::closeEvent(event);
}

bool TLogicFrm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == VSTMonitor->viewport() && event->type() == QEvent::MouseMove)
        VSTMonitorMouseMove(static_cast<QMouseEvent*>(event)->position().toPoint().x());
    // The base class returns false here, so the tree still handles the mouse move itself.
    return QWidget::eventFilter(watched, event);
}

}  // namespace Quorvel_ns
