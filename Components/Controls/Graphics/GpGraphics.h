#pragma once

#include <Components/Controls/Graphics/Geometry.h>
#include <Components/Controls/Graphics/GpMatrix.h>

#include <QBrush>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <span>
#include <vector>

namespace Platform::Ui {
class IBitmap;
}  // namespace Platform::Ui

namespace Controls {

/// A rectangle of the anti-aliased drawing: its left, top, width and height.
struct RectF
{
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
    bool operator==(const RectF&) const = default;

    QRectF ToQRectF() const { return QRectF(X, Y, Width, Height); }
};

/// An outline: an ARGB colour and a width in world units.
class GpPen
{
public:
    GpPen(std::uint32_t argb, float width)
        : FColor(argb)
        , FWidth(width)
    {}

    std::uint32_t GetColor() const { return FColor; }
    float GetWidth() const { return FWidth; }

private:
    std::uint32_t FColor;
    float FWidth;
};

/// A fill of the anti-aliased drawing.
class GpBrush
{
public:
    virtual ~GpBrush() = default;

    /// The fill as the painter takes it.
    virtual QBrush GetQBrush() const = 0;
};

/// A fill of one ARGB colour.
class GpSolidBrush final : public GpBrush
{
public:
    explicit GpSolidBrush(std::uint32_t argb)
        : FColor(argb)
    {}

    std::uint32_t GetColor() const { return FColor; }
    QBrush GetQBrush() const override;

private:
    std::uint32_t FColor;
};

/// The hatch patterns of a hatch brush that the drawing uses.
constexpr std::int32_t HatchStyleDiagonalCross = 5;

/// A fill of a pattern in a foreground colour over a background colour.
class GpHatchBrush final : public GpBrush
{
public:
    GpHatchBrush(std::int32_t style, std::uint32_t foreARGB, std::uint32_t backARGB)
        : FStyle(style)
        , FFore(foreARGB)
        , FBack(backARGB)
    {}

    std::int32_t GetHatchStyle() const { return FStyle; }
    std::uint32_t GetForegroundColor() const { return FFore; }
    std::uint32_t GetBackgroundColor() const { return FBack; }
    /// The pattern only; the background is filled apart.
    QBrush GetQBrush() const override;

private:
    std::int32_t FStyle;
    std::uint32_t FFore;
    std::uint32_t FBack;
};

/// A fill from one colour to another along an angle (degrees, clockwise from the x axis) over
/// a rectangle: the gradient line runs through the rectangle's centre and spans its
/// projection onto the line. A blend gives the share of the second colour (factor) at
/// positions along the line; between them the share changes linearly. With gamma correction
/// the colours mix in linear light. Outside the rectangle the gradient repeats.
class GpLinearGradientBrush final : public GpBrush
{
public:
    GpLinearGradientBrush(const RectF& rect,
                          std::uint32_t fromARGB,
                          std::uint32_t toARGB,
                          float angle,
                          bool angleScalable = false);

    /// Factors and positions pair up; positions run from 0 to 1. Pairs beyond the shorter
    /// list are ignored, and fewer than two pairs leave the plain blend.
    void SetBlend(std::span<const float> factors, std::span<const float> positions);
    /// A bell of the second colour: its share rises along a normal curve from 0 at the start
    /// to scale at focus and falls back to 0 at the end.
    void SetBlendBellShape(float focus, float scale);
    const std::vector<float>& GetBlendFactors() const { return FFactors; }
    const std::vector<float>& GetBlendPositions() const { return FPositions; }
    bool GetAngleScalable() const { return FAngleScalable; }
    float GetAngle() const { return FAngle; }
    const RectF& GetRectangle() const { return FRect; }
    std::uint32_t GetStartColor() const { return FFrom; }
    std::uint32_t GetEndColor() const { return FTo; }
    void SetGammaCorrection(bool on) { FGammaCorrection = on; }
    bool GetGammaCorrection() const { return FGammaCorrection; }
    QBrush GetQBrush() const override;

private:
    RectF FRect;
    std::uint32_t FFrom;
    std::uint32_t FTo;
    float FAngle;
    bool FAngleScalable;
    std::vector<float> FFactors{0.0f, 1.0f};
    std::vector<float> FPositions{0.0f, 1.0f};
    bool FGammaCorrection = false;
};

enum GpFontStyle : std::uint32_t
{
    FontStyleRegular = 0,
    FontStyleBold = 1,
    FontStyleItalic = 2,
};

/// The unit of a font's em size.
enum class GpUnit : std::uint8_t
{
    Point,
    /// World units: a text scales with the world transform as the shapes do.
    Pixel,
};

/// A font of a family in points and a style (GpFontStyle bits). Its size is in points of the
/// device, so a world transform scales text as it scales everything else.
class GpFont
{
public:
    GpFont(const QString& family, float points, std::uint32_t style);
    GpFont(const QString& family, float emSize, std::uint32_t style, GpUnit unit);

