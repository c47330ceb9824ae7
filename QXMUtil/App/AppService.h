#pragma once

#include <Platform/Base/Guid.h>

#include <cstdint>
#include <memory>

namespace Qxmutil_ns {

class IQXMApp;

/// A component of the application object. The application object starts and stops it and
/// hands it out by class id; it never deletes it.
class IQXMAppService
{
public:
    virtual ~IQXMAppService() = default;
    /// Starts the component registered under the class id; false for a class id the service
    /// does not own. The answer becomes the component's started flag.
    virtual bool StartService(IQXMApp* app, const Platform::TGUID& classID) = 0;
    virtual bool StopService(IQXMApp* app, const Platform::TGUID& classID) = 0;
    /// Class ids the service answers to besides its registered one; ids count as equal when
    /// their first 32-bit words are.
    virtual bool AddClassID(const Platform::TGUID& classID) = 0;
    virtual bool RemoveClassID(const Platform::TGUID& classID) = 0;
    virtual bool SupportsClassID(const Platform::TGUID& classID) const = 0;
    /// Bit 0: the component starts on demand, at its first use, and stops at its last release.
    virtual std::uint32_t GetFlags() const = 0;
    virtual void SetFlags(std::uint32_t mask, bool on) = 0;
};

constexpr std::uint32_t QXM_SERVICE_START_ON_DEMAND = 0x1;

struct TQXMAppServiceData;

/// The base of every service: its class-id set and flags word. Start and stop answer false
/// here, so a component whose service does not override them never counts as started.
class TQXMAppServiceBase : public IQXMAppService
{
public:
    TQXMAppServiceBase();
    ~TQXMAppServiceBase() override;
    TQXMAppServiceBase(const TQXMAppServiceBase&) = delete;
    TQXMAppServiceBase& operator=(const TQXMAppServiceBase&) = delete;

    bool StartService(IQXMApp* app, const Platform::TGUID& classID) override;
    bool StopService(IQXMApp* app, const Platform::TGUID& classID) override;
    bool AddClassID(const Platform::TGUID& classID) override;
    bool RemoveClassID(const Platform::TGUID& classID) override;
    bool SupportsClassID(const Platform::TGUID& classID) const override;
    std::uint32_t GetFlags() const override;
    void SetFlags(std::uint32_t mask, bool on) override;
    /// The service as a component, for classes that derive from several bases.
    virtual IQXMAppService* AsAppService();

private:
    std::unique_ptr<TQXMAppServiceData> FData;
};

}  // namespace Qxmutil_ns
