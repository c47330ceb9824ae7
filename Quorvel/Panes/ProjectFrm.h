#pragma once

#include <QXMData/Core/EditCtrlBaseInit.h>
#include <QXMQVLogic/Views/EditControllerHistoryEdit.h>
#include <QXMQVLogic/Views/EditControllerPropMan.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <cstdint>
#include <memory>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace Bo_ns {
class TObjectsList;
}  // namespace Bo_ns

namespace Qxm_ctrls {
class TQXMEditorContainer;
}  // namespace Qxm_ctrls

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The editor frame of the project: who edited it last and when, the version of its data,
/// its newest history entries and the editors of its identification properties. The
/// property controller edits the project root; the history follows the project it selects.
class TProjectFrm : public TBaseFrame
{
public:
    /// The role the property controller answers in this frame.
    static constexpr std::uint32_t ProjectPropertiesTypeID = 0x01120069;

    explicit TProjectFrm(QWidget* owner);
    ~TProjectFrm() override;

    void InitFrame() override;
    void ExitFrame() override;
    /// Opens the project history for editing.
    void Button1Click();

    /// The property controller's selection: the project's information into the edits.
    void PropSelectionChanged(const Bo_ns::TObjectsList& objects);

    Qvlogic_ns::TEditControllerPropMan& GetPropController() { return FPropController; }
    Qvlogic_ns::TEditControllerHistoryEdit& GetHistoryController() { return FHistoryController; }
    Qxm_ctrls::TQXMEditorContainer& GetEditors() { return *FEditors; }

    QWidget* PanelProject = nullptr;
    QTabWidget* ProjectPages = nullptr;
    QWidget* PO = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QLineEdit* LastEditor = nullptr;
    QLineEdit* ProjectVersion = nullptr;
    QLineEdit* LastEdit = nullptr;
    QLineEdit* FileVersion = nullptr;
    QPushButton* Button1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTHistory = nullptr;
    QWidget* PanelProjectIdent = nullptr;
    QGroupBox* GroupBox1 = nullptr;

protected:
    void WndProc(Platform::TMessage& message) override;

private:
    static Vtfilterablestringtree::TVTFilterableStringTree* CreateHistoryList(QWidget* parent);
    void CreateControls();
    void RegisterForModified(bool on);

    Bo_ns::TQXMEditCtrlBaseInit FInit;
    Qvlogic_ns::TEditControllerPropMan FPropController;
    Qvlogic_ns::TEditControllerHistoryEdit FHistoryController;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FEditors;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TProjectFrm;

/// The ctime text of the second since 1970 in local time, without its line feed.
Platform::UString ProjectTimeText(std::int64_t seconds);
/// A version word as its four bytes, highest first: "8.2.1.5".
Platform::UString ProjectVersionText(std::uint32_t version);

}  // namespace Quorvel_ns
