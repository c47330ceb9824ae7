#pragma once

#include <cstdint>

namespace Qvd_ns {

class IBaseDevice;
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

/// The wizard data of a device. Only the wizard type so far, which its initialising takes
/// from the device; a copy keeps the state that a failed configuration step returns to.
class TWizardData : public IWizardData
{
public:
    explicit TWizardData(IBaseDevice* device)
        : FDevice(device)
    {}
    TWizardData(const TWizardData& other) = default;
    TWizardData& operator=(const TWizardData&) = delete;

    ITFTView* GetTFTView() override { return nullptr; }

    /// Resets the data; a wizard type of 0 becomes the device's "WizType".
    void Init();
    /// Takes the state of the copy back.
    void RestoreFromCopy(const TWizardData& copy);

    std::uint8_t GetWizType() const { return FWizType; }
    void SetWizType(std::uint8_t type) { FWizType = type; }

private:
    IBaseDevice* FDevice;
    std::uint8_t FWizType = 0;
};

}  // namespace Qvd_ns
