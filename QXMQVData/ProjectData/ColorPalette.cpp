/*
 * Keeps one palette's colour codes, found by id, and fills them from the built-in table or from
 * the default palette of the same list. The constructor sets up the id provider and the properties
 * and then runs ImportColorScheme, so a palette has colours before any data is read into it. A
 * data version upgrade runs the same method again to add what is lacking. Values are read and
 * written through FindColor, and DoIOObject stores the palette's own values and its colours as two
 * separate blocks.
 */
#include "ColorPalette.h"

#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Text/Crc32.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/ColorValues.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/Walks/BlockFilterRefSystem.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVSharedTypes.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/ColorCode.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <algorithm>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

// Block id of the palette's own values in the stored data. It must differ from ColorsID (2), since
// reading tells the two blocks apart by id.
constexpr std::uint32_t PaletteValuesID = 1;
constexpr std::uint32_t KeyColorFallbackARGB = 0xFFDDDDDD;

// Makes a row whose value comes from the platform's key colours instead of a literal; the grey
// fallback is handed along for an id that has none.
TBuiltInColor BuiltInKeyColor(std::uint32_t id, const char16_t* name, std::uint32_t preferred)
{
    return {id, name, Platform::Ui::KeyColorCodeToARGB(id, KeyColorFallbackARGB), preferred};
}

// The ids are not contiguous: 11 to 14 are left out, so a row's position is not its id, and White
// (15) stands at index 10. The 11 key colours and 16 TFT colours make up the 27 of the array type.
// A further row needs that number raised here and in the accessor, while a row too few would leave
// an entry with id 0.
std::array<TBuiltInColor, 27> MakeBuiltInColorTable()
{
    return {{
        BuiltInKeyColor(1, u"Yellow", 1),        BuiltInKeyColor(2, u"Red", 1),
        BuiltInKeyColor(3, u"Orange", 0),        BuiltInKeyColor(4, u"Green", 1),
        BuiltInKeyColor(5, u"Blue", 1),          BuiltInKeyColor(6, u"Silver", 0),
        BuiltInKeyColor(7, u"Gray", 0),          BuiltInKeyColor(8, u"Black", 0),
        BuiltInKeyColor(9, u"Cyan", 0),          BuiltInKeyColor(10, u"Magenta", 0),
        BuiltInKeyColor(15, u"White", 1),        {16, u"TFTBackground", 0xFFC9D0D4, 0},
        {17, u"TFTMain", 0xFF5C646D, 0},         {18, u"TFTOVLBack", 0xFFC9D0D4, 0},
        {19, u"TFTOVLBanner", 0xFFAFB2B2, 0},    {20, u"TFTOVLText", 0xFF5C646D, 0},
        {21, u"TFTDisabledElem", 0xFF6D757E, 0}, {22, u"TFTReserved", 0xFF000000, 0},
        {23, u"TFTMagenta", 0xFFBD0096, 0},      {24, u"TFTRed", 0xFFB52423, 0},
        {25, u"TFTOrange", 0xFFFF8714, 0},       {26, u"TFTYellow", 0xFFE5C239, 0},
        {27, u"TFTGreen", 0xFF2F9A31, 0},        {28, u"TFTDarkBlue", 0xFF144684, 0},
        {29, u"TFTLightBlue", 0xFF1F8ECC, 0},    {30, u"TFTDarkGray", 0xFF6D757E, 0},
        {31, u"TFTLightGray", 0xFFEEF1F2, 0},
    }};
}

// The "KeyColorCode" define of the id; "ID_UNDEFINED" as the database answers without one,
// empty without a database.
Platform::UString KeyColorDefineName(std::uint32_t id)
{
    IHWInfoDB* database = Hwinfo_ns::GlobalHWInfoDB();
    return database ? database->GetDefineText(u"KeyColorCode", id) : Platform::UString();
}

// A property that cannot be read counts as off, so the caller then leaves the colour's value or
// name alone.
bool IsFlagOn(TQVObject& object, Platform::UStringView name)
{
    TQXMPropertyData value;
    return object.GetPropertyValue(name, value) && value.AsBool();
}

}  // namespace

// The table is built on the first call and then shared, so its key colours are not looked up again
// and no order of static initialisation matters.
const std::array<TBuiltInColor, 27>& BuiltInColorTable()
{
    static const std::array<TBuiltInColor, 27> table = MakeBuiltInColorTable();
    return table;
}

TColorPalette::TColorPalette(IBlockObject* parent)
    : TQVXMLObject(parent, 0, false, 0, u"TColorPalette")
    , FColors(&ClassID_TColorCode, this, ColorsID, u"ColorCode", 0)
{
    IQVProject* project = GetProject();
    // The provider comes first because the colour codes' providers refer to it as their parent.
    // The palette list serves as the space its ids live in.
    FItemIDProvider = std::make_unique<TItemIDProvider>(
        this, nullptr, project ? project->AsIR() : nullptr, GetIDScheme(SchemeNumber),
        dynamic_cast<IIDSpace*>(parent));
    AddFixedProperties();
    SetClassID(&ClassID_TColorPalette, TQXMVarParam());
    FItemIDProvider->Activate();
    // Comes last, as it creates colour codes and these need the provider and the finished FColors.
    // The first palette of a list finds no other default palette at this point and takes the
    // built-in colours.
    ImportColorScheme();
}

