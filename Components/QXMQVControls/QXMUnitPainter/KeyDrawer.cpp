#include "KeyDrawer.h"

#include <Components/Controls/Graphics/GpGraphics.h>
#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Core/HWDefines.h>
#include <HWDB/XMLParser/Database/HWInfoRootIntf.h>
#include <HWDB/XMLParser/Parts/HWKeyInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <HWDB/XMLParser/Parts/HWResource.h>
#include <Platform/Ui/ColorValues.h>
#include <PlatformQt/QtImageFactory.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMData/Properties/PropertyManager.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <array>

namespace Qvd_ns {

namespace {

constexpr char16_t KeyTypeNamespace[] = u"QXM_HW_KEYTYPE";
constexpr char16_t LabelFamily[] = u"Arial";

// The blend of the bevel: dark at the outer edge, the face colour from two thirds in.
constexpr std::array<float, 8> BevelPositions = {0.0f, 0.2f, 0.25f, 0.3f, 0.6f, 0.65f, 0.7f, 1.0f};
constexpr std::array<float, 8> BevelFactors = {0.0f, 0.0f, 0.01f, 0.1f, 0.8f, 0.95f, 1.0f, 1.0f};
// The face of a split key: dark at both edges and at the split.
constexpr std::array<float, 5> SplitPositions = {0.0f, 0.09f, 0.12f, 0.9f, 1.0f};
constexpr std::array<float, 5> SplitFactors = {0.0f, 0.9f, 0.2f, 0.9f, 0.0f};

Bo_ns::IQXMPropertyManager* KeyValuesOf(Bo_ns::IHWInfo* info)
{
    return info ? info->AsPropertyManager() : nullptr;
}

Hwinfo_ns::THWPartInfo* KeyPartOf(Bo_ns::IHWInfo* info)
{
    for (Bo_ns::IBlockObject* object = info ? info->AsBlockObject() : nullptr; object;
         object = object->GetParent()) {
        if (auto* part = dynamic_cast<Hwinfo_ns::THWPartInfo*>(object))
            return part;
    }
    return nullptr;
}

QString LabelFont()
{
    // Where the family is missing the application's sans-serif font stands in (the pinned
    // Tahoma-metric one in the program and its tests), so labels look alike everywhere.
    const QString family = PlatformQt::ToQString(LabelFamily);
    if (QFontDatabase::hasFamily(family))
        return family;
    return QGuiApplication::font().family();
}

void DrawBevel(
    Controls::GpGraphics& graphics, float x, float y, const TKeyDrawInfo& info, std::uint32_t face)
{
    const float w = info.KeyWidth / 2;
    const float h = info.KeyHeight / 2;
    const float iw = info.InnerWidth / 2;
    const float ih = info.InnerHeight / 2;
    const float sideWidth = (info.KeyWidth - info.InnerWidth) / 2;
    const float sideHeight = (info.KeyHeight - info.InnerHeight) / 2;
    struct TSide
    {
        std::array<Controls::PointF, 4> Corners;
        Controls::RectF Gradient;
        float Angle;
        float Darker;
    };
    const std::array<TSide, 4> sides = {{
        {{{{x - w, y - h}, {x - w, y + h}, {x - iw, y + ih}, {x - iw, y - ih}}},
         {x - w, y - h, sideWidth, info.KeyHeight},
         0.0f,
         -50.0f},
        {{{{x - w, y - h}, {x + w, y - h}, {x + iw, y - ih}, {x - iw, y - ih}}},
         {x - w, y - h, info.KeyWidth, sideHeight},
         90.0f,
         -50.0f},
        {{{{x + w, y - h}, {x + w, y + h}, {x + iw, y + ih}, {x + iw, y - ih}}},
         {x + w, y - h, sideWidth, info.KeyHeight},
         180.0f,
         -80.0f},
        {{{{x - w, y + h}, {x + w, y + h}, {x + iw, y + ih}, {x - iw, y + ih}}},
         {x - w, y + h, info.KeyWidth, sideHeight},
         270.0f,
         -80.0f},
    }};
    for (const TSide& side : sides) {
        Controls::GpLinearGradientBrush brush(
            side.Gradient, Platform::Ui::ScaleARGBBrightness(face, side.Darker), face, side.Angle);
        brush.SetBlend(BevelFactors, BevelPositions);
        graphics.FillPolygon(brush, side.Corners);
    }
}

void DrawSplitKey(float x,
                  float y,
                  Controls::GpGraphics& graphics,
                  const TKeyDrawInfo& info,
                  const TKeyDrawOptions& options)
{
    const Controls::RectF inner{x - info.InnerWidth / 2, y - info.InnerHeight / 2, info.InnerWidth,
                                info.InnerHeight};
    Controls::GpLinearGradientBrush face(inner, 0xFF0F0F0F, 0xFF404040, 90.0f);
    face.SetBlend(SplitFactors, SplitPositions);
    face.SetGammaCorrection(true);
    graphics.FillRectangle(face, inner);
    graphics.DrawLine(0xFFFFFFFF, 2 * options.TextScale, {inner.X, y}, {inner.X + inner.Width, y});
    if (const auto& image = info.Image.GetImage())
        graphics.DrawImage(*image, {inner.X, y, inner.Width, inner.Height / 2});
}

}  // namespace

TKeyText::TKeyText(const TKeyText& other)
{
    CopyFrom(other);
}

TKeyText& TKeyText::operator=(const TKeyText& other)
{
    if (this != &other)
        CopyFrom(other);
    return *this;
}

void TKeyText::CopyFrom(const TKeyText& other)
{
    FBuffer.fill(0);
    FLines.fill(nullptr);
    FLineCount = 0;
    FLength = 0;
    if (other.FLength == 0)
        return;
    FLength = other.FLength;
    FLineCount = other.FLineCount;
    FBuffer = other.FBuffer;
    for (std::size_t i = 0; i < FLineCount; ++i)
        FLines[i] = FBuffer.data() + (other.FLines[i] - other.FBuffer.data());
}

void TKeyText::SetText(Platform::UStringView text, char16_t separator)
{
    FBuffer.fill(0);
    FLines.fill(nullptr);
    FLineCount = 0;
    FLength = 0;
    if (text.empty())
        return;
    const std::size_t count = std::min(text.size(), BufferSize - 1);
    std::copy_n(text.begin(), count, FBuffer.begin());
    FLength = static_cast<std::uint32_t>(count + 1);
    FLines[0] = FBuffer.data();
    FLineCount = 1;
    for (std::size_t i = 0; i < count && FLineCount < MaxLines; ++i) {
        if (FBuffer[i] != separator)
            continue;
        FBuffer[i] = 0;
        FLines[FLineCount++] = FBuffer.data() + i + 1;
    }
}

Platform::UStringView TKeyText::GetLine(std::size_t index) const
{
    if (index >= FLineCount || !FLines[index])
        return {};
    return Platform::UStringView(FLines[index]);
}

TKeyBitmaps::TKeyBitmaps(const TKeyBitmaps& other)
{
    CopyFrom(other);
}

TKeyBitmaps& TKeyBitmaps::operator=(const TKeyBitmaps& other)
{
    if (this == &other)
        return *this;
    ReleaseImage();
    CopyFrom(other);
    return *this;
}

TKeyBitmaps::~TKeyBitmaps()
{
    ReleaseImage();
}

void TKeyBitmaps::CopyFrom(const TKeyBitmaps& other)
{
    Source = other.Source;
    if (other.FOwnsImage && other.FImage) {
        // A copy draws on its own pixels; a bitmap that is no Qt image cannot be cloned and
        // is shared, its handle keeping it alive.
        const auto* bitmap = dynamic_cast<const PlatformQt::TQtBitmap*>(other.FImage.get());
        FImage =
            bitmap ? std::make_shared<PlatformQt::TQtBitmap>(bitmap->Image().copy()) : other.FImage;
        FOwnsImage = true;
        return;
    }
    FImage = other.FImage;
    FOwnsImage = false;
    // Each holder of a named image is one user the provider counts, released on replace.
    if (FImage && Source.Kind == TKeyBitmapSource::KindNamed && Source.Provider)
        (void)Source.Provider->AcquireImage(Source.Name);
}

void TKeyBitmaps::ReleaseImage()
{
    if (!FOwnsImage && Source.Kind == TKeyBitmapSource::KindNamed && Source.Provider && FImage)
        Source.Provider->ReleaseImage(Source.Name);
    FImage.reset();
    FOwnsImage = false;
}

void TKeyBitmaps::SetImage(std::shared_ptr<Platform::Ui::IBitmap> image, bool owns)
{
    ReleaseImage();
    FImage = std::move(image);
    FOwnsImage = owns;
}

TKeyDrawInfo::TKeyDrawInfo(const TKeyDrawInfo& other)
    : FrameWidth(other.FrameWidth)
    , KeyWidth(other.KeyWidth)
    , KeyHeight(other.KeyHeight)
    , InnerWidth(other.InnerWidth)
    , InnerHeight(other.InnerHeight)
    , Flags(other.Flags)
    , FontStyle(other.FontStyle)
    , FontSize(other.FontSize)
    , UserValue(other.UserValue)
    , Label(other.Label)
    , FrameColor(other.FrameColor)
    , BodyColor(other.BodyColor)
    , TextColor(other.TextColor)
    , KeyColor(other.KeyColor)
    , Image(other.Image)
{}

TKeyDrawInfo& TKeyDrawInfo::operator=(const TKeyDrawInfo& other)
{
    if (this == &other)
        return *this;
    FrameWidth = other.FrameWidth;
    KeyWidth = other.KeyWidth;
    KeyHeight = other.KeyHeight;
    InnerWidth = other.InnerWidth;
    InnerHeight = other.InnerHeight;
    Flags = other.Flags;
    FontStyle = other.FontStyle;
    FontSize = other.FontSize;
    UserValue = other.UserValue;
    Label = other.Label;
    FrameColor = other.FrameColor;
    BodyColor = other.BodyColor;
    TextColor = other.TextColor;
    KeyColor = other.KeyColor;
    Image = other.Image;
    return *this;
}

bool ReadKeyTypeInfo(Hwinfo_ns::IHWKey& key, TKeyDrawInfo& info)
{
    Bo_ns::IHWInfo* hardware = key.AsHWInfo();
    Bo_ns::IQXMPropertyManager* values = KeyValuesOf(hardware);
    if (!values)
        return false;
    return ReadKeyTypeInfoByType(hardware, values->GetPropValue<unsigned int>(u"Type", false),
                                 info);
}

bool ReadKeyTypeInfoByType(Bo_ns::IHWInfo* hardware, std::uint32_t keyType, TKeyDrawInfo& info)
{
    Hwinfo_ns::IHWInfoRoot* dataSet = hardware ? hardware->GetDSRoot() : nullptr;
    Hwinfo_ns::IHWDefines* defines = dataSet ? dataSet->GetDefines() : nullptr;
    Hwinfo_ns::IHWDefine* define =
        defines ? defines->FindDefineByValue(KeyTypeNamespace, keyType) : nullptr;
    Bo_ns::IQXMPropertyManager* values = define ? KeyValuesOf(define->AsHWInfo()) : nullptr;
    if (!values)
        return false;
    const auto number = [values](const char16_t* name) {
        return static_cast<float>(values->GetPropValue<int>(name, false));
    };
    info.KeyWidth = number(u"PKWidth");
    info.KeyHeight = number(u"PKHeight");
    info.InnerWidth = number(u"PKInnerWidth");
    info.InnerHeight = number(u"PKInnerHeight");
    info.Flags = values->HasProperty(u"FLags", false)
                     ? values->GetPropValue<unsigned int>(u"Flags", false)
                     : 0;
    info.FrameWidth = 8.0f;
    return true;
}

bool LoadFontOptions(Bo_ns::IHWInfo* part, TKeyDrawInfo& info, Platform::UStringView resourceName)
{
    Hwinfo_ns::THWPartInfo* definition = KeyPartOf(part);
    Hwinfo_ns::THWResource* resource =
        definition ? definition->GetResourceByName(resourceName) : nullptr;
    if (!resource)
        return false;
    info.FontSize = resource->GetPropValue<unsigned int>(u"Points", false);
    info.FontStyle = 0;
    if (resource->GetPropValue<int>(u"FontBold", false) != 0)
        info.FontStyle |= KeyFontBold;
    if (resource->GetPropValue<int>(u"FontItalic", false) != 0)
        info.FontStyle |= KeyFontItalic;
    return true;
}

bool LoadKeyLabel(Bo_ns::IQXMPropertyManager& key, TKeyDrawInfo& info)
{
    info.Label.SetText(key.GetPropertyText(u"Label", nullptr, u""));
    return true;
}

void DrawKeyObject(float x,
                   float y,
                   Controls::GpGraphics& graphics,
                   Hwinfo_ns::IHWKey& key,
                   const TKeyDrawOptions& options)
{
    TKeyDrawInfo info;
    (void)ReadKeyTypeInfo(key, info);
    (void)LoadFontOptions(key.AsHWInfo(), info, KeyFontOptionsResource);
    if (Bo_ns::IQXMPropertyManager* values = KeyValuesOf(key.AsHWInfo()))
        (void)LoadKeyLabel(*values, info);
    DrawKey(x, y, graphics, info, options);
}

void DrawKey(float x,
             float y,
             Controls::GpGraphics& graphics,
             const TKeyDrawInfo& info,
             const TKeyDrawOptions& options)
{
    if ((info.Flags & KeyTypeSplit) != 0) {
        DrawSplitKey(x, y, graphics, info, options);
        return;
    }
    const Controls::RectF inner{x - info.InnerWidth / 2, y - info.InnerHeight / 2, info.InnerWidth,
                                info.InnerHeight};
    if ((options.Flags & kdoDrawKey) != 0) {
        std::uint32_t face = info.KeyColor;
        if ((options.Flags & kdoWhiteFace) != 0)
            face = (options.Flags & kdoRedFace) != 0 ? 0xFFFF0000 : 0xFFFFFFFF;
        const float frameWidth = info.KeyWidth + info.FrameWidth;
        const float frameHeight = info.KeyHeight + info.FrameWidth;
        graphics.FillRectangle(Controls::GpSolidBrush(info.FrameColor),
                               {x - frameWidth / 2, y - frameHeight / 2, frameWidth, frameHeight});
        if ((options.Flags & kdoBevel) != 0) {
            DrawBevel(graphics, x, y, info, face);
        } else {
            graphics.FillRectangle(
                Controls::GpSolidBrush(info.BodyColor),
                {x - info.KeyWidth / 2, y - info.KeyHeight / 2, info.KeyWidth, info.KeyHeight});
        }
        graphics.FillRectangle(Controls::GpSolidBrush(face), inner);
        if ((options.Flags & kdoRoundHighlight) != 0 && info.InnerWidth == info.InnerHeight) {
            const float diameter = 0.8f * info.InnerWidth;
            Controls::GpLinearGradientBrush highlight(
                inner, Platform::Ui::ScaleARGBBrightness(face, -15.0f),
                Platform::Ui::ScaleARGBBrightness(face, 25.0f), 45.0f);
            graphics.FillEllipse(highlight,
                                 {x - diameter / 2, y - diameter / 2, diameter, diameter});
        }
    }
    if ((options.Flags & kdoDrawText) != 0)
        DrawKeyText(graphics, inner, info, options);
}

void DrawKeyText(Controls::GpGraphics& graphics,
                 const Controls::RectF& rect,
                 const TKeyDrawInfo& info,
                 const TKeyDrawOptions& options)
{
    const std::uint32_t lines = info.Label.GetLineCount();
    if (lines == 0)
        return;
    const Controls::GpFont font(LabelFont(), static_cast<float>(info.FontSize) * options.TextScale,
                                info.FontStyle);
    Controls::GpStringFormat format;
    format.Alignment = Controls::GpStringAlignment::Center;
    format.LineAlignment = Controls::GpStringAlignment::Center;
    format.Flags = Controls::StringFormatFlagsNoWrap;
    const Controls::GpSolidBrush brush(info.TextColor);
    const float h = font.GetHeight(graphics.GetPainter());
    const float top = rect.Y + rect.Height / 2 - static_cast<float>(lines) * h / 2;
    QPainter& painter = graphics.GetPainter();
    painter.save();
    graphics.SetClip(rect);
    for (std::uint32_t i = 0; i < lines; ++i) {
        const Controls::RectF line{rect.X, top + static_cast<float>(i) * h, rect.Width, h};
        graphics.DrawString(PlatformQt::ToQString(info.Label.GetLine(i)), font, line, format,
                            brush);
    }
    painter.restore();
}

}  // namespace Qvd_ns
