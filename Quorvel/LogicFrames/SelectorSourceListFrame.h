#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Selectors/Ctrlselsourceitems.h>
#include <QXMQVLogic/Selectors/Ctrlselsourcelist.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace Qvd_ns {
class IAudio;
}  // namespace Qvd_ns

namespace Qxm_ctrls {
class TQXMEditorContainer;
}  // namespace Qxm_ctrls

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The "Selector Source Lists" page of an audio system: its source lists on top, the entries
/// of the selected list below with the editors of the selected entry, and how many entries
/// the audio system still takes.
class TSelectorSourceListFrm : public TBaseFrame
{
public:
    explicit TSelectorSourceListFrm(QWidget* owner);
    ~TSelectorSourceListFrm() override;

    /// The list controller's selection: its label, and the edit area only with a list.
    void ShowList(const Bo_ns::TObjectsList& objects);
    /// "Too many Entries (remove %d )" when the lists hold more entries than the audio
    /// system's limit, else the number still free and " Entries available".
    void ShowEntryCount();

    /// An entry stands for the list that holds it.
    void SelectObject(Bo_ns::IBlockObject* object) override;
    /// The entry editors active exactly while the entry controller edits.
    void UpdateFrame();
    void InitFrame() override;
    /// Clears the entry editors.
    void ExitFrame() override;

    Qvlogic_ns::TEditControllerSelSrcList& GetLists() { return FLists; }
    Qvlogic_ns::TEditControllerSelSourceItems& GetEntries() { return FEntries; }
    Qxm_ctrls::TQXMEditorContainer& GetEntryEditors() { return *FEntryEditors; }
    /// The remembered audio system while it lives; none else.
    Qvd_ns::IAudio* GetAudio() const;

    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* SelectorsList = nullptr;
    QPushButton* btnAddList = nullptr;
    QPushButton* btnDelList = nullptr;
    QMenu* PopupMenuList = nullptr;
    QAction* mnuAddList = nullptr;
    QAction* mnuDelList = nullptr;
    QAction* mnuCutList = nullptr;
    QAction* mnuCopyList = nullptr;
    QAction* mnuPasteList = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QWidget* Panel4 = nullptr;
    QLineEdit* ListLabel = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* SourceItemsList = nullptr;
    QLabel* EntryCountLabel = nullptr;
    QPushButton* btnAddEntry = nullptr;
    QPushButton* btnInsertEntry = nullptr;
    QPushButton* btnDelEntry = nullptr;
    QWidget* EditItemPanel = nullptr;
    QMenu* PopupMenuEntry = nullptr;
    QAction* mnuAddEntry = nullptr;
    QAction* mnuInsertEntry = nullptr;
    QAction* mnuRemoveEntry = nullptr;
    QAction* mnuCutEntry = nullptr;
    QAction* mnuCopyEntry = nullptr;
    QAction* mnuPasteEntry = nullptr;

private:
    void CreateControls();
    void CreateMenus();
    /// After an entry action that changes how many entries a list holds, the list rows
    /// show their new counts.
    void EntryActionState(Qxm_ctrls::TQXMEditControllerBase* sender,
                          Qxm_ctrls::TQXMECActionState state,
                          Qxm_ctrls::TQXMEditControllerAction actionID);

    Bo_ns::TQXMEditCtrlBaseInit FListInit;
    Qvlogic_ns::TEditControllerSelSrcList FLists;
    Bo_ns::TQXMEditCtrlBaseInit FEntryInit;
    Qvlogic_ns::TEditControllerSelSourceItems FEntries;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FEntryEditors;
    /// The audio system the lists were last taken from; not owned, checked before each use.
    Bo_ns::IBlockObject* FAudio = nullptr;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TSelectorSourceListFrm;

}  // namespace Quorvel_ns
