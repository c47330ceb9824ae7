#include <QXMData/Ids/ItemIDStartup.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/IdTypes/OldDataConverters.h>

#include <map>
#include <memory>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

enum class Width
{
    Byte,
    Word,
    UInt
};

struct TSchemeRow
{
    const char16_t* Name;
    std::uint32_t Number;
    std::uint32_t Minimum;
    std::uint32_t Maximum;
    std::uint32_t DefaultID;
    std::uint32_t InvalidID;
    std::int32_t Kind;
    const char16_t* DefaultText;
    Width Storage;
};

// The schemes the project's own providers and the file database need from program start;
// the others of the catalogue join with the value types that name them. Device's invalid
// id is the program's "no device" (127).
const TSchemeRow SchemeRows[] = {
    {u"NONE", 0, 0, 0, 0, 0, 0, u"(None)", Width::Byte},
    {u"Device", 6, 64, 126, 0, 127, 4, u"(None)", Width::Byte},
    {u"Fader Channel", 7, 1, 250, 0, 255, 4, u"(None)", Width::Word},
    {u"Selector", 8, 1, 300, 0, 65535, 4, u"(None)", Width::Word},
    {u"Level Detect", 9, 1, 250, 0, 255, 3, u"(None)", Width::Word},
    {u"Talk Member", 22, 1, 254, 0, 255, 2, u"(None)", Width::Byte},
    {u"TFT View", 26, 1, 254, 0, 255, 4, u"(None)", Width::Word},
    {u"Combined Logic Number", 33, 0, 7, 255, 254, 0, u"(All)", Width::Byte},
    {u"Color Code", 34, 1, 63, 0, 255, 5, u"(Off)", Width::Byte},
    {u"Color Palette", 35, 0, 5, 255, 254, 4, u"(Don't Change)", Width::Byte},
    {u"Font Type", 36, 1, 250, 0, 255, 4, u"(Default)", Width::Byte},
    {u"TFT Elements", 45, 1, 65534, 0, 65535, 3, u"(None)", Width::Word},
    {u"Resource", 74, 1, 200, 0, 255, 4, u"(None)", Width::Word},
    {u"Subscriber", 75, 1, 250, 0, 255, 5, u"(None)", Width::Word},
    {u"Selector Source List", 76, 1, 20, 0, 255, 4, u"(None)", Width::Byte},
    {u"Mixer", 77, 0, 3, 255, 254, 2, u"(none)", Width::Byte},
    {u"Pool", 78, 1, 15, 0, 255, 2, u"(No Pool)", Width::Byte},
    {u"PGMRouting", 79, 1, 20, 0, 255, 4, u"(None)", Width::Byte},
    {u"AutomixGrp", 80, 0, 2, 3, 255, 4, u"", Width::Byte},
    {u"Ch Snapshot type", 82, 1, 20, 0, 255, 4, u"(none)", Width::Byte},
    {u"PFader", 84, 0, 250, 255, 253, 2, u"(None)", Width::Byte},
    {u"Location", 98, 1, 65533, 0, 65534, 4, u"(unassigned)", Width::Word},
    {u"Fixed Processing", 105, 0, 199, 65535, 65534, 4, u"(None)", Width::Word},
    {u"Global Label ID", 106, 0, 100, 0, 65535, 0, u"(None)", Width::Word},
    {u"FileDB", 108, 2, 4, 0, 65534, 0, u"(None)", Width::Word},
    {u"FileItem", 109, 1, 65520, 0, 65534, 4, u"(None)", Width::Word},
    {u"RessourceFileType", 110, 1, 100, 0, 65535, 0, u"(None)", Width::Word},
    {u"RessourceFileType", 119, 1, 16, 0, 65535, 4, u"(None)", Width::Word},
};

const IItemIDConverter* ConverterOf(Width width)
{
    switch (width) {
    case Width::Byte:
        return ByteConverter();
    case Width::Word:
        return WordConverter();
    case Width::UInt:
        return UIntConverter();
    }
    return nullptr;
}

struct TSchemes
{
    /// First, so that they outlive the schemes that point at them.
    TOldDataConverters Converters;
    std::map<std::uint32_t, std::unique_ptr<TObjectIDSchema>> ByNumber;
};

std::unique_ptr<TSchemes> Schemes;
int Users = 0;

}  // namespace

void InitIDSchemes()
{
    if (Users++ != 0)
        return;
    InitItemIDs();
    Schemes = std::make_unique<TSchemes>();
    for (const TSchemeRow& row : SchemeRows) {
        Schemes->ByNumber[row.Number] = std::make_unique<TObjectIDSchema>(
            row.Name, row.Number, row.Minimum, row.Maximum, row.DefaultID, row.DefaultText,
            row.InvalidID, row.Kind, ConverterOf(row.Storage));
    }
}

void DeinitIDSchemes()
{
    if (Users == 0)
        return;
    if (--Users != 0)
        return;
    Schemes.reset();
    DeinitItemIDs();
}

int IDSchemeUsers()
{
    return Users;
}

const TObjectIDSchema* GetIDScheme(std::uint32_t number)
{
    if (!Schemes || number == 0)
        return nullptr;
    const auto found = Schemes->ByNumber.find(number);
    return found == Schemes->ByNumber.end() ? nullptr : found->second.get();
}

const TOldDataConverters* GetOldDataConverters()
{
    return Schemes ? &Schemes->Converters : nullptr;
}

const TObjectIDSchema* GetNoneIDScheme()
{
    if (!Schemes)
        return nullptr;
    const auto found = Schemes->ByNumber.find(0);
    return found == Schemes->ByNumber.end() ? nullptr : found->second.get();
}

}  // namespace Qvd_ns
