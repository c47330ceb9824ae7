/*
 * Checks how exported TFT data is taken over into a target device: which amounts are refused,
 * which views are made or kept, how fonts and palettes are merged, and how references between
 * views are repaired. The tests fill Source and Target, take the export through ExportForTarget,
 * let InitDecisions enter the default decisions, change single ones in Control where needed, and
 * then import. That order matters, because the import acts on what Control holds at that moment.
 * Results are read back from Control by the exported id and compared with the target's views.
 * Source and Target share one Project, so the exported fonts and palettes are the project's own.
 */
#include "TFTExportFixture.h"

#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/ProjectData/ColorPalettes.h>
#include <QXMQVData/ProjectData/ExtraData.h>
#include <QXMQVData/ProjectData/FileManager.h>
#include <QXMQVData/ProjectData/FontList.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace Qvd_ns;
using TRegister = TTFTImportExportControl;

// A test element that refers to a view, as buttons that switch views do, and takes the
// reference over when it is imported.
class TViewRefControl : public Testing::TTestTFTControl
{
public:
    explicit TViewRefControl(Bo_ns::IBlockObject* parent)
        : TTestTFTControl(parent)
    {
        // The casts fix the argument types. A plain `this` would be passed as the derived class
        // and a plain nullptr as std::nullptr_t, leaving the choice of constructor to conversions.
        const Bo_ns::ttyp type(u"QV5_TFT_VIEW", static_cast<TQVObject*>(this),
                               static_cast<Bo_ns::IQXMPropertyManager*>(nullptr));
        // SetTarget, ImportFrom and the tests reach the id through this name, so a rename has to
        // be made in all of them.
        Bo_ns::TQXMPropertyInfoTypesEx info(u"TargetView", type, Bo_ns::tstorProperty(),
                                            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        (void)AddProperty(info, FixedGroupName);
    }
    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo** /*info*/)
    {
        return std::make_unique<TViewRefControl>(parent);
    }
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        // Both calls below run inside the values block, which the scope object holds until the
        // method returns. TargetView has no call of its own: as a registered property it travels
        // with the property list.
        const Bo_ns::TBlockIOScope values(*this, filter, Bo_ns::ValuesElemName, 1, 0);
        (void)filter->DoIO(u"ElemType", ElemType);
        (void)filter->DoIOPropertyList(*this);
    }
    void ImportFrom(ITFTControl& source, ITFTImportExportControl& control) override
    {
        TTestTFTControl::ImportFrom(source, control);
        // The id is copied as it stands, so after this call it still follows the source's
        // numbering. The import has to clear it or replace it with the new id afterwards.
        // Importing an element from itself changes nothing here.
        if (auto* from = dynamic_cast<TQVObject*>(&source); from && from != this)
            SetTarget(from->GetItemIDValue(u"TargetView"));
    }
    void SetTarget(std::uint32_t id)
    {
        // A fatal assertion needs a function returning void. It ends SetTarget, but the calling
        // test goes on, which is why a test can check the stored id again.
        ASSERT_GE(SetPropertyValue(u"TargetView", Bo_ns::TQXMPropertyData(id)), 0);
    }
};

// The element class of the views is the view-referring test element while it lives.
class TViewRefControlClass
{
public:
    // Has to run before the first AddControl of a test, and the object has to live until the
    // import has made its copies. Otherwise elements without TargetView are created.
    TViewRefControlClass()
    {
        Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
        (void)broker.UnregisterClass(&ClassID_TTFTControl);
        broker.RegisterClass(&ClassID_TTFTControl, &TViewRefControl::Create,
                             "Testing::TViewRefControl");
    }
    // Puts the ordinary test element back, also when an ASSERT leaves the test early. The broker
    // is a single instance for the whole process, so later tests would otherwise go on getting
    // view-referring elements.
    ~TViewRefControlClass()
    {
        Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
        (void)broker.UnregisterClass(&ClassID_TTFTControl);
        broker.RegisterClass(&ClassID_TTFTControl, &Testing::TTestTFTControl::Create,
                             "Testing::TTestTFTControl");
    }
    // A copy would have a destructor of its own, which would restore the ordinary class while the
    // first object is still in use.
    TViewRefControlClass(const TViewRefControlClass&) = delete;
    TViewRefControlClass& operator=(const TViewRefControlClass&) = delete;
};

