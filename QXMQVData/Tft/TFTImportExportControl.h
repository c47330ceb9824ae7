#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <map>
#include <memory>

namespace Qvd_ns {

class IQVObject;
class TTFTImportExportControl;

/// What one TFT export and import decided and made of each exported element. An element is
/// known by its kind and its id in the exported data, of which only the low 16 bits count.
/// The import runs twice over the same data, first analysing, then importing; the entries
/// carry over from one pass to the next.
class ITFTImportExportControl
{
public:
    /// Element kinds.
    static constexpr std::int32_t RefTypeView = 0;
    static constexpr std::int32_t RefTypeColor = 1;
    static constexpr std::int32_t RefTypeFile = 2;
    /// The logic range of a button.
    static constexpr std::int32_t RefTypeLogic = 3;
    /// The encoder range of an up/down element.
    static constexpr std::int32_t RefTypeEncoder = 4;
    static constexpr std::int32_t RefTypeFont = 5;
    static constexpr std::int32_t RefTypeColorPalette = 6;

    /// Decisions: not imported (references to it are cleared), exported, imported as a new
    /// element, merged into an existing one, the existing one kept in use.
    static constexpr std::int32_t ActionNone = 0;
    static constexpr std::int32_t ActionExport = 1;
    static constexpr std::int32_t ActionImport = 2;
    static constexpr std::int32_t ActionMerge = 3;
    static constexpr std::int32_t ActionKeep = 4;

    static constexpr std::int32_t PhaseAnalyse = 0;
    static constexpr std::int32_t PhaseImport = 1;

    virtual TTFTImportExportControl* AsImportExportControl() = 0;
    virtual void SetPhase(std::int32_t phase) = 0;
    virtual std::int32_t GetPhase() const = 0;
    /// Records or changes the element's decision; action 0 removes an element it knows.
    /// True when an entry was made or removed, false when only the decision changed.
    virtual bool SetElem(std::int32_t refType, std::uint32_t refID, std::int32_t action) = 0;
    /// The element's decision; false when it has no entry.
    virtual bool GetElem(std::int32_t refType, std::uint32_t refID, std::int32_t& action) const = 0;
    /// Records what became of an element it knows; false, storing nothing, for another.
    virtual bool SetResult(std::int32_t refType,
                           std::uint32_t refID,
                           std::int32_t action,
                           IQVObject* newObject) = 0;
    /// The element's decision and the object that now stands for it; false when unknown.
    virtual bool GetResult(std::int32_t refType,
                           std::uint32_t refID,
                           std::int32_t& action,
                           IQVObject*& newObject) const = 0;
    /// The number of elements of the kind with the decision.
    virtual std::uint32_t CountElems(std::int32_t refType, std::int32_t action) const = 0;
    virtual ~ITFTImportExportControl() = default;
};

/// The entries of one run, ascending by key.
struct TTFTImportExportControlData
{
    struct TCfg
    {
        std::int32_t Action = 0;
        /// The object the import created or chose; null until a result is recorded.
        IQVObject* NewObject = nullptr;
    };

    std::map<std::uint32_t, TCfg> Entries;
};

/// The register of one run. Every change is traced under the TFT import's debug flags.
class TTFTImportExportControl final : public ITFTImportExportControl
{
public:
    TTFTImportExportControl();
    ~TTFTImportExportControl() override;
    TTFTImportExportControl(const TTFTImportExportControl&) = delete;
    TTFTImportExportControl& operator=(const TTFTImportExportControl&) = delete;

    /// The kind's name in the trace lines; "None" for a palette and any unknown kind.
    static Platform::UStringView RefTypeText(std::int32_t refType);
    /// The decision's name; "None" for any unknown decision.
    static Platform::UStringView ActionText(std::int32_t action);
    /// "ANALYSE" for 0, "IMPORT" for every other phase.
    static Platform::UStringView PhaseText(std::int32_t phase);
    static std::uint32_t KeyOf(std::int32_t refType, std::uint32_t refID);

    TTFTImportExportControl* AsImportExportControl() override { return this; }
    void SetPhase(std::int32_t phase) override { FPhase = phase; }
    std::int32_t GetPhase() const override { return FPhase; }
    bool SetElem(std::int32_t refType, std::uint32_t refID, std::int32_t action) override;
    bool GetElem(std::int32_t refType, std::uint32_t refID, std::int32_t& action) const override;
    bool SetResult(std::int32_t refType,
                   std::uint32_t refID,
                   std::int32_t action,
                   IQVObject* newObject) override;
    bool GetResult(std::int32_t refType,
                   std::uint32_t refID,
                   std::int32_t& action,
                   IQVObject*& newObject) const override;
    std::uint32_t CountElems(std::int32_t refType, std::int32_t action) const override;

private:
    std::unique_ptr<TTFTImportExportControlData> FData;
    std::int32_t FPhase = PhaseAnalyse;
};

}  // namespace Qvd_ns
