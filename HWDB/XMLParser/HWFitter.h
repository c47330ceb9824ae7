#pragma once

#include "HWFittingProvider.h"
#include "HWInfoObject.h"

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Hwinfo_ns {

class IHWInfoRoot;

/// A running fitter of the database: it works on a data set under a name and tells the
/// fitting callback of its progress. Never stored.
class THWFitter : public THWInfo
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWFitter")

    explicit THWFitter(Bo_ns::IBlockObject* parent);
    ~THWFitter() override;

    /// What the fitter works on; the data set may be null.
    void Setup(IHWInfoRoot* dataSet, Platform::UStringView name, THWFittingCallback callback);
    /// Runs the fit; 0 while there is nothing the fitter fits.
    std::int32_t Run();

    IHWInfoRoot* GetDataSet() const { return FDataSet; }
    const Platform::UString& GetFitterName() const { return FName; }
    const THWFittingCallback& GetCallback() const { return FCallback; }

private:
    IHWInfoRoot* FDataSet = nullptr;
    Platform::UString FName;
    THWFittingCallback FCallback;
};

}  // namespace Hwinfo_ns