// Runs the import as the project manager's import step does.
class TExportImporter : public IProjectImporter
{
public:
    // Only references are kept, so the data and the control must outlive this object.
    TExportImporter(TTFTExportData& data, TRegister& control)
        : FData(data)
        , FControl(control)
    {}
    std::int32_t Import(void* /*argument*/) override
    {
        // The code is stored as well as returned, because ImportIntoProject is checked as a yes or
        // no and the exact reason for a refusal would be lost.
        Status = FData.Import(FControl);
        return Status;
    }
    // Stays -1 if the manager does not call Import at all. No limit case expects that value, so a
    // skipped import cannot pass for a finished one.
    std::int32_t Status = -1;

private:
    TTFTExportData& FData;
    TRegister& FControl;
};

class TFTExportDataImportTest : public Testing::TFTExportFixture
{
protected:
    IQVFileManager& ProjectFiles() { return *Project->GetExtraData()->GetFileManager(); }
    Bo_ns::IBOBaseVector& ProjectFonts()
    {
        return *Project->GetGlobalData()->GetFontList()->AsBOBaseVector();
    }
    Bo_ns::IBOBaseVector& ProjectPalettes()
    {
        return *Project->GetGlobalData()->GetColorPalettes()->AsBOBaseVector();
    }
    // An element's id becomes the size of the vector after its insertion, that is its place
    // counted from 1. In the empty font list two elements get the ids 1 and 2. The palettes
    // already hold the default one, so the first added palette gets 2.
    static void AddElements(Bo_ns::IBOBaseVector& vector, std::uint32_t count)
    {
        for (std::uint32_t n = 0; n < count; ++n) {
            Bo_ns::IBlockObject* element = vector.Insert(Bo_ns::END);
            ASSERT_NE(element, nullptr);
            (void)element->SetID(vector.Size(), Bo_ns::sidQuiet);
        }
    }
    // What the analysis of elements would record: count elements of the kind to import.
    void Record(std::int32_t kind, std::uint32_t count)
    {
        // Sets marks for the ids 1 to count and creates no objects behind them; a count of 0 sets
        // none.
        for (std::uint32_t id = 1; id <= count; ++id)
            (void)Control.SetElem(kind, id, TRegister::ActionImport);
    }
    // The source's export, as the target's import data holds it after reading it.
    std::unique_ptr<TTFTExportData> ExportForTarget()
    {
        // This object is bound to Source and ends with the method. What the caller gets is a
        // second one, bound to Target and filled by CopyFrom. EXPECT is used because ASSERT cannot
        // leave a function that returns a value.
        TTFTExportData exported(Source);
        EXPECT_TRUE(exported.Export(Control));
        auto imported = std::make_unique<TTFTExportData>(Target);
        imported->CopyFrom(exported);
        return imported;
    }
    IQVObject* ResultOf(std::uint32_t id, std::int32_t expectedAction)
    {
        // A null return is a valid outcome: a kept view that the target lacks has a result but no
        // object. Callers that need an object have to check for it.
        std::int32_t action = -1;
        IQVObject* made = nullptr;
        EXPECT_TRUE(Control.GetResult(TRegister::RefTypeView, id, action, made)) << id;
        EXPECT_EQ(action, expectedAction) << id;
        return made;
    }
};

// ---- Limits -------------------------------------------------------------------------------

