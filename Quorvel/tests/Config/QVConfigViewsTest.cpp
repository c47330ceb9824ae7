/*
 * Checks what TQVConfig writes to and reads back from the user's registry file for form
 * placements, tree column widths and splitter bounds. A test either seeds the registry text and
 * loads from it, or saves through one config, compares the text and in places loads it through a
 * second config. Widgets are found again by their object names, so the names set here are part of
 * the stored keys. Saving configs live in an inner block that ends before the text is read.
 */
#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Platform/System/Registry.h>
#include <Platform/Ui/Screens.h>
#include <PlatformQt/AlignLayout.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtScreens.h>
#include <QXMUtil/TestSupport/RegistryFiles.h>
#include <Quorvel/Config/QVConfig.h>

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QHeaderView>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

using Quorvel_ns::TQVConfig;
using Virtualtrees::TVirtualStringTree;

namespace {

// Formats a value the way the registry text spells it. The cast turns a negative value into its
// 32-bit pattern, so -10 gives dword:fffffff6. The text takes at most 14 characters and a
// terminator, which fits the 16 bytes.
std::string Dword(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "dword:%08x", static_cast<unsigned>(value));
    return text;
}

// The placements are kept on the screen the program runs on: here the offscreen one.
class QVConfigViewsTest : public testing::Test
{
protected:
    // The monitor list is shared by the whole process, so the destructor empties it again after
    // each test.
    QVConfigViewsTest() { PlatformQt::FeedScreenMonitors(); }
    ~QVConfigViewsTest() override { Platform::Ui::SetMonitors({}); }

    // Asks Qt directly rather than Platform::Ui, which gives the tests a second source to compare
    // with.
    static int ScreenWidth() { return QGuiApplication::primaryScreen()->geometry().width(); }
    static int ScreenHeight() { return QGuiApplication::primaryScreen()->geometry().height(); }
};

// A frame named as the frames name themselves, with a tree of three columns.
struct TTreeFrame
{
    TTreeFrame()
    {
        // Both names end up in the stored key, here TTreeFrm.Tree. The widths 50, 60 and 70 differ
        // so that a swapped column would show.
        Frame.setObjectName("TTreeFrm");
        Tree->setObjectName("Tree");
        Tree->AddColumn(u"Name", 50);
        Tree->AddColumn(u"Value", 60);
        Tree->AddColumn(u"Note", 70);
    }

    // Must stay declared before Tree, whose initializer passes &Frame as the parent. As parent,
    // Frame also deletes the tree.
    QWidget Frame;
    TVirtualStringTree* Tree = new TVirtualStringTree(&Frame);
};

}  // namespace

TEST_F(QVConfigViewsTest, TheScreenIsTheOffscreenOne)
{
    EXPECT_EQ(Platform::Ui::ScreenWidth(), ScreenWidth());
    EXPECT_EQ(Platform::Ui::ScreenHeight(), ScreenHeight());
}

