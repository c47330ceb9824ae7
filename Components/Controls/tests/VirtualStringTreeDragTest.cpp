/*
 * Tests dragging in the string tree without a real drag loop: mouse events sent to the viewport
 * start a drag, and an installed runner stands in for the loop and returns its drop action. A drag
 * carries a text payload naming the process and the address of the drag object, and the tree has
 * to turn it back into that object or refuse it. The host records each owner callback, so a test
 * can compare who was asked, what came over the tree and where the drag ended. Drops from the
 * desktop are built as MIME data and sent straight to the viewport.
 */
#include "VirtualTreeTestSupport.h"

#include <PlatformQt/QtControlHandle.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Virtualtrees;
using Node = PVirtualNode;
using Platform::Ui::TDragControlObject;

/// Drags run through the test's runner while it lives.
class TTreeDragRunnerScope
{
public:
    // SetDragRunner hands back the runner it replaces, and that one is kept for the destructor.
    // The runner is shared by all trees, not set on one.
    explicit TTreeDragRunnerScope(TVirtualStringTree::TDragRunner runner)
        : FBefore(TVirtualStringTree::SetDragRunner(std::move(runner)))
    {}
    // Puts the earlier runner back even when a failed ASSERT leaves the test early, so no later
    // test calls a lambda whose captured locals are gone.
    ~TTreeDragRunnerScope() { (void)TVirtualStringTree::SetDragRunner(std::move(FBefore)); }
    // A copy would restore the earlier runner a second time, possibly while another scope is still
    // in force.
    TTreeDragRunnerScope(const TTreeDragRunnerScope&) = delete;
    TTreeDragRunnerScope& operator=(const TTreeDragRunnerScope&) = delete;

private:
    TVirtualStringTree::TDragRunner FBefore;
};

