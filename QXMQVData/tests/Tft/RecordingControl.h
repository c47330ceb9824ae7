/*
 * Keeps three maps under a kind and id. Decided has no setter, so a test fills it directly;
 * SetElem writes Proposed and GetElem reads Decided, so a proposal does not come back as a
 * decision. Results goes both ways, through SetResult and GetResult.
 */
#pragma once

// An import control for unit tests: it answers the decisions of its table and records what
// it is told.

#include <QXMQVData/Tft/TFTImportExportControl.h>

#include <cstdint>
#include <map>
#include <utility>

namespace Testing {

/// Gives the decisions of its table, records what it is told.
class TRecordingControl : public Qvd_ns::ITFTImportExportControl
{
public:
    using TKey = std::pair<std::int32_t, std::uint32_t>;

    Qvd_ns::TTFTImportExportControl* AsImportExportControl() override { return nullptr; }
    void SetPhase(std::int32_t phase) override { Phase = phase; }
    std::int32_t GetPhase() const override { return Phase; }
    bool SetElem(std::int32_t kind, std::uint32_t id, std::int32_t action) override
    {
        Proposed[{kind, id}] = action;
        return true;
    }
    bool GetElem(std::int32_t kind, std::uint32_t id, std::int32_t& action) const override
    {
        // On a miss the caller's action stays untouched, so the returned bool has to be checked
        // before action is used.
        const auto found = Decided.find({kind, id});
        if (found == Decided.end())
            return false;
        action = found->second;
        return true;
    }
    bool SetResult(std::int32_t kind,
                   std::uint32_t id,
                   std::int32_t action,
                   Qvd_ns::IQVObject* made) override
    {
        // A second result for the same kind and id replaces the first. The object is held as a
        // bare pointer that this map does not own.
        Results[{kind, id}] = {action, made};
        return true;
    }
    bool GetResult(std::int32_t kind,
                   std::uint32_t id,
                   std::int32_t& action,
                   Qvd_ns::IQVObject*& made) const override
    {
        const auto found = Results.find({kind, id});
        if (found == Results.end())
            return false;
        action = found->second.first;
        made = found->second.second;
        return true;
    }
    std::uint32_t CountElems(std::int32_t /*kind*/, std::int32_t /*action*/) const override
    {
        // Stays 0 whatever the maps hold, so the recorded entries have to be counted in the maps
        // themselves.
        return 0;
    }

    std::int32_t Phase = PhaseImport;
    std::map<TKey, std::int32_t> Decided;
    std::map<TKey, std::int32_t> Proposed;
    std::map<TKey, std::pair<std::int32_t, Qvd_ns::IQVObject*>> Results;
};

}  // namespace Testing
