#include "UPSettingsLock.h"
#include "UnitPainter.h"

#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <QString>

namespace Qvd_ns {

namespace {

constexpr std::uint32_t UPDesignLogDebug = Qxminfo_ns::LogControlsPaint | Qxminfo_ns::LogLevelDebug;

/// Entries per line of the map's dump.
constexpr std::size_t DumpEntriesPerLine = 20;

// The designer's placeholder: a pale yellow card with two blue lines of text.
constexpr std::int32_t PlaceholderWidth = 150;
constexpr std::int32_t PlaceholderHeight = 100;
constexpr std::uint32_t PlaceholderColor = 0xFFFFFF99;
constexpr std::uint32_t PlaceholderTextColor = 0xFF0000FF;
constexpr std::int32_t PlaceholderMargin = 10;
constexpr std::int32_t PlaceholderLineHeight = 15;
constexpr std::int32_t PlaceholderLineStep = 22;
constexpr std::uint32_t TextCmdType = 14;

}  // namespace

void TQXMUnitPainter::DumpPaintCmdsMap(const TPaintCmdGroupMap& map)
{
    Platform::UString text = u"DumpPaintCmdsMap - BEGIN, format: <unitd>.<itmid>:<len> ....\n";
    std::size_t count = 0;
    for (const auto& [key, group] : map) {
        text += Platform::Format(u"%hu.%hu:%u; ", static_cast<std::uint16_t>(key >> 16),
                                 static_cast<std::uint16_t>(key & 0xFFFF),
                                 static_cast<std::uint32_t>(group.Cmds.size()));
        if (++count % DumpEntriesPerLine == 0)
            text += u"\n";
    }
    text += u"\nDumpPaintCmdsMap - END";
    Qxminfo_ns::LogMessage(UPDesignLogDebug, u"%s", text);
}

void TQXMUnitPainter::InitDesignmodeBackground()
{
    {
        const TSettingsLock lock(*this, true);
        if (FCurrentListContext != &FMainListContext)
            return;
        // The selection points into the storage: it goes before the commands do.
        SetSelectedCmd(EmptyPaintCmd());
        SetDestDragged(EmptyPaintCmd());
        FMovingCmd = FHighlightedCmd = &EmptyPaintCmd();
        FMainStorage.ClearPaintCmds();
        const TPaintCmd* card =
            AddRectCmd(FMainStorage, {0, 0, PlaceholderWidth, PlaceholderHeight}, PlaceholderColor,
                       {}, 0, 0, 0, {}, ipaNone, PlaceholderColor);
        FDrawingBounds = {static_cast<std::int32_t>(card->X1), static_cast<std::int32_t>(card->Y1),
                          static_cast<std::int32_t>(card->X1 + card->X2),
                          static_cast<std::int32_t>(card->Y1 + card->Y2)};
        const auto addText = [this](std::int32_t top, const Platform::UString& line) {
            TPaintCmd cmd;
            cmd.SetType(TextCmdType);
            cmd.X1 = static_cast<float>(FDrawingBounds.Left + PlaceholderMargin);
            cmd.Y1 = static_cast<float>(top);
            cmd.X2 = static_cast<float>(FDrawingBounds.Width() - PlaceholderMargin);
            cmd.Y2 = static_cast<float>(PlaceholderLineHeight);
            cmd.PColor = cmd.BColor = PlaceholderTextColor;
            cmd.DefaultText = line;
            (void)FMainStorage.AddPaintCmd(0, cmd, false);
        };
        const std::int32_t top = FDrawingBounds.Top + PlaceholderMargin;
        addText(top, u"QXM Unitpainter");
        addText(top + PlaceholderLineStep, u"\"" + objectName().toStdU16String() + u"\"");
        FMainListContext.ContextFlags |= pcxListsChanged;
        Owe(oweRepaint);
    }
    FirePendingEvents();
}

void TQXMUnitPainter::EnumUnitPaintCmds(Bo_ns::IBlockObject* unit,
                                        std::uint32_t viewType,
                                        IUPCmdListListener* receiver)
{
    if (!receiver)
        return;
    receiver->CmdListNotify(uplBegin, nullptr, nullptr);
    IIOUnit* ioUnit =
        unit && Bo_ns::IBlockObject::IsBlockObject(unit) ? dynamic_cast<IIOUnit*>(unit) : nullptr;
    Hwinfo_ns::IHWPartInfo* part = ioUnit ? ioUnit->GetPartInfo() : nullptr;
    Bo_ns::IHWInfo* partInfo = part ? part->AsHWInfo() : nullptr;
    Bo_ns::IHWInfoDB* db = partInfo ? partInfo->GetHWInfoDB() : nullptr;
    if (db) {
        // The builder is the painter's; this one only lends it, never shows or draws.
        TQXMUnitPainter builder(nullptr, true);
        TPaintCmdStorage storage;
        Qxmutil_ns::TQXMSyncObject lock;
        TEmbedViewContext context;
        context.Storage = &storage;
        context.HWInfoDB = db;
        context.ViewType = viewType;
        context.Lock = &lock;
        context.Unit = ioUnit;
        context.Part = part;
        context.Ident.Unit = static_cast<std::uint16_t>(unit->GetID());
        context.Listener = receiver;
        const Qxmutil_ns::TBAutoLock scope(&lock, true);
        (void)builder.AddPartViewCmds(context, ioUnit, part, nullptr,
                                      TUnitItemIdent(0, context.Ident.Unit, 0), 0, {0, 0});
    }
    receiver->CmdListNotify(uplEnd, nullptr, nullptr);
}

void TQXMUnitPainter::SetName(Platform::UStringView name)
{
    setObjectName(QString::fromStdU16String(std::u16string(name)));
    if (FDesignTime)
        InitDesignmodeBackground();
}

}  // namespace Qvd_ns
