#pragma once

// TFT controls on views of a test device, with the compiled-in fixture database's element
// classes, the element-type items that carry each type's static data, view types of a raster
// 240 x 120, a logic container, an encoder list, a level detector and a font.

#include "../Ids/FakeRanges.h"
#include "../Ids/PotFixture.h"
#include "../Keys/KeysFixture.h"

#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMQVData/Ids/QVIDProvider.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTView.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Testing {

/// A logic container whose every logic is the test's range and which counts the asks.
class TRunningLogic : public Qvd_ns::ILogic, public Qvd_ns::ILogicIDProviding
{
public:
    std::int32_t ListLevelDetectors(Bo_ns::TObjectsList& /*list*/) override { return 0; }
    Qvd_ns::ILogicIDProviding* AsLogicIDProviding() override { return this; }
    std::int32_t GetLogicProviderCount(bool flag) override { return flag ? 1 : 29; }
    Qvd_ns::ILogicProviderID* GetLogicProvider(std::int32_t index, bool flag) override;

    TFakeLogicRange Running{0x0123, 1};
    std::vector<std::pair<std::int32_t, bool>> Asked;
};

/// An object with a "Mode" that level-detector references find by their id.
class TModeObject : public Qvd_ns::TQVObject
{
public:
    TModeObject(Bo_ns::IItemRegister* itemRegister, std::uint32_t scheme, std::uint32_t id);
    ~TModeObject() override;

    void SetNumber(const char16_t* name, std::int32_t value);

private:
    std::unique_ptr<Bo_ns::TItemIDProvider> FProvider;
};

class TFTControlFixture : public KeysFixture
{
protected:
    static constexpr std::uint32_t RasterWidth = 240;
    static constexpr std::uint32_t RasterHeight = 120;
    static constexpr std::uint32_t DetectorID = 5;
    static constexpr std::uint32_t FontID = 3;

    TFTControlFixture();
    ~TFTControlFixture() override;

    /// A view of the type (0 fader, 1 full) in the vector.
    Qvd_ns::TTFTView& AddView(Qvd_ns::TQVObjectVec& views, std::uint32_t viewType = 1);
    Qvd_ns::TTFTControl&
    Add(Qvd_ns::TTFTView& view, std::uint16_t type, const Qvd_ns::TTFTRect& rect);
    Qvd_ns::TTFTControl& Add(std::uint16_t type, const Qvd_ns::TTFTRect& rect = {1, 1, 21, 11})
    {
        return Add(*View, type, rect);
    }
    /// The item of the element type; null for a type the fixture has no item of.
    Qvd_ns::TQVIDProvider* TypeItem(std::uint16_t type);
    static std::int32_t NumberOf(Bo_ns::IQXMPropertyManager& object, const char16_t* name);
    static bool
    WriteValue(Bo_ns::IQXMPropertyManager& object, const char16_t* name, std::int32_t value);
    /// The view written with the 32-bit filter of the data version, with a header.
    static TBytes WriteVersion(Bo_ns::IBlockObject& object, std::uint32_t version);
    static Bo_ns::TFilterResult
    ReadVersion(const TBytes& bytes, Bo_ns::IBlockObject& object, std::uint32_t version);

    TRunningLogic Logic;
    PotTesting::TFakeEncoders Encoders{nullptr};
    TModeObject Detector{&Register, 9, DetectorID};
    std::vector<std::unique_ptr<Qvd_ns::TQVIDProvider>> Items;
    Qvd_ns::TQVObjectVec Views{&Qvd_ns::ClassID_TTFTView, &Device, 15, u"TFTVIEW", 0};
    Qvd_ns::TTFTView* View = nullptr;
};

}  // namespace Testing
