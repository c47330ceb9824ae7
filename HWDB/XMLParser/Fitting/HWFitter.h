#pragma once

#include <HWDB/XMLParser/Core/HWInfoObject.h>
#include <HWDB/XMLParser/Fitting/HWConfigConnect.h>
#include <HWDB/XMLParser/Fitting/HWFittingProvider.h>
#include <Platform/Text/UString.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoIntf.h>

#include <cstdint>
#include <vector>

namespace Bo_ns {
class IHWConfigPart;
}  // namespace Bo_ns

namespace Hwinfo_ns {

class IHWFitPart;
class IHWInfoRoot;

/// What a fitter answers about the hardware it fitted.
class IHWFitter
{
public:
    virtual ~IHWFitter() = default;

    /// The fitted value of the name for the unit of that block id.
    virtual Bo_ns::TResourceValue
    GetFittedValue(std::uint32_t unitID, Platform::UStringView name, std::uint32_t flags) = 0;
    /// The value of a resource id over the whole fit.
    virtual Bo_ns::TResourceValue GetResourceValue(std::uint32_t resourceID,
                                                   std::uint32_t flags) = 0;

    /// The two reserved amounts: where a path starts (no limit yet), and a path that cannot
    /// carry the resource.
    static constexpr Bo_ns::TResourceValue NoLimitYet{Bo_ns::VALUE_EMPTY,
                                                      Bo_ns::TResourceKind::rkCapacity};
    static constexpr Bo_ns::TResourceValue CannotCarry{Bo_ns::VALUE_NOT_APPLICABLE,
                                                       Bo_ns::TResourceKind::rkCapacity};
    /// Whether an amount is defined and not the mark of a path that cannot carry.
    static bool CanCarry(const Bo_ns::TResourceValue& amount)
    {
        return amount.Kind != Bo_ns::TResourceKind::rkNone && amount != CannotCarry;
    }

    /// Results of a run.
    static constexpr std::int32_t Failed = 3;
    static constexpr std::int32_t Fitted = 4;

    virtual void AddHWPart(Bo_ns::IHWConfigPart* part) = 0;
    virtual void AddConnection(const THWConfigConnect& connect) = 0;
    /// The resource names the run leaves out (the captions of the list).
    virtual void SetIgnoredResources(const Bo_ns::TObjectsList& resources) = 0;
    /// Fits what was added; the option byte is the caller's, passed through. `Fitted` or
    /// `Failed`.
    virtual std::int32_t Run(std::uint8_t option) = 0;
    /// Appends the messages of the last run, one entry per message with its text as caption.
    virtual void ListMessages(Bo_ns::TObjectsList& messages) = 0;
    /// The amount of the upper-case resource at the port of the unit of that block id, as
    /// (value, kind); no kind where the resource is not defined.
    virtual Bo_ns::TResourceValue
    GetResourceAmount(std::uint32_t unitID, std::uint32_t port, Platform::UStringView resource) = 0;
    /// What the unit of that block id offers of the upper-case resource; its kind says how
    /// (none: not at all).
    virtual Bo_ns::TResourceValue GetResourceInfo(std::uint32_t unitID,
                                                  Platform::UStringView resource) = 0;

    // What the fit parts and connections ask of the fitter they work for.
    /// Whether the run leaves the resource id out.
    virtual bool IsResourceIgnored(std::uint32_t resourceID) = 0;
    /// Whether the trace lines of the fit part with that id are written.
    virtual bool IsPartTraced(std::uint32_t partID) = 0;
    /// The rank of the part category in the database's "FIT_ERROR_RANK"; -1 when it has none.
    virtual std::int32_t GetCategoryRank(std::int32_t category) = 0;
    /// The define of the resource id in the fitter's data set; {VALUE_UNDEFINED, rkNone}
    /// without one.
    virtual Bo_ns::TResourceValue GetDefine(std::uint32_t resourceID) = 0;
    /// The fit part of the configuration part; null when there is none.
    virtual IHWFitPart* FindFitPart(Bo_ns::IHWConfigPart* part) = 0;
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
    /// Keeps the parts, connections and ignored resources for the fit; nothing is fitted
    /// from them yet, so a run finds nothing and answers `Fitted`.
    void AddHWPart(Bo_ns::IHWConfigPart* part) override;
    void AddConnection(const THWConfigConnect& connect) override;
    void SetIgnoredResources(const Bo_ns::TObjectsList& resources) override;
    std::int32_t Run(std::uint8_t option) override;
    void ListMessages(Bo_ns::TObjectsList& messages) override;
    Bo_ns::TResourceValue GetResourceAmount(std::uint32_t unitID,
                                            std::uint32_t port,
                                            Platform::UStringView resource) override;
    Bo_ns::TResourceValue GetResourceInfo(std::uint32_t unitID,
                                          Platform::UStringView resource) override;

    /// Nothing is fitted yet: not found.
    Bo_ns::TResourceValue
    GetFittedValue(std::uint32_t unitID, Platform::UStringView name, std::uint32_t flags) override;
    Bo_ns::TResourceValue GetResourceValue(std::uint32_t resourceID, std::uint32_t flags) override;

    /// The string hash of a caption of the ignored resources, taken as it is.
    bool IsResourceIgnored(std::uint32_t resourceID) override;
    /// No trace filter yet: every part is traced.
    bool IsPartTraced(std::uint32_t partID) override;
    /// The position of the category among the ids of the "FIT_ERROR_RANK" terms, which the
    /// fitter takes when it is made.
    std::int32_t GetCategoryRank(std::int32_t category) override;
    /// The data set's define; without data set the one of the data set the fitter lies in.
    Bo_ns::TResourceValue GetDefine(std::uint32_t resourceID) override;
    /// No fit parts yet: null.
    IHWFitPart* FindFitPart(Bo_ns::IHWConfigPart* part) override;

    IHWInfoRoot* GetDataSet() const { return FDataSet; }
    const Platform::UString& GetFitterName() const { return FName; }
    const THWFittingCallback& GetCallback() const { return FCallback; }
    const std::vector<Bo_ns::IHWConfigPart*>& GetParts() const { return FParts; }
    const std::vector<THWConfigConnect>& GetConnections() const { return FConnections; }
    const std::vector<Platform::UString>& GetIgnoredResources() const { return FIgnored; }

private:
    IHWInfoRoot* FDataSet = nullptr;
    Platform::UString FName;
    THWFittingCallback FCallback;
    std::vector<Bo_ns::IHWConfigPart*> FParts;
    std::vector<THWConfigConnect> FConnections;
    std::vector<Platform::UString> FIgnored;
    Bo_ns::TObjectsList FErrorRanking;
};

}  // namespace Hwinfo_ns
