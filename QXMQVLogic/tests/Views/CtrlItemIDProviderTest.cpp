/*
 * Tests a view that lists the owners of registered id providers while a master controller has an
 * object selected. The fixture registers an item id definition with the class broker, gives the
 * project a register and links the view to the master. AddType then adds a control type together
 * with its provider, and SelectInMaster changes the selection and updates the view. The tests read
 * back rows, columns, enabled state and drag parameters. The view finds its definition by name
 * through its init record, so the definition has to be registered before the view gets a context.
 */
#include "../Base/QVBOBaseFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDStartup.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/TestSupport/TestItemIDs.h>
#include <QXMQVData/Ids/QVIDProvider.h>
#include <QXMQVLogic/Views/CtrlItemIDProvider.h>
#include <QXMQVLogic/Views/EditCtrlInitItemIDProvider.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace {

using namespace Qxm_ctrls;
using Platform::UString;
using Qvlogic_ns::TCtrlItemIDProvider;

// The same name registers the definition with the broker and goes into the view's init record; the
// two must match for the view to list anything.
constexpr char16_t DefinitionName[] = u"QV5_TFT_CONTROLTYPE";
constexpr std::uint32_t SchemaNumber = 0x57;

/// A project object that provides an id: a TFT control type with the properties the test
/// gives it.
class TControlType : public Qvd_ns::TQVObject, public Qvd_ns::IQVIDProvider
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TControlType")

    TControlType(Bo_ns::IBlockObject* parent, const char16_t* label)
        : Qvd_ns::TQVObject(parent, 0, false, 0)
    {
        // The group is set up here because AddText and AddStatus add their properties to it later.
        SetGroupIndex(u"Main", 1);
        (void)SetLabel(label);
    }
    // Adds the property to this one object, so two control types can differ in which properties
    // they have. The tests use that for missing columns.
    void AddText(const char16_t* name, const char16_t* value)
    {
        Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypString127(), Bo_ns::tstorProperty(),
                                            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        (void)AddProperty(info, u"Main");
        (void)SetPropertyValue(name, Bo_ns::TQXMPropertyData(UString(value)));
    }
    // A type on which this was not called has no status property at all, which is a different case
    // from status 0.
    void AddStatus(std::int32_t status)
    {
        Bo_ns::TQXMPropertyInfoTypesEx info(TCtrlItemIDProvider::StatusProperty, Bo_ns::ttypInt32(),
                                            Bo_ns::tstorProperty(), Bo_ns::taccReadWrite(),
                                            Bo_ns::tpresDefault());
        (void)AddProperty(info, u"Main");
        (void)SetPropertyValue(TCtrlItemIDProvider::StatusProperty,
                               Bo_ns::TQXMPropertyData(status));
    }
    Qvd_ns::IQVObject* AsQVO() override { return this; }
    // The object offers no providing interface itself; AddType ties a separate TTestProvider to it
    // through SetOwner.
    Bo_ns::IItemIDProviding* AsItemIDProviding() override { return nullptr; }
};

class ItemIDProviderViewTest : public Testing::QVBOBaseFixture
{
protected:
    ItemIDProviderViewTest()
    {
        Project.Register = &Register;
        auto definition = std::make_unique<Bo_ns::TQXMItemIDDef>(&Schema, Bo_ns::NoFilter(), 0);
        // The broker takes ownership in the next step, so the plain pointer is kept for filtering
        // and for unregistering later.
        Definition = definition.get();
        EXPECT_TRUE(Bo_ns::TQXMClassBroker::GetInstance().RegisterDataTypeDef(
            DefinitionName, std::move(definition)));
        View.SetEditMode(TQXMControllerMode::cmEdit);
        Master->SetEditMode(TQXMControllerMode::cmEdit);
        // The master starts on Items with nothing selected, so each test begins with an empty
        // view.
        Master->SetContext(&Items, true, nullptr);
        (void)Master->ClearSelection(true);
        View.SetECSelect(Master.get());
    }
    ~ItemIDProviderViewTest() override
    {
        // Unlinks the view while the master still exists. The providers go next, before the
        // definition they were made for is unregistered.
        View.SetECSelect(nullptr);
        Providers.clear();
        (void)Bo_ns::TQXMClassBroker::GetInstance().UnregisterDataTypeDef(DefinitionName,
                                                                          Definition);
        // Project belongs to the base fixture and outlives Register, so the pointer must not stay
        // behind.
        Project.Register = nullptr;
    }

