#pragma once

#include <Components/Controls/FilterTree/VTFilterableStringTree.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <memory>

class QToolBar;
class QToolButton;

namespace Qvlogic_ns {
class TEditControllerMessages;
}  // namespace Qvlogic_ns

namespace Quorvel_ns {

/// What the pane knows of the application's messages controller.
struct TMessageFrmData
{
    /// The name the pane's link to the controller is known by.
    Platform::UString ListName = u"ECID_QV_MESSAGES";
    /// None until linked, and again once the controller is gone.
    Qvlogic_ns::TEditControllerMessages* Controller = nullptr;
};

/// The main window's pane of the project's fitting and validation messages. The list, its
/// texts and the archive action are the application's messages controller's; the pane binds
/// it to its tree when its page shows, offers a check-all box in the first header and
/// forwards the main window's questions. The controller outlives the pane or tells it when
/// it goes first. Main thread only.
class TMessageFrm : public TBaseFrame
{
public:
    explicit TMessageFrm(QWidget* owner);
    ~TMessageFrm() override;

    /// Links the pane to the application's messages controller, once, and only while the
    /// pane has a parent.
    void InitEC();
    Qvlogic_ns::TEditControllerMessages* GetController() const { return FData->Controller; }
    const TMessageFrmData& GetData() const { return *FData; }

    QToolBar* ToolBar1 = nullptr;
    QToolButton* BtnMoveToArchive = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VST = nullptr;

    static constexpr const char16_t* QueryText =
        u"Infomessages with results for HW-Fitting and project config validation";

protected:
    void WndProc(Platform::TMessage& message) override;

private:
    /// Offers the check-all box for a project with results.
    void SetupHeader(Bo_ns::IBlockObject* context);
    /// The box shows whether none, all or some messages are ticked.
    void UpdateHeaderState();
    void HeaderClick(Virtualtrees::TColumnIndex column);
    void ForwardToController(Platform::TMessage& message);
    void SetDestroyedDispatching(bool on);
    void Unlink();

    std::unique_ptr<TMessageFrmData> FData;
};

extern const Qvd_ns::TQVFrameClass FrameClass_TMessageFrm;

}  // namespace Quorvel_ns
