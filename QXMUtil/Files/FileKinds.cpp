#include "FileKinds.h"

#include <Platform/Io/FileStream.h>
#include <Platform/Io/Stream.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace Qxmutil_ns {

namespace {

struct TFileKindEntry
{
    std::string_view Magic;
    Platform::UStringView Extension;
    Platform::UStringView Filter;
};

}  // namespace

// Filters that two kinds share, the first form of a format and its successor, so that the
// one dialog opens both.
constexpr Platform::UStringView FilterProject5 =
    u"QXM Quorvel 5 Project (*.qp5)|*.qp5|QXM PV-Config (*.pv)|*.pv|QXM ZJ-Config (*.zj)|*.zj|"
    u"All Files (*.*)|*.*";
constexpr Platform::UStringView FilterDevice5 =
    u"QXM Quorvel 5 Standard Device (*.qd5)|*.qd5|All Files (*.*)|*.*";
constexpr Platform::UStringView FilterRouter5 =
    u"QXM Quorvel 5 Router Device (*.qr5)|*.qr5|All Files (*.*)|*.*";
constexpr Platform::UStringView FilterGlobal5 =
    u"QXM Quorvel 5 Global Data (*.qg5)|*.qg5|All Files (*.*)|*.*";
constexpr Platform::UStringView FilterTft5 =
    u"QXM Quorvel 5 TFT config (*.qt5)|*.qt5|All Files (*.*)|*.*";
constexpr Platform::UStringView FilterOs = u"QXMOS (*.osp)|*.osp|All Files (*.*)|*.*";

// Indexed by kind. The texts are the dialogs' own, odd ones included: kind 26 offers "*.evs"
// although it saves ".evt", and kinds 20 and 35 name no pattern.
constexpr std::array<TFileKindEntry, FileKindCount> FileKinds = {{
    {"UKN", u".*", u"All files (*.*)|*.*"},
    {"QPF", u".qp5", FilterProject5},
    {"QP6", u".qp5", FilterProject5},
    {"QD5", u".qd5", FilterDevice5},
    {"QD6", u".qd5", FilterDevice5},
    {"QR5", u".qr5", FilterRouter5},
    {"QR6", u".qr5", FilterRouter5},
    {"XP5", u".xp5", u"QXM Quorvel 5 Project XML (*.xp5)|*.xp5|All Files (*.*)|*.*"},
    {"XD5", u".xd5", u"QXM Quorvel 5 Standard Device XML (*.xd5)|*.xd5|All Files (*.*)|*.*"},
    {"XR5", u".xr5", u"QXM Quorvel 5 Router Device XML (*.xr5)|*.xr5|All Files (*.*)|*.*"},
    {"QG5", u".qg5", FilterGlobal5},
    {"QG6", u".qg5", FilterGlobal5},
    {"QT5", u".qt5", FilterTft5},
    {"QT6", u".qt5", FilterTft5},
    {"QDP", u".qdp", u"QXM Quorvel 4 Project (*.qdp)|*.qdp|All Files (*.*)|*.*"},
    {"OSP", u".dat", u"QXMOS (old) (*.dat)|*.dat|All Files (*.*)|*.*"},
    {"OSN", u".osp", FilterOs},
    {"OS32", u".osp", FilterOs},
    {"MRou", u".am5", u"QXM Audio Monitor 5 (*.am5)|*.am5|All Files (*.*)|*.*"},
    {"QPX", u".qpx",
     u"QXM AudioID/LogicID Export (*.qpx)|*.qpx|Ext. QXM AudioID/LogicID Export (*.qpx)|*.qpx|"
     u"All Files (*.*)|*.*"},
    {"QSF", u".qs5", u"QXM Snapshot File (*.qs5)"},
    {"QDB", u".qdb", u"QXM Device Backup (*.qdb)|*.qdb"},
    {"HWI", u".qhi", u"QXM HW Info DB (*.qhi)|*.qhi"},
    {"QX6", u".qx5",
     u"QXM Quorvel 5 PV/JF/HN Device (*.qx5)|*.qx5|QXM PV-Config (*.pv)|*.pv|"
     u"QXM ZJ-Config (*.zj)|*.zj|All Files (*.*)|*.*"},
    {"PVC", u".pv", u"QXM PV-Config (*.pv)|*.pv|All Files (*.*)|*.*"},
    {"ZJC", u".zj", u"QXM ZJ-Config (*.zj)|*.zj|All Files (*.*)|*.*"},
    {"EVT", u".evt", u"QXM Events File (*.evs)|*.evs|All Files (*.*)|*.*"},
    {"QP8", u".qp8", u"QXM Quorvel 8 Project (*.qp8)|*.qp8|All Files (*.*)|*.*"},
    {"QT8", u".qt8", u"QXM Quorvel V8.X TFT config (*.qt8)|*.qt8|All Files (*.*)|*.*"},
    {"QRC8", u".qc8", u"QXM Quorvel V8.X Ressource Container (*.qc8)|*.qc8|All Files (*.*)|*.*"},
    {"QP8A", u".qp8",
     u"QXM Quorvel 8 Project (*.qp8)|*.qp8|Quorvel5 Project (*.qp5)|*.qp5|All Files (*.*)|*.*"},
    {"IST", u".ist", u"QXM Installer DB (*.ist)|*.ist|All Files (*.*)|*.*"},
    {"QTX", u".qtx", u"QXM Quorvel TFT Export (*.qtx)|*.qtx|All Files (*.*)|*.*"},
    {"PV8", u".pv8", u"QXM PV8-Config (*.pv8)|*.pv8|All Files (*.*)|*.*"},
    {"ZJ8", u".zj8", u"QXM ZJ8-Config (*.zj8)|*.zj8|All Files (*.*)|*.*"},
    {"RRI", u".rri", u"QXM Remote Routing Inputs (*.rri)"},
    {"YIM", u".yim", u"Vazeravire (*.yim)|*.yim|All Files (*.*)|*.*"},
}};

