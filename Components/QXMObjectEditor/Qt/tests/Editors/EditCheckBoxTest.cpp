// The check box editor on a plain host, bound to a controller whose two selected elements
// carry the shown property, writing through the controller's change-property action into a
// real undo history.

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/TestSupport/ParamProperties.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestApplication.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestElements.h>
#include <Components/QXMObjectEditor/Core/TestSupport/UndoSteps.h>
#include <Components/QXMObjectEditor/Qt/Editors/ClassDocInfo.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditCheckBox.h>
#include <Components/QXMObjectEditor/Qt/Editors/EditorFactory.h>
#include <Components/QXMObjectEditor/Qt/Editors/QXMPanel.h>
#include <Components/QXMObjectEditor/Qt/Editors/ValueEditorPattern.h>
#include <Platform/Text/StringList.h>
#include <Platform/Ui/Keyboard.h>
#include <Platform/Ui/SystemMetrics.h>
#include <QXMData/Class/ClassID.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QWidget>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace Qxm_ctrls;
using Platform::UString;
using Platform::UStringView;

constexpr char16_t CheckDefGroup[] = u"GUIDEF";
// The number has to match the 12 in the option $ACTID:12 below, and TCheckSource enables this
// action in its constructor so that a click may run it.
constexpr TQXMEditControllerAction CheckActionRun = 12;

/// A GUI definition that holds only an "Options" text.
class TCheckDefinition : public Bo_ns::TQXMPropertyManager
{
public:
    // The group gets its index first, then the property is added to it, then the text is set. The
    // two expectations make a definition that lacks its options fail at once instead of looking
    // like an editor that ignores them.
    explicit TCheckDefinition(UStringView options)
        : TQXMPropertyManager(nullptr)
    {
        (void)SetGroupIndex(CheckDefGroup, 1);
        Bo_ns::TQXMPropertyInfoTypesEx info(u"Options", Bo_ns::ttypString127(),
                                            Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                            Bo_ns::tpresDefault());
        EXPECT_NE(AddProperty(info, CheckDefGroup), nullptr);
        EXPECT_GE(SetPropValue(u"Options", UString(options)), 0);
    }
};

/// An element of the data source with properties of its own, as data objects have them.
class TCheckElement : public Testing::TTestElement, public Bo_ns::TQXMPropertyManager
{
public:
    TCheckElement(Bo_ns::IBlockObject* parent, std::uint32_t id)
        : Testing::TTestElement(parent, id)
        , Bo_ns::TQXMPropertyManager(nullptr)
    {}
    // The result of the look-up is dropped, so a name the element lacks gives a value as it was
    // default-constructed, not an error.
    Bo_ns::TQXMPropertyData Value(const UString& name)
    {
        Bo_ns::TQXMPropertyData value;
        (void)GetPropertyValue(name, value);
        return value;
    }
};

/// The data source's context.
class TCheckElements : public Bo_ns::TBaseObjectVector<Testing::TTestElement>
{
public:
    TCheckElements()
        : Bo_ns::TBaseObjectVector<Testing::TTestElement>(
            &Bo_ns::EmptyClassID, nullptr, 0, u"Element", 0)
    {}
    TCheckElement* Append(const UString& label)
    {
        // The id is taken from the size before the insertion, so the first element gets 1 and the
        // second 2. The label is set before the element joins the vector.
        auto* element = new TCheckElement(this, Size() + 1);
        element->Label = label;
        (void)InsertElem(Bo_ns::END, element, false);
        return element;
    }
};

/// A data source whose change-property action sets the elements' own properties, each into
/// the open undo step first, and which records the values it was handed, the undo texts it
/// gave, the action it ran for the editor and the status texts a pick handed it.
class TCheckSource : public Testing::TTestController
{
public:
    // Edit mode and multi-selection are switched on because the tests write to two selected
    // elements at once. Undo is a member and already constructed in this body, so its address can
    // be handed to the base class here.
    TCheckSource()
        : Testing::TTestController(nullptr, nullptr, "source")
    {
        ListEditObjects = true;
        SetModeDirectly(TQXMControllerMode::cmEdit);
        EnabledActions().Include(ecaMultiSelect);
        EnabledActions().Include(CheckActionRun);
        FUndoManager = &Undo;
    }
    // Undo is destroyed before the base class destructor runs. Parameters still held are freed
    // first, and the pointer is then cleared so that the base does not reach an undo manager that
    // is gone.
    ~TCheckSource() override
    {
        FreeActionParams();
        FUndoManager = nullptr;
    }

