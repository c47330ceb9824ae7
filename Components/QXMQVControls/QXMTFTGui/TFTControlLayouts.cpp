/*
 * Turns a control from the project data into a configured renderer element. LayoutOf maps the
 * control's type number to a draw method and the text of a matching call. The draw methods share
 * one path: BeginLayout yields a record with start text and font size, ElementOf fetches its
 * element, and then colours, text and numbered settings are pushed into that element. The record
 * is returned even when it holds no element. A null control stands for a preview and is drawn from
 * fixed fallbacks. Image bytes are kept in FPictures under the control's index.
 */
#include <Components/QXMQVControls/QXMTFTGui/TFTControlGLDrawer.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTDrawerProperties.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Io/Stream.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/ProjectData/FileRessourceInfo.h>
#include <QXMUtil/Text/StringUtils.h>

#include <algorithm>
#include <array>

namespace Qxmtftgui {

using Qxmqvgl::TGLElemInfo;
using QxmTft::ITFTElem;
using QxmTft::ITFTElemSettings;
using QxmTft::TTFTSettingsKind;

namespace {

// Colours are ARGB values. These two carry FF in the top byte, while many fallbacks below are
// 0x00FFFFFF with a zero top byte, so the two forms of white are different values.
constexpr std::uint32_t TextColor = 0xFF000000;
constexpr std::uint32_t ListGrey = 0xFF808080;
constexpr float TextFactor = 1.2f;
// Type numbers are positions in the table in LayoutOf. Moving an entry there means changing this
// constant, the next one and the literals 5 and 25 tested in the draw methods.
constexpr std::uint32_t AutoDisplayType = 7;
constexpr std::uint32_t TouchParamDisplayType = 16;

// The result goes unchecked into Call and CallText, which accept null, so the draw methods need no
// test of their own.
ITFTElemSettings* SettingsOf(ITFTElem& element, TTFTSettingsKind kind)
{
    return element.ElemSettings(kind);
}

// Does nothing when the element has no settings of the requested kind. The meaning of op depends
// on the element as well as the kind: among the meters, op 4 carries the top range in DrawCtrlPPM,
// the scale in DrawCtrlPPM51 and fct_main in DrawCtrlPPMLU.
void Call(ITFTElemSettings* settings, std::int32_t op, std::int32_t a, std::int32_t b = 0)
{
    if (settings)
        settings->Call(op, a, b);
}

// The pointer handed on is good only for the duration of the call, because callers such as the
// clock and the encoder pass a temporary string.
void CallText(ITFTElemSettings* settings, std::int32_t op, std::int32_t a, const std::string& text)
{
    if (settings)
        settings->CallText(op, a, text.c_str());
}

// The element's text calls take char strings, so the project's UTF-16 text is brought to code page
// 1252 first. Characters outside that page cannot come through unchanged.
std::string Ansi(Platform::UStringView text)
{
    return Qxmutil_ns::StringToAnsi1252(text);
}

// Counts and sizes from the project stay within the renderer's byte range.
std::int32_t ByteOf(std::int32_t value)
{
    // For example, 300 becomes 255 and -5 becomes 0. The clamp also bounds the button loop in
    // DrawCtrlBtnList2, since two counts multiply to at most 255 * 255 = 65025.
    return std::clamp(value, 0, 255);
}

// A null control, or one that is not a block object, gets PreviewIndex, because dynamic_cast
// yields null in both cases. Such controls therefore share one index, and with it one picture slot
// and one note element in DrawCtrlPicture.
std::uint32_t IndexOf(Qvd_ns::ITFTControl* control)
{
    auto* block = dynamic_cast<Bo_ns::IBlockObject*>(control);
    return block ? block->GetID() : PreviewIndex;
}

// The label's background flag: "ColorForText" when the control has it, else
// "ColorForBackground".
bool LabelBackgroundFlag(Bo_ns::IQXMPropertyManager* properties)
{
    // Presence decides here, not the value: a ColorForText stored as false still wins over a
    // ColorForBackground stored as true.
    if (HasProp(properties, u"ColorForText"))
        return BoolProperty(properties, u"ColorForText", false);
    return BoolProperty(properties, u"ColorForBackground", false);
}

// Builds the placeholder text of an automatic display from the function id followed by whichever
// qualifiers the control has. With functionid "5" and selid "2" as its only qualifier, the result
// is 5\2.
Platform::UString AutoDisplayText(Qvd_ns::ITFTControl* control)
{
    Bo_ns::IQXMPropertyManager* properties = ControlProperties(control);
    if (!properties)
        return u"(none)";
    Platform::UString text = ValueText(properties, u"functionid");
    // The order of the names fixes the order of the parts in the text. A property that is absent
    // adds neither text nor a separator.
    for (const char16_t* name : {u"timerid", u"LastLdtChSnap", u"selid", u"FPDelayNr",
                                 u"R128Momentary", u"R128Short", u"R128Integrated", u"R128LRA"}) {
        if (HasProp(properties, name))
            text += u"\\" + ValueText(properties, name);
    }
    return text;
}

}  // namespace

// The returned reference points to static data, so it stays valid after the call. The method
// pointer in it can be null (entry 6), so it has to be tested before it is called.
const TTFTLayout& LayoutOf(std::uint32_t type)
{
    using D = TTFTControlGLDrawer;
    // Has to be defined before Table, which copies it into entries 0 and 15. It also serves type
    // numbers past the end of the table.
    static const TTFTLayout Unknown{"NewElem = DrawUnknownControl(Ctrl, aRect, aMode)",
                                    &D::DrawUnknownControl};
    // The position of an entry is the control's type number, so entries must not be reordered or
    // dropped; a gap is filled with Unknown. Several types share a method: 1, 5 and 7 use
    // DrawCtrlLabel, and 9 and 25 use DrawCtrlColored. The text can name a different method than
    // the pointer, as in entry 19, whose pointer is DrawUnknownControl.
    static const std::array<TTFTLayout, 28> Table{{
        Unknown,
        {"NewElem = DrawCtrlLabel(Ctrl, aRect, aMode, L\"\")", &D::DrawCtrlLabel},
        {"NewElem = DrawCtrlButton(Ctrl, aRect, aMode, L\"Button\")", &D::DrawCtrlButton},
        {"NewElem = DrawCtrlAnalogClock(Ctrl, aRect, aMode)", &D::DrawCtrlAnalogClock},
        {"NewElem = DrawCtrlPPM(Ctrl, aRect, aMode, L\"Meter\")", &D::DrawCtrlPPM},
        {"NewElem = DrawCtrlTimer8600(Ctrl, aRect, aMode)", &D::DrawCtrlLabel},
        {"", nullptr},
        {"NewElem = DrawCtrlDisplayAuto(Ctrl, aRect, aMode)", &D::DrawCtrlLabel},
        {"NewElem = DrawCtrlFilterGraph(Ctrl, aRect, aMode)", &D::DrawCtrlFilterGraph},
        {"NewElem = DrawCtrlDynGraph(Ctrl, aRect, aMode)", &D::DrawCtrlColored},
        {"NewElem = DrawCtrlParamDisplay(Ctrl, aRect, aMode)", &D::DrawCtrlParamDisplay},
        {"NewElem = DrawCtrlEncoder(Ctrl, aRect, aMode)", &D::DrawCtrlEncoder},
        {"NewElem = DrawCtrlAux(Ctrl, aRect, aMode, L\"Transparent\")", &D::DrawCtrlAux},
        {"NewElem = DrawCtrlCompressor(Ctrl, aRect, aMode)", &D::DrawCtrlCompressor},
        {"NewElem = DrawCtrlUpDown(Ctrl, aRect, aMode, L\"(Updown)\")", &D::DrawCtrlUpDown},
        Unknown,
        {"NewElem = DrawCtrlParamDisplayTouch(Ctrl, aRect, aMode)", &D::DrawCtrlParamDisplay},
        {"NewElem = DrawCtrlEncoderTouch(Ctrl, aRect, aMode)", &D::DrawCtrlEncoder},
        {"NewElem = DrawCtrlAuxTouch(Ctrl, aRect, aMode, L\"Transparent\")", &D::DrawCtrlAux},
        {"NewElem = DrawCtrlBtnList(Ctrl, aRect, aMode)", &D::DrawUnknownControl},
        {"NewElem = DrawCtrlBtnListBtn(Ctrl, aRect, aMode, L\"(ListCtrl)\")",
         &D::DrawCtrlBtnListBtn},
        {"NewElem = DrawCtrlDisplayBtn(Ctrl, aRect, aMode, L\"Meter\")", &D::DrawCtrlDisplayBtn},
        {"NewElem = DrawCtrlPPMLU(Ctrl, aRect, aMode, L\"Meter\")", &D::DrawCtrlPPMLU},
        {"NewElem = DrawCtrlPPM51(Ctrl, aRect, aMode, L\"Meter\")", &D::DrawCtrlPPM51},
        {"NewElem = DrawCtrlBtnList2(Ctrl, aRect, aMode, L\"ButtonList\")", &D::DrawCtrlBtnList2},
        {"NewElem = DrawCtrlFader(Ctrl, aRect, aMode)", &D::DrawCtrlColored},
        {"NewElem = DrawCtrlSlider(Ctrl, aRect, aMode, L\"Slider\")", &D::DrawCtrlSlider},
        {"NewElem = DrawCtrlPicture(Ctrl, aRect, aMode)", &D::DrawCtrlPicture},
    }};
    // The index is unsigned, so this one comparison covers the whole range: 27 gives the picture
    // entry and 28 gives Unknown.
    return type < Table.size() ? Table[type] : Unknown;
}

// Serves types 1, 5 and 7, which differ only in default text and in the background flag. All three
// pass 1 to BeginLayout, so the control's own type is known here only through the type argument.
TGLElemInfo* TTFTControlGLDrawer::DrawCtrlLabel(Qvd_ns::ITFTControl* control,
                                                const Qvd_ns::TTFTRect& rect,
                                                std::uint32_t& mode,
                                                std::uint32_t type)
{
    // Stays empty for a plain label.
    Platform::UString defaultText;
    if (type == 5)
        defaultText = u"QN8600 Timer\\(obsolete)";
    else if (type == AutoDisplayType)
        defaultText = AutoDisplayText(control);
    const TTFTLayoutStart start = BeginLayout(control, rect, mode, 1, defaultText);
    ITFTElem* element = ElementOf(start.Record);
    if (!element)
        return start.Record;
    bool background = LabelBackgroundFlag(ControlProperties(control));
    // The automatic display reads the flag the other way round from a label. With neither property
    // set, or with no control, the flag is false and the element gets true.
    if (type == AutoDisplayType)
        background = !background;
    element->SetFontSize(start.FontSize);
    SetText(*element, start.Text);
    SetColor(*element, ControlColor(control, u"__color", 0xFFFFFFFF), 2);
    SetColor(*element, TextColor, 4);
    element->SetTextFactor(TextFactor);
    element->SetColorIsBackground(background);
    return start.Record;
}

// Takes its text, colour and font from the key assigned to the control, not from the control
// itself. Without a key it shows "Button" in the fallback colour with the font size from
// BeginLayout.
TGLElemInfo* TTFTControlGLDrawer::DrawCtrlButton(Qvd_ns::ITFTControl* control,
                                                 const Qvd_ns::TTFTRect& rect,
                                                 std::uint32_t& mode,
                                                 std::uint32_t /*type*/)
{
    Qvd_ns::IKey* key = control ? control->GetKey() : nullptr;
    auto* keyProperties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(key);
    TTFTLayoutStart start = BeginLayout(control, rect, mode, 2, u"Button");
    // Replaces the text chosen by BeginLayout, so a button shows either its key's label or this
    // word.
    start.Text = "Button";
    // An empty label keeps "Button". The test reads GetLabel, but the text shown comes from
    // GetKeyLabelText. A non-null keyObject also proves that key is non-null, so the call through
    // key is valid.
    if (const auto* keyObject = dynamic_cast<const Bo_ns::IQXMEditObject*>(key);
        keyObject && !keyObject->GetLabel().empty())
        start.Text = Ansi(key->GetKeyLabelText());
    std::uint32_t color = 0x00FFFFFF;
    if (auto* concrete = dynamic_cast<Qvd_ns::TKey*>(key))
        color = PaletteColor(concrete->GetColorIndex(0));
    // Mode is the caller's variable, so this bit reaches the caller on return. It is set after
    // BeginLayout, which therefore runs without it, and before the element check, so it is
    // reported even when there is no element.
    if (IntProperty(keyProperties, u"AuthGroups", 0) != 0)
        mode |= DrawModeRestricted;
    ITFTElem* element = ElementOf(start.Record);
    if (!element)
        return start.Record;
    // A key without its own font setting gets the 9 points of FontPoints, not the size from
    // BeginLayout; that size applies only when there is no key.
    element->SetFontSize(key ? FontPoints(keyProperties) : start.FontSize);
    SetText(*element, start.Text);
    SetColor(*element, color, 2);
    element->SetTextFactor(TextFactor);
    element->SetColorIsBackground(BoolProperty(keyProperties, u"ColorBG", false));
    return start.Record;
}

// Sends the current local time and, for a real control, the weekday names. The time is sampled on
// each call, so the hands show the moment of the last drawing.
TGLElemInfo* TTFTControlGLDrawer::DrawCtrlAnalogClock(Qvd_ns::ITFTControl* control,
                                                      const Qvd_ns::TTFTRect& rect,
                                                      std::uint32_t& mode,
                                                      std::uint32_t /*type*/)
{
    const TTFTLayoutStart start = BeginLayout(control, rect, mode, 3, u"");
    ITFTElem* element = ElementOf(start.Record);
    if (!element)
        return start.Record;
    SetColor(*element, ControlColor(control, u"__color", 0x00FFFFFF), 2);
    ITFTElemSettings* clock = SettingsOf(*element, TTFTSettingsKind::Clock);
    // Date and time are taken from one sample, so they cannot fall on different sides of midnight.
    const Platform::TLocalTime now = Platform::LocalTimeFromUs(Platform::WallClockUs());
    // The settings take two numbers: the date's month, day and weekday, and the time's minute
    // and second, ride packed in the second.
    Call(clock, 1, now.Year, (now.Month << 16) | (now.Day << 8) | now.DayOfWeek);
    // At 10:34:56 the second number is (34 << 8) | 56 = 8760. Each packed field needs to stay
    // below 256 to keep out of its neighbour.
    Call(clock, 2, now.Hour, (now.Minute << 8) | now.Second);
    if (Bo_ns::IQXMPropertyManager* properties = ControlProperties(control)) {
        static constexpr const char16_t* Days[7] = {u"__sun", u"__mon", u"__tue", u"__wed",
                                                    u"__thu", u"__fri", u"__sat"};
        // The names are sent from Monday to Sunday, but n remains the index with Sunday as 0, so
        // Days must keep Sunday first.
        for (std::int32_t n : {1, 2, 3, 4, 5, 6, 0})
            CallText(clock, 0, n, Ansi(ValueText(properties, Days[n])));
    }
    return start.Record;
}

namespace {

struct TMeterProps
{
    std::int32_t TopRange = 0;
    std::int32_t ZeroOffset = 0;
    std::int32_t Scale = 0;
};

// A missing property, or a null manager, gives 0 for that field. The order of the three reads must
// match the order of the fields, because the result is built by position.
TMeterProps MeterProps(Bo_ns::IQXMPropertyManager* properties)
{
    return {IntProperty(properties, u"toprange", 0), IntProperty(properties, u"zerooffset", 0),
            IntProperty(properties, u"scale", 0)};
}

}  // namespace

// Configures the meter with index 4, partly from properties and partly from fixed sample values,
// so the drawing does not depend on a live signal.
TGLElemInfo* TTFTControlGLDrawer::DrawCtrlPPM(Qvd_ns::ITFTControl* control,
                                              const Qvd_ns::TTFTRect& rect,
                                              std::uint32_t& mode,
                                              std::uint32_t /*type*/)
{
    const TTFTLayoutStart start = BeginLayout(control, rect, mode, 4, u"Meter");
    ITFTElem* element = ElementOf(start.Record);
    if (!element)
        return start.Record;
    Bo_ns::IQXMPropertyManager* properties = ControlProperties(control);
    const TMeterProps meter = MeterProps(properties);
    // A preview has the full set of options, 0x1F. A real control starts from 0x11 and gains one
    // bit for each of the three properties that reads as false, which includes a missing one. With
    // only noscale set, the sum is 0x11 + 0x02 + 0x04 = 0x17; with none set it is 0x1F again.
    std::int32_t options = 0x1F;
    if (control) {
        options = 0x11;
        if (!BoolProperty(properties, u"showmono", false))
            options += 0x02;
        if (!BoolProperty(properties, u"nocorrelation", false))
            options += 0x04;
        if (!BoolProperty(properties, u"noscale", false))
            options += 0x08;
    }
    SetText(*element, start.Text);
    SetColor(*element, ControlColor(control, u"__color", 0x00FFFFFF), 4);
    SetColor(*element, ControlColor(control, u"bottomrangecolor", 0), 101);
    SetColor(*element, ControlColor(control, u"toprangecolor", 0), 102);
    ITFTElemSettings* settings = SettingsOf(*element, TTFTSettingsKind::Meter);
    Call(settings, 0, 0);
    Call(settings, 6, meter.Scale);
    Call(settings, 1, options);
    Call(settings, 2, 500, -1000);
    Call(settings, 3, 200);
    Call(settings, 4, meter.TopRange);
    Call(settings, 5, meter.ZeroOffset);
    return start.Record;
}

// Uses the same properties as DrawCtrlPPM but other op numbers: scale goes to op 4, top range to 2
// and zero offset to 3. Settings calls cannot be copied between the two methods.
TGLElemInfo* TTFTControlGLDrawer::DrawCtrlPPM51(Qvd_ns::ITFTControl* control,
                                                const Qvd_ns::TTFTRect& rect,
                                                std::uint32_t& mode,
                                                std::uint32_t /*type*/)
{
    const TTFTLayoutStart start = BeginLayout(control, rect, mode, 23, u"Meter");
    ITFTElem* element = ElementOf(start.Record);
    if (!element)
        return start.Record;
    const TMeterProps meter = MeterProps(ControlProperties(control));
    SetText(*element, start.Text);
    SetColor(*element, ControlColor(control, u"__color", 0x00FFFFFF), 2);
    SetColor(*element, ControlColor(control, u"bottomrangecolor", 0), 101);
    SetColor(*element, ControlColor(control, u"toprangecolor", 0), 102);
    ITFTElemSettings* settings = SettingsOf(*element, TTFTSettingsKind::Meter);
    Call(settings, 0, 0);
    Call(settings, 4, meter.Scale);
    // Pairs of index and fixed sample level. They are sent in the order written, which is not
    // numeric order: 0, 1, 4, 5, 2, 3.
    static constexpr std::int32_t Levels[6][2] = {{0, -900}, {1, -1000}, {4, -850},
                                                  {5, -950}, {2, 666},   {3, -888}};
    for (const auto& level : Levels)
        Call(settings, 1, level[0], level[1]);
    Call(settings, 2, meter.TopRange);
    Call(settings, 3, meter.ZeroOffset);
    return start.Record;
}

// Reads its own properties, scaleLU, fct_main and fct_triangle, in place of the set gathered by
// MeterProps. The values for ops 0, 1 and 3 are fixed samples.
TGLElemInfo* TTFTControlGLDrawer::DrawCtrlPPMLU(Qvd_ns::ITFTControl* control,
                                                const Qvd_ns::TTFTRect& rect,
                                                std::uint32_t& mode,
                                                std::uint32_t /*type*/)
{
    const TTFTLayoutStart start = BeginLayout(control, rect, mode, 22, u"Meter");
    ITFTElem* element = ElementOf(start.Record);
    if (!element)
        return start.Record;
    Bo_ns::IQXMPropertyManager* properties = ControlProperties(control);
    SetText(*element, start.Text);
    SetColor(*element, ControlColor(control, u"__color", 0x00FFFFFF), 4);
    SetColor(*element, ControlColor(control, u"bottomrangecolor", 0), 101);
    SetColor(*element, ControlColor(control, u"toprangecolor", 0), 102);
    ITFTElemSettings* settings = SettingsOf(*element, TTFTSettingsKind::Meter);
    Call(settings, 2, IntProperty(properties, u"scaleLU", 0));
    Call(settings, 0, 666);
    Call(settings, 3, 888);
    Call(settings, 1, -128);
    Call(settings, 4, IntProperty(properties, u"fct_main", 0));
    Call(settings, 5, IntProperty(properties, u"fct_triangle", 0));
    return start.Record;
}

// Gives seven bands a colour and a preset value, using the band number as the index into both
// arrays.
TGLElemInfo* TTFTControlGLDrawer::DrawCtrlFilterGraph(Qvd_ns::ITFTControl* control,
                                                      const Qvd_ns::TTFTRect& rect,
                                                      std::uint32_t& mode,
                                                      std::uint32_t /*type*/)
{
    const TTFTLayoutStart start = BeginLayout(control, rect, mode, 8, u"");
    ITFTElem* element = ElementOf(start.Record);
    if (!element)
        return start.Record;
    SetColor(*element, ControlColor(control, u"__color", 0x00FFFFFF), 2);
    // The names and Values run in parallel, so an entry added to or moved in one must be matched
    // in the other, and the loop limit must follow.
    static constexpr const char16_t* Bands[7] = {u"EQ1color", u"EQ2color",      u"EQ3color",
                                                 u"EQ4color", u"VarFilt1color", u"VarFilt2color",
                                                 u"Subscolor"};
    static constexpr std::uint32_t Values[7] = {0x11C500F4, 0x108501F4, 0x114503E8, 0x1F4509C4,
                                                0x1011007D, 0x10011F40, 0x10000032};
    ITFTElemSettings* settings = SettingsOf(*element, TTFTSettingsKind::FilterGraph);
    for (std::int32_t band = 0; band < 7; ++band) {
        std::uint32_t color = 0;
        // Colour index 0 is not looked up in the palette: the band keeps colour 0, as it does when
        // there is no control.
        if (control && control->GetColorIndex(Bands[band]) != 0)
            color = PaletteColor(static_cast<std::uint32_t>(control->GetColorIndex(Bands[band])));
        // The settings take signed numbers. The cast keeps the 32 bits of the colour, even when
        // its top bit is set and the number turns negative.
        Call(settings, 3, band, static_cast<std::int32_t>(color));
        Call(settings, 0, band, static_cast<std::int32_t>(Values[band]));
    }
    // The fallback depends on the control: a preview counts as display only, while a real control
    // lacking the property does not. The bool is passed as 1 or 0.
    Call(settings, 6, BoolProperty(ControlProperties(control), u"displayonly", !control));
    return start.Record;
}

// Serves types 9 and 25, for which a colour is the only thing to set. Unlike the other shared
// methods, it hands its own type number on to BeginLayout, so the two remain distinct there.
TGLElemInfo* TTFTControlGLDrawer::DrawCtrlColored(Qvd_ns::ITFTControl* control,
                                                  const Qvd_ns::TTFTRect& rect,
                                                  std::uint32_t& mode,
                                                  std::uint32_t type)
{
    const bool fader = type == 25;
    const TTFTLayoutStart start =
        BeginLayout(control, rect, mode, static_cast<std::int32_t>(type), fader ? u"Fader" : u"");
    if (ITFTElem* element = ElementOf(start.Record))
        SetColor(*element, ControlColor(control, u"__color", fader ? 0xFFFFFFFF : 0x00FFFFFF), 2);
    return start.Record;
}

// Serves types 10 and 16. Both begin as 10, and the touch variant is told apart only by the 1 sent
// with op 1.
TGLElemInfo* TTFTControlGLDrawer::DrawCtrlParamDisplay(Qvd_ns::ITFTControl* control,
                                                       const Qvd_ns::TTFTRect& rect,
                                                       std::uint32_t& mode,
                                                       std::uint32_t type)
{
    const TTFTLayoutStart start = BeginLayout(control, rect, mode, 10, u"");
    ITFTElem* element = ElementOf(start.Record);
    if (!element)
        return start.Record;
    SetColor(*element, ControlColor(control, u"__color", 0x00FFFFFF), 2);
    ITFTElemSettings* settings = SettingsOf(*element, TTFTSettingsKind::ParameterDisplay);
    Call(settings, 1, type == TouchParamDisplayType ? 1 : 0);
    // Only the low byte of the function number is sent: 300 becomes 44. A missing property gives
    // 0.
    const std::int32_t function = IntProperty(ControlProperties(control), u"function", 0) & 0xFF;
    CallText(settings, 2, function, "");
    return start.Record;
}

// Serves types 11 and 17, and both begin as 17. The fallback colour is palette entry 0 instead of
// a constant, and the function is shown as its property text, not as a number.
TGLElemInfo* TTFTControlGLDrawer::DrawCtrlEncoder(Qvd_ns::ITFTControl* control,
                                                  const Qvd_ns::TTFTRect& rect,
                                                  std::uint32_t& mode,
                                                  std::uint32_t /*type*/)
{
    const TTFTLayoutStart start = BeginLayout(control, rect, mode, 17, u"");
    ITFTElem* element = ElementOf(start.Record);
    if (!element)
        return start.Record;
    SetColor(*element, ControlColor(control, u"__color", PaletteColor(0)), 2);
    // Without properties no text is sent at all, which differs from sending an empty one.
    if (Bo_ns::IQXMPropertyManager* properties = ControlProperties(control))
        CallText(SettingsOf(*element, TTFTSettingsKind::Encoder), 0, 0,
                 Ansi(ValueText(properties, u"function")));
    return start.Record;
}

// Serves types 12 and 18, and both begin as 12. Apart from the bus number, the settings are fixed
// sample values.
TGLElemInfo* TTFTControlGLDrawer::DrawCtrlAux(Qvd_ns::ITFTControl* control,
                                              const Qvd_ns::TTFTRect& rect,
                                              std::uint32_t& mode,
                                              std::uint32_t /*type*/)
{
    const TTFTLayoutStart start = BeginLayout(control, rect, mode, 12, u"Transparent");
    ITFTElem* element = ElementOf(start.Record);
    if (!element)
        return start.Record;
    // The stored bus number counts from 0 and the one sent counts from 1, so a stored 2 is sent as
    // 3. A missing property gives 1.
    const std::int32_t bus = IntProperty(ControlProperties(control), u"AuxBusNr", 0) + 1;
    SetText(*element, start.Text);
    SetColor(*element, ControlColor(control, u"__color", 0xFFFFFFFF), 2);
    ITFTElemSettings* settings = SettingsOf(*element, TTFTSettingsKind::Aux);
    Call(settings, 0, 1);
    Call(settings, 3, bus);
    Call(settings, 1, -2300);
    Call(settings, 2, 0);
    return start.Record;
}

// Apart from the colour, the only setting is a fixed sample value, so properties of the control do
// not alter it.
TGLElemInfo* TTFTControlGLDrawer::DrawCtrlCompressor(Qvd_ns::ITFTControl* control,
                                                     const Qvd_ns::TTFTRect& rect,
                                                     std::uint32_t& mode,
                                                     std::uint32_t /*type*/)
{
    const TTFTLayoutStart start = BeginLayout(control, rect, mode, 13, u"");
    ITFTElem* element = ElementOf(start.Record);
    if (!element)
        return start.Record;
    SetColor(*element, ControlColor(control, u"__color", 0x00FFFFFF), 2);
    Call(SettingsOf(*element, TTFTSettingsKind::Compressor), 0, -666);
    return start.Record;
}

// Shows the text from BeginLayout, for which "(Updown)" is the default, and leaves the font size
// alone.
TGLElemInfo* TTFTControlGLDrawer::DrawCtrlUpDown(Qvd_ns::ITFTControl* control,
                                                 const Qvd_ns::TTFTRect& rect,
                                                 std::uint32_t& mode,
                                                 std::uint32_t /*type*/)
{
    const TTFTLayoutStart start = BeginLayout(control, rect, mode, 14, u"(Updown)");
    ITFTElem* element = ElementOf(start.Record);
    if (!element)
        return start.Record;
    SetText(*element, start.Text);
    SetColor(*element, ControlColor(control, u"__color", 0x00FFFFFF), 2);
    element->SetColorIsBackground(
        BoolProperty(ControlProperties(control), u"colorforbackground", false));
    return start.Record;
}

// Begins as 2, the number DrawCtrlButton also uses, although its own type is 20. It has no key to
// read from, so its colour is the control's coloron, or grey.
TGLElemInfo* TTFTControlGLDrawer::DrawCtrlBtnListBtn(Qvd_ns::ITFTControl* control,
                                                     const Qvd_ns::TTFTRect& rect,
                                                     std::uint32_t& mode,
                                                     std::uint32_t /*type*/)
{
    const TTFTLayoutStart start = BeginLayout(control, rect, mode, 2, u"(ListCtrl)");
    ITFTElem* element = ElementOf(start.Record);
    if (!element)
        return start.Record;
    element->SetFontSize(start.FontSize);
    SetText(*element, start.Text);
    SetColor(*element, ControlColor(control, u"coloron", ListGrey), 2);
    element->SetTextFactor(TextFactor);
    element->SetColorIsBackground(
        BoolProperty(ControlProperties(control), u"colorforbackground", false));
    return start.Record;
}

// Fills three lines, numbered 0 to 2, with the same value, then sends a fixed pair of sample
// numbers.
TGLElemInfo* TTFTControlGLDrawer::DrawCtrlDisplayBtn(Qvd_ns::ITFTControl* control,
                                                     const Qvd_ns::TTFTRect& rect,
                                                     std::uint32_t& mode,
                                                     std::uint32_t /*type*/)
{
    const TTFTLayoutStart start = BeginLayout(control, rect, mode, 21, u"Meter");
    ITFTElem* element = ElementOf(start.Record);
    if (!element)
        return start.Record;
    SetText(*element, start.Text);
    SetColor(*element, ControlColor(control, u"__color", 0x00FFFFFF), 2);
    ITFTElemSettings* settings = SettingsOf(*element, TTFTSettingsKind::DisplayButton);
    for (std::int32_t line = 0; line < 3; ++line)
        Call(settings, 0, line, 1);
    Call(settings, 1, -2300, 600);
    element->SetColorIsBackground(
        BoolProperty(ControlProperties(control), u"colorforbackground", false));
    return start.Record;
}

// Draws a grid of sample buttons: the first six show the three states, enabled and then disabled,
// and further ones get only basic settings. Buttons are numbered from 1. A count of 0 in either
// direction leaves the loop without a pass.
TGLElemInfo* TTFTControlGLDrawer::DrawCtrlBtnList2(Qvd_ns::ITFTControl* control,
                                                   const Qvd_ns::TTFTRect& rect,
                                                   std::uint32_t& mode,
                                                   std::uint32_t /*type*/)
{
    const TTFTLayoutStart start = BeginLayout(control, rect, mode, 24, u"ButtonList");
    ITFTElem* element = ElementOf(start.Record);
    if (!element)
        return start.Record;
    Bo_ns::IQXMPropertyManager* properties = ControlProperties(control);
    // Tests for the property first, so a control without it, or no control, gives grey.
    auto color = [&](const char16_t* name) {
        return HasProp(properties, name) ? ControlColor(control, name, ListGrey) : ListGrey;
    };
    const std::uint32_t states[3] = {color(u"coloron"), color(u"coloroff"), color(u"colorinuse")};
    // The fallbacks 20 and 10 apply only to a missing property. A stored 0 is kept, as it lies
    // within the clamped range.
    const std::int32_t width = ByteOf(IntProperty(properties, u"buttonwidth", 20));
    const std::int32_t height = ByteOf(IntProperty(properties, u"buttonheight", 10));
    const std::int32_t spaceX = ByteOf(IntProperty(properties, u"SpaceX", 1));
    const std::int32_t spaceY = ByteOf(IntProperty(properties, u"SpaceY", 1));
    const std::int32_t countX = ByteOf(IntProperty(properties, u"buttoncount_x", 3));
    const std::int32_t countY = ByteOf(IntProperty(properties, u"buttoncount_Y", 2));
    const bool background = BoolProperty(properties, u"colorforbackground", false);
    element->SetFontSize(start.FontSize);
    SetText(*element, start.Text);
    SetColor(*element, ControlColor(control, u"__color", 0xFFFFFFFF), 4);
    SetColor(*element, color(u"colorbg"), 0);
    ITFTElemSettings* settings = SettingsOf(*element, TTFTSettingsKind::ButtonList);
    Call(settings, 1, width, height);
    Call(settings, 2, spaceX, spaceY);
    Call(settings, 0, countX, countY);
    if (BoolProperty(properties, u"ShowPageNr", false))
        Call(settings, 3, 1, 2);
    static constexpr const char* Texts[6] = {
        "ON", "OFF", "IN USE", "   ON   disabled", "  OFF   disabled", " IN USE disabled"};
    // The fraction is cut off, so a size of 9.5 is sent as 9.
    const auto fontSize = static_cast<std::int32_t>(start.FontSize);
    for (std::int32_t n = 1; n <= countX * countY; ++n) {
        Call(settings, 8, n, background ? 1 : 0);
        Call(settings, 10, n, fontSize);
        Call(settings, 9, n, 1);
        // The arrays of captions and states end here, so this limit protects both lookups. In a
        // grid of 4 by 2, buttons 7 and 8 skip this block.
        if (n <= 6) {
            // The three colours repeat for the disabled row: button 1 and button 4 both give index
            // 0, the coloron colour, while their captions differ.
            Call(settings, 7, n, static_cast<std::int32_t>(states[(n - 1) % 3]));
            // Replaces the 1 sent just above, so it has to come after it: buttons 1 to 3 keep 1,
            // and 4 to 6 end up with 0.
            Call(settings, 9, n, n <= 3 ? 1 : 0);
            CallText(settings, 6, n, Texts[n - 1]);
        }
    }
    return start.Record;
}

// Value and range are fixed samples. Only the three display flags, the text and the colour can
// vary with the control, and a missing flag is sent as 0.
TGLElemInfo* TTFTControlGLDrawer::DrawCtrlSlider(Qvd_ns::ITFTControl* control,
                                                 const Qvd_ns::TTFTRect& rect,
                                                 std::uint32_t& mode,
                                                 std::uint32_t /*type*/)
{
    const TTFTLayoutStart start = BeginLayout(control, rect, mode, 26, u"Slider");
    ITFTElem* element = ElementOf(start.Record);
    if (!element)
        return start.Record;
    Bo_ns::IQXMPropertyManager* properties = ControlProperties(control);
    SetText(*element, start.Text);
    SetColor(*element, ControlColor(control, u"__color", 0xFFFFFFFF), 2);
    ITFTElemSettings* settings = SettingsOf(*element, TTFTSettingsKind::Slider);
    Call(settings, 3, -8000, 1000);
    Call(settings, 4, -666);
    Call(settings, 0, BoolProperty(properties, u"hidelabel", false));
    Call(settings, 1, BoolProperty(properties, u"hidevalue", false));
    Call(settings, 2, BoolProperty(properties, u"fine", false));
    return start.Record;
}

// Shows the referenced image, or a note in its place when there is none. The two outcomes undo
// each other, so a control can gain or lose its image between drawings: one path removes the note,
// the other drops the image bytes.
TGLElemInfo* TTFTControlGLDrawer::DrawCtrlPicture(Qvd_ns::ITFTControl* control,
                                                  const Qvd_ns::TTFTRect& rect,
                                                  std::uint32_t& mode,
                                                  std::uint32_t /*type*/)
{
    const TTFTLayoutStart start = BeginLayout(control, rect, mode, 27, u"");
    ITFTElem* element = ElementOf(start.Record);
    if (!element)
        return start.Record;
    const std::uint32_t index = IndexOf(control);
    // The result is null when the Image property is missing, is unassigned or refers to something
    // other than a file resource. All of these lead to the note below.
    auto* resource = dynamic_cast<Qvd_ns::IQVFileRessourceInfo*>(
        ReferencedObject(ControlProperties(control), u"Image"));
    const std::shared_ptr<Platform::TStream> stream =
        resource ? resource->GetStreamAdapter() : nullptr;
    QxmTft::ITFTElemImage* image = element->ElemImage();
    if (stream) {
        // The stream is read only when the element can take an image; otherwise no entry is made
        // in FPictures.
        if (image)
            image->SetImageData(StreamBytes(FPictures[index], stream));
        // Removes the note that an earlier drawing without image data may have left. The id must
        // be built from the same index and the same 7 as in CreateElem below.
        FManager->DeleteElem(MakeElemID(index, 7));
        return start.Record;
    }
    // The element is told to drop its data before the bytes are erased, so that it is not left
    // with a pointer into freed memory.
    if (image)
        image->SetImageData(nullptr);
    FPictures.erase(index);
    ITFTElem* note = ElementOf(FManager->CreateElem(MakeElemID(index, 7), element, 1));
    if (!note)
        return start.Record;
    note->SetPosition(1, 1);
    // Leaves a margin of 1 on each side: in an element of 100 by 50 the note covers 98 by 48,
    // starting at 1, 1.
    note->SetExtent(element->GetWidth() - 2, element->GetHeight() - 2);
    SetText(*note, "(No image data)");
    SetColor(*note, 0xFFFFFFFF, 2);
    SetColor(*note, TextColor, 4);
    return start.Record;
}

// Fallback for types 0, 15 and 19 and for numbers beyond the table. Its colours are fixed and
// ignore the control's own colour setting.
TGLElemInfo* TTFTControlGLDrawer::DrawUnknownControl(Qvd_ns::ITFTControl* control,
                                                     const Qvd_ns::TTFTRect& rect,
                                                     std::uint32_t& mode,
                                                     std::uint32_t /*type*/)
{
    const TTFTLayoutStart start = BeginLayout(control, rect, mode, 1, u"TFT Element");
    ITFTElem* element = ElementOf(start.Record);
    if (!element)
        return start.Record;
    element->SetFontSize(start.FontSize);
    SetText(*element, start.Text);
    SetColor(*element, 0x00FFFFFF, 2);
    SetColor(*element, TextColor, 4);
    return start.Record;
}

}  // namespace Qxmtftgui
