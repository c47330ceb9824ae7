#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Bo_ns {
class IQXMClass;
class IQXMLanguageProvider;
class IQXMXMLDefinitionProvider;
class TItemRegister;
}  // namespace Bo_ns

namespace Qxm_ctrls {

class IQXMEditController;
class IQXMEditControllerFactory;

/// The application's services as editor containers and their editors reach them. Declared
/// without the toolkit so that the application object and tests without a GUI implement it.
class IQXMEditorContainerProvider
{
public:
    virtual ~IQXMEditorContainerProvider() = default;

    virtual IQXMEditControllerFactory* GetControllerFactory() = 0;
    /// A new temporary data object of the XML class, or null; it lives until DestroyInfoObject.
    virtual Bo_ns::IQXMClass* CreateInfoObject(Platform::UStringView xmlClassName) = 0;
    /// Destroys an object made by CreateInfoObject.
    virtual void DestroyInfoObject(Bo_ns::IQXMClass* object) = 0;
    virtual Bo_ns::IQXMXMLDefinitionProvider* GetXMLDefinitionProvider() = 0;
    /// The item-ID register of the active project; null without one.
    virtual Bo_ns::TItemRegister* GetItemRegister() = 0;
    virtual Bo_ns::IQXMLanguageProvider* GetLanguageProvider() = 0;
    /// The integer value of a condition for one object; 1 stands for true.
    virtual std::int32_t EvaluateCondition(Platform::UStringView expression,
                                           Bo_ns::IQXMClass* object) = 0;
    /// A controller of the application's own with the type id; the application may create it
    /// on first request, so null only for an id it does not make.
    virtual IQXMEditController* GetApplicationController(std::uint32_t typeID) = 0;
    /// A controller of the application's with the type id, never creating one; null when none.
    virtual IQXMEditController* FindApplicationController(std::uint32_t typeID) = 0;
    /// The caption the editors show for a property key ("<class name>::<property name>"); the
    /// default for a key without one.
    virtual Platform::UString GetPropertyCaption(Platform::UStringView key,
                                                 Platform::UStringView defaultText) = 0;
};

}  // namespace Qxm_ctrls