    Bo_ns::IBlockObject* GetActionObject(Bo_ns::IQXMEditObject* object,
                                         TQXMEditControllerAction actionID) override
    {
        // The elements carry their properties themselves, so the object to change is the element.
        // The cast gives null for an object that is not a block object.
        if (actionID == ecaSetProperty)
            return dynamic_cast<Bo_ns::IBlockObject*>(object);
        return Testing::TTestController::GetActionObject(object, actionID);
    }
    std::int32_t SetElementProperty(Bo_ns::IQXMEditObject* object,
                                    Bo_ns::IQXMPropertyManager* properties,
                                    const UString& name,
                                    const Bo_ns::TQXMPropertyData& value) override
    {
        // Recorded before the value is set, once per element, so a click on two selected elements
        // leaves two entries. A write that fails further down is counted too.
        Written.push_back(value.GetVarType());
        // Runs between the recording and the change, at a moment when the change-property action
        // is still under way. A test can use it to click again from inside the action.
        if (OnWrite)
            OnWrite();
        auto* block = dynamic_cast<Bo_ns::IBlockObject*>(object);
        // The element is saved before the base class changes it, so the undo step holds the old
        // value. While the undo manager is idle no step is open and there is nothing to save into.
        if (block && !Undo.IsIdle())
            Undo.SaveObject(block, u"Set", name, u"");
        return Testing::TTestController::SetElementProperty(object, properties, name, value);
    }
    UString GetActionUndoText(TQXMEditControllerAction actionID,
                              TQXMEditCtrlDragObject* params) override
    {
        const UString text = Testing::TTestController::GetActionUndoText(actionID, params);
        // Keeps the texts of property changes only, so the number of entries tells how many times
        // a text was asked for such a change.
        if (actionID == ecaSetProperty)
            UndoTexts.push_back(text);
        return text;
    }
    bool DoOnAction(TQXMEditControllerAction actionID,
                    TQXMEditCtrlDragObject* params,
                    bool& handled,
                    bool& updateView) override
    {
        // The test action ends here and is marked as handled, without reaching the base class.
        // Other actions take the normal way, among them the property change.
        if (actionID == CheckActionRun) {
            handled = true;
            ++ActionRuns;
            return true;
        }
        return Testing::TTestController::DoOnAction(actionID, params, handled, updateView);
    }
    TQXMEditCtrlDragObject* CreateActionParams(TQXMEditControllerAction actionID,
                                               Platform::Ui::TControlHandle source,
                                               bool fillFromSelection,
                                               bool releaseAfterAction) override
    {
        // Counts a change when its parameters are requested, before a value is written. This lets
        // a test tell a click that was stopped early from one that started an action and then
        // wrote nothing.
        if (actionID == ecaSetProperty)
            ++ChangeRequests;
        return Testing::TTestController::CreateActionParams(actionID, source, fillFromSelection,
                                                            releaseAfterAction);
    }
    bool SetStatusText(std::uint32_t statusID, const UString& text) override
    {
        // The status is noted and then passed on, so the base class still does its part.
        Statuses.emplace_back(statusID, text);
        return Testing::TTestController::SetStatusText(statusID, text);
    }

    /// Two elements of which both are selected.
    void SelectBoth()
    {
        // Sets First and Second, which are null until then, so it has to run before AddToBoth. The
        // old selection is cleared before indices 0 and 1 are selected. A failed ASSERT leaves
        // only this helper, not the test that called it.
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
        Testing::AddParamProperty(*First, name, value);
        Testing::AddParamProperty(*Second, name, value);
    }
    std::vector<UString> History()
    {
        // Copies the history into a plain vector so that a test can compare its size and look into
        // its lines.
        Platform::TStringList history;
        Undo.FillHistoryList(history, 0);
        std::vector<UString> lines;
        for (std::size_t i = 0; i < history.Count(); ++i)
            lines.push_back(history.Strings(i));
        return lines;
    }

    TCheckElements Context;
    TCheckElement* First = nullptr;
    TCheckElement* Second = nullptr;
    // Declared after Context and therefore destroyed before it, while the elements it saved still
    // exist.
    Bo_ns::TUndoManager Undo{nullptr};
    std::vector<Platform::VARTYPE> Written;
    // Empty unless a test sets it; SetElementProperty checks that before the call.
    std::function<void()> OnWrite;
    std::vector<UString> UndoTexts;
    std::vector<std::pair<std::uint32_t, UString>> Statuses;
    int ActionRuns = 0;
    int ChangeRequests = 0;
};

/// An application object that answers the scale of a screen at 144 pixels per inch.
class TScaledApplication : public Testing::TTestApplication
{
public:
    // The factor is 144 / 96 = 1.5, which turns odd measures into halves and so makes the rounding
    // visible.
    double GetScaleFactor() override { return 1.5; }
};

