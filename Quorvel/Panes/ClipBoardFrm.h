#pragma once

#include <Quorvel/Frames/BaseFrame.h>

class QAction;
class QMenu;

namespace Bo_ns {
class IBlockObject;
class IQXMEditObject;
}  // namespace Bo_ns

namespace Qvd_ns {
class IQVProject;
}  // namespace Qvd_ns

namespace Qvlogic_ns {
class TEditControllerClipboardQVData;
}  // namespace Qvlogic_ns

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

/// The project clipboard pane: the logic, audio and pot ids the user collected, to drag onto
/// editors, remove, or show in the navigator. The list is the application's clipboard
/// controller, which outlives the pane; without that controller the pane stays empty.
class TClipBoardFrm : public TBaseFrame
{
public:
    explicit TClipBoardFrm(QWidget* owner);
    ~TClipBoardFrm() override;

    /// The controller edits while a project is open and is off without one.
    void ProjectChanged(Qvd_ns::IQVProject* project);
    /// The navigator shows the object behind the first selected id.
    void ShowinNavigator1Click();
    /// The navigator shows the object behind the element; nothing for anything but an id.
    void ShowInNavigator(Bo_ns::IQXMEditObject* element);
    void InitFrame() override {}
    void ExitFrame() override {}

    Qvlogic_ns::TEditControllerClipboardQVData* GetController() const { return FController; }
    /// The project object an id of the list stands for; none for anything else.
    static Bo_ns::IBlockObject* ObjectBehind(Bo_ns::IQXMEditObject* element);

    Vtfilterablestringtree::TVTFilterableStringTree* VSTClipBoard = nullptr;
    QMenu* ClipBoardMenu = nullptr;
    QAction* ShowinNavigator1 = nullptr;
    QAction* Remove1 = nullptr;
    QAction* RemoveAll1 = nullptr;

private:
    Qvlogic_ns::TEditControllerClipboardQVData* FController = nullptr;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TClipBoardFrm;

}  // namespace Quorvel_ns
