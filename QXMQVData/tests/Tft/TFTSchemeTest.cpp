#include "../Keys/KeysFixture.h"

#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/TestSupport/TestTFTControl.h>
#include <QXMQVData/Tft/TFTImportExportControl.h>
#include <QXMQVData/Tft/TFTScheme.h>
#include <QXMQVData/Tft/TFTView.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::TTestTFTControl;
using TSchemeRegister = TTFTImportExportControl;

constexpr std::uint32_t SchemeBlockID = 15;
const std::vector<std::u16string> DefaultDayNames{u"Sun", u"Mon", u"Tue", u"Wed",
                                                  u"Thu", u"Fri", u"Sat"};
const std::vector<std::u16string> OtherDayNames{u"Dom", u"Lun", u"Mar", u"Mie",
                                                u"Jue", u"Vie", u"Sab"};

// A scheme as files without weekday names hold it: the count and the views, nothing after.
class TSchemeWithoutNames : public TQVObject
{
public:
    explicit TSchemeWithoutNames(Bo_ns::IBlockObject* parent)
        : TQVObject(parent, SchemeBlockID, false, 0)
    {}
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        {
            const Bo_ns::TBlockIOScope values(*this, filter, Bo_ns::ValuesElemName, 1, 0);
            auto count = static_cast<std::uint8_t>(Views.Size());
            (void)filter->DoIO(u"ViewCount", count);
        }
        Bo_ns::IBlockObject* views = &Views;
        (void)filter->DoIONamedBO(u"&Views", views, 0);
    }

    TQVObjectVec Views{&ClassID_TTFTView, this, TTFTScheme::ViewsID, u"TFTVIEW", 128};
};

class TFTSchemeTest : public Testing::KeysFixture
{
protected:
    static std::vector<std::u16string> DayNamesOf(TTFTScheme& scheme)
    {
        std::vector<std::u16string> names;
        for (const char16_t* name : TQVWeekdays::DayNames)
            names.push_back(scheme.GetPropertyText(name, nullptr, u"?"));
        return names;
    }
    static void SetDayNames(TTFTScheme& scheme, const std::vector<std::u16string>& names)
    {
        for (std::size_t day = 0; day < names.size(); ++day)
            ASSERT_GE(
                scheme.AsPropertyManager()->SetPropValue(TQVWeekdays::DayNames[day], names[day]),
                0);
    }
    static TTFTView& AddView(ITFTScheme& scheme, const char16_t* label = u"")
    {
        auto* view = dynamic_cast<TTFTView*>(scheme.AddView());
        EXPECT_NE(view, nullptr);
        (void)view->GetLabelValue()->SetText(label);
        return *view;
    }
    static void SetViewType(TTFTView& view, std::int32_t type)
    {
        ASSERT_GE(view.SetPropertyValue(u"viewtype", Bo_ns::TQXMPropertyData(type)), 0);
    }
    static std::vector<std::uint32_t> IDsOf(ITFTScheme& scheme)
    {
        std::vector<std::uint32_t> ids;
        for (std::uint32_t index = 0; index < scheme.GetViews().Size(); ++index)
            ids.push_back(scheme.GetViews().GetByIndex(index)->GetID());
        return ids;
    }

    Testing::TTestTFTControlClass ControlClass;
    TTFTScheme Scheme{&Device, SchemeBlockID};
};

// ---- Weekday names and the stored form -------------------------------------------------

TEST_F(TFTSchemeTest, ANewSchemeNamesTheDaysSundayFirst)
{
    EXPECT_EQ(DayNamesOf(Scheme), DefaultDayNames);
    // The weekday set has no names of its own: it finds its scheme's.
    auto* weekdays = dynamic_cast<TQVWeekdays*>(Scheme.GetWeekdays());
    ASSERT_NE(weekdays, nullptr);
    EXPECT_EQ(weekdays->GetID(), TTFTScheme::WeekdaysID);
    EXPECT_EQ(weekdays->FindProperty(u"wed", false), nullptr);
    EXPECT_EQ(weekdays->FindProperty(u"wed", true), Scheme.FindProperty(u"wed", false));
    // The names are texts of at most three characters.
    SetDayNames(Scheme, {u"Sunday"});
    EXPECT_EQ(Scheme.GetPropertyText(u"sun", nullptr, u""), u"Sun");
}