/// An item reference that holds a number and the definition it numbers by.
class TCheckItemRef : public Bo_ns::IQXMClass, public Bo_ns::IItemIDRefBase
{
public:
    TCheckItemRef(std::uint32_t id, const Bo_ns::IQXMItemIDDef* definition)
        : Bo_ns::IQXMClass(&Bo_ns::EmptyClassID)
        , FID(id)
        , FDef(definition)
    {}
    Bo_ns::IBlockValue* GetValueObject() override { return nullptr; }
    const Bo_ns::IBlockValue* GetValueObject() const override { return nullptr; }
    Bo_ns::IRegisteredValue* GetRegisteredValue() override { return nullptr; }
    const Bo_ns::IRegisteredValue* GetRegisteredValue() const override { return nullptr; }
    bool SetID(std::uint32_t value, bool /*notify*/) override
    {
        // Compares before it stores, so setting 5 over 5 gives false and 0 over 5 gives true.
        const bool changed = value != FID;
        FID = value;
        return changed;
    }
    std::uint32_t GetID() const override { return FID; }
    // The reference is its own class object, so a property that holds it gives back the same
    // address, which a test compares.
    Bo_ns::IQXMClass* GetClassObject() override { return this; }
    const Bo_ns::IQXMClass* GetClassObject() const override { return this; }
    bool IsAssigned() const override { return FID != 0; }
    // May be null; one test builds a reference without a definition to show that no item is looked
    // up for it.
    const Bo_ns::IQXMItemIDDef* GetDef() const override { return FDef; }
    Bo_ns::IItemIDProvider* GetContext() const override { return nullptr; }
    bool SetContext(Bo_ns::IItemIDProvider* /*context*/) override { return false; }
    Bo_ns::IItemIDProvider* GetProvider(const std::uint32_t* /*bit*/) override { return nullptr; }
    // With neither a provider nor a register to offer, this reference leaves a click no place to
    // find an item in.
    Bo_ns::IItemRegister* GetItemRegister() const override { return nullptr; }
    void NotifyRegister(std::int32_t /*reason*/) override {}

private:
    std::uint32_t FID;
    const Bo_ns::IQXMItemIDDef* FDef;
};

/// An item-ID definition of one schema.
class TCheckItemDef : public Bo_ns::IQXMItemIDDef
{
public:
    explicit TCheckItemDef(const Bo_ns::TObjectIDSchema* schema)
        : FSchema(schema)
    {}
    // The definition keeps the address of the schema, so the schema has to outlive it. The tests
    // declare the schema first for that reason.
    const Bo_ns::TObjectIDSchema* GetSchema() const override { return FSchema; }
    const Bo_ns::TObjectIDFilter* GetFilter() const override { return nullptr; }
    std::uint32_t GetOptions() const override { return 0; }
    const Bo_ns::TBaseQXMDataTypeDef* GetTypeDef() const override { return nullptr; }

private:
    const Bo_ns::TObjectIDSchema* FSchema;
};

/// A register that holds items by schema and number and records what it was asked.
class TCheckRegister : public Bo_ns::TItemRegister
{
public:
    Bo_ns::IItemIDProvider* FindProvider(const Bo_ns::TObjectIDSchema* schema,
                                         const Bo_ns::IItemIDRefBase* reference,
                                         const std::uint32_t& id) override
    {
        // The reference is noted before the search, so it is known even when no item is found.
        AskedReference = reference;
        // The key is the pair of schema and number, so item 1 of one schema is not found under
        // another. A search with find adds no entry for a number that is missing.
        const auto found = Items.find({schema, id});
        return found == Items.end() ? nullptr : found->second;
    }
    std::map<std::pair<const Bo_ns::TObjectIDSchema*, std::uint32_t>, Bo_ns::IItemIDProvider*>
        Items;
    const Bo_ns::IItemIDRefBase* AskedReference = nullptr;
};

class EditCheckBoxTest : public Testing::TQXMDataTest
{
protected:
    EditCheckBoxTest()
    {
        // The data framework's start registers the parameter types in the program.
        InitParamTypeInfos();
        Host.resize(240, 40);
    }
    ~EditCheckBoxTest() override
    {
        // The editor goes first because it is bound to the source and stands on the host, then the
        // source. The type descriptions are removed last, when the elements whose properties use
        // them are gone. Clearing the key hook keeps the next test from asking a key state that
        // lived in this one.
        Editor.reset();
        Source.reset();
        Platform::Ui::SetKeyStateHook(nullptr);
        DeinitParamTypeInfos();
    }

    /// Both elements selected with the property; the editor shown for it.
    template <class T>
    void ShowFor(T value, UStringView options = u"")
    {
        // The order is fixed: the selection creates the elements, the property is put on them, and
        // then the editor is made, which shows the value it finds.
        Source->SelectBoth();
        Source->AddToBoth(u"Mute", value);
        MakeEditor(options);
    }
    void MakeEditor(UStringView options = u"")
    {
        // The factory function returns the base type. A null from it or an editor of another class
        // ends in a null pointer, which the assertion catches.
        Editor.reset(dynamic_cast<TQXMEdit_CheckBox*>(
            TQXMEdit_CheckBox::CreateEditor(nullptr, &Host, Source.get(), u"Mute")));
        ASSERT_NE(Editor, nullptr);
        Editor->SetLabelText(u"Mute");
        if (!options.empty()) {
            Definition = std::make_unique<TCheckDefinition>(options);
            Editor->SetDefinition(Definition.get());
        }
        // The box comes into being here; an editor that was not made active has none. The caption
        // and the options are already set by then.
        ASSERT_TRUE(Editor->SetActive(true));
        // A click during an update writes nothing, so the update is closed before a test clicks.
        Editor->EndUpdate();
        ASSERT_NE(Box(), nullptr);
        Host.show();
        // Waits until the window system shows the host, so that clicks and drawn images refer to a
        // laid-out window.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Host));
    }
    QCheckBox* Box() const { return Editor->GetCheckBox(); }
    /// Where the box's caption ends as the box draws it.
    int CaptionRight() const
    {
        // Filling the option from the widget does not bring the caption along, so the text is set
        // by hand. The end is the left edge of the caption's area plus the width of the text; a
        // contents area starting at 20 with a text of 30 gives 50.
        QStyleOptionButton option;
        option.initFrom(Box());
        option.text = Box()->text();
        const QRect contents =
            Box()->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, Box());
        return contents.left() + Box()->fontMetrics().horizontalAdvance(Box()->text());
    }
    // Clicks 8 pixels from the left edge at half height, on the check mark, so the hit does not
    // depend on how long the caption is.
    void Click() { QTest::mouseClick(Box(), Qt::LeftButton, {}, QPoint(8, Box()->height() / 2)); }

    // Members are destroyed from the last to the first, so the editor goes before the definition,
    // the source and the host it refers to.
    QWidget Host;
    std::unique_ptr<TCheckSource> Source = std::make_unique<TCheckSource>();
    std::unique_ptr<TCheckDefinition> Definition;
    std::unique_ptr<TQXMEdit_CheckBox> Editor;
};

