#pragma once

#include <Components/QXMObjectEditor/Core/Controller/EditController.h>

#include <cstdint>
#include <functional>

namespace Bo_ns {
class IItemRegister;
}

namespace Qxm_ctrls {

class TCtrlItemIDProviderTree;

/// Supplies the item-ID register of the context's project; may leave it null.
using TGetItemRegisterEvent = std::function<void(
    TCtrlItemIDProviderTree* sender, Bo_ns::IBlockObject* context, Bo_ns::IItemRegister*& items)>;

/// The diagnostic tree of a project's item-ID register: the id definitions that have
/// providers, below each its providers with their ids, below each provider the properties of
/// its owner. The register's notifications rebuild it, put it to sleep and wake it up.
class TCtrlItemIDProviderTree : public TQXMEditControllerBase
{
public:
    static constexpr std::uint32_t ControllerTypeID = 0x01120002;
    /// Set while the register is suspended: context changes then ask for no register.
    static constexpr std::uint32_t ecsRegisterSuspended = 0x40;

    // The entry kinds, kept as the wrapped entries' ids.
    static constexpr std::int32_t EntryDefinition = 0;
    static constexpr std::int32_t EntryProvider = 1;
    static constexpr std::int32_t EntryProperty = 2;

    using TQXMEditControllerBase::TQXMEditControllerBase;
    ~TCtrlItemIDProviderTree() override;

    const char* GetQualifiedClassName() const override
    {
        return "Qxm_ctrls::TCtrlItemIDProviderTree";
    }
    /// By the entry's kind; columns beyond 1 are empty.
    Platform::UString GetElementText(Bo_ns::IQXMEditObject* object,
                                     std::int32_t column,
                                     std::int32_t& index) override;
    std::uint32_t GetControllerTypeID() const override { return ControllerTypeID; }
    void FillElementList(Bo_ns::TObjectsList* list,
                         Bo_ns::TListObject* parent,
                         std::int32_t level) override;

    Bo_ns::IItemRegister* GetRegister() const { return FRegister; }
    void SetOnGetRegister(TGetItemRegisterEvent event) { FOnGetRegister = std::move(event); }

    /// "0x" and the id in upper-case hexadecimal, two digits per byte of the width (1, 2 or
    /// 4); width 0 takes as many digits as the id needs.
    static Platform::UString FormatProviderID(std::uint32_t id, std::uint32_t width);

protected:
    void InitOptions() override;
    bool InitContext(TQXMEditControllerBase* remote) override;
    void DoHandleECMsg(Platform::TMessage& message) override;

private:
    /// Asks the application to pass the register's notifications to this controller, or to
    /// stop.
    void RequestRegisterNotices(bool on);

    /// Compared by identity only.
    Bo_ns::IBlockObject* FLastContext = nullptr;
    /// Not owned.
    Bo_ns::IItemRegister* FRegister = nullptr;
    TGetItemRegisterEvent FOnGetRegister;
};

}  // namespace Qxm_ctrls
