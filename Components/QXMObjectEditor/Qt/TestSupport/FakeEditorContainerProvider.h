#pragma once

#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <QXMData/Ids/ItemRegister.h>

#include <cstdint>

namespace Hwinfo_ns {
class THWInfoDBImpl;
}

namespace Testing {

class TInfoTestObject;

/// The application's services over the fixture's hardware database: its definitions, its
/// texts and its expressions, an item register of the test's own, the controller factory it
/// is given, info objects of the XML class asked for, no application controllers.
class TFakeEditorContainerProvider : public Qxm_ctrls::IQXMEditorContainerProvider
{
public:
    /// The database may be null: then there are no definitions, texts or conditions.
    TFakeEditorContainerProvider(Qxm_ctrls::IQXMEditControllerFactory* factory,
                                 Hwinfo_ns::THWInfoDBImpl* database);

    Qxm_ctrls::IQXMEditControllerFactory* GetControllerFactory() override { return FFactory; }
    Bo_ns::IQXMClass* CreateInfoObject(Platform::UStringView xmlClassName) override;
    void DestroyInfoObject(Bo_ns::IQXMClass* object) override;
    Bo_ns::IQXMXMLDefinitionProvider* GetXMLDefinitionProvider() override;
    Bo_ns::TItemRegister* GetItemRegister() override { return &ItemRegister; }
    Bo_ns::IQXMLanguageProvider* GetLanguageProvider() override;
    std::int32_t EvaluateCondition(Platform::UStringView expression,
                                   Bo_ns::IQXMClass* object) override;
    Qxm_ctrls::IQXMEditController* GetApplicationController(std::uint32_t typeID) override;
    Qxm_ctrls::IQXMEditController* FindApplicationController(std::uint32_t typeID) override;
    Platform::UString GetPropertyCaption(Platform::UStringView key,
                                         Platform::UStringView defaultText) override;

    Bo_ns::TItemRegister ItemRegister;
    /// The info objects made and not destroyed yet.
    std::uint32_t InfoObjectsAlive = 0;
    std::uint32_t InfoObjectsMade = 0;
    /// The last one made; null once it is destroyed.
    TInfoTestObject* LastInfoObject = nullptr;

private:
    Qxm_ctrls::IQXMEditControllerFactory* FFactory;
    Hwinfo_ns::THWInfoDBImpl* FDatabase;
};

}  // namespace Testing
