/*
 * Describes the parameters of the DSP plug-ins in compiled-in tables and converts between stored
 * values, list positions, default words and display text. FindDSPPlugInfo is the entry point: it
 * yields a plug-in's description, whose parameter rows the other functions take as input. A row
 * tells where a field sits in which word, its range and how its number is shown. For parameters
 * with a values list, the range and default are positions in the list, while the word holds the
 * listed value itself. The tables are constant and live as long as the program, so the pointers
 * and spans handed out stay valid.
 */
#include "DSPParamInfo.h"

#include <Platform/Text/Format.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace Qxmdspinfo_ns {

namespace {

using TValues = std::span<const std::int32_t>;
using TTexts = std::span<const char16_t* const>;

// One row of the table below, in the table's column order; bits as lowest and highest bit.
constexpr TDSPParamInfo Param(const char16_t* name,
                              const char16_t* unit,
                              std::int32_t kind,
                              std::int32_t word,
                              std::int32_t lowBit,
                              std::int32_t highBit,
                              std::int32_t min,
                              std::int32_t max,
                              float scale,
                              float offset,
                              std::int32_t defaultValue,
                              bool shown,
                              const char16_t* format = nullptr,
                              TValues values = {},
                              TTexts texts = {})
{
    TDSPParamInfo info;
    info.Name = name;
    info.Unit = unit;
    info.Format = format;
    info.Kind = kind;
    info.Values = values;
    info.Texts = texts;
    info.Min = min;
    info.Max = max;
    info.Offset = offset;
    info.Scale = scale;
    info.Default = defaultValue;
    info.Word = word;
    info.Shift = lowBit;
    // Both bit numbers are inclusive: bits 20 to 27 give a width of 8.
    info.Width = highBit - lowBit + 1;
    info.Shown = shown;
    return info;
}

constexpr bool Yes = true;
// Marks a parameter that TBaseDSPPlugin::GetParamValueText prints as a bare decimal number,
// without name, unit or text.
constexpr bool No = false;

// The word stores the frequency in hertz, so a field needs room for 20000; the narrowest one using
// this list has 15 bits and holds up to 32767. Inserting an entry would shift the positions used
// as defaults and limits below, for example 33 for 1000 and 46 for 4000.
constexpr std::int32_t Frequencies[] = {
    22,   25,   28,    32,    36,    40,    45,    50,    56,   63,   71,   80,   90,
    100,  112,  125,   140,   160,   180,   200,   224,   250,  280,  315,  355,  400,
    450,  500,  560,   630,   710,   800,   900,   1000,  1120, 1250, 1400, 1600, 1800,
    2000, 2240, 2350,  2500,  2800,  3150,  3550,  4000,  4500, 5000, 5600, 6300, 7100,
    8000, 9000, 10000, 11200, 12500, 14000, 16000, 18000, 20000};
// The rows that reach the end of the list give 61 as their exclusive upper limit, so the size and
// those rows have to change together.
static_assert(std::size(Frequencies) == 61);

constexpr const char16_t* EQTypes[] = {u"Bell", u"Notch", u"Shelving High", u"Shelving Low"};
// These texts carry their own unit, which is why the rows using them leave the unit empty.
constexpr const char16_t* GateAttacks[] = {u"1 ms",  u"2 ms",  u"5 ms",    u"10 ms",
                                           u"20 ms", u"50 ms", u"100  ms", u"200  ms"};
constexpr const char16_t* GateReleases[] = {u"0.01 s", u"0.02 s", u"0.05 s", u"0.1 s",
                                            u"0.2 s",  u"0.5 s",  u"1.0 s",  u"2.0 s"};
constexpr const char16_t* DynamicsReleases[] = {u"0.05 s", u"0.1 s", u"0.2 s", u"0.5 s",
                                                u"1.0 s",  u"2.0 s", u"5.0 s", u"10 s"};
constexpr const char16_t* DynamicsAttacks[] = {u"0.2 ms", u"0.5 ms", u"1.0 ms", u"2.0 ms",
                                               u"5.0 ms", u"10  ms", u"20  ms", u"50  ms"};
// The parameter starts at 2. The first two entries hold the places of 0 and 1, so that value 2
// finds the third text.
constexpr const char16_t* DeesserBandwidths[] = {
    u"wide [-------] narrow", u"wide [-------] narrow", u"wide [+------] narrow",
    u"wide [--+----] narrow", u"wide [----+--] narrow", u"wide [------+] narrow"};
constexpr const char16_t* FilterTypes[] = {u"Lowpass", u"Highpass"};
constexpr const char16_t* PanRoutings[] = {u"L>L R>R", u"L>R R>L",  u"L>L L>R", u"R>L R>R",
                                           u"Mono",    u"Mono-3dB", u"Mono-6dB"};
// Balance is stored as a signed number and its row has the offset 10, so -10 picks the first
// entry, 0 the middle one and 10 the last.
constexpr const char16_t* Balances[] = {u"L 10", u"L 9", u"L 8", u"L 7", u"L 6", u"L 5", u"L 4",
                                        u"L 3",  u"L 2", u"L 1", u"0",   u"1 R", u"2 R", u"3 R",
                                        u"4 R",  u"5 R", u"6 R", u"7 R", u"8 R", u"9 R", u"10 R"};
// Unlike Balance, this row has offset 0 and stores the position itself: 10 is the middle entry.
constexpr const char16_t* FrontRears[] = {u"F 10", u"F 9", u"F 8", u"F 7", u"F 6", u"F 5", u"F 4",
                                          u"F 3",  u"F 2", u"F 1", u"0",   u"1 R", u"2 R", u"3 R",
                                          u"4 R",  u"5 R", u"6 R", u"7 R", u"8 R", u"9 R", u"10 R"};
constexpr const char16_t* AuxTypes[] = {u"PreSwitch", u"PreFader", u"PostFader"};
// The offset 7 of the row puts a stored 0 on "M".
constexpr const char16_t* Directions[] = {u"L 7", u"L 6", u"L 5", u"L 4", u"L 3",
                                          u"L 2", u"L 1", u"M",   u"1 R", u"2 R",
                                          u"3 R", u"4 R", u"5 R", u"6 R", u"7 R"};
constexpr const char16_t* PreEmphases[] = {u"Off", u"50µs", u"75µs"};
constexpr const char16_t* SteelReleases[] = {u"fast3", u"fast2", u"fast1", u"fast",
                                             u"slow",  u"slow1", u"slow2", u"slow3"};
constexpr const char16_t* Timings[] = {u"50µs", u"75µs"};
constexpr const char16_t* DumpAmounts[] = {u"1 (full)", u"1/2 (half)", u"1/3 (third)"};
constexpr const char16_t* OffOn[] = {u"Off", u"On"};
constexpr const char16_t* CleanFeedModes[] = {u"N-1", u"N"};
constexpr const char16_t* DGainModes[] = {u"Stereo", u"Mono-3dB", u"Mono-6dB", u"L>L L>R",
                                          u"R>L R>R"};
constexpr const char16_t* AutomixRatios[] = {u"1.0", u"1.25", u"1.5", u"1.75"};
constexpr const char16_t* AutomixGroups[] = {u"Group A", u"Group B", u"Group C"};

// Gain is held in quarter decibels, so -60 to 60 means -15 to 15 dB, and Quality in tenths of an
// octave. The defaults pack to 0x100503E8: State at bit 28, 10 at bit 15 and 1000 in the low bits.
constexpr TDSPParamInfo EQ[] = {
    Param(u"State", u"", 2, 0, 28, 28, 0, 1, 1, 0, 1, Yes),
    Param(u"Type", u"", 3, 0, 29, 30, 0, 4, 1, 0, 0, Yes, nullptr, {}, EQTypes),
    Param(u"Frequency", u"Hz", 1, 0, 0, 14, 0, 61, 1, 0, 33, Yes, nullptr, Frequencies),
    Param(u"Quality", u"oct", 1, 0, 15, 19, 1, 30, 10, 0, 10, Yes),
    Param(u"Gain", u"dB", 1, 0, 20, 27, -60, 60, 4, 0, 0, Yes),
};
// Positions 3 to 19 allow 32 to 200 Hz; the default 7 is 50 Hz.
constexpr TDSPParamInfo SubSonic[] = {
    Param(u"State", u"", 2, 0, 28, 28, 0, 1, 1, 0, 0, Yes),
    Param(u"Frequency", u"Hz", 1, 0, 0, 15, 3, 20, 1, 0, 7, Yes, nullptr, Frequencies),
};
constexpr TDSPParamInfo Lim[] = {
    Param(u"State", u"", 2, 0, 28, 28, 0, 1, 1, 0, 0, Yes),
    Param(u"Threshold", u"dB", 1, 0, 0, 7, -20, 20, 1, 0, 20, Yes),
    Param(u"Release", u"dB/s", 1, 0, 8, 15, 3, 50, 1, 0, 20, Yes),
};
// Threshold is negative throughout its range. Its default -10 sits in the eight bits as 0xF6, and
// the negative minimum makes GetParm extend the sign on reading.
constexpr TDSPParamInfo NoiseGate[] = {
    Param(u"State", u"", 2, 0, 28, 28, 0, 1, 1, 0, 0, Yes),
    Param(u"Attenuation", u"dB", 1, 0, 22, 26, 0, 30, 1, 0, 0, Yes),
    Param(u"Threshold", u"dB", 1, 0, 0, 7, -50, -10, 1, 0, -10, Yes),
    Param(u"Attack", u"", 1, 0, 16, 18, 0, 8, 1, 0, 0, Yes, nullptr, {}, GateAttacks),
    Param(u"Release", u"", 1, 0, 19, 21, 0, 8, 1, 0, 0, Yes, nullptr, {}, GateReleases),
};
// Ratio is kept in tenths: 25 shows as "2.5:1".
constexpr TDSPParamInfo Compressor[] = {
    Param(u"State", u"", 2, 0, 28, 28, 0, 1, 1, 0, 0, Yes),
    Param(u"Gain", u"dB", 1, 0, 22, 26, 0, 30, 1, 0, 0, Yes),
    Param(u"Threshold", u"dB", 1, 0, 0, 7, -50, 10, 1, 0, 0, Yes),
    Param(u"Ratio", u"", 1, 0, 8, 15, 10, 50, 10, 0, 10, Yes, u"%3.1f:1"),
    Param(u"Release", u"", 1, 0, 16, 18, 0, 8, 1, 0, 0, Yes, nullptr, {}, DynamicsReleases),
    Param(u"Attack", u"", 1, 0, 19, 21, 0, 8, 1, 0, 0, Yes, nullptr, {}, DynamicsAttacks),
};
// Ratio is stored negative here and the scale -10 turns it positive again, so -20 shows as
// "1:2.0". This is also what separates its stored values from those of the Compressor.
constexpr TDSPParamInfo Expander[] = {
    Param(u"State", u"", 2, 0, 28, 28, 0, 1, 1, 0, 0, Yes),
    Param(u"Gain", u"dB", 1, 0, 22, 26, 0, 30, 1, 0, 0, Yes),
    Param(u"Threshold", u"dB", 1, 0, 0, 7, -50, 10, 1, 0, 0, Yes),
    Param(u"Ratio", u"", 1, 0, 8, 15, -50, -10, -10, 0, -10, Yes, u"1:%3.1f"),
    Param(u"Release", u"", 1, 0, 16, 18, 0, 8, 1, 0, 0, Yes, nullptr, {}, DynamicsReleases),
    Param(u"Attack", u"", 1, 0, 19, 21, 0, 8, 1, 0, 0, Yes, nullptr, {}, DynamicsAttacks),
};
constexpr TDSPParamInfo Deesser[] = {
    Param(u"State", u"", 2, 0, 28, 28, 0, 1, 1, 0, 0, Yes),
    Param(u"Ratio", u"", 1, 0, 0, 7, 10, 40, 10, 0, 10, Yes, u"%3.1f:1"),
    Param(u"Sharpness Threshold", u"acum", 1, 0, 8, 15, 10, 18, 10, 0, 10, Yes),
    Param(u"Bandwidth", u"", 1, 0, 16, 23, 2, 6, 10, 0, 2, Yes, nullptr, {}, DeesserBandwidths),
};
// The position range begins at 33, so the lowest frequency is 1000 Hz; the default 46 is 4000 Hz.
constexpr TDSPParamInfo Deesser2[] = {
    Param(u"State", u"", 2, 0, 28, 28, 0, 1, 1, 0, 0, Yes),
    Param(u"Frequency", u"Hz", 1, 0, 0, 15, 33, 61, 1, 0, 46, Yes, nullptr, Frequencies),
    Param(u"Threshold", u"dB", 1, 0, 16, 23, -40, 10, 1, 0, 0, Yes),
};
// Velocity counts tenths, with the default 15 meaning 1.5 dB/s. Freeze is an on/off bit too, but
// at bit 29, so GetDSPOnOffIndex does not take it for the main switch.
constexpr TDSPParamInfo AGC[] = {
    Param(u"State", u"", 2, 0, 28, 28, 0, 1, 1, 0, 0, Yes),
    Param(u"Threshold", u"dB", 1, 0, 0, 7, -60, 0, 1, 0, -20, Yes),
    Param(u"Level", u"dB", 1, 0, 8, 15, -20, 20, 1, 0, 20, Yes),
    Param(u"Gain", u"dB", 1, 0, 16, 21, 0, 30, 1, 0, 20, Yes),
    Param(u"Velocity", u"dB/s", 1, 0, 22, 27, 1, 60, 10, 0, 15, Yes),
    Param(u"Freeze", u"", 2, 0, 29, 29, 0, 1, 1, 0, 0, Yes),
};
constexpr TDSPParamInfo VarFilter[] = {
    Param(u"State", u"", 2, 0, 28, 28, 0, 1, 1, 0, 0, Yes),
    Param(u"Filter Type", u"", 3, 0, 20, 20, 0, 2, 1, 0, 0, Yes, nullptr, {}, FilterTypes),
    Param(u"Frequency", u"Hz", 1, 0, 0, 14, 0, 61, 1, 0, 46, Yes, nullptr, Frequencies),
    Param(u"Order", u"", 1, 0, 16, 19, 1, 10, 1, 0, 1, Yes),
};
// There is no switch at bit 28, so GetDSPOnOffIndex answers -1 for this plug-in.
constexpr TDSPParamInfo PanBal[] = {
    Param(u"LL/LR/RL/RR", u"", 3, 0, 0, 2, 0, 7, 1, 0, 0, Yes, nullptr, {}, PanRoutings),
    Param(u"Balance", u"", 1, 0, 3, 7, -10, 11, 1, 10, 0, Yes, nullptr, {}, Balances),
    Param(u"Divergency", u"", 1, 0, 8, 11, 0, 10, 1, 0, 0, Yes),
    Param(u"LFE Only", u"", 2, 0, 12, 12, 0, 1, 1, 0, 0, Yes),
    Param(u"Front/Rear", u"", 1, 0, 13, 17, 0, 21, 1, 0, 0, Yes, nullptr, {}, FrontRears),
    Param(u"LFE Send", u"dB", 1, 0, 19, 26, 0, 76, 1, -61, 0, Yes),
};
constexpr TDSPParamInfo Gain[] = {
    Param(u"Gain", u"dB", 1, 0, 0, 7, -20, 20, 1, 0, 0, Yes),
    Param(u"Phase", u"", 2, 0, 8, 8, 0, 1, 1, 0, 0, Yes),
    Param(u"Mic. Avail.", u"", 2, 0, 9, 9, 0, 1, 1, 0, 0, No),
    Param(u"48V Phantompower", u"", 2, 0, 10, 10, 0, 1, 1, 0, 0, Yes),
    Param(u"Analog Gain", u"dB", 1, 0, 12, 19, -30, 70, 1, 0, 0, Yes),
};
// The whole word is one set of bits, one per bus. The kind 4 keeps FieldValue from applying the
// range, and the default -1 sets all 32 bits.
constexpr TDSPParamInfo ProgramBus[] = {
    Param(u"Bus  1-32", u"", 4, 0, 0, 31, 0, -1, 1, 0, -1, Yes),
};
constexpr TDSPParamInfo AuxControl[] = {
    Param(u"State", u"", 2, 0, 28, 28, 0, 1, 1, 0, 1, Yes),
    Param(u"Gain", u"dB", 1, 0, 0, 7, -61, 15, 1, 0, 0, Yes),
    Param(u"Type", u"", 3, 0, 8, 9, 0, 3, 1, 0, 2, Yes, nullptr, {}, AuxTypes),
};
// Level is in tenths of a decibel, -80 to 15 dB, and needs the 13-bit signed field. Its format
// drops the decimal and has no place for the unit, so -205 is not shown with its half decibel.
constexpr TDSPParamInfo Sine[] = {
    Param(u"Frequency", u"Hz", 1, 0, 0, 15, 0, 61, 1, 0, 46, Yes, nullptr, Frequencies),
    Param(u"Level", u"dB", 1, 0, 16, 28, -800, 150, 10, 0, 0, Yes, u"%3.0f"),
};
// Width has nine steps per unit, so 0 to 18 shows as 0.0 to 2.0.
constexpr TDSPParamInfo StereoWidth[] = {
    Param(u"Direction", u"", 1, 0, 0, 3, 0, 15, 1, 7, 0, Yes, nullptr, {}, Directions),
    Param(u"Width", u"", 1, 0, 8, 12, 0, 18, 9, 0, 0, Yes),
    Param(u"Exchange", u"", 2, 0, 13, 13, 0, 1, 1, 0, 0, Yes),
    Param(u"LR/MS", u"", 1, 0, 16, 16, 0, 1, 1, 0, 0, Yes),
};
constexpr TDSPParamInfo TLimiter[] = {
    Param(u"State", u"", 2, 0, 28, 28, 0, 1, 1, 0, 0, Yes),
    Param(u"PreEmph", u"", 3, 0, 16, 23, 0, 3, 1, 0, 0, Yes, nullptr, {}, PreEmphases),
    Param(u"Threshold", u"dB", 1, 0, 0, 7, -20, 20, 1, 0, 20, Yes),
    Param(u"Release", u"dB/s", 1, 0, 8, 15, 3, 50, 1, 0, 20, Yes),
};
// Release takes bits 24 to 30 and so covers bit 28, which is the switch in many other tables.
// Seven bits are enough for its maximum of 100.
constexpr TDSPParamInfo StereoEnhancer[] = {
    Param(u"Widening", u"", 1, 0, 0, 7, 0, 100, 1, 0, 0, Yes),
    Param(u"3D Effect", u"", 1, 0, 8, 15, 0, 100, 1, 0, 0, Yes),
    Param(u"3D Mix", u"", 1, 0, 16, 23, 0, 100, 1, 0, 0, Yes),
    Param(u"Release", u"", 1, 0, 24, 30, 0, 100, 1, 0, 0, Yes),
};

// The multi-channel units repeat their six parameters once per word; each word's "Channel"
// defaults to the word's number.
template <std::size_t Words>
constexpr std::array<TDSPParamInfo, 6 * Words> SteelUnitParams()
{
    std::array<TDSPParamInfo, 6 * Words> params{};
    for (std::size_t w = 0; w < Words; ++w) {
        const auto word = static_cast<std::int32_t>(w);
        // Parameter index 6 * w + n is the n-th parameter of word w: index 13 is the Input Gain of
        // word 2. Callers that address parameters by index depend on this order.
        params[6 * w + 0] = Param(u"State", u"", 2, word, 28, 28, 0, 1, 1, 0, 0, Yes);
        // Both gains are in fifths of a decibel, so 100 means 20 dB.
        params[6 * w + 1] = Param(u"Input Gain", u"dB", 1, word, 0, 7, 0, 100, 5, 0, 0, Yes);
        params[6 * w + 2] = Param(u"Output Gain", u"dB", 1, word, 8, 15, -100, 0, 5, 0, 0, Yes);
        params[6 * w + 3] =
            Param(u"Release", u"", 1, word, 16, 18, 0, 8, 1, 0, 0, Yes, nullptr, {}, SteelReleases);
        params[6 * w + 4] = Param(u"Comp", u"dB", 1, word, 20, 23, 0, 15, 1, 0, 0, Yes);
        params[6 * w + 5] = Param(u"Channel", u"", 1, word, 24, 27, 0, 3, 1, 0, word, No);
    }
    return params;
}

// The template argument has to equal the word count in the plug-in's row of PlugInfos. With more
// words described than allotted, SetPlugin would drop the surplus defaults.
constexpr auto SteelUnit3 = SteelUnitParams<3>();
constexpr auto SteelUnit4 = SteelUnitParams<4>();

constexpr TDSPParamInfo SoftClipper[] = {
    Param(u"State", u"", 2, 0, 28, 28, 0, 1, 1, 0, 0, Yes),
    Param(u"Max. Output Level", u"dB", 1, 0, 0, 7, -20, 20, 1, 0, 0, Yes),
};
constexpr TDSPParamInfo AdaptivePreemphasis[] = {
    Param(u"Limiter", u"", 2, 0, 28, 28, 0, 1, 1, 0, 0, Yes),
    Param(u"Timing", u"dB", 1, 0, 0, 7, 0, 2, 1, 0, 0, Yes, nullptr, {}, Timings),
    Param(u"Deemphasis", u"", 2, 0, 8, 15, 0, 1, 1, 0, 0, Yes),
};
// State has the range 1 to 1, so SetParm turns any requested value into 1. Delay is in
// milliseconds and shown in seconds: 5000 becomes 5.0.
constexpr TDSPParamInfo ProfanityDelay[] = {
    Param(u"State", u"", 2, 0, 28, 28, 1, 1, 1, 0, 1, Yes),
    Param(u"Dump Amount", u"", 3, 0, 20, 21, 0, 3, 1, 0, 0, Yes, nullptr, {}, DumpAmounts),
    Param(u"Min. Pitch", u"", 1, 0, 16, 19, 0, 15, 1, 0, 0, Yes),
    Param(u"Delay", u"s", 1, 0, 0, 14, 1000, 30000, 1000, 0, 5000, Yes),
};
// P1, D2 and D1 have a single permitted value each, which keeps those bits at 1, 0 and 0 when
// written through SetParm. The defaults pack to 0x30032032.
constexpr TDSPParamInfo ProfanityDelay2[] = {
    Param(u"P1", u"", 0, 0, 29, 29, 1, 1, 1, 0, 1, Yes),
    Param(u"State", u"", 2, 0, 28, 28, 1, 1, 1, 0, 1, Yes),
    Param(u"Min. Pitch", u"", 1, 0, 24, 27, 0, 15, 1, 0, 0, Yes),
    Param(u"D2", u"", 0, 0, 23, 23, 0, 0, 1, 0, 0, Yes),
    Param(u"Dump Amount", u"s", 1, 0, 12, 22, 0, 1000, 1, 0, 50, Yes),
    Param(u"D1", u"", 0, 0, 11, 11, 0, 0, 1, 0, 0, Yes),
    Param(u"Delay", u"s", 1, 0, 0, 10, 0, 1000, 1, 0, 50, Yes),
};
constexpr TDSPParamInfo Delay1s[] = {
    Param(u"Enabled", u"", 2, 0, 28, 28, 0, 1, 1, 0, 1, Yes),
    Param(u"Delay", u"ms", 1, 0, 0, 27, 0, 1000, 1, 0, 0, Yes),
};
// Same layout as Delay1s; the upper limit of 10000 ms is the one difference.
constexpr TDSPParamInfo Delay10s[] = {
    Param(u"Enabled", u"", 2, 0, 28, 28, 0, 1, 1, 0, 1, Yes),
    Param(u"Delay", u"ms", 1, 0, 0, 27, 0, 10000, 1, 0, 0, Yes),
};
// Src allows just 0, so SetParm clears its eight bits whatever is asked for.
constexpr TDSPParamInfo CFOut[] = {
    Param(u"Gain", u"dB", 1, 0, 0, 7, -30, 10, 1, 0, 0, Yes),
    Param(u"Src", u"", 0, 0, 8, 15, 0, 0, 1, 0, 0, Yes),
    Param(u"Cut", u"", 3, 0, 16, 16, 0, 2, 1, 0, 0, Yes, nullptr, {}, OffOn),
    Param(u"OutSel", u"ms", 3, 0, 17, 17, 0, 2, 1, 0, 0, Yes, nullptr, {}, OffOn),
    Param(u"Mod", u"", 3, 0, 18, 18, 0, 2, 1, 0, 0, Yes, nullptr, {}, CleanFeedModes),
};
// The offset -23 is subtracted for display, which adds 23: a stored threshold of -60 shows as -37
// LU, and a stored level of -23 as 0 LU.
constexpr TDSPParamInfo LoudnessAGC[] = {
    Param(u"State", u"", 2, 0, 28, 28, 0, 1, 1, 0, 0, Yes),
    Param(u"Threshold", u"LU", 1, 0, 0, 7, -83, -23, 1, -23, -60, Yes),
    Param(u"Level", u"LU", 1, 0, 8, 15, -43, -3, 1, -23, -23, Yes),
    Param(u"Gain", u"dB", 1, 0, 16, 21, 0, 30, 1, 0, 20, Yes),
    Param(u"Velocity", u"LU/s", 1, 0, 22, 27, 1, 60, 10, 0, 3, Yes),
    Param(u"Freeze", u"", 2, 0, 29, 29, 0, 1, 1, 0, 0, Yes),
};
// Attenuations are stored as positive tenths and shown negative through the scale -10: 30 reads as
// -3.0 dB and 501 as -50.1 dB.
constexpr TDSPParamInfo Downmix[] = {
    Param(u"TotalMix", u"", 1, 0, 30, 30, 0, 1, 1, 0, 0, Yes),
    Param(u"Surround", u"dB", 1, 0, 22, 29, 0, 251, -10, 0, 30, Yes),
    Param(u"LFE", u"dB", 1, 0, 13, 21, 0, 501, -10, 0, 501, Yes),
    Param(u"Center", u"dB", 1, 0, 6, 12, 0, 121, -10, 0, 30, Yes),
    Param(u"LR", u"dB", 1, 0, 0, 5, 0, 61, -10, 0, 0, Yes),
};
// Ten signed bits reach from -512 to 511, just enough for the range of -500 to 500 tenths.
constexpr TDSPParamInfo DGain[] = {
    Param(u"Phase", u"", 2, 0, 13, 13, 0, 1, 1, 0, 0, Yes),
    Param(u"Mode", u"", 3, 0, 10, 12, 0, 5, 1, 0, 0, Yes, nullptr, {}, DGainModes),
    Param(u"Gain", u"dB", 1, 0, 0, 9, -500, 500, 10, 0, 0, Yes),
};
// Release combines scale and offset: the default 16 gives 16 / 2 + 0.5 = 8.5 dB/s. Hold has a
// scale below one, so each step is 20 ms and the default 13 shows as 260 ms.
constexpr TDSPParamInfo AutomixSum[] = {
    Param(u"Release", u"dB/s", 1, 0, 0, 7, 0, 120, 2, -0.5f, 16, Yes),
    Param(u"Hold", u"", 1, 0, 8, 14, 0, 127, 0.05f, 0, 13, Yes, u"%4.0f ms"),
    Param(u"Ratio", u"", 1, 0, 15, 16, 0, 4, 1, 0, 2, Yes, nullptr, {}, AutomixRatios),
    Param(u"Max. Attenuation", u"dB", 1, 0, 17, 22, 0, 63, 1, 0, 12, Yes),
    Param(u"Att. (Passive)", u"dB", 1, 0, 23, 27, 0, 31, 1, 0, 15, Yes),
    Param(u"Group", u"", 0, 0, 29, 30, 0, 3, 1, 0, 0, No, nullptr, {}, AutomixGroups),
};

// The order decides between entries of one id: the first wins, so the later "Delay" of id
// 22 is never found.
constexpr TDSPPlugInfo PlugInfos[] = {
    {u"EQ", 10, 1, EQ},
    {u"SubSonic", 11, 1, SubSonic},
    {u"Lim", 12, 1, Lim},
    {u"NoiseGate", 13, 1, NoiseGate},
    {u"Compressor", 14, 1, Compressor},
    {u"Expander", 16, 1, Expander},
    {u"Deesser", 17, 1, Deesser},
    {u"Deesser2", 18, 1, Deesser2},
    {u"AGC", 19, 1, AGC},
    {u"VarFilter", 21, 1, VarFilter},
    {u"Pan/Bal", 32, 1, PanBal},
    {u"Gain", 30, 1, Gain},
    {u"Program Bus", 3, 1, ProgramBus},
    {u"Aux Control", 4, 1, AuxControl},
    {u"Sine", 31, 1, Sine},
    {u"Stereo Width Control", 9, 1, StereoWidth},
    {u"T-Limiter", 20, 1, TLimiter},
    {u"Hinz", 39, 0, {}},
    {u"Stereo Enhancer", 33, 1, StereoEnhancer},
    {u"Steel Unit 3", 34, 3, SteelUnit3},
    {u"Steel Unit 4", 35, 4, SteelUnit4},
    {u"90° Filter", 40, 0, {}},
    {u"Soft Clipper", 42, 1, SoftClipper},
    {u"Adaptive Preemphasis", 43, 1, AdaptivePreemphasis},
    {u"Profanity Delay", 44, 1, ProfanityDelay},
    {u"Profanity Delay 2", 66, 1, ProfanityDelay2},
    {u"Delay 1s", 22, 1, Delay1s},
    {u"Delay 10s", 23, 1, Delay10s},
    {u"PinkNoise", 51, 0, {}},
    {u"Delay", 22, 0, {}},
    {u"CF In", 36, 0, {}},
    {u"CF Out", 37, 1, CFOut},
    {u"Loudness AGC", 47, 1, LoudnessAGC},
    {u"Downmix", 58, 1, Downmix},
    {u"DGain", 60, 1, DGain},
    {u"Automix Sum", 61, 1, AutomixSum},
};
// Rows with zero words have no parameters either, so SetPlugin gives such a plug-in an empty
// vector and writes no defaults.
static_assert(std::size(PlugInfos) == 36);

constexpr std::uint64_t LowBits(std::int32_t width)
{
    // 64 bits are needed for the Program Bus field, whose width of 32 would be an undefined shift
    // in a 32-bit type.
    return (std::uint64_t{1} << width) - 1;
}

// Toward zero, held inside the 32-bit range: the values come from files and free callers.
std::int32_t TruncatedValue(double value)
{
    // The limits are tested before the cast, because converting a double outside the integer's
    // range is undefined behaviour.
    if (value >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    // The fraction is dropped: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<std::int32_t>(value);
}

// The shown number of a stored value; never rounded to an integer here.
double ScaledValue(const TDSPParamInfo& param, std::int32_t value)
{
    // A negative scale turns 0 into -0, which would print as "-0.0"; adding 0 makes it +0.
    return static_cast<double>(value) / static_cast<double>(param.Scale)
           - static_cast<double>(param.Offset) + 0.0;
}

// The order of the tests decides the form: values list, text list, ON/OFF, the row's own format,
// whole number, then one decimal. Unit is added in the values-list, whole-number and one-decimal
// forms; an own format receives it but need not use it.
Platform::UString ValueText(const TDSPParamInfo& param, std::int32_t value, bool useValues)
{
    const char16_t* unit = param.Unit ? param.Unit : u"";
    if (!param.Values.empty()) {
        // With useValues the argument is a position, otherwise the listed value itself: 33 with it
        // and 1000 without it both show "1000 Hz". A position outside the list is printed as the
        // number it is.
        const bool listed = useValues && value >= 0 && value <= param.Max - 1
                            && static_cast<std::size_t>(value) < param.Values.size();
        return Platform::Format(u"%d %s", listed ? param.Values[value] : value, unit);
    }
    // Max is exclusive for texts. A value at or above it falls through to the numeric forms.
    if (!param.Texts.empty() && value < param.Max) {
        // The offset is added to find a text, whereas the numeric forms subtract it. A Balance of
        // -3 gives 7, the entry "L 3". The 64-bit sum cannot overflow for extreme values.
        const std::int64_t index =
            std::int64_t{value} + TruncatedValue(static_cast<double>(param.Offset));
        if (index >= 0 && static_cast<std::size_t>(index) < param.Texts.size())
            return param.Texts[static_cast<std::size_t>(index)];
    }
    if (param.Kind == 2)
        return value != 0 ? u"ON" : u"OFF";
    // The scaled value is passed as a double and comes first, so a row's format has to start with
    // a floating-point conversion.
    if (param.Format)
        return Platform::Format(param.Format, ScaledValue(param, value), unit);
    // 1 is exactly representable, so the comparison is reliable; such parameters show without
    // decimals.
    if (param.Scale == 1.0f) {
        const double shifted = static_cast<double>(value) - static_cast<double>(param.Offset);
        return Platform::Format(u"%d %s", TruncatedValue(shifted), unit);
    }
    // An EQ gain stored as -6 is divided by 4 and shows as "-1.5 dB".
    return Platform::Format(u"%3.1f %s", ScaledValue(param, value), unit);
}

}  // namespace

const TDSPPlugInfo* FindDSPPlugInfo(std::int32_t pluginID)
{
    // The first row with the id wins, and an unknown id yields null, which callers have to test
    // for.
    for (const TDSPPlugInfo& info : PlugInfos) {
        if (info.PluginID == pluginID)
            return &info;
    }
    return nullptr;
}

std::span<const std::int32_t> GetDSPFrequencyTable()
{
    return Frequencies;
}

std::int32_t GetDSPOnOffIndex(const TDSPPlugInfo& info)
{
    for (std::size_t index = 0; index < info.Params.size(); ++index) {
        const TDSPParamInfo& param = info.Params[index];
        // The switch is recognised by its place and not its name, so "Enabled" and "Limiter" count
        // as well. In ProfanityDelay2 it is found at index 1, after P1. In the Steel Units, word 0
        // supplies it and the switches of the other words are passed over.
        if (param.Kind == 2 && param.Word == 0 && param.Shift == 28 && param.Width == 1)
            return static_cast<std::int32_t>(index);
    }
    return -1;
}

std::uint32_t GetDSPDefaultParamWord(const TDSPPlugInfo& info, std::int32_t word)
{
    // Fields are merged with OR, which relies on the parameters of one word not overlapping. A
    // word that no parameter names comes out as 0.
    std::uint64_t result = 0;
    for (const TDSPParamInfo& param : info.Params) {
        if (param.Word != word)
            continue;
        std::int32_t value = param.Default;
        // A list default is a position and has to be replaced by the listed value, as SetParm
        // does; the range is not applied here.
        if (!param.Values.empty() && value >= 0
            && static_cast<std::size_t>(value) < param.Values.size())
            value = param.Values[static_cast<std::size_t>(value)];
        // Cutting to the width keeps a negative default out of the neighbouring fields: -10 in
        // eight bits is 0xF6 and not a run of ones up to bit 31.
        const std::uint64_t field =
            static_cast<std::uint64_t>(static_cast<std::int64_t>(value)) & LowBits(param.Width);
        result |= field << param.Shift;
    }
    return static_cast<std::uint32_t>(result);
}

Platform::UString
FormatDSPParamValue(const TDSPParamInfo& param, std::int32_t value, bool withName, bool useValues)
{
    // useValues tells whether a list parameter's value is a position (true) or the stored number
    // (false); passing the wrong one prints a wrong frequency. With the name, the EQ's default
    // reads "Frequency: 1000 Hz".
    Platform::UString text = ValueText(param, value, useValues);
    if (!withName)
        return text;
    return Platform::UString(param.Name) + u": " + text;
}

std::int32_t DSPParamRawToPosition(const TDSPParamInfo& param, std::int32_t value)
{
    if (!param.Values.empty()) {
        std::int32_t position = 0;
        // An entry has to be nearer than this to be chosen; otherwise the position stays 0.
        std::int64_t distance = 48000;
        // The search ends at the parameter's own limit as well as at the list's end: SubSonic
        // stops at position 19, so 5000 Hz maps to 200 Hz. A negative Max is raised to 0 first,
        // since it would turn into a huge unsigned count.
        const std::size_t count =
            std::min(param.Values.size(), static_cast<std::size_t>(std::max(param.Max, 0)));
        for (std::size_t i = 0; i < count; ++i) {
            // Computed in 64 bits, so that the difference cannot overflow for an extreme value.
            const std::int64_t d = std::llabs(std::int64_t{param.Values[i]} - value);
            // The strict comparison keeps the earlier entry on a tie: 106 is 6 away from both 100
            // and 112 and yields position 13, which is 100.
            if (d < distance) {
                distance = d;
                position = static_cast<std::int32_t>(i);
            }
        }
        return position;
    }
    // A text parameter's value is handed back as stored, without the offset that ValueText adds: a
    // Balance of -3 stays -3.
    if (!param.Texts.empty())
        return value;
    if (param.Kind == 3) {
        const double scaled = static_cast<double>(value) / static_cast<double>(param.Scale)
                              + static_cast<double>(param.Offset);
        return TruncatedValue(scaled);
    }
    return value;
}

}  // namespace Qxmdspinfo_ns
