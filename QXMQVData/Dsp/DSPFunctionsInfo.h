#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <map>

namespace Qvd_ns {

/// One DSP function of the table.
struct TDSPFunctionInfo
{
    std::uint32_t FunctionID = 0;
    std::uint32_t DSPMask = 0;
    /// The function's name text.
    Platform::UString Label;
    std::int32_t GroupID = 0;
};

/// The program's one table of DSP functions, keyed by "DSPMask" * 65536 + "FunctionID".
/// Main thread only.
class TDSPFunctionsInfo
{
public:
    /// Wide enough that no mask and function id of 32 bits each meet another pair's key.
    static std::uint64_t KeyOf(std::uint32_t functionID, std::uint32_t dspMask)
    {
        return std::uint64_t{dspMask} * 65536u + functionID;
    }

    /// The entry of the function id and DSP mask; null when there is none.
    static const TDSPFunctionInfo* GetFunctionPtr(std::uint32_t functionID, std::uint32_t dspMask);
    /// Copies the entry out when it exists; answers whether it does.
    static bool
    FindFunction(std::uint32_t functionID, std::uint32_t dspMask, TDSPFunctionInfo& entry);
    /// Enters the function under its key; a later entry of the same key replaces the
    /// earlier one.
    static void AddFunction(const TDSPFunctionInfo& entry);
    static std::size_t GetCount();
    /// Empties the table; the next ReadIniFile reads again.
    static void Clear();
    /// Fills the table once per run; later calls do nothing until Clear.
    static void ReadIniFile();
    static bool IsRead();

private:
    struct TTable
    {
        std::map<std::uint64_t, TDSPFunctionInfo> Entries;
        bool Read = false;
    };
    static TTable& Table();
};

}  // namespace Qvd_ns
