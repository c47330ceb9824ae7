/*
 * Helpers for tree nodes, property access and digit input. Both node getters reach the stored
 * pointer through StoredObject() and ask the instance registry about it before use. The other
 * functions are independent of each other and mostly turn a missing object into null, false or a
 * default text.
 */
#include "QVUtil.h"

#include <Components/Controls/VirtualTree/VirtualTreeModel.h>
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/TreeObject.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMUtil/App/QXMApp.h>

#include <QLineEdit>

#include <algorithm>

namespace Quorvel_ns {

namespace {

constexpr char RefLocation[] = "Quorvel/QVUtil:22";
constexpr char TreeObjectLocation[] = "Quorvel/QVUtil:36";
constexpr char16_t KeyBackspace = 0x08;
constexpr char16_t KeyRemovePrevious = 0x2E;

// The result points into the node's own data, so writing through it changes the node, and it must
// not be kept beyond a change of that buffer. With 8-byte pointers, data of 4 bytes gives null.
Bo_ns::IBlockObject** StoredObject(Virtualtrees::TVirtualNode* node)
{
    if (!node || node->Data.size() < sizeof(Bo_ns::IBlockObject*))
        return nullptr;
    return reinterpret_cast<Bo_ns::IBlockObject**>(node->Data.data());
}

}  // namespace

Bo_ns::IQXMPropertyManager* PropertiesOf(Qvd_ns::IQVObject* object)
{
    return object ? object->AsPropertyManager() : nullptr;
}

Qxm_ctrls::IQXMEditorContainerProvider* AppEditorProvider()
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    return app ? app->GetEditorContainerProvider() : nullptr;
}

Bo_ns::IBlockObject*& GetNodeBlockObjectRef(Virtualtrees::TVirtualNode* node)
{
    static Bo_ns::IBlockObject* empty = nullptr;
    Bo_ns::IBlockObject** stored = StoredObject(node);
    if (!stored) {
        // Callers may have written through the slot; it stays empty for the next one.
        empty = nullptr;
        return empty;
    }
    // The registry is asked before anything touches the object, and a dead pointer is wiped so
    // that later readers of the node find null.
    if (*stored && !Bo_ns::IBlockObject::IsBlockObject(*stored, RefLocation))
        *stored = nullptr;
    return *stored;
}

Bo_ns::TTreeObject* GetNodeTreeObject(Virtualtrees::TVirtualNode* node)
{
    Bo_ns::IBlockObject** stored = StoredObject(node);
    // Unlike GetNodeBlockObjectRef() this leaves a dead pointer in the node. The check has to
    // precede the dynamic_cast, which reads the object itself.
    if (!stored || !*stored || !Bo_ns::IBlockObject::IsBlockObject(*stored, TreeObjectLocation))
        return nullptr;
    return dynamic_cast<Bo_ns::TTreeObject*>(*stored);
}

Platform::UString
GetPropertyValueText(Bo_ns::IQXMPropertyManager* manager, Platform::UStringView name, std::int32_t)
{
    // Built up front because it serves twice: as the result without a manager and as the fallback
    // for a property that is not found.
    const Platform::UString undefined = Bo_ns::TQXMPropertyData(0x7FFFFFFF).ToString();
    if (!manager)
        return undefined;
    return manager->GetPropertyText(name, nullptr, undefined);
}

void KeyPressDigitsOnly(QLineEdit* edit, Platform::UStringView, int maxLength, char16_t& key)
{
    if (!edit) {
        key = 0;
        return;
    }
    QString text = edit->text();
    // Caret and selection are read before setText(), which drops the selection and moves the caret
    // to the end.
    const int caret = edit->cursorPosition();
    const bool selected = edit->hasSelectedText();
    const int selectionStart = selected ? edit->selectionStart() : caret;
    bool accepted = false;
    bool appended = false;
    if (key == KeyBackspace || key == KeyRemovePrevious) {
        if (selected) {
            // Removing the selected "23" from "1234" leaves "14" with the caret at 1, where the
            // selection began.
            text.remove(selectionStart, edit->selectedText().size());
            accepted = true;
        } else if (key == KeyBackspace ? caret <= text.size() && caret > 0 : caret >= 1) {
            text.remove(caret - 1, 1);
            accepted = true;
        }
    } else if (key >= u'0' && key <= u'9') {
        // With a maximum of 4, typing 9 at caret 1 turns "123" into "1239" and leaves the caret at
        // 1. The full text "1234" becomes "1934" with the caret at 2, and at caret 4 the digit is
        // dropped.
        if (text.size() < maxLength) {
            text.append(QChar(key));
            accepted = true;
            appended = true;
        } else if (text.size() == maxLength && caret < text.size()) {
            text[caret] = QChar(key);
            accepted = true;
        }
    }
    if (!accepted) {
        key = 0;
        return;
    }
    edit->setText(text);
    // The caret goes back where the user had it, one place on past an overwritten digit.
    int newCaret = caret;
    if (key >= u'0' && key <= u'9')
        newCaret = appended ? caret : caret + 1;
    else
        newCaret = selected ? selectionStart : caret - 1;
    if (newCaret >= 0 && newCaret <= text.size())
        edit->setCursorPosition(newCaret);
}

bool ChangesUnitModeBits(Qxm_ctrls::TQXMEditCtrlDragObject* params, std::int32_t actionID)
{
    if (!params || actionID != Qxm_ctrls::ecaSetProperty || params->GetSrcObjects().Count() != 1)
        return false;
    auto* properties =
        dynamic_cast<Bo_ns::IQXMPropertyManager*>(params->GetSrcObjects()[0].GetEditObject());
    // Any missing link from here on, be it the manager, the property, its access descriptor or the
    // events, ends as null and makes the answer false.
    Bo_ns::IQXMProperty* property =
        properties
            ? properties->FindProperty(params->GetParamStr(Qxm_ctrls::ParamPropertyName), false)
            : nullptr;
    const Bo_ns::tacc* access = property ? property->GetInfo().GetAccess() : nullptr;
    const Bo_ns::taccevents* events = access ? access->GetEvents() : nullptr;
    return events
           && std::any_of(std::begin(events->Texts), std::end(events->Texts),
                          [](const Platform::UString& text) {
                              // The marker may stand anywhere within a text, and one matching text
                              // is enough.
                              return text.find(u"MODEBITSCHANGE") != Platform::UString::npos;
                          });
}

}  // namespace Quorvel_ns
