/*
 * Turns constant tables into the id schemes that the project data looks up by number, and keeps
 * them in one program-wide object with a user count. The first InitIDSchemes starts the item ids
 * and passes each row through Add, which picks a converter, builds the scheme and enters it by
 * order and by number; the generator of the colour codes is attached last, as it needs its
 * finished scheme. The lookups only read that object, and what they return from it is valid until
 * the last user's DeinitIDSchemes. The count is a plain int without a lock, so start-up and
 * shut-down calls must not overlap between threads.
 */
#include <QXMData/Ids/ItemIDStartup.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMQVData/IdTypes/GetViewText.h>
#include <QXMQVData/IdTypes/IDGenColors.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/IdTypes/OldDataConverters.h>
#include <QXMQVData/IdTypes/SubscriberIDGen.h>
#include <QXMQVData/Ids/DeviceNumbers.h>

#include <map>
#include <memory>
#include <vector>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

/// How a scheme's ids are stored: the plain widths, or the converter of older data.
enum class TStore
{
    // The three plain widths stand for converters that free functions supply; each later entry has
    // the name of the TOldDataConverters member whose address ConverterOf returns. A new entry
    // needs a case there too.
    Byte,
    Word,
    UInt,
    BusNumberToByte,
    ConvertFixedProc,
    ConvertVCAFaderNr,
    DSPDeviceNr,
    DefaultDimLevel,
    DeviceIDToByte,
    FaderChToWord,
    FontOptions,
    InitAutomixGroup,
    KbModeToByte,
    KeyFunctions,
    LayerSelect,
    LevelDetectToWord,
    MeterPointsToByte,
    PFaderRange,
    ResourceToWord,
    SelSrcListOffset,
    SelectorToWord,
    SubscriberToWord,
    TFTViewGroupsToByte,
    TalkMemberToByte,
    TimerToByte,
    ViewToWord,
};

// One scheme as constants. The tables fill it by position, so adding or moving a field shifts the
// values of every row, and the five neighbouring fields from Number to InvalidID share one type,
// so swapping two of them still compiles.
struct TSchemeRow
{
    const char16_t* Name;
    // The key of the lookup. The generic rows share 0, and the numbers have gaps: 12, 90, 91 and
    // 114 have no row.
    std::uint32_t Number;
    std::uint32_t Minimum;
    std::uint32_t Maximum;
    // May lie outside the range: "Fader Channel" runs from 1 to 250 with default 0, "Mixer" from 0
    // to 3 with default 255. A plain range test therefore does not accept every default.
    std::uint32_t DefaultID;
    // May lie inside the range: "Key Function" runs from 0 to 65535 and has 65535 here. Being in
    // range does not prove that an id differs from this one.
    std::uint32_t InvalidID;
    std::int32_t Kind;
    /// Null for the TFT views' shared getter.
    const char16_t* DefaultText;
    TStore Storage;
};

