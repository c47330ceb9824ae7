/*
 * Builds the frames, controller and main form that the frame tests work on, and the fixture that
 * sets them up. Hooks, attachments and destructors write a line to one shared log, which tests
 * read for order and counts. What a frame builds is set by static tables, the number of
 * controllers and the list of tabs, so a test changes these before it makes the frame. The fixture
 * clears the log and restores the tables at its start, then installs its own clock, main form and
 * configuration.
 */
#include "TestFrames.h"

#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtText.h>

#include <QPalette>

#include <stdexcept>

namespace Testing {

using PlatformQt::TAlign;
using PlatformQt::TAlignLayout;
using Vtfilterablestringtree::TVTFilterableStringTree;

namespace {

// Names a widget in the log; the fallback keeps an entry readable for a widget that has no object
// name yet.
std::string NameOf(const QWidget& widget, const char* fallback)
{
    const QString name = widget.objectName();
    return name.isEmpty() ? std::string(fallback) : name.toStdString();
}

QFrame* MakePanel(QWidget* parent, const char* name, int height, const QColor& color)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Box);
    panel->setGeometry(0, 0, 120, height);
    // A child widget does not paint its own background by default, so without this the colour set
    // in the palette would not show.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, color);
    panel->setPalette(palette);
    auto* label = new QLabel(QString::fromUtf8(name), panel);
    label->move(4, 2);
    return panel;
}

TVTFilterableStringTree* MakeTree(QWidget* parent, const char* name)
{
    auto* tree = new TVTFilterableStringTree(parent);
    tree->setObjectName(name);
    // Text is made on demand from the node's position, counted from 1: the first node reads "Item
    // 1" in column 0 and "Value 1" in column 1. A negative column, meaning no column, is treated
    // like column 0.
    tree->OnGetText = [](Virtualtrees::TVirtualStringTree* sender, Virtualtrees::PVirtualNode node,
                         Virtualtrees::TColumnIndex column, Virtualtrees::TVSTTextType,
                         Platform::UString& text) {
        text = Platform::Utf8ToUString((column <= 0 ? "Item " : "Value ")
                                       + std::to_string(sender->NodeIndex(node) + 1));
    };
    return tree;
}

// Stands for a frame class whose construction throws, so tests can follow the failure through the
// manager.
Quorvel_ns::TBaseFrame* CreateFailingFrame(QWidget* /*owner*/)
{
    throw std::runtime_error("the frame cannot be built");
}

// Stands for a frame class that makes nothing and reports no error, a separate case from one that
// throws.
Quorvel_ns::TBaseFrame* CreateNoFrame(QWidget* /*owner*/)
{
    return nullptr;
}

}  // namespace

// One log for the whole test program, made on first use. It outlives frames and controllers, so
// their destructors can still write to it, and it must be cleared between tests.
TCallLog& FrameLog()
{
    static TCallLog log;
    return log;
}

TTestMainForm::TTestMainForm()
    : FWindow([this](Platform::TMessage& message) {
        // The copy is taken before the answer is written, so a recorded message keeps the Result
        // it arrived with, while the sender gets 1.
        Received.push_back(message);
        message.Result = 1;
    })
{
    setObjectName("TestMainForm");
    QFont mainFont = font();
    mainFont.setPointSize(8);
    setFont(mainFont);
}

// Returns copies in the order of arrival, so the result stays valid when further messages come in.
std::vector<Platform::TMessage> TTestMainForm::ReceivedOf(Platform::UINT message) const
{
    std::vector<Platform::TMessage> found;
    for (const Platform::TMessage& received : Received) {
        if (received.Msg == message)
            found.push_back(received);
    }
    return found;
}

// The base is initialised before the member, so the name is still whole when passed to it and is
// moved only afterwards.
TRecordingController::TRecordingController(Qxm_ctrls::IQXMEC_Container* owner, std::string name)
    : TTestController(owner, nullptr, name, &FrameLog())
    , FName(std::move(name))
{}