constexpr std::size_t MagicSize = 4;

// The matching below compares exactly MagicSize bytes and a zero fills a short magic, so a
// magic of another length would silently never match or match too much.
constexpr bool MagicsFit()
{
    for (const TFileKindEntry& entry : FileKinds) {
        if (entry.Magic.size() < 3 || entry.Magic.size() > MagicSize)
            return false;
    }
    return true;
}
static_assert(MagicsFit(), "every magic has three or four characters");

static const TFileKindEntry& Entry(int kind)
{
    if (kind < 0 || kind >= FileKindCount)
        return FileKinds[FileKindUnknown];
    return FileKinds[static_cast<std::size_t>(kind)];
}

static bool MatchesMagic(const std::uint8_t (&head)[MagicSize], std::string_view magic)
{
    for (std::size_t i = 0; i < MagicSize; ++i) {
        const std::uint8_t wanted = i < magic.size() ? static_cast<std::uint8_t>(magic[i]) : 0;
        if (head[i] != wanted)
            return false;
    }
    return true;
}

std::string_view GetFileKindMagic(int kind)
{
    return Entry(kind).Magic;
}

Platform::UStringView GetFileKindExtension(int kind)
{
    return Entry(kind).Extension;
}

Platform::UStringView GetFileKindFilter(int kind)
{
    return Entry(kind).Filter;
}

static int KindOfHead(const std::uint8_t (&head)[MagicSize])
{
    for (int kind = 0; kind < FileKindCount; ++kind) {
        if (MatchesMagic(head, FileKinds[static_cast<std::size_t>(kind)].Magic))
            return kind;
    }
    return FileKindUnknown;
}

int GetStreamFileKind(Platform::TStream& stream)
{
    if (stream.GetSize() < static_cast<std::int64_t>(MagicSize))
        return FileKindUnknown;

    std::uint8_t head[MagicSize] = {};
    const std::int64_t position = stream.GetPosition();
    stream.SetPosition(0);
    const std::int64_t got = stream.Read(head, MagicSize);
    stream.SetPosition(position);
    if (got != static_cast<std::int64_t>(MagicSize))
        return FileKindUnknown;
    return KindOfHead(head);
}

int GetFileKind(const Platform::UString& fileName)
{
    // Only the first bytes count, so the file is read through directly rather than loaded
    // whole: a project of many megabytes is asked for four bytes. Only a regular file is
    // read at all: opening a named pipe would wait for a writer that may never come.
    try {
        std::uint8_t head[MagicSize] = {};
        const std::int64_t got = Platform::ReadRegularFileHead(fileName, head, MagicSize);
        if (got != static_cast<std::int64_t>(MagicSize))
            return FileKindUnknown;
        return KindOfHead(head);
    } catch (...) {
        return FileKindUnknown;
    }
}

}  // namespace Qxmutil_ns