// A move has no button of its own, so the button argument is NoButton and the held left button
// appears only in the state. sendEvent is synchronous: a drag started by this move has run to its
// end when the function returns.
void MoveHeld(QWidget* widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// Wraps any bytes under the tree's own MIME type, so tests can present payloads the tree would
// never write itself.
std::unique_ptr<QMimeData> PayloadMime(const QByteArray& payload)
{
    auto mime = std::make_unique<QMimeData>();
    mime->setData(QString::fromLatin1(TVirtualStringTree::DragObjectMimeType), payload);
    return mime;
}

// A tree whose owner callbacks write into the members below. The callbacks capture this, so the
// host has to stay where it was built and outlive the tree's events.
struct TTreeDragHost : TVirtualTreeHost
{
    TTreeDragHost()
    {
        Tree->SetRootNodeCount(4);
        // Several rows can be selected at once, which the test of pressing a selected row depends
        // on.
        Tree->SetSelectionOptions(toMultiSelect);
        // The node is logged before the answer is given, so a refused node appears in Asked as
        // well.
        Tree->OnDragAllowed = [this](TVirtualStringTree*, Node node, TColumnIndex, bool& allowed) {
            Asked.push_back(node);
            allowed = Allow;
        };
        // Hands out the host's own Object, which lets tests recognise the drag by comparing its
        // address.
        Tree->OnStartDrag = [this](TVirtualStringTree*, TDragControlObject*& object) {
            ++Starts;
            object = &Object;
        };
        Tree->OnEndDrag = [this](TVirtualStringTree*, Platform::Ui::TControlHandle target, int,
                                 int) { Ends.push_back(target); };
        Tree->OnDragOver = [this](TVirtualStringTree*, TDragControlObject* source,
                                  Platform::Ui::TShiftState, Platform::Ui::TDragState state, QPoint,
                                  TDropMode, std::uint32_t&, bool& accept) {
            Overs.emplace_back(source, state);
            accept = true;
        };
        Tree->OnDragDrop = [this](TVirtualStringTree*, TDragControlObject* source,
                                  const Platform::Ui::TDragDataObject* data,
                                  const std::vector<Platform::UString>&, Platform::Ui::TShiftState,
                                  QPoint, std::uint32_t&, TDropMode) {
            // The source is logged as it comes, null included: a drop from the desktop adds a null
            // entry rather than none.
            Drops.push_back(source);
            // There may be no data object, and then the list is emptied, so files from an earlier
            // drop cannot linger.
            DroppedFiles = data ? data->Files() : std::vector<Platform::UString>{};
        };
    }
    Node Row(int position)
    {
        return Tree->GetChildAt(nullptr, static_cast<std::uint32_t>(position));
    }
    // In viewport coordinates, as the mouse and drop events need it. The tests call it after Show.
    QPoint Centre(int position) { return RowRect(Row(position)).center(); }

    TDragControlObject Object{Platform::Ui::TControlHandle()};
    bool Allow = true;
    std::vector<Node> Asked;
    int Starts = 0;
    // One entry for each finished drag: the handle of the control that took the drop, or an empty
    // handle if it was given up.
    std::vector<Platform::Ui::TControlHandle> Ends;
    // Source and state in order of arrival, so a test can check that the enter comes before the
    // move.
    std::vector<std::pair<TDragControlObject*, Platform::Ui::TDragState>> Overs;
    std::vector<TDragControlObject*> Drops;
    std::vector<Platform::UString> DroppedFiles;
};

// A payload is the process id in decimal, a colon and the object's address in hex. It is honoured
// only if the whole text parses, the id is this process and the address belongs to an object that
// still exists.
TEST(VirtualStringTreeDragTest, ThePayloadNamesOnlyLiveObjectsOfThisProcess)
{
    TDragControlObject live{Platform::Ui::TControlHandle()};
    EXPECT_EQ(TVirtualStringTree::DragObjectOf(
                  PayloadMime(TVirtualStringTree::DragObjectPayload(&live)).get()),
              &live);

    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
    const QByteArray address =
        QByteArray::number(static_cast<qulonglong>(reinterpret_cast<quintptr>(&live)), 16);
    // The address is noted while the object lives and used only as a number after the reset. A
    // check that read through it would touch freed memory.
    auto gone = std::make_unique<TDragControlObject>(Platform::Ui::TControlHandle());
    const QByteArray goneAddress =
        QByteArray::number(static_cast<qulonglong>(reinterpret_cast<quintptr>(gone.get())), 16);
    gone.reset();
    // Each entry breaks one condition and keeps the others. The first carries a live address but a
    // foreign id, so it fails on the id alone; "10" is well-formed hex that belongs to no object.
    const struct
    {
        const char* Case;
        QByteArray Payload;
    } refused[] = {
        {"another process",
         QByteArray::number(QCoreApplication::applicationPid() + 1) + ':' + address},
        {"an object that is gone", pid + ':' + goneAddress},
        {"an address no object ever had", pid + ":10"},
        {"no separator", pid + address},
        {"no number", pid + ":zz"},
        {"trailing text", pid + ':' + address + "x"},
        {"empty", QByteArray()},
    };
    for (const auto& entry : refused)
        EXPECT_EQ(TVirtualStringTree::DragObjectOf(PayloadMime(entry.Payload).get()), nullptr)
            << entry.Case;
    QMimeData text;
    // Looks like an id and an address but is stored as plain text, so the MIME type has to decide
    // before the content is parsed.
    text.setText(QStringLiteral("12:34"));
    EXPECT_EQ(TVirtualStringTree::DragObjectOf(&text), nullptr);
    EXPECT_EQ(TVirtualStringTree::DragObjectOf(nullptr), nullptr);
}

// Only local files become paths. The web address between the two files is left out, their order is
// kept, and the blank in the second name survives.
TEST(VirtualStringTreeDragTest, DesktopFilesBecomeAListOfPaths)
{
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/home/u/a.png")),
                  QUrl(QStringLiteral("https://example.org/b.png")),
                  QUrl::fromLocalFile(QStringLiteral("/tmp/c d.xml"))});
    const auto data = TVirtualStringTree::DataObjectOf(&mime);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Files(), (std::vector<Platform::UString>{u"/home/u/a.png", u"/tmp/c d.xml"}));

    QMimeData remote;
    remote.setUrls({QUrl(QStringLiteral("https://example.org/b.png"))});
    // With no local file left the result is null, not an empty list, so a caller needs just one
    // test for nothing usable.
    EXPECT_EQ(TVirtualStringTree::DataObjectOf(&remote), nullptr);
}