// The catalogue of the project data's schemes: the generic ones, then by number. Their
// providers find them by number, the value types by name or number.
const TSchemeRow SchemeRows[] = {
    {u"BYTE", 0, 0, 255, 0, 0, 0, u"(None)", TStore::Byte},
    {u"WORD", 0, 0, 65535, 0, 0, 0, u"(None)", TStore::Word},
    {u"UINT", 0, 0, 0xFFFFFFFF, 0, 0, 0, u"(None)", TStore::UInt},
    {u"BF8", 0, 0, 255, 0, 0, 0, u"(None)", TStore::Byte},
    {u"NONE", 0, 0, 0, 0, 0, 0, u"(None)", TStore::Byte},
    {u"ONOFF", 1, 0, 1, 0, 255, 0, u"", TStore::Byte},
    {u"Dim level", 2, 0, 3, 0, 255, 0, u"", TStore::Byte},
    {u"Dim level (Default)", 3, 1, 3, 2, 255, 0, u"", TStore::DefaultDimLevel},
    {u"Dimming start delay", 4, 0, 250, 0, 255, 0, u"", TStore::Byte},
    {u"Dimming delay", 5, 0, 250, 0, 255, 0, u"", TStore::Byte},
    {u"Device", 6, 64, 126, 0, NoDeviceNumber, 4, u"(None)", TStore::DeviceIDToByte},
    {u"Fader Channel", 7, 1, 250, 0, 255, 4, u"(None)", TStore::FaderChToWord},
    {u"Selector", 8, 1, 300, 0, 65535, 4, u"(None)", TStore::SelectorToWord},
    {u"Level Detect", 9, 1, 250, 0, 255, 3, u"(None)", TStore::LevelDetectToWord},
    {u"LV Mode", 10, 0, 3, 0, 3, 0, u"", TStore::Byte},
    {u"Potentiometer Type", 11, 1, 255, 0, 65535, 0, u"", TStore::Byte},
    {u"Fader encoder", 13, 0, 15, 65535, 65534, 0, u"(Touch)", TStore::Word},
    {u"Main Encoder Fct", 14, 1, 254, 0, 255, 0, u"(None)", TStore::Byte},
    {u"Fader Encoder Fct", 15, 0, 255, 0, 255, 0, u"(None)", TStore::Byte},
    {u"Blend mode", 16, 0, 16, 0, 254, 0, u"", TStore::Byte},
    {u"Audio Format", 17, 0, 3, 0, 255, 0, u"", TStore::Byte},
    {u"Access Group", 18, 0, 3, 0, 255, 0, u"", TStore::Byte},
    {u"Bus signal type", 19, 0, 10, 0, 255, 0, u"", TStore::Byte},
    {u"Bus type", 20, 0, 10, 0, 255, 0, u"", TStore::Byte},
    {u"Bus Number", 21, 0, 64, 0, 255, 0, u"", TStore::BusNumberToByte},
    {u"Talk Member", 22, 1, 254, 0, 255, 2, u"(None)", TStore::TalkMemberToByte},
    {u"TFT Preview Type", 23, 1, 4, 0, 254, 0, u"", TStore::Byte},
    {u"TFT View Type", 24, 0, 3, 255, 254, 0, u"", TStore::Byte},
    {u"TFT View Group", 25, 0, 255, 0, 255, 0, u"", TStore::TFTViewGroupsToByte},
    {u"TFT View", 26, 1, 254, 0, 255, 4, nullptr, TStore::ViewToWord},
    {u"TFT View", 27, 1, 254, 0, 255, 4, u"(None)", TStore::Word},
    {u"TFT Element Type", 28, 0, 255, 0, 255, 0, u"(None)", TStore::Word},
    {u"TFT Font Size", 29, 0, 5, 0, 255, 0, u"(Default)", TStore::Byte},
    {u"Timer", 30, 0, 5, 0, 255, 0, u"", TStore::TimerToByte},
    {u"Mute Logic", 31, 0, 7, 255, 254, 2, u"(none)", TStore::Byte},
    {u"Combined Logic", 32, 0, 7, 255, 254, 2, u"(None)", TStore::Byte},
    {u"Combined Logic Number", 33, 0, 7, 255, 254, 0, u"(All)", TStore::Byte},
    {u"Color Code", 34, 1, 63, 0, 255, 5, u"(Off)", TStore::Byte},
    {u"Color Palette", 35, 0, 5, 255, 254, 4, u"(Don't Change)", TStore::Byte},
    {u"Font Type", 36, 1, 250, 0, 255, 4, u"(Default)", TStore::FontOptions},
    {u"PPM Scale", 37, 0, 255, 0, 255, 0, u"", TStore::Byte},
    {u"PPM LU Scale", 38, 0, 255, 0, 255, 0, u"", TStore::Byte},
    {u"PPM Ch Select", 39, 0, 1, 0, 255, 0, u"", TStore::Byte},
    {u"PPM LU Fct Main", 40, 0, 10, 0, 255, 0, u"", TStore::Byte},
    {u"PPM LU Fct Triangle", 41, 0, 10, 0, 255, 0, u"", TStore::Byte},
    {u"Display Fct", 42, 0, 255, 0, 255, 0, u"", TStore::Byte},
    {u"Button List Mode", 43, 0, 255, 0, 255, 0, u"", TStore::Byte},
    {u"Button List Control", 44, 0, 255, 0, 254, 0, u"", TStore::Byte},
    {u"TFT Elements", 45, 1, 65534, 0, 65535, 3, u"(None)", TStore::Word},
    {u"DSP_MENU", 46, 0, 255, 0, 255, 0, u"", TStore::Byte},
    {u"Meter point", 47, 0, 255, 0, 255, 0, u"", TStore::MeterPointsToByte},
    {u"DSP_MENU_NONE", 48, 0, 255, 0, 255, 0, u"", TStore::Byte},
    {u"DSP_MENU_EQ", 49, 0, 255, 0, 255, 0, u"", TStore::Byte},
    {u"DSP_MENU_SUBS", 50, 0, 255, 0, 255, 0, u"", TStore::Byte},
    {u"DSP_MENU_LIM", 51, 0, 255, 0, 255, 0, u"", TStore::Byte},
    {u"DSP_MENU_NGATE", 52, 0, 255, 0, 255, 0, u"", TStore::Byte},
    {u"DSP_MENU_COMP", 53, 0, 255, 0, 255, 0, u"", TStore::Byte},
    {u"DSP_MENU_LCOMP", 54, 0, 255, 0, 255, 0, u"", TStore::Byte},
    {u"DSP_MENU_EXP", 55, 0, 255, 0, 255, 0, u"", TStore::Byte},
    {u"DSP_MENU_DEES", 56, 0, 255, 0, 255, 0, u"", TStore::Byte},
    {u"DSP_MENU_DEES2", 57, 0, 255, 0, 255, 0, u"", TStore::Byte},
    {u"DSP_MENU_AGC", 58, 0, 255, 0, 255, 0, u"", TStore::Byte},
    {u"DSP_MENU_VARLPHP", 59, 0, 255, 0, 255, 0, u"", TStore::Byte},
    {u"DSP_MENU_GAIN", 60, 0, 255, 0, 255, 0, u"", TStore::Byte},
    {u"DSP_MENU_PANBAL", 61, 0, 255, 0, 255, 0, u"", TStore::Byte},
    {u"DSP_MENU_DELAY", 62, 0, 255, 0, 255, 0, u"", TStore::Byte},
    {u"DSP_MENU_SWC", 63, 0, 255, 0, 255, 0, u"", TStore::Byte},
    {u"DSP_MENU_R128AGC", 64, 0, 255, 0, 255, 0, u"", TStore::Byte},
    {u"DSP_MENU_AUTOMIX", 65, 0, 255, 0, 255, 0, u"", TStore::Byte},
    {u"DSP_MENU_PANBAL51", 66, 0, 255, 0, 255, 0, u"", TStore::Byte},
    {u"DSP_MENU_SURROUND51", 67, 2, 255, 2, 255, 0, u"", TStore::Byte},
    {u"DSP_MENU_MISC51", 68, 3, 255, 3, 255, 0, u"", TStore::Byte},
    {u"DSP_MENU_CFOUT", 69, 0, 255, 0, 255, 0, u"", TStore::Byte},
    {u"DSP_MENU_AUX", 70, 0, 255, 0, 255, 0, u"", TStore::Byte},
    {u"Key type", 71, 0, 250, 0, 255, 0, u"(None)", TStore::Byte},
    {u"Key Function", 72, 0, 65535, 0, 65535, 0, u"(None)", TStore::KeyFunctions},
    {u"Key Function Group", 73, 0, 65535, 0, 65535, 0, u"(None)", TStore::Word},
    {u"Resource", 74, 1, 200, 0, 255, 4, u"(None)", TStore::ResourceToWord},
    {u"Subscriber", 75, 1, 250, 0, 255, 5, u"(None)", TStore::SubscriberToWord},
    {u"Selector Source List", 76, 1, 20, 0, 255, 4, u"(None)", TStore::SelSrcListOffset},
    {u"Mixer", 77, 0, 3, 255, 254, 2, u"(none)", TStore::Byte},
    {u"Pool", 78, 1, 15, 0, 255, 2, u"(No Pool)", TStore::Byte},
    {u"PGMRouting", 79, 1, 20, 0, 255, 4, u"(None)", TStore::Byte},
    {u"AutomixGrp", 80, 0, 2, 3, 255, 4, u"", TStore::InitAutomixGroup},
    {u"AutomixGrpDummy", 81, 0, 2, 3, 255, 0, u"", TStore::Byte},
    {u"Ch Snapshot type", 82, 1, 20, 0, 255, 4, u"(none)", TStore::Byte},
    {u"Key Toggle mode", 83, 0, 3, 0, 255, 0, u"", TStore::Byte},
    {u"PFader", 84, 0, 250, 255, 253, 2, u"(None)", TStore::Byte},
    {u"Protocol", 85, 0, 250, 0, 255, 0, u"", TStore::UInt},
    {u"Layer", 86, 0, 3, 6, 7, 0, u"(None)", TStore::Byte},
    {u"User", 87, 32769, 33024, 0, 65535, 4, u"(none)", TStore::Word},
    {u"Auth group", 88, 0, 7, 255, 254, 2, u"Anyone", TStore::Byte},
    {u"AutoLockTime", 89, 0, 6, 0, 255, 0, u"", TStore::Byte},
    {u"TFT Keyboard Mode", 92, 0, 255, 0, 255, 0, u"", TStore::KbModeToByte},
    {u"TFT Keyboard Layout", 93, 0, 255, 0, 255, 0, u"", TStore::Byte},
    {u"TFT Fader Knob Tap Mode", 94, 0, 255, 0, 255, 0, u"", TStore::Byte},
    {u"TFT Fader Scale Tap Mode", 95, 0, 255, 0, 255, 0, u"", TStore::Byte},
    {u"DSP_MENU_BITFIELD", 96, 0, 0xFFFFFFFF, 0, 0, 0, u"", TStore::Byte},
    {u"Layer Select", 97, 0, 4, 0, 255, 0, u"", TStore::LayerSelect},
    {u"Location", 98, 1, 65533, 0, 65534, 4, u"(unassigned)", TStore::Word},
    {u"AUTHGROUPANY", 99, 15, 15, 255, 254, 0, u"Anyone", TStore::Byte},
    {u"PFADER_MODE", 100, 0, 3, 0, 255, 0, u"(AsFader)", TStore::Byte},
    {u"PFaderRange", 101, 0, 63, 255, 254, 0, u"(None)", TStore::PFaderRange},
    {u"DSP_DEVICE_NR", 102, 0, 3, 255, 254, 0, u"All", TStore::DSPDeviceNr},
    {u"VCA Fader Number", 103, 0, 7, 0, 255, 0, u"", TStore::ConvertVCAFaderNr},
    {u"Switchable Inserts", 104, 0, 15, 0, 255, 0, u"", TStore::Byte},
    {u"Fixed Processing", 105, 0, 199, 65535, 65534, 4, u"(None)", TStore::ConvertFixedProc},
    {u"Global Label ID", 106, 0, 100, 0, 65535, 0, u"(None)", TStore::Word},
    {u"Flexible Key Position", 107, 0, 254, 65535, 65535, 0, u"None", TStore::Word},
    {u"FileItem", 109, 1, 65520, 0, 65534, 4, u"(None)", TStore::Word},
    {u"RessourceFileType", 110, 1, 100, 0, 65535, 0, u"(None)", TStore::Word},
    {u"Remote Routing List Addr", 111, 1, 100, 0, 65535, 0, u"(None)", TStore::Word},
    {u"Wizard Part Types", 112, 0, 0xFFFFFFFF, 0, 0, 0, u"(None)", TStore::UInt},
    {u"Wizard Fader Numbers", 113, 0, 0xFFFFFFFF, 0, 0, 0, u"(None)", TStore::Byte},
    {u"Picture vertical position", 115, 0, 3, 0, 255, 0, u"", TStore::Byte},
    {u"Picture horizontal position", 116, 0, 3, 0, 255, 0, u"", TStore::Byte},
    {u"ThirdPartyUnit", 117, 1, 65520, 0, 65534, 4, u"(None)", TStore::Word},
    {u"FaderTFTSplit", 118, 1, 10, 4, 255, 0, u"", TStore::Byte},
    {u"RessourceFileType", 119, 1, 16, 0, 65535, 4, u"(None)", TStore::Word},
    {u"Mixer Timer Mode", 120, 0, 5, 7, 6, 0, u"(none)", TStore::UInt},
    {u"Wizard ZAZ CUMode", 121, 0, 65534, 0, 65535, 0, u"", TStore::Word},
    {u"PFADER_EXT_SUBMODE", 122, 0, 2, 0, 255, 0, u"", TStore::Byte},
};