TEST_F(QVConfigViewsTest, LoadFormPlacementKeepsTheFormOnTheScreen)
{
    const int width = ScreenWidth();
    const int height = ScreenHeight();
    struct TCase
    {
        const char* Name;
        std::string Stored;
        QRect Expected;
    };
    // Stored values are edges, not sizes: left 10 and right 110 (0x6e) give a width of 100. A form
    // that starts off the screen (5000, or -10) moves to 0 on that axis only. One wider than the
    // screen, such as 5 to width + 10, also goes to 0 and takes the given width of 300. A left
    // that is present but no number gives 100, not the given 30.
    const TCase cases[] = {
        {"nothing stored: the given bounds", "", QRect(30, 40, 300, 200)},
        {"stored bounds",
         "\"FormLeft\"=dword:0000000a\n\"FormTop\"=dword:00000014\n"
         "\"FormRight\"=dword:0000006e\n\"FormBottom\"=dword:00000078\n",
         QRect(10, 20, 100, 100)},
        {"left beyond the screen", "\"FormLeft\"=dword:00001388\n", QRect(0, 40, 300, 200)},
        {"negative top", "\"FormTop\"=dword:fffffff6\n", QRect(30, 0, 300, 200)},
        {"wider than the screen",
         "\"FormLeft\"=dword:00000005\n\"FormRight\"=" + Dword(width + 10) + "\n",
         QRect(0, 40, 300, 200)},
        {"taller than the screen",
         "\"FormTop\"=dword:00000005\n\"FormBottom\"=" + Dword(height + 10) + "\n",
         QRect(30, 0, 300, 200)},
        {"unreadable left: the store's default", "\"FormLeft\"=\"left\"\n",
         QRect(100, 40, 300, 200)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Made anew for each row, so that a row starts without the values the row before it
        // seeded.
        TCleanRegistryFolder clean;
        SeedRegistryFile(Platform::HKEY_CURRENT_USER,
                         "[Software\\QXM\\QXM Quorvel\\Windows8]\n" + c.Stored);
        TQVConfig config;
        QWidget form;
        form.setObjectName("Form");
        // The order is width, height, left, top, as the row with nothing stored shows: it ends at
        // (30, 40) with size 300 by 200.
        config.LoadFormPlacement(&form, 300, 200, 30, 40);
        EXPECT_EQ(QRect(form.pos(), form.size()), c.Expected);
        EXPECT_EQ(form.windowState(), Qt::WindowNoState);
    }
}

TEST_F(QVConfigViewsTest, FormPlacementRoundTripsWithItsWindowState)
{
    {
        TQVConfig config;
        QWidget form;
        form.setObjectName("QVMainForm");
        form.move(12, 34);
        form.resize(400, 300);
        // Saved once normal and once maximized. The text then holds state 2 beside the normal
        // bounds: right is 12 + 400 = 412 (0x19c) and bottom 34 + 300 = 334 (0x14e).
        config.SaveFormPlacement(&form);
        form.setWindowState(Qt::WindowMaximized);
        config.SaveFormPlacement(&form);
    }
    const std::string text = RegistryFileText(Platform::HKEY_CURRENT_USER);
    EXPECT_NE(text.find("[Software\\QXM\\QXM Quorvel\\Windows8]\n"
                        "\"QVMainFormLeft\"=dword:0000000c\n"
                        "\"QVMainFormTop\"=dword:00000022\n"
                        "\"QVMainFormRight\"=dword:0000019c\n"
                        "\"QVMainFormBottom\"=dword:0000014e\n"
                        "\"QVMainFormState\"=dword:00000002\n"),
              std::string::npos)
        << text;
    TQVConfig config;
    QWidget form;
    form.setObjectName("QVMainForm");
    // The fallback bounds differ from the saved ones in every value, so a load that ignored the
    // registry could not pass.
    config.LoadFormPlacement(&form, 600, 400, 100, 100);
    EXPECT_EQ(QRect(form.pos(), form.size()), QRect(12, 34, 400, 300));
    EXPECT_TRUE(form.windowState().testFlag(Qt::WindowMaximized));
}

TEST_F(QVConfigViewsTest, TreeColumnsAreStoredJoinedUnderFrameAndTreeName)
{
    TTreeFrame frame;
    {
        TQVConfig config;
        // An empty name makes the key start with the frame's object name, while "Picker" takes its
        // place. The two calls also cover both ways of passing the tree, as a control handle and
        // directly.
        config.SaveTreeColumns(PlatformQt::ToControlHandle(frame.Tree), u"");
        config.SaveTreeColumns(frame.Tree, u"Picker");
    }
    const std::string text = RegistryFileText(Platform::HKEY_CURRENT_USER);
    EXPECT_NE(text.find("[Software\\QXM\\QXM Quorvel\\SColumns8]\n"
                        "\"TTreeFrm.Tree\"=\"50;60;70\"\n"
                        "\"Picker.Tree\"=\"50;60;70\"\n"),
              std::string::npos)
        << text;
}

TEST_F(QVConfigViewsTest, LoadTreeColumnsKeepsTheWidthOfAnEntryThatIsNoNumber)
{
    // Four entries meet three columns. "wide" is skipped but still uses up its place, so column 1
    // keeps 60 and 90 goes to column 2. The fourth entry, 120, has no column to go to.
    SeedRegistryFile(Platform::HKEY_CURRENT_USER, "[Software\\QXM\\QXM Quorvel\\SColumns8]\n"
                                                  "\"TTreeFrm.Tree\"=\"80;wide;90;120\"\n");
    TTreeFrame frame;
    TQVConfig config;
    config.LoadTreeColumns(PlatformQt::ToControlHandle(frame.Tree), u"");
    EXPECT_EQ(frame.Tree->ColumnWidth(0), 80);
    EXPECT_EQ(frame.Tree->ColumnWidth(1), 60);
    EXPECT_EQ(frame.Tree->ColumnWidth(2), 90);
    // Qt's own view has to agree with the control's number, and loading must leave the last
    // section stretching.
    EXPECT_EQ(frame.Tree->columnWidth(0), 80);
    EXPECT_TRUE(frame.Tree->header()->stretchLastSection());
}

TEST_F(QVConfigViewsTest, ATreeWithoutHeaderKeepsNoColumns)
{
    SeedRegistryFile(Platform::HKEY_CURRENT_USER, "[Software\\QXM\\QXM Quorvel\\SColumns8]\n"
                                                  "\"TTreeFrm.Tree\"=\"80;80;80\"\n");
    TTreeFrame frame;
    // With no header options set, loading leaves the 50 in place despite the stored 80, and saving
    // writes no entry at all.
    frame.Tree->SetHeaderOptions(0);
    {
        TQVConfig config;
        config.LoadTreeColumns(frame.Tree, u"");
        EXPECT_EQ(frame.Tree->ColumnWidth(0), 50);
        config.SaveTreeColumns(frame.Tree, u"Other");
    }
    EXPECT_EQ(RegistryFileText(Platform::HKEY_CURRENT_USER).find("Other"), std::string::npos);
}

TEST_F(QVConfigViewsTest, SplitterBoundsRoundTripWithTheirPanels)
{
    // Builds the same window for saving and loading: a left panel of 150, a splitter of 4 beside
    // it and a client panel in the remaining space. The parent owns the widgets and the layout, so
    // the returned pointers are valid only while it lives.
    const auto build = [](QWidget& parent) {
        parent.setObjectName("Window");
        parent.resize(500, 400);
        auto* layout = new PlatformQt::TAlignLayout(&parent);
        auto* tree = new QWidget(&parent);
        tree->setObjectName("TreePanel");
        tree->resize(150, 10);
        auto* splitter = new QWidget(&parent);
        splitter->setObjectName("Splitter1");
        splitter->resize(4, 10);
        auto* client = new QWidget(&parent);
        client->setObjectName("ClientPanel");
        layout->SetAlign(tree, PlatformQt::TAlign::alLeft);
        layout->SetAlign(splitter, PlatformQt::TAlign::alLeft);
        layout->SetAlign(client, PlatformQt::TAlign::alClient);
        return std::pair{tree, splitter};
    };
    {
        QWidget parent;
        const auto [tree, splitter] = build(parent);
        // Stands for a dragged splitter. Realign has to run before the save, since it moves the
        // splitter to x = 220 (0xdc) and gives it the parent's height of 400 (0x190).
        tree->resize(220, tree->height());
        PlatformQt::TAlignLayout::Of(&parent)->Realign();
        TQVConfig config;
        config.SaveSplitter(splitter, u"Main");
    }
    const std::string text = RegistryFileText(Platform::HKEY_CURRENT_USER);
    EXPECT_NE(text.find("\"Main.Splitter1.L\"=dword:000000dc\n"
                        "\"Main.Splitter1.W\"=dword:00000004\n"
                        "\"Main.Splitter1.T\"=dword:00000000\n"
                        "\"Main.Splitter1.H\"=dword:00000190\n"
                        "\"Main.Splitter1.TreePanel.L\"=dword:00000000\n"
                        "\"Main.Splitter1.TreePanel.W\"=dword:000000dc\n"),
              std::string::npos)
        << text;
    // Only the panel that the splitter resizes is stored; the client panel takes whatever space is
    // left.
    EXPECT_EQ(text.find("ClientPanel"), std::string::npos) << text;

    QWidget parent;
    // This window starts with the panel at 150 again, so a width of 220 can only come from the
    // stored values.
    const auto [tree, splitter] = build(parent);
    TQVConfig config;
    config.LoadSplitter(splitter, u"Main");
    EXPECT_EQ(tree->width(), 220);
    EXPECT_EQ(splitter->x(), 220);
}
