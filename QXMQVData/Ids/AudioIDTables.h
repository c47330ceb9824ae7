#pragma once

#include <cstdint>

namespace Qvd_ns {

/// The channel formats of audio-id ranges, by number.
struct TAudioFormat
{
    const char16_t* Name;
    /// The number of channels; 0 for the base-address range, whose width is its count.
    std::uint32_t Width;
};

inline constexpr TAudioFormat AudioFormats[4] = {
    {u"Mono", 1}, {u"Stereo", 2}, {u"Surround 5.1", 6}, {u"BaseAddrRange", 0}};

/// The format of a base-address range.
inline constexpr std::uint32_t AudioFormatBaseAddrRange = 3;

/// The width of a range: its count for a base-address range, else the format's channel
/// count. A format outside the table counts as a base-address range.
inline std::uint32_t AudioRangeWidth(std::uint32_t format, std::uint32_t count)
{
    return format < AudioFormatBaseAddrRange ? AudioFormats[format].Width : count;
}

/// The channel names by sub-channel, short and long.
struct TAudioChannelName
{
    const char16_t* Short;
    const char16_t* Long;
};

inline constexpr TAudioChannelName AudioChannelNames[8] = {
    {u"L", u"Left"},         {u"R", u"Right"},          {u"C", u"Center"},
    {u"LFE", u"LFE"},        {u"Ls", u"Left Surround"}, {u"Rs", u"Right Surround"},
    {u"Lc", u"Left center"}, {u"Rc", u"Right center"}};

/// The kinds of providing object: the long name for provider texts, the short one for
/// display texts.
struct TAudioKindName
{
    const char16_t* Long;
    const char16_t* Short;
};

inline constexpr std::uint32_t AudioKindCount = 21;

inline constexpr TAudioKindName AudioKindNames[AudioKindCount] = {
    {u"Unassigned", u""},
    {u"PFL", u"PFL"},
    {u"PgmBus", u"PGM"},
    {u"AuxBus", u"AUX"},
    {u"MonitorBus", u"(obsolete)"},
    {u"RotMonSel", u"(obsolete)"},
    {u"SingleRotMonSel", u"(obsolete)"},
    {u"OutputFct", u"OF"},
    {u"CleanFeed", u"CF"},
    {u"SuperOutputFct", u"SOF"},
    {u"MIDI", u"MIDI"},
    {u"Master Pgm", u"Master Pgm"},
    {u"Master Aux", u"Master Aux"},
    {u"FixedProc", u"FP"},
    {u"GlobalPool", u"(obsolete)"},
    {u"PreFader", u"PreFader"},
    {u"Selector", u"SEL"},
    {u"Talkback Output", u"TALK"},
    {u"SwitchInsert", u"SI"},
    {u"VCAFader", u"VCA"},
    {u"Downmix", u"DMX"}};

/// The kind of an audio channel (port) of an I/O unit, or of the unit itself.
inline constexpr std::uint32_t AudioKindUnitIO = 63;
/// Its name in provider texts; the display texts have none.
inline constexpr char16_t AudioKindUnitIOName[] = u"Unit I/O";

// The kinds the texts and acceptance rules tell apart.
inline constexpr std::uint32_t AudioKindPFL = 1;
inline constexpr std::uint32_t AudioKindPgmBus = 2;
inline constexpr std::uint32_t AudioKindAuxBus = 3;
inline constexpr std::uint32_t AudioKindOutputFct = 7;
inline constexpr std::uint32_t AudioKindCleanFeed = 8;
inline constexpr std::uint32_t AudioKindSuperOutputFct = 9;
inline constexpr std::uint32_t AudioKindMIDI = 10;
inline constexpr std::uint32_t AudioKindMasterPgm = 11;
inline constexpr std::uint32_t AudioKindMasterAux = 12;
inline constexpr std::uint32_t AudioKindFixedProc = 13;
inline constexpr std::uint32_t AudioKindPreFader = 15;
inline constexpr std::uint32_t AudioKindSelector = 16;
inline constexpr std::uint32_t AudioKindTalkbackOutput = 17;
inline constexpr std::uint32_t AudioKindSwitchInsert = 18;
inline constexpr std::uint32_t AudioKindVCAFader = 19;
inline constexpr std::uint32_t AudioKindDownmix = 20;

}  // namespace Qvd_ns
