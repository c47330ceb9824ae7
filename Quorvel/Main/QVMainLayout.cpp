/*
 * Builds the main window's fixed parts (nested panels, tool bar, menus and status bar) and decides
 * who gets the undo key. CreateLayout enters its panels in FPanels and CreateMenus its menus in
 * FMenus; the lookup functions read these maps and answer null for an unknown name. Tool buttons
 * and menu items find their actions by name through FindAction. They are then joined to them by
 * the action binder or, for items with a caption of their own, by a watcher. CreateMenus also
 * installs the application-wide event filter that eventFilter serves.
 */
#include "QVMain.h"

#include <Components/Controls/Splitter/ExtSplitter.h>
#include <Components/Controls/Splitter/RivavuvSplitter.h>
#include <PlatformQt/ActionBinder.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/Keys.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>

#include <QAction>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace Quorvel_ns {

using PlatformQt::TAlign;
using PlatformQt::TAlignLayout;

namespace {

constexpr int PanelLeftWidth = 260;
constexpr int PanelResourcesHeight = 64;
constexpr int Panel2Height = 26;
constexpr int FrameToolsWidth = 120;
constexpr int DockPanelHeight = 230;
constexpr int ClipboardWidth = 220;
constexpr int DockSplitterHeight = 15;
constexpr std::array<int, 3> StatusPanelWidths = {200, 200, 50};

/// The page control of the tool-window pages. The window paints a marker at the right end of
/// every tab beneath the page control's bar; the bar fills its own background over it, as a
/// control covers its window's paint.
class TMainToolPageControl : public QTabWidget
{
public:
    explicit TMainToolPageControl(QWidget* parent)
        : QTabWidget(parent)
    {
        tabBar()->setAutoFillBackground(true);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The base class paints first, so the markers lie on top of what it draws. The bar is a
        // child widget and is painted after its parent, which is how it comes to cover them.
        QTabWidget::paintEvent(event);
        QPainter painter(this);
        const QPoint origin = tabBar()->pos();
        for (int index = 0; index < count(); ++index) {
            // tabRect answers in the bar's own coordinates while the painter uses those of the
            // page control, hence the shift by the bar's position.
            const QRect tab = tabBar()->tabRect(index).translated(origin);
            const int height = tab.height();
            // The marker is as high as the tab and four pixels less in width: with right() at 99
            // and a height of 24 it runs from x 80 to 99, which is 20 pixels, as QRect counts both
            // edges.
            const QRect marker(QPoint(tab.right() - height + 5, tab.top()), tab.bottomRight());
            painter.save();
            painter.setClipRect(marker);
            painter.setPen(Qt::gray);
            painter.setBrush(Qt::gray);
            painter.drawEllipse(marker);
            painter.setPen(Qt::black);
            painter.drawText(marker, Qt::AlignCenter, QStringLiteral("0"));
            painter.restore();
        }
    }
};

// The low byte is the virtual key, so 0x415A hands 0x5A to VKToQtKey; the modifiers are tested
// flag by flag. A code without a Qt key gives an empty sequence even when modifiers are set, so no
// shortcut is made of modifiers alone.
QKeySequence ShortCutOf(Platform::Ui::TShortCut shortCut)
{
    const int key = PlatformQt::VKToQtKey(static_cast<Platform::Ui::TVirtualKey>(shortCut & 0xFF));
    Qt::KeyboardModifiers modifiers;
    if (shortCut & Platform::Ui::scShift)
        modifiers |= Qt::ShiftModifier;
    if (shortCut & Platform::Ui::scCtrl)
        modifiers |= Qt::ControlModifier;
    if (shortCut & Platform::Ui::scAlt)
        modifiers |= Qt::AltModifier;
    return key ? QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)))
               : QKeySequence();
}

/// The pictures of the dock area's collapse button: a small arrow down to minimise, up to
/// restore.
QImage ArrowImage(bool down)
{
    // A new QImage holds undefined pixels, so it is cleared before the triangle is painted over
    // part of it.
    QImage image(9, 5, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // The downward arrow has its base on the top row from x 0 to 8 and its tip at (4, 4); the
    // upward one swaps the rows 0 and 4.
    const QPolygon arrow = down ? QPolygon({QPoint(0, 0), QPoint(8, 0), QPoint(4, 4)})
                                : QPolygon({QPoint(0, 4), QPoint(8, 4), QPoint(4, 0)});
    painter.drawPolygon(arrow);
    return image;
}

}  // namespace

