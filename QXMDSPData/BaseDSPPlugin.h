#pragma once

#include <Platform/Text/UString.h>
#include <QXMDSPData/DSPParamInfo.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMData/Core/BlockObject.h>

#include <cstdint>

namespace Qxmdspinfo_ns {

/// One running copy of a DSP plug-in: its block id packs the plug-in id (above bit 8) and the
/// instance number (bits 0 to 7); its parameters live as bit fields of its parameter words,
/// which the compiled-in descriptions lay out. The words are guarded by the word vector's
/// lock: readers take its read pair, writers its write pair.
class TBaseDSPPlugin : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Qxmdspinfo_ns::TBaseDSPPlugin")

    static constexpr std::uint32_t ParamWordsChildID = 2;
    /// The plug-in id whose parameters show as bus groups.
    static constexpr std::uint32_t ProgramBusPluginID = 3;

    /// Block id 0, no words, no description yet.
    explicit TBaseDSPPlugin(Bo_ns::IBlockObject* parent);
    ~TBaseDSPPlugin() override;

    /// "Values" (empty), then "&Parameters" unless only values are asked for.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    /// The plug-in's name and the instance number; "(Unknown)" without a description.
    virtual Platform::UString GetText() const;
    virtual std::uint32_t GetPluginID() const;
    /// Gives the instance its identity, its words and every parameter's default; answers
    /// whether anything changed. Without a description only the id changes.
    virtual bool SetPlugin(std::uint16_t pluginID, std::uint8_t instance);
    /// 0 beyond the last word.
    virtual std::uint32_t GetParamLong(std::uint32_t word) const;
    /// Stores the value, clamped into the parameter's range unless it is a raw bit field,
    /// mapped through its values list, in its own word or, with allWords, in every word;
    /// answers whether a word changed.
    virtual bool SetParm(std::uint32_t index, std::int32_t value, bool allWords);
    /// Looks the description up afresh; false without one or beyond the last parameter.
    virtual bool GetParamInfo(std::uint32_t index, TDSPParamInfo& info) const;
    /// Every parameter's text, joined with ", "; empty without a description.
    virtual Platform::UString GetParamText() const;
    /// The first description found is kept for the object's life; without one, the next call
    /// searches again.
    virtual const TDSPPlugInfo* GetPlugInfo() const;

    /// False beyond the last word or for the stored value; sends no notification.
    bool SetParamLong(std::uint32_t word, std::uint32_t value);
    /// The stored value, sign-extended where the range is negative; for a list parameter the
    /// list's value, not the position. 0 without a description.
    std::int32_t GetParm(std::uint32_t index) const;
    /// The parameter's text as the description formats it when it is shown, else its decimal
    /// value.
    Platform::UString GetParamValueText(std::uint32_t index, bool withName) const;
    /// The parameter's bits as groups of eight buses ("Bus 33 - 40: 10000000 "), the first
    /// group at (instance - 1) * 32 + 1, none beyond bus 48.
    Platform::UString GetBusText(std::uint32_t index) const;

    Bo_ns::TBVVector<std::uint32_t>& ParamWords() { return FParamWords; }
    const Bo_ns::TBVVector<std::uint32_t>& ParamWords() const { return FParamWords; }

private:
    std::uint32_t GetInstance() const { return GetID() & 0xFF; }

    mutable const TDSPPlugInfo* FPlugInfo = nullptr;
    Bo_ns::TBVVector<std::uint32_t> FParamWords;
};

}  // namespace Qxmdspinfo_ns