// Logs under the name SetContext, before the base does its work, so the entry stands ahead of
// whatever the base logs.
bool TRecordingController::InitContext(Qxm_ctrls::TQXMEditControllerBase* remote)
{
    FrameLog().Add(FName + ".SetContext");
    return TTestController::InitContext(remote);
}

// Lays out a tree and a splitter on the left and a second tree, scroll box and hint on the right,
// with the controllers built last. Three sub-panels start hidden inside the scroll box.
TTestFrm::TTestFrm(QWidget* owner)
    : Quorvel_ns::TBaseFrame(owner, FrameClass_TTestFrm)
{
    setObjectName("TTestFrm");
    resize(240, 120);
    auto* layout = new TAlignLayout(this);
    Tree1 = MakeTree(this, "Tree1");
    Tree1->resize(110, height());
    Tree1->AddColumn(u"Name", 60);
    Tree1->AddColumn(u"Value", 50);
    // Sets the options of both columns; text and width are read back and passed again so that they
    // stay as they were.
    for (int column = 0; column < 2; ++column)
        Tree1->SetColumn(column, Tree1->ColumnText(column), Tree1->ColumnWidth(column),
                         Virtualtrees::coAllowClick | Virtualtrees::coDraggable
                             | Virtualtrees::coShowDropMark);
    Tree1->SetRootNodeCount(3);
    layout->SetAlign(Tree1, TAlign::alLeft);
    Splitter1 = new Rivavuvsplitter::TExtSplitter(this, TAlign::alLeft);
    Splitter1->setObjectName("Splitter1");

    auto* right = new QWidget(this);
    right->setObjectName("RightPanel");
    layout->SetAlign(right, TAlign::alClient);
    auto* rightLayout = new TAlignLayout(right);
    Tree2 = MakeTree(right, "Tree2");
    Tree2->resize(100, 50);
    Tree2->AddColumn(u"Only", 80);
    Tree2->SetRootNodeCount(1);
    rightLayout->SetAlign(Tree2, TAlign::alTop);
    ScrollBox = new Qxmgrid::TQXMScrollBox(right);
    ScrollBox->setObjectName("ScrollBox");
    ScrollBox->resize(100, 40);
    rightLayout->SetAlign(ScrollBox, TAlign::alTop);
    Content = new QWidget;
    Content->setObjectName("Content");
    // At 200 high the content is taller than its box of 40, so there is something to scroll.
    Content->resize(120, 200);
    ScrollBox->setWidget(Content);
    PanelA = MakePanel(Content, "PanelA", 20, QColor(0xCC, 0xE0, 0xFF));
    PanelB = MakePanel(Content, "PanelB", 16, QColor(0xFF, 0xE0, 0xB0));
    PanelC = MakePanel(Content, "PanelC", 12, QColor(0xD0, 0xFF, 0xD0));
    HideSubPanel(PanelA);
    HideSubPanel(PanelB);
    HideSubPanel(PanelC);
    HintLabel = new QLabel(right);
    HintLabel->setObjectName("HintLabel");
    HintLabel->resize(100, 16);
    rightLayout->SetAlign(HintLabel, TAlign::alBottom);

    // Controllers are named by position, so the default count of 2 gives c0 and c1, and these
    // names open their log entries.
    for (int index = 0; index < ControllersToBuild(); ++index)
        Controllers.push_back(
            std::make_unique<TRecordingController>(&GetContainer(), "c" + std::to_string(index)));
}

// Controllers are taken from the back one at a time because a vector does not promise the order in
// which it destroys its elements.
TTestFrm::~TTestFrm()
{
    // A kind frees its controllers; the base has withdrawn and released them before.
    FrameLog().Add("TTestFrm.~TTestFrm");
    // Slaves are made after their masters and go before them.
    while (!Controllers.empty())
        Controllers.pop_back();
}

// Returned by reference so that a test can set it before making a frame; frames already built keep
// the controllers they have.
int& TTestFrm::ControllersToBuild()
{
    static int count = 2;
    return count;
}

void TTestFrm::InitFrame()
{
    FrameLog().Add("TTestFrm.InitFrame");
}

void TTestFrm::ExitFrame()
{
    FrameLog().Add("TTestFrm.ExitFrame");
}