// The map holds plain pointers, and the Qt parent owns the widget. With a null parent the caller
// has to pass the panel on, as CreateLayout does with the tab pages, which addTab reparents.
// emplace does not replace an entry: a second panel of the same name would be returned, but
// GetPanel would go on finding the first.
QWidget* TQVMainForm::AddPanel(QWidget* parent, const char16_t* name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(PlatformQt::ToQString(name));
    FPanels.emplace(Platform::UString(name), panel);
    return panel;
}

// A name that was not registered gives null, so the caller has to check. The dock splitter is
// found here too, as CreateLayout enters it by hand.
QWidget* TQVMainForm::GetPanel(Platform::UStringView name) const
{
    const auto found = FPanels.find(name);
    return found != FPanels.end() ? found->second : nullptr;
}

// Works from the outside in, because each parent has to exist before its children. PanelMain holds
// PanelLeft beside PanelRightBase, and PanelRightBase stacks Panel1 above the splitter and
// DockPanel. A panel held to an edge gets its thickness by resize before SetAlign is called;
// alClient panels are given no size.
void TQVMainForm::CreateLayout()
{
    PanelMain = AddPanel(this, u"PanelMain");
    setCentralWidget(PanelMain);
    auto* mainLayout = new TAlignLayout(PanelMain);

    PanelLeft = AddPanel(PanelMain, u"PanelLeft");
    PanelLeft->resize(PanelLeftWidth, PanelLeft->height());
    mainLayout->SetAlign(PanelLeft, TAlign::alLeft);
    ProjectGroup = new QGroupBox(QStringLiteral("Project"), PanelLeft);
    ProjectGroup->setObjectName(QStringLiteral("GroupBox1"));
    (new TAlignLayout(PanelLeft))->SetAlign(ProjectGroup, TAlign::alClient, QMargins(2, 2, 2, 2));
    auto* groupLayout = new TAlignLayout(ProjectGroup);
    PanelResources = AddPanel(ProjectGroup, u"PanelResources");
    PanelResources->resize(PanelResources->width(), PanelResourcesHeight);
    groupLayout->SetAlign(PanelResources, TAlign::alBottom, QMargins(4, 0, 4, 4));
    // The processing pane shows only for a device that has processing to show.
    PanelResources->hide();
    PanelTree = AddPanel(ProjectGroup, u"PanelTree");
    // The top margin is 18 against 4 on the other sides, which leaves room where a group box draws
    // its title.
    groupLayout->SetAlign(PanelTree, TAlign::alClient, QMargins(4, 18, 4, 4));

    PanelRightBase = AddPanel(PanelMain, u"PanelRightBase");
    mainLayout->SetAlign(PanelRightBase, TAlign::alClient);
    auto* rightLayout = new TAlignLayout(PanelRightBase);
    DockPanel = AddPanel(PanelRightBase, u"DockPanel");
    DockPanel->resize(DockPanel->width(), DockPanelHeight);
    rightLayout->SetAlign(DockPanel, TAlign::alBottom);
    DockSplitter = new Rivavuvsplitter::TExtSplitter(PanelRightBase, TAlign::alBottom);
    DockSplitter->setObjectName(QStringLiteral("DockSplitter"));
    DockSplitter->resize(DockSplitter->width(), DockSplitterHeight);
    FPanels.emplace(u"DockSplitter", DockSplitter);
    Panel1 = AddPanel(PanelRightBase, u"Panel1");
    rightLayout->SetAlign(Panel1, TAlign::alClient);

    auto* panel1Layout = new TAlignLayout(Panel1);
    Panel2 = AddPanel(Panel1, u"Panel2");
    Panel2->resize(Panel2->width(), Panel2Height);
    panel1Layout->SetAlign(Panel2, TAlign::alTop);
    PanelRight = AddPanel(Panel1, u"PanelRight");
    panel1Layout->SetAlign(PanelRight, TAlign::alClient);
    auto* topicLayout = new TAlignLayout(Panel2);
    pnFrameTools = AddPanel(Panel2, u"pnFrameTools");
    pnFrameTools->resize(FrameToolsWidth, Panel2Height);
    topicLayout->SetAlign(pnFrameTools, TAlign::alRight);
    DeviceTopicLabel = new QLabel(QStringLiteral("NO EDIT"), Panel2);
    DeviceTopicLabel->setObjectName(QStringLiteral("DeviceTopicLabel"));
    QFont topicFont = DeviceTopicLabel->font();
    topicFont.setBold(true);
    DeviceTopicLabel->setFont(topicFont);
    topicLayout->SetAlign(DeviceTopicLabel, TAlign::alClient, QMargins(6, 0, 0, 0));

    auto* dockLayout = new TAlignLayout(DockPanel);
    Panel3 = AddPanel(DockPanel, u"Panel3");
    Panel3->resize(ClipboardWidth, Panel3->height());
    dockLayout->SetAlign(Panel3, TAlign::alRight);
    ToolWndPageCtrl = new TMainToolPageControl(DockPanel);
    ToolWndPageCtrl->setObjectName(QStringLiteral("ToolWndPageCtrl"));
    dockLayout->SetAlign(ToolWndPageCtrl, TAlign::alClient);
    // A page's place in this list is its tab index: Navigator 0, Search 1, Documentation 2,
    // Messages 3. Reordering the list means changing the 3 used below as well.
    const std::array<std::pair<const char16_t*, const char*>, 4> pages = {{
        {u"TabSheet1", "Navigator"},
        {u"TabSheet4", "Search"},
        {u"TabSheet2", "Documentation"},
        {u"TabSheet5", "Messages"},
    }};
    for (const auto& [name, caption] : pages)
        ToolWndPageCtrl->addTab(AddPanel(nullptr, name), QString::fromLatin1(caption));
    // The Messages page is selected and FToolPageIndex set by hand before currentChanged is
    // connected. addTab and setCurrentIndex emit that signal too, so an earlier connection would
    // call ToolPageChanged while the window is still being built.
    ToolWndPageCtrl->setCurrentIndex(3);
    FToolPageIndex = 3;
    QObject::connect(ToolWndPageCtrl, &QTabWidget::currentChanged, &FActionContext,
                     [this](int index) { ToolPageChanged(index); });

    // The caption is drawn white: the bar takes a dark colour before the collapsible
    // splitter keeps it as its resting colour.
    DockSplitter->SetColor(Platform::Ui::clGrayText);
    // This helper is owned by the form and not by a Qt parent, so it is destroyed with the form's
    // members, before the base class deletes the two widgets it was given.
    FRivavuvSplitter = std::make_unique<Rivavuvsplitter::TRivavuvSplitter>(DockSplitter, DockPanel);
    FRivavuvSplitter->SetCaption(u"Utilities");
    FRivavuvSplitter->SplitterSetMinimizeIcon(ArrowImage(true));
    FRivavuvSplitter->SplitterSetRestoreIcon(ArrowImage(false));
}

