/*
 * Paints the single commands a unit picture is made of. PaintCmdDrawerOf maps a command's type to
 * a drawer, which places the command at the offset ox, oy plus its X1, Y1 and, for types the mouse
 * can act on, registers the hit area in the same pass. X2 and Y2 change meaning with the type: a
 * size, an end point, a length with an angle, or a font height. In the drawers that test them, a
 * BColor or PColor of 0 leaves out the fill or the outline. The style tables feed the display and
 * encoder drawers as well as the lookup functions at the end.
 */
#include "UPDrawers.h"

#include "KeyDrawer.h"
#include "PaintCmdListContext.h"
#include "UPCellActions.h"
#include "UPainterModes.h"
#include "UnitPainter.h"

#include <Components/Controls/Graphics/GpGraphics.h>
#include <HWDB/XMLParser/Drawing/HWDrawing.h>
#include <HWDB/XMLParser/Evaluator/StringParser.h>
#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Ui/ColorValues.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/HWInfo/HWInfoIntf.h>
#include <QXMData/HWInfo/ResourceValue.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace Qvd_ns {

namespace {

using Controls::GpGraphics;
using Controls::GpPen;
using Controls::GpSolidBrush;
using Controls::PointF;
using Controls::RectF;

constexpr std::uint32_t DrawerLogError = Qxminfo_ns::LogControlsPaint | Qxminfo_ns::LogLevelError;

constexpr std::uint32_t StateHighlighted = upsHighlighted;
constexpr std::uint32_t StateSelected = upsSelected;
// Bit 29 of OptionsAll sets a socket upright and bit 30 picks one of two mirrored directions.
// DrawRJ45 reads both, DrawMadi just the first.
constexpr std::uint32_t FacingVertical = 1u << 29;
constexpr std::uint32_t FacingDirection = 1u << 30;
/// What the image drawer reports when a command has no image.
constexpr std::int32_t NoImageStatus = 18;

// By style, index 0 unused.
constexpr std::array<float, 5> DisplayWidths = {0, 275, 210, 420, 840};
constexpr std::array<float, 5> DisplayHeights = {0, 190, 105, 105, 105};
// DrawEncoder indexes the encoder tables directly once it has limited the style to 1 to 6, so a
// new style needs an entry in all of them and a wider check. Style 6 is the fader, which has fixed
// sizes and uses no entry but this one.
constexpr std::array<float, 7> EncoderHitHalfSizes = {0, 110, 65, 90, 65, 65, 200};
constexpr std::array<float, 7> EncoderRingRadii = {0, 110, 85, 90, 65, 65, 0};
constexpr std::array<float, 7> EncoderMajorInner = {0, 75, 0, 0, 0, 0, 0};
constexpr std::array<float, 7> EncoderMinorOuter = {0, 105, 85, 0, 0, 0, 0};
constexpr std::array<float, 7> EncoderMinorInner = {0, 85, 0, 0, 0, 0, 0};
constexpr std::array<float, 7> EncoderKnobRadii = {0, 80, 55, 80, 55, 55, 0};
constexpr std::array<float, 7> EncoderInnerRingRadii = {0, 60, 45, 60, 45, 45, 0};
/// TColor values (0x00BBGGRR).
constexpr std::array<Platform::Ui::TColor, 10> EncoderLEDColors = {
    0xFF0000, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00,
    0xFF80FF, 0x808080, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
// Distances down from the top of the track, which is 1126 high.
constexpr std::array<float, 10> FaderScaleLines = {70,  260, 430, 610, 710,
                                                   790, 855, 920, 985, 1070};
// Offsets from the middle of the fader's knob; the line at 0 is drawn separately.
constexpr std::array<float, 8> FaderGripLines = {-80, -70, -50, -25, 25, 50, 70, 80};
/// The encoder's pointer rests at 120 degrees.
constexpr float EncoderPointerRadians = 2.094395102f;

// Returns a reference to the command's own pen or to a shared black one, so it must not be kept
// beyond the life of the command's pen.
const GpPen& PenOf(const TPaintCmd& cmd)
{
    static const GpPen black(0xFF000000, 1.0f);
    return cmd.Pen ? *cmd.Pen : black;
}

const Controls::GpBrush& BrushOf(const TPaintCmd& cmd)
{
    static const GpSolidBrush black(0xFF000000);
    if (cmd.Brush)
        return *cmd.Brush;
    return black;
}

// Makes the two checks that RegisterCmdActions leaves to its callers. A default ident means that
// the command belongs to no element, so there is nothing to select.
bool CanRegister(const TPaintCmdListContext& context, const TPaintCmd& cmd)
{
    return (cmd.IAType & context.SelectableTypes) != 0 && !(cmd.ElemID == TUnitItemIdent{});
}

void Register(TPaintCmdListContext& context, const RectF& rect, TPaintCmd& cmd)
{
    if (CanRegister(context, cmd))
        RegisterCmdActions(context, rect, cmd, 0);
}

RectF Circle(float cx, float cy, float radius)
{
    return {cx - radius, cy - radius, 2 * radius, 2 * radius};
}

float Round(float value)
{
    return std::round(value);
}

void DrawSens(
    TPaintCmdListContext& context, GpGraphics& graphics, TPaintCmd& cmd, float ox, float oy)
{
    const RectF r{ox + cmd.X1, oy + cmd.Y1, cmd.X2, cmd.Y2};
    // Registered before the state check: the area takes the mouse even while nothing of it is
    // drawn.
    Register(context, r, cmd);
    constexpr std::uint32_t shown = upsSelected | upsHighlighted | upsBlinkOn | upsOwnFormatter;
    if ((cmd.StateFlags & shown) == 0)
        return;
    // Alpha 128 is about half, so the picture below shows through the marked area.
    graphics.FillRectangle(GpSolidBrush(Platform::Ui::SetColorAlpha(cmd.BrushColor, 128)), r);
    graphics.DrawRectangle(GpPen(Platform::Ui::SetColorAlpha(cmd.PenColor, 128), 1.0f), r);
}

/// Draws with the transform rotated about the mapped centre and gives the transform back.
template <class TDraw>
void Rotated(GpGraphics& graphics, float angle, PointF center, TDraw draw)
{
    if (angle == 0) {
        draw();
        return;
    }
    const Controls::GpMatrix saved = graphics.GetTransform();
    Controls::GpMatrix rotated = saved;
    // Append applies the rotation after the present transform, so the centre has to be in that
    // transform's output. At a scale of 0.5 a centre of (100, 40) is mapped to (50, 20), and the
    // shape turns about the place where it is seen.
    rotated.RotateAt(angle, saved.Map(center), Controls::GpMatrixOrder::Append);
    graphics.SetTransform(rotated);
    draw();
    graphics.SetTransform(saved);
}

void DrawRect(
    TPaintCmdListContext& context, GpGraphics& graphics, TPaintCmd& cmd, float ox, float oy)
{
    const RectF r{ox + cmd.X1, oy + cmd.Y1, cmd.X2, cmd.Y2};
    Register(context, r, cmd);
    Rotated(graphics, cmd.RotationAngle, cmd.RotationCenter, [&] {
        if (cmd.BColor != 0)
            graphics.FillRectangle(BrushOf(cmd), r);
        if (cmd.PColor != 0)
            graphics.DrawRectangle(PenOf(cmd), r);
    });
}

void DrawLine(TPaintCmdListContext&, GpGraphics& graphics, TPaintCmd& cmd, float ox, float oy)
{
    // X2 and Y2 are the second end point here, not a size, which is why they take the offset too.
    if (cmd.PColor != 0)
        graphics.DrawLine(PenOf(cmd), {ox + cmd.X1, oy + cmd.Y1}, {ox + cmd.X2, oy + cmd.Y2});
}

void DrawElipse(
    TPaintCmdListContext& context, GpGraphics& graphics, TPaintCmd& cmd, float ox, float oy)
{
    const float cx = ox + cmd.X1;
    const float cy = oy + cmd.Y1;
    // X1, Y1 is the centre and X2, Y2 are full diameters: a centre at 100 with X2 of 40 spans 80
    // to 120.
    const RectF r{cx - cmd.X2 / 2, cy - cmd.Y2 / 2, cmd.X2, cmd.Y2};
    Register(context, r, cmd);
    if (cmd.BColor != 0)
        graphics.FillEllipse(BrushOf(cmd), r);
    if (cmd.PColor != 0)
        graphics.DrawEllipse(PenOf(cmd), r);
}

void DrawSlot(
    TPaintCmdListContext& context, GpGraphics& graphics, TPaintCmd& cmd, float ox, float oy)
{
    const float x = ox + cmd.X1;
    const float yt = oy + cmd.Y1;
    const float yb = yt + cmd.Y2;
    Register(context, {x, yt, cmd.X2, cmd.Y2}, cmd);
    // The same outline at the bottom and, mirrored, at the top; it does not follow X2.
    const auto outline = [x](float y, float sign) {
        // The sign makes both outlines reach inwards: from the bottom edge with 1 to y - 50, from
        // the top edge with -1 to y + 50. Each is 100 wide and 50 deep, so they overlap once Y2
        // falls below 100.
        return std::array<PointF, 10>{PointF{x, y},
                                      {x, y - 50 * sign},
                                      {x + 10, y - 50 * sign},
                                      {x + 10, y - 20 * sign},
                                      {x + 40, y - 20 * sign},
                                      {x + 40, y - 50 * sign},
                                      {x + 50, y - 50 * sign},
                                      {x + 50, y - 25 * sign},
                                      {x + 100, y - 25 * sign},
                                      {x + 100, y}};
    };
    for (const auto& polygon : {outline(yb, 1), outline(yt, -1)}) {
        if (cmd.BColor != 0)
            graphics.FillPolygon(BrushOf(cmd), polygon);
        if (cmd.PColor != 0)
            graphics.DrawPolygon(PenOf(cmd), polygon);
    }
}

void DrawHole(TPaintCmdListContext&, GpGraphics& graphics, TPaintCmd& cmd, float ox, float oy)
{
    const float d = cmd.X2;
    if (cmd.BColor == 0 || d <= 0)
        return;
    const float cx = ox + cmd.X1;
    const float cy = oy + cmd.Y1;
    // X2 is the diameter and Y2 the height that stays open. A Y2 at or above the diameter gives
    // the full circle.
    if (cmd.Y2 >= d) {
        graphics.FillEllipse(BrushOf(cmd), Circle(cx, cy, d / 2));
        return;
    }
    graphics.ResetClip();
    // The clip cuts the circle flat above and below: a diameter of 100 with Y2 of 60 shows just
    // the part from cy - 30 to cy + 30. It is cleared afterwards so that later commands are not
    // cut as well.
    graphics.SetClip({cx - d / 2, cy - cmd.Y2 / 2, d, cmd.Y2});
    graphics.FillEllipse(BrushOf(cmd), Circle(cx, cy, d / 2));
    graphics.ResetClip();
}

void DrawScrew(TPaintCmdListContext&, GpGraphics& graphics, TPaintCmd& cmd, float ox, float oy)
{
    const float cx = ox + cmd.X1;
    const float cy = oy + cmd.Y1;
    const float r = cmd.X2 / 2;
    if (cmd.BColor != 0)
        graphics.FillEllipse(BrushOf(cmd), Circle(cx, cy, r));
    if (cmd.PColor != 0) {
        graphics.DrawEllipse(PenOf(cmd), Circle(cx, cy, r));
        // The cross spans the full diameter, so its ends touch the outline.
        graphics.DrawLine(PenOf(cmd), {cx - r, cy}, {cx + r, cy});
        graphics.DrawLine(PenOf(cmd), {cx, cy - r}, {cx, cy + r});
    }
}

Controls::GpLinearGradientBrush PenGradient(const TPaintCmd& cmd, const RectF& r)
{
    // Runs from 20 percent darker to 20 percent lighter than the pen colour, for a metallic look.
    // A black pen gives 0x010101 at both ends, since 0.8 and 1.2 both round to 1, and so a flat
    // colour.
    return Controls::GpLinearGradientBrush(r, ScaleBrightness(cmd.PenColor, -20),
                                           ScaleBrightness(cmd.PenColor, 20), 45, true);
}

void DrawBnc(
    TPaintCmdListContext& context, GpGraphics& graphics, TPaintCmd& cmd, float ox, float oy)
{
    const float cx = ox + cmd.X1;
    const float cy = oy + cmd.Y1;
    const RectF r = Circle(cx, cy, cmd.X2 / 2);
    Register(context, r, cmd);
    graphics.FillEllipse(BrushOf(cmd), r);
    const auto gradient = PenGradient(cmd, r);
    // The order builds the collar: the disc of 40 covers the gradient disc of 45 and leaves a ring
    // 5 wide, while the bar, 50 each way, sticks out 5 beyond it above and below. Only the outer
    // body follows X2.
    graphics.FillRectangle(gradient, {cx - 5, cy - 50, 10, 100});
    graphics.FillEllipse(gradient, Circle(cx, cy, 45));
    graphics.FillEllipse(BrushOf(cmd), Circle(cx, cy, 40));
    graphics.DrawEllipse(PenOf(cmd), Circle(cx, cy, 10));
}

void DrawRJ45(
    TPaintCmdListContext& context, GpGraphics& graphics, TPaintCmd& cmd, float ox, float oy)
{
    const float cx = ox + cmd.X1;
    const float cy = oy + cmd.Y1;
    // Multiplies the offsets along the facing axis, so one set of points draws the socket and its
    // mirror image.
    const float d = (cmd.OptionsAll & FacingDirection) != 0 ? 1.0f : -1.0f;
    const GpPen contact(0xFFF0E01E, 1.0f);
    const GpPen outline(0xFF000000, 1.0f);
    const GpSolidBrush opening(0xFF404040);
    const GpSolidBrush led(0xFF004000);
    if ((cmd.OptionsAll & FacingVertical) != 0) {
        const RectF body{cx - 65, cy - 80, 130, 160};
        Register(context, body, cmd);
        graphics.FillRectangle(BrushOf(cmd), body);
        graphics.DrawRectangle(outline, body);
        const std::array<PointF, 8> hole = {PointF{cx - 50 * d, cy - 27}, {cx - 35 * d, cy - 27},
                                            {cx - 35 * d, cy - 65},       {cx + 45 * d, cy - 65},
                                            {cx + 45 * d, cy + 65},       {cx - 35 * d, cy + 65},
                                            {cx - 35 * d, cy + 27},       {cx - 50 * d, cy + 27}};
        graphics.FillPolygon(opening, hole);
        // The LEDs lie on the side of the notch. Both values cover 40 to 60 from the centre: cx -
        // 60 to cx - 40 when d is 1, cx + 40 to cx + 60 when it is -1.
        const float ledX = d < 0 ? cx + 40 : cx - 60;
        graphics.FillRectangle(led, {ledX, cy - 75, 20, 40});
        graphics.FillRectangle(led, {ledX, cy + 35, 20, 40});
        if (context.HighQuality) {
            // Gives eight contacts, at -33, -23 and so on up to 37, on the side away from the
            // notch.
            for (float o = -33; o <= 37; o += 10)
                graphics.DrawLine(contact, {cx + 45 * d, cy + o}, {cx + 35 * d, cy + o});
        }
        return;
    }
    const RectF body{cx - 80, cy - 65, 160, 130};
    Register(context, body, cmd);
    graphics.FillRectangle(BrushOf(cmd), body);
    graphics.DrawRectangle(outline, body);
    // The upright shape with x and y swapped, so a change to one set of points or LEDs needs the
    // same change in the other.
    const std::array<PointF, 8> hole = {PointF{cx - 27, cy - 50 * d}, {cx - 27, cy - 35 * d},
                                        {cx - 65, cy - 35 * d},       {cx - 65, cy + 45 * d},
                                        {cx + 65, cy + 45 * d},       {cx + 65, cy - 35 * d},
                                        {cx + 27, cy - 35 * d},       {cx + 27, cy - 50 * d}};
    graphics.FillPolygon(opening, hole);
    const float ledY = d < 0 ? cy + 40 : cy - 60;
    graphics.FillRectangle(led, {cx - 75, ledY, 40, 20});
    graphics.FillRectangle(led, {cx + 35, ledY, 40, 20});
    for (float o = -33; o <= 37; o += 10)
        graphics.DrawLine(contact, {cx + o, cy + 45 * d}, {cx + o, cy + 35 * d});
}

void DrawMadi(
    TPaintCmdListContext& context, GpGraphics& graphics, TPaintCmd& cmd, float ox, float oy)
{
    const float cx = ox + cmd.X1;
    const float cy = oy + cmd.Y1;
    const GpSolidBrush grey(0xFF404040);
    const bool vertical = (cmd.OptionsAll & FacingVertical) != 0;
    // The body has a fixed size and X2, Y2 are not read. Its two openings lie side by side, or one
    // above the other when vertical.
    const RectF body =
        vertical ? RectF{cx - 60.5f, cy - 132, 121, 264} : RectF{cx - 132, cy - 60.5f, 264, 121};
    Register(context, body, cmd);
    graphics.FillRectangle(BrushOf(cmd), body);
    if (vertical) {
        graphics.FillRectangle(grey, {cx - 50, cy - 122, 101, 111});
        graphics.FillRectangle(grey, {cx - 50, cy + 10, 101, 111});
        graphics.FillEllipse(BrushOf(cmd), Circle(cx, cy - 60, 10));
        graphics.FillEllipse(BrushOf(cmd), Circle(cx, cy + 60, 10));
    } else {
        graphics.FillRectangle(grey, {cx - 122, cy - 50, 111, 101});
        graphics.FillRectangle(grey, {cx + 10, cy - 50, 111, 101});
        graphics.FillEllipse(BrushOf(cmd), Circle(cx - 60, cy, 10));
        graphics.FillEllipse(BrushOf(cmd), Circle(cx + 60, cy, 10));
    }
}

void DrawKeyCmd(
    TPaintCmdListContext& context, GpGraphics& graphics, TPaintCmd& cmd, float ox, float oy)
{
    // Without key data nothing is drawn and no action is registered, so the key cannot be clicked
    // either.
    TKeyDrawInfo* info = cmd.GetKeyDrawInfo();
    if (!info)
        return;
    const float cx = ox + cmd.X1;
    const float cy = oy + cmd.Y1;
    const float zoom = context.Painter ? context.Painter->GetZoom() : 1.0f;
    const float screenScale = context.Painter ? context.Painter->GetScreenScale() : 1.0f;
    TKeyDrawOptions options;
    options.Flags = 0x01 | kdoDrawKey;
    if (context.HighQuality)
        options.Flags |= kdoRoundHighlight | kdoBevel;
    // Below this zoom the key's text is left out. Without a painter the zoom counts as 1 and the
    // text is drawn.
    if (zoom >= 0.3f)
        options.Flags |= kdoDrawText;
    // Whether the project's key is authorised is the project's to say; without a project
    // key the red face never shows.
    if ((context.ActiveModes & upeAuthorizedKey) != 0)
        options.Flags |= kdoWhiteFace;
    options.PixelsPerInch = 96;
    // The inverse of the screen scale: a scale of 2 gives 0.5. A scale of 0 or less falls back to
    // 1 and avoids the division.
    options.TextScale = screenScale > 0 ? 1.0f / screenScale : 1.0f;
    // Written into the command's own key data on every pass, so DrawKey follows the present BColor
    // and not a colour set there earlier.
    info->KeyColor = cmd.BColor;
    DrawKey(Round(cx), Round(cy), graphics, *info, options);
    // The size comes from the key data, not from X2 and Y2. Hit area and outline use the exact
    // centre, while the key itself is drawn about the rounded one.
    const RectF r{cx - info->KeyWidth / 2, cy - info->KeyHeight / 2, info->KeyWidth,
                  info->KeyHeight};
    RegisterCtrlActions(context, r, cmd, 0);
    graphics.DrawRectangle(PenOf(cmd), r);
}

void DrawDisplay(
    TPaintCmdListContext& context, GpGraphics& graphics, TPaintCmd& cmd, float ox, float oy)
{
    const float cx = ox + cmd.X1;
    const float cy = oy + cmd.Y1;
    const std::uint32_t style = cmd.GetStyle();
    // Halves are cut to whole units while the size stays full. Style 1 is 275 wide, so its half is
    // 137 and it runs from cx - 137 to cx + 138; with a whole centre the edges stay whole.
    const float halfW = std::trunc(DisplayWidthOf(style) / 2);
    const float halfH = std::trunc(DisplayHeightOf(style) / 2);
    const RectF r{cx - halfW, cy - halfH, DisplayWidthOf(style), DisplayHeightOf(style)};
    RegisterCtrlActions(context, r, cmd, 0);
    graphics.FillRectangle(BrushOf(cmd), r);
}

void DrawSpeaker(TPaintCmdListContext&, GpGraphics& graphics, TPaintCmd& cmd, float ox, float oy)
{
    const float cx = ox + cmd.X1;
    const float cy = oy + cmd.Y1;
    const RectF r{cx - cmd.X2 / 2, cy - cmd.Y2 / 2, cmd.X2, cmd.Y2};
    if (cmd.BColor != 0) {
        graphics.FillEllipse(GpSolidBrush(cmd.BrushColor), r);
        // The hatch needs the two plain colours, which is why this drawer reads BrushColor and
        // PenColor and not the command's brush.
        graphics.FillEllipse(
            Controls::GpHatchBrush(Controls::HatchStyleDiagonalCross, cmd.PenColor, cmd.BrushColor),
            r);
    }
    if (cmd.PColor != 0)
        graphics.DrawEllipse(PenOf(cmd), r);
}

// Null when any link is missing: no source, no hardware info behind it, or no property manager.
Bo_ns::IQXMPropertyManager* SourceValues(const TPaintCmd& cmd)
{
    Bo_ns::IHWInfo* info = cmd.Source ? cmd.Source->AsHWInfo() : nullptr;
    return info ? info->AsPropertyManager() : nullptr;
}

Controls::GpStringAlignment TextAlignmentOf(const TPaintCmd& cmd)
{
    Bo_ns::IQXMPropertyManager* values = SourceValues(cmd);
    if (!values)
        return Controls::GpStringAlignment::Center;
    // Without properties the text is centred, but with properties that leave Facing undefined it
    // counts as 1 and starts at the near edge.
    std::int32_t facing = values->GetPropValue<int>(u"Facing", false);
    if (facing == Bo_ns::VALUE_UNDEFINED)
        facing = 1;
    switch (facing) {
    case 1:
        return Controls::GpStringAlignment::Near;
    case 2:
        return Controls::GpStringAlignment::Far;
    default:
        return Controls::GpStringAlignment::Center;
    }
}

void DrawText(
    TPaintCmdListContext& context, GpGraphics& graphics, TPaintCmd& cmd, float ox, float oy)
{
    if (cmd.Y2 <= 0)
        return;
    // The box is half as high again as the font and the text is centred in it: with Y2 of 20 it is
    // 30 high, and the text's middle lies 15 below Y1.
    const RectF layout{ox + cmd.X1, oy + cmd.Y1, cmd.X2, 1.5f * cmd.Y2};
    const Controls::GpFont font(QStringLiteral("Tahoma"), cmd.Y2, Controls::FontStyleRegular,
                                Controls::GpUnit::Pixel);
    Controls::GpStringFormat format;
    format.Flags = Controls::StringFormatFlagsNoWrap;
    format.LineAlignment = Controls::GpStringAlignment::Center;
    format.Alignment = TextAlignmentOf(cmd);
    Bo_ns::IQXMClass* provider = nullptr;
    // A dynamic_cast of null gives null, so a part without class info takes the same path as no
    // part: the text is shown as it stands, with nothing expanded.
    if (context.Part)
        provider = dynamic_cast<Bo_ns::IQXMClass*>(context.Part->AsHWInfo());
    const Platform::UString text =
        provider ? Hwinfo_ns::ExpandExpressionText(provider, cmd.DefaultText, u"", 0)
                 : cmd.DefaultText;
    graphics.DrawString(QString::fromStdU16String(text), font, layout, format, BrushOf(cmd));
}

void DrawLEDRing(GpGraphics& graphics, std::uint32_t colour, float radius, float cx, float cy)
{
    const GpSolidBrush brush(colour);
    // Pies of 25 degrees every 36 leave gaps of 11 between the segments. The knob must be drawn
    // afterwards: with radius 90 for the ring and 80 for the knob in style 3, it leaves a ring 10
    // wide.
    for (int i = 0; i <= 10; ++i)
        graphics.FillPie(brush, Circle(cx, cy, radius), static_cast<float>(i * 36), 25.0f);
}

void DrawKnob(GpGraphics& graphics, TPaintCmd& cmd, std::uint32_t style, float cx, float cy)
{
    // Indexes the tables without a check and relies on DrawEncoder having limited the style.
    const RectF knob = Circle(cx, cy, EncoderKnobRadii[style]);
    graphics.FillEllipse(BrushOf(cmd), knob);
    graphics.DrawEllipse(PenOf(cmd), knob);
    graphics.DrawEllipse(PenOf(cmd), Circle(cx, cy, EncoderInnerRingRadii[style]));
}

void DrawFader(GpGraphics& graphics, TPaintCmd& cmd, float cx, float cy)
{
    const GpPen& pen = PenOf(cmd);
    // Half of the track's 1126, so the track is centred on cy. The scale marks count from this
    // rounded top and keep their distance to the track.
    const float t = Round(cy - 563);
    for (const float p : FaderScaleLines) {
        graphics.DrawLine(pen, {Round(cx - 130), t + p}, {Round(cx - 30), t + p});
        graphics.DrawLine(pen, {Round(cx + 30), t + p}, {Round(cx + 130), t + p});
    }
    const RectF track{Round(cx - 13), t, 26, 1126};
    graphics.FillRectangle(BrushOf(cmd), track);
    graphics.DrawRectangle(pen, track);
    // Drawn after the track so that it hides the middle part of it, 120 each way from the centre.
    const RectF knob{cx - 55, cy - 120, 110, 240};
    graphics.FillRectangle(BrushOf(cmd), knob);
    graphics.DrawRectangle(pen, knob);
    for (const float g : FaderGripLines)
        graphics.DrawLine(pen, {cx - 55, cy + g}, {cx + 55, cy + g});
    graphics.DrawLine(pen, {cx - 55, cy}, {cx + 55, cy});
    const GpPen black(0xFF000000, 1.0f);
    // The two screws sit at 600 from the centre, beyond the track's ends at 563.
    for (const float v : {cy - 600, cy + 600}) {
        graphics.DrawEllipse(black, Circle(cx, v, 20));
        graphics.DrawLine(black, {cx - 20, v}, {cx + 20, v});
        graphics.DrawLine(black, {cx, v - 20}, {cx, v + 20});
    }
}

void DrawEncoder(
    TPaintCmdListContext& context, GpGraphics& graphics, TPaintCmd& cmd, float ox, float oy)
{
    const std::uint32_t style = cmd.GetStyle();
    // Keeps the table accesses below in range; any other style is neither drawn nor clickable.
    if (style < 1 || style > 6)
        return;
    const float cx = ox + cmd.X1;
    const float cy = oy + cmd.Y1;
    switch (style) {
    case 1:
    case 2:
        if (context.HighQuality) {
            // With y growing downwards the angles run clockwise, from 120 at the lower left over
            // the top to 420 at the lower right, leaving 60 degrees open at the bottom. That makes
            // 21 ticks, and the 11 at multiples of 30 are the long ones.
            for (int degrees = 120; degrees <= 420; degrees += 15) {
                const bool major = degrees % 30 == 0;
                const float r1 = major ? EncoderRingRadii[style] : EncoderMinorOuter[style];
                const float r2 = major ? EncoderMajorInner[style] : EncoderMinorInner[style];
                const float theta = static_cast<float>(degrees * std::numbers::pi / 180.0);
                graphics.DrawLine(PenOf(cmd),
                                  {cx + r1 * std::cos(theta), cy + r1 * std::sin(theta)},
                                  {cx + r2 * std::cos(theta), cy + r2 * std::sin(theta)});
            }
        }
        // Has to follow the ticks: in style 2 they run right to the centre, and the knob of radius
        // 55 covers all but the part out to 85.
        DrawKnob(graphics, cmd, style, cx, cy);
        // Points at 120 degrees, the first tick of the scale, as if turned fully down.
        graphics.DrawLine(PenOf(cmd), {cx, cy},
                          {cx + EncoderKnobRadii[style] * std::cos(EncoderPointerRadians),
                           cy + EncoderKnobRadii[style] * std::sin(EncoderPointerRadians)});
        break;
    case 3:
    case 4:
        if (context.HighQuality)
            DrawLEDRing(graphics, 0xFF808080, EncoderRingRadii[style], cx, cy);
        DrawKnob(graphics, cmd, style, cx, cy);
        break;
    case 5:
        // Returns instead of leaving the switch, so an encoder with an LED number the colour table
        // does not have gets no hit area either.
        if (cmd.GetLEDID() > 9)
            return;
        if (context.HighQuality)
            DrawLEDRing(graphics, EncoderLEDColorOf(cmd.GetLEDID()), EncoderRingRadii[style], cx,
                        cy);
        DrawKnob(graphics, cmd, style, cx, cy);
        break;
    // The check at the top leaves just style 6 for this branch.
    default:
        DrawFader(graphics, cmd, cx, cy);
        break;
    }
    // The hit area is a square from the style's table, 220 wide for style 1, and does not depend
    // on X2 or Y2.
    const float half = EncoderHitHalfSizes[style];
    RegisterCtrlActions(context, {cx - half, cy - half, 2 * half, 2 * half}, cmd, 0);
}

void DrawXLR(TPaintCmdListContext& context,
             GpGraphics& graphics,
             TPaintCmd& cmd,
             float ox,
             float oy,
             bool fourthPin)
{
    const float cx = ox + cmd.X1;
    const float cy = oy + cmd.Y1;
    const RectF r = Circle(cx, cy, cmd.X2 / 2);
    Register(context, r, cmd);
    graphics.FillEllipse(BrushOf(cmd), r);
    // The brush disc of 192 covers the gradient disc of 200 and leaves a rim 8 wide. Both radii
    // are fixed; X2 sets the outer disc alone.
    graphics.FillEllipse(PenGradient(cmd, r), Circle(cx, cy, 200));
    graphics.FillEllipse(BrushOf(cmd), Circle(cx, cy, 192));
    if (fourthPin)
        graphics.DrawEllipse(PenOf(cmd), Circle(cx, cy + 100, 20));
}

void DrawXLR3(
    TPaintCmdListContext& context, GpGraphics& graphics, TPaintCmd& cmd, float ox, float oy)
{
    DrawXLR(context, graphics, cmd, ox, oy, false);
}

/// Looks as the three-pin socket with the hole of its fourth pin.
void DrawXLR4(
    TPaintCmdListContext& context, GpGraphics& graphics, TPaintCmd& cmd, float ox, float oy)
{
    DrawXLR(context, graphics, cmd, ox, oy, true);
}

void DrawConnector(
    TPaintCmdListContext& context, GpGraphics& graphics, TPaintCmd& cmd, float ox, float oy)
{
    const PointF p0{ox + cmd.X1, oy + cmd.Y1};
    const float c = static_cast<float>(context.ConCircleWidth);
    const float r = c / 2;
    const float sensOffset =
        context.Painter ? static_cast<float>(context.Painter->GetConSensOffset()) : 0.0f;
    // At least the circle's radius, so that the band is never narrower than the circle at the
    // lead's end.
    const float e = std::max(sensOffset, r);
    const float length = cmd.X2;
    const float phi = cmd.Y2;
    const float radians = static_cast<float>(phi * std::numbers::pi / 180.0);
    // The angle counts anticlockwise while y grows downwards, hence the minus: 90 degrees gives
    // (0, -1), straight up.
    const PointF dir{std::cos(radians), -std::sin(radians)};
    const PointF p1 = length > 0 ? PointF{p0.X + length * dir.X, p0.Y + length * dir.Y} : p0;
    // One radius beyond the line's end, so the circle touches the line and is not crossed by it. A
    // length of 0 or less puts it right at the start.
    const PointF p2 = r > 0 ? PointF{p1.X + r * dir.X, p1.Y + r * dir.Y} : p1;
    graphics.DrawLine(PenOf(cmd), p0, p1);
    if (r > 0) {
        graphics.FillEllipse(BrushOf(cmd), Circle(p2.X, p2.Y, r));
        graphics.DrawEllipse(PenOf(cmd), Circle(p2.X, p2.Y, r));
    }
    if ((cmd.StateFlags & (StateHighlighted | StateSelected)) != 0) {
        // The band is laid out as if the lead ran to the right and is then turned. With length
        // 100, radius 10 and e of 15 it is 125 long and 30 high; the circle ends at 120 and keeps
        // a margin of 5.
        const RectF band{p0.X, p0.Y - e, length + r + e, 2 * e};
        Rotated(graphics, -phi, p0, [&] {
            graphics.DrawRectangle(GpPen(0xFF000000, 3.0f), band);
            graphics.FillRectangle(GpSolidBrush(0x40FF0000), band);
        });
    }
    if (!CanRegister(context, cmd))
        return;
    // HitTestCellAction reads the point at index 0, the parameter registered below, and finds no
    // hit if it is missing.
    if (cmd.ConnPoints.empty())
        cmd.ConnPoints.emplace_back();
    TUPConnectionPoint& point = cmd.ConnPoints.front();
    point.Angle = -phi;
    point.DrawPoint = p0;
    point.Point = {static_cast<std::int32_t>(std::lround(p0.X)),
                   static_cast<std::int32_t>(std::lround(p0.Y))};
    // The hit test turns the mouse position about this point, so it has to be in the mouse's
    // coordinates and not in drawing units.
    if (context.Transform)
        point.ScreenPoint = context.Transform->Map(p0);
    // Registered flat, without the lead's angle, because the hit test turns the mouse position
    // back instead. Left and top are subtracted after rounding, so the right and bottom edges land
    // on rounded values too.
    const float left = Round(p0.X);
    const float top = Round(p0.Y - e);
    RegisterCmdActions(
        context, {left, top, Round(p0.X + length + r + e) - left, Round(p0.Y + e) - top}, cmd, 0);
}

void DrawToolLine(
    TPaintCmdListContext& context, GpGraphics& graphics, TPaintCmd& cmd, float ox, float oy)
{
    if (cmd.PColor == 0 || context.Scale <= 0)
        return;
    const PointF a{ox + cmd.X1, oy + cmd.Y1};
    // X2 is a length on the screen, and dividing by the scale undoes the zoom: 50 at a scale of
    // 0.5 becomes 100 units, which are drawn as 50 pixels again. Y2 is the angle.
    const float l = Round(cmd.X2 / context.Scale);
    const float radians = static_cast<float>(cmd.Y2 * std::numbers::pi / 180.0);
    graphics.DrawLine(
        PenOf(cmd), a,
        {Round(Round(a.X) + l * std::cos(radians)), Round(Round(a.Y) - l * std::sin(radians))});
}

void DrawToolText(
    TPaintCmdListContext& context, GpGraphics& graphics, TPaintCmd& cmd, float ox, float oy)
{
    if (context.Scale <= 0 || cmd.Y2 <= 0)
        return;
    const PointF a{ox + cmd.X1, oy + cmd.Y1};
    // Divided by the scale so that the text keeps its size on the screen at any zoom; the check
    // above rules out a division by 0.
    const Controls::GpFont font(QStringLiteral("Tahoma"), cmd.Y2 / context.Scale,
                                Controls::FontStyleRegular, Controls::GpUnit::Pixel);
    Controls::GpStringFormat format;
    format.Flags = Controls::StringFormatFlagsNoWrap;
    const QString text = QString::fromStdU16String(cmd.DefaultText);
    RectF box = graphics.MeasureString(text, font, {a.X, a.Y, 0, 0}, format);
    // Moves the box up by its own height, so that the text stands on the anchor: with a.Y at 100
    // and a height of 20 it fills 80 to 100.
    box.Y -= box.Height;
    graphics.FillRectangle(BrushOf(cmd), box);
    graphics.DrawString(text, font, {a.X, a.Y - box.Height, box.Width, box.Height}, format,
                        GpSolidBrush(cmd.PColor));
}

void DrawImage(
    TPaintCmdListContext& context, GpGraphics& graphics, TPaintCmd& cmd, float ox, float oy)
{
    if (!cmd.Source)
        return;
    const RectF r{ox + cmd.X1, oy + cmd.Y1, cmd.X2, cmd.Y2};
    Register(context, r, cmd);
    // The hit area is registered by now, so an element whose image is missing can still be
    // selected. The failure is logged on each pass that draws it.
    const std::int32_t status = cmd.Image ? graphics.DrawImage(*cmd.Image, r) : NoImageStatus;
    if (status != Controls::GpStatusOk)
        Qxminfo_ns::LogMessage(DrawerLogError, u"DrawWMF/Image - failed to draw image! ret(%i)",
                               status);
}

}  // namespace

std::uint32_t ScaleBrightness(std::uint32_t argb, float percent)
{
    // Black is raised to 0x010101 first, as no factor can brighten a 0.
    std::uint32_t rgb = argb & 0x00FFFFFF;
    if (rgb == 0)
        rgb = 0x010101;
    const auto channel = [percent](std::uint32_t value) {
        // For a channel of 128, 20 percent gives 153.6 and so 154, and -20 percent gives 102. A
        // channel of 255 would reach 306 and is held at 255. The alpha byte passes through
        // unchanged.
        const float scaled = std::round(static_cast<float>(value) * (1.0f + percent / 100.0f));
        return static_cast<std::uint32_t>(std::clamp(scaled, 0.0f, 255.0f));
    };
    return (argb & 0xFF000000) | (channel((rgb >> 16) & 0xFF) << 16)
           | (channel((rgb >> 8) & 0xFF) << 8) | channel(rgb & 0xFF);
}

float DisplayWidthOf(std::uint32_t style)
{
    // A style beyond the table gives 0, as does the unused style 0, so a caller gets an empty size
    // and no read past the end. The three lookups below work alike.
    return style < DisplayWidths.size() ? DisplayWidths[style] : 0.0f;
}

float DisplayHeightOf(std::uint32_t style)
{
    return style < DisplayHeights.size() ? DisplayHeights[style] : 0.0f;
}

float EncoderHitHalfSizeOf(std::uint32_t style)
{
    return style < EncoderHitHalfSizes.size() ? EncoderHitHalfSizes[style] : 0.0f;
}

float EncoderRingRadiusOf(std::uint32_t style)
{
    return style < EncoderRingRadii.size() ? EncoderRingRadii[style] : 0.0f;
}

std::uint32_t EncoderLEDColorOf(std::uint32_t ledID)
{
    // The table is in TColor order and needs the conversion: entry 0, 0xFF0000, is blue and entry
    // 1, 0x0000FF, is red. An unknown number gives 0, which is fully transparent.
    return ledID < EncoderLEDColors.size() ? Platform::Ui::ColorToARGB(EncoderLEDColors[ledID])
                                           : 0u;
}

bool IsSilentPaintCmdType(std::uint32_t type)
{
    return type >= 25 && type <= 28;
}

TPaintCmdDrawer PaintCmdDrawerOf(std::uint32_t type)
{
    // A type without a case yields null, so callers must test the result before calling it. A new
    // drawer is reached only through a case here.
    switch (type) {
    case 1:
        return DrawSens;
    case 2:
        return DrawRect;
    case upcLine:
        return DrawLine;
    case 4:
        return DrawElipse;
    case 5:
        return DrawSlot;
    case 6:
        return DrawHole;
    case 7:
        return DrawScrew;
    case 8:
        return DrawBnc;
    case 9:
        return DrawRJ45;
    case 10:
        return DrawMadi;
    case upcKey:
        return DrawKeyCmd;
    case upcDisplay:
        return DrawDisplay;
    case 13:
        return DrawSpeaker;
    case 14:
        return DrawText;
    case upcEncoder:
        return DrawEncoder;
    case 16:
        return DrawXLR3;
    case 17:
        return DrawXLR4;
    case upcConnector:
        return DrawConnector;
    case 19:
        // The one drawer that belongs to the painter class; it has the same signature as the local
        // ones.
        return TQXMUnitPainter::DrawTFT;
    case 20:
        return DrawToolLine;
    case 21:
        return DrawToolText;
    case upcImage:
    case upcMetafile:
        return DrawImage;
    default:
        return nullptr;
    }
}

}  // namespace Qvd_ns
