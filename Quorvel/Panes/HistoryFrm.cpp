/*
 * Wraps a history controller in a dialog: the controller fills the tree and holds and saves the
 * user's note, while the dialog feeds it the memo text. Showing the dialog puts the controller in
 * edit mode and hiding it switches it off; the context callback reads that mode to choose between
 * the active project's history and nothing. Note text runs both ways between memo and controller,
 * and FShowingNote keeps a fill by the program from being taken for typing. Saving first passes a
 * callback that asks the user.
 */
#include "HistoryFrm.h"

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Ui/MessagePresenter.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/Manager/QVProjectManagerIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Log/InfoFormatter.h>

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace Quorvel_ns {

using Qxm_ctrls::TQXMControllerMode;

namespace {

/// The modal result of "Close".
constexpr int HistoryCloseResult = 1;

/// The history of the project the application has open; none without one.
Bo_ns::IBlockObject* HistoryFrmActiveHistory()
{
    // Each link may be missing, and a missing one makes all later ones null, so the lookup ends in
    // null instead of failing.
    Qvd_ns::IQxmQV5App* app = Qvd_ns::GetQV5App();
    Qvd_ns::IQXMQVAppBase* base = app ? app->AsQVBase() : nullptr;
    Qvd_ns::IQVProjectManager* manager = base ? base->GetProjManager() : nullptr;
    Qvd_ns::IQVProject* project = manager ? manager->GetActiveProject() : nullptr;
    return project ? dynamic_cast<Bo_ns::IBlockObject*>(project->GetHistory()) : nullptr;
}

}  // namespace

// The initialisers build on each other: FInit needs the tree's handle, and FController the
// addresses of FContainer and FInit. Members are initialised in the order the class declares them,
// so that order must stay. On destruction the controller goes first, and the tree last, as a child
// widget freed by the base class.
THistoryFrm::THistoryFrm(QWidget* owner)
    : QDialog(owner)
    , FContainer(u"THistoryFrm", u"HistoryFrm")
    , FTree(CreateHistoryTree(this))
    , FInit(PlatformQt::ToControlHandle(FTree))
    , FController(&FContainer, &FInit)
{
    setObjectName(QStringLiteral("HistoryFrm"));
    setWindowTitle(QStringLiteral("Project History"));
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(8);
    setFont(tahoma);
    VSTHistory = FTree;
    CreateControls();

    FController.SetOnResolveContext([this](Qxm_ctrls::IQXMEditController*,
                                           Qxm_ctrls::IQXMEditController*,
                                           Bo_ns::IBlockObject*& context) {
        // A hidden window lists nothing.
        if (FController.GetControllerMode() == TQXMControllerMode::cmOff)
            context = nullptr;
        else
            context = HistoryFrmActiveHistory();
        return true;
    });
    FController.SetOnMultiSelect(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Bo_ns::TObjectsList&) { ControllerUpdated(); });
    FController.SetOnBeginElementAction(
        [this](Qxm_ctrls::TQXMEditControllerBase*, Qxm_ctrls::TQXMEditControllerAction actionID,
               Qxm_ctrls::TQXMEditCtrlDragObject*) { return BeforeAction(actionID); });

    (void)FContainer.AddController(nullptr);
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    // Passes 1 only when there is an application with a mode above 0; mode 0 and a missing
    // application both give 0.
    FController.SetShowHidden(app && app->GetQXMMode() > 0 ? 1 : 0);
}

THistoryFrm::~THistoryFrm()
{
    // The callbacks capture this dialog. They are cleared before the container releases its
    // contents, so nothing that happens during the release can call into a dialog being destroyed.
    FController.SetOnResolveContext(nullptr);
    FController.SetOnMultiSelect(nullptr);
    FController.SetOnBeginElementAction(nullptr);
    FContainer.WithdrawAndReleaseAll();
}

// Static because it runs among the initialisers, before the dialog's other controls exist; it may
// use nothing but the parent it is given.
Vtfilterablestringtree::TVTFilterableStringTree* THistoryFrm::CreateHistoryTree(QWidget* parent)
{
    auto* tree = new Vtfilterablestringtree::TVTFilterableStringTree(parent);
    tree->setObjectName(QStringLiteral("VSTHistory"));
    tree->SetSelectionOptions(Virtualtrees::toFullRowSelect);
    tree->SetFilterStartDelay(500);
    return tree;
}

