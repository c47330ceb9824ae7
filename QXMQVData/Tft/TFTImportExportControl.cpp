/*
 * Keeps a table from element kind and id to a decision and the object that came of it, and writes
 * trace lines through Qxminfo_ns::LogMessage. SetElem makes, changes or erases entries; SetResult
 * only fills in entries that exist, so an element must be registered before its result can be
 * stored. GetElem, GetResult and CountElems read the same map without changing it. The phase is
 * used here only for the trace text: switching it neither clears nor selects entries.
 */
#include "TFTImportExportControl.h"

#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>

namespace Qvd_ns {

namespace {

// The TFT import's trace lines are details of category 0x2000.
constexpr std::uint32_t TFTImportLogFlags = 0x2005;

// "none" stands for a null object and for an object that has no block behind it, so a result
// recorded without an object can still be traced.
Platform::UString NewRefIDText(IQVObject* newObject)
{
    const Bo_ns::IBlockObject* block = newObject ? newObject->AsBO() : nullptr;
    if (!block)
        return u"none";
    return Platform::Format(u"%u", block->GetID());
}

}  // namespace

TTFTImportExportControl::TTFTImportExportControl()
    : FData(std::make_unique<TTFTImportExportControlData>())
{}

TTFTImportExportControl::~TTFTImportExportControl() = default;

Platform::UStringView TTFTImportExportControl::RefTypeText(std::int32_t refType)
{
    switch (refType) {
    case RefTypeView:
        return u"TFTView";
    case RefTypeColor:
        return u"Color";
    case RefTypeFile:
        return u"File";
    case RefTypeLogic:
        return u"Logic";
    case RefTypeEncoder:
        return u"Encoder";
    case RefTypeFont:
        return u"Font";
    default:
        return u"None";
    }
}

Platform::UStringView TTFTImportExportControl::ActionText(std::int32_t action)
{
    switch (action) {
    case ActionExport:
        return u"Export";
    case ActionImport:
        return u"Import";
    case ActionMerge:
        return u"Merge";
    case ActionKeep:
        return u"Keep";
    default:
        return u"None";
    }
}

Platform::UStringView TTFTImportExportControl::PhaseText(std::int32_t phase)
{
    return phase == PhaseAnalyse ? u"ANALYSE" : u"IMPORT";
}

std::uint32_t TTFTImportExportControl::KeyOf(std::int32_t refType, std::uint32_t refID)
{
    // The kind fills the upper half and the id the lower: a font (5) with id 0x12 has key
    // 0x00050012. An id of 0x10012 is cut to the same key and so shares that entry.
    return (static_cast<std::uint32_t>(refType) << 16) | (refID & 0xFFFF);
}

bool TTFTImportExportControl::SetElem(std::int32_t refType,
                                      std::uint32_t refID,
                                      std::int32_t action)
{
    auto& entries = FData->Entries;
    const std::uint32_t key = KeyOf(refType, refID);
    const auto found = entries.find(key);
    if (found == entries.end()) {
        // An unknown element gets an entry even for ActionNone. Two calls with action 0 for the
        // same new element therefore first insert and then erase it, and both return true.
        entries.emplace(key, TTFTImportExportControlData::TCfg{action, nullptr});
        Qxminfo_ns::LogMessage(
            TFTImportLogFlags,
            u"TFTImport::SetElem/Insert %s Elem RefType(%s) RefID(%u) processed(%s)",
            PhaseText(FPhase), RefTypeText(refType), refID, ActionText(action));
        return true;
    }
    // Only the decision is overwritten; an object stored by an earlier SetResult stays in the
    // entry.
    if (action != ActionNone) {
        found->second.Action = action;
        return false;
    }
    // The stored object pointer goes with the entry, but the object itself is not deleted. The
    // trace below uses the arguments, since the iterator is invalid from here on.
    entries.erase(found);
    Qxminfo_ns::LogMessage(TFTImportLogFlags,
                           u"TFTImport::SetElem/Erase %s Elem RefType(%s) RefID(%u) processed(%s)",
                           PhaseText(FPhase), RefTypeText(refType), refID, ActionText(ActionNone));
    return true;
}

bool TTFTImportExportControl::GetElem(std::int32_t refType,
                                      std::uint32_t refID,
                                      std::int32_t& action) const
{
    const auto found = FData->Entries.find(KeyOf(refType, refID));
    if (found == FData->Entries.end())
        return false;
    // Written only on success, so a caller's preset value survives a false return.
    action = found->second.Action;
    return true;
}

bool TTFTImportExportControl::SetResult(std::int32_t refType,
                                        std::uint32_t refID,
                                        std::int32_t action,
                                        IQVObject* newObject)
{
    const auto found = FData->Entries.find(KeyOf(refType, refID));
    const bool known = found != FData->Entries.end();
    // Both fields are replaced, so a null newObject clears an object recorded earlier. The trace
    // line below is written for unknown elements as well.
    if (known)
        found->second = TTFTImportExportControlData::TCfg{action, newObject};
    Qxminfo_ns::LogMessage(
        TFTImportLogFlags,
        u"TFTImport::SetResult %s Elem RefType(%s) RefID(%u) processed(%s) NewRefID(%s)",
        PhaseText(FPhase), RefTypeText(refType), refID, ActionText(action),
        NewRefIDText(newObject));
    return known;
}

bool TTFTImportExportControl::GetResult(std::int32_t refType,
                                        std::uint32_t refID,
                                        std::int32_t& action,
                                        IQVObject*& newObject) const
{
    const auto found = FData->Entries.find(KeyOf(refType, refID));
    if (found == FData->Entries.end())
        return false;
    action = found->second.Action;
    newObject = found->second.NewObject;
    return true;
}

std::uint32_t TTFTImportExportControl::CountElems(std::int32_t refType, std::int32_t action) const
{
    std::uint32_t count = 0;
    // The shift undoes KeyOf: key 0x00010003 belongs to kind 1. The whole map is walked on each
    // call.
    for (const auto& [key, entry] : FData->Entries)
        if ((key >> 16) == static_cast<std::uint32_t>(refType) && entry.Action == action)
            ++count;
    return count;
}

}  // namespace Qvd_ns