// In the list "-" stands for a separator, so the eleven entries make seven buttons and four
// separators. Without a binder or a registered action a button still appears, but with no caption
// and no effect.
void TQVMainForm::CreateToolBar()
{
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    ToolBar->setMovable(false);
    ToolBar->setFloatable(false);
    // The actions have no pictures of their own; their captions stand on the buttons.
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    addToolBar(Qt::TopToolBarArea, ToolBar);
    const std::array<const char16_t*, 11> buttons = {u"FileNew",
                                                     u"FileOpen",
                                                     u"FileSave",
                                                     u"-",
                                                     u"FilePrint",
                                                     u"-",
                                                     u"TransferLoadToDevice",
                                                     u"-",
                                                     u"OptionsConfiguration",
                                                     u"-",
                                                     u"ActnGraphViz"};
    Platform::Ui::IActionBinder* binder = Platform::Ui::GetActionBinder();
    for (const char16_t* name : buttons) {
        if (Platform::UStringView(name) == u"-") {
            ToolBar->addSeparator();
            continue;
        }
        auto* button = new QToolButton(ToolBar);
        button->setObjectName(PlatformQt::ToQString(Platform::UString(u"tb") + name));
        button->setAutoRaise(true);
        // QToolBar passes its button style to the buttons it creates for actions but not to those
        // added with addWidget, so each button needs it set directly.
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        ToolBar->addWidget(button);
        // The loop names this button "tbActnGraphViz", and the line after the loop renames it
        // "tbGraphViz". That line uses the pointer, so the entry has to stay in the list.
        if (Platform::UStringView(name) == u"ActnGraphViz")
            tbGraphViz = button;
        Platform::Ui::TControlImage image;
        if (binder && FindAction(name))
            (void)binder->BindControl(*FindAction(name), PlatformQt::ToControlHandle(button),
                                      image);
    }
    tbGraphViz->setObjectName(QStringLiteral("tbGraphViz"));
}