void THistoryFrm::CreateControls()
{
    resize(460, 420);
    auto* layout = new QVBoxLayout(this);
    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    layout->addWidget(Splitter, 1);

    HistoryGroup = new QGroupBox(QStringLiteral("History Log (latest first)"), Splitter);
    HistoryGroup->setObjectName(QStringLiteral("HistoryGroup"));
    auto* historyLayout = new QVBoxLayout(HistoryGroup);
    // The tree is older than the group box, so it moves here from the dialog into the box.
    FTree->setParent(HistoryGroup);
    historyLayout->addWidget(FTree, 1);
    ClipboardActn = new QPushButton(QStringLiteral("Copy Selected"), HistoryGroup);
    ClipboardActn->setObjectName(QStringLiteral("ClipboardActn"));
    historyLayout->addWidget(ClipboardActn, 0, Qt::AlignRight);

    MessageGroup = new QGroupBox(
        QStringLiteral("Edit message (type your own logs here and save to history)"), Splitter);
    MessageGroup->setObjectName(QStringLiteral("MessageGroup"));
    auto* messageLayout = new QVBoxLayout(MessageGroup);
    MsgMemo = new QPlainTextEdit(MessageGroup);
    MsgMemo->setObjectName(QStringLiteral("MsgMemo"));
    messageLayout->addWidget(MsgMemo, 1);
    LockActn = new QPushButton(QStringLiteral("Save to History"), MessageGroup);
    LockActn->setObjectName(QStringLiteral("LockActn"));
    // The button starts disabled; ShowNote() and LockActnUpdate() enable it once the controller
    // holds a note.
    LockActn->setEnabled(false);
    messageLayout->addWidget(LockActn, 0, Qt::AlignRight);
    Splitter->setStretchFactor(0, 3);
    Splitter->setStretchFactor(1, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    CloseActn = new QPushButton(QStringLiteral("Close"), this);
    CloseActn->setObjectName(QStringLiteral("CloseActn"));
    bottom->addWidget(CloseActn);
    layout->addLayout(bottom);

    QObject::connect(ClipboardActn, &QPushButton::clicked, this,
                     [this] { ClipboardActnExecute(); });
    QObject::connect(LockActn, &QPushButton::clicked, this, [this] { LockActnExecute(); });
    QObject::connect(CloseActn, &QPushButton::clicked, this, [this] { CloseActnExecute(); });
    QObject::connect(MsgMemo, &QPlainTextEdit::textChanged, this, [this] { LockActnUpdate(); });
}

void THistoryFrm::SetProject(Qvd_ns::IQVProject* project)
{
    Bo_ns::IBlockObject* history = nullptr;
    // While the mode is off the project is ignored and null is set. The project is not remembered
    // either: the context callback looks up the active one afresh.
    if (project && FController.GetControllerMode() != TQXMControllerMode::cmOff)
        history = dynamic_cast<Bo_ns::IBlockObject*>(project->GetHistory());
    FController.SetContext(history, false, nullptr);
}

void THistoryFrm::FormShow()
{
    // The context callback answers null as long as the mode is cmOff, so the mode has to change
    // for the history to appear.
    FController.SetEditMode(TQXMControllerMode::cmEdit);
    // Forgets the entry shown last. A selection at index 2 both before hiding and now would
    // otherwise count as unchanged, and the memo would not be refilled.
    FLastIndex = -1;
    ControllerUpdated();
}

void THistoryFrm::FormHide()
{
    FController.SetEditMode(TQXMControllerMode::cmOff);
}

void THistoryFrm::FormClose()
{
    FController.SetContext(nullptr, false, nullptr);
}

void THistoryFrm::CloseActnExecute()
{
    // done() hides the dialog and ends a modal run with this result; the hide event then switches
    // the controller off.
    done(HistoryCloseResult);
}

void THistoryFrm::ClipboardActnExecute()
{
    (void)FController.CopyToClipboard();
}

void THistoryFrm::LockActnUpdate()
{
    // Showing the stored note is no edit of it.
    if (FShowingNote)
        return;
    const Platform::UString text = PlatformQt::FromQString(MsgMemo->toPlainText());
    // Skips the controller when the text already matches its note.
    if (text != FController.GetUserNote())
        (void)FController.SetUserNote(text);
    // The button follows the controller's note rather than the memo, because that note is what
    // gets saved.
    LockActn->setEnabled(!FController.GetUserNote().empty());
}

void THistoryFrm::LockActnExecute()
{
    (void)FController.SaveUserNote();
    // Runs whatever the save returned: the memo is refilled from the note the controller holds
    // now, be it a new one or the one that was not saved.
    ShowNote();
}

void THistoryFrm::ControllerUpdated()
{
    const std::int32_t index = FController.GetSelectedIndex();
    // Selection callbacks can repeat for the same entry, and refilling the memo would reset the
    // cursor and the undo history. Going from index 2 to 2 does nothing; going from 2 to 5 stores
    // 5 and shows the note.
    if (index == FLastIndex)
        return;
    FLastIndex = index;
    ShowNote();
}

bool THistoryFrm::BeforeAction(Qxm_ctrls::TQXMEditControllerAction actionID)
{
    // Actions other than saving the note go ahead without a question.
    if (actionID != Qvlogic_ns::TEditControllerHistoryEdit::SaveUserNoteAction)
        return true;
    // With no formatter the user cannot be asked, so the save is refused rather than done
    // unconfirmed.
    if (!Qxminfo_ns::InfoFormatter)
        return false;
    return Qxminfo_ns::InfoFormatter->ShowMessageByID(Qvlogic_ns::QV5_MSG_MESSAGE_TO_HISTORY, u"YN")
           == Platform::Ui::MessageAnswerYes;
}

void THistoryFrm::ShowNote()
{
    // setPlainText() emits textChanged before it returns, which leads straight into
    // LockActnUpdate(). The flag must therefore enclose the call, or the shown note would be
    // treated as an edit.
    FShowingNote = true;
    MsgMemo->setPlainText(PlatformQt::ToQString(FController.GetUserNote()));
    FShowingNote = false;
    // LockActnUpdate() returned early during the fill, so the button is brought up to date here.
    LockActn->setEnabled(!FController.GetUserNote().empty());
}

// Qt also sends show and hide events when a window is restored or minimised, so FormShow() and
// FormHide() can run many times in one dialog's life and must stay repeatable.
void THistoryFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void THistoryFrm::hideEvent(QHideEvent* event)
{
    FormHide();
    QDialog::hideEvent(event);
}

void THistoryFrm::closeEvent(QCloseEvent* event)
{
    FormClose();
    QDialog::closeEvent(event);
}

void THistoryFrm::keyPressEvent(QKeyEvent* event)
{
    // QDialog's own handling of Escape would reject with result 0; this path gives the same result
    // as the "Close" button.
    if (event->key() == Qt::Key_Escape && CloseActn->isEnabled()) {
        CloseActnExecute();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace Quorvel_ns
