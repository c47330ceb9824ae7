/*
 * Runs the files controller against a real Qt tree and checks its rows, its answer to drops and
 * its picture. MakeView binds a controller to the tree through the Init handle, gives the view two
 * columns and only then sets the file manager as context. The tests add files through the select
 * action or through drag and drop events sent to the viewport, then read the tree back with Rows;
 * a refused drop shows up in the presenter's requests.
 */
#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Visualizer/VSTTreeViewIntf.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <Components/QXMObjectEditor/Qt/TestSupport/TestVisualizerFactory.h>
#include <PlatformQt/QtControlHandle.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMQVLogic/tests/Views/FilesFixture.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

namespace Testing {
namespace {

/// The files frame's list with its two columns over the fixture's file manager.
class FilesPaneTest : public FilesFixture
{
protected:
    FilesPaneTest()
    {
        Tree.resize(300, 120);
        Presenter.Expect(Qvlogic_ns::QV5_MSG_OPERATION_FAILED, 1);
    }

    std::unique_ptr<TCountingFiles> MakeView()
    {
        auto controller = std::make_unique<TCountingFiles>(nullptr, &Init);
        // Comes before GetVisualizer below, whose result must be a tree view to get the columns;
        // with any other result the column setup is skipped without a failure.
        controller->UpdateVisualizer();
        if (auto* view = dynamic_cast<Qxm_ctrls::IVSTTreeView*>(controller->GetVisualizer())) {
            view->BeginColumnsUpdate();
            view->SetHeaderVisible(true);
            view->SetColumn(0, u"#", 40, 0);
            view->SetColumn(1, u"File", 240, 0);
            view->EndColumnsUpdate();
        }
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        // Set last, so the list is filled with the columns and the edit mode already in place.
        controller->SetContext(Manager.get(), true, nullptr);
        return controller;
    }
    /// Drags the files from the desktop over the list and drops them; whether the list took
    /// the drag at its entry.
    bool DropFiles(const std::vector<Platform::UString>& files)
    {
        // Both events only point to this object. It may live on the stack because sendEvent
        // returns after the event is handled.
        QMimeData mime;
        QList<QUrl> urls;
        for (const Platform::UString& file : files)
            urls.push_back(QUrl::fromLocalFile(QString::fromStdU16String(file)));
        mime.setUrls(urls);
        // In the viewport's own coordinates, since the events go straight to the viewport.
        const QPoint at(20, Tree.viewport()->height() - 5);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Tree.viewport(), &enter);
        // Sent whether or not the entry was accepted, so a false result does not mean that no drop
        // took place.
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Tree.viewport(), &drop);
        return enter.isAccepted();
    }
    std::vector<std::string> Rows(std::int32_t column)
    {
        std::vector<std::string> rows;
        // Walks the top level only; an empty tree gives an empty vector.
        for (auto node = Tree.GetFirst(); node; node = Tree.GetNextSibling(node))
            rows.push_back(Platform::UStringToUtf8(Tree.Text(node, column)));
        return rows;
    }

    TTestVisualizerFactoryScope Factory;
    // Must precede Init, which takes its handle. The controllers are locals of the tests and so
    // are gone before the tree.
    Vtfilterablestringtree::TVTFilterableStringTree Tree;
    Bo_ns::TQXMEditCtrlBaseInit Init{PlatformQt::ToControlHandle(&Tree)};
};

TEST_F(FilesPaneTest, TwoResourcesNumberedFromOne)
{
    auto controller = MakeView();
    ASSERT_TRUE(controller->PerformAction(
        Qvlogic_ns::TEditControllerFiles::SelectAddAction,
        NamesParams(*controller, Qvlogic_ns::TEditControllerFiles::SelectAddAction,
                    {WriteFile("logo.png", 40), WriteFile("background.png", 80)})));
    (void)controller->ClearSelection(true);
    Tree.show();
    WaitForFrame(Tree);
    EXPECT_EQ(Rows(0), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Rows(1), (std::vector<std::string>{"logo.png", "background.png"}));
    ExpectMatchesGolden(Tree, "files_two_resources");
}

TEST_F(FilesPaneTest, DesktopDropsAddFilesUntilTheLimitRefusesThem)
{
    // 47 and the first two drops make 49, which is still accepted.
    Manager->ExtraFiles = 47;
    auto controller = MakeView();
    Tree.show();
    WaitForFrame(Tree);
    EXPECT_TRUE(DropFiles({WriteFile("a.png", 64), WriteFile("b.png", 64)}));
    EXPECT_EQ(Rows(1), (std::vector<std::string>{"a.png", "b.png"}));
    EXPECT_TRUE(Presenter.Requests().empty());

    // Two more would make 51: the drop is refused with the reason, and nothing is stored.
    (void)DropFiles({WriteFile("c.png", 64), WriteFile("d.png", 64)});
    // One message for the whole drop, though it carried two files.
    ASSERT_EQ(Presenter.Requests().size(), 1u);
    EXPECT_EQ(Presenter.Requests()[0].Text,
              u"Operation failed for the following reason:\n\nOne of the files Too many files.");
    // c.png alone would make 50, yet it is not added either: a drop is taken whole or not at all.
    EXPECT_EQ(Rows(1).size(), 2u);
}

}  // namespace
}  // namespace Testing
