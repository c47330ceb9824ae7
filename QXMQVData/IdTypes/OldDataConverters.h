#pragma once

// The converters of ids and small numbers that data written before 8.0.0.0 stored with other
// widths or numberings. "Older data" below means a filter that reads data whose version is
// below 7.99.0.0; a filter that writes, and one without a data version, always use the current
// width. Every owner not named keeps the current width.

#include <Platform/Text/UString.h>
#include <QXMData/Ids/ItemIDConverter.h>

#include <cstdint>

namespace Qvd_ns {

/// A value no longer stored; older data held it in one byte.
class V8_0_0_REMOVE_BYTE : public Bo_ns::TItemIDConverter
{
public:
    V8_0_0_REMOVE_BYTE()
        : TItemIDConverter(Bo_ns::icmNotStored)
    {}

    std::uint8_t GetMode(const Bo_ns::TBlockFilter* filter,
                         const Bo_ns::IBlockObject* owner) const override;
    Platform::UString GetText(std::int32_t aspect) const override;
};

/// A value no longer stored; older data held it in two bytes.
class V8_0_0_REMOVE_WORD : public Bo_ns::TItemIDConverter
{
public:
    V8_0_0_REMOVE_WORD()
        : TItemIDConverter(Bo_ns::icmNotStored)
    {}

    std::uint8_t GetMode(const Bo_ns::TBlockFilter* filter,
                         const Bo_ns::IBlockObject* owner) const override;
    Platform::UString GetText(std::int32_t aspect) const override;
};

/// A device number in one byte; a talkback system's took two in older data.
class V8_0_0_DeviceIDToByte : public Bo_ns::TItemIDConverter
{
public:
    V8_0_0_DeviceIDToByte()
        : TItemIDConverter(Bo_ns::icmByte)
    {}

    std::uint8_t GetMode(const Bo_ns::TBlockFilter* filter,
                         const Bo_ns::IBlockObject* owner) const override;
    Platform::UString GetText(std::int32_t aspect) const override;
};

/// A fader channel in two bytes; older data stored it by the owner.
class V8_0_0_FaderChToWord : public Bo_ns::TItemIDConverter
{
public:
    V8_0_0_FaderChToWord()
        : TItemIDConverter(Bo_ns::icmWord)
    {}

    std::uint8_t GetMode(const Bo_ns::TBlockFilter* filter,
                         const Bo_ns::IBlockObject* owner) const override;
    Platform::UString GetText(std::int32_t aspect) const override;
};

/// A selector in two bytes; older data stored it by the owner.
class V8_0_0_SelectorToWord : public Bo_ns::TItemIDConverter
{
public:
    V8_0_0_SelectorToWord()
        : TItemIDConverter(Bo_ns::icmWord)
    {}

    std::uint8_t GetMode(const Bo_ns::TBlockFilter* filter,
                         const Bo_ns::IBlockObject* owner) const override;
    Platform::UString GetText(std::int32_t aspect) const override;
};

/// A subscriber in two bytes; older data stored it by the owner. Values stay as read.
class V8_0_0_SubscriberToWord : public Bo_ns::TItemIDConverter
{
public:
    V8_0_0_SubscriberToWord()
        : TItemIDConverter(Bo_ns::icmWord)
    {}

    std::uint8_t GetMode(const Bo_ns::TBlockFilter* filter,
                         const Bo_ns::IBlockObject* owner) const override;
    Platform::UString GetText(std::int32_t aspect) const override;
};

/// A resource in two bytes; a resource key of older data took four.
class V8_0_0_ResourceToWord : public Bo_ns::TItemIDConverter
{
public:
    V8_0_0_ResourceToWord()
        : TItemIDConverter(Bo_ns::icmWord)
    {}

    std::uint8_t GetMode(const Bo_ns::TBlockFilter* filter,
                         const Bo_ns::IBlockObject* owner) const override;
    Platform::UString GetText(std::int32_t aspect) const override;
};

/// A talkback member in one byte; older data stored it by the owner.
class V8_0_0_TalkMemberToByte : public Bo_ns::TItemIDConverter
{
public:
    V8_0_0_TalkMemberToByte()
        : TItemIDConverter(Bo_ns::icmByte)
    {}

    std::uint8_t GetMode(const Bo_ns::TBlockFilter* filter,
                         const Bo_ns::IBlockObject* owner) const override;
    Platform::UString GetText(std::int32_t aspect) const override;
};

/// A selector source list in one byte; older data counted a selector's lists from 0.
class V8_0_0_SelSrcListOffset : public Bo_ns::TItemIDConverter
{
public:
    V8_0_0_SelSrcListOffset()
        : TItemIDConverter(Bo_ns::icmByte)
    {}

