/*
 * Answers what the editor framework asks of the application: the controller factory, the sources
 * of XML definitions and language data, the value of a condition, and the controller for a type
 * id. Definitions and language come from the hardware info database and are null while there is
 * none. Application controllers are looked up first and made only on demand; those made here are
 * noted in FOwned, which Stop walks to destroy them.
 */
#include "QV5App.h"
#include "QV5AppCtrlFactory.h"
#include "QV5ECContainer.h"

#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <HWDB/XMLParser/Evaluator/StringParser.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>

namespace Quorvel_ns {

using Qxm_ctrls::TQXMEditControllerBase;

Qxm_ctrls::IQXMEditControllerFactory* TQV5App::GetControllerFactory()
{
    // Ownership stays with the application; the answer is null once Stop has reset the factory.
    return FCtrlFactory.get();
}

// The scratch object class of the project model has not been built: no editor gets one yet.
Bo_ns::IQXMClass* TQV5App::CreateInfoObject(Platform::UStringView /*xmlClassName*/)
{
    return nullptr;
}

void TQV5App::DestroyInfoObject(Bo_ns::IQXMClass* /*object*/)
{}

Bo_ns::IQXMXMLDefinitionProvider* TQV5App::GetXMLDefinitionProvider()
{
    Bo_ns::IHWInfoDB* database = GetHWInfoDB();
    return database ? database->AsXMLDefinitionProvider() : nullptr;
}

Bo_ns::TItemRegister* TQV5App::GetItemRegister()
{
    return Qvd_ns::TQVAppBase::GetItemRegister();
}

Bo_ns::IQXMLanguageProvider* TQV5App::GetLanguageProvider()
{
    Bo_ns::IHWInfoDB* database = GetHWInfoDB();
    return database ? database->AsLanguageProvider() : nullptr;
}

std::int32_t TQV5App::EvaluateCondition(Platform::UStringView expression, Bo_ns::IQXMClass* object)
{
    return Hwinfo_ns::ParseExpression(object, expression, u"", 0);
}

Qxm_ctrls::IQXMEditController* TQV5App::GetApplicationController(std::uint32_t typeID)
{
    if (!FContainer)
        return nullptr;
    if (TQXMEditControllerBase* found =
            TQXMEditControllerBase::FindControllerByTypeID(FContainer.get(), typeID))
        return found;
    // Only these two types are made on demand; another id that the container lacks answers null.
    if (typeID != MessagesControllerID && typeID != ClipboardControllerID)
        return nullptr;
    Qxm_ctrls::IQXMEditController* made =
        FCtrlFactory->CreateController(FContainer.get(), typeID, nullptr);
    if (TQXMEditControllerBase* base = made ? made->AsEditControllerBase() : nullptr)
        FOwned.insert(base);
    return made;
}

Qxm_ctrls::IQXMEditController* TQV5App::FindApplicationController(std::uint32_t typeID)
{
    // Looks through the adopted controllers only and never makes one; the first match wins.
    for (TQXMEditControllerBase* controller : FAdopted) {
        if (controller->GetControllerTypeID() == typeID)
            return controller;
    }
    return nullptr;
}

Platform::UString TQV5App::GetPropertyCaption(Platform::UStringView /*key*/,
                                              Platform::UStringView defaultText)
{
    return Platform::UString(defaultText);
}

}  // namespace Quorvel_ns
