/*
 * Builds the parameter panels of the DSP dialog, one for each function kind or small group of
 * kinds, and ties the controls to bit fields in the 32-bit words of FWords. A builder stacks its
 * controls by advancing panel.Top, gives them handlers that pack a control's value into the word,
 * and fills panel.Loaders with functions that unpack the word back into the controls. Ranges,
 * units and item lists that depend on the parameter description are read from FParamDesc inside
 * the loaders and text callbacks, not while building. The order of the loaders therefore matters:
 * a loader that sets a range or item list stands ahead of the one that selects a position in it.
 */
#include "DSPParaFrm.h"
#include "DSPPot.h"

#include <Components/Controls/QXMPotCtrl/QXMPotCtrl.h>
#include <Components/Controls/RadioGroup/RadioGroup.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/QtText.h>
#include <QXMDSPData/DSPParamInfo.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QTabBar>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <span>

namespace Quorvel_ns {

using Qxmdspinfo_ns::TDSPParamInfo;
using Qxmpotctrl::TQXMPotCtrl;

namespace {

constexpr int ControlLeft = 8;
constexpr int CheckWidth = 130;
constexpr int CheckHeight = 17;
constexpr int PotStep = 52;
constexpr int ComboLabelWidth = 120;
constexpr int ComboWidth = 150;
constexpr int ComboHeight = 21;
constexpr int RadioWidth = 320;
constexpr int FirstTop = 6;
// The dialog's pots give their value field more room than the plug-in frame's: the bar and
// pitch texts are longer than any table text.
constexpr int DialogKnobX = 138;
constexpr int DialogValueField = 145;
/// Room between the knob's scale and the value field; the field ends 10 pixels before the
/// pot's right edge.
constexpr int KnobGap = 6;
constexpr int ValueFieldRightGap = 10;
/// Where a frequency pot stands when the stored frequency is above the table.
constexpr int LaidOutFrequencyPosition = 10;

// A view, not a copy, so the table stays owned by the DSP info library. FirstFrequencyAtOrAbove
// stops at the first hit and so relies on ascending order.
const std::span<const std::int32_t> FrequencyTable = Qxmdspinfo_ns::GetDSPFrequencyTable();
// The four row tones come first and the four column tones after them; the text of the sine panel's
// frequency pot derives "Row" or "Column" and the number from this order.
constexpr std::array<std::int32_t, 8> DTMFTable = {697, 770, 852, 941, 1209, 1336, 1477, 1633};
/// The last index of the 61 table frequencies.
constexpr int FrequencyMax = 60;
constexpr int DTMFMax = static_cast<int>(DTMFTable.size()) - 1;

// Mask for the bits low to high, both ends included, with 0 <= low <= high <= 31. For low 8 and
// high 15 the width is 8, the bits are 0xFF and the mask is 0xFF00.
constexpr std::uint32_t FieldMask(int low, int high)
{
    const int width = high - low + 1;
    // Shifting a 32-bit one by 32 is undefined, so a field that fills the whole word takes the
    // ready-made mask.
    const std::uint32_t bits = width >= 32 ? ~0u : ((1u << width) - 1u);
    return bits << low;
}

std::uint32_t Field(std::uint32_t word, int low, int high)
{
    return (word & FieldMask(low, high)) >> low;
}

// Reads a field as two's complement of its own width. The 8-bit value 0xEC is 236; its top bit 128
// is set, so the result is 236 - 256 = -20. The arithmetic is done in 64 bits because a 32-bit
// wide field subtracts 2^32.
std::int32_t SignedField(std::uint32_t word, int low, int high)
{
    const int width = high - low + 1;
    const std::int64_t value = Field(word, low, high);
    const std::int64_t sign = std::int64_t{1} << (width - 1);
    return static_cast<std::int32_t>(value & sign ? value - (sign << 1) : value);
}

/// Only the field's bits change; a value wider than the field loses its high bits.
void Store(std::uint32_t& word, int low, int high, std::int64_t value)
{
    const std::uint32_t mask = FieldMask(low, high);
    // The cast wraps a negative value modulo 2^32, and the mask keeps its low bits: -20 stored in
    // bits 0 to 7 becomes 0xEC, which SignedField turns back into -20. Signed and unsigned fields
    // can therefore share this one writer.
    word = (word & ~mask) | ((static_cast<std::uint32_t>(value) << low) & mask);
}

// Cuts toward zero, so 2.9 gives 2 and -2.9 gives -2. The value must fit 32 bits, since converting
// a larger double is undefined.
std::int32_t Truncated(double value)
{
    return static_cast<std::int32_t>(std::trunc(value));
}

/// The bar with the "+" at 1-based position 2 k + 7.
Platform::UString BarText(const char16_t* bar, int step)
{
    Platform::UString text = bar;
    // Zero-based, so step 0 marks index 6, the first dash behind the bracket, and each further
    // step skips one dash.
    const std::size_t index = static_cast<std::size_t>(2 * step + 6);
    // The test for a negative step is needed on its own: step -1 gives index 4, which lies inside
    // the text and would overwrite part of the label.
    if (step >= 0 && index < text.size())
        text[index] = u'+';
    return text;
}

// BarText counts on six characters up to and including the bracket, in both bars. The 15 dashes
// here take steps 0 to 7 (index 6 to 20); the 7 dashes of the wide bar take steps 0 to 3 (index 6
// to 12). A changed label or bar length moves the mark.
constexpr const char16_t* FastBar = u"fast [---------------] slow";
constexpr const char16_t* WideBar = u"wide [-------] narrow";

/// The first table index whose frequency is at or above the stored one; -1 above 20000 Hz.
int FirstFrequencyAtOrAbove(std::uint32_t frequency)
{
    // A frequency between two entries resolves to the higher one, and 0 resolves to index 0.
    // Callers must test for -1 before they use the result as a position.
    const auto it =
        std::find_if(FrequencyTable.begin(), FrequencyTable.end(), [frequency](std::int32_t entry) {
            return static_cast<std::uint32_t>(entry) >= frequency;
        });
    return it == FrequencyTable.end() ? -1 : static_cast<int>(it - FrequencyTable.begin());
}

// Exact match only, unlike FirstFrequencyAtOrAbove. The sine panel needs this to tell which of its
// two tables a stored frequency belongs to.
int IndexOf(std::span<const std::int32_t> table, std::uint32_t value)
{
    const auto it = std::find(table.begin(), table.end(), static_cast<std::int32_t>(value));
    return it == table.end() ? -1 : static_cast<int>(it - table.begin());
}

// Makes a pot position usable as a table index whatever range the pot has at that moment. The sine
// panel's pot switches between 61 and 8 entries, so its position can't be trusted to suit the
// table in use.
int Clamped(int position, int max)
{
    return std::clamp(position, 0, max);
}

/// The parameter text of a description: without the name and without its value table.
Platform::UString ParamText(const TDSPParamInfo& param, std::int32_t value)
{
    return Qxmdspinfo_ns::FormatDSPParamValue(param, value, false, false);
}

/// A wider value field moves the knob left rather than under the field.
void SetValueField(TQXMPotCtrl& pot, int length)
{
    pot.SetValueFieldLength(length);
    // With a pot 340 wide, a scale of 60 and a field of 145, the field starts at 185 and the knob
    // may stand at 185 - 60 - 6 = 119 at most, so it moves left from 138. A short field leaves it
    // at 138.
    const int fieldLeft = pot.width() - length - ValueFieldRightGap;
    pot.SetPotX(std::min(DialogKnobX, fieldLeft - pot.ScalaSize() - KnobGap));
}

// Returns null when there is no description or it has too few parameters, and callers then leave
// the control as it is. The pointer leads into the description's own list, so it is looked up
// again on each use and not kept in a handler.
const TDSPParamInfo* ParamOf(const Qxmdspinfo_ns::TDSPPlugInfo* desc, std::size_t index)
{
    return desc && index < desc->Params.size() ? &desc->Params[index] : nullptr;
}

}  // namespace

// ---- Control helpers ---------------------------------------------------------------------

TQXMPotCtrl* TDSPParaFrm::AddPot(TKindPanel& panel,
                                 const char* name,
                                 const char16_t* caption,
                                 const char16_t* units,
                                 int min,
                                 int max)
{
    // The pot gets its place from panel.Top, which is advanced below, so the order of the Add
    // calls in a builder is the order on screen. No handler is set here: the caller either uses
    // BindPot or assigns its own.
    TQXMPotCtrl* pot = CreateDSPPot(panel.Panel, ControlLeft, panel.Top, caption);
    // The name is more than a label: SuBandChange finds the steel unit's pots by it.
    pot->setObjectName(QString::fromLatin1(name));
    SetValueField(*pot, DialogValueField);
    pot->SetUnits(units);
    pot->SetMin(min);
    pot->SetMax(max);
    panel.Top += PotStep;
    return pot;
}

// Connects a pot to bits low to high of the first word in both directions. Only reading needs
// isSigned, because Store cuts negative and positive values to the field in the same way. The
// loader joins the end of the list, so a loader that sets the pot's range has to be added before
// this call.
void TDSPParaFrm::BindPot(TKindPanel& panel, TPot* pot, int low, int high, bool isSigned)
{
    pot->OnChange = [this, low, high](TQXMPotCtrl* sender) {
        if (CanWrite())
            Store(FWords[0], low, high, sender->Position());
    };
    panel.Loaders.push_back([this, pot, low, high, isSigned](std::uint8_t) {
        pot->SetPosition(isSigned ? SignedField(FWords[0], low, high)
                                  : static_cast<int>(Field(FWords[0], low, high)));
    });
}

// Creates the box without tying it to a bit. Callers connect it themselves, since some boxes stand
// for a whole byte, for several words or for another control's value.
QCheckBox* TDSPParaFrm::AddCheck(TKindPanel& panel, const char* name, const char16_t* caption)
{
    auto* box = new QCheckBox(PlatformQt::ToQString(caption), panel.Panel);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(ControlLeft, panel.Top, CheckWidth, CheckHeight);
    panel.Top += CheckHeight + 5;
    return box;
}

QCheckBox* TDSPParaFrm::AddEnabled(TKindPanel& panel, const char* name, const char16_t* caption)
{
    // Bit 28 of the first word is the on/off bit in the panels that use this helper, and their
    // other fields stay clear of it.
    QCheckBox* box = AddCheck(panel, name, caption);
    // The toggled signal also comes when the loader below calls setChecked, not just on a click,
    // so the handler is entered during a load too and has to ask CanWrite.
    connect(box, &QCheckBox::toggled, this, [this](bool checked) {
        if (CanWrite())
            Store(FWords[0], 28, 28, checked ? 1 : 0);
    });
    panel.Loaders.push_back(
        [this, box](std::uint8_t) { box->setChecked(Field(FWords[0], 28, 28) != 0); });
    return box;
}

QComboBox* TDSPParaFrm::AddCombo(TKindPanel& panel,
                                 const char* name,
                                 const char16_t* label,
                                 std::initializer_list<const char16_t*> items,
                                 int low,
                                 int high)
{
    auto* text = new QLabel(PlatformQt::ToQString(label), panel.Panel);
    text->setGeometry(ControlLeft, panel.Top + 3, ComboLabelWidth, CheckHeight);
    auto* combo = new QComboBox(panel.Panel);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setGeometry(ControlLeft + ComboLabelWidth, panel.Top, ComboWidth, ComboHeight);
    // The index of an item is the number stored in the word, so the order of the items is part of
    // the data format. Reordering them would change the meaning of stored words.
    for (const char16_t* item : items)
        combo->addItem(PlatformQt::ToQString(item));
    panel.Top += ComboHeight + 5;
    // Only a choice of the user writes; a load sets the index without a change event.
    connect(combo, &QComboBox::activated, this, [this, low, high](int index) {
        if (CanWrite())
            Store(FWords[0], low, high, index);
    });
    panel.Loaders.push_back([this, combo, low, high](std::uint8_t) {
        // A stored value beyond the last item leaves the combo without a selection; the word
        // itself is not touched.
        combo->setCurrentIndex(static_cast<int>(Field(FWords[0], low, high)));
    });
    return combo;
}

Controls::TRadioGroup* TDSPParaFrm::AddRadio(TKindPanel& panel,
                                             const char* name,
                                             const char16_t* caption,
                                             std::initializer_list<const char16_t*> items,
                                             int columns)
{
    auto* radio = new Controls::TRadioGroup(panel.Panel);
    radio->setObjectName(QString::fromLatin1(name));
    radio->setTitle(PlatformQt::ToQString(caption));
    // Rounds up: three items in two columns need (3 + 1) / 2 = 2 rows, in three columns (3 + 2) /
    // 3 = 1 row. The number of columns must be at least 1.
    const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    const int height = 24 + rows * 20;
    radio->setGeometry(ControlLeft, panel.Top, RadioWidth, height);
    radio->BeginUpdate();
    for (const char16_t* item : items)
        radio->AddItem(PlatformQt::ToQString(item));
    radio->SetColumns(columns);
    radio->EndUpdate();
    panel.Top += height + 4;
    return radio;
}

// Ties the item index to a field of the first word. It is separate from AddRadio because the sine
// panel's radio group is not stored at all and uses its click for another purpose.
void TDSPParaFrm::BindRadio(TKindPanel& panel, Controls::TRadioGroup* radio, int low, int high)
{
    radio->OnClick = [this, radio, low, high] {
        if (CanWrite())
            Store(FWords[0], low, high, radio->GetItemIndex());
    };
    panel.Loaders.push_back([this, radio, low, high](std::uint8_t) {
        radio->SetItemIndex(static_cast<int>(Field(FWords[0], low, high)));
    });
}

// The pot moves over table indices 0 to 60 while the word holds the frequency in Hz in bits 0 to
// high. Writing looks the index up in the table; loading searches the way back. A stored frequency
// that is not in the table shows as the next higher entry, and the word keeps the exact value
// until the pot is moved.
TQXMPotCtrl*
TDSPParaFrm::AddFrequencyPot(TKindPanel& panel, const char* name, const char16_t* units, int high)
{
    TPot* pot = AddPot(panel, name, u"Frequency", units, 0, FrequencyMax);
    pot->SetPosition(LaidOutFrequencyPosition);
    pot->OnChange = [this, high](TQXMPotCtrl* sender) {
        if (CanWrite(true))
            Store(FWords[0], 0, high,
                  FrequencyTable[static_cast<std::size_t>(
                      Clamped(sender->Position(), FrequencyMax))]);
    };
    pot->OnGetValueStr = [](TQXMPotCtrl* sender, Platform::UString& text) {
        text = Platform::Format(
            u"%d Hz",
            FrequencyTable[static_cast<std::size_t>(Clamped(sender->Position(), FrequencyMax))]);
    };
    panel.Loaders.push_back([this, pot, high](std::uint8_t) {
        pot->SetMax(FrequencyMax);
        // The search gives -1 for a frequency above the table. The pot is then not moved, so its
        // text does not show the stored value.
        const int index = FirstFrequencyAtOrAbove(Field(FWords[0], 0, high));
        if (index >= 0)
            pot->SetPosition(index);
    });
    return pot;
}

// ---- The panels, in the order the loading visits them --------------------------------------

void TDSPParaFrm::CreateKindPanels()
{
    BuildEnhancer();
    BuildSine();
    BuildLimiter();
    BuildEqualizer();
    BuildDynamics();
    BuildAGC();
    BuildLoudnessAGC();
    BuildSubSonic();
    BuildDeesser();
    BuildDeesser2();
    BuildVarFilter();
    BuildNoiseGate();
    BuildDelay();
    BuildSteelUnit();
    BuildAdaptivePreemphasis();
    BuildClipper();
    BuildProfanityDelay();
    BuildProfanityDelay2();
    BuildDGain();
}

void TDSPParaFrm::BuildEnhancer()
{
    // The reference is used only while building. The handlers and loaders capture control pointers
    // and values, not the panel, so they don't depend on where the panel record is kept.
    TKindPanel& panel = AddPanel("EnhancerPanel", {33});
    panel.Top = FirstTop;
    // This function has no on/off bit of its own: it counts as enabled when the widening in bits 0
    // to 7 is not zero. The box and the widening pot show the same field and have to follow each
    // other.
    QCheckBox* enabled = AddCheck(panel, "EnhancerEnabled", u"Enabled");
    TPot* widening = AddPot(panel, "EnhancerWidening", u"Widening", u"%", 0, 100);
    TPot* effect = AddPot(panel, "Enhancer3DEffect", u"3D Effect", u"%", 0, 100);
    TPot* mix = AddPot(panel, "Enhancer3DMix", u"3DMix", u"%", 0, 100);
    TPot* release = AddPot(panel, "EnhancerRel", u"Rel", u"%", 0, 100);
    widening->OnChange = [this, enabled](TQXMPotCtrl* sender) {
        if (!CanWrite())
            return;
        // Stored before the box is switched, because switching it runs the toggled handler. Moving
        // the pot from 0 to 35 stores 35 and checks the box; the handler then stores the pot's 35
        // once more, so nothing is lost.
        Store(FWords[0], 0, 7, sender->Position());
        enabled->setChecked(sender->Position() != 0);
    };
    BindPot(panel, effect, 16, 23, false);
    BindPot(panel, mix, 8, 15, false);
    BindPot(panel, release, 24, 30, false);
    // Placed at the front so that the widening pot already shows the word when the last loader
    // sets the box.
    panel.Loaders.insert(panel.Loaders.begin(), [widening, this](std::uint8_t) {
        widening->SetPosition(static_cast<int>(Field(FWords[0], 0, 7)));
    });
    // The one handler that also runs while loading: the function is on when its widening
    // is; a load finds the box in the state the word gives, so the word stays.
    connect(enabled, &QCheckBox::toggled, this, [this, widening](bool checked) {
        // During a load the value comes from the word, otherwise from the pot. Checking the box
        // with the pot at 0 stores 1, since a stored 0 would mean off again. Unchecking stores 0
        // and moves the pot there, so the earlier widening is not remembered.
        const std::uint32_t stored = Field(FWords[0], 0, 7);
        const int position = FLoading ? static_cast<int>(stored) : widening->Position();
        if (checked)
            Store(FWords[0], 0, 7, position == 0 ? 1 : position);
        else
            Store(FWords[0], 0, 7, 0);
        widening->SetPosition(static_cast<int>(Field(FWords[0], 0, 7)));
    });
    panel.Loaders.push_back(
        [this, enabled](std::uint8_t) { enabled->setChecked(Field(FWords[0], 0, 7) != 0); });
}

void TDSPParaFrm::BuildSine()
{
    TKindPanel& panel = AddPanel("SinePanel2", {31});
    panel.Top = FirstTop;
    TPot* level = AddPot(panel, "SineLevel", u"Level", u"dB int", -80, 15);
    TPot* frequency = AddPot(panel, "SineFreq", u"Frequency", u"", 0, FrequencyMax);
    Controls::TRadioGroup* table =
        AddRadio(panel, "FreqTable", u"Frequency table selection", {u"Terz", u"DTMF"}, 2);
    table->SetItemIndex(0);
    // The pot works in whole dB and the word in tenths: -80 is stored as -800, which fits the
    // signed 13 bits of the field.
    level->OnChange = [this](TQXMPotCtrl* sender) {
        if (CanWrite())
            Store(FWords[0], 16, 28, std::int64_t{sender->Position()} * 10);
    };
    // A stored -125 shows as -12, and the word keeps its -125 until the pot is moved.
    panel.Loaders.push_back([this, level](std::uint8_t) {
        // Tenths of a dB, truncated toward zero.
        level->SetPosition(SignedField(FWords[0], 16, 28) / 10);
    });
    frequency->OnChange = [this, table](TQXMPotCtrl* sender) {
        if (!CanWrite(true))
            return;
        // The word holds the frequency in Hz for both tables, and the radio only decides how a pot
        // position translates. The position is clamped to the table in use, as 40 is a valid index
        // in one and far outside the other.
        const bool terz = table->GetItemIndex() == 0;
        const int position = Clamped(sender->Position(), terz ? FrequencyMax : DTMFMax);
        Store(FWords[0], 0, 15,
              terz ? FrequencyTable[static_cast<std::size_t>(position)]
                   : DTMFTable[static_cast<std::size_t>(position)]);
    };
    frequency->OnGetValueStr = [table](TQXMPotCtrl* sender, Platform::UString& text) {
        if (table->GetItemIndex() == 0) {
            text = Platform::Format(u"%d Hz", FrequencyTable[static_cast<std::size_t>(
                                                  Clamped(sender->Position(), FrequencyMax))]);
            return;
        }
        // Position 5 is 1336 Hz and reads "Column 2": it is not below 4, and 5 % 4 + 1 is 2.
        const int position = Clamped(sender->Position(), DTMFMax);
        text = Platform::Format(u"%d Hz (%s %d)", DTMFTable[static_cast<std::size_t>(position)],
                                position < 4 ? u"Row" : u"Column", position % 4 + 1);
    };
    // Choosing a table changes the pot's range and text but stores nothing by itself. The repaint
    // is needed because the text depends on the radio even when the position stays the same.
    table->OnClick = [table, frequency] {
        frequency->SetMax(table->GetItemIndex() == 0 ? FrequencyMax : DTMFMax);
        frequency->SetMin(0);
        frequency->update();
    };
    // The choice of table is not stored, so it is worked out from the frequency. Both tables are
    // tried, and a value found in both ends up in the second, the frequency table. A value found
    // in neither leaves pot and radio unchanged.
    panel.Loaders.push_back([this, frequency, table](std::uint8_t) {
        const std::uint32_t stored = Field(FWords[0], 0, 15);
        if (const int dtmf = IndexOf(DTMFTable, stored); dtmf >= 0) {
            frequency->SetMax(DTMFMax);
            frequency->SetPosition(dtmf);
            table->SetItemIndex(1);
        }
        if (const int terz = IndexOf(FrequencyTable, stored); terz >= 0) {
            // The maximum goes first, because an index up to 60 does not fit a pot still limited
            // to the 8 DTMF tones.
            frequency->SetMax(FrequencyMax);
            frequency->SetPosition(terz);
            table->SetItemIndex(0);
        }
    });
}

void TDSPParaFrm::BuildLimiter()
{
    TKindPanel& panel = AddPanel("LimiterPanel", {12, 20});
    panel.Top = FirstTop;
    AddEnabled(panel, "LimiterEnabled");
    BindPot(panel, AddPot(panel, "LimiterThreshold", u"Threshold", u"dB int", -20, 20), 0, 7, true);
    BindPot(panel, AddPot(panel, "LimiterRelease", u"Release Time", u"dB/s", 3, 50), 8, 15, false);
    Controls::TRadioGroup* times =
        AddRadio(panel, "TLimiterTimes", u"Additional options", {u"Off", u"50 µs", u"75 µs"}, 3);
    BindRadio(panel, times, 16, 17);
    // The two kinds share the panel, and only kind 20 shows the time options. For kind 12 the
    // radio is still loaded from bits 16 and 17, but hidden it can't be clicked, so those bits
    // stay as they are.
    panel.Loaders.push_back([times](std::uint8_t kind) { times->setVisible(kind == 20); });
}

void TDSPParaFrm::BuildEqualizer()
{
    TKindPanel& panel = AddPanel("EqualizerPanel", {10});
    panel.Top = FirstTop;
    AddEnabled(panel, "EQEnabled");
    // One step is a quarter of a dB, so -60 to 60 stands for -15.00 to 15.00 dB; the signed 8-bit
    // field holds the steps, not dB.
    TPot* gain = AddPot(panel, "EQGain", u"Gain", u"", -60, 60);
    BindPot(panel, gain, 20, 27, true);
    gain->OnGetValueStr = [](TQXMPotCtrl* sender, Platform::UString& text) {
        text = Platform::Format(u"%3.2f dB", sender->Position() * 0.25);
    };
    // Bits 0 to 14 hold values up to 32767, enough for the table's top of 20000 Hz. The field
    // can't be one bit wider, since the quality starts at bit 15.
    AddFrequencyPot(panel, "EQFrequency", u"", 14);
    TPot* quality = AddPot(panel, "EQQuality", u"Quality", u"", 1, 30);
    BindPot(panel, quality, 15, 19, false);
    quality->OnGetValueStr = [](TQXMPotCtrl* sender, Platform::UString& text) {
        text = Platform::Format(u"%3.1f Oct", sender->Position() * 0.1);
    };
    AddCombo(panel, "EQType", u"EQ Type", {u"Bell", u"Notch", u"Shelving High", u"Shelving Low"},
             29, 30);
}

void TDSPParaFrm::BuildDynamics()
{
    TKindPanel& panel = AddPanel("DynPanel", {14, 16});
    panel.Top = FirstTop;
    AddEnabled(panel, "DynEnabled");
    TPot* ratio = AddPot(panel, "DynRatio", u"Ratio", u"", 10, 50);
    // One panel serves two kinds that differ in the sign of the ratio. Position 25 is stored as 25
    // for kind 14 and reads "2.5:1"; for kind 16 it is stored as -25 and reads "1:2.5". The kind
    // is read at each call because the same pot is reused for both.
    ratio->OnChange = [this](TQXMPotCtrl* sender) {
        if (CanWrite())
            Store(FWords[0], 8, 15, ReadKind() == 14 ? sender->Position() : -sender->Position());
    };
    ratio->OnGetValueStr = [this](TQXMPotCtrl* sender, Platform::UString& text) {
        text =
            Platform::Format(ReadKind() == 14 ? u"%3.1f:1" : u"1:%3.1f", sender->Position() * 0.1);
    };
    // Undoes the sign that the handler applies, so the pot gets a positive position for either
    // kind. It uses the kind passed in by the load.
    panel.Loaders.push_back([this, ratio](std::uint8_t kind) {
        const std::int32_t stored = SignedField(FWords[0], 8, 15);
        ratio->SetPosition(kind == 14 ? stored : -stored);
    });
    BindPot(panel, AddPot(panel, "DynGain", u"Gain", u"dB", 0, 30), 22, 26, false);
    BindPot(panel, AddPot(panel, "DynThreshold", u"Threshold", u"dB", -50, 10), 0, 7, true);
    // The list lives until the end of this function, and AddCombo copies the texts into the combo
    // during the call, so both combos can share it. Eight items match the eight values of a 3-bit
    // field, so a stored value can't miss the list.
    const auto steps = {u"fast", u"mid1", u"mid2", u"mid3", u"mid4", u"mid5", u"mid6", u"slow"};
    AddCombo(panel, "AttackBox", u"Attack:", steps, 19, 21);
    AddCombo(panel, "ReleaseBox", u"Relase:", steps, 16, 18);
}

void TDSPParaFrm::BuildAGC()
{
    TKindPanel& panel = AddPanel("AGCPanel2", {19});
    panel.Top = FirstTop;
    AddEnabled(panel, "AGCEnabled");
    // Steps of 0.1 dB/s: the range 3 to 60 reads 0.3 to 6.0 dB/s and fits the 6 bits of the field.
    TPot* velocity = AddPot(panel, "AGCVelocity", u"Velocity", u"", 3, 60);
    BindPot(panel, velocity, 22, 27, false);
    velocity->OnGetValueStr = [](TQXMPotCtrl* sender, Platform::UString& text) {
        text = Platform::Format(u"%3.1f dB/s", sender->Position() * 0.1);
    };
    BindPot(panel, AddPot(panel, "AGCFreeze", u"Threshold", u"dB", -40, -20), 0, 7, true);
    BindPot(panel, AddPot(panel, "AGCLevel", u"Level", u"dB", -20, 20), 8, 15, true);
    BindPot(panel, AddPot(panel, "AGCGain", u"Gain", u"dB", 0, 30), 16, 21, false);
}

void TDSPParaFrm::BuildLoudnessAGC()
{
    TKindPanel& panel = AddPanel("LDNAGCPanel", {47});
    panel.Top = FirstTop;
    AddEnabled(panel, "LDNAGCEnabled");
    // One pot of the panel: its names, the index of its parameter in the description and its bits
    // in the word. ParamText chooses between the text built from the description and the pot's own
    // text.
    struct TRow
    {
        const char* Name;
        const char16_t* Caption;
        std::size_t Param;
        int Low;
        int High;
        bool Signed;
        bool ParamText;
    };
    constexpr TRow rows[] = {
        {"LDNAGCFreeze", u"Threshold", 1, 0, 7, true, true},
        {"LDNAGCLevel", u"Level", 2, 8, 15, true, true},
        {"LDNAGCGainPot", u"Gain", 3, 16, 21, false, false},
        {"LDNAGCVelocity", u"Velocity", 4, 22, 27, false, true},
    };
    for (const TRow& row : rows) {
        TPot* pot = AddPot(panel, row.Name, row.Caption, u"", 0, 0);
        // Copied so that the handlers capture a plain number; the rows are gone once the builder
        // returns.
        const std::size_t index = row.Param;
        // The pots are created with the empty range 0 to 0 and get their real one here. This
        // loader must be added before BindPot adds its own, or the position would be set against
        // the range of the previous load.
        panel.Loaders.push_back([this, pot, index](std::uint8_t) {
            if (const TDSPParamInfo* param = ParamOf(FParamDesc, index)) {
                pot->SetMin(param->Min);
                pot->SetMax(param->Max);
                pot->SetUnits(param->Unit);
            }
        });
        BindPot(panel, pot, row.Low, row.High, row.Signed);
        if (row.ParamText)
            pot->OnGetValueStr = [this, index](TQXMPotCtrl* sender, Platform::UString& text) {
                if (const TDSPParamInfo* param = ParamOf(FParamDesc, index))
                    text = ParamText(*param, sender->Position());
            };
    }
}

void TDSPParaFrm::BuildSubSonic()
{
    TKindPanel& panel = AddPanel("SubSonicPanel2", {11});
    panel.Top = FirstTop;
    AddEnabled(panel, "SubSonicEnabled");
    AddFrequencyPot(panel, "SubSonicFreq", u"", 15);
}

void TDSPParaFrm::BuildDeesser()
{
    TKindPanel& panel = AddPanel("DeesserPanel", {17});
    panel.Top = FirstTop;
    AddEnabled(panel, "DeesserEnabled");
    TPot* ratio = AddPot(panel, "DeesserRatio", u"Ratio", u"", 10, 40);
    BindPot(panel, ratio, 0, 7, true);
    ratio->OnGetValueStr = [](TQXMPotCtrl* sender, Platform::UString& text) {
        text = Platform::Format(u"%3.1f:1", sender->Position() * 0.1);
    };
    TPot* threshold = AddPot(panel, "DeesserThreshold", u"Sharpness Threshold", u"acum", 10, 18);
    BindPot(panel, threshold, 8, 15, false);
    threshold->OnGetValueStr = [](TQXMPotCtrl* sender, Platform::UString& text) {
        text = Platform::Format(u"%3.1f acum", sender->Position() * 0.1);
    };
    // The stored widths 2 to 5 become the bar steps 0 to 3, so 2 marks the first dash at "wide"
    // and 5 the last one at "narrow".
    TPot* bandwidth = AddPot(panel, "DeesserBandwidth", u"Bandwidth", u"", 2, 5);
    BindPot(panel, bandwidth, 16, 23, false);
    bandwidth->OnGetValueStr = [](TQXMPotCtrl* sender, Platform::UString& text) {
        text = BarText(WideBar, sender->Position() - 2);
    };
}

void TDSPParaFrm::BuildDeesser2()
{
    TKindPanel& panel = AddPanel("Deesser2Panel", {18});
    panel.Top = FirstTop;
    AddEnabled(panel, "Deesser2Enabled");
    // The frequency takes the full 16 bits here, so the threshold begins at bit 16.
    AddFrequencyPot(panel, "Deesser2Frequency", u"Hz", 15);
    BindPot(panel, AddPot(panel, "Deesser2Threshold", u"Threshold", u"dB", 10, 18), 16, 23, true);
}

void TDSPParaFrm::BuildVarFilter()
{
    TKindPanel& panel = AddPanel("VarLPHPPanel", {21});
    panel.Top = FirstTop;
    AddEnabled(panel, "VarLPHPEnabled");
    // The field ends at bit 14 and the order starts at 16. Bit 15 belongs to no control of this
    // panel, and Store leaves it as it was.
    AddFrequencyPot(panel, "VarLPHPFrequency", u"", 14);
    BindPot(panel, AddPot(panel, "VarLPHPFilterOrder", u"Filter Order", u"", 1, 10), 16, 19, false);
    AddCombo(panel, "VarLPHPType", u"Filter Type", {u"Low Pass", u"High Pass"}, 20, 20);
}

void TDSPParaFrm::BuildNoiseGate()
{
    TKindPanel& panel = AddPanel("NoiseGatePanel2", {13});
    panel.Top = FirstTop;
    AddEnabled(panel, "NoiseGateEnabled");
    BindPot(panel, AddPot(panel, "NoiseGateAtten", u"Attenuation", u"dB", 0, 30), 22, 26, false);
    // Captures nothing, so one function serves both pots. Position 3 puts the mark at index 2 * 3
    // + 6 = 12.
    const auto fastBar = [](TQXMPotCtrl* sender, Platform::UString& text) {
        text = BarText(FastBar, sender->Position());
    };
    TPot* attack = AddPot(panel, "NoiseGateAttack", u"Attack", u"", 0, 7);
    BindPot(panel, attack, 19, 21, false);
    attack->OnGetValueStr = fastBar;
    TPot* release = AddPot(panel, "NoiseGateRelease", u"Release", u"", 0, 7);
    BindPot(panel, release, 16, 18, false);
    release->OnGetValueStr = fastBar;
    BindPot(panel, AddPot(panel, "NoiseGateThreshold", u"Threshold", u"dB", -50, -10), 0, 7, true);
}

void TDSPParaFrm::BuildDelay()
{
    TKindPanel& panel = AddPanel("DelayPanel", {22, 23});
    panel.Top = FirstTop;
    AddEnabled(panel, "DelayOnOff");
    TPot* delay = AddPot(panel, "DelayPot", u"Delay time", u"", 0, 0);
    // Kept in a variable because the loader takes the handler off the pot and needs a copy to put
    // back.
    const auto write = [this](TQXMPotCtrl* sender) {
        if (CanWrite())
            Store(FWords[0], 0, 27, sender->Position());
    };
    delay->OnChange = write;
    panel.Loaders.push_back([this, delay, write](std::uint8_t) {
        // The handler is off while range and position change, so nothing these setters trigger can
        // store a half-loaded position in the word.
        delay->OnChange = nullptr;
        if (const TDSPParamInfo* param = ParamOf(FParamDesc, 1)) {
            delay->SetMin(param->Min);
            delay->SetMax(param->Max);
            delay->SetUnits(param->Unit);
        }
        delay->SetPosition(static_cast<int>(Field(FWords[0], 0, 27)));
        delay->OnChange = write;
    });
}

void TDSPParaFrm::BuildSteelUnit()
{
    TKindPanel& panel = AddPanel("SUPanel", {34, 35});
    // Kept for SuBandChange, which looks up the tab bar and the pots inside this panel. It has to
    // be set before a tab signal can arrive.
    FSteelPanel = panel.Panel;
    panel.Top = FirstTop;
    // Each band has a word of its own with the same layout: input gain in bits 0 to 7, output gain
    // in 8 to 15, release in 16 to 18, compression in 20 to 23 and the on/off bit 28. There is one
    // set of pots, and the selected tab decides which word it shows and changes.
    QCheckBox* enabled = AddCheck(panel, "SuEnabled", u"Enabled");
    auto* bands = new QTabBar(panel.Panel);
    bands->setObjectName(QStringLiteral("SuBand"));
    bands->setGeometry(ControlLeft, panel.Top, RadioWidth, 22);
    bands->setDrawBase(false);
    panel.Top += 26;
    TPot* gain = AddPot(panel, "SUGainPot", u"Input Gain", u"dB", 0, 100);
    TPot* mix = AddPot(panel, "SUMixPot", u"Output Gain", u"dB", -100, 100);
    TPot* compression = AddPot(panel, "SuCompression", u"Compression", u"dB", 0, 15);
    TPot* release = AddPot(panel, "SURelease", u"Release", u"", 0, 7);
    // One step is 0.2 dB, so an input gain of 100 reads 20.0 dB and the output gain spans -20.0 to
    // 20.0 dB.
    const auto decibels = [](TQXMPotCtrl* sender, Platform::UString& text) {
        text = Platform::Format(u"%3.1f dB", sender->Position() * 0.2);
    };
    gain->OnGetValueStr = decibels;
    mix->OnGetValueStr = decibels;
    release->OnGetValueStr = [](TQXMPotCtrl* sender, Platform::UString& text) {
        text = BarText(FastBar, sender->Position());
    };
    // Evaluated at each change, so a pot writes to the band selected at that moment. An empty tab
    // bar reports index -1, which the clamp turns into word 0.
    const auto band = [bands] { return std::clamp(bands->currentIndex(), 0, WordCount - 1); };
    const struct
    {
        TPot* Pot;
        int Low;
        int High;
    } fields[] = {{gain, 0, 7}, {mix, 8, 15}, {compression, 20, 23}, {release, 16, 18}};
    for (const auto& field : fields) {
        // Copied for the handler's capture, because the table of fields ends with this function
        // while the handler lives on with the pot.
        const int low = field.Low;
        const int high = field.High;
        field.Pot->OnChange = [this, band, low, high](TQXMPotCtrl* sender) {
            if (CanWrite())
                Store(FWords[static_cast<std::size_t>(band())], low, high, sender->Position());
        };
    }
    connect(bands, &QTabBar::currentChanged, this, [this] { SuBandChange(); });
    connect(enabled, &QCheckBox::toggled, this, [this](bool checked) {
        if (!CanWrite())
            return;
        // The function is switched as a whole, so the bit goes into all four band words, also for
        // the kind that shows three tabs. Loading reads it back from word 0 alone.
        for (std::size_t word = 0; word < 4; ++word)
            Store(FWords[word], 28, 28, checked ? 1 : 0);
    });
    // Rebuilds the tabs for the kind: 34 gets Low, Mid, High on words 0 to 2, and 35 gets Low,
    // Mid, Mid, High on words 0 to 3. Removing and adding tabs sends currentChanged, so
    // SuBandChange can run several times in between; it only reads the words.
    panel.Loaders.push_back([this, bands, enabled](std::uint8_t kind) {
        while (bands->count() > 0)
            bands->removeTab(0);
        bands->addTab(QStringLiteral("Low"));
        if (kind == 35)
            bands->addTab(QStringLiteral("Mid"));
        bands->addTab(QStringLiteral("Mid"));
        bands->addTab(QStringLiteral("High"));
        bands->setCurrentIndex(0);
        // Called directly because setCurrentIndex sends no signal when tab 0 is already the
        // current one, and the pots would keep the values of the earlier load.
        SuBandChange();
        enabled->setChecked(Field(FWords[0], 28, 28) != 0);
    });
}

// Shows the word of the selected band in the four pots. It finds tab bar and pots by object name
// and uses the results unchecked, so the names here must match those in BuildSteelUnit, and the
// bit ranges must match its table of fields.
void TDSPParaFrm::SuBandChange()
{
    auto* bands = FSteelPanel->findChild<QTabBar*>(QStringLiteral("SuBand"));
    const auto pot = [this](const char* name) {
        return FSteelPanel->findChild<TQXMPotCtrl*>(QString::fromLatin1(name));
    };
    const std::uint32_t word =
        FWords[static_cast<std::size_t>(std::clamp(bands->currentIndex(), 0, WordCount - 1))];
    // Moving a pot by code sends no change, so no word is written here.
    pot("SuCompression")->SetPosition(static_cast<int>(Field(word, 20, 23)));
    pot("SUMixPot")->SetPosition(SignedField(word, 8, 15));
    pot("SUGainPot")->SetPosition(SignedField(word, 0, 7));
    pot("SURelease")->SetPosition(static_cast<int>(Field(word, 16, 18)));
}

void TDSPParaFrm::BuildAdaptivePreemphasis()
{
    TKindPanel& panel = AddPanel("AdaPrePanel", {43});
    panel.Top = FirstTop;
    AddEnabled(panel, "AdaPreLim", u"Limiter enabled");
    QCheckBox* deemphasis = AddCheck(panel, "AdaPreDeemph", u"Deemphasis");
    // The flag fills the whole byte in bits 8 to 15. It is written as 0 or 1, and a load takes a
    // nonzero byte as checked.
    connect(deemphasis, &QCheckBox::toggled, this, [this](bool checked) {
        if (CanWrite())
            Store(FWords[0], 8, 15, checked ? 1 : 0);
    });
    panel.Loaders.push_back(
        [this, deemphasis](std::uint8_t) { deemphasis->setChecked(Field(FWords[0], 8, 15) != 0); });
    BindRadio(panel,
              AddRadio(panel, "AdaPreTiming", u"Timing options", {u"Off", u"50 µs", u"75 µs"}, 3),
              0, 7);
}

void TDSPParaFrm::BuildClipper()
{
    TKindPanel& panel = AddPanel("ClipperPanel", {42});
    panel.Top = FirstTop;
    AddEnabled(panel, "SoftClipperEnabled");
    BindPot(panel, AddPot(panel, "ClipperOutputLevel", u"Max. Output Level", u"dB", -20, 20), 0, 7,
            true);
}

void TDSPParaFrm::BuildProfanityDelay()
{
    TKindPanel& panel = AddPanel("PDelayPanel", {44});
    panel.Top = FirstTop;
    AddEnabled(panel, "PDelayEnabled");
    TPot* time = AddPot(panel, "PDelayTime", u"Delay", u"", 0, 0);
    time->SetChangeImmediate(true);
    SetValueField(*time, 150);
    TPot* pitch = AddPot(panel, "PDelayPitch", u"Minimum Pitch", u"", 0, 0);
    pitch->SetChangeImmediate(true);
    // AddRadio works out the height from the number of items, so the three blank ones reserve 24 +
    // 3 * 20 = 84 pixels. The loader replaces them with the description's texts.
    Controls::TRadioGroup* dump = AddRadio(panel, "PDelayDump", u"Dump Amount", {u"", u"", u""}, 1);
    // Factor between the pot's position and the delay in the word. It is looked up at each call,
    // as the description is not fixed at build time; without one the factor is 1 and both numbers
    // are equal.
    const auto delayScale = [this] {
        const TDSPParamInfo* param = ParamOf(FParamDesc, 3);
        return param ? static_cast<double>(param->Scale) : 1.0;
    };
    time->OnChange = [this, pitch, delayScale](TQXMPotCtrl* sender) {
        if (CanWrite())
            Store(FWords[0], 0, 14, Truncated(sender->Position() * delayScale()));
        // The pitch text is computed from the delay in the word, so the pitch pot has to be
        // redrawn after a new delay is stored, although its own position has not changed.
        pitch->update();
    };
    time->OnGetValueStr = [this, delayScale](TQXMPotCtrl* sender, Platform::UString& text) {
        if (const TDSPParamInfo* param = ParamOf(FParamDesc, 3))
            text = ParamText(*param, Truncated(sender->Position() * delayScale()));
    };
    pitch->OnChange = [this](TQXMPotCtrl* sender) {
        if (CanWrite())
            Store(FWords[0], 16, 19, sender->Position());
    };
    pitch->OnGetValueStr = [this, delayScale](TQXMPotCtrl* sender, Platform::UString& text) {
        // A pitch value p stands for a rate of (p + 1) / 128, and s is the time in which that rate
        // adds up to the delay d. With d = 10 and p = 3 the rate is 3.1 % and s = 10 * 128 / 4 =
        // 320, shown as 5 min 20 s.
        const std::int32_t d = Truncated(Field(FWords[0], 0, 14) / delayScale());
        const std::int32_t s =
            Truncated(static_cast<double>(d) * 128 / (Field(FWords[0], 16, 19) + 1));
        text = Platform::Format(u"%3.1f%% (%d min %d s : %d s)",
                                (sender->Position() + 1) * 100.0 / 128, s / 60, s % 60, d);
    };
    BindRadio(panel, dump, 20, 21);
    // Goes in behind the loader of the enabled box and ahead of the one BindRadio has just added:
    // the dump items must exist before that one selects among them. Moving AddEnabled or BindRadio
    // would shift this place.
    panel.Loaders.insert(panel.Loaders.begin() + 1, [this, time, pitch, dump](std::uint8_t) {
        if (const TDSPParamInfo* delay = ParamOf(FParamDesc, 3)) {
            // The description gives the limits in the units of the word; dividing by the scale
            // turns them into pot positions, the reverse of what the change handler does.
            time->SetMin(Truncated(delay->Min / static_cast<double>(delay->Scale)));
            time->SetMax(Truncated(delay->Max / static_cast<double>(delay->Scale)));
            time->SetUnits(delay->Unit);
            time->SetPosition(
                Truncated(Field(FWords[0], 0, 14) / static_cast<double>(delay->Scale)));
        }
        if (const TDSPParamInfo* param = ParamOf(FParamDesc, 2)) {
            pitch->SetMin(param->Min);
            pitch->SetMax(param->Max);
            pitch->SetUnits(param->Unit);
        }
        pitch->SetPosition(static_cast<int>(Field(FWords[0], 16, 19)));
        dump->BeginUpdate();
        dump->ClearItems();
        // Bounded by the parameter's maximum and by the number of texts, whichever is smaller, so
        // a description with too few texts is not read past its end.
        if (const TDSPParamInfo* param = ParamOf(FParamDesc, 1))
            for (int i = 0; i < param->Max && static_cast<std::size_t>(i) < param->Texts.size();
                 ++i)
                dump->AddItem(PlatformQt::ToQString(param->Texts[static_cast<std::size_t>(i)]));
        dump->EndUpdate();
    });
}

void TDSPParaFrm::BuildProfanityDelay2()
{
    TKindPanel& panel = AddPanel("PDelay2Panel", {66});
    panel.Top = FirstTop;
    AddEnabled(panel, "PDelay2Enabled");
    TPot* time = AddPot(panel, "PDelay2Time", u"Delay", u"", 0, 0);
    time->SetChangeImmediate(true);
    SetValueField(*time, 160);
    TPot* dump = AddPot(panel, "PDelay2Dump", u"Dump Amount", u"", 0, 0);
    dump->SetChangeImmediate(true);
    TPot* pitch = AddPot(panel, "PDelay2Pitch", u"Minimum Pitch", u"", 0, 0);
    pitch->SetChangeImmediate(true);
    // Delay and dump have their own parameters, 6 and 4, and so possibly different scales. Each
    // factor is looked up when needed and is 1 without a description.
    const auto scaleOf = [this](std::size_t index) {
        const TDSPParamInfo* param = ParamOf(FParamDesc, index);
        return param ? static_cast<double>(param->Scale) : 1.0;
    };
    const auto seconds = [](TQXMPotCtrl* sender, Platform::UString& text) {
        text = Platform::Format(u"%3.1f s", sender->Position() * 0.1);
    };
    time->OnGetValueStr = seconds;
    dump->OnGetValueStr = seconds;
    time->OnChange = [this, dump, pitch, scaleOf](TQXMPotCtrl* sender) {
        if (CanWrite()) {
            // Cut to the 11 bits of the field before the comparison below, so that the dump is
            // compared with the delay as it is really stored.
            const std::int32_t t = Truncated(sender->Position() * scaleOf(6)) & 0x7FF;
            Store(FWords[0], 0, 10, t);
            // The dump may not exceed the delay. Lowering the delay to 150 with a dump of 180
            // stored sets the dump to 150 as well; a dump of 100 stays.
            if (static_cast<std::uint32_t>(t) < Field(FWords[0], 12, 22))
                Store(FWords[0], 12, 22, t);
        }
        // Both pots count in tenths of a second, so the delay's position serves directly as the
        // dump's upper limit. This is done even when nothing may be written.
        dump->SetMax(sender->Position());
        pitch->update();
    };
    dump->OnChange = [this, scaleOf](TQXMPotCtrl* sender) {
        if (CanWrite())
            Store(FWords[0], 12, 22, Truncated(sender->Position() * scaleOf(4)) & 0x7FF);
    };
    pitch->OnChange = [this](TQXMPotCtrl* sender) {
        if (CanWrite())
            Store(FWords[0], 24, 27, sender->Position());
    };
    pitch->OnGetValueStr = [this, scaleOf](TQXMPotCtrl* sender, Platform::UString& text) {
        // The pot unit is a tenth of a second, hence the factor 0.1. A delay position of 125 is
        // 12.5 s; with a pitch value of 3 the time is 12.5 * 128 / 4 = 400 s, shown as 6 min 40 s.
        const float t = static_cast<float>(Field(FWords[0], 0, 10) / scaleOf(6) * 0.1);
        const std::int32_t s = Truncated(t * 128.0 / (Field(FWords[0], 24, 27) + 1));
        text = Platform::Format(u"%3.1f%% (%d min %d s : %3.1f s)",
                                (sender->Position() + 1) * 100.0 / 128, s / 60, s % 60,
                                static_cast<double>(t));
    };
    // The delay comes first because its position sets the dump's maximum, and the dump's position
    // comes only after that limit. Loading the dump earlier would set it against the limit of the
    // previous delay.
    panel.Loaders.push_back([this, time, dump, pitch, scaleOf](std::uint8_t) {
        if (const TDSPParamInfo* delay = ParamOf(FParamDesc, 6)) {
            time->SetMin(Truncated(delay->Min / scaleOf(6)));
            time->SetMax(Truncated(delay->Max / scaleOf(6)));
            time->SetUnits(delay->Unit);
        }
        time->SetPosition(Truncated(Field(FWords[0], 0, 10) / scaleOf(6)));
        // The change handler sets the dump's maximum, also while loading.
        dump->SetMax(time->Position());
        // Only the minimum and the unit come from the description; the maximum stays the delay set
        // just above.
        if (const TDSPParamInfo* param = ParamOf(FParamDesc, 4)) {
            dump->SetMin(Truncated(param->Min / scaleOf(4)));
            dump->SetUnits(param->Unit);
        }
        dump->SetPosition(Truncated(Field(FWords[0], 12, 22) / scaleOf(4)));
        if (const TDSPParamInfo* param = ParamOf(FParamDesc, 2)) {
            pitch->SetMin(param->Min);
            pitch->SetMax(param->Max);
            pitch->SetUnits(param->Unit);
        }
        pitch->SetPosition(static_cast<int>(Field(FWords[0], 24, 27)));
    });
}

void TDSPParaFrm::BuildDGain()
{
    TKindPanel& panel = AddPanel("DGainPanel", {60});
    panel.Top = FirstTop;
    TPot* gain = AddPot(panel, "DGainPot", u"Gain", u"", 0, 0);
    SetValueField(*gain, 150);
    gain->OnGetValueStr = [this](TQXMPotCtrl* sender, Platform::UString& text) {
        if (const TDSPParamInfo* param = ParamOf(FParamDesc, 2))
            text = ParamText(*param, sender->Position());
    };
    // Added before BindPot adds its loader, so the range from the description is in place when the
    // signed 10-bit gain is set.
    panel.Loaders.push_back([this, gain](std::uint8_t) {
        if (const TDSPParamInfo* param = ParamOf(FParamDesc, 2)) {
            gain->SetMin(param->Min);
            gain->SetMax(param->Max);
            gain->SetUnits(param->Unit);
        }
    });
    BindPot(panel, gain, 0, 9, true);
    // Created empty, as the item texts come from the description. The word holds the gain in bits
    // 0 to 9, the mode in 10 to 12 and the phase in 13; there is no on/off bit.
    QComboBox* mode = AddCombo(panel, "DGainMode", u"Mode", {}, 10, 12);
    // Inserted just ahead of the loader AddCombo has added, so the items exist before the stored
    // index is selected. In the other order the refilled combo would settle on its first item
    // whatever the word says. Clearing and filling store nothing, because the combo's handler
    // listens to activated only.
    panel.Loaders.insert(panel.Loaders.end() - 1, [this, mode](std::uint8_t) {
        mode->clear();
        if (const TDSPParamInfo* param = ParamOf(FParamDesc, 1))
            for (int i = 0; i < param->Max && static_cast<std::size_t>(i) < param->Texts.size();
                 ++i)
                mode->addItem(PlatformQt::ToQString(param->Texts[static_cast<std::size_t>(i)]));
    });
    QCheckBox* phase = AddCheck(panel, "DGainPhase", u"Phase");
    connect(phase, &QCheckBox::toggled, this, [this](bool checked) {
        if (CanWrite())
            Store(FWords[0], 13, 13, checked ? 1 : 0);
    });
    panel.Loaders.push_back(
        [this, phase](std::uint8_t) { phase->setChecked(Field(FWords[0], 13, 13) != 0); });
}

}  // namespace Quorvel_ns