TEST_F(EditCheckBoxTest, ATrueTruthValueIsCheckedAndAClickWritesZeroAsByteToBothInOneStep)
{
    ShowFor(true);
    EXPECT_TRUE(Box()->isChecked());
    // Adding the properties leaves no undo step, so the step counted later comes from the click.
    ASSERT_EQ(Testing::UndoStepCount(Source->Undo), 0u);

    Click();
    EXPECT_FALSE(Box()->isChecked());
    // The truth value is written as a byte, once for each of the two elements.
    EXPECT_EQ(Source->Written,
              (std::vector<Platform::VARTYPE>{Platform::VT_UI1, Platform::VT_UI1}));
    EXPECT_FALSE(Source->First->Value(u"Mute").AsBool());
    EXPECT_FALSE(Source->Second->Value(u"Mute").AsBool());
    ASSERT_EQ(Source->UndoTexts.size(), 1u);
    // The text carries the new value: unchecking writes 0. One text and one history line show that
    // both elements share a single undo step.
    EXPECT_EQ(Source->UndoTexts[0], u"Set Element '0'");
    const std::vector<UString> history = Source->History();
    ASSERT_EQ(history.size(), 1u);
    EXPECT_NE(history[0].find(Source->UndoTexts[0]), UString::npos);

    // The refresh after the action shows what the elements hold now.
    Editor->Update();
    EXPECT_FALSE(Box()->isChecked());
}

