#pragma once

#include <Quorvel/Frames/BaseFrame.h>
#include <Quorvel/Frames/SubFrameManager.h>

class QTabBar;

namespace Quorvel_ns {

/// The project-wide control objects that link several devices, one page each: global
/// logics, global resources, global potentiometers, channel snapshot types and global
/// labels. The frame has no controller of its own.
class TGlobalControlFrm : public TBaseFrame
{
public:
    explicit TGlobalControlFrm(QWidget* owner);
    ~TGlobalControlFrm() override;

    void FillSubFrameList(TSubFrameList& list) override;
    TSubFrameManager* GetSubFrameManager() override { return &FManager; }
    /// The pages show the project's objects, not the one selected.
    void SelectObject(Bo_ns::IBlockObject*) override {}
    /// The caption "Global Control".
    void InitFrame() override;
    void ExitFrame() override {}

    QWidget* GlobalControlPanel = nullptr;
    QTabBar* GlobalTabControl = nullptr;
    QWidget* Panel1 = nullptr;

private:
    TSubFrameManager FManager;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TGlobalControlFrm;

}  // namespace Quorvel_ns