// Only logs the request and passes it on to the callback, if a test has set one; the panel itself
// is not touched here. The panel must not be null.
void TTestFrm::ShowSubPanel(QWidget* panel)
{
    FrameLog().Add("TTestFrm.ShowSubPanel(" + NameOf(*panel, "?") + ")");
    if (OnShowSubPanel)
        OnShowSubPanel(panel);
}

// The entry ends in 1 for shown and 0 for hidden, for example
// "TTestFrm.SubPanelVisibilityChanged(PanelA,1)".
void TTestFrm::SubPanelVisibilityChanged(QWidget* panel, bool visible)
{
    FrameLog().Add("TTestFrm.SubPanelVisibilityChanged(" + NameOf(*panel, "?") + ","
                   + (visible ? "1" : "0") + ")");
}

const Qvd_ns::TQVFrameClass FrameClass_TTestFrm{u"TTestFrm", &Quorvel_ns::CreateFrameOf<TTestFrm>};

TSubFrm::TSubFrm(QWidget* owner, const Qvd_ns::TQVFrameClass& frameClass)
    : Quorvel_ns::TBaseFrame(owner, frameClass)
{}

// The object name can still be read here because the QObject part is destroyed after this body.
TSubFrm::~TSubFrm()
{
    FrameLog().Add(NameOf(*this, "sub") + ".~TSubFrm");
}

void TSubFrm::InitFrame()
{
    FrameLog().Add(NameOf(*this, "sub") + ".InitFrame");
}

void TSubFrm::ExitFrame()
{
    FrameLog().Add(NameOf(*this, "sub") + ".ExitFrame");
}

TSubA::TSubA(QWidget* owner)
    : TSubFrm(owner, FrameClass_TSubA)
{}

TSubB::TSubB(QWidget* owner)
    : TSubFrm(owner, FrameClass_TSubB)
{}

const Qvd_ns::TQVFrameClass FrameClass_TSubA{u"TSubA", &Quorvel_ns::CreateFrameOf<TSubA>};
const Qvd_ns::TQVFrameClass FrameClass_TSubB{u"TSubB", &Quorvel_ns::CreateFrameOf<TSubB>};
const Qvd_ns::TQVFrameClass FrameClass_TFailingFrm{u"TFailingFrm", &CreateFailingFrame};
const Qvd_ns::TQVFrameClass FrameClass_TMissingFrm{u"TMissingFrm", &CreateNoFrame};

TTabbedFrm::TTabbedFrm(QWidget* owner)
    : TTabbedFrm(owner, FrameClass_TTabbedFrm)
{}

// Takes the frame class as a parameter so that TContainerFrm can reuse the whole construction
// under its own class.
TTabbedFrm::TTabbedFrm(QWidget* owner, const Qvd_ns::TQVFrameClass& frameClass)
    : Quorvel_ns::TBaseFrame(owner, frameClass)
{
    // The class name becomes the object name and so the start of the log entries: a TContainerFrm
    // logs "TContainerFrm.InitFrame" through the same hook.
    setObjectName(PlatformQt::ToQString(frameClass.ClassName));
    resize(240, 120);
    auto* layout = new TAlignLayout(this);
    Tabs = new QTabBar(this);
    Tabs->setObjectName("Tabs");
    Tabs->resize(240, 24);
    layout->SetAlign(Tabs, TAlign::alTop);
    Host = new QWidget(this);
    Host->setObjectName("Host");
    layout->SetAlign(Host, TAlign::alClient);
    // Comes last because the manager is given the tab bar and the host, which must both exist by
    // now.
    Manager = std::make_unique<Quorvel_ns::TSubFrameManager>(this, u"T", Tabs, Host);
}

TTabbedFrm::~TTabbedFrm()
{
    // The manager goes before the base: its sub-frame is disabled and freed first.
    FrameLog().Add(objectName().toStdString() + ".~TTabbedFrm");
    // Tabs and Host are child widgets that live until the QWidget destructor, so the manager still
    // has both here. For a TContainerFrm that class's own part is already over, and virtual calls
    // reach the versions of TTabbedFrm.
    Manager.reset();
}

