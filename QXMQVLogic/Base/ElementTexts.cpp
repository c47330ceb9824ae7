/*
 * Supplies text and drawing helpers for list controllers: a row's number and label, a property's
 * translated caption, and text written near the bottom of a cell. The functions keep no state of
 * their own and work on the controller, object or canvas passed in; only the caption lookup also
 * needs the process application, which leads it to the language provider.
 */
#include "ElementTexts.h"

#include <Components/QXMObjectEditor/Core/Container/EditorContainerProviderIntf.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/Visualizer/CellCanvasIntf.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/HWInfo/LanguageProviderIntf.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMXMLDefined.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMUtil/App/QXMApp.h>

namespace Qvlogic_ns {

Platform::UString NumberedLabelText(Qxm_ctrls::TQXMEditControllerBase& controller,
                                    Bo_ns::IQXMEditObject* object,
                                    std::int32_t column)
{
    if (!object)
        return Platform::UString();
    switch (column) {
    case 0:
        // IndexOfElement counts from 0, so the element at index 0 reads 1.
        return Platform::Format(u"%d", controller.IndexOfElement(object) + 1);
    case 1:
        return object->GetLabel();
    default:
        return Platform::UString();
    }
}

Platform::UString PropertyCaptionOf(Qvd_ns::IQVObject& object, const Platform::UString& name)
{
    Bo_ns::TQXMPropertyManager* properties = object.AsPropertyManager();
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    Qxm_ctrls::IQXMEditorContainerProvider* provider =
        app ? app->GetEditorContainerProvider() : nullptr;
    Bo_ns::IQXMLanguageProvider* language = provider ? provider->GetLanguageProvider() : nullptr;
    // A gap anywhere between the application and the language provider arrives here as a null
    // language, so one test covers them all.
    if (!properties || !language)
        return name;
    // An object that is not XML-defined is still translated, with an empty class name.
    auto* xml = dynamic_cast<Bo_ns::IQXMXMLDefined*>(object.AsBO());
    const Platform::UString xmlClass = xml ? xml->GetClassName(true) : Platform::UString();
    return language->TranslateWithWildcard(properties->GetQualifiedName(properties, name),
                                           xmlClass);
}

void DrawTextAboveBottom(Qxm_ctrls::ICellCanvas& canvas,
                         const Platform::Ui::TRect& rect,
                         const Platform::UString& text)
{
    canvas.SetBrushStyle(Qxm_ctrls::TCellBrushStyle::bsClear);
    // With a bottom edge of 40 the text starts at 23.
    canvas.TextRect(rect, rect.Left, rect.Bottom - BottomTextOffset, text);
    canvas.SetBrushStyle(Qxm_ctrls::TCellBrushStyle::bsSolid);
}

}  // namespace Qvlogic_ns
