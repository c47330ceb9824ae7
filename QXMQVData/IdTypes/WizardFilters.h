#pragma once

// The filters of the wizard's choices: part types from the database's lists of a wizard mode,
// MultiIO modules and fader numbers.

#include <Platform/Text/UString.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ObjectIDFilter.h>

#include <cstdint>
#include <vector>

namespace Qvd_ns {

/// Every candidate for a context that is wizard data.
class TWizardProxyObjFilter : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override { return u"Filter for Wizard Config Data."; }
};

/// The part types of the list of the wizard data's mode whose item status the program settings
/// offer, or that the wizard data already uses.
class TWizardModePartsFilter : public TWizardProxyObjFilter
{
public:
    /// The list names, one per wizard mode from 1, separated by ";"; an entry may be empty.
    explicit TWizardModePartsFilter(Platform::UStringView listNames);

    /// The number of list names.
    std::uint32_t GetModeCount() const { return static_cast<std::uint32_t>(FNames.size()); }
    /// The part list of the wizard mode, loaded on first use; the empty list
    /// "OL_PROVFLTR_EMPTY" for 0, a mode above the count and an empty entry.
    const Bo_ns::TObjectsList& GetPartList(std::uint32_t mode) const;
    /// Forgets the loaded lists; the next use loads them again.
    void Clear() const;
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filter wizard parts by xml defined partlist, related to a wizard mode.";
    }

private:
    std::vector<Platform::UString> FNames;
    mutable std::vector<Bo_ns::TObjectsList> FLists;
    /// Not vector<bool>: its entries share bytes.
    mutable std::vector<char> FLoaded;
};

/// As TWizardModePartsFilter; "no part" for module n only while module n + 1, where the mode allows
/// it, has no part.
class TWizardMultiIOModFilter : public TWizardModePartsFilter
{
public:
    TWizardMultiIOModFilter(std::uint32_t module, Platform::UStringView listNames)
        : TWizardModePartsFilter(listNames)
        , FModule(module)
    {}
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override
    {
        return u"Filter wizard parts for a MultiIO-module, related to MultiIO-module number of; "
               u"from "
               u"xml defined partlist, related to a wizard mode.";
    }

private:
    std::uint32_t FModule;
};

/// Every fader number above 0.
class TWizardFaderNumberFilter : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* context,
                const Bo_ns::IItemIDProvider* candidate,
                const Bo_ns::TObjectIDSchema& schema) const override;
    Platform::UString GetDescription() const override { return u"Filter wizard fader numbers."; }
};

}  // namespace Qvd_ns
