#pragma once

#include <Components/Controls/VirtualTree/VirtualStringTree.h>

#include <QApplication>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTest>
#include <QWidget>

#include <memory>

// A string tree on an active top-level window with the focus, laid out for clicks.
struct TVirtualTreeHost
{
    using Node = Virtualtrees::PVirtualNode;

    TVirtualTreeHost()
    {
        Window = std::make_unique<QWidget>();
        Window->resize(220, 240);
        Tree = new Virtualtrees::TVirtualStringTree(Window.get());
        Tree->setGeometry(10, 10, 200, 220);
    }

    /// Shows the window, makes it active and gives the tree the focus.
    void Show()
    {
        Window->show();
        QApplication::setActiveWindow(Window.get());
        (void)QTest::qWaitForWindowActive(Window.get());
        Tree->setFocus();
        QApplication::processEvents();
    }

    QRect RowRect(Node node) const { return Tree->visualRect(Tree->IndexOf(node)); }

    void Click(Node node, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::mouseClick(Tree->viewport(), Qt::LeftButton, modifiers, RowRect(node).center());
    }

    /// The middle of the node's expand button, left of its cell.
    QPoint BranchCentre(Node node) const
    {
        const QRect rect = RowRect(node);
        return {rect.left() - Tree->indentation() / 2, rect.center().y()};
    }

    /// The middle of the node's check box as the style places it in the cell.
    QPoint CheckBoxCentre(Node node) const
    {
        struct TOptions : QStyledItemDelegate
        {
            using QStyledItemDelegate::initStyleOption;
        };
        const QModelIndex index = Tree->IndexOf(node);
        QStyleOptionViewItem option;
        option.initFrom(Tree->viewport());
        option.rect = Tree->visualRect(index);
        option.widget = Tree;
        TOptions().initStyleOption(&option, index);
        return Tree->style()
            ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, Tree)
            .center();
    }

    std::unique_ptr<QWidget> Window;
    Virtualtrees::TVirtualStringTree* Tree = nullptr;
};