// Returns an item in every case, so callers may store or rename it. A null caption leaves text and
// state to the binder; a given one is kept, and the rest follows the action through a watcher. For
// an unknown action the item has an object name but no text and no effect. The lambdas keep the
// actionName pointer itself, so it has to outlive the item, as a string literal does.
QAction* TQVMainForm::AddMenuItem(QMenu* menu, const char16_t* actionName, const char16_t* caption)
{
    Platform::Ui::TAction* action = FindAction(actionName);
    auto* item = new QAction(menu);
    item->setObjectName(PlatformQt::ToQString(actionName));
    menu->addAction(item);
    if (!action)
        return item;
    if (!caption) {
        Platform::Ui::TMenuItemState state;
        if (Platform::Ui::IActionBinder* binder = Platform::Ui::GetActionBinder())
            (void)binder->BindMenuItem(*action, PlatformQt::ToControlHandle(item), state);
        return item;
    }
    // An item with a caption of its own keeps it and follows the rest of its action.
    item->setText(PlatformQt::ToQString(caption));
    // The watcher holds a copy of show, so the item is reached through a QPointer: it turns null
    // when the item is destroyed, and show then does nothing.
    QPointer<QAction> guarded(item);
    const auto show = [guarded](Platform::Ui::TAction& source) {
        if (!guarded)
            return;
        guarded->setEnabled(source.GetEnabled());
        guarded->setVisible(source.GetVisible());
        guarded->setStatusTip(PlatformQt::ToQString(source.GetHint()));
        // An item that carries a key of its own keeps it while its action has none.
        if (source.GetShortCut() != 0)
            guarded->setShortcut(ShortCutOf(source.GetShortCut()));
    };
    show(*action);
    // The number is kept so that the destroyed handler can take the watcher off again. Changes
    // other than State are let pass.
    const std::uint32_t watcher = action->AddWatcher(
        [show](Platform::Ui::TAction& source, Platform::Ui::TActionChange change) {
            if (change == Platform::Ui::TActionChange::State)
                show(source);
        });
    // The action is looked up by name at each click, so one that is no longer found is not run.
    // With FActionContext as receiver the connection ends with that object, and the lambda cannot
    // run on a form whose members are already gone.
    QObject::connect(item, &QAction::triggered, &FActionContext, [this, actionName] {
        if (Platform::Ui::TAction* target = FindAction(actionName))
            (void)target->Execute();
    });
    // destroyed is emitted from the QObject destructor, when the item is no longer a QAction, so
    // the handler uses only the name and number it captured.
    QObject::connect(item, &QObject::destroyed, &FActionContext, [this, actionName, watcher] {
        if (Platform::Ui::TAction* target = FindAction(actionName))
            target->RemoveWatcher(watcher);
    });
    return item;
}

QAction* TQVMainForm::AddSeparator(QMenu* menu, const char16_t* name)
{
    QAction* separator = menu->addSeparator();
    if (name)
        separator->setObjectName(PlatformQt::ToQString(name));
    return separator;
}

// The key is the title with its ampersand: u"&Project" finds the menu, u"Project" gives null.
QMenu* TQVMainForm::FindMenu(Platform::UStringView title) const
{
    const auto found = FMenus.find(title);
    return found != FMenus.end() ? found->second : nullptr;
}

