/*
 * Draws a desk of two TFT modules through TQXMUnitPainter and checks the pixels that come out. The
 * device stub supplies views by id and faders by number, and a fader's channel carries the id of
 * the view for its strip, so a module's PFader leads to a fader, its channel and then a view. The
 * fixture wires stubs, units and painter together before the test body runs. The test paints once
 * to raise caching requests, lets the event loop serve them, and paints again to examine the
 * cached result.
 */
#include "../QXMTFTGui/TFTDrawerFixture.h"
#include "FixturePartUnit.h"
#include "PainterFixture.h"

#include <Components/QXMQVControls/QXMUnitPainter/UnitPainter.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMQVData/Audio/FaderCh.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVData/TestSupport/TFTRenderServices.h>
#include <QXMQVData/TestSupport/TestAudio.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVData/TestSupport/TestIOUnit.h>
#include <QXMQVData/Tft/QXMBitmap.h>
#include <QXMUtil/App/QXMApp.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

using TFTDrawerTests::TDrawnControl;

constexpr std::uint32_t TFTDeskType = 82;
constexpr std::uint32_t TFTModuleType = 81;

/// A view of the raster given that keeps a cache bitmap, as the project's views do.
class TTFTDeskView : public Testing::TRasterTestView
{
public:
    // The title takes the top third and the meter the rest. With a height of 52, height / 3 is 17:
    // the title ends at 17 and the meter runs from 19 to 51. The label is what tells two views of
    // the same size apart.
    TTFTDeskView(std::int32_t width, std::int32_t height, const char16_t* label)
        : TRasterTestView(width, height)
    {
        // ElemType and Label are reached through TDrawnControl; if the cast yields null, the
        // element keeps its defaults.
        auto* title = dynamic_cast<TDrawnControl*>(Add({1, 1, width - 1, height / 3}));
        if (title) {
            title->ElemType = 1;
            title->Label = label;
        }
        auto* meter = dynamic_cast<TDrawnControl*>(Add({1, height / 3 + 2, width - 1, height - 1}));
        if (meter)
            meter->ElemType = 4;
    }
    bool HasBGBitmap() const override { return true; }
    Qvd_ns::TQXMBitmap* GetBGBitmap() override { return &Bitmap; }
    // Public, so that the test can ask each view whether its cache was filled.
    Qvd_ns::TQXMBitmap Bitmap;
};

/// A fader channel whose "DefaultView" names the view of its strip.
class TStripChannel : public Qvd_ns::TQVObject, public Qvd_ns::IFaderCh
{
public:
    explicit TStripChannel(std::int32_t view)
        : TQVObject(nullptr, 1, false, 0)
    {
        Bo_ns::TQXMPropertyInfoTypesEx info(u"DefaultView", Bo_ns::ttypUInt8(),
                                            Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                            Bo_ns::tpresDefault());
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function in a way
        // a constructor does not allow. The property has to exist before SetPropValue can store
        // the view in it.
        EXPECT_NE(AddProperty(info, FixedGroupName), nullptr);
        EXPECT_GE(SetPropValue(u"DefaultView", view), 0);
    }
    std::uint32_t GetNumber() const override { return 1; }
    std::uint8_t GetMixerNumber() const override { return 0; }
    Platform::UString GetLabel() const override { return {}; }
    Qvd_ns::TLogicID* GetReadySignal() override { return nullptr; }
    Qvd_ns::TAudioID* GetSource() override { return nullptr; }
    Qvd_ns::IQVObject* AsQVO() override { return this; }
    Qvd_ns::ILogicProviderID* GetLogicProvider(std::uint32_t /*index*/, bool /*base*/) override
    {
        return nullptr;
    }
};

/// A fader of the number given, with a channel on layer A when it has a view.
class TStripFader : public Qvd_ns::TQVObject, public Qvd_ns::IFader
{
public:
    TStripFader(Bo_ns::IBlockObject* parent, std::uint32_t number, std::int32_t view)
        : TQVObject(parent, number, false, 0)
        , FNumber(number, nullptr, Qvd_ns::GetIDScheme(Qvd_ns::TFader::PFaderSchemeNumber))
    {
        // View 0 leaves the pointer null, so GetLayerFaderCh then returns null for layer 0 as
        // well.
        if (view != 0)
            FChannel = std::make_unique<TStripChannel>(view);
    }
    Qvd_ns::IVirtualMixerVirtualChild* AsVirtualMixerChild() override { return nullptr; }
    Qvd_ns::IFaderCh* GetLayerFaderCh(std::uint32_t layer) override
    {
        return layer == 0 ? FChannel.get() : nullptr;
    }
    Bo_ns::IItemIDProvider* GetItemIDProvider() override { return &FNumber; }
    Bo_ns::IBlockObject* AsBO() override { return this; }

private:
    Bo_ns::TItemIDProvider FNumber;
    std::unique_ptr<TStripChannel> FChannel;
};

