// The encoder function set controller: the catalogue's constants, which keys can be its
// context, its columns, the texts of a bus entry and the sleep while a key function changes.

#include "PanelControllerFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Platform/Text/Format.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Undo/UndoStep.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/Objects/QVXMLObject.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVLogic/Keys/CtrlFEFunctionSet.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Testing {

using namespace Qxm_ctrls;
using Qvlogic_ns::TEditControllerFEFunctionSet;

namespace {

/// A bus entry with the properties the list shows; the parameter's kind is given by name.
/// Its values are set through its properties.
class TBusEntry : public Qvd_ns::TQVObject
{
public:
    // A null kind leaves the entry with three properties, which is the case of a parameter without
    // a kind. The text expected for the parameter depends on the kind property's name being
    // present; these tests never write its value, so it stays 0.
    explicit TBusEntry(const char16_t* kind)
        : TQVObject(nullptr, 0, false, 0)
    {
        Add(u"EncBusIdx", &FBus);
        Add(u"function", &FFunction);
        Add(u"Parameter", &FParameter);
        if (kind)
            Add(kind, &FKind);
    }

private:
    void Add(const char16_t* name, std::uint32_t* value)
    {
        // The descriptor takes the address of a member and a width of 32 bits from offset 0, so a
        // value set through the property lands in that member. A field passed here has to be a
        // std::uint32_t that lives as long as the entry.
        Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypUInt32(), Bo_ns::tstor(value, 0, 32),
                                            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        (void)AddProperty(info, FixedGroupName);
    }

    // Initialised before the constructor body passes their addresses to the property descriptors.
    // Moving one of them into a local of the constructor would leave its property pointing at dead
    // storage.
    std::uint32_t FBus = 0;
    std::uint32_t FFunction = 0;
    std::uint32_t FParameter = 0;
    std::uint32_t FKind = 0;
};

}  // namespace

// Keeps one controller and two function providers for each test. SetKey makes the context,
// FunctionChange builds the parameters of a change and Notify runs one state of it; a test that
// needs the whole change calls Notify twice, with begin and then done, on the same parameters.
class FEFunctionSetTest : public PanelControllerFixture
{
protected:
    /// A key of the fader module whose function is the encoder function set, the context of
    /// the controller in edit mode.
    Qvd_ns::TKey& SetKey()
    {
        // Takes key number 1 of a fader module. A failure throws because the method returns a
        // reference, and the ASSERT macros of GoogleTest can only be used in functions that return
        // void.
        auto* key = dynamic_cast<Qvd_ns::TKey*>(FaderModule().AsKeyCarrier()->InsertKey(1, false));
        if (!key)
            throw std::runtime_error("no key");
        (void)key->SetClassName(u"KeyFunction.EncFctSet");
        (void)key->SetPropValue(u"FunctionID", 0x0901u);
        Sets.SetEditMode(TQXMControllerMode::cmEdit);
        Sets.SetContext(key, true, nullptr);
        return *key;
    }

    /// The property change of the bus's "function" as the framework announces it.
    std::unique_ptr<TQXMEditCtrlDragObject> FunctionChange(std::int32_t bus,
                                                           Bo_ns::IItemIDProvider& function)
    {
        // The controller under test is itself the source control of the change, matching Notify,
        // which also passes it as the origin.
        auto params =
            std::make_unique<TQXMEditCtrlDragObject>(Platform::Ui::TControlHandle(), &Sets);
        // The bus is a row counted from 0, while the number stored in the entry counts from 1: row
        // 4 is the bus whose EncBusIdx is 5.
        const Bo_ns::TListObject& row = Sets.GetBuses()[static_cast<std::size_t>(bus)];
        // The source is whatever the list shows for the row at this moment: the template's entry
        // while the key has none, otherwise the key's own. Parameters for a second change must
        // therefore be built after the first one has run.
        params->GetSrcObjects().Add(Bo_ns::TListObject(Sets.GetElementObject(nullptr, bus), 0,
                                                       row.GetCaption(), row.GetData()));
        (void)params->SetParam<Platform::UString>(ParamPropertyName, u"function");
        (void)params->SetParam<Bo_ns::IQXMClass*>(ParamPropertyValue,
                                                  dynamic_cast<Bo_ns::IQXMClass*>(&function));
        // The value parameter holds a plain pointer to the provider, which the parameters do not
        // own here. The providers used are members of the fixture, so they outlive the parameters
        // a test holds.
        return params;
    }