    TControlType& AddType(const char16_t* label)
    {
        // The type is stored first, so the size used for the provider's id is already counted up:
        // the first type gets 1. The returned reference survives later additions because the
        // vector holds pointers.
        Types.push_back(std::make_unique<TControlType>(&Device, label));
        Providers.push_back(std::make_unique<Testing::TTestProvider>(
            Register, Schema, static_cast<std::uint32_t>(Types.size())));
        Providers.back()->SetOwner(Types.back().get());
        return *Types.back();
    }
    /// Selects the item in the master alone; the view follows.
    void SelectInMaster(Testing::TGainItem* item)
    {
        // Items added since the master listed its own.
        Master->UpdateObjectsList();
        (void)Master->ClearSelection(true);
        // A null item leaves the selection empty, which is how a test deselects.
        if (item) {
            std::int32_t index = -1;
            (void)Master->FindListObjectOf(item, &index, nullptr);
            // A failed assertion leaves just this helper: the view is then not updated, but the
            // calling test goes on.
            ASSERT_TRUE(Master->SelectIndex(index));
        }
        View.UpdateContext(Master.get());
    }
    /// The labels of the providers' owners in the order the register delivers them.
    std::vector<std::string> Delivered()
    {
        Bo_ns::TObjectsList providers(u"Expected", nullptr);
        // Asks the register directly with the same definition, so the tests need not assume an
        // order of delivery. The cast is needed because Definition is stored by its base type.
        Register.FilterObjectProviderIDs(
            nullptr, Definition ? dynamic_cast<const Bo_ns::IQXMItemIDDef*>(Definition) : nullptr,
            &providers);
        std::vector<std::string> labels;
        for (const Bo_ns::TListObject& entry : providers) {
            auto* provider =
                dynamic_cast<Bo_ns::IItemIDProvider*>(entry.GetObject<Bo_ns::IQXMClass>());
            auto* owner = provider ? dynamic_cast<TControlType*>(provider->GetOwner()) : nullptr;
            // An entry whose owner is no TControlType gives an empty label instead of being
            // dropped, so it shows up in the comparison.
            labels.push_back(owner ? Platform::UStringToUtf8(owner->GetLabel()) : std::string());
        }
        return labels;
    }
    /// The texts of the column by the row's label.
    std::map<std::string, std::string> ColumnByLabel(std::int32_t column)
    {
        std::map<std::string, std::string> texts;
        // Column -1 is no real column and yields the labels. Both calls walk the same context
        // list, so equal positions mean the same row. Labels must be unique within a test, as a
        // repeated one would overwrite the earlier entry.
        const std::vector<std::string> labels = Column(-1);
        const std::vector<std::string> cells = Column(column);
        for (std::size_t row = 0; row < labels.size(); ++row)
            texts[labels[row]] = cells[row];
        return texts;
    }
    std::vector<std::string> Column(std::int32_t column)
    {
        std::vector<std::string> texts;
        std::int32_t index = 0;
        for (const Bo_ns::TListObject& row : *View.GetContextList())
            texts.push_back(
                Platform::UStringToUtf8(View.GetElementText(row.GetEditObject(), column, index)));
        return texts;
    }