struct TLimitCase
{
    // Rows fill the members by position, so adding or moving one shifts the numbers in the whole
    // table. The name also becomes the test's suffix, so it must be unique and made of letters and
    // digits.
    const char* Name;
    // Own counts are put in place before the import, exported counts are what it would add, and
    // the sum decides: 14 + 3 = 17 views are refused, 13 + 3 = 16 are accepted.
    std::uint32_t OwnViews;
    std::uint32_t ExportedViews;
    std::uint32_t Buttons;
    std::uint32_t OwnFiles;
    std::uint32_t ExportedFiles;
    // These come on top of the default palette the project starts with, so 5 here make a list of
    // 6.
    std::uint32_t OwnPalettes;
    std::uint32_t ExportedPalettes;
    std::uint32_t OwnFonts;
    std::uint32_t ExportedFonts;
    // 0 stands for an import that went through. The refusals in the table are 2 for views, 3 for
    // buttons, 6 for files, 8 for fonts and 9 for palettes.
    std::int32_t Status;
    std::uint32_t Message;  // 0: none
};

class TFTExportDataLimitTest : public TFTExportDataImportTest,
                               public ::testing::WithParamInterface<TLimitCase>
{};

TEST_P(TFTExportDataLimitTest, AConfigurationBeyondALimitIsNotImported)
{
    const TLimitCase& c = GetParam();
    for (std::uint32_t n = 0; n < c.OwnViews; ++n)
        (void)AddView(*Target, u"Own");
    for (std::uint32_t n = 0; n < c.ExportedViews; ++n)
        (void)AddView(*Source, u"Exported");
    Testing::TFTExportFixture::AddFiles(ProjectFiles(), c.OwnFiles);
    AddElements(ProjectPalettes(), c.OwnPalettes);
    AddElements(ProjectFonts(), c.OwnFonts);
    const std::unique_ptr<TTFTExportData> imported = ExportForTarget();
    TTFTExportData& exported = *imported;
    // The default decisions come first: import for the exported views, merge for the fonts and
    // palettes. The Record calls then set import marks on top. Buttons and files have no object in
    // the source, so the limits are tested on the marks alone.
    exported.InitDecisions(0, Control);
    Record(TRegister::RefTypeLogic, c.Buttons);
    Record(TRegister::RefTypeFile, c.ExportedFiles);
    Record(TRegister::RefTypeColorPalette, c.ExportedPalettes);
    Record(TRegister::RefTypeFont, c.ExportedFonts);

    Testing::TScriptedPresenter presenter;
    // FontsBeyond is refused with message 0. No answer is prepared for it, and the empty list
    // expected below shows that the refusal is silent.
    if (c.Message != 0)
        presenter.Expect(c.Message, 1);
    TExportImporter importer(exported, Control);
    EXPECT_EQ(Manager->ImportIntoProject(nullptr, importer), c.Status == 0);
    EXPECT_EQ(importer.Status, c.Status);
    std::vector<std::uint32_t> shown;
    for (const auto& request : presenter.Requests())
        shown.push_back(request.Id);
    // The whole list is compared, so an extra message fails as well. ViewsAndButtonsBeyond has 17
    // views and 4001 buttons, yet the button message must stand alone.
    EXPECT_EQ(shown, c.Message == 0 ? std::vector<std::uint32_t>{}
                                    : std::vector<std::uint32_t>{c.Message});
    // A refused import made no view; an accepted one appended the exported views.
    EXPECT_EQ(ViewsOf(*Target).Size(), c.OwnViews + (c.Status == 0 ? c.ExportedViews : 0));
    // A refused import leaves the control in the analysis phase; the import phase is entered once
    // the limits are passed.
    EXPECT_EQ(Control.GetPhase(), c.Status == 0 ? TRegister::PhaseImport : TRegister::PhaseAnalyse);
    // The id check has to be on again after a refusal too, not just after a finished import.
    EXPECT_FALSE(Project->AsIR()->IsNoIDCheck());
}

