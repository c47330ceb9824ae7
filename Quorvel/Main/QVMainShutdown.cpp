#include "QVMain.h"
#include "ToolWindows.h"

#include <Components/Controls/Progress/ProgressDlg.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Manager/QVProjectManagerIntf.h>
#include <QXMQVData/Project/QVConfigIntf.h>
#include <Quorvel/App/QV5App.h>
#include <Quorvel/Config/QVConfig.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>

namespace Quorvel_ns {

namespace {

constexpr Platform::WPARAM ProjectChangeAnnounce = 1;

/// Frees the windows one at a time; a window that a freed one took with it is skipped.
void FreeWindows(const QList<QPointer<QWidget>>& windows)
{
    for (const QPointer<QWidget>& window : windows) {
        if (!window)
            continue;
        window->setParent(nullptr);
        delete window.data();
    }
}

/// The application's windows without parent, except the kept one.
QList<QPointer<QWidget>> ApplicationWindows(const QWidget* keep)
{
    QList<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != keep && !window->parentWidget())
            windows.append(window);
    }
    return windows;
}

}  // namespace

void TQVMainForm::ShutdownQuorvel()
{
    if (FShutDown)
        return;
    FShutDown = true;
    // Announced first and never ended: the windows go while the project is still there, and
    // the project's own close nests inside the announced change.
    if (FQV5App)
        (void)Platform::SendMessage(FQV5App->GetHandle(), Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL,
                                    ProjectChangeAnnounce, 0);
    SaveFormPlacement();
    FreeToolWindows();
    RegisterToolTabs(false);
    FreeViews(false);
    for (auto& [frameClass, frame] : FPaneFrames) {
        frame->DisableFrame();
        delete frame;
    }
    FPaneFrames.clear();
    // The fixed panes hold controllers the application announced; they go while it is there.
    FreeWindows(
        {TreeFrame, ProcessingFrm, NavigatorFrm, DocumentationFrm, ClipBoardFrm, SearchFrm});
    if (FQV5App) {
        if (Qvd_ns::IQVProjectManager* manager = FQV5App->GetProjManager())
            manager->CloseProject();
    }
    // The progress form is a window of this one; it goes with its dialog before the windows do.
    ProgressDlg.reset();
    FreeOwnedWindows();
    // The components stop with the start-up object, which owns the application object; from
    // here on the application calls no method of this window.
    if (FQV5App) {
        (void)FQV5App->SetMessageDispatching(Qvd_ns::QXM_WM_QV5APP_FITTING_CHANGED,
                                             GetMessageHandle(), false, false);
        FQV5App->GetGUIClient() = {};
        (void)FQV5App->SetMainForm(nullptr);
        FQV5App = nullptr;
    }
    FToolTabs.reset();
}

void TQVMainForm::SaveFormPlacement()
{
    // Without settings nothing is stored.
    if (auto* config = dynamic_cast<TQVConfig*>(FQV5App ? FQV5App->GetConfig() : nullptr))
        config->SaveFormPlacement(this);
}

void TQVMainForm::FreeOwnedWindows()
{
    QList<QPointer<QWidget>> owned;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isWindow())
            owned.append(child);
    }
    FreeWindows(owned);
    FreeWindows(ApplicationWindows(this));
}

void ShutdownQuorvel()
{
    if (QVMainForm)
        QVMainForm->ShutdownQuorvel();
    FreeWindows(ApplicationWindows(QVMainForm));
}

}  // namespace Quorvel_ns
