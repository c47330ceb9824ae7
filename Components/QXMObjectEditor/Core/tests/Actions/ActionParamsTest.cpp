/*
 * Drives ECChangeProperty and the controller's readers of the selected element's properties
 * against a fake controller that records what its action receives. A change goes from the call to
 * CreateActionParams, which stamps the action id into one reused parameter object, and on to
 * PerformAction, which reads name, value and text back and writes the number of takers into
 * ParamResProperty. That number and the returned bool together decide whether UpdateObjectsList
 * runs. The parameter object has to be empty again after the call, so the checks on its contents
 * use copies taken inside PerformAction.
 */
#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EcListObject.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/TestSupport/ParamProperties.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Platform/Text/UString.h>
#include <QXMData/Core/EditObject.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Values/VarString2.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

using namespace Qxm_ctrls;
using Platform::UString;
using Platform::Ui::TControlHandle;

namespace {

/// A controller whose change-property action answers as the test says and records what it
/// was given; it hands out one parameter object of its own.
class TChangeController : public Testing::TTestController
{
public:
    TChangeController()
        : Testing::TTestController(nullptr, nullptr)
    {}

    // Returns the address of the member Params, so ownership stays with the controller and each
    // call hands out the same object. That lets a test look at the object after the call and see
    // whether it was emptied.
    TQXMEditCtrlDragObject* CreateActionParams(TQXMEditControllerAction actionID,
                                               TControlHandle source,
                                               bool fillFromSelection,
                                               bool releaseAfterAction) override
    {
        ++Created;
        CreatedID = actionID;
        CreatedSource = source;
        CreatedFill = fillFromSelection;
        CreatedRelease = releaseAfterAction;
        Params.SetActionID(actionID);
        return &Params;
    }
    bool PerformAction(TQXMEditControllerAction actionID, TQXMEditCtrlDragObject* params) override
    {
        // The values are copied here because ECChangeProperty empties the object before it
        // returns.
        Performed.push_back(actionID);
        SeenName = params->GetParamStr(ParamPropertyName);
        // Read as a number whatever type was set, so a bool true is recorded as 1.
        SeenValue = params->GetParam<std::int32_t>(ParamPropertyValue);
        SeenText = params->GetParamData(ParamPropertyValue).ToString();
        SeenValueStr = params->GetParamStr(ParamPropertyValueStr);
        (void)params->SetParam<std::int32_t>(ParamResProperty, Taken);
        // The throw comes after the values are recorded and the takers are written. With Taken at
        // 1 it is therefore the exception, not a count of 0, that keeps the lists from being
        // rebuilt.
        if (Throws)
            throw std::runtime_error("handler failed");
        return Succeeds;
    }
    // Only counts, so a test can tell one rebuild from several and from none.
    void UpdateObjectsList() override { ++Rebuilds; }
    Bo_ns::IQXMEditObject* GetFirstSelected() override { return FirstSelected; }
    void SetRefreshingRows(bool on) { FGUIUpdating = on; }

    TQXMEditCtrlDragObject Params{TControlHandle(), this};
    int Created = 0;
    TQXMEditControllerAction CreatedID = 0;
    TControlHandle CreatedSource;
    bool CreatedFill = false;
    // Starts as the opposite of the expected value, as CreatedFill does, so a call that never
    // reached CreateActionParams cannot pass the checks.
    bool CreatedRelease = true;
    std::vector<TQXMEditControllerAction> Performed;
    UString SeenName;
    std::int32_t SeenValue = 0;
    UString SeenText;
    UString SeenValueStr;
    std::int32_t Taken = 0;
    bool Succeeds = true;
    bool Throws = false;
    int Rebuilds = 0;
    // Not owned; the element must live for as long as the controller is asked about its selection.
    Bo_ns::IQXMEditObject* FirstSelected = nullptr;
};

/// An element that is a property manager, as data objects are.
class TPropertyElement : public Bo_ns::TQXMEditObject, public Bo_ns::TQXMPropertyManager
{
public:
    TPropertyElement()
        : Bo_ns::TQXMPropertyManager(nullptr)
    {}
    UString GetLabel() const override { return u"element"; }
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    void AssignEditObject(const Bo_ns::IQXMEditObject& /*source*/) override {}

    /// A property of the parameter description of the value's type.
    template <class T>
    void Add(const UString& name, T value)
    {
        Testing::AddParamProperty(*this, name, value);
    }
    /// A property whose value is the object itself, as an object member of a data object.
    void AddObject(const UString& name, Bo_ns::IQXMClass* object)
    {
        Testing::AddObjectProperty(*this, name, object);
    }
};

class ActionParams : public Testing::TQXMDataTest
{
protected:
    ActionParams() { RegisterEcListObjectClass(); }
    ~ActionParams() override
    {
        // FController is a member and outlives this destructor body, so its parameters are dropped
        // by hand before the type descriptions they were made from.
        FController.Params.Reset();
        DeinitParamTypeInfos();
    }

