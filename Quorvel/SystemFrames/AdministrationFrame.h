#pragma once

#include <Quorvel/Frames/BaseFrame.h>
#include <Quorvel/Frames/SubFrameManager.h>

class QTabBar;

namespace Quorvel_ns {

/// The project's administration: the authorisation groups and the user accounts, one page
/// each under a row of tabs. The frame has no controller of its own.
class TAdministrationFrm : public TBaseFrame
{
public:
    explicit TAdministrationFrm(QWidget* owner);
    ~TAdministrationFrm() override;

    void FillSubFrameList(TSubFrameList& list) override;
    TSubFrameManager* GetSubFrameManager() override { return &FManager; }
    /// The caption "Administration".
    void InitFrame() override;
    /// The pages leave with the manager; there is nothing of the frame's own to release.
    void ExitFrame() override {}

    QWidget* Panel1 = nullptr;
    QTabBar* AdminTabControl = nullptr;
    QWidget* Panel2 = nullptr;

private:
    TSubFrameManager FManager;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TAdministrationFrm;

}  // namespace Quorvel_ns
