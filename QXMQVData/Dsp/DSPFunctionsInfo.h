#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Values/VarString2.h>
#include <QXMQVData/Dsp/DSPResource.h>

#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

namespace Dspfunctions_ns {

/// The program's built-in "DSPResource.ini": UTF-8 with CRLF line ends.
extern const std::string_view DSPResourceDefaultText;

/// One DSP function of the table: what carries it, where it may run, what one instance costs
/// and the default parameter words of its instances. Editors show it by its label.
class TDSPFunction : public Bo_ns::TQXMEditObject
{
public:
    static constexpr std::uint32_t MaxDefaultProcs = 32;
    static constexpr std::uint32_t MaxInstances = 256;
    static constexpr std::uint32_t MaxParamWords = 10;

    TDSPFunction();
    TDSPFunction(const TDSPFunction& other) = default;
    TDSPFunction& operator=(const TDSPFunction& other) = default;
    ~TDSPFunction() override;

    Platform::UString GetLabel() const override { return Label.GetText(); }
    /// The table is read-only: a new text is accepted and ignored.
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    void AssignEditObject(const Bo_ns::IQXMEditObject& /*source*/) override {}

    /// The stored default word; 0 above instance 255 or word 9.
    std::uint32_t GetDefaultParamWord(std::uint32_t instance, std::uint32_t word) const;
    /// Stores the default word and writes it to the debugger output; ignored above instance
    /// 255 or word 9.
    void SetDefaultParamWord(std::uint32_t instance, std::uint32_t word, std::uint32_t value);
    /// Every number 0, the texts and the label empty, no default word.
    void Clear();

    std::int32_t FunctionID = 0;
    std::int32_t PluginID = 0;
    std::int32_t GroupID = 0;
    Bo_ns::TBVarString2 Label;
    Platform::UString Name;
    TDSPResource Resource;
    std::int32_t Icon = 0;
    std::int32_t MaxPerProc = 0;
    std::int32_t MaxPerDSP = 0;
    std::int32_t MaxPerDevice = 0;
    std::int32_t ParamWords = 0;
    std::int32_t DefaultProcCount = 0;
    std::array<std::int32_t, MaxDefaultProcs> DefaultProcs{};
    std::int32_t DSPMask = 0;
    Platform::UString PluginGroup;

private:
    /// The default words as 2,560 words of 256 instances by 10 mean them, but only the stored
    /// ones are kept, ordered by instance * 10 + word: process blocks copy their function's
    /// record and a fitting holds hundreds of blocks.
    std::vector<std::pair<std::uint16_t, std::uint32_t>> FDefaultParams;
};

/// The table's records by key, in key order.
using TDSPFunctions = std::map<std::uint32_t, TDSPFunction>;

/// The program's one table of DSP functions, keyed by DSPMask * 65536 + FunctionID in 32 bits.
/// Filled on the main thread and only read afterwards, so it takes no lock.
class TDSPFunctionsInfo
{
public:
    static std::uint32_t KeyOf(std::uint32_t functionID, std::uint32_t dspMask)
    {
        return dspMask * 65536u + functionID;
    }

    /// Refills the table from "DSPResource.ini" in the working directory, or from
    /// DSPResourceDefaultText when there is none. A file that is there but cannot be read is
    /// logged and the built-in text used.
    static void ReadIniFile();
    /// The record of the function id for the DSP type; null when there is none. It stays
    /// valid until the table is refilled.
    static const TDSPFunction* GetFunctionPtr(std::uint32_t functionID, std::uint32_t dspType);
    /// Copies the record out when it exists; answers whether it does.
    static bool FindFunction(std::uint32_t functionID, std::uint32_t dspType, TDSPFunction& entry);
    /// The label of the function under the first of the DSP types 0 to 7 that has it;
    /// "(unknown)" when none does.
    static Platform::UString GetFunctionLabel(std::uint32_t functionID);
    /// The function id of the first record in key order whose DSP mask holds every bit of
    /// the mask and whose name is the name, upper-cased both; 0 when none is.
    static std::int32_t FindFunctionID(Platform::UStringView name, std::uint32_t dspMask);
    /// Whether the record's DSP mask holds every bit of dspMask and its group shares a bit
    /// with groupMask: the filter of CountFunctions and GetFunctionByIndex, for callers that
    /// walk the table once instead of asking index by index.
    static bool
    IsCounted(const TDSPFunction& record, std::int32_t groupMask, std::uint32_t dspMask);
    /// The records whose DSP mask holds every bit of dspMask and whose group shares a bit
    /// with groupMask.
    static std::int32_t CountFunctions(std::int32_t groupMask, std::uint32_t dspMask);
    /// The record at the index among those CountFunctions counts, in key order; null beyond.
    static const TDSPFunction*
    GetFunctionByIndex(std::int32_t groupMask, std::int32_t index, std::uint32_t dspMask);
    /// Enters the record under its key; a later record of the same key replaces the earlier.
    static void AddFunction(const TDSPFunction& entry);
    static std::size_t GetCount();
    /// Empties the table.
    static void Clear();
    /// Whether ReadIniFile filled the table since it was last emptied.
    static bool IsRead();
    static const TDSPFunctions& GetFunctions();

private:
    struct TTable
    {
        TDSPFunctions Entries;
        bool Read = false;
    };
    static TTable& Table();
};

}  // namespace Dspfunctions_ns