// The table is shared by all tabbed frames and can be changed by a test, so a change stays until
// the fixture's constructor writes the default back.
TTabbedFrm::TTabs& TTabbedFrm::TabsToBuild()
{
    static TTabs tabs = DefaultTabs();
    return tabs;
}

// TSubA is listed twice on purpose of the table: tabs 0 and 2 share a class and differ by caption,
// so a tab is known by its index and not by its class.
TTabbedFrm::TTabs TTabbedFrm::DefaultTabs()
{
    return {{&FrameClass_TSubA, u"A"}, {&FrameClass_TSubB, u"B"}, {&FrameClass_TSubA, u"A2"}};
}

void TTabbedFrm::InitFrame()
{
    FrameLog().Add(objectName().toStdString() + ".InitFrame");
}

void TTabbedFrm::ExitFrame()
{
    FrameLog().Add(objectName().toStdString() + ".ExitFrame");
}

// The order of the table is the order of the tabs. The list gets the class by reference, so a
// table entry must point to a frame class and not be null.
void TTabbedFrm::FillSubFrameList(Quorvel_ns::TSubFrameList& list)
{
    for (const auto& [frameClass, caption] : TabsToBuild())
        list.Add(*frameClass, caption);
}

const Qvd_ns::TQVFrameClass FrameClass_TTabbedFrm{u"TTabbedFrm",
                                                  &Quorvel_ns::CreateFrameOf<TTabbedFrm>};

TContainerFrm::TContainerFrm(QWidget* owner)
    : TTabbedFrm(owner, FrameClass_TContainerFrm)
{}

// Logs the sub-frame by name and so needs a real one; a null pointer must not be passed.
void TContainerFrm::AttachSubFrame(Quorvel_ns::TBaseFrame* subFrame)
{
    FrameLog().Add("TContainerFrm.AttachSubFrame(" + NameOf(*subFrame, "?") + ")");
}

// Exists so that a call would leave a trace: a test expects no such entry after its sub-frame is
// given up.
void TContainerFrm::DetachSubFrame(Quorvel_ns::TBaseFrame* subFrame)
{
    FrameLog().Add("TContainerFrm.DetachSubFrame(" + NameOf(*subFrame, "?") + ")");
}

const Qvd_ns::TQVFrameClass FrameClass_TContainerFrm{u"TContainerFrm",
                                                     &Quorvel_ns::CreateFrameOf<TContainerFrm>};

// The log and both tables are statics that outlive a test, so they are reset here before a derived
// fixture or test body can use them.
TFrameTest::TFrameTest()
{
    Platform::SetTimeSource(&Clock);
    FrameLog().Calls.clear();
    TTestFrm::ControllersToBuild() = 2;
    TTabbedFrm::TabsToBuild() = TTabbedFrm::DefaultTabs();
    App.MainForm = &MainForm;
    ReloadConfig();
}

// The application's pointer is cleared before the configuration is freed, and the time source is
// withdrawn before the clock goes, so neither is left pointing at a dead object.
TFrameTest::~TFrameTest()
{
    App.Config = nullptr;
    Config.reset();
    Platform::SetTimeSource(nullptr);
}

void TFrameTest::ReloadConfig()
{
    // Cleared first so that the application never points to a freed configuration; the old one is
    // destroyed before the new one is built, so the two never exist together.
    App.Config = nullptr;
    Config.reset();
    Config = std::make_unique<Quorvel_ns::TQVConfig>();
    App.Config = Config.get();
}

// Moves the test clock and then has the frame's notify timer check itself at once, so no real time
// has to pass.
void TFrameTest::Advance(Quorvel_ns::TBaseFrame& frame, int milliseconds)
{
    // The clock takes thousandths of a millisecond: 250 becomes 250000. Widening before the
    // multiplication matters, since 3000000 milliseconds would give 3000000000, too large for a
    // 32-bit int.
    Clock.Advance(static_cast<std::int64_t>(milliseconds) * 1000);
    (void)frame.GetNotifyTimer().CheckDue();
}

}  // namespace Testing
