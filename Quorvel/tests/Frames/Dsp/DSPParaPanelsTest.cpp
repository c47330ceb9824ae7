/*
 * Checks, panel by panel, how the controls translate between what the user sees and the bit fields
 * of the parameter words. The usual path is to open a kind with a word built from shifted fields,
 * read positions and texts, move a control, and compare the whole word again. Comparing the whole
 * word also shows that neighbouring fields were left alone. The last test does this from a table
 * for many pots at once.
 */
#include "DSPParaFixture.h"

#include <Components/Controls/RadioGroup/RadioGroup.h>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTabBar>

namespace {

using Testing::DSPParaFixture;

using DSPParaPanelsTest = DSPParaFixture;

// Level in bits 16..28 as 13-bit tenths, frequency in bits 0..15.
constexpr std::uint32_t SineWord(std::int32_t tenths, std::uint32_t hertz)
{
    // The mask cuts a negative level to its 13 bits before the shift, so the sign does not run
    // into bits 29 to 31. -790 becomes 0x1CEA.
    return ((static_cast<std::uint32_t>(tenths) & 0x1FFF) << 16) | hertz;
}

TEST_F(DSPParaPanelsTest, SineFindsDTMFFrequencies)
{
    Open(31, {SineWord(0, 1209)});
    auto& frequency = Control("SineFreq");
    auto& table = Control<Controls::TRadioGroup>("FreqTable");
    // 1209 Hz is one of the eight DTMF tones, so the dialog opens on that table by itself. Its
    // positions run from 0 to 7: four row tones, then four column tones, which puts 1209 at 4.
    EXPECT_EQ(table.GetItemIndex(), 1);
    EXPECT_EQ(frequency.Max(), 7);
    EXPECT_EQ(frequency.Position(), 4);
    EXPECT_EQ(Text(frequency), QStringLiteral("1209 Hz (Column 1)"));
    // Switching the table changes the pot's range and its texts, not the word. Position 4 now
    // stands for 36 Hz, while the word holds 1209 until the pot is moved.
    table.Button(0)->click();
    EXPECT_EQ(frequency.Max(), 60);
    EXPECT_EQ(Word(0), SineWord(0, 1209)) << "the word changes with the pot only";
    EXPECT_EQ(Text(frequency), QStringLiteral("36 Hz")) << "the position stays";
}

TEST_F(DSPParaPanelsTest, SineDTMFTexts)
{
    Open(31, {SineWord(0, 697)});
    auto& frequency = Control("SineFreq");
    EXPECT_EQ(Text(frequency), QStringLiteral("697 Hz (Row 1)"));
    Move(frequency, 7);
    EXPECT_EQ(Text(frequency), QStringLiteral("1633 Hz (Column 4)"));
    // Position 7 is the last column tone, and its frequency, not the position, goes into the word.
    EXPECT_EQ(Word(0), SineWord(0, 1633));
}

TEST_F(DSPParaPanelsTest, SineLevelIsSignedTenthsInThirteenBits)
{
    // The top three bits lie outside both fields and are set to show that they survive.
    Open(31, {0xE0000000u | SineWord(-805, 1000)});
    auto& level = Control("SineLevel");
    // -805 tenths is -80.5 dB; the pot has whole decibels and drops the fraction toward zero.
    EXPECT_EQ(level.Position(), -80);
    EXPECT_EQ(Text(level), QStringLiteral("-80 dB int"));
    Move(level, -79);
    // -79 dB is -790 tenths, and 8192 - 790 = 7402 = 0x1CEA. Frequency and top bits are as before.
    EXPECT_EQ(Word(0), 0xE0000000u | (0x1CEAu << 16) | 1000u);
}

TEST_F(DSPParaPanelsTest, EqualizerFrequencyTakesTheFirstEntryAtOrAbove)
{
    const struct
    {
        std::uint32_t Hertz;
        // 1010 lies between 1000 at position 33 and 1120 at 34, so it takes 34. 25000 is above the
        // last entry, 20000 at 60, so the search finds nothing and the pot stands at 10. 0 is
        // below the first entry and takes that one.
        int Position;
    } cases[] = {{1010, 34}, {1000, 33}, {22, 0}, {20000, 60}, {25000, 10}, {0, 0}};
    for (const auto& entry : cases) {
        const std::uint32_t word = 0x00008000u | entry.Hertz;
        Open(10, {word});
        EXPECT_EQ(Control("EQFrequency").Position(), entry.Position) << entry.Hertz;
        // Showing a neighbouring entry must not round the word; it keeps 1010 until the pot is
        // moved.
        EXPECT_EQ(Word(0), word) << entry.Hertz;
    }
    Open(10, {0x00008000u | 1010u});
    EXPECT_EQ(Text(Control("EQFrequency")), QStringLiteral("1120 Hz"));
    Move(Control("EQFrequency"), 35);
    // Bit 15 is the lowest bit of the quality field, directly above the frequency.
    EXPECT_EQ(Word(0), 0x00008000u | 1250u) << "bit 15 kept";
}

TEST_F(DSPParaPanelsTest, EqualizerGainQualityAndType)
{
    Open(10, {(8u << 20) | (5u << 15) | (3u << 29)});
    auto& gain = Control("EQGain");
    // Quarter decibels: 8 / 4 = 2.00 dB. The quality 5 below is in tenths of an octave.
    EXPECT_EQ(Text(gain), QStringLiteral("2.00 dB"));
    EXPECT_EQ(Text(Control("EQQuality")), QStringLiteral("0.5 Oct"));
    EXPECT_EQ(Control<QComboBox>("EQType").currentText(), QStringLiteral("Shelving Low"));
    // -1 has to be cut to 0xFF in bits 20 to 27; uncut, its sign bits would set the enable bit 28
    // and change the type above it.
    Move(gain, -1);
    EXPECT_EQ(Word(0), (0xFFu << 20) | (5u << 15) | (3u << 29)) << "eight bits, no spill";
}

TEST_F(DSPParaPanelsTest, DynamicsRatioByKind)
{
    // The ratio is stored in tenths, so 30 reads 3.0:1.
    Open(14, {30u << 8});
    EXPECT_EQ(Text(Control("DynRatio")), QStringLiteral("3.0:1"));
    // Kind 16 stores the ratio negated: -30 is 0xE2 in the byte, yet the pot shows a positive 30
    // and the text turns to 1:3.0. Moving to 40 therefore writes -40, which is 0xD8.
    Open(16, {(static_cast<std::uint32_t>(-30) & 0xFF) << 8});
    auto& ratio = Control("DynRatio");
    EXPECT_EQ(ratio.Position(), 30);
    EXPECT_EQ(Text(ratio), QStringLiteral("1:3.0"));
    Move(ratio, 40);
    EXPECT_EQ(Word(0), (static_cast<std::uint32_t>(-40) & 0xFF) << 8);
}

TEST_F(DSPParaPanelsTest, DynamicsCombosEditTheirFields)
{
    Open(14, {(2u << 19) | (5u << 16)});
    auto& attack = Control<QComboBox>("AttackBox");
    EXPECT_EQ(attack.currentText(), QStringLiteral("mid2"));
    EXPECT_EQ(Control<QComboBox>("ReleaseBox").currentText(), QStringLiteral("mid5"));
    attack.setCurrentIndex(7);
    // QComboBox sends activated only for a user's choice, not for setCurrentIndex, so the test
    // sends it itself.
    emit attack.activated(7);
    // The attack has three bits from bit 19, the release three from bit 16; only the attack goes
    // from 2 to 7.
    EXPECT_EQ(Word(0), (7u << 19) | (5u << 16));
}

TEST_F(DSPParaPanelsTest, ProfanityDelay2DumpFollowsTheDelay)
{
    // Delay 40 tenths, dump 30 tenths.
    Open(66, {40u | (30u << 12)});
    auto& time = Control("PDelay2Time");
    auto& dump = Control("PDelay2Dump");
    EXPECT_EQ(time.Position(), 40);
    EXPECT_EQ(dump.Position(), 30);
    // The dump's upper end is the current delay, not a fixed value.
    EXPECT_EQ(dump.Max(), 40);
    EXPECT_EQ(Text(time), QStringLiteral("4.0 s"));
    // Shortening the delay to 20 pulls the dump down from 30 to 20, and both fields are written
    // with the one move.
    Move(time, 20);
    EXPECT_EQ(Word(0), 20u | (20u << 12));
    EXPECT_EQ(dump.Max(), 20);
    EXPECT_EQ(dump.Position(), 20);
    Move(dump, 35);
    EXPECT_EQ(dump.Position(), 20) << "the dump cannot pass the delay";
    Move(dump, 10);
    EXPECT_EQ(Word(0), 20u | (10u << 12));
}

TEST_F(DSPParaPanelsTest, ProfanityDelayScalesTheDelay)
{
    // The word holds milliseconds while the pot counts seconds: 5000 gives position 5, and moving
    // to 7 writes 7000.
    Open(44, {5000u | (1u << 16) | (2u << 20)});
    auto& time = Control("PDelayTime");
    EXPECT_EQ(time.Min(), 1);
    EXPECT_EQ(time.Max(), 30);
    EXPECT_EQ(time.Position(), 5);
    EXPECT_EQ(Text(time), QStringLiteral("5.0 s"));
    // 5 s in 5 min 20 s is 5 / 320 = 1.5625 %, shown rounded as 1.6 %.
    EXPECT_EQ(Text(Control("PDelayPitch")), QStringLiteral("1.6% (5 min 20 s : 5 s)"));
    auto& dump = Control<Controls::TRadioGroup>("PDelayDump");
    ASSERT_EQ(dump.Count(), 3);
    EXPECT_EQ(dump.ItemText(2), QStringLiteral("1/3 (third)"));
    EXPECT_EQ(dump.GetItemIndex(), 2);
    Move(time, 7);
    EXPECT_EQ(Word(0), 7000u | (1u << 16) | (2u << 20));
}

TEST_F(DSPParaPanelsTest, SteelUnitBandsAndEnable)
{
    // One word per band: the gains 5 to 8 sit in words 0 to 3, and the selected tab decides which
    // word the pots show and write.
    Open(35, {0x05, 0x06, 0x07, 0x08});
    auto& bands = Control<QTabBar>("SuBand");
    ASSERT_EQ(bands.count(), 4);
    EXPECT_EQ(bands.tabText(0), QStringLiteral("Low"));
    EXPECT_EQ(bands.tabText(1), QStringLiteral("Mid"));
    EXPECT_EQ(bands.tabText(2), QStringLiteral("Mid"));
    EXPECT_EQ(bands.tabText(3), QStringLiteral("High"));
    EXPECT_EQ(Control("SUGainPot").Position(), 5);
    bands.setCurrentIndex(2);
    // Changing the tab reloads the pots from word 2, whose gain is 7; at 0.2 dB a step that reads
    // 1.4 dB.
    EXPECT_EQ(Control("SUGainPot").Position(), 7);
    EXPECT_EQ(Text(Control("SUGainPot")), QStringLiteral("1.4 dB"));
    Move(Control("SuCompression"), 9);
    // The compression starts at bit 20 and goes to the selected band's word only, leaving its gain
    // in place.
    EXPECT_EQ(Word(2), 0x07u | (9u << 20));
    Control<QCheckBox>("SuEnabled").click();
    // The enable box is not tied to a band: bit 28 must be set in each word, whichever tab is
    // open.
    for (std::size_t word = 0; word < 4; ++word)
        EXPECT_NE(Word(word) & 0x10000000u, 0u) << word;
    Open(34, {0});
    // The number of bands comes from the kind: one stored word still gives three tabs for kind 34.
    EXPECT_EQ(Control<QTabBar>("SuBand").count(), 3);
}

TEST_F(DSPParaPanelsTest, EnhancerEnableDrivesTheWidening)
{
    Open(33, {0x00000000});
    auto& enabled = Control<QCheckBox>("EnhancerEnabled");
    EXPECT_FALSE(enabled.isChecked());
    enabled.click();
    // The check box has no bit of its own; it is on when the widening is not 0. Switching on
    // writes the smallest widening, 1, and switching off writes 0.
    EXPECT_EQ(Word(0), 1u);
    EXPECT_EQ(Control("EnhancerWidening").Position(), 1);
    Move(Control("EnhancerWidening"), 40);
    EXPECT_EQ(Word(0), 40u);
    enabled.click();
    EXPECT_EQ(Word(0), 0u);
    // The widening of 40 is lost on switching off, and the pot has to follow to 0.
    EXPECT_EQ(Control("EnhancerWidening").Position(), 0);
    Open(33, {0x00000020});
    EXPECT_TRUE(Control<QCheckBox>("EnhancerEnabled").isChecked());
    Move(Control("EnhancerWidening"), 0);
    // The link works the other way too: moving the pot to 0 clears the box.
    EXPECT_FALSE(Control<QCheckBox>("EnhancerEnabled").isChecked());
}

TEST_F(DSPParaPanelsTest, BarTexts)
{
    Open(13, {3u << 19});
    // The marker shows the position within the bar: six dashes before it and eight after it for
    // the value 3.
    EXPECT_EQ(Text(Control("NoiseGateAttack")), QStringLiteral("fast [------+--------] slow"));
    Open(17, {5u << 16});
    EXPECT_EQ(Text(Control("DeesserBandwidth")), QStringLiteral("wide [------+] narrow"));
}

TEST_F(DSPParaPanelsTest, LimiterTimesOnlyForTheTLimiter)
{
    Open(12, {0});
    // Kinds 12 and 20 share the limiter panel, so this part has to be hidden separately for kind
    // 12.
    EXPECT_FALSE(Control<QWidget>("TLimiterTimes").isVisibleTo(Dialog.get()));
    Open(20, {(1u << 16) | (0x3Fu << 18)});
    auto& times = Control<Controls::TRadioGroup>("TLimiterTimes");
    EXPECT_TRUE(times.isVisibleTo(Dialog.get()));
    EXPECT_EQ(times.GetItemIndex(), 1);
    EXPECT_EQ(times.ItemText(1), QString::fromUtf8("50 \u00B5s"));
    times.Button(2)->click();
    // The time takes bits 16 and 17. Going from 1 to 2 must clear the old bit as well as set the
    // new one, and the six ones above must stay.
    EXPECT_EQ(Word(0), (2u << 16) | (0x3Fu << 18));
}

TEST_F(DSPParaPanelsTest, TableDrivenPanelsTakeRangesAndTexts)
{
    Open(47, {0});
    auto& threshold = Control("LDNAGCFreeze");
    EXPECT_EQ(threshold.Min(), -83);
    EXPECT_EQ(threshold.Max(), -23);
    Move(threshold, -83);
    EXPECT_EQ(Text(Control("LDNAGCVelocity")), QStringLiteral("0.1 LU/s"));
    // Three fields in one word: the gain in tenths as ten bits, where -125 is 1024 - 125 = 0x383,
    // the mode from bit 10 and the phase in bit 13.
    Open(60, {(static_cast<std::uint32_t>(-125) & 0x3FF) | (3u << 10) | (1u << 13)});
    auto& gain = Control("DGainPot");
    EXPECT_EQ(gain.Position(), -125);
    EXPECT_EQ(Text(gain), QStringLiteral("-12.5 dB"));
    auto& mode = Control<QComboBox>("DGainMode");
    EXPECT_EQ(mode.count(), 5);
    EXPECT_EQ(mode.currentText(), QStringLiteral("L>L L>R"));
    EXPECT_TRUE(Control<QCheckBox>("DGainPhase").isChecked());
    Open(22, {0x10000000u | 250u});
    EXPECT_EQ(Control("DelayPot").Max(), 1000);
    EXPECT_EQ(Text(Control("DelayPot")), QStringLiteral("250 ms"));
    Move(Control("DelayPot"), 300);
    // The delay fills bits 0 to 27, so bit 28 directly above it has to survive the write.
    EXPECT_EQ(Word(0), 0x10000000u | 300u);
}

TEST_F(DSPParaPanelsTest, EachPotWritesOnlyItsField)
{
    // The words as the bit tables give them, from a word of all ones but the field's bits.
    const struct
    {
        std::uint8_t Kind;
        const char* Pot;
        int Position;
        // The bits that belong to the pot; the test opens with these cleared and the other bits of
        // the word set.
        std::uint32_t Field;
        // The position as it must appear in the field. Negative ones are cut to the field's width:
        // -20 in eight bits is 0xEC, and -500 in ten bits is 1024 - 500 = 0x20C.
        std::uint32_t Bits;
    } cases[] = {
        {33, "Enhancer3DEffect", 48, 0x00FF0000, 48u << 16},
        {33, "Enhancer3DMix", 7, 0x0000FF00, 7u << 8},
        {33, "EnhancerRel", 100, 0x7F000000, 100u << 24},
        {12, "LimiterThreshold", -20, 0x000000FF, 0xECu},
        {20, "LimiterRelease", 50, 0x0000FF00, 50u << 8},
        {10, "EQQuality", 30, 0x000F8000, 30u << 15},
        {14, "DynGain", 30, 0x07C00000, 30u << 22},
        {14, "DynThreshold", -50, 0x000000FF, 0xCEu},
        {19, "AGCVelocity", 60, 0x0FC00000, 60u << 22},
        {19, "AGCFreeze", -40, 0x000000FF, 0xD8u},
        {19, "AGCLevel", -20, 0x0000FF00, 0xECu << 8},
        {19, "AGCGain", 30, 0x003F0000, 30u << 16},
        {47, "LDNAGCLevel", -43, 0x0000FF00, 0xD5u << 8},
        {47, "LDNAGCGainPot", 25, 0x003F0000, 25u << 16},
        {17, "DeesserRatio", 40, 0x000000FF, 40u},
        {17, "DeesserThreshold", 18, 0x0000FF00, 18u << 8},
        {17, "DeesserBandwidth", 4, 0x00FF0000, 4u << 16},
        {18, "Deesser2Threshold", 12, 0x00FF0000, 12u << 16},
        {21, "VarLPHPFilterOrder", 10, 0x000F0000, 10u << 16},
        {13, "NoiseGateAtten", 30, 0x07C00000, 30u << 22},
        {13, "NoiseGateAttack", 7, 0x00380000, 7u << 19},
        {13, "NoiseGateRelease", 5, 0x00070000, 5u << 16},
        {13, "NoiseGateThreshold", -50, 0x000000FF, 0xCEu},
        {23, "DelayPot", 10000, 0x0FFFFFFF, 10000u},
        {42, "ClipperOutputLevel", -20, 0x000000FF, 0xECu},
        {44, "PDelayPitch", 15, 0x000F0000, 15u << 16},
        {66, "PDelay2Pitch", 15, 0x0F000000, 15u << 24},
        {60, "DGainPot", -500, 0x000003FF, 0x20Cu},
    };
    for (const auto& entry : cases) {
        // With ones around an empty field, a write that clears a neighbouring bit shows up in the
        // comparison, and so does a value placed at the wrong shift.
        Open(entry.Kind, {~entry.Field});
        Move(Control(entry.Pot), entry.Position);
        EXPECT_EQ(Word(0), ~entry.Field | entry.Bits) << entry.Pot;
    }
}

}  // namespace
