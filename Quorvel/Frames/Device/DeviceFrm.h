#pragma once

#include <Quorvel/Frames/BaseFrame.h>
#include <Quorvel/Frames/SubFrameManager.h>

class QTabBar;

namespace Qvd_ns {
class IBaseDevice;
}  // namespace Qvd_ns

namespace Quorvel_ns {

/// The editor frame of a family device: a row of tabs over its option pages. The caption
/// names the device and follows a rename made through the device controller while the frame
/// shows the device.
class TDeviceFrm : public TBaseFrame
{
public:
    /// The tab of the mixer snapshots.
    static constexpr int MixerSnapshotsPage = 2;

    explicit TDeviceFrm(QWidget* owner);
    ~TDeviceFrm() override;

    void FillSubFrameList(TSubFrameList& list) override;
    TSubFrameManager* GetSubFrameManager() override { return &FManager; }
    /// A mixer snapshot turns to its tab.
    void SelectObject(Bo_ns::IBlockObject* object) override;
    void InitFrame() override;
    void ExitFrame() override;

    Qvd_ns::IBaseDevice* GetDevice() const { return FDevice; }

    QTabBar* DeviceTabs = nullptr;
    QWidget* PageArea = nullptr;

protected:
    void WndProc(Platform::TMessage& message) override;

private:
    void UpdateCaption();
    void RegisterForModified(bool on);

    TSubFrameManager FManager;
    Qvd_ns::IBaseDevice* FDevice = nullptr;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TDeviceFrm;

}  // namespace Quorvel_ns