TEST_F(TFTSchemeTest, TheStoredCountIsTheNumberOfViewsAndIsNotBelievedOnReading)
{
    const Testing::TBytes empty = Write(Scheme, Bo_ns::bffValuesOnly);
    for (int view = 0; view < 3; ++view)
        (void)AddView(Scheme);
    const Testing::TBytes three = Write(Scheme, Bo_ns::bffValuesOnly);
    ASSERT_EQ(empty.size(), three.size());
    std::size_t count = 0;
    while (count < three.size() && three[count] == empty[count])
        ++count;
    ASSERT_LT(count, three.size());
    EXPECT_EQ(three[count], 3u);
    EXPECT_EQ(empty[count], 0u);

    // The values come first in the whole form too.
    Testing::TBytes full = Write(Scheme, 0);
    ASSERT_EQ(full[count], 3u);
    full[count] = 5;
    TTFTScheme read(&Device, SchemeBlockID);
    ASSERT_EQ(Read(full, read), Bo_ns::frOk);
    EXPECT_EQ(read.GetViews().Size(), 3u);
    EXPECT_EQ(IDsOf(read), IDsOf(Scheme));
}

struct TNamesCase
{
    const char* Name;
    bool WithNames;  // written by a scheme, else by the older form without names
    std::uint16_t Flags;
    std::uint32_t Views;
    const std::vector<std::u16string>* Expected;
};

class TFTSchemeNamesTest : public TFTSchemeTest, public ::testing::WithParamInterface<TNamesCase>
{};

TEST_P(TFTSchemeNamesTest, ReadingTakesTheNamesOnlyFromABlockThatHasThem)
{
    const TNamesCase& c = GetParam();
    Testing::TBytes bytes;
    if (c.WithNames) {
        TTFTScheme written(&Device, SchemeBlockID);
        SetDayNames(written, OtherDayNames);
        (void)AddView(written);
        bytes = Write(written, c.Flags);
    } else {
        TSchemeWithoutNames written(&Device);
        (void)written.Views.Insert(Bo_ns::END);
        bytes = Write(written, c.Flags);
    }
    TTFTScheme read(&Device, SchemeBlockID);
    ASSERT_EQ(Read(bytes, read, c.Flags), Bo_ns::frOk);
    EXPECT_EQ(DayNamesOf(read), *c.Expected);
    EXPECT_EQ(read.GetViews().Size(), c.Views);
}

INSTANTIATE_TEST_SUITE_P(
    Scheme,
    TFTSchemeNamesTest,
    ::testing::Values(TNamesCase{"ABlockWithNamesRestoresThem", true, 0, 1, &OtherDayNames},
                      TNamesCase{"ABlockEndingAfterTheViewsKeepsTheDefaults", false, 0, 1,
                                 &DefaultDayNames},
                      TNamesCase{"ValuesOnlyTakeNeitherViewsNorNames", true, Bo_ns::bffValuesOnly,
                                 0, &DefaultDayNames}),
    [](const ::testing::TestParamInfo<TNamesCase>& param) { return param.param.Name; });

// ---- Adding, deleting and counting views -----------------------------------------------

TEST_F(TFTSchemeTest, AddedViewsAreAppendedWithIdsOfTheirOwnInAnEditStep)
{
    std::vector<std::string> labels;
    for (int view = 0; view < 3; ++view)
        labels = UndoLabelsOf([&] { (void)AddView(Scheme); });
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels[0].rfind("Add TFT View", 0), 0u) << labels[0];
    const std::vector<std::uint32_t> ids = IDsOf(Scheme);
    ASSERT_EQ(ids.size(), 3u);
    for (std::uint32_t id : ids) {
        EXPECT_GE(id, 1u);
        EXPECT_LE(id, 254u);
    }
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[1], ids[2]);
    EXPECT_NE(ids[0], ids[2]);
    // The scheme sets no limit; the callers that add views do.
    for (int view = 0; view < 20; ++view)
        ASSERT_NE(Scheme.AddView(), nullptr);
    EXPECT_EQ(Scheme.GetViews().Size(), 23u);
}

struct TDeleteCase
{
    const char* Name;
    bool Existing;
    std::uint32_t ViewsAfter;
    bool Recorded;
};

class TFTSchemeDeleteTest : public TFTSchemeTest, public ::testing::WithParamInterface<TDeleteCase>
{};