// The file database's scheme, kept beside the catalogue for the file database's providers.
const TSchemeRow FileDatabaseRows[] = {
    {u"FileDB", 108, 2, 4, 0, 65534, 0, u"(None)", TStore::Word},
};

// New colour codes take the ids of user colours.
constexpr std::uint32_t UserColorsLowest = 32;
// Both bounds must stay within the range of the "Color Code" row, 1 to 63, because the generator
// reports through its flag whether an id fits that row. Ids 1 to 31 are never asked for.
constexpr std::uint32_t UserColorsHighest = 63;

// Resolves a row's storage to the converter its scheme gets. Apart from the plain widths, the
// result points into the converters passed in, so that object must outlive each scheme built with
// it.
const IItemIDConverter* ConverterOf(TStore storage, const TOldDataConverters& converters)
{
    // Without a default label, a compiler that checks switches over enumerations can report an
    // entry that has no case.
    switch (storage) {
    case TStore::Byte:
        return ByteConverter();
    case TStore::Word:
        return WordConverter();
    case TStore::UInt:
        return UIntConverter();
    case TStore::BusNumberToByte:
        return &converters.BusNumberToByte;
    case TStore::ConvertFixedProc:
        return &converters.ConvertFixedProc;
    case TStore::ConvertVCAFaderNr:
        return &converters.ConvertVCAFaderNr;
    case TStore::DSPDeviceNr:
        return &converters.DSPDeviceNr;
    case TStore::DefaultDimLevel:
        return &converters.DefaultDimLevel;
    case TStore::DeviceIDToByte:
        return &converters.DeviceIDToByte;
    case TStore::FaderChToWord:
        return &converters.FaderChToWord;
    case TStore::FontOptions:
        return &converters.FontOptions;
    case TStore::InitAutomixGroup:
        return &converters.InitAutomixGroup;
    case TStore::KbModeToByte:
        return &converters.KbModeToByte;
    case TStore::KeyFunctions:
        return &converters.KeyFunctions;
    case TStore::LayerSelect:
        return &converters.LayerSelect;
    case TStore::LevelDetectToWord:
        return &converters.LevelDetectToWord;
    case TStore::MeterPointsToByte:
        return &converters.MeterPointsToByte;
    case TStore::PFaderRange:
        return &converters.PFaderRange;
    case TStore::ResourceToWord:
        return &converters.ResourceToWord;
    case TStore::SelSrcListOffset:
        return &converters.SelSrcListOffset;
    case TStore::SelectorToWord:
        return &converters.SelectorToWord;
    case TStore::SubscriberToWord:
        return &converters.SubscriberToWord;
    case TStore::TFTViewGroupsToByte:
        return &converters.TFTViewGroupsToByte;
    case TStore::TalkMemberToByte:
        return &converters.TalkMemberToByte;
    case TStore::TimerToByte:
        return &converters.TimerToByte;
    case TStore::ViewToWord:
        return &converters.ViewToWord;
    }
    // Reached only with a value that is no entry of TStore, since each entry has its case above.
    return nullptr;
}

