#include "ConnectionDialogPresenter.h"

#include <QXMCSLib/DeviceAddr.h>

namespace Qxmcc_ns {

namespace {

class THeadlessConnectionDialog : public IConnectionDialog
{
public:
    explicit THeadlessConnectionDialog(
        std::optional<THeadlessConnectionDialogPresenter::TPreset> preset)
        : FPreset(preset)
    {}
    void SetCaption(Platform::UStringView) override {}
    bool SetDeviceAddr(Qxmcslib_ns::TDeviceAddr&) override { return true; }
    int ShowModal() override { return FPreset ? 1 : 2; }
    bool GetDeviceAddr(Qxmcslib_ns::TDeviceAddr& address) override
    {
        if (!FPreset)
            return false;
        address.SetCK(Qxmcslib_ns::TQXMConnectionKind::dckBroadcast);
        address.SetPID(FPreset->PID);
        address.SetDID(FPreset->DID);
        return true;
    }

private:
    std::optional<THeadlessConnectionDialogPresenter::TPreset> FPreset;
};

IConnectionDialogPresenter*& InstalledPresenter()
{
    static IConnectionDialogPresenter* presenter = nullptr;
    return presenter;
}

}  // namespace

std::unique_ptr<IConnectionDialog>
THeadlessConnectionDialogPresenter::CreateDialog(TQXMCommunicationClient&, TKind)
{
    return std::make_unique<THeadlessConnectionDialog>(FPreset);
}

IConnectionDialogPresenter& ConnectionDialogPresenter()
{
    static THeadlessConnectionDialogPresenter headless;
    IConnectionDialogPresenter* installed = InstalledPresenter();
    return installed ? *installed : headless;
}

void SetConnectionDialogPresenter(IConnectionDialogPresenter* presenter)
{
    InstalledPresenter() = presenter;
}

}  // namespace Qxmcc_ns