    TChangeController FController;
};

// Compares with literals, so a changed text in one of the constants shows up here even when the
// code that writes and the code that reads a parameter share the constant.
TEST_F(ActionParams, TheFrameworksParameterNames)
{
    EXPECT_EQ(UString(ParamPropertyName), u"PropertyName");
    EXPECT_EQ(UString(ParamPropertyValue), u"PropertyValue");
    EXPECT_EQ(UString(ParamPropertyValueStr), u"PropertyValueStr");
    EXPECT_EQ(UString(ParamResProperty), u"ResProperty");
    EXPECT_EQ(UString(ParamLabelText), u"LabelText");
    EXPECT_EQ(UString(ParamProperty), u"Property");
    EXPECT_EQ(UString(ParamValue), u"Value");
    EXPECT_EQ(UString(ParamProvider), u"Provider");
}

// Taken is 1, so the refusal can only come from the refresh flag. Created staying 0 shows that the
// call stops before it asks for a parameter object. A null controller gets the same answer, false.
TEST_F(ActionParams, NoActionWhileTheControllerRefreshesItsRows)
{
    FController.SetRefreshingRows(true);
    FController.Taken = 1;
    EXPECT_FALSE(ECChangeProperty<std::int32_t>(&FController, 5, u"Gain"));
    EXPECT_EQ(FController.Created, 0);
    EXPECT_TRUE(FController.Performed.empty());
    EXPECT_EQ(FController.Rebuilds, 0);
    EXPECT_FALSE(ECChangeProperty<std::int32_t>(nullptr, 5, u"Gain"));
}

TEST_F(ActionParams, AnActionThatNoElementTookChangesNothing)
{
    FController.Taken = 0;
    EXPECT_FALSE(ECChangeProperty<std::int32_t>(&FController, 5, u"Gain"));
    // The action did run, once; it is the count of 0 takers that makes the answer false.
    EXPECT_EQ(FController.Performed, (std::vector<TQXMEditControllerAction>{ecaSetProperty}));
    EXPECT_EQ(FController.Rebuilds, 0);
    // A failed action counts as no change even when an element took the value.
    FController.Taken = 1;
    FController.Succeeds = false;
    EXPECT_FALSE(ECChangeProperty<std::int32_t>(&FController, 5, u"Gain"));
    EXPECT_EQ(FController.Rebuilds, 0);
}

TEST_F(ActionParams, OneElementTakingTheValueRebuildsTheListsOnce)
{
    // The address of a local serves as a handle that differs from the empty one.
    int widget = 0;
    FController.Taken = 1;
    EXPECT_TRUE(
        ECChangeProperty<std::int32_t>(&FController, 5, u"Gain", TControlHandle(&widget), u"5 dB"));
    EXPECT_EQ(FController.Rebuilds, 1);
    EXPECT_EQ(FController.Created, 1);
    EXPECT_EQ(FController.CreatedID, ecaSetProperty);
    EXPECT_EQ(FController.CreatedSource, TControlHandle(&widget));
    EXPECT_TRUE(FController.CreatedFill);
    // The caller keeps using the object after the action, to read the takers and then empty it, so
    // it must not be released by the action.
    EXPECT_FALSE(FController.CreatedRelease);
    EXPECT_EQ(FController.SeenName, u"Gain");
    EXPECT_EQ(FController.SeenValue, 5);
    EXPECT_EQ(FController.SeenValueStr, u"5 dB");
    // The parameter object is empty again.
    EXPECT_EQ(FController.Params.GetActionID(), 0);
    EXPECT_EQ(FController.Params.GetParamStr(ParamPropertyName), u"");
}

// The exception reaches the caller, yet the parameters are emptied on the way out. Without that
// the next change would start with this one's name and action id in the shared object.
TEST_F(ActionParams, AFailingActionStillEmptiesTheParameterObject)
{
    FController.Taken = 1;
    FController.Throws = true;
    EXPECT_THROW(ECChangeProperty<std::int32_t>(&FController, 5, u"Gain"), std::runtime_error);
    EXPECT_EQ(FController.Rebuilds, 0);
    EXPECT_EQ(FController.Params.GetActionID(), 0);
    EXPECT_EQ(FController.Params.GetParamStr(ParamPropertyName), u"");
}

TEST_F(ActionParams, TheValueKeepsItsType)
{
    FController.Taken = 1;
    EXPECT_TRUE(ECChangeProperty<UString>(&FController, u"Fader 1", u"Name"));
    EXPECT_EQ(FController.SeenText, u"Fader 1");
    // No text was given with the value, and it then reads as empty.
    EXPECT_EQ(FController.SeenValueStr, u"");
    Bo_ns::TBVarString2 text(u"object", 32, 0);
    EXPECT_TRUE(ECChangeProperty<Bo_ns::IQXMClass*>(&FController, &text, u"Provider"));
    EXPECT_EQ(FController.SeenText, u"object");
    EXPECT_TRUE(ECChangeProperty<bool>(&FController, true, u"Mute"));
    EXPECT_EQ(FController.SeenValue, 1);
    // Three successful changes on one controller, each with its own rebuild.
    EXPECT_EQ(FController.Rebuilds, 3);
}

// Having no selection, no such property, or an element that is no property manager gives the same
// result: null for the object and an empty text, without raising.
TEST_F(ActionParams, TheSelectedElementsPropertyAndItsText)
{
    TPropertyElement element;
    Bo_ns::TBVarString2 text(u"referenced", 32, 0);
    element.Add<UString>(u"Name", u"Fader 1");
    element.AddObject(u"Link", &text);

    EXPECT_EQ(FController.GetSelectedElementProperty(u"Link"), nullptr);
    EXPECT_EQ(FController.GetSelectedElementPropertyText(u"Name"), u"");

    FController.FirstSelected = &element;
    // The object itself comes back, not a copy.
    EXPECT_EQ(FController.GetSelectedElementProperty(u"Link"), &text);
    EXPECT_EQ(FController.GetSelectedElementProperty(u"Missing"), nullptr);
    EXPECT_EQ(FController.GetSelectedElementPropertyText(u"Name"), u"Fader 1");
    EXPECT_EQ(FController.GetSelectedElementPropertyText(u"Missing"), u"");

    // An element without properties has none.
    Testing::TTestElements elements;
    FController.FirstSelected = elements.Add(u"plain");
    EXPECT_EQ(FController.GetSelectedElementProperty(u"Link"), nullptr);
    EXPECT_EQ(FController.GetSelectedElementPropertyText(u"Name"), u"");
}

}  // namespace