/// The program-wide objects of the schemes, destroyed in the reverse order of their members.
struct TSchemes
{
    /// First, so that they outlive the schemes that point at them.
    TOldDataConverters Converters;
    // Its address goes to the scheme numbered 75, so it too has to stand before InOrder and be
    // destroyed after it.
    TSubscriberIDGen Subscribers;
    /// Shared by the TFT views' scheme, which does not own it.
    TGetViewText ViewText{u"(None)"};
    // The sole owner of the schemes; Listed and ByNumber hold plain pointers to the same objects.
    // When this vector grows it moves the owning pointers, not the schemes, so those plain
    // pointers stay valid.
    std::vector<std::unique_ptr<TObjectIDSchema>> InOrder;
    // The same schemes in the same order as InOrder, in the form that ListIDSchemes can return by
    // reference.
    std::vector<const TObjectIDSchema*> Listed;
    // Holds pointers to non-const schemes because InitIDSchemes sets the colour scheme's Generator
    // through this map. Of the generic rows it contains just "NONE", so it has fewer entries than
    // Listed.
    std::map<std::uint32_t, TObjectIDSchema*> ByNumber;
    // Null while the rows are being added. It keeps a reference to the colour scheme, and as the
    // last member it is destroyed first, so that reference does not outlive the scheme.
    std::unique_ptr<TIDGenColors> Colors;

