/*
 * Sets up what the container needs to show its own messages: an edit controller, and an info
 * object whose text properties hold the messages. CreateInfoObjects builds them in order and
 * DefineInfoProperties fills in the texts. The controller does not store the object here but asks
 * for it through GetInfoContext, so FreeInfoObject can drop the object while the controller stays.
 */
#include "EditorContainer.h"

#include <Components/QXMObjectEditor/Core/Container/ECContainerIntf.h>
#include <Components/QXMObjectEditor/Core/Container/EditControllerFactoryIntf.h>
#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Platform/Ui/ControlHandle.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/QXMXMLDefined.h>
#include <QXMData/Properties/StandardDescriptors.h>

#include <cstdint>

// The info controller and the info object whose texts the container shows.

namespace Qxm_ctrls {

using Platform::UString;

namespace {

/// The option the info controller runs with.
constexpr std::uint32_t InfoControllerOption = 7;

}  // namespace

// May be called repeatedly: each part is made only if it is missing, and the edit mode is set
// again each time. After FreeInfoObject, a call makes a new info object for the controller that is
// already there.
void TQXMEditorContainer::CreateInfoObjects()
{
    IQXMEditControllerFactory* factory = FProvider ? FProvider->GetControllerFactory() : nullptr;
    if (!factory)
        return;
    // The controller is created inside this container, so the container has to come first.
    if (!FECContainer)
        FECContainer = factory->CreateContainer(Platform::Ui::TControlHandle(FHost));
    if (!FInfoController) {
        FInfoController = dynamic_cast<TQXMEditControllerBase*>(
            factory->CreateController(FECContainer, FInfoControllerType, nullptr));
        if (FInfoController) {
            // The handler reads FInfoObject when it is called, not now. That lets it be set before
            // the object exists and keeps it right after the object is replaced.
            FInfoController->SetOnResolveContext([this](IQXMEditController* sender,
                                                        IQXMEditController* remote,
                                                        Bo_ns::IBlockObject*& context) {
                return GetInfoContext(sender, remote, context);
            });
            // The options are copied and extended, so those the controller already has are kept.
            TQXMECActionSet options = *FInfoController->GetOptions();
            options.Include(InfoControllerOption);
            FInfoController->SetOptions(options);
        }
    }
    if (!FInfoObject) {
        // FProvider needs no test here, since the factory above came from it.
        FInfoObject = FProvider->CreateInfoObject(u"TEditorContainerInfo");
        DefineInfoProperties();
    }
    // A sleeping controller is left asleep. Otherwise its mode follows whether the container is
    // active.
    if (FInfoController && FInfoController->GetControllerMode() != TQXMControllerMode::cmSleep)
        FInfoController->SetEditMode(FActive ? TQXMControllerMode::cmEdit
                                             : TQXMControllerMode::cmOff);
}

void TQXMEditorContainer::DefineInfoProperties()
{
    auto* defined = dynamic_cast<Bo_ns::IQXMXMLDefined*>(FInfoObject);
    Bo_ns::IQXMPropertyManager* properties = defined ? defined->GetPropertyManager() : nullptr;
    if (!properties)
        return;
    struct TInfoText
    {
        const char16_t* Name;
        const char16_t* Value;
    };
    static constexpr TInfoText Texts[] = {
        {u"LabelNoSel", u"Please select an element"},
        {u"LabelNoProps", u"This element has no options"},
        {u"LabelNoPropsEd", u"No element property to show"},
        {u"LabelNoDefType", u"Element does not support property editor GUI"},
        {u"LabelNoMultiSel", u""},
        {u"LabelNoGUIDef", u"Got no GUI definition for property edit."},
        {u"STR_INFO_001", u""},
    };
    for (const TInfoText& text : Texts) {
        // Only missing properties are added, but every value is set, so an object that already has
        // them gets its texts back too. STR_INFO_001 starts empty and receives its text from
        // ShowInfoText.
        if (!properties->HasProperty(text.Name, false)) {
            Bo_ns::TQXMPropertyInfoTypesEx info(text.Name, Bo_ns::ttypString127(),
                                                Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                                Bo_ns::tpresDefault());
            (void)properties->AddProperty(info, Bo_ns::TQXMPropertyManager::FixedGroupName);
        }
        (void)properties->SetPropValue(text.Name, UString(text.Value));
    }
}

void TQXMEditorContainer::FreeInfoObject()
{
    if (!FInfoObject)
        return;
    // The controller is switched off while its context still exists, and only then is the object
    // destroyed.
    if (FInfoController)
        FInfoController->SetEditMode(TQXMControllerMode::cmOff);
    if (FProvider)
        FProvider->DestroyInfoObject(FInfoObject);
    FInfoObject = nullptr;
}

bool TQXMEditorContainer::GetInfoContext(IQXMEditController* /*sender*/,
                                         IQXMEditController* /*remote*/,
                                         Bo_ns::IBlockObject*& context)
{
    // The request counts as answered even when there is no info object; the context is then null.
    context = dynamic_cast<Bo_ns::IBlockObject*>(FInfoObject);
    return true;
}

}  // namespace Qxm_ctrls