    /// The state of the change inside an edit operation, as the framework runs it; whether
    /// the operation's step saved the key.
    bool Notify(TQXMEditCtrlDragObject& params, TQXMECActionState state, Qvd_ns::TKey& key)
    {
        // The notification has to lie between begin and end of the operation, so that a save of
        // the key made by the controller falls into that operation's step. Ending it first and
        // notifying afterwards would leave nothing to count.
        Bo_ns::IUndoManager* undo = Project->GetUndoManager();
        undo->BeginEditOperation();
        Sets.DoOnNotifyActionState(nullptr, &Sets, ecaSetProperty, state, &params);
        undo->EndEditOperation(u"Set function");
        // Read directly after the operation ends, before anything else can record a step. A
        // missing step counts as "not saved", as does a step with no saved copy of this key.
        Bo_ns::IUndoStep* step = undo->GetLastStep();
        return step && step->CountSaved(dynamic_cast<const Bo_ns::IDataID*>(&key)) > 0;
    }

    // Gives 0 for null and for an object without properties. Buses are numbered from 1, so 0
    // cannot be mistaken for a real bus and the comparison in the test fails instead of the call
    // crashing.
    std::uint32_t BusOf(Bo_ns::IQXMEditObject* entry)
    {
        auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(entry);
        return properties ? properties->GetPropValue<unsigned char>(u"EncBusIdx", false) : 0u;
    }

    // Built without an owner or init data and without a context, so a test that skips SetKey sees
    // the state straight after construction.
    TEditControllerFEFunctionSet Sets{nullptr, nullptr};
    Bo_ns::TItemIDProvider Equaliser{0x21, nullptr, nullptr};
    // Has the ID the controller reports as its keep function, 0xFE. That match is what turns a
    // change with this provider into "no entry" instead of an ordinary function.
    Bo_ns::TItemIDProvider Keep{0xFE, nullptr, nullptr};
};

// No context is set, so the template and the bus list must exist from construction. The property
// index counts from 0 and the stored number from 1: data0 holds 1 and data27 holds 28.
TEST_F(FEFunctionSetTest, TheTemplateNumbersItsBusesFromOne)
{
    Qvd_ns::TQVXMLObject* entries = Sets.GetTemplate();
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(entries->GetPropValue<unsigned char>(u"data0.EncBusIdx", false), 1u);
    EXPECT_EQ(entries->GetPropValue<unsigned char>(u"data27.EncBusIdx", false), 28u);
    ASSERT_EQ(Sets.GetBuses().Count(), TEditControllerFEFunctionSet::EncoderBusCount);
    // Without a key no bus may point at an entry. NoEntry has to differ from 0, since 0 is the
    // data of a bus that uses the key's first entry.
    for (const Bo_ns::TListObject& bus : Sets.GetBuses())
        EXPECT_EQ(bus.GetData(), TEditControllerFEFunctionSet::NoEntry);
}

// The rows come from the template here: the key has no entries, yet the list still has 28 rows.
// The first, a middle and the last row are sampled, for example row 13, which must be bus 14 and
// read "Encoder bus 14".
TEST_F(FEFunctionSetTest, AllBusesAreListedWhenTheKeyHasNoEntry)
{
    Qvd_ns::TKey& key = SetKey();
    ASSERT_EQ(Sets.GetKey(), &key);
    EXPECT_EQ(Sets.GetKeyEntries().Count(), 0u);
    ASSERT_EQ(Sets.GetElementCount(nullptr, false, false), 28);
    std::int32_t image = 0;
    for (const std::int32_t row : {0, 13, 27}) {
        Bo_ns::IQXMEditObject* entry = Sets.GetElementObject(nullptr, row);
        EXPECT_EQ(BusOf(entry), static_cast<std::uint32_t>(row + 1));
        EXPECT_EQ(Sets.GetElementText(entry, 0, image),
                  Platform::Format(u"Encoder bus %i", row + 1));
    }
}

TEST_F(FEFunctionSetTest, AFunctionForAnEmptyBusGivesTheKeyAnEntry)
{
    Qvd_ns::TKey& key = SetKey();
    auto params = FunctionChange(4, Equaliser);
    // Fetched before the notification, because the begin state replaces the object shown for this
    // row. Fetched later it would already be the key's entry and the comparison below would prove
    // nothing.
    Bo_ns::IQXMEditObject* shown = Sets.GetElementObject(nullptr, 4);
    EXPECT_TRUE(Notify(*params, eatActionBegin, key)) << "the key is saved for the undo";
    ASSERT_EQ(Sets.GetKeyEntries().Count(), 1u);
    EXPECT_EQ(Sets.GetBuses()[4].GetData(), 0);
    // The entry keeps the place of its bus and is not packed to the front: row 4 becomes data4
    // with bus number 5, although it is the only entry and has index 0 in the entry list.
    EXPECT_EQ(key.GetPropValue<unsigned char>(u"data4.EncBusIdx", false), 5u);
    // The change goes on into the key's entry, which the list now shows for the bus.
    ASSERT_EQ(params->GetSrcObjects().Count(), 1u);
    Bo_ns::IQXMEditObject* entry = params->GetSrcObjects().begin()->GetEditObject();
    EXPECT_NE(entry, shown);
    EXPECT_EQ(BusOf(entry), 5u);
    EXPECT_EQ(Sets.GetElementObject(nullptr, 4), entry);
    EXPECT_EQ(Sets.GetElementCount(nullptr, false, false), 28);
}