    void Add(const TSchemeRow& row);
};

// Builds the scheme of one row and enters it in all three collections. Rows must come in the order
// that ListIDSchemes is to show.
void TSchemes::Add(const TSchemeRow& row)
{
    const IItemIDConverter* converter = ConverterOf(row.Storage, Converters);
    // Just the subscribers get a generator at construction. The colour codes start with null here
    // and receive theirs once their scheme exists.
    IObjectIDGenerator* generator = row.Number == SubscriberScheme ? &Subscribers : nullptr;
    // The argument after the default id selects the constructor: a fixed text, or a getter that
    // works the text out from the owner. "TFT View" 26 is the one row with a null text and takes
    // the shared getter, while 27, of the same name, has the fixed "(None)".
    auto scheme =
        row.DefaultText
            ? std::make_unique<TObjectIDSchema>(row.Name, row.Number, row.Minimum, row.Maximum,
                                                row.DefaultID, row.DefaultText, row.InvalidID,
                                                row.Kind, converter, generator)
            : std::make_unique<TObjectIDSchema>(row.Name, row.Number, row.Minimum, row.Maximum,
                                                row.DefaultID,
                                                static_cast<TGetObjectIDText*>(&ViewText),
                                                row.InvalidID, row.Kind, converter, generator);
    // The map's emplace below keeps the first entry of a number, so a second row with a number
    // already used would appear in this list but not be found by number.
    Listed.push_back(scheme.get());
    // The generic schemes share number 0; only "NONE" is found by it.
    if (row.Number != 0 || Platform::UStringView(row.Name) == u"NONE")
        ByNumber.emplace(row.Number, scheme.get());
    // Has to come last: the move leaves the local pointer null, and both entries above read it.
    InOrder.push_back(std::move(scheme));
}