class TStripAudio : public Testing::TAudioStub
{
public:
    Qvd_ns::IQVObjectVec* GetFaders() override { return &Faders; }
    // The new fader gets the vector as its parent and goes to the end, so the vector keeps the
    // order of the calls.
    void AddFader(std::uint32_t number, std::int32_t view)
    {
        (void)Faders.InsertElem(Bo_ns::END, new TStripFader(&Faders, number, view), false);
    }
    Qvd_ns::TQVObjectVec Faders{&Qvd_ns::ClassID_TFader, nullptr, 2, u"FADER", 0};
};

/// A device with a master view 3, two fader views 4 and 5 and faders 5 to 8, of which 7 has no
/// channel.
class TTFTDeskDevice : public Testing::TTestDevice
{
public:
    TTFTDeskDevice()
    {
        // Faders 5 and 8 share view 4, which lets the test compare two strips for equality; fader
        // 6 differs with view 5.
        for (const auto& [number, view] :
             std::vector<std::pair<std::uint32_t, std::int32_t>>{{5, 4}, {6, 5}, {7, 0}, {8, 4}})
            Audio.AddFader(number, view);
    }
    Bo_ns::IBlockObject* GetTFTView(std::uint32_t id) override
    {
        // An unknown id gives null. operator[] would insert an empty entry instead, which the
        // test's loop over Views would then dereference.
        const auto found = Views.find(id);
        return found != Views.end() ? found->second.get() : nullptr;
    }
    Qvd_ns::IAudio* GetAudio() override { return &Audio; }

    TStripAudio Audio;
    std::map<std::uint32_t, std::unique_ptr<TTFTDeskView>> Views;
};

/// A project unit of a fixture part that can show a TFT module's strips.
class TTFTDeskUnit : public PainterTesting::TFixturePartUnit<TTFTDeskUnit>
{
public:
    TTFTDeskUnit(Bo_ns::IBlockObject* device,
                 std::uint32_t number,
                 Hwinfo_ns::IHWPartInfo* part,
                 std::uint16_t child = 0)
        : TFixturePartUnit(device, number, part, child)
    {}
    /// "PFader" and "DefaultView" of a TFT module.
    void ShowFrom(std::uint8_t pfader, std::int32_t view)
    {
        (void)SetGroupIndex(u"Main", 1);
        // Both properties must exist before the values are stored; SetPropValue reports a failure
        // as a negative result.
        Add(u"PFader", Bo_ns::ttypUInt8());
        Add(u"DefaultView", Bo_ns::ttypInt32());
        EXPECT_GE(SetPropValue(u"PFader", pfader), 0);
        EXPECT_GE(SetPropValue(u"DefaultView", view), 0);
    }

private:
    void Add(const char16_t* name, const Bo_ns::ttyp& type)
    {
        Bo_ns::TQXMPropertyInfoTypesEx info(name, type, Bo_ns::tstorProperty(),
                                            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        EXPECT_NE(AddProperty(info, u"Main"), nullptr);
    }
};

/// The fixture's TFT desk as a project unit of the device, its first module showing the
/// master view 3 over the whole module and its second the strips of faders 5 to 8; shown by
/// the painter, whose views are cached by the stand-in the program registers.
class UnitPainterTFTDeskTest : public PainterTesting::PainterFixture
{
protected:
    // Whole and Strips get no device of their own; they are tied to the desk through Carried, with
    // child numbers 1 and 2.
    UnitPainterTFTDeskTest()
        : Desk(&Device, 5, PartOf(TFTDeskType))
        , Whole(nullptr, 21, PartOf(TFTModuleType), 1)
        , Strips(nullptr, 22, PartOf(TFTModuleType), 2)
        , Painter(Basecontrol::TQXMBaseControl::Create<Qvd_ns::TQXMUnitPainter>())
    {
        EXPECT_TRUE(FRender.Started);
        // The master view is as wide as four strip views side by side: 4 * 38 = 152.
        Device.Views[3] = std::make_unique<TTFTDeskView>(152, 52, u"Master");
        Device.Views[4] = std::make_unique<TTFTDeskView>(38, 52, u"Mic");
        Device.Views[5] = std::make_unique<TTFTDeskView>(38, 52, u"Line");
        Whole.ShowFrom(255, 3);
        // The four strips start at fader 5 and so get views 4, 5, none and 4. The 1 is no key in
        // Device.Views: the views of the strips come from the fader channels.
        Strips.ShowFrom(5, 1);
        Desk.Carried = {&Whole, &Strips};
        if (DataSet)
            (void)Database->SelectDataSet(DataSet->GetID());
        Host.resize(680, 196);
        Painter->setParent(&Host);
        Painter->SetDataBase(Database.get());
        Painter->SetBackgroundColor(0xFFFFFF);
        Painter->SetFitToView(false);
        // Centring could add an offset, which the test's plain x * scale does not account for.
        Painter->SetCenterViewOn(false);
        Painter->setGeometry(0, 0, 680, 196);
    }
    // Host deletes the children it still has, while the painter also belongs to the unique_ptr.
    // Detaching it first leaves a single owner, and the reset runs while Host, Device and the
    // units are still alive.
    ~UnitPainterTFTDeskTest() override
    {
        Painter->setParent(nullptr);
        Painter.reset();
    }

