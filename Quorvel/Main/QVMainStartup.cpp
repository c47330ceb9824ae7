/*
 * Fills the main window with its panes at start-up and answers its show, state and close events.
 * QV5APP_HandleStartup registers the frame classes, builds the panes into their places, fits the
 * menus to the mode and then starts the counting on the tool tabs, which needs the finished panes.
 * The pane pointers it stores are the ones the project-change and shutdown code later works
 * through. The window gets its position only when it is first shown.
 */
#include "QVMain.h"
#include "ToolWindows.h"

#include <Platform/System/ProcessInfo.h>
#include <Platform/Ui/Screens.h>
#include <PlatformQt/QtText.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <Quorvel/App/QV5App.h>
#include <Quorvel/Config/QVConfig.h>
#include <Quorvel/Frames/BaseFrame.h>
#include <Quorvel/Panes/ClipBoardFrm.h>
#include <Quorvel/Panes/NavigatorFrm.h>
#include <Quorvel/Panes/ProcessingFrm.h>
#include <Quorvel/Panes/SearchFrm.h>
#include <Quorvel/Panes/TagEditFrm.h>
#include <Quorvel/Panes/TreeFrm.h>
#include <Quorvel/Panes/UnitListFrm.h>

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace Quorvel_ns {

namespace {

constexpr std::uint32_t LogStartup = Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelDebug;
/// The class id of the result infos: the messages pane is the frame registered for them.
constexpr Platform::TGUID ClassID_TQXMResultInfo = {
    0x885DBAE8, 0x8A24, 0x4FDB, {0x88, 0x49, 0xCD, 0xAE, 0x08, 0x0C, 0x2F, 0xEF}};
// Size and corner for a window without a stored placement; the offset applies unless there is
// exactly one screen.
constexpr int PlacementWidth = 1100;
constexpr int PlacementHeight = 750;
constexpr int PlacementOffset = 100;

}  // namespace

// Needs FQV5App to be set already: it is used here and in ApplyQXMMode without a test.
void TQVMainForm::QV5APP_HandleStartup()
{
    Qxminfo_ns::TFunctionProf profile(u"TQVMainForm::QV5APP_HandleStartup");
    if (OnStartupHook)
        OnStartupHook();
    // Has to come before the panes: CreateMessagesPane asks for its frame by class id and finds
    // only what is registered.
    RegisterFrames(*FQV5App);
    FAf = std::make_unique<Bo_ns::TAnalyseFilter>(2);
    FResultAf = {};
    // No graphics library needs starting here; the token only records that the start ran.
    FGdiplusToken = 1;
    CreateTreePane(PanelTree);
    CreateProcessingPane(PanelResources);
    // The page numbers are tied to the tab order in the window: 0 navigator, 1 search, 2
    // documentation, 3 messages. If the tabs are reordered, these calls must follow.
    CreateNavigatorPane(ToolWndPageCtrl->widget(0));
    CreateDocumentationPane(ToolWndPageCtrl->widget(2));
    CreateClipboardPane(Panel3);
    CreateSearchPane(ToolWndPageCtrl->widget(1));
    CreateMessagesPane(ToolWndPageCtrl->widget(3));
    // The tree is enabled after all panes have been created, so whatever it sets off finds them in
    // their members.
    if (auto* tree = dynamic_cast<TBaseFrame*>(TreeFrame.data()))
        tree->EnableFrame();
    FindAction(u"FilePrint")->SetVisible(true);
    PVZJExportIDs->setVisible(false);
    ActiveFrame = nullptr;
    OpenDialog1->InitialDir = Platform::GetProgramFolder();
    SaveDialog1->InitialDir = OpenDialog1->InitialDir;
    ApplyQXMMode();
    LogScreens();
    CreateUnitList();
    profile.Checkpoint(u"UnitListFrm = new TUnitListFrm(NULL)");
    // Must follow the last pane: it searches the pages for their panes, and a page still empty
    // would get no count.
    RegisterToolTabs(true);
    UpdateRecentFilesMenu();
}

// Each pane goes into its place once it is built; until then its place stays empty.
void TQVMainForm::CreateTreePane(QWidget* panel)
{
    // The member is set before the frame is placed, so code that runs during the placing can
    // already reach the pane. The other panes built here keep the same order.
    TBaseFrame* tree = CreateFrameOf<TTreeFrm>(panel);
    TreeFrame = tree;
    PlaceFrame(tree, panel);
}

void TQVMainForm::CreateProcessingPane(QWidget* panel)
{
    // Built directly and not through CreateFrameOf; at shutdown it is freed together with the
    // other fixed panes.
    auto* processing = new TProcessingFrm(panel);
    ProcessingFrm = processing;
    PlaceFrame(processing, panel);
}

void TQVMainForm::CreateNavigatorPane(QWidget* page)
{
    TBaseFrame* navigator = CreateFrameOf<TNavigatorFrm>(page);
    NavigatorFrm = navigator;
    PlaceFrame(navigator, page);
}

void TQVMainForm::CreateDocumentationPane(QWidget* page)
{
    TBaseFrame* documentation = CreateFrameOf<TTagEditFrm>(page);
    DocumentationFrm = documentation;
    PlaceFrame(documentation, page);
}

void TQVMainForm::CreateClipboardPane(QWidget* panel)
{
    TBaseFrame* clipboard = CreateFrameOf<TClipBoardFrm>(panel);
    ClipBoardFrm = clipboard;
    PlaceFrame(clipboard, panel);
}

void TQVMainForm::CreateSearchPane(QWidget* page)
{
    TBaseFrame* search = CreateFrameOf<TSearchFrm>(page);
    SearchFrm = search;
    PlaceFrame(search, page);
}

void TQVMainForm::CreateMessagesPane(QWidget* page)
{
    // This frame is looked up by class id and not by its type. If none is found, the page stays
    // empty and the start goes on.
    TBaseFrame* pane = GetFrame(ClassID_TQXMResultInfo);
    if (!pane)
        return;
    PlaceFrame(pane, page);
    // Placed in its page, the pane links its controller, as a control does once it has its
    // parent: the tab counts its results from then on.
    (void)Platform::SendMessage(pane->Handle(), Qvd_ns::QXM_WM_QVMAIN_PANE_LINK, 0, 0);
}

void TQVMainForm::CreateUnitList()
{
    // A window of its own, freed with the program's other top-level windows.
    UnitListFrm = new TUnitListFrm(nullptr);
}

TUnitListFrm* TQVMainForm::GetUnitListFrm() const
{
    return UnitListFrm.data();
}

// The mode works as a threshold. At 0 or below all of these entries are hidden; 1 and 2 show the
// import, the graph button and the expert menu; from 3 on the double-logics export is shown too.
void TQVMainForm::ApplyQXMMode()
{
    const std::int32_t mode = FQV5App->GetQXMMode();
    FindAction(u"FileImportQV4")->SetVisible(mode > 0);
    tbGraphViz->setVisible(mode > 0);
    // A widget on a tool bar shows through the tool bar's own entry for it.
    for (QAction* entry : GetToolBar()->actions()) {
        if (GetToolBar()->widgetForAction(entry) == tbGraphViz)
            entry->setVisible(mode > 0);
    }
    FindMenu(u"&Expert Tools")->menuAction()->setVisible(mode > 0);
    FindAction(u"FileExportDoubleLogics")->SetVisible(mode > 2);
}

void TQVMainForm::LogScreens()
{
    Qxminfo_ns::LogMessage(LogStartup, u"Screen size: %dx%d", Platform::Ui::ScreenWidth(),
                           Platform::Ui::ScreenHeight());
    const std::vector<Platform::Ui::TMonitorRect> monitors = Platform::Ui::Monitors();
    for (std::size_t index = 0; index < monitors.size(); ++index) {
        const Platform::Ui::TMonitorRect& rect = monitors[index];
        // The mark for the primary monitor goes by position, so it relies on Monitors() listing
        // that one first.
        Qxminfo_ns::LogMessage(LogStartup, u"Monitor %d %s, Rect = (%d, %d):(%d, %d)",
                               static_cast<int>(index), index == 0 ? u"(prim.)" : u"", rect.Left,
                               rect.Top, rect.Right, rect.Bottom);
    }
}

void TQVMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (FPlaced)
        return;
    // Set before the window is moved, so a show event that arrives meanwhile does not place it
    // again. Later shows keep the position the user chose.
    FPlaced = true;
    int left = PlacementOffset;
    int top = PlacementOffset;
    // The window is placed on the screens the toolkit reports.
    const QList<QScreen*> screens = QGuiApplication::screens();
    // On a single screen the window is centred: 1920 by 1080 gives left 960 - 550 = 410 and top
    // 540 - 375 = 165. With several screens, or none reported, both stay at 100.
    if (screens.size() == 1) {
        const QRect screen = screens.front()->geometry();
        left = screen.width() / 2 - PlacementWidth / 2;
        top = screen.height() / 2 - PlacementHeight / 2;
    }
    // With settings, the values worked out above are handed to LoadFormPlacement along with the
    // size; without them they are applied directly.
    if (auto* config = dynamic_cast<TQVConfig*>(FQV5App ? FQV5App->GetConfig() : nullptr))
        config->LoadFormPlacement(this, PlacementWidth, PlacementHeight, left, top);
    else
        setGeometry(left, top, PlacementWidth, PlacementHeight);
    raise();
    Qxminfo_ns::LogMessage(LogStartup, u"TQVMainForm::FormShow - Bring to front done.");
}

void TQVMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Qxminfo_ns::LogMessage(LogStartup, u"TQVMainForm::AppEventsActivate - activated.");
    // A change that does not end minimized is logged as restored, and that includes maximizing.
    if (event->type() == QEvent::WindowStateChange) {
        if (isMinimized())
            Qxminfo_ns::LogMessage(LogStartup, u"TQVMainForm::AppEventsMinimize - minimized.");
        else
            Qxminfo_ns::LogMessage(LogStartup, u"TQVMainForm::AppEventsRestore - restored.");
    }
}

// FormCloseQuery has the last word: ignoring the event keeps the window open.
void TQVMainForm::closeEvent(QCloseEvent* event)
{
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

}  // namespace Quorvel_ns