TEST_F(EditCheckBoxTest, EachTypeCodeIsWrittenInTheValueTypeItAsksFor)
{
    // One case names the property to add, the type code it must report and the types a click must
    // write. An empty list stands for a type that is shown but not written.
    struct TCase
    {
        const char* Name;
        std::function<void(TCheckSource&)> Add;
        Platform::VARTYPE Code;
        std::vector<Platform::VARTYPE> Written;
    };
    using V = std::vector<Platform::VARTYPE>;
    const TCase cases[] = {
        {"I4", [](TCheckSource& s) { s.AddToBoth<std::int32_t>(u"Mute", 1); }, Platform::VT_I4,
         V{Platform::VT_I4, Platform::VT_I4}},
        {"UI1", [](TCheckSource& s) { s.AddToBoth<std::uint8_t>(u"Mute", 1); }, Platform::VT_UI1,
         V{Platform::VT_UI1, Platform::VT_UI1}},
        {"I1", [](TCheckSource& s) { s.AddToBoth<char>(u"Mute", 1); }, Platform::VT_I1,
         V{Platform::VT_I1, Platform::VT_I1}},
        {"UI2", [](TCheckSource& s) { s.AddToBoth<std::uint16_t>(u"Mute", 1); }, Platform::VT_UI2,
         V{Platform::VT_UI2, Platform::VT_UI2}},
        {"UI4", [](TCheckSource& s) { s.AddToBoth<std::uint32_t>(u"Mute", 1); }, Platform::VT_UI4,
         V{Platform::VT_UI4, Platform::VT_UI4}},
        // Shown, but no flag a click may set.
        {"I2", [](TCheckSource& s) { s.AddToBoth<std::int16_t>(u"Mute", 1); }, Platform::VT_I2,
         V{}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The old editor is released before its source is replaced, as it is still bound to that
        // source. A new source also starts with empty records and an empty undo history.
        Editor.reset();
        Source = std::make_unique<TCheckSource>();
        Source->SelectBoth();
        c.Add(*Source);
        // Checks the type code on the property itself first, so a wrong registration is not
        // mistaken for a wrong write.
        Bo_ns::IQXMProperty* property = FindFirstSelectedProperty(Source.get(), u"Mute");
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(PropertyTypeCode(*property), c.Code);
        MakeEditor();
        EXPECT_TRUE(Box()->isChecked());

        Click();
        EXPECT_EQ(Source->Written, c.Written);
        // The value starts as 1 and the click unchecks it. If something was written the value is
        // now 0 and reads as false; if the list is empty the 1 is still there and reads as true.
        // The truth value therefore equals Written.empty().
        EXPECT_EQ(Source->First->Value(u"Mute").AsBool(), c.Written.empty());
        EXPECT_EQ(Testing::UndoStepCount(Source->Undo), c.Written.empty() ? 0u : 1u);
    }
}

TEST_F(EditCheckBoxTest, AShortNumberIsShownAndAClickIsLoggedAsNotWritten)
{
    TCapturedFormatter trace{u"-debug:0x2003"};
    ShowFor<std::int16_t>(5);
    // A number other than zero shows as checked, so 5 does as well as 1. The refused click must
    // leave the 5 and not reduce it to 1 or 0.
    EXPECT_TRUE(Box()->isChecked());

    Click();
    EXPECT_TRUE(Source->Written.empty());
    EXPECT_EQ(Source->First->Value(u"Mute").AsShort(), 5);
    // The box keeps the clicked state until the next refresh.
    EXPECT_FALSE(Box()->isChecked());
    // One line in the log tells why the click had no effect, with the type named in it.
    EXPECT_EQ(trace
                  .LinesWith(u"TQXMEdit_CheckBox::OnCheck - does not provide write support for "
                             u"property data type VT_I2!")
                  .size(),
              1u);
    Editor->Update();
    EXPECT_TRUE(Box()->isChecked());
}

TEST_F(EditCheckBoxTest, WithAnActionIdAClickRunsTheActionAndWritesNothing)
{
    ShowFor(true, u"$ACTID:12");
    // An action id in the options changes what a click means: it runs action 12 and the property
    // stays as it is, with no undo step.
    EXPECT_TRUE(Editor->HasActID());
    EXPECT_EQ(Editor->GetActID(), 12);

    Click();
    EXPECT_EQ(Source->ActionRuns, 1);
    EXPECT_TRUE(Source->Written.empty());
    EXPECT_TRUE(Source->First->Value(u"Mute").AsBool());
    EXPECT_EQ(Testing::UndoStepCount(Source->Undo), 0u);
}

TEST_F(EditCheckBoxTest, OptionsWithoutAnActionIdLeaveTheClickAWrite)
{
    ShowFor(true, u"$LabelSize:80");
    EXPECT_FALSE(Editor->HasActID());
    // The option ACTID is reported although the text gives only LabelSize. HasActID is therefore
    // the one to ask whether a click runs an action; here it is false and the click writes to both
    // elements.
    EXPECT_TRUE(Editor->GetOptions()->HasOption(u"ACTID"));
    Click();
    EXPECT_EQ(Source->ActionRuns, 0);
    EXPECT_EQ(Source->Written.size(), 2u);
}

TEST_F(EditCheckBoxTest, APickHandsTheCaptionOnAndShowsTheStoredValueAgain)
{
    Platform::Ui::TScriptedKeyState keys;
    // The scripted keys are installed before the first click, so the Ctrl state comes from the
    // test and not from the real keyboard.
    Platform::Ui::SetKeyStateHook(&keys);
    ShowFor(true, u"$PickProperty:0");
    for (const bool ctrlHeld : {false, true}) {
        SCOPED_TRACE(ctrlHeld);
        keys.SetKeyDown(Platform::Ui::VK_CONTROL, ctrlHeld);
        // Cleared in both passes, so the check below sees the status of this click alone.
        Source->Statuses.clear();
        Click();
        EXPECT_EQ(Source->Statuses, (std::vector<std::pair<std::uint32_t, UString>>{{0, u"Mute"}}));
        // The click itself toggles the box, so a box that is still checked shows that the stored
        // value was put back. Ctrl makes no difference to this.
        EXPECT_TRUE(Box()->isChecked());
        EXPECT_TRUE(Source->Written.empty());
    }
}

TEST_F(EditCheckBoxTest, AClickDuringTheEditorsOwnUpdateWritesNothing)
{
    ShowFor(true);
    // A click that reaches the box while the editor sets it, as a refresh during a
    // container's update does.
    bool clicked = false;
    QObject::connect(Box(), &QCheckBox::toggled, Box(), [&](bool) {
        // The flag is set before the click because the click toggles the box and so enters this
        // function again. With the flag set afterwards the calls would repeat.
        if (Editor->IsUpdating() && !clicked) {
            clicked = true;
            Click();
        }
    });
    (void)Source->First->SetPropValue(u"Mute", false);
    // The stored value of the first element is now false while the box still shows true, so the
    // update has to toggle the box, and that sends the signal the nested click waits for.
    Editor->Update();
    // Proves that the nested click took place; without it the checks for no change would pass for
    // nothing.
    EXPECT_TRUE(clicked);
    EXPECT_EQ(Source->ChangeRequests, 0);
    EXPECT_TRUE(Source->Written.empty());
    EXPECT_EQ(Testing::UndoStepCount(Source->Undo), 0u);
}

TEST_F(EditCheckBoxTest, AClickDuringARunningChangeWritesNothingMore)
{
    ShowFor(true);
    // The action's own refresh clicks the box again: no second action, no loop.
    int nested = 0;
    Source->OnWrite = [&] {
        // The hook runs once per element. The counter lets only the first write click again, so
        // the second write goes on undisturbed.
        if (nested++ == 0) {
            ASSERT_TRUE(Source->IsActionRunning(ecaSetProperty));
            Click();
        }
    };
    Click();
    // One request with two writes is the outer click alone. A nested action would raise the
    // request count and could add another undo text.
    EXPECT_EQ(Source->ChangeRequests, 1);
    EXPECT_EQ(Source->Written.size(), 2u);
    EXPECT_EQ(Source->UndoTexts.size(), 1u);
    EXPECT_EQ(Testing::UndoStepCount(Source->Undo), 1u);
}

TEST_F(EditCheckBoxTest, WithoutDataSourceOrPropertyNothingChanges)
{
    Source->SelectBoth();
    // Made with a null source, and still the box is created once the editor is active.
    Editor.reset(dynamic_cast<TQXMEdit_CheckBox*>(
        TQXMEdit_CheckBox::CreateEditor(nullptr, &Host, nullptr, u"Mute")));
    ASSERT_TRUE(Editor->SetActive(true));
    ASSERT_NE(Box(), nullptr);
    Host.show();
    Click();
    // Without a source a click just toggles the box, with no value behind it.
    EXPECT_TRUE(Box()->isChecked());
    EXPECT_EQ(FindFirstSelectedProperty(nullptr, u"Mute"), nullptr);

    // A data source whose elements lack the property: nothing shown, nothing written.
    Editor->SetDataSource(Source.get());
    EXPECT_EQ(FindFirstSelectedProperty(Source.get(), u"Mute"), nullptr);
    // An empty name is answered with null in the same way as a name the elements lack.
    EXPECT_EQ(FindFirstSelectedProperty(Source.get(), u""), nullptr);
    Click();
    EXPECT_FALSE(Box()->isChecked());
    EXPECT_TRUE(Source->Written.empty());
    EXPECT_EQ(Testing::UndoStepCount(Source->Undo), 0u);
}

TEST_F(EditCheckBoxTest, AnItemReferenceIsCheckedForANumberOtherThanZero)
{
    Bo_ns::TObjectIDSchema schema(u"Group", 77, 0, 100, 0, u"", 0, 0, nullptr);
    TCheckItemDef definition(&schema);
    TCheckItemRef assigned(5, &definition);
    TCheckItemRef unassigned(0, &definition);
    Source->SelectBoth();
    // The first element holds number 5 and the second 0. The box is checked, so the first selected
    // element decides what is shown.
    Testing::AddObjectProperty(*Source->First, u"Mute", &assigned);
    Testing::AddObjectProperty(*Source->Second, u"Mute", &unassigned);
    MakeEditor();
    EXPECT_TRUE(Box()->isChecked());

    // Without a register to find item 1 in, the reference stays as it is.
    Click();
    EXPECT_TRUE(Source->Written.empty());
    EXPECT_EQ(assigned.GetID(), 5u);
    EXPECT_EQ(Source->First->Value(u"Mute").AsObject(), &assigned);
}

TEST_F(EditCheckBoxTest, TheReferenceItemIsTheRegistersItemOfTheDefinitionsNumber)
{
    Bo_ns::TObjectIDSchema schema(u"Group", 77, 0, 100, 0, u"", 0, 0, nullptr);
    Bo_ns::TObjectIDSchema other(u"Other", 78, 0, 100, 0, u"", 0, 0, nullptr);
    TCheckItemDef definition(&schema);
    TCheckItemRef reference(0, &definition);
    TCheckItemRef withoutDefinition(0, nullptr);
    Bo_ns::TItemIDProvider item(1, nullptr, &schema);
    TCheckRegister itemRegister;
    itemRegister.Items[{&schema, 1}] = &item;
    // An item numbered 0 exists, but under the other schema. The search for 0 below may find
    // nothing, which shows that the definition's schema is part of the look-up.
    itemRegister.Items[{&other, 0}] = &item;

    // The answer is the class object of the item, not the provider the register returned, and the
    // reference itself is passed on to the register.
    EXPECT_EQ(FindReferenceItem(&itemRegister, reference, 1), item.GetClassObject());
    EXPECT_EQ(itemRegister.AskedReference, &reference);
    // No item numbered 0 in this definition's schema, and no look-up without a definition or
    // a register.
    EXPECT_EQ(FindReferenceItem(&itemRegister, reference, 0), nullptr);
    EXPECT_EQ(FindReferenceItem(&itemRegister, withoutDefinition, 1), nullptr);
    EXPECT_EQ(FindReferenceItem(nullptr, reference, 1), nullptr);
}

TEST_F(EditCheckBoxTest, TheBoxStandsAtTheLabelsPlaceAndFitsItsCaption)
{
    ShowFor(true);
    // The width is the caption's width plus the menu check mark plus 4. With a caption of 30
    // pixels and a mark of 13 that is 47.
    const int expected = Box()->fontMetrics().horizontalAdvance(QStringLiteral("Mute"))
                         + Platform::Ui::GetSystemMetrics(Platform::Ui::SM_CXMENUCHECK) + 4;
    EXPECT_EQ(Box()->geometry(), QRect(15, 5, expected, 22));
    // The whole caption shows in that width.
    EXPECT_LE(CaptionRight(), Box()->width());
    EXPECT_EQ(Editor->GetScale(), 1.0);
    // The caption is the label: the panel has no label of its own.
    EXPECT_EQ(Editor->GetPanel()->findChild<QLabel*>(), nullptr);
    EXPECT_EQ(Box()->parentWidget(), Editor->GetPanel());
    // The own size is the box's extent.
    EXPECT_EQ(Editor->GetWidth(), 15 + expected);
    EXPECT_EQ(Editor->GetHeight(), 5 + 22);

    Editor->SetLabelText(u"Mute all outputs");
    EXPECT_EQ(Box()->text(), QStringLiteral("Mute all outputs"));
    // A new caption must resize the box at once, by the same sum; the 13 here is the width of the
    // check mark.
    EXPECT_EQ(Box()->width(),
              Box()->fontMetrics().horizontalAdvance(QStringLiteral("Mute all outputs")) + 13 + 4);
    EXPECT_LE(CaptionRight(), Box()->width());
}

TEST_F(EditCheckBoxTest, AtOneAndAHalfTheScaledMeasuresAreTruncated)
{
    // Created before the editor, so the editor finds the factor of 1.5 when it measures its box.
    TScaledApplication application;
    ShowFor(true);
    EXPECT_EQ(Editor->GetScale(), 1.5);
    const int text = Box()->fontMetrics().horizontalAdvance(QStringLiteral("Mute"));
    // The whole sum is scaled and then cut once. A caption of 30 gives 47 * 1.5 = 70.5 and so 70,
    // while cutting the parts one by one would give 45 + 19 + 6 = 70 here but can differ for other
    // widths.
    EXPECT_EQ(Box()->width(), static_cast<int>(std::trunc((text + 13 + 4) * 1.5)));
    // Left and height scale, the top does not.
    EXPECT_EQ(Box()->x(), 22);
    EXPECT_EQ(Box()->y(), 5);
    EXPECT_EQ(Box()->height(), 33);
    EXPECT_EQ(ScaleMeasure(15, 1.5), 22);
    // Cutting goes towards zero: -15 * 1.5 = -22.5 becomes -22, where rounding down would give
    // -23.
    EXPECT_EQ(ScaleMeasure(-15, 1.5), -22);
}

TEST_F(EditCheckBoxTest, WithoutApplicationObjectTheScaleIsOne)
{
    // Makes sure that no application object is left from another test, as the fallback of 1.0
    // applies only without one.
    ASSERT_EQ(GetProcessQXMApp(), nullptr);
    EXPECT_EQ(ReadScreenScale(), 1.0);
}

TEST_F(EditCheckBoxTest, TheDebugTextTellsWhetherTheControlsExistAndAreOn)
{
    Source->SelectBoth();
    Source->AddToBoth(u"Mute", true);
    Editor.reset(dynamic_cast<TQXMEdit_CheckBox*>(
        TQXMEdit_CheckBox::CreateEditor(nullptr, &Host, Source.get(), u"Mute")));
    // Asked before SetActive, when the box does not exist yet. The text must come out without
    // touching the missing controls and report NO for each of them.
    const UString before = Editor->GetDebugInfo();
    EXPECT_NE(before.find(u"Prop(Mute) Active(NO), GUI-Init(NO) Visible(NO) Enabled(NO/Panel(NO))"),
              UString::npos);
    ASSERT_TRUE(Editor->SetActive(true));
    EXPECT_NE(Editor->GetDebugInfo().find(
                  u"Active(YES), GUI-Init(YES) Visible(YES) Enabled(YES/Panel(YES))"),
              UString::npos);
    // Switching the editor off is reported for both the box and its panel.
    Editor->SetEnabled(false);
    EXPECT_NE(Editor->GetDebugInfo().find(u"Enabled(NO/Panel(NO))"), UString::npos);
}

TEST_F(EditCheckBoxTest, TheFocusGoesToTheBoxWhenItCanTakeIt)
{
    ShowFor(true);
    // Qt gives the keyboard focus only within the active window, so the host is activated and
    // awaited first.
    QApplication::setActiveWindow(&Host);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Host));
    // The disabled case comes first, while the box has no focus yet. In the other order a focus
    // left from before could blur the result.
    Editor->SetEnabled(false);
    Editor->SetEditorFocus();
    EXPECT_FALSE(Box()->hasFocus());
    Editor->SetEnabled(true);
    Editor->SetEditorFocus();
    EXPECT_TRUE(Box()->hasFocus());
}