// Views, files and fonts are tried on both sides of their limit. For files 47 + 3 = 50 pass and 48
// + 3 = 51 do not; for fonts 6 + 2 = 8 pass and 7 + 2 = 9 do not.
INSTANTIATE_TEST_SUITE_P(
    Import,
    TFTExportDataLimitTest,
    ::testing::Values(
        TLimitCase{"ViewsBeyondTheLimit", 14, 3, 0, 0, 0, 0, 0, 0, 0, 2,
                   QV_MSG_IMPORT_TOO_MANY_VIEWS},
        TLimitCase{"ViewsAtTheLimit", 13, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        // The button check runs after the view check and decides.
        TLimitCase{"ViewsAndButtonsBeyond", 14, 3, 4001, 0, 0, 0, 0, 0, 0, 3,
                   QV_MSG_IMPORT_TOO_MANY_BUTTONS},
        // The later checks are not made once the first three failed.
        TLimitCase{"OnlyViewsBeyondLeavesTheLaterChecksOut", 14, 3, 0, 48, 3, 6, 1, 8, 1, 2,
                   QV_MSG_IMPORT_TOO_MANY_VIEWS},
        TLimitCase{"FilesBeyond", 0, 1, 0, 48, 3, 0, 0, 0, 0, 6, QV_MSG_IMPORT_TOO_MANY_PICTURES},
        TLimitCase{"FiftyFilesInAll", 0, 1, 0, 47, 3, 0, 0, 0, 0, 0, 0},
        TLimitCase{"PalettesBeyond", 0, 1, 0, 0, 0, 5, 2, 0, 0, 9, QV_MSG_IMPORT_TOO_MANY_PALETTES},
        // Too many fonts has no message.
        TLimitCase{"FontsBeyond", 0, 1, 0, 0, 0, 0, 0, 7, 2, 8, 0},
        TLimitCase{"FontsAtTheLimit", 0, 1, 0, 0, 0, 0, 0, 6, 2, 0, 0}),
    [](const ::testing::TestParamInfo<TLimitCase>& param) { return param.param.Name; });

// ---- Import and repair ---------------------------------------------------------------------

TEST_F(TFTExportDataImportTest, ViewsMarkedImportAreAppendedAndRecorded)
{
    const std::uint32_t own = AddView(*Target, u"Own").GetID();
    const std::uint32_t main = AddView(*Source, u"Main").GetID();
    const std::uint32_t meters = AddView(*Source, u"Meters").GetID();
    const std::unique_ptr<TTFTExportData> imported = ExportForTarget();
    TTFTExportData& exported = *imported;
    exported.InitDecisions(0, Control);
    EXPECT_EQ(exported.Import(Control), TTFTExportData::ImportDone);
    TQVObjectVec& views = ViewsOf(*Target);
    ASSERT_EQ(views.Size(), 3u);
    EXPECT_EQ(views.GetByIndex(0)->GetID(), own);
    // Source and Target number their views separately, so an exported id can equal one of the
    // target's own. Three different ids show that the imported views were given free ones.
    const std::set<std::uint32_t> ids{views.GetByIndex(0)->GetID(), views.GetByIndex(1)->GetID(),
                                      views.GetByIndex(2)->GetID()};
    EXPECT_EQ(ids.size(), 3u);
    // Results are looked up by the id in the export, not by the id the new view got in the target.
    EXPECT_EQ(ResultOf(main, TRegister::ActionImport)->AsBO(), views.GetByIndex(1));
    EXPECT_EQ(ResultOf(meters, TRegister::ActionImport)->AsBO(), views.GetByIndex(2));
    EXPECT_EQ(dynamic_cast<TQVObject*>(views.GetByIndex(2))->GetLabel(), u"Meters");
    EXPECT_FALSE(Project->AsIR()->IsNoIDCheck());
    // The source keeps its views.
    EXPECT_EQ(ViewsOf(*Source).Size(), 2u);
}

TEST_F(TFTExportDataImportTest, AReferenceToAViewNotImportedIsClearedAndToAKeptOneStays)
{
    // Declared ahead of the AddControl calls; with the ordinary element class the casts below
    // would give null.
    const TViewRefControlClass refClass;
    TTFTView& main = AddView(*Source, u"Main");
    const std::uint32_t gone = AddView(*Source, u"Gone").GetID();
    const std::uint32_t kept = AddView(*Source, u"Kept").GetID();
    auto* toGone = dynamic_cast<TViewRefControl*>(main.AddControl(2, {0, 0, 4, 4}, -1));
    auto* toKept = dynamic_cast<TViewRefControl*>(main.AddControl(2, {4, 0, 8, 4}, -1));
    ASSERT_NE(toGone, nullptr);
    ASSERT_NE(toKept, nullptr);
    toGone->SetTarget(gone);
    toKept->SetTarget(kept);
    ASSERT_EQ(toGone->GetItemIDValue(u"TargetView"), gone);
    // The target has views of the same ids: the kept one is its own.
    for (const char16_t* label : {u"Own 1", u"Own 2", u"Own 3"})
        (void)AddView(*Target, label);
    // Kept as a pointer, so that the result can later be compared with this very object and not
    // just with its id.
    Bo_ns::IBlockObject* own = ViewsOf(*Target).GetByID(kept);
    ASSERT_NE(own, nullptr);

    const std::unique_ptr<TTFTExportData> imported = ExportForTarget();
    // As from another project: the source's view of the kept id is not one the target's
    // elements may refer to.
    Source->GetTFTScheme()->DeleteView(static_cast<std::uint8_t>(kept));
    imported->InitDecisions(0, Control);
    // "None" for the second view: its entry goes, and comes back with no decision.
    ASSERT_TRUE(Control.SetElem(TRegister::RefTypeView, gone, TRegister::ActionNone));
    ASSERT_TRUE(Control.SetElem(TRegister::RefTypeView, gone, TRegister::ActionNone));
    (void)Control.SetElem(TRegister::RefTypeView, kept, TRegister::ActionKeep);
    ASSERT_EQ(imported->Import(Control), TTFTExportData::ImportDone);

    TQVObjectVec& views = ViewsOf(*Target);
    // The target's three own views plus Main. Neither the view without a decision nor the kept one
    // adds a view.
    ASSERT_EQ(views.Size(), 4u);
    auto* made = dynamic_cast<TTFTView*>(views.GetByIndex(3));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(ResultOf(main.GetID(), TRegister::ActionImport), static_cast<IQVObject*>(made));
    EXPECT_EQ(ResultOf(kept, TRegister::ActionKeep)->AsBO(), own);
    ASSERT_EQ(made->GetControls().Size(), 2u);
    auto* madeToGone = dynamic_cast<TQVObject*>(made->GetControls().GetByIndex(0));
    auto* madeToKept = dynamic_cast<TQVObject*>(made->GetControls().GetByIndex(1));
    // 0 means no view. The old id 2 would have pointed to Own 2, which has nothing to do with the
    // exported view.
    EXPECT_EQ(madeToGone->GetItemIDValue(u"TargetView"), 0u);
    // The id 3 is right as it stands, because in the target it belongs to Own 3, the view the keep
    // decision refers to.
    EXPECT_EQ(madeToKept->GetItemIDValue(u"TargetView"), kept);
    // The source's elements are not repaired.
    EXPECT_EQ(toGone->GetItemIDValue(u"TargetView"), gone);
    // The property alone cannot tell an untouched reference from one rewritten with the same
    // number, so the log is checked for the path taken.
    EXPECT_FALSE(Log.LinesWith(u"cleared (referred view was not imported)").empty());
    EXPECT_FALSE(Log.LinesWith(u"referred to (3), untouched").empty());
}

TEST_F(TFTExportDataImportTest, AKeptViewTheTargetLacksIsRecordedWithoutObject)
{
    const std::uint32_t kept = AddView(*Source, u"Kept").GetID();
    const std::unique_ptr<TTFTExportData> imported = ExportForTarget();
    // Mode 1 enters the keep decision for the exported view, while the target has no view at all
    // that could match it.
    imported->InitDecisions(1, Control);
    ASSERT_EQ(imported->Import(Control), TTFTExportData::ImportDone);
    EXPECT_EQ(ResultOf(kept, TRegister::ActionKeep), nullptr);
    EXPECT_EQ(ViewsOf(*Target).Size(), 0u);
}

TEST_F(TFTExportDataImportTest, AReferenceToAnImportedViewTakesTheNewId)
{
    const TViewRefControlClass refClass;
    // The target's own views take the ids the exported views have.
    (void)AddView(*Target, u"Own 1");
    (void)AddView(*Target, u"Own 2");
    TTFTView& main = AddView(*Source, u"Main");
    TTFTView& other = AddView(*Source, u"Other");
    auto* toOther = dynamic_cast<TViewRefControl*>(main.AddControl(2, {0, 0, 4, 4}, -1));
    ASSERT_NE(toOther, nullptr);
    // The reference holds 2 here. Left unchanged, it would point to Own 2 in the target: an
    // existing view, but the wrong one.
    toOther->SetTarget(other.GetID());
    const std::unique_ptr<TTFTExportData> imported = ExportForTarget();
    TTFTExportData& exported = *imported;
    exported.InitDecisions(0, Control);
    ASSERT_EQ(exported.Import(Control), TTFTExportData::ImportDone);
    // Views are made in their order, Main before Other. Other's new id is therefore unknown while
    // Main's element is being copied, and the reference can be set right only after both views
    // exist.
    IQVObject* madeOther = ResultOf(other.GetID(), TRegister::ActionImport);
    auto* madeMain = dynamic_cast<TTFTView*>(ResultOf(main.GetID(), TRegister::ActionImport));
    ASSERT_NE(madeOther, nullptr);
    ASSERT_NE(madeMain, nullptr);
    auto* control = dynamic_cast<TQVObject*>(madeMain->GetControls().GetByIndex(0));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetItemIDValue(u"TargetView"), madeOther->AsBO()->GetID());
}

