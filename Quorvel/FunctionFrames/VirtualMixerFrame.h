#pragma once

#include <Quorvel/Frames/BaseFrame.h>
#include <Quorvel/Frames/SubFrameManager.h>

class QTabBar;

namespace Quorvel_ns {

/// The editor frame of a virtual mixer and of the objects below it without a frame of their
/// own: twelve tabs over the mixer's pages, turned to the page of a selected bus, timer or
/// snapshot logic.
class TVirtualMixerFrm : public TBaseFrame
{
public:
    // The tabs SelectObject turns to.
    static constexpr int MixingPage = 0;
    static constexpr int TimersPage = 5;
    static constexpr int SnapshotLogicsPage = 8;

    explicit TVirtualMixerFrm(QWidget* owner);
    ~TVirtualMixerFrm() override;

    void FillSubFrameList(TSubFrameList& list) override;
    TSubFrameManager* GetSubFrameManager() override { return &FManager; }
    /// Ignores a stale pointer; other classes than the three keep the page.
    void SelectObject(Bo_ns::IBlockObject* object) override;
    /// The caption of the mixer the project tree shows.
    void InitFrame() override;

    QWidget* Panel1 = nullptr;
    QTabBar* MixerTabControl = nullptr;
    QWidget* Panel2 = nullptr;

private:
    TSubFrameManager FManager;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TVirtualMixerFrm;

/// The page SelectObject turns to for the object; -1 keeps the current one.
int VirtualMixerPageOf(Bo_ns::IBlockObject* object);

/// The frame's caption for the mixer: the device's type, its info text in double quotes and
/// the mixer's label.
Platform::UString VirtualMixerCaption(Bo_ns::IBlockObject* mixer);

}  // namespace Quorvel_ns
