#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Views/EditControllerValidation.h>
#include <Quorvel/App/QV5ECContainer.h>

#include <QWidget>

#include <memory>

class QToolBar;
class QToolButton;

namespace Qvd_ns {
class IQVProject;
}  // namespace Qvd_ns

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The window's own controller container.
class TValidationFrmData : public TQXMECContainerQV5
{
public:
    TValidationFrmData()
        : TQXMECContainerQV5(u"TValidationForm", u"ValidationForm")
    {}
};

/// The test-coverage window: which data classes and which of their variants the open
/// project covers, as its validation controller finds them. The controller works only while
/// the window is shown; each activation builds the tree again from the active project. One
/// window per process, owned by the main window. Main thread only.
class TValidationForm : public QWidget
{
public:
    explicit TValidationForm(QWidget* owner);
    ~TValidationForm() override;
    TValidationForm(const TValidationForm&) = delete;
    TValidationForm& operator=(const TValidationForm&) = delete;

    /// The controller's context: the project's root object, none without a project.
    void SetProject(Qvd_ns::IQVProject* project);

    void RefreshClick();
    void ToolButton2Click();

    Qvlogic_ns::TEditControllerValidation& GetController() { return FController; }
    Vtfilterablestringtree::TVTFilterableStringTree* GetTree() const { return VSTValidation; }
    QToolButton* GetRefreshButton() const { return Refresh; }
    QToolButton* GetDetailButton() const { return ToolButton2; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    /// The active project's root object again.
    void FormActivate();

    QToolBar* ToolBar1 = nullptr;
    QToolButton* Refresh = nullptr;
    QToolButton* ToolButton2 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTValidation = nullptr;
    TValidationFrmData FContainer;
    Bo_ns::TQXMEditCtrlBaseInit FInit;
    Qvlogic_ns::TEditControllerValidation FController;
};

}  // namespace Quorvel_ns
