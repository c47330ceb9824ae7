#pragma once

// The keys fixture with the data set of the display fixture "displays.xml" active, its fader
// encoder functions loaded as the project's providers, and a unit of the fixture's display
// panel that holds displays and independent fader encoders.

#include "KeysFixture.h"

#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>

#include <cstdint>
#include <memory>

namespace Hwinfo_ns {
class IHWPartInfo;
}

namespace Testing {

/// A unit of a part and key logic mode with its "Display" and "FaderEncoder" vectors.
class TPanelUnit : public TTestIOUnit<>, public TTestKeyCarrier
{
public:
    TPanelUnit(std::uint32_t id, std::int32_t keyLogicMode, Hwinfo_ns::IHWPartInfo* part);

    Qvd_ns::IQVObject* AsQVO() override { return this; }
    const Qvd_ns::IQVObject* AsQVO() const override { return this; }
    Hwinfo_ns::IHWPartInfo* GetPartInfo() override { return Part; }
    Platform::UString GetInfoText() const override { return u"Panel 7."; }

    Hwinfo_ns::IHWPartInfo* Part;
    Qvd_ns::TQVObjectVec Displays{&Qvd_ns::ClassID_TDisplay, this, 9, u"Display", 0};
    Qvd_ns::TQVObjectVec Encoders{&Qvd_ns::ClassID_TFaderEncoder, this, 10, u"FaderEncoder", 0};
};

class PanelFixture : public KeysFixture
{
protected:
    static constexpr std::uint32_t PanelVersion = 0x08030000;
    static constexpr std::uint32_t PanelType = 41;
    static constexpr std::int32_t FaderBound = 2;

    PanelFixture();
    ~PanelFixture() override;

    Hwinfo_ns::IHWPartInfo* PanelPart() const;

    std::unique_ptr<TTestCollection> Lists;
};

}  // namespace Testing