// Two presses straddle the threshold. If the drag distance is 10, a move of 9 to the right starts
// nothing and a move of 10 downwards starts the drag, so reaching the distance exactly is enough.
TEST(VirtualStringTreeDragTest, ADragStartsOnlyBeyondTheDragDistance)
{
    TTreeDragHost host;
    std::vector<TDragControlObject*> carried;
    // Declared after the host and the list it captures, so it is destroyed first and the lambda
    // never outlives them.
    TTreeDragRunnerScope runner([&](QDrag& drag) {
        carried.push_back(TVirtualStringTree::DragObjectOf(drag.mimeData()));
        EXPECT_TRUE(host.Tree->IsDragging());
        // IgnoreAction is what a drag returns when nobody takes the drop.
        return Qt::IgnoreAction;
    });
    host.Show();
    QWidget* viewport = host.Tree->viewport();
    const QPoint start = host.Centre(1);
    const int distance = QApplication::startDragDistance();

    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
    // The owner is asked on the press, before any movement, and about the row under the mouse.
    EXPECT_EQ(host.Asked, std::vector<Node>{host.Row(1)});
    MoveHeld(viewport, start + QPoint(distance - 1, 0));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, start + QPoint(distance - 1, 0));
    EXPECT_EQ(host.Starts, 0);

    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
    MoveHeld(viewport, start + QPoint(0, distance));
    EXPECT_EQ(host.Starts, 1);
    // The object read back from the drag's MIME data is the one OnStartDrag handed out, so the
    // payload survived the round trip.
    EXPECT_EQ(carried, std::vector<TDragControlObject*>{&host.Object});
    // Given up: the end has no target.
    EXPECT_EQ(host.Ends, std::vector<Platform::Ui::TControlHandle>{Platform::Ui::TControlHandle()});
    EXPECT_FALSE(host.Tree->IsDragging());
    // The release closes this press before the next part begins with a new one.
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, start + QPoint(0, distance));

    // A node the owner refuses starts nothing.
    host.Allow = false;
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, host.Centre(2));
    MoveHeld(viewport, host.Centre(3));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, host.Centre(3));
    // Still 1 from the drag before: the refusal on the press holds for the moves that follow.
    EXPECT_EQ(host.Starts, 1);
}

// A press on a selected row may be the start of dragging the whole selection. Reducing it to one
// row at once would lose the other rows, so that waits for the release.
TEST(VirtualStringTreeDragTest, PressingASelectedRowKeepsTheSelectionUntilTheRelease)
{
    TTreeDragHost host;
    host.Show();
    host.Tree->SetSelected(host.Row(0), true);
    host.Tree->SetSelected(host.Row(2), true);
    QWidget* viewport = host.Tree->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, host.Centre(2));
    // Rows 0 and 2 are both still selected while the button is down.
    EXPECT_EQ(host.Tree->SelectedNodes().size(), 2u);
    // No drag came of it: the click selects that row alone.
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, host.Centre(2));
    EXPECT_EQ(host.Tree->SelectedNodes(), std::vector<Node>{host.Row(2)});
}

