/*
 * Keeps the table of colour pairs that replace a command's own colours. IndexOfFlag turns a state
 * bit into its place in FormatterFlags, and that place is also the slot, so the flags and the
 * slots filled by the constructor must stay in the same order. Custom pairs go in behind them.
 */
#include "UPCmdFormatters.h"

#include "UPTypes.h"

#include <Platform/Ui/ColorValues.h>

#include <array>

namespace Qvd_ns {

namespace {

constexpr std::array<std::uint32_t, 5> FormatterFlags = {
    upsBlinkOn, upsCompatible, upsHighlighted, upsSelected, upsDragDestination,
};

// Slots grow by this many once the table is full.
constexpr std::size_t GrowBy = 5;

}  // namespace

TUPCmdFormatters::TUPCmdFormatters()
    : FInfos(InitialSlots)
{
    using Platform::Ui::BlendARGB;
    FInfos[0] = {true, 0xff000000, 0xffffffff};
    FInfos[1] = {true, BlendARGB(0xff000000, 0xffffffff, 207),
                 BlendARGB(0xff0080ff, 0xff00c0ff, 127)};
    FInfos[2] = {true, BlendARGB(0xff000000, 0xffffffff, 207),
                 BlendARGB(0xff0080ff, 0xff00c0ff, 7)};
    FInfos[3] = {true, BlendARGB(0xff0000ff, 0xff0080ff, 207),
                 BlendARGB(0xff0000ff, 0xff0080ff, 127)};
    FInfos[4] = {true, BlendARGB(0xffff0000, 0xffffffff, 207),
                 BlendARGB(0xffff80ff, 0xff00c0ff, 127)};
}

void TUPCmdFormatters::Assign(const TUPCmdFormatters& other)
{
    // Indices handed out by the other table now mean the same here; custom indices this table gave
    // out before may show other colours.
    FInfos = other.FInfos;
}

std::int32_t TUPCmdFormatters::IndexOfFlag(std::uint32_t flag)
{
    for (std::size_t i = 0; i < FormatterFlags.size(); ++i) {
        if (FormatterFlags[i] == flag)
            return static_cast<std::int32_t>(i);
    }
    return -2;
}

void TUPCmdFormatters::SetFlagPenColor(std::uint32_t flag, std::uint32_t color)
{
    const std::int32_t index = IndexOfFlag(flag);
    if (index >= 0)
        FInfos[static_cast<std::size_t>(index)].PenColor = color;
}

void TUPCmdFormatters::SetFlagBrushColor(std::uint32_t flag, std::uint32_t color)
{
    const std::int32_t index = IndexOfFlag(flag);
    if (index >= 0)
        FInfos[static_cast<std::size_t>(index)].BrushColor = color;
}

const TUPCmdFormatInfo& TUPCmdFormatters::GetInfo(std::int32_t index) const
{
    // Also serves the -2 of an unknown flag: both colours are 0 and the slot counts as unused.
    static const TUPCmdFormatInfo none;
    if (index < 0 || static_cast<std::size_t>(index) >= FInfos.size())
        return none;
    return FInfos[static_cast<std::size_t>(index)];
}

std::int32_t TUPCmdFormatters::AddFormatter(std::uint32_t penColor, std::uint32_t brushColor)
{
    const TUPCmdFormatInfo wanted(true, penColor, brushColor);
    // The InUse test matters because a free slot holds 0 for both colours and would pass for the
    // pair 0, 0.
    for (std::size_t i = FirstCustomSlot; i < FInfos.size(); ++i) {
        if (FInfos[i].InUse && FInfos[i].SameColors(wanted))
            return static_cast<std::int32_t>(i);
    }
    for (std::size_t i = FirstCustomSlot; i < FInfos.size(); ++i) {
        if (!FInfos[i].InUse) {
            FInfos[i] = wanted;
            return static_cast<std::int32_t>(i);
        }
    }
    // Slots 5 to 15 take eleven pairs, so the twelfth gets index 16. Growth may move the table, so
    // a reference from GetInfo does not outlast it, while an index does.
    if (FInfos.size() == FInfos.capacity())
        FInfos.reserve(FInfos.size() + GrowBy);
    FInfos.push_back(wanted);
    return static_cast<std::int32_t>(FInfos.size() - 1);
}

}  // namespace Qvd_ns