    std::uint32_t ConvertID(const Bo_ns::TBlockFilter* filter,
                            const Bo_ns::IBlockObject* owner,
                            const std::uint32_t* value) const override;
    Platform::UString GetText(std::int32_t aspect) const override;
};

/// A TFT view in two bytes; older data stored it by the owner.
class V8_0_0_ViewToWord : public Bo_ns::TItemIDConverter
{
public:
    V8_0_0_ViewToWord()
        : TItemIDConverter(Bo_ns::icmWord)
    {}

    std::uint8_t GetMode(const Bo_ns::TBlockFilter* filter,
                         const Bo_ns::IBlockObject* owner) const override;
    Platform::UString GetText(std::int32_t aspect) const override;
};

/// A level detector in two bytes; older data, and keys up to 7.99.1.0, stored it by the owner.
class V8_0_0_LevelDetectToWord : public Bo_ns::TItemIDConverter
{
public:
    V8_0_0_LevelDetectToWord()
        : TItemIDConverter(Bo_ns::icmWord)
    {}

    std::uint8_t GetMode(const Bo_ns::TBlockFilter* filter,
                         const Bo_ns::IBlockObject* owner) const override;
    Platform::UString GetText(std::int32_t aspect) const override;
};

/// A timer in one byte; a key of older data took four and counted from 1.
class V8_0_0_TimerToByte : public Bo_ns::TItemIDConverter
{
public:
    V8_0_0_TimerToByte()
        : TItemIDConverter(Bo_ns::icmByte)
    {}

    std::uint8_t GetMode(const Bo_ns::TBlockFilter* filter,
                         const Bo_ns::IBlockObject* owner) const override;
    std::uint32_t ConvertID(const Bo_ns::TBlockFilter* filter,
                            const Bo_ns::IBlockObject* owner,
                            const std::uint32_t* value) const override;
    Platform::UString GetText(std::int32_t aspect) const override;
};

/// A meter type in one byte; a key of older data took four.
class V8_0_0_MeterTypeToByte : public Bo_ns::TItemIDConverter
{
public:
    V8_0_0_MeterTypeToByte()
        : TItemIDConverter(Bo_ns::icmByte)
    {}

    std::uint8_t GetMode(const Bo_ns::TBlockFilter* filter,
                         const Bo_ns::IBlockObject* owner) const override;
    Platform::UString GetText(std::int32_t aspect) const override;
};

/// A pot id in four bytes; older data stored two for TFT controls and pots, and no device of its
/// own.
class V8_0_0_ConvertPotID : public Bo_ns::TItemIDConverter
{
public:
    V8_0_0_ConvertPotID()
        : TItemIDConverter(Bo_ns::icmUInt32)
    {}

    std::uint8_t GetMode(const Bo_ns::TBlockFilter* filter,
                         const Bo_ns::IBlockObject* owner) const override;
    std::uint32_t ConvertID(const Bo_ns::TBlockFilter* filter,
                            const Bo_ns::IBlockObject* owner,
                            const std::uint32_t* value) const override;
    Platform::UString GetText(std::int32_t aspect) const override;
};

/// A dim level; 0 of older data is the default level.
class V8_0_0_DefaultDimLevel : public Bo_ns::TItemIDConverter
{
public:
    V8_0_0_DefaultDimLevel()
        : TItemIDConverter(Bo_ns::icmByte)
    {}

    std::uint32_t ConvertID(const Bo_ns::TBlockFilter* filter,
                            const Bo_ns::IBlockObject* owner,
                            const std::uint32_t* value) const override;
    Platform::UString GetText(std::int32_t aspect) const override;
};

/// Font options; older data numbered them by the key type.
class V8_0_0_FontOptions : public Bo_ns::TItemIDConverter
{
public:
    V8_0_0_FontOptions()
        : TItemIDConverter(Bo_ns::icmByte)
    {}

    std::uint32_t ConvertID(const Bo_ns::TBlockFilter* filter,
                            const Bo_ns::IBlockObject* owner,
                            const std::uint32_t* value) const override;
    Platform::UString GetText(std::int32_t aspect) const override;
};

/// A key function; older data used other numbers for some functions.
class V8_0_0_KeyFunctions : public Bo_ns::TItemIDConverter
{
public:
    V8_0_0_KeyFunctions()
        : TItemIDConverter(Bo_ns::icmWord)
    {}