std::unique_ptr<TSchemes> Schemes;
// Schemes is built when this leaves 0 and destroyed when it returns to 0; calls in between change
// only the count.
int Users = 0;

}  // namespace

void InitIDSchemes()
{
    // The count rises on every call, even when nothing is built. After two calls it is 2, and the
    // first DeinitIDSchemes only lowers it to 1.
    if (Users++ != 0)
        return;
    // Runs once for each build, not for each user, and is matched by the one DeinitItemIDs of the
    // last user.
    InitItemIDs();
    Schemes = std::make_unique<TSchemes>();
    for (const TSchemeRow& row : SchemeRows)
        Schemes->Add(row);
    // Added after the whole catalogue, so "FileDB", number 108, is last in the list, behind higher
    // numbers such as 122. The lookup by number finds it like any other.
    for (const TSchemeRow& row : FileDatabaseRows)
        Schemes->Add(row);
    // The at call throws when no scheme has this number, so the "Color Code" row must stay in the
    // table for start-up to succeed.
    TObjectIDSchema* colorCodes = Schemes->ByNumber.at(ColorCodeScheme);
    Schemes->Colors =
        std::make_unique<TIDGenColors>(*colorCodes, UserColorsLowest, UserColorsHighest);
    // Ties the two together: the generator reads its range from the scheme, and the scheme points
    // at the generator. Both belong to Schemes and end in the same reset.
    colorCodes->Generator = Schemes->Colors.get();
}

void DeinitIDSchemes()
{
    // A surplus call is ignored, which keeps the count from going below 0; at -1, the next
    // InitIDSchemes would return without building anything.
    if (Users == 0)
        return;
    if (--Users != 0)
        return;
    // The reverse of start-up: the schemes were built after the item ids were started, so they go
    // first.
    Schemes.reset();
    DeinitItemIDs();
}

int IDSchemeUsers()
{
    return Users;
}

// Zero is refused before the search although the map holds "NONE" under it; GetNoneIDScheme is the
// way to that scheme. Number 27 gives the second "TFT View", and 12, which no row has, gives null.
const TObjectIDSchema* GetIDScheme(std::uint32_t number)
{
    if (!Schemes || number == 0)
        return nullptr;
    const auto found = Schemes->ByNumber.find(number);
    return found == Schemes->ByNumber.end() ? nullptr : found->second;
}

const std::vector<const TObjectIDSchema*>& ListIDSchemes()
{
    // Static, so that the returned reference stays valid when there are no schemes. A caller that
    // kept the reference to Listed from before does not see this one and must ask again after a
    // rebuild.
    static const std::vector<const TObjectIDSchema*> none;
    return Schemes ? Schemes->Listed : none;
}

const TOldDataConverters* GetOldDataConverters()
{
    // An address inside Schemes, so it must not be kept past the last user's DeinitIDSchemes.
    return Schemes ? &Schemes->Converters : nullptr;
}

const TObjectIDSchema* GetNoneIDScheme()
{
    if (!Schemes)
        return nullptr;
    // Add entered only "NONE" under 0 and passed over "BYTE", "WORD", "UINT" and "BF8", so this
    // result does not depend on the order of the generic rows.
    const auto found = Schemes->ByNumber.find(0);
    return found == Schemes->ByNumber.end() ? nullptr : found->second;
}

}  // namespace Qvd_ns
