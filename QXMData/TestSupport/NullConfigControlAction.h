#pragma once

#include <QXMData/HWInfo/HWConfigControlActionIntf.h>

namespace Testing {

/// An action that does nothing; doubles override what their test watches.
class TNullConfigControlAction : public Bo_ns::IHWConfigControlAction
{
public:
    bool FireEvent(std::uint32_t) override { return false; }
    bool FindBehavior(std::uint32_t, std::int32_t&) override { return false; }
    bool DoAction(std::int32_t) override { return false; }
    void SetContext(Bo_ns::IQXMClass*) override {}
    Bo_ns::IQXMClass* GetContext() const override { return nullptr; }
    void SetLinkName(Platform::UStringView) override {}
    Platform::UString GetLinkName() const override { return {}; }
    void UpdateControl(Hwinfo_ns::IQXMConfigurableControl*) override {}
    void BindControl(Hwinfo_ns::IQXMConfigurableControl*) override {}
    void UnbindControl() override {}
    Hwinfo_ns::IQXMConfigurableControl* GetControl() const override { return nullptr; }
    std::int32_t FillList(Platform::UStringView, Bo_ns::TObjectsList*) override { return 0; }
    Platform::UString GetDataSource() override { return {}; }
    std::int32_t SetControlValue(Platform::UStringView, std::int32_t&) override { return 1; }
    Bo_ns::IHWInfo* AsHWInfo() override { return nullptr; }
};

}  // namespace Testing
