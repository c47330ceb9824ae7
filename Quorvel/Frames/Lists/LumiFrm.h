#pragma once

#include <QXMQVLogic/Views/EditControllerPropMan.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <memory>

namespace Qxm_ctrls {
class TQXMEditorContainer;
}  // namespace Qxm_ctrls

namespace Quorvel_ns {

/// The console illumination settings of the object the project tree selected, in the
/// property editors of the hardware database's "GUI_CONSOLE_ILLUMINATION"; the editors are
/// active while the frame is enabled and its controller edits.
class TLumiFrm : public TBaseFrame
{
public:
    explicit TLumiFrm(QWidget* owner);
    ~TLumiFrm() override;

    void InitFrame() override;
    void ExitFrame() override;

    Qvlogic_ns::TEditControllerPropMan& GetController() { return FController; }
    Qxm_ctrls::TQXMEditorContainer& GetEditors() { return *FEditors; }

    QWidget* Panel6 = nullptr;

private:
    Qvlogic_ns::TEditControllerPropMan FController;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FEditors;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TLumiFrm;

}  // namespace Quorvel_ns
