#pragma once

namespace Qvd_ns {

class ITFTView;

/// The data of a configuration wizard. Only what the property types ask of it so far.
class IWizardData
{
public:
    virtual ~IWizardData() = default;

    /// The TFT view the wizard data belongs to; null when it belongs to none.
    virtual ITFTView* GetTFTView() = 0;
};

}  // namespace Qvd_ns