// The order of the calls is the order on screen. The action list has to be filled before this
// runs, because an item is tied to its action while it is being made; ShowPotSources and
// ActnSearch in particular must be there.
void TQVMainForm::CreateMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));
    // Serves menus of the bar and submenus such as Import alike, going by the type of the parent.
    // Titles have to differ from each other, because emplace keeps the first entry for a key.
    const auto addMenu = [this](QWidget* parent, const char16_t* title) {
        auto* menu = new QMenu(PlatformQt::ToQString(title), parent);
        FMenus.emplace(Platform::UString(title), menu);
        // The actions are brought up to date before the user sees them.
        QObject::connect(menu, &QMenu::aboutToShow, &FActionContext,
                         [this] { TBMainActionList.Update(); });
        if (auto* barParent = qobject_cast<QMenuBar*>(parent))
            barParent->addMenu(menu);
        else if (auto* menuParent = qobject_cast<QMenu*>(parent))
            menuParent->addMenu(menu);
        return menu;
    };

    QMenu* project = addMenu(bar, u"&Project");
    AddMenuItem(project, u"FileNew");
    AddSeparator(project);
    AddMenuItem(project, u"FileOpen", u"&Open ...");
    AddMenuItem(project, u"FileSave", u"&Save");
    AddMenuItem(project, u"FileSaveAs", u"Save &as ...");
    AddMenuItem(project, u"FileSaveCopyAs");
    PVZJExportIDs = AddMenuItem(project, u"ExportIDsActn");
    // The action ExportIDsActn stands here and again under Export; the separate object name tells
    // this item from the other.
    PVZJExportIDs->setObjectName(QStringLiteral("PVZJExportIDs"));
    AddSeparator(project);
    QMenu* import = addMenu(project, u"Import");
    AddMenuItem(import, u"FileReplaceDevice");
    AddMenuItem(import, u"FileTFTImport");
    QMenu* exportMenu = addMenu(project, u"Export");
    AddMenuItem(exportMenu, u"FileExportDevice");
    AddMenuItem(exportMenu, u"FileTFTExport");
    AddSeparator(exportMenu);
    AddMenuItem(exportMenu, u"FileSaveXMLAs");
    AddMenuItem(exportMenu, u"ExportIDsActn");
    AddMenuItem(exportMenu, u"FileExportDoubleLogics");
    AddSeparator(project);
    AddMenuItem(project, u"ActnShowHistory");
    AddSeparator(project);
    AddMenuItem(project, u"FilePrint");
    AddSeparator(project);
    AddMenuItem(project, u"FileExit");
    LRUList = AddSeparator(project, u"LRUList");

    QMenu* edit = addMenu(bar, u"Edit");
    FUndoItem = AddMenuItem(edit, u"ActnUndo");
    AddMenuItem(edit, u"ActnUndoHistory", u"Session Journal...");
    edit->menuAction()->setVisible(false);
    // The toolkit ignores the keys of a hidden menu's items: the window carries the undo item
    // as well, so that its key works while the menu stays hidden.
    addAction(FUndoItem);
    // A text field claims the undo key for itself even with nothing to undo, as after its
    // text was taken over: the window's filter sees the claim first.
    QCoreApplication::instance()->installEventFilter(this);

    QMenu* view = addMenu(bar, u"&View");
    AddMenuItem(view, u"ViewMaintenance");
    AddSeparator(view);
    AddMenuItem(view, u"ShowLogicSources");
    AddMenuItem(view, u"ShowAudioSources");
    // Passing the action's own caption selects the branch of AddMenuItem that leaves an item's key
    // alone while the action has none, and F9 below relies on that. A key set on the action would
    // replace F9 at the next state change.
    QAction* potSources =
        AddMenuItem(view, u"ShowPotSources", FindAction(u"ShowPotSources")->GetCaption().c_str());
    potSources->setShortcut(QKeySequence(Qt::Key_F9));
    AddMenuItem(view, u"ShowKeyFunctions", u"Key Functions");
    AddSeparator(view);
    AddMenuItem(view, u"LogicWatches");
    AddMenuItem(view, u"GLProtoAction");
    AddSeparator(view);
    AddMenuItem(view, u"FittingReportActn");
    AddMenuItem(view, u"ShowLogicIDs", u"Available Audio/Logic IDs");
    AddMenuItem(view, u"ShowXML", u"Project as XML Tree");

    QMenu* transfer = addMenu(bar, u"T&ransfer");
    AddMenuItem(transfer, u"TransferLoadToDevice");
    AddMenuItem(transfer, u"TransferLoadFromDevice");

    QMenu* options = addMenu(bar, u"&Options");
    AddMenuItem(options, u"OptionsConfiguration");

    QMenu* expert = addMenu(bar, u"&Expert Tools");
    AddMenuItem(expert, u"actnStartWizardMode", u"Temporary disable WizardMode for Device");
    AddMenuItem(expert, u"FileExportZJConfig");
    AddMenuItem(expert, u"FileExportPVConfig");
    AddMenuItem(expert, u"FileExportVazeravire");
    AddMenuItem(expert, u"CompressLogicSpace", u"Compress Logic Space");
    AddSeparator(expert);
    AddMenuItem(expert, u"ActnStats");
    AddMenuItem(expert, u"Action1", u"Test coverage");
    AddSeparator(expert);
    AddMenuItem(expert, u"FileOpenXML");
    AddMenuItem(expert, u"DebugView");
    AddMenuItem(expert, u"ActnGraphViz");
    AddSeparator(expert);
    AddMenuItem(expert, u"ActnHWDBClearImgCache");
    AddSeparator(expert);
    // The test run is a plain menu entry, not an action of the list.
    StarteTests1 = expert->addAction(QStringLiteral("Starte Tests"));
    StarteTests1->setObjectName(QStringLiteral("StarteTests1"));
    QObject::connect(StarteTests1, &QAction::triggered, &FActionContext,
                     [this] { StarteTests1Click(); });

    QMenu* help = addMenu(bar, u"&Help");
    AddMenuItem(help, u"HelpAbout");

    // The search runs by its key only; the window carries it so that the key works anywhere.
    auto* search = new QAction(this);
    search->setObjectName(QStringLiteral("ActnSearch"));
    addAction(search);
    Platform::Ui::TMenuItemState state;
    if (Platform::Ui::IActionBinder* binder = Platform::Ui::GetActionBinder())
        (void)binder->BindMenuItem(*FindAction(u"ActnSearch"), PlatformQt::ToControlHandle(search),
                                   state);
}