TColorPalette::~TColorPalette()
{
    // The colour codes' providers name this one as their parent.
    FColors.Resize(0);
    FItemIDProvider.reset();
}

std::unique_ptr<IQXMClass> TColorPalette::Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
{
    return std::make_unique<TColorPalette>(parent);
}

// The three properties differ in where their value lives: "Label" in the label object, "ExportID"
// in the property's own storage, and "QXMMode" nowhere, since ReadQXMMode works it out on each
// read.
void TColorPalette::AddFixedProperties()
{
    const TQXMVarParam none;
    auto* label = dynamic_cast<IQXMClass*>(GetLabelValue());
    const tacc qxmMode(&TColorPalette::ReadQXMMode, 0, none, nullptr, 0, none);
    TQXMPropertyInfoTypesEx labelInfo(u"Label", GetObjectLabelTypeOrPlain(), tstor(label),
                                      taccReadWrite(), tpresDefault());
    TQXMPropertyInfoTypesEx exportInfo(u"ExportID", ttypString127(), tstorProperty(),
                                       taccReadWrite(), tpresDefault());
    TQXMPropertyInfoTypesEx modeInfo(u"QXMMode", ttypBool(), tstorProperty(), qxmMode,
                                     tpresDefault());
    (void)TQXMPropertyManager::AddProperty(labelInfo, FixedGroupName);
    (void)TQXMPropertyManager::AddProperty(exportInfo, FixedGroupName);
    (void)TQXMPropertyManager::AddProperty(modeInfo, FixedGroupName);
}

// The palette passed in is not used, because the mode belongs to the application and is the same
// for all palettes.
bool TColorPalette::ReadQXMMode(std::uintptr_t, TQXMPropertyData& value, const TQXMVarParam&)
{
    value = TQXMPropertyData(IsQXMModeOn());
    return true;
}

void TColorPalette::AssignNewItemID()
{
    FItemIDProvider->AllocateID();
}

void TColorPalette::ClearItemIDReferences()
{
    FItemIDProvider->Release();
}

void TColorPalette::SetDefaults()
{
    AssignNewItemID();
}

TColorCode* TColorPalette::FindColor(std::uint32_t id) const
{
    return id == 0 ? nullptr : dynamic_cast<TColorCode*>(FColors.GetByID(id));
}

// False means an unknown id or a refused value. The log line is written only when the code exists,
// with the result as 1 or 0.
bool TColorPalette::SetColor(std::uint32_t id, std::uint32_t argb)
{
    TColorCode* code = FindColor(id);
    if (!code)
        return false;
    const bool result = code->SetPropValue(u"RGBValue", argb) >= 0;
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelDebug,
                           u"SetColor Pal(%u) Idx(%u) Val(%x) Result(%d)", GetID(), id, argb,
                           result ? 1 : 0);
    return result;
}

// An unknown id gives 0, which a caller cannot tell from a stored value of 0; FindColor shows
// whether the code exists.
std::uint32_t TColorPalette::GetColor(std::uint32_t id) const
{
    const TColorCode* code = FindColor(id);
    return code ? code->GetRGBValue() : 0;
}

bool TColorPalette::IsBuiltInColorID(std::uint32_t id) const
{
    const auto& table = BuiltInColorTable();
    return std::any_of(table.begin(), table.end(),
                       [id](const TBuiltInColor& row) { return row.ID == id; });
}

// Goes by the built-in table, whereas CountUserColors goes by the user id range. An id that is in
// neither, such as 12 if the range does not cover it, counts here but not there.
bool TColorPalette::HasUserColors() const
{
    for (std::uint32_t index = 0; index < FColors.Size(); ++index) {
        const IBlockObject* code = FColors.GetByIndex(index);
        if (code && !IsBuiltInColorID(code->GetID()))
            return true;
    }
    return false;
}

std::uint32_t TColorPalette::CountUserColors() const
{
    std::uint32_t count = 0;
    for (std::uint32_t index = 0; index < FColors.Size(); ++index) {
        const IBlockObject* code = FColors.GetByIndex(index);
        // A missing element is treated as id 0.
        const std::uint32_t id = code ? code->GetID() : 0;
        if (id >= FirstUserColorID && id <= LastUserColorID)
            ++count;
    }
    return count;
}

// The comparison comes before the subtraction because the counts are unsigned: one colour too many
// would otherwise wrap round to a huge number of free slots.
std::uint32_t TColorPalette::GetFreeUserColorCount() const
{
    const std::uint32_t used = CountUserColors();
    return used >= UserColorSlots ? 0 : UserColorSlots - used;
}

