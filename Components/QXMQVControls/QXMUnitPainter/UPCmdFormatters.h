#pragma once

#include <QXMQVData/Io/UnitItemIdent.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Qvd_ns {

/// One formatter: the outline and fill colours (ARGB) that replace a command's own.
struct TUPCmdFormatInfo
{
    TUPCmdFormatInfo() = default;
    TUPCmdFormatInfo(bool inUse, std::uint32_t penColor, std::uint32_t brushColor)
        : PenColor(penColor)
        , BrushColor(brushColor)
        , InUse(inUse)
    {}

    bool SameColors(const TUPCmdFormatInfo& other) const
    {
        return PenColor == other.PenColor && BrushColor == other.BrushColor;
    }

    std::uint32_t PenColor = 0;
    std::uint32_t BrushColor = 0;
    bool InUse = false;
};

using TUPCmdFormatInfos = std::vector<TUPCmdFormatInfo>;

/// The painter's formatter table: slots 0 to 4 belong to the blink, compatible, highlighted,
/// selected and drag-destination states, later slots are custom formatters handed out for
/// colour pairs. Slots are never removed, so an index stays valid for the table's life.
class TUPCmdFormatters
{
public:
    static constexpr std::size_t InitialSlots = 16;
    static constexpr std::int32_t FirstCustomSlot = 5;

    TUPCmdFormatters();

    void Assign(const TUPCmdFormatters& other);
    /// 0 to 4 for the five state bits in order; -2 for any other value, combinations too.
    static std::int32_t IndexOfFlag(std::uint32_t flag);
    /// The colour of the state's slot; a value that is no single state bit changes nothing.
    void SetFlagPenColor(std::uint32_t flag, std::uint32_t color);
    void SetFlagBrushColor(std::uint32_t flag, std::uint32_t color);
    const TUPCmdFormatInfo& GetInfo(std::int32_t index) const;
    std::uint32_t GetPenColor(std::int32_t index) const { return GetInfo(index).PenColor; }
    std::uint32_t GetBrushColor(std::int32_t index) const { return GetInfo(index).BrushColor; }
    std::size_t GetCount() const { return FInfos.size(); }
    /// The custom slot of the colour pair: one that has it already, else the first free one,
    /// else a new slot at the end.
    std::int32_t AddFormatter(std::uint32_t penColor, std::uint32_t brushColor);

private:
    TUPCmdFormatInfos FInfos;
};

/// Which commands a formatter selector picks: those of an element whose interaction kind is
/// in the mask.
struct TUPItemSelector
{
    TUnitItemIdent ItemIdent;
    std::uint32_t TypeMask = 0;
};

/// A selector with the formatter slot it gives the commands it picks.
struct TUPFormatterIS : TUPItemSelector
{
    std::int16_t FormatterIndex = -2;
};

using TUPFormatterISs = std::vector<TUPFormatterIS>;

}  // namespace Qvd_ns