// The runner plays the part of the drag loop: it sends enter, move and drop to the same tree with
// the MIME data the tree made, then returns the resulting action to the drag's start.
TEST(VirtualStringTreeDragTest, ADropOfTheTreesOwnDragReachesTheOwnerAndNamesTheTarget)
{
    TTreeDragHost host;
    TTreeDragRunnerScope runner([&](QDrag& drag) {
        QWidget* viewport = host.Tree->viewport();
        const QPoint over = host.Centre(3);
        QDragEnterEvent enter(over, Qt::MoveAction, drag.mimeData(), Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(over, Qt::MoveAction, drag.mimeData(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        EXPECT_TRUE(move.isAccepted());
        // No button is held any more, since letting go is what causes a drop.
        QDropEvent drop(over, Qt::MoveAction, drag.mimeData(), Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        EXPECT_TRUE(drop.isAccepted());
        return drop.dropAction();
    });
    host.Show();
    QWidget* viewport = host.Tree->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, host.Centre(0));
    // The whole drag happens within this call: the move starts it, the runner delivers its events,
    // and the end is reported before it returns.
    MoveHeld(viewport, host.Centre(2));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, host.Centre(2));

    // One entry each for the enter and the move; the drop itself does not ask OnDragOver again.
    ASSERT_EQ(host.Overs.size(), 2u);
    EXPECT_EQ(host.Overs[0], std::make_pair(&host.Object, Platform::Ui::dsDragEnter));
    EXPECT_EQ(host.Overs[1], std::make_pair(&host.Object, Platform::Ui::dsDragMove));
    EXPECT_EQ(host.Drops, std::vector<TDragControlObject*>{&host.Object});
    // An accepted drop names the control that took it, here the tree itself, where an abandoned
    // drag leaves an empty handle.
    EXPECT_EQ(host.Ends,
              std::vector<Platform::Ui::TControlHandle>{PlatformQt::ToControlHandle(host.Tree)});
}

// The first payload holds an address that is valid in this process, so only the foreign id can
// refuse it. The second has the right id but no object behind its address.
TEST(VirtualStringTreeDragTest, DropsNamingAnotherProcessOrNoLiveObjectAreRefused)
{
    TTreeDragHost host;
    host.Show();
    QWidget* viewport = host.Tree->viewport();
    const QPoint over = host.Centre(1);
    const QByteArray address =
        QByteArray::number(static_cast<qulonglong>(reinterpret_cast<quintptr>(&host.Object)), 16);
    for (const QByteArray& payload :
         {QByteArray::number(QCoreApplication::applicationPid() + 1) + ':' + address,
          QByteArray::number(QCoreApplication::applicationPid()) + ":10"}) {
        const auto mime = PayloadMime(payload);
        // Files beside a foreign object change nothing.
        mime->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.png"))});
        QDragEnterEvent enter(over, Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        EXPECT_FALSE(enter.isAccepted());
        QDropEvent drop(over, Qt::MoveAction, mime.get(), Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
        EXPECT_FALSE(drop.isAccepted());
    }
    // Refusal comes before the owner is involved: neither callback ran for either payload,
    // although the host's OnDragOver would have accepted.
    EXPECT_TRUE(host.Overs.empty());
    EXPECT_TRUE(host.Drops.empty());
}

// Files from outside have no drag object, so the source is null and the paths come through the
// data object instead.
TEST(VirtualStringTreeDragTest, DesktopFilesReachTheOwnerAsPathsWithoutASource)
{
    TTreeDragHost host;
    host.Show();
    QWidget* viewport = host.Tree->viewport();
    const QPoint over = host.Centre(1);
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.png"))});
    std::vector<Platform::UString> seen;
    // Replaces the host's handler to look at the data during the drag, so Overs stays empty in
    // this test.
    host.Tree->OnDragOver = [&](TVirtualStringTree* tree, TDragControlObject* source,
                                Platform::Ui::TShiftState, Platform::Ui::TDragState, QPoint,
                                TDropMode mode, std::uint32_t&, bool& accept) {
        EXPECT_EQ(source, nullptr);
        // The point is the middle of a row, which counts as on the node rather than between two.
        EXPECT_EQ(mode, TDropMode::dmOnNode);
        // Within the lambda a failed ASSERT leaves only the handler. accept is then not set, and
        // the check on the enter event below reports it.
        ASSERT_NE(tree->DragDataObject(), nullptr);
        // Copies the list, because the tree lets go of its data object after the drop.
        seen = tree->DragDataObject()->Files();
        accept = true;
    };
    QDragEnterEvent enter(over, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(seen, std::vector<Platform::UString>{u"/tmp/a.png"});
    QDropEvent drop(over, Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // One entry that is null: the owner did get the drop, without a source.
    EXPECT_EQ(host.Drops, std::vector<TDragControlObject*>{nullptr});
    EXPECT_EQ(host.DroppedFiles, std::vector<Platform::UString>{u"/tmp/a.png"});
    // After the drop the tree holds no data any more.
    EXPECT_EQ(host.Tree->DragDataObject(), nullptr);

    // Plain text from outside is nothing the tree takes.
    QMimeData text;
    text.setText(QStringLiteral("x"));
    QDragEnterEvent other(over, Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &other);
    EXPECT_FALSE(other.isAccepted());
}

}  // namespace
