#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Views/EditControllerObjGroups.h>
#include <Quorvel/App/QV5ECContainer.h>
#include <Quorvel/Frames/BaseFrame.h>

class QGroupBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;

namespace Bo_ns {
class IBlockObject;
}  // namespace Bo_ns

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The documentation pane: the tag groups for the objects selected in the current editor and
/// the documentation text of a single one. Its tag controller lives in a container of the
/// pane's own and edits from construction to destruction.
class TTagEditFrm : public TBaseFrame
{
public:
    explicit TTagEditFrm(QWidget* owner);
    ~TTagEditFrm() override;

    /// Shows the tagging of the source's selected objects; true when one element is shown.
    bool SetObjects(Qxm_ctrls::TQXMEditControllerBase* source, Bo_ns::IBlockObject* object);
    /// The memo's text becomes the documentation text; the memo then shows the stored text.
    void Memo1Change();

    Qvlogic_ns::TEditControllerObjGroups& GetController() { return FController; }

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* Tree = nullptr;
    QSplitter* Splitter1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

protected:
    void WndProc(Platform::TMessage& message) override;

private:
    static Vtfilterablestringtree::TVTFilterableStringTree* CreateTagTree(QWidget* parent);
    void CreateControls();
    void ShowDocumentation();
    /// A selected object tag shows its object in the project tree.
    void TagSelected(Bo_ns::TObjectsList& objects);

    TQXMECContainerQV5 FOwnContainer;
    Bo_ns::TQXMEditCtrlBaseInit FInit;
    Qvlogic_ns::TEditControllerObjGroups FController;
    bool FShowing = false;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TTagEditFrm;

/// The "Object Tags" page of the project's general settings: the tag groups, added, removed,
/// renamed and coloured through the tag controller.
class TTObjectTagFrm : public TBaseFrame
{
public:
    explicit TTObjectTagFrm(QWidget* owner);
    ~TTObjectTagFrm() override;

    void InitFrame() override;
    /// The caption and the bindings of the buttons and menu items.
    void UpdateFrame();
    /// The selected group into the detail panel; without one it is empty, white and off.
    void GroupSelected();

    Qvlogic_ns::TEditControllerObjGroups& GetController() { return FController; }

    QGroupBox* TagsGroup = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnRemove = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTTags = nullptr;
    QMenu* TagsMenu = nullptr;
    QSplitter* Splitter1 = nullptr;
    QGroupBox* EditGroup = nullptr;
    QLineEdit* TagLabel = nullptr;
    QPushButton* btnColor = nullptr;
    QWidget* DetailPanel = nullptr;

private:
    static Vtfilterablestringtree::TVTFilterableStringTree* CreateGroupList(QWidget* parent);
    void CreateControls();

    Bo_ns::TQXMEditCtrlBaseInit FInit;
    Qvlogic_ns::TEditControllerObjGroups FController;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TTObjectTagFrm;

}  // namespace Quorvel_ns
