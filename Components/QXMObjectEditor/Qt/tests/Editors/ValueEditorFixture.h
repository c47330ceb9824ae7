#pragma once

// The value editors on a plain host, bound to a controller whose two selected elements carry
// the edited property, writing through the controller's change-property action into a real
// undo history. A frame on a container supplies the container's services (item register,
// language) to the editors that list items.

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/TestSupport/ParamProperties.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingEditorContainerProvider.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestElements.h>
#include <Components/QXMObjectEditor/Core/TestSupport/UndoSteps.h>
#include <Components/QXMObjectEditor/Qt/Container/EditorContainer.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorBase.h>
#include <Components/QXMObjectEditor/Qt/Frames/EditorGUIFrame.h>
#include <Platform/Ui/Keyboard.h>
#include <QXMData/Class/ClassID.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Undo/UndoManager.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

namespace ValueEditorTests {

using Platform::UString;
using Platform::UStringView;

constexpr char16_t ValueDefGroup[] = u"GUIDEF";

/// A GUI definition that holds only an "Options" text.
class TValueDefinition : public Bo_ns::TQXMPropertyManager
{
public:
    explicit TValueDefinition(UStringView options)
        : TQXMPropertyManager(nullptr)
    {
        (void)SetGroupIndex(ValueDefGroup, 1);
        Bo_ns::TQXMPropertyInfoTypesEx info(u"Options", Bo_ns::ttypString127(),
                                            Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                            Bo_ns::tpresDefault());
        EXPECT_NE(AddProperty(info, ValueDefGroup), nullptr);
        EXPECT_GE(SetPropValue(u"Options", UString(options)), 0);
    }
};

/// An element of the data source with properties of its own, as data objects have them.
class TValueElement : public Testing::TTestElement, public Bo_ns::TQXMPropertyManager
{
public:
    TValueElement(Bo_ns::IBlockObject* parent, std::uint32_t id)
        : Testing::TTestElement(parent, id)
        , Bo_ns::TQXMPropertyManager(nullptr)
    {}
    Bo_ns::TQXMPropertyData Value(const UString& name)
    {
        Bo_ns::TQXMPropertyData value;
        (void)GetPropertyValue(name, value);
        return value;
    }
    using Bo_ns::TQXMPropertyManager::SetPropValue;
    std::int32_t SetPropValue(UStringView name, Bo_ns::IQXMClass* value) override
    {
        ObjectWrites.emplace_back(UString(name), value);
        return Bo_ns::TQXMPropertyManager::SetPropValue(name, value);
    }

    /// The objects set directly, by property name.
    std::vector<std::pair<UString, Bo_ns::IQXMClass*>> ObjectWrites;
};

class TValueElements : public Bo_ns::TBaseObjectVector<Testing::TTestElement>
{
public:
    TValueElements()
        : Bo_ns::TBaseObjectVector<Testing::TTestElement>(
            &Bo_ns::EmptyClassID, nullptr, 0, u"Element", 0)
    {}
    TValueElement* Append(const UString& label)
    {
        auto* element = new TValueElement(this, Size() + 1);
        element->Label = label;
        (void)InsertElem(Bo_ns::END, element, false);
        return element;
    }
};

/// A data source whose change-property action sets the elements' own properties, each into
/// the open undo step first, and which records the values it was handed with their texts and
/// the status texts a pick handed it.
class TValueSource : public Testing::TTestController
{
public:
    TValueSource()
        : Testing::TTestController(nullptr, nullptr, "source")
    {
        ListEditObjects = true;
        SetModeDirectly(Qxm_ctrls::TQXMControllerMode::cmEdit);
        EnabledActions().Include(Qxm_ctrls::ecaMultiSelect);
        FUndoManager = &Undo;
    }
    ~TValueSource() override
    {
        FreeActionParams();
        FUndoManager = nullptr;
    }