TEST_P(TFTSchemeDeleteTest, DeletesTheViewWithTheId)
{
    const TDeleteCase& c = GetParam();
    (void)AddView(Scheme);
    const std::uint32_t second = AddView(Scheme).GetID();
    const auto id = static_cast<std::uint8_t>(c.Existing ? second : 200);
    const std::vector<std::string> labels = UndoLabelsOf([&] { Scheme.DeleteView(id); });
    EXPECT_EQ(Scheme.GetViews().Size(), c.ViewsAfter);
    EXPECT_EQ(Scheme.GetViews().GetByID(id), nullptr);
    ASSERT_EQ(!labels.empty(), c.Recorded);
    if (c.Recorded) {
        EXPECT_EQ(labels[0].rfind("Delete TFT View", 0), 0u) << labels[0];
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scheme,
    TFTSchemeDeleteTest,
    ::testing::Values(TDeleteCase{"AnExistingId", true, 1, true},
                      TDeleteCase{"AMissingIdChangesNothing", false, 2, false}),
    [](const ::testing::TestParamInfo<TDeleteCase>& param) { return param.param.Name; });

TEST_F(TFTSchemeTest, ViewsAreCountedByTheirType)
{
    SetViewType(AddView(Scheme), 1);
    SetViewType(AddView(Scheme), 0);
    SetViewType(AddView(Scheme), 1);
    const std::pair<std::uint32_t, std::uint32_t> table[] = {{1, 2}, {0, 1}, {2, 0}, {255, 0}};
    for (const auto& [type, count] : table)
        EXPECT_EQ(Scheme.CountViewsOfType(type), count) << type;
}

// ---- Import -------------------------------------------------------------------------------

class TFTSchemeImportTest : public TFTSchemeTest
{
protected:
    TFTSchemeImportTest()
    {
        Register.SetNoIDCheck(false);
        SetDayNames(Exported, OtherDayNames);
        TTFTView& first = AddView(Exported, u"First");
        SetViewType(first, 1);
        EXPECT_GE(first.SetPropertyValue(u"DesignType", Bo_ns::TQXMPropertyData(4)), 0);
        EXPECT_EQ(first.GetItemIDValue(u"DesignType"), 4u);
        Add(first, {1, 2, 11, 12}, 7);
        Add(first, {20, 20, 30, 25}, 14);
        TTFTView& second = AddView(Exported, u"Second");
        Add(second, {0, 0, 5, 5}, 2);
        (void)AddView(Exported, u"Third");
    }

    static TTestTFTControl& Add(TTFTView& view, const TTFTRect& rect, std::uint32_t type)
    {
        auto* control = dynamic_cast<TTestTFTControl*>(view.AddControl(type, rect, -1));
        EXPECT_NE(control, nullptr);
        return *control;
    }
    TTFTView& ExportedView(std::uint32_t index)
    {
        return *dynamic_cast<TTFTView*>(Exported.GetViews().GetByIndex(index));
    }
    static TTestTFTControl& ControlOf(TTFTView& view, std::uint32_t index)
    {
        return *dynamic_cast<TTestTFTControl*>(view.GetControls().GetByIndex(index));
    }
    IQVObject* ResultOf(std::uint32_t id, std::int32_t expectedAction)
    {
        std::int32_t action = -1;
        IQVObject* made = nullptr;
        EXPECT_TRUE(Control.GetResult(TSchemeRegister::RefTypeView, id, action, made)) << id;
        EXPECT_EQ(action, expectedAction) << id;
        return made;
    }
    void Decide(std::uint32_t index, std::int32_t action)
    {
        (void)Control.SetElem(TSchemeRegister::RefTypeView, ExportedView(index).GetID(), action);
    }

    Testing::TTestDevice Source{DeviceNumber + 1, IBaseDevice::KindFamily, &Project};
    TTFTScheme Exported{&Source, SchemeBlockID};
    TSchemeRegister Control;
};

TEST_F(TFTSchemeImportTest, TheAnalysisTakesTheNamesAndRecordsButMakesNoView)
{
    Decide(0, TSchemeRegister::ActionImport);
    Control.SetPhase(TSchemeRegister::PhaseAnalyse);
    EXPECT_TRUE(Scheme.ImportViews(Exported, Control));
    EXPECT_EQ(Scheme.GetViews().Size(), 0u);
    EXPECT_EQ(DayNamesOf(Scheme), OtherDayNames);
    EXPECT_EQ(ResultOf(ExportedView(0).GetID(), TSchemeRegister::ActionImport), nullptr);
    // Each control of the view records its own elements, with the checks off.
    for (std::uint32_t index = 0; index < 2; ++index) {
        TTestTFTControl& control = ControlOf(ExportedView(0), index);
        ASSERT_EQ(control.Imports.size(), 1u);
        EXPECT_EQ(control.Imports[0].Source, &control);
        EXPECT_EQ(control.Imports[0].Phase, TSchemeRegister::PhaseAnalyse);
        EXPECT_TRUE(control.Imports[0].NoIDCheck);
    }
    EXPECT_TRUE(ControlOf(ExportedView(1), 0).Imports.empty());
    EXPECT_FALSE(Register.IsNoIDCheck());
}

TEST_F(TFTSchemeImportTest, ViewsMarkedImportAreAppendedWithNewIds)
{
    TTFTView& own = AddView(Scheme, u"Own");
    Decide(0, TSchemeRegister::ActionImport);
    Decide(1, TSchemeRegister::ActionImport);
    Control.SetPhase(TSchemeRegister::PhaseImport);
    const std::vector<std::string> labels =
        UndoLabelsOf([&] { EXPECT_TRUE(Scheme.ImportViews(Exported, Control)); });
    EXPECT_FALSE(labels.empty());
    EXPECT_FALSE(Register.IsNoIDCheck());
    EXPECT_EQ(DayNamesOf(Scheme), OtherDayNames);

    ASSERT_EQ(Scheme.GetViews().Size(), 3u);
    EXPECT_EQ(Scheme.GetViews().GetByIndex(0), static_cast<Bo_ns::IBlockObject*>(&own));
    const std::vector<std::uint32_t> ids = IDsOf(Scheme);
    EXPECT_NE(ids[1], ids[0]);
    EXPECT_NE(ids[2], ids[0]);
    EXPECT_NE(ids[2], ids[1]);
    for (std::uint32_t index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        TTFTView& source = ExportedView(index);
        auto* made = dynamic_cast<TTFTView*>(Scheme.GetViews().GetByIndex(index + 1));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(ResultOf(source.GetID(), TSchemeRegister::ActionImport),
                  static_cast<IQVObject*>(made));
        EXPECT_EQ(made->GetLabelValue()->GetAsText(), source.GetLabelValue()->GetAsText());
        for (const char16_t* name : {u"viewtype", u"DesignType"})
            EXPECT_EQ(made->GetItemIDValue(name), source.GetItemIDValue(name)) << index;
        ASSERT_EQ(made->GetControls().Size(), source.GetControls().Size());
        for (std::uint32_t at = 0; at < source.GetControls().Size(); ++at) {
            TTestTFTControl& from = ControlOf(source, at);
            TTestTFTControl& to = ControlOf(*made, at);
            EXPECT_EQ(to.ElemType, from.ElemType);
            EXPECT_EQ(to.Rect, from.Rect);
            ASSERT_EQ(to.Imports.size(), 1u);
            EXPECT_EQ(to.Imports[0].Source, &from);
            EXPECT_EQ(to.Imports[0].Phase, TSchemeRegister::PhaseImport);
            EXPECT_TRUE(to.Imports[0].NoIDCheck);
        }
    }
    EXPECT_EQ(Exported.GetViews().Size(), 3u);
}

TEST_F(TFTSchemeImportTest, OnlyImportAndKeepDecisionsLeaveAResult)
{
    // The scheme has a view with the first exported view's id, none with the second's.
    const std::uint32_t kept = AddView(Scheme, u"Own").GetID();
    ASSERT_EQ(kept, ExportedView(0).GetID());
    ASSERT_EQ(Scheme.GetViews().GetByID(ExportedView(1).GetID()), nullptr);
    Decide(0, TSchemeRegister::ActionKeep);
    Decide(1, TSchemeRegister::ActionKeep);
    Decide(2, TSchemeRegister::ActionMerge);
    Control.SetPhase(TSchemeRegister::PhaseImport);
    EXPECT_TRUE(Scheme.ImportViews(Exported, Control));
    EXPECT_EQ(Scheme.GetViews().Size(), 1u);
    EXPECT_EQ(ResultOf(kept, TSchemeRegister::ActionKeep),
              dynamic_cast<IQVObject*>(Scheme.GetViews().GetByID(kept)));
    EXPECT_EQ(ResultOf(ExportedView(1).GetID(), TSchemeRegister::ActionKeep), nullptr);
    EXPECT_EQ(ResultOf(ExportedView(2).GetID(), TSchemeRegister::ActionMerge), nullptr);
    EXPECT_EQ(Control.CountElems(TSchemeRegister::RefTypeView, TSchemeRegister::ActionKeep), 2u);
}

}  // namespace