// Both states are run, since an entry could be made at the begin or at the end. Neither may save
// the key, so choosing "keep" where nothing is set leaves no change of the key to undo.
TEST_F(FEFunctionSetTest, TheKeepFunctionOnAnEmptyBusMakesNoEntry)
{
    Qvd_ns::TKey& key = SetKey();
    auto params = FunctionChange(2, Keep);
    EXPECT_FALSE(Notify(*params, eatActionBegin, key));
    EXPECT_FALSE(Notify(*params, eatActionDone, key));
    EXPECT_EQ(Sets.GetKeyEntries().Count(), 0u);
}

TEST_F(FEFunctionSetTest, AnotherFunctionForAnEntryStartsItsParameterAtZero)
{
    Qvd_ns::TKey& key = SetKey();
    auto add = FunctionChange(3, Equaliser);
    ASSERT_TRUE(Notify(*add, eatActionBegin, key));
    // Gives the parameter a value other than 0 first; otherwise the reset below would pass without
    // anything having happened. A negative result of SetPropValue is a failure.
    ASSERT_GE(key.SetPropValue(u"data3.Parameter", 5u), 0);
    // Built anew so that its source is the key's entry made by the first change. The begin state
    // must find that entry and reset its parameter from 5 to 0 without adding another.
    auto other = FunctionChange(3, Equaliser);
    (void)Notify(*other, eatActionBegin, key);
    EXPECT_EQ(key.GetPropValue<unsigned char>(u"data3.Parameter", false), 0u);
    EXPECT_EQ(Sets.GetKeyEntries().Count(), 1u) << "no second entry";
}

// Deletion is split over the two states. The begin state leaves the entry in place because the
// property change still works on it; only the done state removes it and saves the key in that
// operation's step.
TEST_F(FEFunctionSetTest, TheKeepFunctionOnAnEntryDeletesIt)
{
    Qvd_ns::TKey& key = SetKey();
    auto add = FunctionChange(6, Equaliser);
    ASSERT_TRUE(Notify(*add, eatActionBegin, key));
    ASSERT_EQ(Sets.GetKeyEntries().Count(), 1u);
    auto keep = FunctionChange(6, Keep);
    EXPECT_FALSE(Notify(*keep, eatActionBegin, key)) << "the change is still to come";
    EXPECT_EQ(Sets.GetKeyEntries().Count(), 1u);
    EXPECT_TRUE(Notify(*keep, eatActionDone, key));
    EXPECT_EQ(Sets.GetKeyEntries().Count(), 0u);
    EXPECT_FALSE(key.HasProperty(u"data6", false));
    EXPECT_EQ(Sets.GetBuses()[6].GetData(), TEditControllerFEFunctionSet::NoEntry);
    // The source list is emptied along with the entry, so the parameters no longer refer to the
    // deleted object.
    EXPECT_EQ(keep->GetSrcObjects().Count(), 0u);
    EXPECT_EQ(Sets.GetElementCount(nullptr, false, false), 28);
    // The row does not vanish with the entry: row 6 falls back to the template and shows bus 7
    // again, which keeps the count at 28.
    EXPECT_EQ(BusOf(Sets.GetElementObject(nullptr, 6)), 7u);
}

TEST_F(FEFunctionSetTest, TheFunctionSetIdsComeFromTheDatabase)
{
    EXPECT_EQ(Sets.GetFunctionSetID(), 0x0901u);
    EXPECT_EQ(Sets.GetFaderFunctionSetID(), 0x0902u);
    EXPECT_EQ(Sets.GetKeepFunctionID(), 0xFEu);
    EXPECT_TRUE(Sets.IsFunctionSet(0x0901));
    EXPECT_TRUE(Sets.IsFunctionSet(0x0902));
    EXPECT_FALSE(Sets.IsFunctionSet(0x0501));
    // A name that is not in the catalogue gives 0xFFFF, so a caller has to compare with that value
    // before using the result as an ID.
    EXPECT_EQ(TEditControllerFEFunctionSet::KeyFunctionConstant(u"KeyFunction.Missing"), 0xFFFFu);
    EXPECT_EQ(Sets.GetControllerTypeID(), 0x0112006Du);
}

