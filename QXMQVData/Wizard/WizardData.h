#pragma once

#include <cstdint>

namespace Qvd_ns {

class ITFTView;

/// The data of a configuration wizard. Only what the property types ask of it so far.
class IWizardData
{
public:
    virtual ~IWizardData() = default;

    /// The TFT view the wizard data belongs to; null when it belongs to none.
    virtual ITFTView* GetTFTView() = 0;

    // What the filters of the wizard's part choices read; the wizard mode is the property
    // "WizMode". The answers stand for wizard data without modules or parts.
    /// Whether MultiIO module n (counting from 1) exists; part gets its part type, 0 for none.
    virtual bool GetMultiIOModulePart(std::uint32_t /*module*/, std::uint32_t& /*part*/)
    {
        return false;
    }
    /// Whether one of the part-type properties holds the part type.
    virtual bool UsesPartType(std::uint32_t /*partType*/) { return false; }
};

}  // namespace Qvd_ns