    Bo_ns::IBlockObject* GetActionObject(Bo_ns::IQXMEditObject* object,
                                         Qxm_ctrls::TQXMEditControllerAction actionID) override
    {
        if (actionID == Qxm_ctrls::ecaSetProperty)
            return dynamic_cast<Bo_ns::IBlockObject*>(object);
        return Testing::TTestController::GetActionObject(object, actionID);
    }
    std::int32_t SetElementProperty(Bo_ns::IQXMEditObject* object,
                                    Bo_ns::IQXMPropertyManager* properties,
                                    const UString& name,
                                    const Bo_ns::TQXMPropertyData& value) override
    {
        Written.push_back(value);
        WrittenNames.push_back(name);
        auto* block = dynamic_cast<Bo_ns::IBlockObject*>(object);
        if (block && !Undo.IsIdle())
            Undo.SaveObject(block, u"Set", name, u"");
        return Testing::TTestController::SetElementProperty(object, properties, name, value);
    }
    bool DoOnAction(Qxm_ctrls::TQXMEditControllerAction actionID,
                    Qxm_ctrls::TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override
    {
        if (actionID == Qxm_ctrls::ecaSetProperty && params)
            ValueTexts.push_back(params->GetParamStr(Qxm_ctrls::ParamPropertyValueStr));
        return Testing::TTestController::DoOnAction(actionID, params, handled, updateView);
    }
    bool SetStatusText(std::uint32_t statusID, const UString& text) override
    {
        Statuses.emplace_back(statusID, text);
        return Testing::TTestController::SetStatusText(statusID, text);
    }

    /// Two elements of which both are selected.
    void SelectBoth()
    {
        First = Context.Append(u"Mixer 1");
        Second = Context.Append(u"Mixer 2");
        SetContext(&Context, true, nullptr);
        (void)ClearSelection(false);
        ASSERT_TRUE(SelectIndices({0, 1}, false, false));
        ASSERT_EQ(GetSelectedCount(), 2u);
    }
    /// A property of the registered description of the value's type on both elements.
    template <class T>
    void AddToBoth(const UString& name, T value)
    {
        // A property starts at its type's default, which a write of the same value leaves
        // unchanged: the value comes in after another.
        const T other = value == T{} ? T(1) : value;
        for (TValueElement* element : {First, Second}) {
            Testing::AddParamProperty(*element, name, other);
            if (other != value) {
                ASSERT_EQ(element->SetPropValue(name, value), 1);
            }
        }
    }
    std::size_t UndoSteps() { return Testing::UndoStepCount(Undo); }

    TValueElements Context;
    TValueElement* First = nullptr;
    TValueElement* Second = nullptr;
    Bo_ns::TUndoManager Undo{nullptr};
    std::vector<Bo_ns::TQXMPropertyData> Written;
    std::vector<UString> WrittenNames;
    std::vector<UString> ValueTexts;
    std::vector<std::pair<std::uint32_t, UString>> Statuses;
};

/// The host, the source with both elements selected, and the container's services.
class ValueEditorFixture : public Testing::TQXMDataTest
{
protected:
    ValueEditorFixture()
    {
        // The data framework's start registers the parameter types in the program.
        Qxm_ctrls::InitParamTypeInfos();
        Host.resize(320, 60);
        Provider.ItemRegister = &Register;
        Source->SelectBoth();
    }
    ~ValueEditorFixture() override
    {
        Editor.reset();
        Frame.reset();
        Container.reset();
        Source.reset();
        Platform::Ui::SetKeyStateHook(nullptr);
        Qxm_ctrls::DeinitParamTypeInfos();
    }

    /// The editor of the class for the property, with the options, on a frame whose container
    /// offers the item register; shown on the host.
    template <class TEditor>
    TEditor* Show(UStringView property, UStringView options = u"", UStringView label = u"Value")
    {
        if (!Container) {
            Container = std::make_unique<Qxm_ctrls::TQXMEditorContainer>(0, &ContainerParent,
                                                                         nullptr, &Provider);
            Frame = std::make_unique<Qxm_ctrls::TQXMEditorGUIFrame>(Container.get(), u"VALUES");
        }
        Editor.reset(TEditor::CreateEditor(Frame.get(), &Host, Source.get(), property));
        auto* editor = dynamic_cast<TEditor*>(Editor.get());
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return nullptr;
        editor->SetLabelText(label);
        if (!options.empty()) {
            Definition = std::make_unique<TValueDefinition>(options);
            editor->SetDefinition(Definition.get());
        }
        EXPECT_TRUE(editor->SetActive(true));
        editor->EndUpdate();
        Host.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Host));
        return editor;
    }
    /// The host against its golden picture, with no focus, so that no caret blinks in it.
    void ExpectHostMatchesGolden(const char* name)
    {
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        QApplication::processEvents();
        Testing::ExpectMatchesGolden(Host, name);
    }
    /// Makes the host the active window, so that its controls take the focus.
    void Activate()
    {
        QApplication::setActiveWindow(&Host);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Host));
    }

    QWidget Host;
    QWidget ContainerParent;
    std::unique_ptr<TValueSource> Source = std::make_unique<TValueSource>();
    Testing::TCallLog Log;
    Bo_ns::TItemRegister Register;
    Testing::TRecordingEditorContainerProvider Provider{Log};
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> Container;
    std::unique_ptr<Qxm_ctrls::TQXMEditorGUIFrame> Frame;
    std::unique_ptr<TValueDefinition> Definition;
    std::unique_ptr<Qxm_ctrls::TQXMEditorBase> Editor;
};

}  // namespace ValueEditorTests
