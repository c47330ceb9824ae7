#pragma once

#include <Components/QXMObjectEditor/Core/Container/ECContainerIntf.h>

#include <cstdint>
#include <memory>
#include <set>

namespace Qxm_ctrls {

/// What a container knows of its controllers: each once, in the order of their addresses.
struct TQXMECContainerData
{
    std::set<TQXMEditControllerBase*> Controllers;
};

/// The base of every controller container. It knows its controllers but owns none of them:
/// destroying it leaves them and their owner as they are, so its holder removes them first
/// (RemoveAllControllers) or destroys them before. The product's containers fill in the
/// clipboard and the activation hooks.
class TQXMECContainerBase : public IQXMEC_Container
{
public:
    TQXMECContainerBase();
    TQXMECContainerBase(const TQXMECContainerBase&) = delete;
    TQXMECContainerBase& operator=(const TQXMECContainerBase&) = delete;
    ~TQXMECContainerBase() override;

    /// False, changing nothing, for null.
    bool AddController(IQXMEditController* controller) override;
    bool RemoveController(IQXMEditController* controller) override;
    std::uint32_t GetCount() const override;
    std::uint32_t FillControllerList(Bo_ns::TObjectsList& list) override;
    void RemoveAllControllers() override;
    /// None here: controllers of a plain container have no clipboard.
    Bo_ns::IQXMEditClipboard* GetEditClipboard() override;
    /// "ECContainerBase(0x<address>)".
    Platform::UString GetText() const override;
    void ActivateController(TQXMEditControllerBase* controller) override;
    void DeactivateController(TQXMEditControllerBase* controller) override;

protected:
    /// The activation hooks of the product's containers walk the controllers here.
    const TQXMECContainerData& Data() const { return *FData; }

private:
    std::unique_ptr<TQXMECContainerData> FData;
};

}  // namespace Qxm_ctrls
