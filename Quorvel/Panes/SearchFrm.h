#pragma once

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <QXMData/Core/EditCtrlBaseInit.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Qvlogic_ns {
class TEditControllerSearch;
}  // namespace Qvlogic_ns

namespace Quorvel_ns {

/// The main window's search pane: a text, where to look, and the hits of the last search;
/// picking a hit shows its object in the project tree. The search itself is the pane's own
/// search controller's; the pane keeps the four choices in step with the program settings.
/// Main thread only.
class TSearchFrm : public TBaseFrame
{
public:
    explicit TSearchFrm(QWidget* owner);
    ~TSearchFrm() override;

    /// The choices from the program settings, into the boxes and the controller.
    void ApplyOptions();
    /// Where the next search looks; none for the whole active project.
    void SetContext(Bo_ns::IBlockObject* object);

    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    void CheckBox4Click();

    Qvlogic_ns::TEditControllerSearch* GetController() const { return FController.get(); }

    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VSTResultTree = nullptr;

protected:
    void WndProc(Platform::TMessage& message) override;

private:
    void CreateControls();
    /// The first picked hit, when its object still lives, goes to the project tree.
    void ResultSelected(Bo_ns::TObjectsList& selection);
    /// The box's state into the controller's option and the setting.
    void OptionClicked(int index, QCheckBox* box);

    std::unique_ptr<Bo_ns::TQXMEditCtrlBaseInit> FInit;
    std::unique_ptr<Qvlogic_ns::TEditControllerSearch> FController;
};

extern const Qvd_ns::TQVFrameClass FrameClass_TSearchFrm;

}  // namespace Quorvel_ns