    std::uint32_t ConvertID(const Bo_ns::TBlockFilter* filter,
                            const Bo_ns::IBlockObject* owner,
                            const std::uint32_t* value) const override;
    Platform::UString GetText(std::int32_t aspect) const override;
};

/// A TFT view group in one byte; a key of older data took four.
class V8_0_0_TFTViewGroupsToByte : public Bo_ns::TItemIDConverter
{
public:
    V8_0_0_TFTViewGroupsToByte()
        : TItemIDConverter(Bo_ns::icmByte)
    {}

    std::uint8_t GetMode(const Bo_ns::TBlockFilter* filter,
                         const Bo_ns::IBlockObject* owner) const override;
    Platform::UString GetText(std::int32_t aspect) const override;
};

/// A pot-fader range in one byte; older data took four and counted from 1.
class V8_0_0_PFaderRange : public Bo_ns::TItemIDConverter
{
public:
    V8_0_0_PFaderRange()
        : TItemIDConverter(Bo_ns::icmByte)
    {}

    std::uint8_t GetMode(const Bo_ns::TBlockFilter* filter,
                         const Bo_ns::IBlockObject* owner) const override;
    std::uint32_t ConvertID(const Bo_ns::TBlockFilter* filter,
                            const Bo_ns::IBlockObject* owner,
                            const std::uint32_t* value) const override;
    Platform::UString GetText(std::int32_t aspect) const override;
};

/// A layer selection in one byte; a key of older data took four.
class V8_0_0_LayerSelect : public Bo_ns::TItemIDConverter
{
public:
    V8_0_0_LayerSelect()
        : TItemIDConverter(Bo_ns::icmByte)
    {}

    std::uint8_t GetMode(const Bo_ns::TBlockFilter* filter,
                         const Bo_ns::IBlockObject* owner) const override;
    Platform::UString GetText(std::int32_t aspect) const override;
};

/// A position on a TFT view's raster, whose cells became finer with hardware data 7.63.0.0.
class V8_0_0_TFTRaster : public Bo_ns::TItemIDConverter
{
public:
    /// The axis: 'X' or 'Y'.
    explicit V8_0_0_TFTRaster(char axis)
        : TItemIDConverter(Bo_ns::icmByte)
        , FAxis(axis)
    {}

    void ConvertHook(const Bo_ns::IDataUpgradeInfo& info,
                     Bo_ns::IQXMProperty* property) const override;
    Platform::UString GetText(std::int32_t aspect) const override;
    char GetAxis() const { return FAxis; }

private:
    char FAxis;
};

/// A TFT keyboard mode in one byte; older data took four.
class V8_0_0_KbModeToByte : public Bo_ns::TItemIDConverter
{
public:
    V8_0_0_KbModeToByte()
        : TItemIDConverter(Bo_ns::icmByte)
    {}

    std::uint8_t GetMode(const Bo_ns::TBlockFilter* filter,
                         const Bo_ns::IBlockObject* owner) const override;
    Platform::UString GetText(std::int32_t aspect) const override;
};

/// A bus number in one byte; a key of older data took four and counted from 1.
class V8_0_0_BusNumberToByte : public Bo_ns::TItemIDConverter
{
public:
    V8_0_0_BusNumberToByte()
        : TItemIDConverter(Bo_ns::icmByte)
    {}

    std::uint8_t GetMode(const Bo_ns::TBlockFilter* filter,
                         const Bo_ns::IBlockObject* owner) const override;
    std::uint32_t ConvertID(const Bo_ns::TBlockFilter* filter,
                            const Bo_ns::IBlockObject* owner,
                            const std::uint32_t* value) const override;
    Platform::UString GetText(std::int32_t aspect) const override;
};

/// A DSP device number in one byte; older data counted from 1, 0 meaning all.
class V8_0_0_DSPDeviceNr : public Bo_ns::TItemIDConverter
{
public:
    V8_0_0_DSPDeviceNr()
        : TItemIDConverter(Bo_ns::icmByte)
    {}

    std::uint8_t GetMode(const Bo_ns::TBlockFilter* filter,
                         const Bo_ns::IBlockObject* owner) const override;
    std::uint32_t ConvertID(const Bo_ns::TBlockFilter* filter,
                            const Bo_ns::IBlockObject* owner,
                            const std::uint32_t* value) const override;
    Platform::UString GetText(std::int32_t aspect) const override;
};

/// A meter point in one byte; a key of older data took four.
class V8_0_0_MeterPointsToByte : public Bo_ns::TItemIDConverter
{
public:
    V8_0_0_MeterPointsToByte()
        : TItemIDConverter(Bo_ns::icmByte)
    {}