TEST_F(TFTExportDataImportTest, MergedPalettesAndFontsAddNothing)
{
    AddElements(ProjectPalettes(), 1);
    // Index 0 is the project's default palette, so index 1 is the one just added.
    const std::uint32_t added = ProjectPalettes().GetByIndex(1)->GetID();
    AddElements(ProjectFonts(), 2);
    const std::unique_ptr<TTFTExportData> imported = ExportForTarget();
    TTFTExportData& exported = *imported;
    const std::uint32_t palettes = ProjectPalettes().Size();
    // Palettes take only the decisions recorded for them.
    exported.InitDecisions(0, Control);
    ASSERT_EQ(exported.Import(Control), TTFTExportData::ImportDone);
    EXPECT_EQ(ProjectPalettes().Size(), palettes);
    // Both fonts keep a merge decision of their own, although they end at the same font.
    EXPECT_EQ(Control.CountElems(TRegister::RefTypeFont, TRegister::ActionMerge), 2u);
    std::int32_t action = -1;
    IQVObject* made = nullptr;
    ASSERT_TRUE(Control.GetResult(TRegister::RefTypeFont, 2, action, made));
    EXPECT_EQ(action, TRegister::ActionMerge);
    // Fonts of the same content are one font: the first of the two stands for both.
    EXPECT_EQ(made, dynamic_cast<IQVObject*>(ProjectFonts().GetByID(1)));
    // The added palette holds the default palette's colours: the first palette of its export
    // hash stands for it.
    ASSERT_TRUE(Control.GetResult(TRegister::RefTypeColorPalette, added, action, made));
    EXPECT_EQ(action, TRegister::ActionMerge);
    EXPECT_EQ(made, dynamic_cast<IQVObject*>(ProjectPalettes().GetByIndex(0)));
}

}  // namespace