    Bo_ns::TItemRegister Register;
    const Bo_ns::TObjectIDSchema Schema{
        u"TFT Control Type", SchemaNumber,          1, 250, 0, u"(None)", 0xFF,
        Bo_ns::oikNone,      Bo_ns::UIntConverter()};
    const Bo_ns::TBaseQXMDataTypeDef* Definition = nullptr;
    std::vector<std::unique_ptr<TControlType>> Types;
    std::vector<std::unique_ptr<Testing::TTestProvider>> Providers;
    std::unique_ptr<Qvlogic_ns::TEditControllerQVBOBase> Master = MakeController();
    // The position in this list is the column number: 0 reads "Name", 1 reads "Description".
    const Qvlogic_ns::TQXMEditCtrlInitItemIDProvider Init{
        Platform::Ui::TControlHandle(), DefinitionName, {u"Name", u"Description"}};
    // Holds the address of Init, so it is declared after it and destroyed before it.
    TCtrlItemIDProvider View{nullptr, &Init};
};

TEST_F(ItemIDProviderViewTest, TheListFollowsTheMastersSelection)
{
    Testing::TGainItem& view = AddItem(u"Main view", u"1");
    AddType(u"Button").AddText(u"Name", u"Push");
    AddType(u"Meter").AddText(u"Name", u"Level");
    View.UpdateContext(Master.get());
    // Providers are registered, but without a selection in the master the view stays empty.
    EXPECT_EQ(View.GetContextList()->Count(), 0u);

    SelectInMaster(&view);
    EXPECT_EQ(View.GetRegister(), &Register);
    // In the register's order, each row with its "Name".
    EXPECT_EQ(Column(-1), Delivered());
    EXPECT_EQ(ColumnByLabel(0),
              (std::map<std::string, std::string>{{"Button", "Push"}, {"Meter", "Level"}}));

    SelectInMaster(nullptr);
    EXPECT_EQ(View.GetContextList()->Count(), 0u);
}

TEST_F(ItemIDProviderViewTest, APropertyChangeOfTheSameObjectReadsTheRegisterAgain)
{
    Testing::TGainItem& view = AddItem(u"Main view", u"1");
    AddType(u"Button");
    SelectInMaster(&view);
    ASSERT_EQ(View.GetRegister(), &Register);

    Bo_ns::TItemRegister other;
    // Exchanging the register alone touches neither the selection nor the selected object, so the
    // view has no sign that anything changed.
    Project.Register = &other;
    View.UpdateContext(Master.get());
    // Nothing changed: the register stays the one read before.
    EXPECT_EQ(View.GetRegister(), &Register);

    (void)view.SetPropertyValue(u"Gain", Bo_ns::TQXMPropertyData(UString(u"2")));
    View.UpdateContext(Master.get());
    // The change of "Gain" on the selected object makes the view read the project again. The new
    // register is empty, so the row of "Button" disappears.
    EXPECT_EQ(View.GetRegister(), &other);
    EXPECT_EQ(View.GetContextList()->Count(), 0u);
    // The local register ends with this test body, before the fixture's destructor runs.
    Project.Register = &Register;
}

TEST_F(ItemIDProviderViewTest, AnUnknownDefinitionListsNothing)
{
    Testing::TGainItem& view = AddItem(u"Main view", u"1");
    AddType(u"Button");
    const Qvlogic_ns::TQXMEditCtrlInitItemIDProvider unknown{
        Platform::Ui::TControlHandle(), u"QV5_NO_SUCH_TYPE", {u"Name"}};
    // Uses the same master and selection as View and differs in the definition name alone, so the
    // row that View still shows proves that the name is what empties this list.
    TCtrlItemIDProvider other(nullptr, &unknown);
    other.SetEditMode(TQXMControllerMode::cmEdit);
    other.SetECSelect(Master.get());
    SelectInMaster(&view);
    other.UpdateContext(Master.get());
    EXPECT_EQ(other.GetDefinition(), nullptr);
    EXPECT_EQ(other.GetContextList()->Count(), 0u);
    EXPECT_EQ(View.GetContextList()->Count(), 1u);
    // Unlinked while both controllers exist, as the destructor does for View.
    other.SetECSelect(nullptr);
}

