#pragma once

#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>

#include <map>

namespace Testing {

/// A provider that records what containers and editors ask of it as "provider.<operation>"
/// and answers what the test set up: null services, no info object, conditions 1 unless a
/// test gives a text another value, no application controllers, the captions it was given.
class TRecordingEditorContainerProvider : public Qxm_ctrls::IQXMEditorContainerProvider
{
public:
    explicit TRecordingEditorContainerProvider(TCallLog& log);

    Qxm_ctrls::IQXMEditControllerFactory* ControllerFactory = nullptr;
    Bo_ns::IQXMClass* InfoObject = nullptr;
    Bo_ns::IQXMXMLDefinitionProvider* XMLDefinitionProvider = nullptr;
    Bo_ns::TItemRegister* ItemRegister = nullptr;
    Bo_ns::IQXMLanguageProvider* LanguageProvider = nullptr;
    /// Condition results by expression text; texts not listed evaluate to 1.
    std::map<Platform::UString, std::int32_t> ConditionResults;
    /// The application's controllers by type id.
    std::map<std::uint32_t, Qxm_ctrls::IQXMEditController*> ApplicationControllers;
    /// Property captions by key; keys not listed answer the default.
    std::map<Platform::UString, Platform::UString> PropertyCaptions;

    Qxm_ctrls::IQXMEditControllerFactory* GetControllerFactory() override;
    Bo_ns::IQXMClass* CreateInfoObject(Platform::UStringView xmlClassName) override;
    void DestroyInfoObject(Bo_ns::IQXMClass* object) override;
    Bo_ns::IQXMXMLDefinitionProvider* GetXMLDefinitionProvider() override;
    Bo_ns::TItemRegister* GetItemRegister() override;
    Bo_ns::IQXMLanguageProvider* GetLanguageProvider() override;
    std::int32_t EvaluateCondition(Platform::UStringView expression,
                                   Bo_ns::IQXMClass* object) override;
    Qxm_ctrls::IQXMEditController* GetApplicationController(std::uint32_t typeID) override;
    Qxm_ctrls::IQXMEditController* FindApplicationController(std::uint32_t typeID) override;
    Platform::UString GetPropertyCaption(Platform::UStringView key,
                                         Platform::UStringView defaultText) override;

private:
    TCallLog& FLog;
};

}  // namespace Testing