    const QFont& GetQFont() const { return FFont; }
    /// The line spacing in world units of a drawing without transform on the painter's device.
    float GetHeight(const QPainter& painter) const;

private:
    QFont FFont;
};

enum class GpStringAlignment : std::uint8_t
{
    Near,
    Center,
    Far,
};

/// Lines of text in a layout rectangle are not wrapped.
constexpr std::uint32_t StringFormatFlagsNoWrap = 0x1000;

/// How a text sits in its layout rectangle.
struct GpStringFormat
{
    GpStringAlignment Alignment = GpStringAlignment::Near;
    GpStringAlignment LineAlignment = GpStringAlignment::Near;
    std::uint32_t Flags = 0;
};

// The quality settings, by their values.
constexpr std::int32_t SmoothingModeDefault = 0;
constexpr std::int32_t SmoothingModeHighSpeed = 1;
constexpr std::int32_t SmoothingModeHighQuality = 2;
constexpr std::int32_t SmoothingModeAntiAlias = 4;
constexpr std::int32_t InterpolationModeDefault = 0;
constexpr std::int32_t InterpolationModeLowQuality = 1;
constexpr std::int32_t InterpolationModeBilinear = 3;
constexpr std::int32_t InterpolationModeNearestNeighbor = 5;
constexpr std::int32_t CompositingQualityHighQuality = 2;
constexpr std::int32_t TextRenderingHintSingleBitPerPixel = 1;
constexpr std::int32_t TextRenderingHintAntiAlias = 4;
constexpr std::int32_t TextRenderingHintClearTypeGridFit = 5;

/// What drawing an image answers.
constexpr std::int32_t GpStatusOk = 0;
constexpr std::int32_t GpStatusInvalidParameter = 2;

/// Anti-aliased drawing in ARGB colours over a painter: smooth lines with round ends,
/// rectangles, polygons and ellipses filled with solid or linear-gradient brushes whose
/// blend is given by computed stops, texts in layout rectangles, pictures and a world
/// transform.
class GpGraphics
{
public:
    /// Turns on anti-aliasing and smooth picture scaling for the painter's lifetime here; the
    /// painter's transform and clip are given back at the end as well.
    explicit GpGraphics(QPainter& painter);
    ~GpGraphics();
    GpGraphics(const GpGraphics&) = delete;
    GpGraphics& operator=(const GpGraphics&) = delete;

    QPainter& GetPainter() { return FPainter; }

    /// Multiplies the world transform by a scale.
    void ScaleTransform(float sx, float sy);
    void TranslateTransform(float dx, float dy);
    GpMatrix GetTransform() const { return GpMatrix(FPainter.worldTransform()); }
    void SetTransform(const GpMatrix& matrix)
    {
        FPainter.setWorldTransform(matrix.GetQTransform());
    }
    void ResetTransform() { FPainter.resetTransform(); }

    // Quality: smoothing turns anti-aliasing on or off, interpolation the smooth scaling of
    // pictures, the text hint anti-aliased text; compositing is kept for the caller only.
    void SetSmoothingMode(std::int32_t mode);
    std::int32_t GetSmoothingMode() const { return FSmoothing; }
    void SetInterpolationMode(std::int32_t mode);
    std::int32_t GetInterpolationMode() const { return FInterpolation; }
    void SetTextRenderingHint(std::int32_t hint);
    std::int32_t GetTextRenderingHint() const { return FTextHint; }
    void SetCompositingQuality(std::int32_t quality) { FCompositing = quality; }
    std::int32_t GetCompositingQuality() const { return FCompositing; }
    /// Fills the whole device with the colour, whatever the transform and clip.
    void Clear(std::uint32_t argb);
    /// Drawing goes straight into the device: nothing to wait for.
    void Flush() {}
    /// Draws only inside the rectangle (and the clip so far) until ResetClip.
    void SetClip(const RectF& rect);
    void ResetClip();

    /// A line of the width with round ends.
    void DrawLine(std::uint32_t argb, float width, PointF from, PointF to);
    void DrawLine(const GpPen& pen, PointF from, PointF to);
    void FillRectangle(const GpBrush& brush, const RectF& rect);
    void DrawRectangle(const GpPen& pen, const RectF& rect);
    void DrawEllipse(const GpPen& pen, const RectF& rect);
    void DrawPolygon(const GpPen& pen, std::span<const PointF> points);
    /// The pie of the ellipse in the rectangle from the start angle over the sweep (degrees,
    /// clockwise on the screen from the x axis).
    void FillPie(const GpBrush& brush, const RectF& rect, float startAngle, float sweepAngle);
    void FillPolygon(const GpBrush& brush, std::span<const PointF> points);
    void FillEllipse(const GpBrush& brush, const RectF& rect);
    /// The ellipse in the box (x, y, width, height) filled with one colour.
    void FillEllipse(std::uint32_t argb, float x, float y, float width, float height);
    /// The ellipse filled with a gradient from the first colour to the second along the
    /// angle (degrees, clockwise from the x axis) over the gradient box, gamma-corrected:
    /// the blend runs in linear light, so the middle is not darker than either end.
    void FillEllipseGradient(float x,
                             float y,
                             float width,
                             float height,
                             const QRectF& gradientBox,
                             std::uint32_t fromARGB,
                             std::uint32_t toARGB,
                             float angle);
    /// The text in the layout rectangle as the format aligns it; without the no-wrap flag
    /// words wrap at the rectangle's width.
    void DrawString(const QString& text,
                    const GpFont& font,
                    const RectF& layout,
                    const GpStringFormat& format,
                    const GpBrush& brush);
    /// The box the text takes when drawn from the layout's corner as the format says.
    RectF MeasureString(const QString& text,
                        const GpFont& font,
                        const RectF& layout,
                        const GpStringFormat& format) const;
    /// The picture stretched into the rectangle; a bitmap of no Qt image draws nothing and
    /// answers GpStatusInvalidParameter.
    std::int32_t DrawImage(const Platform::Ui::IBitmap& image, const RectF& rect);

private:
    QPainter& FPainter;
    QPainter::RenderHints FHints;
    std::int32_t FSmoothing = SmoothingModeAntiAlias;
    std::int32_t FInterpolation = InterpolationModeBilinear;
    std::int32_t FTextHint = TextRenderingHintAntiAlias;
    std::int32_t FCompositing = 0;
};

}  // namespace Controls