TEST_F(ItemIDProviderViewTest, ColumnsReadTheNamedPropertiesWithTheLabelForAMissingFirst)
{
    Testing::TGainItem& view = AddItem(u"Main view", u"1");
    TControlType& full = AddType(u"Button");
    full.AddText(u"Name", u"Push");
    full.AddText(u"Description", u"A key");
    AddType(u"Meter");
    SelectInMaster(&view);
    using TTexts = std::map<std::string, std::string>;
    // "Meter" has neither property: column 0 falls back to its label, while column 1 stays empty.
    EXPECT_EQ(ColumnByLabel(0), (TTexts{{"Button", "Push"}, {"Meter", "Meter"}}));
    EXPECT_EQ(ColumnByLabel(1), (TTexts{{"Button", "A key"}, {"Meter", ""}}));
    // Outside the columns every row shows its label.
    EXPECT_EQ(ColumnByLabel(2), (TTexts{{"Button", "Button"}, {"Meter", "Meter"}}));
    EXPECT_EQ(Column(-1).size(), 2u);
}

TEST_F(ItemIDProviderViewTest, AProviderWithAStatusIsListedDisabled)
{
    Testing::TGainItem& view = AddItem(u"Main view", u"1");
    AddType(u"Button").AddStatus(0);
    AddType(u"Meter").AddStatus(1);
    AddType(u"Clock");
    SelectInMaster(&view);
    ASSERT_EQ(View.GetContextList()->Count(), 3u);
    std::map<std::string, bool> enabled;
    for (const Bo_ns::TListObject& row : *View.GetContextList())
        enabled[Platform::UStringToUtf8(row.GetEditObject()->GetLabel())] =
            View.IsElementEnabled(row.GetEditObject());
    // Status 0 and a missing status both leave the row enabled; status 1 disables it.
    EXPECT_EQ(enabled,
              (std::map<std::string, bool>{{"Button", true}, {"Meter", false}, {"Clock", true}}));
    // The selected item of the master is no provider's owner and so counts as not enabled.
    EXPECT_FALSE(View.IsElementEnabled(&view));
}

TEST_F(ItemIDProviderViewTest, OnlyTheDragIsEnabledAndItCarriesTheSchemaType)
{
    // Goes through the ids 0 to 254 and expects a yes for ecaViewDrag alone, even with no element
    // given.
    for (TQXMEditControllerAction id = 0; id < 255; ++id) {
        TQXMEditControllerAction action = id;
        EXPECT_EQ(View.IsActionEnabled(action, nullptr), id == ecaViewDrag) << id;
    }
    TQXMEditCtrlDragObject* drag =
        View.CreateActionParams(ecaViewDrag, Platform::Ui::TControlHandle(), false, false);
    ASSERT_NE(drag, nullptr);
    View.DoDragStart(drag);
    // No context yet: no definition was looked up.
    EXPECT_EQ(drag->GetParam<std::int32_t>(TCtrlItemIDProvider::SchemaTypeParam), 0);

    Testing::TGainItem& view = AddItem(u"Main view", u"1");
    // The selection gives the view a context, and with it the definition is looked up. No control
    // type is needed for that.
    SelectInMaster(&view);
    // The same drag object is used again, so the 0 from the first start is replaced by 0x57.
    View.DoDragStart(drag);
    EXPECT_EQ(drag->GetParam<std::int32_t>(TCtrlItemIDProvider::SchemaTypeParam),
              static_cast<std::int32_t>(SchemaNumber));
    EXPECT_EQ(View.GetControllerTypeID(), 0x01120067u);
}

TEST_F(ItemIDProviderViewTest, ARecordOfAnotherKindGivesNoColumns)
{
    // A plain base record carries no definition name or columns. The view accepts it and reports
    // both as empty, while the fixture's view shows what a matching record gives.
    const Bo_ns::TQXMEditCtrlBaseInit plain;
    TCtrlItemIDProvider bare(nullptr, &plain);
    EXPECT_TRUE(bare.GetDefinitionName().empty());
    EXPECT_TRUE(bare.GetColumnNames().empty());
    EXPECT_EQ(View.GetColumnNames(), (std::vector<UString>{u"Name", u"Description"}));
}

}  // namespace
