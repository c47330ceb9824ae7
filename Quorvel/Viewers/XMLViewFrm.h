#pragma once

#include <Components/Controls/XmlTree/XMLTree.h>
#include <Platform/Ui/Action.h>

#include <QWidget>

class QFrame;
class QLabel;
class QMenu;
class QStatusBar;
class QToolBar;
class QToolButton;

namespace Bo_ns {
class IBlockObject;
}  // namespace Bo_ns

namespace Quorvel_ns {

/// The tool window that shows one object and everything below it as the program's XML
/// filter writes it, for experts. It keeps the object it was given and regenerates the text
/// only on refresh, so a large object costs nothing until asked for. Main thread only.
class TXMLViewFrm : public QWidget
{
public:
    explicit TXMLViewFrm(QWidget* parent = nullptr);
    ~TXMLViewFrm() override;
    TXMLViewFrm(const TXMLViewFrm&) = delete;
    TXMLViewFrm& operator=(const TXMLViewFrm&) = delete;

    /// The object shown by the next refresh; not owned, and it may go away meanwhile.
    Bo_ns::IBlockObject* Object = nullptr;

    void RefreshXMLExecute();
    void ActCopyClipboardExecute();
    void ActCopyClipboardUpdate();
    void FormDestroy() {}

    /// The text of a status panel.
    Platform::UString StatusText(int panel) const;

    QFrame* Panel1 = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* RefreshButton = nullptr;
    Xmltree::TXMLTree* Tree = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* CopytoClipboard1 = nullptr;
    Platform::Ui::TActionList ActionList1;
    Platform::Ui::TAction* RefreshXML = nullptr;
    Platform::Ui::TAction* ActCopyClipboard = nullptr;

    static constexpr int ClientWidth = 688;
    static constexpr int ClientHeight = 446;

private:
    void CreateControls();
    void CreateActions();
    void SetStatusText(const Platform::UString& text);

    QLabel* FStatusPanel = nullptr;
};

}  // namespace Quorvel_ns
