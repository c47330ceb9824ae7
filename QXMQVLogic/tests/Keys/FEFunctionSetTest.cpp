// The encoder function set controller: the catalogue's constants, which keys can be its
// context, its columns, the texts of a bus entry and the sleep while a key function changes.

#include "PanelControllerFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVLogic/Keys/CtrlFEFunctionSet.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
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
        Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypUInt32(), Bo_ns::tstor(value, 0, 32),
                                            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        (void)AddProperty(info, FixedGroupName);
    }

    std::uint32_t FBus = 0;
    std::uint32_t FFunction = 0;
    std::uint32_t FParameter = 0;
    std::uint32_t FKind = 0;
};

}  // namespace

class FEFunctionSetTest : public PanelControllerFixture
{
protected:
    TEditControllerFEFunctionSet Sets{nullptr, nullptr};
};

TEST_F(FEFunctionSetTest, TheFunctionSetIdsComeFromTheDatabase)
{
    EXPECT_EQ(Sets.GetFunctionSetID(), 0x0901u);
    EXPECT_EQ(Sets.GetFaderFunctionSetID(), 0x0902u);
    EXPECT_EQ(Sets.GetKeepFunctionID(), 0xFEu);
    EXPECT_TRUE(Sets.IsFunctionSet(0x0901));
    EXPECT_TRUE(Sets.IsFunctionSet(0x0902));
    EXPECT_FALSE(Sets.IsFunctionSet(0x0501));
    EXPECT_EQ(TEditControllerFEFunctionSet::KeyFunctionConstant(u"KeyFunction.Missing"), 0xFFFFu);
    EXPECT_EQ(Sets.GetControllerTypeID(), 0x0112006Du);
}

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
    EXPECT_EQ(Sets.GetElementText(&Remote, 0, image), u"<NO properties>");
    EXPECT_EQ(Sets.GetElementText(nullptr, 1, image), u"<NO properties>");
}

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
