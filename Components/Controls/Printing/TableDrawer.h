#pragma once

#include <Platform/Text/UString.h>
#include <Platform/Ui/ColorValues.h>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace Controls {

class TCanvas;

/// One column of a table: its width in units and its title; each "_" in the title starts a
/// new header line.
struct TTableColumn
{
    int Width = 0;
    Platform::UString Title;
};

/// Draws one table of text cells onto a canvas in page units: a title, a header of up to five
/// lines per column, rows fetched one by one from the caller, page breaks with a continuation
/// note, and a closing line. The drawer knows nothing of what it prints: the object is handed
/// through to the callbacks.
class TTableDrawer
{
public:
    static constexpr int MaxColumns = 20;
    static constexpr int MaxHeaderLines = 5;

    static constexpr std::int32_t GoOn = 0;
    static constexpr std::int32_t NoMoreRows = 1;
    static constexpr std::int32_t PageFull = 2;
    static constexpr std::int32_t InvalidLayout = 100;
    static constexpr std::int32_t DoesNotFit = 102;

    /// The text of a cell (column −1 and −2: the table's title, first and after a page
    /// break); 1 means no such row, or no title.
    using TCellText = std::function<std::int32_t(void* object,
                                                 std::int32_t row,
                                                 const TTableColumn* columns,
                                                 Platform::UString& text,
                                                 std::int32_t column)>;
    using TNewPage = std::function<void(const Platform::UString& tableName)>;
    using TCellColor = std::function<void(void* object,
                                          std::int32_t row,
                                          const TTableColumn* columns,
                                          Platform::Ui::TColor& color,
                                          std::int32_t column)>;

    TTableDrawer(TCanvas* canvas,
                 double scale,
                 int width,
                 int height,
                 const TTableColumn* columns,
                 int count,
                 Platform::UString name);

    TCellText OnCellText;
    TNewPage OnNewPage;
    TCellColor OnCellColor;

    /// Draws the table for the object with its top left corner at (x, y) in pixels; the last
    /// step's result.
    std::int32_t DrawTable(void* object, int x, int y);

    std::int32_t LayoutColumns();
    std::int32_t DrawTitle(void* object, std::int32_t kind);
    std::int32_t DrawHeader();
    std::int32_t DrawRow(void* object, std::int32_t row);
    std::int32_t NewPage(void* object);
    void DrawClosingLine();

    int GetHeaderDepth() const { return FHeaderDepth; }
    int GetHeaderLineCount(int column) const;
    int GetTableWidth() const { return FTableWidth; }
    /// The current row position in units from the origin.
    int GetPosition() const { return FPosition; }
    int GetRowHeight() const { return FRowHeight; }

private:
    struct TColumnLayout
    {
        int Lines = 0;
        int Left = 0;
        std::array<Platform::UString, MaxHeaderLines> Texts;
    };

    int ToX(double units) const;
    int ToY(double units) const;
    void SetFontHeight();
    bool Exceeds(int units) const;

    Platform::UString FName;
    int FRowHeight = 30;
    int FFontSize = 30;
    int FInsetX = 0;
    int FInsetY = 0;
    int FHeaderDepth = 0;
    int FCount = 0;
    const TTableColumn* FColumns = nullptr;
    double FScale = 0;
    TCanvas* FCanvas = nullptr;
    int FWidth = 0;
    int FHeight = 0;
    int FOriginX = 0;
    int FOriginY = 0;
    std::array<TColumnLayout, MaxColumns> FLayout{};
    int FTableWidth = 0;
    int FPosition = 0;
};

}  // namespace Controls