// A palette with an export id is identified by that text alone, so recolouring it does not change
// its hash. Without one the hash follows the colour values. Position 0 adds "RGB0(0)", since id 0
// finds no code, and a gap such as id 11 adds "RGBb(0)" if no code has that id.
std::uint32_t TColorPalette::GetExportHash()
{
    TQXMPropertyData value;
    Platform::UString text =
        GetPropertyValue(u"ExportID", value) ? value.ToString() : Platform::UString();
    if (text.empty()) {
        // Over the positions 0 to count - 1 taken as colour ids: only ever compared with
        // hashes that this program made the same way.
        for (std::uint32_t p = 0; p < FColors.Size(); ++p)
            text += Platform::Format(u"RGB%x(%u)", p, GetColor(p));
    }
    return Platform::Crc32Utf16Le(text);
}

// The code gets its id before it enters the vector, so the list never holds it under another one.
// Callers must make sure that the id is still free; both look it up with FindColor first.
TColorCode* TColorPalette::AddColorCode(std::uint32_t id)
{
    auto* code = dynamic_cast<TColorCode*>(FColors.CreateElement());
    if (!code)
        return nullptr;
    (void)code->SetID(id, 0);
    (void)FColors.InsertElem(END, code, false);
    return code;
}

// A palette outside a list, or in a list that has no default palette yet, also takes the built-in
// colours. The comparison with this keeps the default palette from copying itself.
void TColorPalette::ImportColorScheme()
{
    auto* palettes = dynamic_cast<IColorPalettes*>(GetParent());
    auto* defaultPalette =
        dynamic_cast<TColorPalette*>(palettes ? palettes->GetDefaultPalette() : nullptr);
    if (defaultPalette && defaultPalette != this)
        ImportDefaultColors(*defaultPalette);
    else
        ImportBuiltInColors();
}

// Adds missing ids and leaves codes that are present untouched. If this palette has its own value
// for id 1 and the default palette holds 1 and 40, just 40 is copied. Only the value is set,
// because label, flag and export id are kept by the default palette's code.
void TColorPalette::ImportDefaultColors(TColorPalette& defaultPalette)
{
    const IBOBaseVector& colors = *defaultPalette.GetColors();
    for (std::uint32_t index = 0; index < colors.Size(); ++index) {
        const auto* master = dynamic_cast<const TColorCode*>(colors.GetByIndex(index));
        if (!master || FindColor(master->GetID()))
            continue;
        if (TColorCode* code = AddColorCode(master->GetID()))
            (void)code->SetPropValue(u"RGBValue", master->GetRGBValue());
    }
    TBlockFilterRefSystem references(16, true);
    (void)references.Write(u"ColorScheme", this);
}

void TColorPalette::ImportBuiltInColors()
{
    for (const TBuiltInColor& row : BuiltInColorTable()) {
        // The label comes from the hardware database, while the table's name becomes the export
        // id, so the two texts can differ.
        const Platform::UString label = KeyColorDefineName(row.ID);
        TColorCode* code = FindColor(row.ID);
        // For a code that exists, only what is marked as fixed is put back; a changed value or
        // name that is not fixed survives, and so does the preferred flag. A new code gets all
        // four from the table.
        if (code) {
            if (IsFlagOn(*code, u"IsFixColor"))
                (void)code->SetPropValue(u"RGBValue", row.ARGB);
            if (IsFlagOn(*code, u"IsFixName")) {
                (void)code->GetLabelValue()->SetText(label);
                (void)code->SetPropValue(u"ExportID", row.Name);
            }
            continue;
        }
        code = AddColorCode(row.ID);
        if (!code)
            continue;
        (void)code->SetPropValue(u"Preferred", row.Preferred);
        (void)code->SetPropValue(u"RGBValue", row.ARGB);
        (void)code->GetLabelValue()->SetText(label);
        (void)code->SetPropValue(u"ExportID", row.Name);
    }
}

void TColorPalette::DoIOObject(TBlockFilter*& filter)
{
    // When reading, the block is entered only if it comes next, so data without it leaves label
    // and export id as they were. When writing it is always put out.
    if (filter->GetIOState() != ioRead || filter->PeekBlockID() == PaletteValuesID) {
        // The scope ends with these braces, which closes the block before the colours are looked
        // for.
        const TBlockIOScope values(*this, filter, ValuesElemName, PaletteValuesID, 0);
        (void)filter->DoIO(u"ObjectLabel", dynamic_cast<IBlockValue&>(*GetLabelValue()), nullptr);
        if (IQXMProperty* exportID = FindProperty(u"ExportID", false))
            (void)filter->DoIOProperty(*exportID);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    const bool reading = filter->GetIOState() == ioRead;
    // An empty colour list is not written. On reading, a missing colour block leaves the colours
    // from the constructor in place.
    if (reading ? filter->PeekBlockID() != ColorsID : FColors.Size() == 0)
        return;
    IBlockObject* colors = &FColors;
    (void)filter->DoIONamedBO(u"&Colors", colors, ColorsID);
}

// Both version numbers are ignored. Running this again does no harm, as colours that are present
// are found by id and not added twice.
bool TColorPalette::CanUpgradeDataVersion(std::uint32_t /*from*/, std::uint32_t /*to*/)
{
    ImportColorScheme();
    return true;
}

}  // namespace Qvd_ns
