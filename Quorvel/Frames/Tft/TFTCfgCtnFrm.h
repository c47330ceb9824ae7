#pragma once

#include <Quorvel/Frames/BaseFrame.h>

namespace Quorvel_ns {

class TTFTConfigFrm;

/// The frame the main window shows for the TFT views of a device: one TFT configuration
/// frame filling its panel, given the device its constants come from, titled after the
/// device.
class TTFTCfgCtnFrm : public TBaseFrame
{
public:
    explicit TTFTCfgCtnFrm(QWidget* owner);
    ~TTFTCfgCtnFrm() override;

    void InitFrame() override;
    void ExitFrame() override;
    void SelectObject(Bo_ns::IBlockObject* object) override;

    TTFTConfigFrm& GetConfigFrame() { return *FConfig; }

    QWidget* ContainerPanel = nullptr;

private:
    TTFTConfigFrm* FConfig = nullptr;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TTFTCfgCtnFrm;

}  // namespace Quorvel_ns