// Qt sends ShortcutOverride to the focus widget before it looks for a shortcut, and a widget that
// accepts it gets the key as ordinary input. When the undo key is pressed in a field with nothing
// of its own to undo, the event is ignored and true returned: the field does not see it, and the
// key goes on to the undo item. The filter hangs on the application and meets events of many
// objects, hence the early exit by type. While the undo item is disabled, the fields keep their
// usual behaviour.
bool TQVMainForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride || !FUndoItem || !FUndoItem->isEnabled())
        return QMainWindow::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // Widgets in other windows, such as dialogs, are left alone. The pressed combination forms a
    // sequence of one chord, so an undo shortcut of two chords would not match. If the item's key
    // is Ctrl+Z, Ctrl+Shift+Z fails the comparison and passes through.
    if (!widget || widget->window() != this || FUndoItem->shortcut().isEmpty()
        || QKeySequence(key.keyCombination()) != FUndoItem->shortcut())
        return QMainWindow::eventFilter(watched, event);
    // Typing not yet taken over is the field's to take back; after that the key is the
    // project's, as everywhere else in the window.
    bool ownUndo = false;
    // A line edit answers for itself, the two text editors through their document. For any other
    // widget ownUndo stays false and the undo item gets the key.
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        ownUndo = line->isUndoAvailable();
    else if (auto* text = qobject_cast<QTextEdit*>(widget))
        ownUndo = text->document()->isUndoAvailable();
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
        ownUndo = plain->document()->isUndoAvailable();
    if (ownUndo)
        return QMainWindow::eventFilter(watched, event);
    // Not accepted, the key goes to the window's items.
    event->ignore();
    return true;
}

// Has to run before GetStatusText is asked for a valid panel, as that reads the labels stored
// here. StatusPanels may not hold more entries than the three in StatusPanelWidths, because one
// index serves both.
void TQVMainForm::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(false);
    for (std::size_t index = 0; index < StatusPanels.size(); ++index) {
        auto* panel = new QLabel(bar);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(index));
        panel->setFixedWidth(StatusPanelWidths[index]);
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        bar->addWidget(panel);
        StatusPanels[index] = panel;
    }
}

// A number outside the array gives an empty string. The check comes before the cast to size_t,
// which would turn -1 into a huge index.
QString TQVMainForm::GetStatusText(int panel) const
{
    if (panel < 0 || panel >= static_cast<int>(StatusPanels.size()))
        return {};
    return StatusPanels[static_cast<std::size_t>(panel)]->text();
}

}  // namespace Quorvel_ns
