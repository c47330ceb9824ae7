#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <memory>
#include <optional>

namespace Qxmcslib_ns {
class TDeviceAddr;
}  // namespace Qxmcslib_ns

namespace Qxmcc_ns {

class TQXMCommunicationClient;

/// A connection dialog as the client runs it: shown modally, it lets the user pick a device.
class IConnectionDialog
{
public:
    virtual ~IConnectionDialog() = default;
    virtual void SetCaption(Platform::UStringView caption) = 0;
    /// False when the dialog cannot show the address.
    virtual bool SetDeviceAddr(Qxmcslib_ns::TDeviceAddr& address) = 0;
    /// 1 OK, 2 cancel.
    virtual int ShowModal() = 0;
    /// Stores the user's choice; false when there is none.
    virtual bool GetDeviceAddr(Qxmcslib_ns::TDeviceAddr& address) = 0;
};

/// Makes the connection dialogs; the GUI installs its own, the default answers headless.
class IConnectionDialogPresenter
{
public:
    enum class TKind
    {
        Older,  // the V4 generation's dialog
        V6,
    };
    virtual ~IConnectionDialogPresenter() = default;
    virtual std::unique_ptr<IConnectionDialog> CreateDialog(TQXMCommunicationClient& client,
                                                            TKind kind) = 0;
};

/// Without a window: cancels, unless it was given the device to answer with; then it
/// answers OK with that device chosen from the broadcast list.
class THeadlessConnectionDialogPresenter : public IConnectionDialogPresenter
{
public:
    struct TPreset
    {
        std::uint32_t PID = 0;
        std::uint32_t DID = 0;
    };
    THeadlessConnectionDialogPresenter() = default;
    explicit THeadlessConnectionDialogPresenter(std::optional<TPreset> preset)
        : FPreset(preset)
    {}
    std::unique_ptr<IConnectionDialog> CreateDialog(TQXMCommunicationClient& client,
                                                    TKind kind) override;

private:
    std::optional<TPreset> FPreset;
};

/// The installed presenter (the headless one while none is); null puts the default back.
IConnectionDialogPresenter& ConnectionDialogPresenter();
void SetConnectionDialogPresenter(IConnectionDialogPresenter* presenter);

}  // namespace Qxmcc_ns