    // The grab has to come after WaitForFrame, so that it takes the frame DoRepaint asked for and
    // not an older one.
    QImage Frame()
    {
        Painter->DoRepaint();
        Painter->WaitForFrame();
        return Painter->grab().toImage();
    }

    // Members are built in this order and destroyed in reverse. The render app and the control
    // class come before the views that use them, Device before the Desk that takes its address,
    // and Painter last.
    Testing::TTFTRenderApp FRender;
    Testing::TTestTFTControlClass FControlClass{&TDrawnControl::Create};
    TTFTDeskDevice Device;
    TTFTDeskUnit Desk;
    TTFTDeskUnit Whole;
    TTFTDeskUnit Strips;
    QWidget Host;
    std::unique_ptr<Qvd_ns::TQXMUnitPainter> Painter;
};

TEST_F(UnitPainterTFTDeskTest, TheDeskShowsTheMasterViewAndOneViewPerFaderStrip)
{
    ASSERT_NE(PartOf(TFTDeskType), nullptr);
    ASSERT_TRUE(Painter->SetPartView(&Desk, nullptr, false, {0, 0}, 2.0f, 1));
    Host.show();
    (void)Frame();
    // The loop ends as soon as no request is left. The limit of ten turns makes a stuck request
    // fail the next check instead of hanging the test.
    for (int turn = 0; turn < 10 && Painter->GetTFTCachingRequestCount() != 0; ++turn)
        QCoreApplication::processEvents();
    EXPECT_EQ(Painter->GetTFTCachingRequestCount(), 0u);
    for (const auto& [number, view] : Device.Views)
        EXPECT_TRUE(view->Bitmap.IsCached()) << number;
    // With the bitmaps cached, this second frame must not raise a new request.
    const QImage shown = Frame();
    EXPECT_EQ(Painter->GetTFTCachingRequestCount(), 0u);
    // In drawing units the first module's screen is (40, 60, 380, 130), the second's strips
    // (460 + 95 i, 60, 95, 130). The third strip's fader has no channel: it keeps the module's
    // face, as its margin beside the screen shows it.
    const float scale = Painter->GetMainListContext().Scale;
    const auto at = [&](float x, float y) {
        return shown.pixelColor(static_cast<int>(std::lround(x * scale)),
                                static_cast<int>(std::lround(y * scale)));
    };
    // x = 455 lies between the right edge of the first screen, 40 + 380 = 420, and the first strip
    // at 460. y = 125 is half the height of the screens, 60 + 65.
    const QColor face = at(455, 125);
    EXPECT_NE(at(230, 125), face);
    // Samples the strip centres at x = 507, 602 and 792; the one at 697 belongs to fader 7 and is
    // checked separately.
    for (const int strip : {0, 1, 3})
        EXPECT_NE(at(460.0f + 95.0f * static_cast<float>(strip) + 47.0f, 125), face) << strip;
    EXPECT_EQ(at(460.0f + 95.0f * 2 + 47.0f, 125), face);
    // Strips 1 and 4 show the same view, strip 2 another one.
    const auto strip = [&](int i) {
        // The width does not depend on i, so the pieces have equal sizes, as QImage's comparison
        // needs. Start and width are rounded separately; one pixel less keeps the piece from
        // reaching into the next strip.
        return shown.copy(
            static_cast<int>(std::lround((460.0f + 95.0f * static_cast<float>(i)) * scale)),
            static_cast<int>(std::lround(60 * scale)),
            static_cast<int>(std::lround(95 * scale)) - 1,
            static_cast<int>(std::lround(130 * scale)));
    };
    EXPECT_EQ(strip(0), strip(3));
    EXPECT_NE(strip(0), strip(1));
    Testing::ExpectMatchesGolden(shown, "painter_tft_desk");
}

}  // namespace