TEST_F(EditCheckBoxTest, ThePickHighlightColoursTheBox)
{
    ShowFor(true, u"$PickProperty:0");
    // Both colours are read before the highlight is switched on, so the plain one can be compared
    // again at the end.
    const QColor plain = Box()->palette().color(QPalette::WindowText);
    const QColor highlight = Box()->palette().color(QPalette::Highlight);
    // Whether the caption is drawn in the colour: some pixel of the box has it.
    const auto drawnIn = [this](const QColor& colour) {
        // Draws the box into an image and searches it for an exact match of the colour. A single
        // pixel is enough, as most pixels at the edges of letters are blended.
        const QImage image = Box()->grab().toImage();
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == colour)
                    return true;
            }
        }
        return false;
    };
    // Without the highlight the colour must be absent; otherwise finding it later would prove
    // nothing.
    ASSERT_FALSE(drawnIn(highlight));
    Editor->SetPickHighlight(true);
    EXPECT_EQ(Box()->palette().color(QPalette::WindowText), highlight);
    EXPECT_TRUE(drawnIn(highlight));
    Editor->SetPickHighlight(false);
    EXPECT_EQ(Box()->palette().color(QPalette::WindowText), plain);
    EXPECT_FALSE(drawnIn(highlight));
}

TEST_F(EditCheckBoxTest, ItsRowInTheRegistryNamesItsFunctions)
{
    const TGenericEditorRow* row = nullptr;
    // The search runs to the end of the rows and keeps the last match; the pointer stays null if
    // the type name is not registered.
    for (const TGenericEditorRow& candidate : GenericEditorRows()) {
        if (UStringView(candidate.TypeName) == u"ED_CheckBox")
            row = &candidate;
    }
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(UStringView(row->Alias), u"CheckBox");
    EXPECT_EQ(Platform::GuidToString(row->ClassID), u"{D194CDE8-91DE-4B71-A501-AEB68B065247}");
    EXPECT_EQ(row->CreateFunc, &TQXMEdit_CheckBox::CreateEditor);
    EXPECT_EQ(row->DocFunc, &TQXMEdit_CheckBox::GetClassDocInfo);

    // Creates an editor through the row itself, without a data source. It knows its property name
    // but has no box and no action id, since it was not made active and got no options.
    std::unique_ptr<TQXMEditorBase> made(row->CreateFunc(nullptr, &Host, nullptr, u"Mute"));
    auto* editor = dynamic_cast<TQXMEdit_CheckBox*>(made.get());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetPropertyName(), u"Mute");
    EXPECT_EQ(editor->GetCheckBox(), nullptr);
    EXPECT_FALSE(editor->HasActID());
    EXPECT_TRUE(editor->InitFactoryInfo());
}

