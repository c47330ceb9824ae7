#include <QXMQVData/Dsp/DSPFunctionsInfo.h>

namespace Qvd_ns {

TDSPFunctionsInfo::TTable& TDSPFunctionsInfo::Table()
{
    static TTable table;
    return table;
}

const TDSPFunctionInfo* TDSPFunctionsInfo::GetFunctionPtr(std::uint32_t functionID,
                                                          std::uint32_t dspMask)
{
    const auto& entries = Table().Entries;
    const auto found = entries.find(KeyOf(functionID, dspMask));
    return found == entries.end() ? nullptr : &found->second;
}

bool TDSPFunctionsInfo::FindFunction(std::uint32_t functionID,
                                     std::uint32_t dspMask,
                                     TDSPFunctionInfo& entry)
{
    const TDSPFunctionInfo* found = GetFunctionPtr(functionID, dspMask);
    if (!found)
        return false;
    entry = *found;
    return true;
}

void TDSPFunctionsInfo::AddFunction(const TDSPFunctionInfo& entry)
{
    Table().Entries[KeyOf(entry.FunctionID, entry.DSPMask)] = entry;
}

std::size_t TDSPFunctionsInfo::GetCount()
{
    return Table().Entries.size();
}

void TDSPFunctionsInfo::Clear()
{
    Table().Entries.clear();
    Table().Read = false;
}

void TDSPFunctionsInfo::ReadIniFile()
{
    if (Table().Read)
        return;
    Table().Read = true;
    // The reader of the resource file and of the built-in text fills the table here.
}

bool TDSPFunctionsInfo::IsRead()
{
    return Table().Read;
}

}  // namespace Qvd_ns