    std::uint8_t GetMode(const Bo_ns::TBlockFilter* filter,
                         const Bo_ns::IBlockObject* owner) const override;
    Platform::UString GetText(std::int32_t aspect) const override;
};

/// A fixed processing in two bytes; older data counted from 1, 0 meaning none.
class V8_0_0_ConvertFixedProc : public Bo_ns::TItemIDConverter
{
public:
    V8_0_0_ConvertFixedProc()
        : TItemIDConverter(Bo_ns::icmWord)
    {}

    std::uint8_t GetMode(const Bo_ns::TBlockFilter* filter,
                         const Bo_ns::IBlockObject* owner) const override;
    std::uint32_t ConvertID(const Bo_ns::TBlockFilter* filter,
                            const Bo_ns::IBlockObject* owner,
                            const std::uint32_t* value) const override;
    Platform::UString GetText(std::int32_t aspect) const override;
};

/// A VCA fader number in one byte; older data took four and counted from 1.
class V8_0_0_ConvertVCAFaderNr : public Bo_ns::TItemIDConverter
{
public:
    V8_0_0_ConvertVCAFaderNr()
        : TItemIDConverter(Bo_ns::icmByte)
    {}

    std::uint8_t GetMode(const Bo_ns::TBlockFilter* filter,
                         const Bo_ns::IBlockObject* owner) const override;
    std::uint32_t ConvertID(const Bo_ns::TBlockFilter* filter,
                            const Bo_ns::IBlockObject* owner,
                            const std::uint32_t* value) const override;
    Platform::UString GetText(std::int32_t aspect) const override;
};

/// An automix group in one byte; data read below 0x08000042 hold no valid group, so their
/// values become the scheme's default.
class V8_0_0_InitAutomixGroup : public Bo_ns::TItemIDConverter
{
public:
    V8_0_0_InitAutomixGroup()
        : TItemIDConverter(Bo_ns::icmByte)
    {}

    std::uint32_t ConvertID(const Bo_ns::TBlockFilter* filter,
                            const Bo_ns::IBlockObject* owner,
                            const std::uint32_t* value) const override;
    Platform::UString GetText(std::int32_t aspect) const override;
};

/// A word; a key of older data took four bytes.
class V8_0_0_AnyOld2Word : public Bo_ns::TItemIDConverter
{
public:
    V8_0_0_AnyOld2Word()
        : TItemIDConverter(Bo_ns::icmWord)
    {}

    std::uint8_t GetMode(const Bo_ns::TBlockFilter* filter,
                         const Bo_ns::IBlockObject* owner) const override;
    Platform::UString GetText(std::int32_t aspect) const override;
};

/// The converters of older data, built in this order when the id schemes are built and
/// destroyed with them.
struct TOldDataConverters
{
    V8_0_0_REMOVE_BYTE RemoveByte;
    V8_0_0_REMOVE_WORD RemoveWord;
    V8_0_0_DeviceIDToByte DeviceIDToByte;
    V8_0_0_FaderChToWord FaderChToWord;
    V8_0_0_SelectorToWord SelectorToWord;
    V8_0_0_SubscriberToWord SubscriberToWord;
    V8_0_0_ResourceToWord ResourceToWord;
    V8_0_0_TalkMemberToByte TalkMemberToByte;
    V8_0_0_SelSrcListOffset SelSrcListOffset;
    V8_0_0_ViewToWord ViewToWord;
    V8_0_0_LevelDetectToWord LevelDetectToWord;
    V8_0_0_TimerToByte TimerToByte;
    /// Built, though no scheme or value type stores with it.
    V8_0_0_MeterTypeToByte MeterTypeToByte;
    V8_0_0_ConvertPotID ConvertPotID;
    V8_0_0_DefaultDimLevel DefaultDimLevel;
    V8_0_0_FontOptions FontOptions;
    V8_0_0_KeyFunctions KeyFunctions;
    V8_0_0_TFTViewGroupsToByte TFTViewGroupsToByte;
    V8_0_0_PFaderRange PFaderRange;
    V8_0_0_LayerSelect LayerSelect;
    V8_0_0_TFTRaster TFTRasterX{'X'};
    V8_0_0_TFTRaster TFTRasterY{'Y'};
    V8_0_0_KbModeToByte KbModeToByte;
    V8_0_0_BusNumberToByte BusNumberToByte;
    V8_0_0_DSPDeviceNr DSPDeviceNr;
    V8_0_0_MeterPointsToByte MeterPointsToByte;
    V8_0_0_ConvertFixedProc ConvertFixedProc;
    V8_0_0_ConvertVCAFaderNr ConvertVCAFaderNr;
    V8_0_0_InitAutomixGroup InitAutomixGroup;
    V8_0_0_AnyOld2Word AnyOld2Word;
};

}  // namespace Qvd_ns