TEST_F(EditCheckBoxTest, ItsDocumentationNamesTheItemReferenceAndThePick)
{
    const TQXMClassDocInfo* record = TQXMEdit_CheckBox::GetClassDocInfo();
    ASSERT_NE(record, nullptr);
    // Two calls give the same address, so the record is one shared object and not built anew per
    // call.
    EXPECT_EQ(record, TQXMEdit_CheckBox::GetClassDocInfo());
    EXPECT_EQ(UStringView(record->Name), u"CheckBox");
    EXPECT_EQ(UStringView(record->Text),
              u"Mit der Checkbox wird der Wert der Property in Data verändert. (Check = 1, "
              u"Uncheck = 0)");
    // Of the six children the first two are examined here, the data and the options.
    ASSERT_EQ(record->ChildCount, 6);
    const TQXMClassDocInfo& data = record->Children[0];
    EXPECT_EQ(UStringView(data.Name), u"data");
    ASSERT_EQ(data.ChildCount, 1);
    EXPECT_EQ(UStringView(data.Children[0].Name), u"ItemID");
    EXPECT_EQ(UStringView(data.Children[0].Text),
              u"Property vom typ [ItemID] (@ref UserdefinedTypes) umfasst beliebige referenzen "
              u"die mit ItemID abgebildet werden.");
    const TQXMClassDocInfo& options = record->Children[1];
    EXPECT_EQ(UStringView(options.Name), u"options");
    // The text is compared with the shared constant rather than a copy, so a change of the
    // constant does not break this test.
    EXPECT_EQ(UStringView(options.Text), UStringView(ClassDocSupportedOptionsText));
    ASSERT_EQ(options.ChildCount, 1);
    EXPECT_EQ(UStringView(options.Children[0].Name), u"PickProperty");
    EXPECT_EQ(UStringView(options.Children[0].Text), u"Siehe ...");
}

TEST_F(EditCheckBoxTest, GoldenACheckedBoxOnItsHost)
{
    ShowFor(true);
    Editor->SetLabelText(u"Mute output");
    // The frame's full refresh after the label changed.
    Editor->ResetLayout();
    Editor->Update();
    Editor->EndUpdate();
    // Asserted before the comparison, so that a wrong state is reported as such and not as a
    // difference between images.
    ASSERT_TRUE(Box()->isChecked());
    Testing::ExpectMatchesGolden(Host, "edit_check_box_checked");
}

}  // namespace
