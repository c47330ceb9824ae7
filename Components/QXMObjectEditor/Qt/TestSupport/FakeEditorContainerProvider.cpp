/*
 * Hands out info objects and counts them, and passes questions about definitions, texts and
 * conditions to the hardware database when there is one. The caller holds each info object as a
 * plain pointer and gives it back through DestroyInfoObject, the one place here that deletes it
 * and lowers InfoObjectsAlive.
 */
#include "FakeEditorContainerProvider.h"

#include "InfoTestObject.h"

#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Evaluator/StringParser.h>

namespace Testing {

TFakeEditorContainerProvider::TFakeEditorContainerProvider(
    Qxm_ctrls::IQXMEditControllerFactory* factory, Hwinfo_ns::THWInfoDBImpl* database)
    : FFactory(factory)
    , FDatabase(database)
{}

Bo_ns::IQXMClass* TFakeEditorContainerProvider::CreateInfoObject(Platform::UStringView xmlClassName)
{
    auto* object = new TInfoTestObject(xmlClassName);
    ++InfoObjectsAlive;
    ++InfoObjectsMade;
    LastInfoObject = object;
    return object;
}

// Null and objects of another class fail the cast and are left alone, counters included.
void TFakeEditorContainerProvider::DestroyInfoObject(Bo_ns::IQXMClass* object)
{
    auto* info = dynamic_cast<TInfoTestObject*>(object);
    if (!info)
        return;
    // Cleared before the delete so that it never dangles. After making A and B, destroying A
    // leaves B here, with one alive and two made.
    if (info == LastInfoObject)
        LastInfoObject = nullptr;
    --InfoObjectsAlive;
    delete info;
}

Bo_ns::IQXMXMLDefinitionProvider* TFakeEditorContainerProvider::GetXMLDefinitionProvider()
{
    return FDatabase ? FDatabase->AsXMLDefinitionProvider() : nullptr;
}

Bo_ns::IQXMLanguageProvider* TFakeEditorContainerProvider::GetLanguageProvider()
{
    return FDatabase ? FDatabase->AsLanguageProvider() : nullptr;
}

std::int32_t TFakeEditorContainerProvider::EvaluateCondition(Platform::UStringView expression,
                                                             Bo_ns::IQXMClass* object)
{
    // Without a database the expression is not parsed at all and the answer is 0.
    return FDatabase ? Hwinfo_ns::ParseExpression(object, expression, u"", 0) : 0;
}

Qxm_ctrls::IQXMEditController*
TFakeEditorContainerProvider::GetApplicationController(std::uint32_t /*typeID*/)
{
    return nullptr;
}

Qxm_ctrls::IQXMEditController*
TFakeEditorContainerProvider::FindApplicationController(std::uint32_t /*typeID*/)
{
    return nullptr;
}

Platform::UString
TFakeEditorContainerProvider::GetPropertyCaption(Platform::UStringView /*key*/,
                                                 Platform::UStringView defaultText)
{
    // The key plays no part, so a caption is a copy of the default text.
    return Platform::UString(defaultText);
}

}  // namespace Testing
