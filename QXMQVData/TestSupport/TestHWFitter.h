#pragma once

// A fitter for the tests of the fitting entry and of what builds on it: while a
// TTestFitterClass lives, every fitter the hardware database creates answers from one
// script the test fills and records what it is given.

#include <HWDB/XMLParser/Fitting/HWConfigConnect.h>
#include <HWDB/XMLParser/Fitting/HWFitter.h>
#include <Platform/Text/UString.h>
#include <QXMData/HWInfo/HWInfoIntf.h>

#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace Testing {

/// The answers of the test fitters and what they were given, over every fitter made.
struct TTestFitting
{
    /// The result of every run.
    std::int32_t Result = Hwinfo_ns::IHWFitter::Fitted;
    /// The texts a fitter lists as its messages.
    std::vector<Platform::UString> Messages;
    /// The amount at (unit, port, upper-case resource); not defined elsewhere.
    std::map<std::tuple<std::uint32_t, std::uint32_t, Platform::UString>, Bo_ns::TResourceValue>
        Amounts;
    /// The value of (unit, upper-case resource) a part answers; not defined elsewhere.
    std::map<std::pair<std::uint32_t, Platform::UString>, Bo_ns::TResourceValue> Infos;
    /// Called at the start of every run (to throw, say).
    std::function<void()> OnRun;

    /// Of each fit in order, 1 when it was asked for every scenario, else 0.
    std::vector<std::uint8_t> Runs;
    /// What the last fitter was given.
    std::vector<Bo_ns::IHWConfigPart*> Parts;
    std::vector<Hwinfo_ns::THWConfigConnect> Connections;
    std::vector<Platform::UString> Ignored;
    /// How many test fitters are alive.
    std::int32_t Alive = 0;

    /// Sets the amount of the resource at both ends of a link.
    void SetLinkAmount(std::uint32_t unit,
                       std::uint32_t port,
                       std::uint32_t otherUnit,
                       std::uint32_t otherPort,
                       Platform::UStringView resource,
                       std::int32_t value,
                       Bo_ns::TResourceKind kind = Bo_ns::TResourceKind::rkDefine);
};

/// A database fitter that answers from the script of the living TTestFitterClass.
class TTestHWFitter : public Hwinfo_ns::THWFitter
{
public:
    explicit TTestHWFitter(Bo_ns::IBlockObject* parent);
    ~TTestHWFitter() override;

    void AddPart(Bo_ns::IHWConfigPart* part) override;
    void AddConnection(const Hwinfo_ns::THWConfigConnect* connect) override;
    void SetIgnoredResources(const Bo_ns::TObjectsList* resources) override;
    std::int32_t DoFit(bool scenarios) override;
    void GetResultList(Bo_ns::TObjectsList& list) override;
    Bo_ns::TResourceValue GetInterfaceCapacity(std::int32_t partID,
                                               std::int32_t interfaceNumber,
                                               Platform::UStringView name) override;
    Bo_ns::TResourceValue
    GetPartValue(std::int32_t partID, Platform::UStringView name, std::int32_t flags) override;

private:
    TTestFitting* FScript;
};

/// While it lives, the hardware database's fitters are test fitters of the script; the
/// database's own class comes back after it.
class TTestFitterClass
{
public:
    explicit TTestFitterClass(TTestFitting& script);
    ~TTestFitterClass();
    TTestFitterClass(const TTestFitterClass&) = delete;
    TTestFitterClass& operator=(const TTestFitterClass&) = delete;
};

}  // namespace Testing
