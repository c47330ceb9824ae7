/*
 * Turns drawing calls into text lines appended to Calls, so a test can compare a painted cell with
 * a list of strings. The colour setters write no line of their own: the current pen, brush and
 * font colours are put into the lines of the calls that use them. Changes of brush style and font
 * style do get a line, at the point where they happen.
 */
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingCellCanvas.h>
#include <Platform/Text/UString.h>
#include <Platform/Ui/PixelImage.h>

#include <cstdio>

namespace Testing {

namespace {

std::string Hex(Platform::Ui::TColor color)
{
    char text[16];
    // Pads to six digits, so 0xFF becomes "0000FF"; a value above 0xFFFFFF would print more digits
    // and not be cut.
    std::snprintf(text, sizeof text, "%06X", color);
    return text;
}

// Keeps the order left, top, right, bottom, with the edges as passed and not as width and height:
// (2, 3, 12, 16) gives "2,3,12,16".
std::string Box(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    return std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(right) + ","
           + std::to_string(bottom);
}

}  // namespace

void TRecordingCellCanvas::Rectangle(std::int32_t left,
                                     std::int32_t top,
                                     std::int32_t right,
                                     std::int32_t bottom)
{
    // Pen and Brush are read at the time of the call, so a colour set later does not alter lines
    // already written.
    Calls.push_back("Rectangle(" + Box(left, top, right, bottom) + ") pen=" + Hex(Pen)
                    + " brush=" + Hex(Brush));
}

void TRecordingCellCanvas::SetBrushStyle(Qxm_ctrls::TCellBrushStyle style)
{
    Calls.push_back(style == Qxm_ctrls::TCellBrushStyle::bsClear ? "BrushStyle(clear)"
                                                                 : "BrushStyle(solid)");
}

void TRecordingCellCanvas::SetFontStyle(Qxm_ctrls::TCellFontStyle style)
{
    switch (style) {
    case Qxm_ctrls::TCellFontStyle::fsBold:
        Calls.push_back("FontStyle(bold)");
        break;
    case Qxm_ctrls::TCellFontStyle::fsItalic:
        Calls.push_back("FontStyle(italic)");
        break;
    // Any style other than bold and italic is written as plain.
    default:
        Calls.push_back("FontStyle(plain)");
        break;
    }
}

void TRecordingCellCanvas::TextRect(const Platform::Ui::TRect& clip,
                                    std::int32_t x,
                                    std::int32_t y,
                                    Platform::UStringView text)
{
    // The text goes in whole and unescaped, even where it would reach beyond the clip rectangle;
    // no clipping is worked out here.
    Calls.push_back("TextRect(" + Box(clip.Left, clip.Top, clip.Right, clip.Bottom) + ") "
                    + std::to_string(x) + "," + std::to_string(y) + " \""
                    + Platform::UStringToUtf8(text) + "\" font=" + Hex(Font));
}

void TRecordingCellCanvas::DrawImage(const Platform::Ui::TImageList& /*images*/,
                                     std::int32_t index,
                                     std::int32_t x,
                                     std::int32_t y)
{
    Calls.push_back("Image(" + std::to_string(index) + ") " + std::to_string(x) + ","
                    + std::to_string(y));
}

// The colour in the line is read at half the width and half the height, rounded down: a 16x13
// image is sampled at (8, 6).
void TRecordingCellCanvas::DrawPixelImage(const Platform::Ui::TPixelImage& image,
                                          std::int32_t x,
                                          std::int32_t y)
{
    // The top left pixel tells one swatch from another.
    Calls.push_back("Pixels(" + std::to_string(image.Width()) + "x" + std::to_string(image.Height())
                    + ") " + std::to_string(x) + "," + std::to_string(y) + " "
                    + Hex(image.GetPixel(image.Width() / 2, image.Height() / 2)));
}

void TRecordingCellCanvas::DrawFlatCheckBox(const Platform::Ui::TRect& rect, bool checked)
{
    Calls.push_back("CheckBox(" + Box(rect.Left, rect.Top, rect.Right, rect.Bottom) + ") "
                    + (checked ? "ticked" : "clear"));
}

}  // namespace Testing
