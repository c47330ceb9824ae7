#pragma once

#include <Platform/Text/UString.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Bo_ns {
class IBlockObject;
class IHWInfo;
class IQXMPropertyManager;
}  // namespace Bo_ns

namespace Controls {
class GpGraphics;
struct RectF;
}  // namespace Controls

namespace Hwinfo_ns {
class IHWKey;
}  // namespace Hwinfo_ns

namespace Platform::Ui {
class IBitmap;
}  // namespace Platform::Ui

namespace Qvd_ns {

/// The label of a key cap in a record of fixed size: at most 63 UTF-16 units in nine lines,
/// each line a terminated run of the record's own buffer.
class TKeyText
{
public:
    static constexpr std::size_t BufferSize = 64;
    static constexpr std::size_t MaxLines = 9;
    /// The separator of lines in key labels.
    static constexpr char16_t KeySeparator = u'\\';

    TKeyText() = default;
    TKeyText(const TKeyText& other);
    TKeyText& operator=(const TKeyText& other);

    /// Zeroes the record, then copies at most 63 units of the text; each separator up to the
    /// ninth line ends a line and starts the next, later ones stay in the ninth line.
    void SetText(Platform::UStringView text, char16_t separator = KeySeparator);
    std::uint32_t GetLineCount() const { return FLineCount; }
    /// The number of units copied plus one; 0 for no text.
    std::uint32_t GetLength() const { return FLength; }
    /// The line, empty past the last one.
    Platform::UStringView GetLine(std::size_t index) const;

private:
    void CopyFrom(const TKeyText& other);

    std::uint32_t FLineCount = 0;
    std::uint32_t FLength = 0;
    std::array<char16_t, BufferSize> FBuffer{};
    std::array<const char16_t*, MaxLines + 1> FLines{};
};

/// Gives out images of key caps by name, counting their users.
class IKeyBitmapProvider
{
public:
    virtual ~IKeyBitmapProvider() = default;

    /// The image of the name with one user more; null when there is none.
    virtual std::shared_ptr<Platform::Ui::IBitmap> AcquireImage(Platform::UStringView name) = 0;
    /// One user of the image of the name less.
    virtual void ReleaseImage(Platform::UStringView name) = 0;
};

/// Where a key cap's image comes from.
struct TKeyBitmapSource
{
    static constexpr std::uint32_t KindNone = 0;
    static constexpr std::uint32_t KindNamed = 1;

    std::uint32_t Kind = KindNone;
    Platform::UString Name;
    /// Not owned.
    IKeyBitmapProvider* Provider = nullptr;
};

/// A key cap's image: its own, or a named one shared through a provider.
class TKeyBitmaps
{
public:
    TKeyBitmaps() = default;
    /// An image of the original's own is cloned; a named one is acquired once more.
    TKeyBitmaps(const TKeyBitmaps& other);
    TKeyBitmaps& operator=(const TKeyBitmaps& other);
    ~TKeyBitmaps();

    /// Releases the image held so far (by name to its provider, or deleted when owned), then
    /// keeps the new one.
    void SetImage(std::shared_ptr<Platform::Ui::IBitmap> image, bool owns);
    const std::shared_ptr<Platform::Ui::IBitmap>& GetImage() const { return FImage; }
    bool GetOwnsImage() const { return FOwnsImage; }

    TKeyBitmapSource Source;

private:
    void ReleaseImage();
    void CopyFrom(const TKeyBitmaps& other);

    std::shared_ptr<Platform::Ui::IBitmap> FImage;
    bool FOwnsImage = false;
};

/// The part resource that holds the font of key labels.
constexpr char16_t KeyFontOptionsResource[] = u"FontOptions";

// The key-type flag of split keys.
constexpr std::uint32_t KeyTypeSplit = 0x2;
// Font style bits of a key's label.
constexpr std::uint32_t KeyFontBold = 0x1;
constexpr std::uint32_t KeyFontItalic = 0x2;

/// How to draw one key cap, in tenths of a millimetre: the frame, the key and its face, the
/// font and colours of the label and an image. Copies are deep; the owner is not copied.
struct TKeyDrawInfo
{
    TKeyDrawInfo() = default;
    TKeyDrawInfo(const TKeyDrawInfo& other);
    TKeyDrawInfo& operator=(const TKeyDrawInfo& other);

    float FrameWidth = 8.0f;
    float KeyWidth = 190.0f;
    float KeyHeight = 190.0f;
    float InnerWidth = 161.0f;
    float InnerHeight = 161.0f;
    std::uint32_t Flags = 0;
    std::uint32_t FontStyle = 0;
    std::uint32_t FontSize = 8;
    std::uint32_t UserValue = 0;
    TKeyText Label;
    std::uint32_t FrameColor = 0xFF000000;
    std::uint32_t BodyColor = 0xFFA0A0A0;
    std::uint32_t TextColor = 0xFF000000;
    std::uint32_t KeyColor = 0xFFDDDDDD;
    TKeyBitmaps Image;
    /// The object the info was made for; not owned, may be null.
    const Bo_ns::IBlockObject* Owner = nullptr;
};

// What DrawKey draws.
constexpr std::uint32_t kdoDrawKey = 0x02;
constexpr std::uint32_t kdoRoundHighlight = 0x04;
constexpr std::uint32_t kdoDrawText = 0x08;
constexpr std::uint32_t kdoBevel = 0x20;
constexpr std::uint32_t kdoWhiteFace = 0x40;
constexpr std::uint32_t kdoRedFace = 0x80;

/// The caller's options of a key-cap drawing.
struct TKeyDrawOptions
{
    std::int32_t PixelsPerInch = 96;
    float TextScale = 1.0f;
    std::uint32_t Flags = 0;
};

/// The measures of the key's key type ("QXM_HW_KEYTYPE" define of its "Type"); false, the
/// info unchanged, when the database has no such definition.
bool ReadKeyTypeInfo(Hwinfo_ns::IHWKey& key, TKeyDrawInfo& info);
/// The same for a key-type value, looked up in the data set of the hardware object.
bool ReadKeyTypeInfoByType(Bo_ns::IHWInfo* hardware, std::uint32_t keyType, TKeyDrawInfo& info);
/// The font size and style from the part's resource of the name ("FontOptions"); false when
/// the part has no such resource.
bool LoadFontOptions(Bo_ns::IHWInfo* part, TKeyDrawInfo& info, Platform::UStringView resourceName);
/// The "Label" text of the key (empty when unset) split into the label's lines.
bool LoadKeyLabel(Bo_ns::IQXMPropertyManager& key, TKeyDrawInfo& info);
/// A key cap of the database key with its type's measures, its part's font and its label.
void DrawKeyObject(float x,
                   float y,
                   Controls::GpGraphics& graphics,
                   Hwinfo_ns::IHWKey& key,
                   const TKeyDrawOptions& options);
/// One key cap centred on (x, y).
void DrawKey(float x,
             float y,
             Controls::GpGraphics& graphics,
             const TKeyDrawInfo& info,
             const TKeyDrawOptions& options);
/// The label's lines centred in the rectangle, stacked about its middle, clipped to it.
void DrawKeyText(Controls::GpGraphics& graphics,
                 const Controls::RectF& rect,
                 const TKeyDrawInfo& info,
                 const TKeyDrawOptions& options);

}  // namespace Qvd_ns
