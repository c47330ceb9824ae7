#pragma once

#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <HWDB/XMLParser/Fitting/HWFittingProvider.h>
#include <Platform/Text/UString.h>
#include <QXMData/HWInfo/HWInfoIntf.h>

#include <cstdint>

namespace Hwinfo_ns {

class IHWInfoRoot;

/// What a fitter answers about the hardware it fitted.
class IHWFitter
{
public:
    virtual ~IHWFitter() = default;

    /// The fitted value of the name for the unit of that block id.
    virtual Bo_ns::THWConstValue
    GetFittedValue(std::uint32_t unitID, Platform::UStringView name, std::uint32_t flags) = 0;
    /// The value of a resource id over the whole fit.
    virtual Bo_ns::THWConstValue GetResourceValue(std::uint32_t resourceID,
                                                  std::uint32_t flags) = 0;
};

/// A running fitter of the database: it works on a data set under a name and tells the
/// fitting callback of its progress. Never stored.
class THWFitter : public THWInfo, public IHWFitter
{
public:
    QXM_BLOCK_CLASS_NAME("Hwinfo_ns::THWFitter")

    explicit THWFitter(Bo_ns::IBlockObject* parent);
    ~THWFitter() override;

    /// What the fitter works on; the data set may be null.
    void Setup(IHWInfoRoot* dataSet, Platform::UStringView name, THWFittingCallback callback);
    /// Runs the fit; 0 while there is nothing the fitter fits.
    std::int32_t Run();

    /// Nothing is fitted yet: not found.
    Bo_ns::THWConstValue
    GetFittedValue(std::uint32_t unitID, Platform::UStringView name, std::uint32_t flags) override;
    Bo_ns::THWConstValue GetResourceValue(std::uint32_t resourceID, std::uint32_t flags) override;

    IHWInfoRoot* GetDataSet() const { return FDataSet; }
    const Platform::UString& GetFitterName() const { return FName; }
    const THWFittingCallback& GetCallback() const { return FCallback; }

private:
    IHWInfoRoot* FDataSet = nullptr;
    Platform::UString FName;
    THWFittingCallback FCallback;
};

}  // namespace Hwinfo_ns
