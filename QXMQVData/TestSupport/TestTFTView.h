#pragma once

// The TFT view the tests put where a view is asked for: it holds no controls and answers
// neutrally, so a test overrides only the answers it checks.

#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Tft/TFTView.h>

namespace Testing {

/// No controls, no raster, no bitmap; a fader view unless a test says otherwise.
class TNeutralTFTView : public Qvd_ns::ITFTView
{
public:
    Qvd_ns::ITFTControl* GetControl(std::uint32_t /*id*/) override { return nullptr; }
    Qvd_ns::IQVObject* AsQVO() override { return nullptr; }
    const Qvd_ns::IQVObject* AsQVO() const override { return nullptr; }
    Qvd_ns::IKeyCarrier* AsKeyCarrier() override { return nullptr; }
    Qvd_ns::ITFTControl* AddControl(std::uint32_t /*elemType*/,
                                    const Qvd_ns::TTFTRect& /*rect*/,
                                    std::int32_t /*index*/) override
    {
        return nullptr;
    }
    Qvd_ns::TQVObjectVec& GetControls() override { return FControls; }
    const Qvd_ns::TQVObjectVec& GetControls() const override { return FControls; }
    Bo_ns::IBlockObject* GetScheme() override { return nullptr; }
    std::int32_t GetWidth() const override { return 0; }
    std::int32_t GetHeight() const override { return 0; }
    Qvd_ns::ITFTControl* GetControlAt(const Qvd_ns::TTFTPoint& /*point*/) override
    {
        return nullptr;
    }
    std::uint32_t CountControlsOfType(std::uint16_t /*elemType*/) const override { return 0; }
    std::uint32_t FindControlInRect(const Qvd_ns::TTFTRect& /*rect*/,
                                    Qvd_ns::ITFTControl*& found) override
    {
        found = nullptr;
        return 0;
    }
    bool CanPlaceRect(Qvd_ns::TTFTRect& /*rect*/, const Qvd_ns::ITFTControl* /*ignored*/) override
    {
        return true;
    }
    std::uint8_t MapKindCode(std::uint8_t /*code*/) const override { return 0; }
    Bo_ns::IItemIDProviding* AsItemIDProviding() override { return nullptr; }
    void UpdateViewMap() override {}
    const std::uint16_t* GetViewMap(bool /*rebuild*/) override { return nullptr; }
    bool CanScaleControls(std::int32_t /*oldWidth*/,
                          std::int32_t /*newWidth*/,
                          std::int32_t /*oldHeight*/,
                          std::int32_t /*newHeight*/,
                          bool& /*fits*/,
                          bool& /*sizeValid*/) override
    {
        return true;
    }
    bool ScaleControls(std::int32_t /*oldWidth*/,
                       std::int32_t /*newWidth*/,
                       std::int32_t /*oldHeight*/,
                       std::int32_t /*newHeight*/,
                       bool /*always*/,
                       bool /*scaleFarEdges*/) override
    {
        return false;
    }
    std::uint16_t GetKeysProviderIDDummy() const override { return 0; }
    bool HasBGBitmap() const override { return false; }
    Qvd_ns::TQXMBitmap* GetBGBitmap() override { return nullptr; }
    Bo_ns::IBlockObject* GetFlexKeyPosButtonRefs() override { return nullptr; }
    bool GetViewType() const override { return false; }

private:
    Qvd_ns::TQVObjectVec FControls{&Qvd_ns::ClassID_TTFTControl, nullptr,
                                   Qvd_ns::TTFTView::ControlsID, u"TFTCONTROL", 0};
};

}  // namespace Testing