// The key is left without a function set on purpose. The call must refuse both this selection and
// a null remote, and must leave the null context untouched.
TEST_F(FEFunctionSetTest, AKeyWithoutAFunctionSetCannotBeTheContext)
{
    Qvd_ns::TIOUnit& module = FaderModule();
    auto* key = dynamic_cast<Qvd_ns::TKey*>(module.AsKeyCarrier()->InsertKey(1, false));
    ASSERT_NE(key, nullptr);
    Remote.Show(BlockOf(module), {key});
    Bo_ns::IBlockObject* context = nullptr;
    EXPECT_FALSE(Sets.GetContextFromECSelect(&Remote, context));
    EXPECT_EQ(context, nullptr);
    EXPECT_FALSE(Sets.GetContextFromECSelect(nullptr, context));
}

TEST_F(FEFunctionSetTest, TheListHasThreeColumnsAndAHeader)
{
    TCallLog log;
    TRecordingTreeView view(&Sets, Platform::Ui::TControlHandle(), "tree", log);
    // The columns and the header are set up while the view is being attached, so the view's
    // recording is complete once this call returns.
    Sets.DoOnSetVisualizer(&view, true);
    EXPECT_EQ(view.Columns,
              (std::vector<std::string>{"Encoder 120 0", "Function 120 0", "Parameter 100 0"}));
    EXPECT_NE(std::find(view.Calls.begin(), view.Calls.end(), "header shown"), view.Calls.end());
    TQXMEditControllerAction multi = ecaMultiSelect;
    EXPECT_FALSE(Sets.IsActionEnabled(multi, nullptr));
}

TEST_F(FEFunctionSetTest, EntryTexts)
{
    struct TCase
    {
        const char16_t* Kind;
        std::uint32_t Parameter;
        Platform::UString Text;
    };
    // The parameter is stored from 0 and shown from 1: 2 becomes "#3" and 0 becomes "#1". The
    // value 255 shows as "#0", as adding one in eight bits gives 256, which wraps to 0. Without a
    // kind the text is empty, whatever the parameter.
    for (const TCase& c : {TCase{u"EQNumber", 2, u"EQ #3"}, TCase{u"VFFNumber", 0, u"VarFilter #1"},
                           TCase{u"AuxBusNr", 255, u"Aux Bus #0"}, TCase{nullptr, 4, u""}}) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Text));
        TBusEntry entry(c.Kind);
        ASSERT_GE(entry.SetPropValue(u"EncBusIdx", 7u), 0);
        ASSERT_GE(entry.SetPropValue(u"function", 3u), 0);
        ASSERT_GE(entry.SetPropValue(u"Parameter", c.Parameter), 0);
        std::int32_t image = 0;
        EXPECT_EQ(Sets.GetElementText(&entry, 0, image), u"Encoder bus 7");
        EXPECT_EQ(Sets.GetElementText(&entry, 1, image), u"3");
        EXPECT_EQ(Sets.GetElementText(&entry, 2, image), c.Text);
    }
    std::int32_t image = 0;
    // The remote controller is an edit object without the entry's properties. It and null get the
    // same placeholder, so a caller always receives a text to show.
    EXPECT_EQ(Sets.GetElementText(&Remote, 0, image), u"<NO properties>");
    EXPECT_EQ(Sets.GetElementText(nullptr, 1, image), u"<NO properties>");
}

// Entering action 100 of another controller starts the sleep, and only the done state of the same
// action ends it. The done state of action 101 in between must not wake the list, or it would
// refresh in the middle of the key function change. The parameters are null throughout, so this
// path has to work without them.
TEST_F(FEFunctionSetTest, AnotherControllersKeyFunctionChangePutsTheListToSleep)
{
    Sets.SetEditMode(TQXMControllerMode::cmEdit);
    Sets.DoOnNotifyActionState(nullptr, &Remote, 100, eatActionEnter, nullptr);
    EXPECT_EQ(Sets.GetControllerMode(), TQXMControllerMode::cmSleep);
    Sets.DoOnNotifyActionState(nullptr, &Remote, 101, eatActionDone, nullptr);
    EXPECT_EQ(Sets.GetControllerMode(), TQXMControllerMode::cmSleep) << "another action";
    Sets.DoOnNotifyActionState(nullptr, &Remote, 100, eatActionDone, nullptr);
    EXPECT_NE(Sets.GetControllerMode(), TQXMControllerMode::cmSleep);
}

}  // namespace Testing
