/*
 * Plays the application's side for containers and editors: each call is logged and then answered
 * from public members the test fills in. Services and the info object are plain pointers handed
 * back as they are, while conditions, captions and controllers are looked up in maps. Nothing is
 * created or destroyed here, so what the pointers refer to stays the test's to keep alive.
 */
#include "RecordingEditorContainerProvider.h"

#include <cstdio>
#include <string>

namespace Testing {

namespace {

std::string ProviderTypeIDText(std::uint32_t typeID)
{
    char text[16];
    // Always eight digits at least, so type id 0x1A is logged as "0x0000001A"; that is ten
    // characters and the terminator, which fit the buffer.
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(typeID));
    return text;
}

Qxm_ctrls::IQXMEditController*
FindProviderController(const std::map<std::uint32_t, Qxm_ctrls::IQXMEditController*>& controllers,
                       std::uint32_t typeID)
{
    // Uses find because the map is const and a lookup must not add an entry. An id listed with a
    // null controller gives the same answer as an unlisted one.
    const auto found = controllers.find(typeID);
    return found == controllers.end() ? nullptr : found->second;
}

}  // namespace

TRecordingEditorContainerProvider::TRecordingEditorContainerProvider(TCallLog& log)
    : FLog(log)
{}

Qxm_ctrls::IQXMEditControllerFactory* TRecordingEditorContainerProvider::GetControllerFactory()
{
    FLog.Add("provider.GetControllerFactory?");
    return ControllerFactory;
}

Bo_ns::IQXMClass*
TRecordingEditorContainerProvider::CreateInfoObject(Platform::UStringView xmlClassName)
{
    FLog.Add("provider.CreateInfoObject(" + Platform::UStringToUtf8(xmlClassName) + ")");
    // The same object comes back for every class name and every call; the name only reaches the
    // log.
    return InfoObject;
}

void TRecordingEditorContainerProvider::DestroyInfoObject(Bo_ns::IQXMClass* object)
{
    // Compares addresses only and deletes nothing. The result depends on InfoObject at this
    // moment, so a test that changes it between create and destroy will see the earlier object
    // logged as foreign.
    FLog.Add(object == InfoObject ? "provider.DestroyInfoObject"
                                  : "provider.DestroyInfoObject(foreign)");
}

Bo_ns::IQXMXMLDefinitionProvider* TRecordingEditorContainerProvider::GetXMLDefinitionProvider()
{
    FLog.Add("provider.GetXMLDefinitionProvider?");
    return XMLDefinitionProvider;
}

Bo_ns::TItemRegister* TRecordingEditorContainerProvider::GetItemRegister()
{
    FLog.Add("provider.GetItemRegister?");
    return ItemRegister;
}

Bo_ns::IQXMLanguageProvider* TRecordingEditorContainerProvider::GetLanguageProvider()
{
    FLog.Add("provider.GetLanguageProvider?");
    return LanguageProvider;
}

std::int32_t TRecordingEditorContainerProvider::EvaluateCondition(Platform::UStringView expression,
                                                                  Bo_ns::IQXMClass* /*object*/)
{
    FLog.Add("provider.EvaluateCondition(" + Platform::UStringToUtf8(expression) + ")?");
    // The whole expression text is the key and is not parsed, so a different spacing counts as
    // another expression. A listed 0 is returned as 0; only a missing entry gives 1.
    const auto found = ConditionResults.find(Platform::UString(expression));
    return found == ConditionResults.end() ? 1 : found->second;
}

Qxm_ctrls::IQXMEditController*
TRecordingEditorContainerProvider::GetApplicationController(std::uint32_t typeID)
{
    FLog.Add("provider.GetApplicationController(" + ProviderTypeIDText(typeID) + ")");
    return FindProviderController(ApplicationControllers, typeID);
}

// Answers from the same map as GetApplicationController; the two differ only in the log, where
// this one is marked as a query.
Qxm_ctrls::IQXMEditController*
TRecordingEditorContainerProvider::FindApplicationController(std::uint32_t typeID)
{
    FLog.Add("provider.FindApplicationController(" + ProviderTypeIDText(typeID) + ")?");
    return FindProviderController(ApplicationControllers, typeID);
}

Platform::UString
TRecordingEditorContainerProvider::GetPropertyCaption(Platform::UStringView key,
                                                      Platform::UStringView defaultText)
{
    FLog.Add("provider.GetPropertyCaption(" + Platform::UStringToUtf8(key) + ")?");
    const auto found = PropertyCaptions.find(Platform::UString(key));
    // A caption listed as empty is still returned as empty; the default is used only when the key
    // is missing.
    return found == PropertyCaptions.end() ? Platform::UString(defaultText) : found->second;
}

}  // namespace Testing
