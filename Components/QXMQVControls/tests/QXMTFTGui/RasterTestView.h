#pragma once

// A view of the given raster size whose controls are the test elements in its own vector.

#include <Components/QXMObjectEditor/Core/TestSupport/TestElements.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/TestSupport/TestTFTControl.h>
#include <QXMQVData/TestSupport/TestTFTView.h>
#include <QXMQVData/Tft/TFTView.h>

namespace Testing {

class TRasterTestView : public TTestElement, public TNeutralTFTView
{
public:
    TRasterTestView(std::int32_t width, std::int32_t height)
        : FWidth(width)
        , FHeight(height)
    {}

    /// A new control at the end, its id one more than the count before (or the id given).
    TTestTFTControl* Add(Qvd_ns::TTFTRect rect, std::uint32_t id = 0)
    {
        auto* control = dynamic_cast<TTestTFTControl*>(FControls.Insert(Bo_ns::END));
        if (control) {
            (void)control->SetID(id ? id : FControls.Size(), Bo_ns::sidQuiet);
            control->Rect = rect;
        }
        return control;
    }
    Qvd_ns::TQVObjectVec& GetControls() override { return FControls; }
    const Qvd_ns::TQVObjectVec& GetControls() const override { return FControls; }
    std::int32_t GetWidth() const override { return FWidth; }
    std::int32_t GetHeight() const override { return FHeight; }
    Qvd_ns::ITFTControl* GetControlAt(const Qvd_ns::TTFTPoint& point) override
    {
        for (std::uint32_t i = 0; i < FControls.Size(); ++i) {
            auto* control = dynamic_cast<TTestTFTControl*>(FControls.GetByIndex(i));
            if (control && control->Rect.Contains(point.X, point.Y))
                return control;
        }
        return nullptr;
    }

private:
    std::int32_t FWidth;
    std::int32_t FHeight;
    Qvd_ns::TQVObjectVec FControls{&Qvd_ns::ClassID_TTFTControl, this, Qvd_ns::TTFTView::ControlsID,
                                   u"TFTCONTROL", 0};
};

}  // namespace Testing
