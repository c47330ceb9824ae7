/*
 * Checks the validation controller, which groups a project's objects by key function, TFT element
 * and class and shows under each one the distinct variants in use. The tests compare the tree as
 * text rows of level, three columns and image number, where level 0 is a root, 1 a provider or
 * class, 2 a variant, 3 a property and 4 a setting seen for it. The analysis starts with
 * SetContext and fills DumpTable and ValueSetTable, which are shared by all controllers and
 * outlive them. The sliced tests run the same analysis piece by piece from the event queue and
 * expect the same tree.
 */
#include "CoverageFixture.h"

#include <Platform/Loop/EventLoop.h>
#include <QXMData/HWInfo/LanguageProviderIntf.h>
#include <QXMData/Ids/ItemID.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDStartup.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVLogic/Views/Coverage/ObjectValidationDump.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace Testing {
namespace {

using Qvlogic_ns::TEditControllerValidation;

// Passes over null entries and schemas without a name, and gives null if no name matches, so
// callers assert the result before they use it.
const Bo_ns::TObjectIDSchema* FindSchemaByName(Platform::UStringView name)
{
    for (const Bo_ns::TObjectIDSchema* schema : Qvd_ns::ListIDSchemes()) {
        if (schema && schema->Name && name == schema->Name)
            return schema;
    }
    return nullptr;
}

/// Translates the caption keys it knows; the others stay as they are.
class TTestLanguage : public Bo_ns::IQXMLanguageProvider
{
public:
    Platform::UString TranslateWithWildcard(Platform::UStringView text,
                                            Platform::UStringView part) override
    {
        // Keeps key and part joined by a slash, in the order of the calls, so a test can check the
        // start of the first key.
        Asked.push_back(Platform::UStringToUtf8(text) + "/" + Platform::UStringToUtf8(part));
        return text == u"TFader::LEVEL" ? Platform::UString(u"Fader level")
                                        : Platform::UString(text);
    }
    std::vector<std::string> Asked;
};

class ValidationViewTest : public CoverageFixture
{
protected:
    // The separator is part of the prefix, so only the level field is compared and a digit inside
    // a caption cannot match.
    static std::vector<std::string> Level(TEditControllerValidation& controller, char level)
    {
        return RowsStartingWith(controller, std::string(1, level) + "|");
    }
    // Compares the whole row, so a wrong column or image number counts as missing.
    static bool Has(const std::vector<std::string>& rows, const std::string& row)
    {
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    }
};

TEST_F(ValidationViewTest, ItsIdsAndNames)
{
    auto coverage = MakeCoverage(false);
    EXPECT_EQ(coverage->GetControllerTypeID(), 0x01120079u);
    EXPECT_EQ(coverage->GetElementTypeName(), u"Validation");
    EXPECT_TRUE(coverage->GetOptions()->Contains(Qxm_ctrls::ecoTreeMode));
    // Built without the fixture's helper, to read the default of the details flag before anything
    // sets it.
    EXPECT_FALSE(TEditControllerValidation(nullptr, nullptr).GetShowDetails());
}

TEST_F(ValidationViewTest, WithoutProjectTheViewIsEmpty)
{
    (void)AddFader(7);
    auto coverage = MakeCoverage(true);
    // The helper has already analysed the project and its fader, so this checks that a null
    // context clears what was there, including the shared tables.
    coverage->SetContext(nullptr, true, nullptr);
    EXPECT_EQ(coverage->GetProject(), nullptr);
    EXPECT_TRUE(Tree(*coverage).empty());
    EXPECT_TRUE(Qvlogic_ns::DumpTable().empty());
    EXPECT_TRUE(Qvlogic_ns::ValueSetTable().empty());
}

TEST_F(ValidationViewTest, WithoutKeyFunctionsTheRootCountsNone)
{
    auto coverage = MakeCoverage(false);
    // The classes are listed even when the project has no object of them, which is why their
    // number is 48 here already. The -1 in the last field stands for no image.
    EXPECT_EQ(
        Level(*coverage, '0'),
        (std::vector<std::string>{"0|Key Functions (0)|0|0 known Types|-1",
                                  "0|TFT Elements (0)|0|0 known Types|-1", "0|Classes (48)|||-1"}));
}

TEST_F(ValidationViewTest, TheClassesShowTheirVariantsWithImages)
{
    (void)AddFader(7);
    (void)AddFader(7);
    (void)AddFader(9);
    (void)AddBus();
    auto coverage = MakeCoverage(false);
    const std::vector<std::string> classes = Level(*coverage, '1');
    ASSERT_EQ(classes.size(), 48u);
    // Three faders give only two variants, because the two with level 7 have equal signatures. The
    // image number follows the count: 2 for several variants, 1 for exactly one, 3 for none.
    EXPECT_TRUE(Has(classes, "1|TFader||2 Config Variants|2"));
    EXPECT_TRUE(Has(classes, "1|TSumBus||1 Config Variants|1"));
    EXPECT_TRUE(Has(classes, "1|TMuteLogic||0 Config Variants|3"));
    // Details off: the tree ends at the variants.
    EXPECT_TRUE(Level(*coverage, '3').empty());
    const std::vector<std::string> variants = Level(*coverage, '2');
    // Two fader variants and one for the bus.
    ASSERT_EQ(variants.size(), 3u);
    EXPECT_TRUE(Has(variants, "2|Bus 4|||-1")) << "no signature";
    // Both level 7 faders share this signature, so it is the right text whichever of them the row
    // names.
    const std::string signature =
        Platform::UStringToUtf8(Qvlogic_ns::DumpTable()[Objects[0].get()].GetSignature());
    // Which of the two equal faders represents them follows the child map, by address.
    EXPECT_TRUE(Has(variants, "2|Fader 1|" + signature + "||-1")
                || Has(variants, "2|Fader 2|" + signature + "||-1"));
    // The signature strings the property values together: the level (7), the mode (0.500), the
    // empty name () and the type of the pot.
    EXPECT_NE(signature.find("(0 Elems)(7)(0.500)()Type(Unassigned)"), std::string::npos)
        << signature;
}

TEST_F(ValidationViewTest, DetailsShowTheItemsAndSettingsAfterTheNextRefresh)
{
    (void)AddFader(7);
    (void)AddFader(9);
    auto coverage = MakeCoverage(false);
    coverage->SetShowDetails(true);
    EXPECT_TRUE(Level(*coverage, '3').empty()) << "the flag alone changes nothing";
    // Setting the same project again is the refresh that makes the analysis read the new flag.
    coverage->SetContext(&Project, true, nullptr);
    const std::vector<std::string> items = Level(*coverage, '3');
    // Two faders, each a variant with its seven properties that tell apart.
    ASSERT_EQ(items.size(), 14u);
    // Levels 7 and 9 are two settings out of 256, which is 0.78 percent and is cut to 0. The
    // number counts the settings of all faders, so both level rows show 2.
    EXPECT_TRUE(
        Has(items, "3|LEVEL|(7)|2 Diff. Settings in KeyFct (256 possible, 0% Coverage)|-1"));
    EXPECT_TRUE(
        Has(items, "3|LEVEL|(9)|2 Diff. Settings in KeyFct (256 possible, 0% Coverage)|-1"));
    // Both faders have the same mode and only one is possible, so the coverage is complete.
    EXPECT_TRUE(
        Has(items, "3|MODE|(0.500)|1 Diff. Settings in KeyFct (1 possible, 100% Coverage)|-1"));
    // A property with no countable number of settings shows 0 possible and 0 percent.
    EXPECT_TRUE(Has(items, "3|NAME|()|1 Diff. Settings in KeyFct (0 possible, 0% Coverage)|-1"));
    // One setting out of 52 is 1.9 percent and is cut to 1, not rounded up to 2.
    EXPECT_TRUE(Has(
        items,
        "3|POT|Type((None))OwnDev(0)|1 Diff. Settings in KeyFct (52 possible, 1% Coverage)|-1"));
    const std::vector<std::string> settings = Level(*coverage, '4');
    EXPECT_EQ(std::count(settings.begin(), settings.end(), "4|(7)|||-1"), 2)
        << "each fader's level item lists both levels seen";
    EXPECT_EQ(std::count(settings.begin(), settings.end(), "4|(9)|||-1"), 2);
    EXPECT_TRUE(Qvlogic_ns::DumpTable().size() == 2u);
}

TEST_F(ValidationViewTest, ThePropertyCaptionComesFromTheLanguage)
{
    TTestLanguage language;
    App.Provider.LanguageProvider = &language;
    (void)AddFader(7);
    auto coverage = MakeCoverage(true);
    const std::vector<std::string> items = Level(*coverage, '3');
    // Only TFader::LEVEL has a translation, so its row shows "Fader level" where the test above
    // shows the bare LEVEL.
    EXPECT_TRUE(
        Has(items, "3|Fader level|(7)|1 Diff. Settings in KeyFct (256 possible, 0% Coverage)|-1"));
    EXPECT_FALSE(language.Asked.empty());
    // The caption key is the class name, two colons and the property name; the first eight
    // characters cover the class and the colons.
    EXPECT_EQ(language.Asked.front().substr(0, 8), "TFader::");
    // The language object is local to the test, so the application must let go of it before it is
    // destroyed.
    App.Provider.LanguageProvider = nullptr;
}

TEST_F(ValidationViewTest, ANegativeColumnReadsAsTheFirst)
{
    auto coverage = MakeCoverage(false);
    // A null parent with index 0 gives the first root row.
    Bo_ns::IQXMEditObject* root = coverage->GetElementObject(nullptr, 0);
    std::int32_t index = 0;
    EXPECT_EQ(coverage->GetElementText(root, -1, index), coverage->GetElementText(root, 0, index));
    // A column past the last one gives an empty text.
    EXPECT_EQ(coverage->GetElementText(root, 5, index), u"");
}

TEST_F(ValidationViewTest, AProviderNobodyUsesHasNoVariant)
{
    const Bo_ns::TObjectIDSchema* schema = FindSchemaByName(u"Key Function");
    ASSERT_NE(schema, nullptr);
    Bo_ns::TItemRegister items;
    items.SetNoIDCheck(false);
    // The project only points to the local register, so the pointer is cleared once the controller
    // of the inner block is gone.
    Project.Register = &items;
    Bo_ns::TItemIDProvider provider(12u, &items, schema);
    {
        auto coverage = MakeCoverage(false);
        const std::vector<std::string> rows = Tree(*coverage);
        ASSERT_GE(rows.size(), 2u);
        // The provider counts as a known type although no object refers to it.
        EXPECT_EQ(rows[0], "0|Key Functions (1)|1|1 known Types|-1");
        const std::string text = Platform::UStringToUtf8(provider.GetGenericText(nullptr));
        // No object uses the provider, so it has no variant and gets the same image as a class
        // without objects.
        EXPECT_EQ(rows[1], "1|" + text + "||0 Config Variants|3");
    }
    Project.Register = nullptr;
}

TEST_F(ValidationViewTest, AnObjectUsingTwoProvidersKeepsOneRecord)
{
    const Bo_ns::TObjectIDSchema* schema = FindSchemaByName(u"Key Function");
    ASSERT_NE(schema, nullptr);
    Bo_ns::TItemRegister items;
    items.SetNoIDCheck(false);
    Project.Register = &items;
    {
        Bo_ns::TItemIDProvider first(12u, &items, schema);
        Bo_ns::TItemIDProvider second(13u, &items, schema);
        const Bo_ns::TQXMItemIDDef definition(schema, Bo_ns::NoFilter(), 0);
        TCoverageFader& fader = AddFader(7);
        // Both IDs belong to the same fader but point to different providers, 12 and 13, so the
        // fader turns up under each of them.
        Bo_ns::TItemID toFirst(&fader, &items, nullptr, &definition);
        Bo_ns::TItemID toSecond(&fader, &items, nullptr, &definition);
        (void)toFirst.SetValue(12u);
        (void)toSecond.SetValue(13u);
        auto coverage = MakeCoverage(false);
        const std::vector<std::string> rows = Tree(*coverage);
        // One root, two providers and a variant under each make five rows, which the fixed indexes
        // below rely on.
        ASSERT_GE(rows.size(), 5u);
        EXPECT_EQ(rows[0], "0|Key Functions (2)|2|2 known Types|-1");
        const std::vector<std::string> providers = {rows[1], rows[3]};
        for (const std::string& row : providers)
            EXPECT_NE(row.find("||1 Config Variants|1"), std::string::npos) << row;
        // Only the ten characters up to the second separator are compared; the signature after
        // them is left out.
        EXPECT_EQ(rows[2].substr(0, 10), "2|Fader 1|");
        // The table is keyed by the object, so being found by several ways does not add a second
        // record.
        EXPECT_EQ(Qvlogic_ns::DumpTable().count(&fader), 1u);
        // SearchCalls counts how often the fader was searched for its values. It is listed under
        // two providers and its class, yet the one record serves all three.
        EXPECT_EQ(fader.SearchCalls, 1) << "its signature was built once for both and its class";
        // The tables outlive the controller, so they are cleared by hand while the fader's IDs,
        // the providers and the register still exist.
        coverage.reset();
        Qvlogic_ns::ClearValidationTables();
    }
    Project.Register = nullptr;
}

TEST_F(ValidationViewTest, ClearingTheListsEmptiesTheTables)
{
    (void)AddFader(7);
    auto coverage = MakeCoverage(true);
    EXPECT_FALSE(Qvlogic_ns::DumpTable().empty());
    // Switching the mode off is enough to empty the shared tables; the project stays set and the
    // controller alive.
    coverage->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmOff);
    EXPECT_TRUE(Qvlogic_ns::DumpTable().empty());
    EXPECT_TRUE(Qvlogic_ns::ValueSetTable().empty());
}

class SlicedValidationTest : public ValidationViewTest
{
protected:
    /// Runs the queued slices one by one until the analysis ends; the number it took.
    static std::int32_t RunSlices(TEditControllerValidation& controller)
    {
        std::int32_t slices = 0;
        // The limit of 1000 keeps a run that does not end from hanging the test. An empty queue
        // ends the loop as well, and only slices that really ran are counted.
        while (controller.IsAnalysing() && slices < 1000) {
            if (!Platform::MainThread::RunQueuedNow(&controller))
                break;
            ++slices;
        }
        return slices;
    }
    // Details and slice size come before SetContext, because that call starts the analysis and
    // both must hold by then. It only queues the work, so on return the analysis is still waiting
    // for its first slice.
    std::unique_ptr<TEditControllerValidation> MakeSliced(std::uint32_t sliceSize)
    {
        auto controller = std::make_unique<TEditControllerValidation>(nullptr, nullptr);
        controller->SetShowDetails(true);
        controller->SetSliceSize(sliceSize);
        controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        controller->SetContext(&Project, true, nullptr);
        return controller;
    }
};

TEST_F(SlicedValidationTest, TheSlicesGiveTheTreeOfOnePass)
{
    // The levels are 0, 1, 2, 0, 1, so equal faders land in different slices and must still merge
    // into one variant.
    for (unsigned char level = 0; level < 5; ++level)
        (void)AddFader(level % 3);
    (void)AddBus();
    auto whole = MakeCoverage(true);
    const std::vector<std::string> expected = Tree(*whole);
    const std::size_t records = Qvlogic_ns::DumpTable().size();
    // The two controllers share the tables, so the first one goes before the second starts to fill
    // them.
    whole.reset();

    auto sliced = MakeSliced(2);
    EXPECT_TRUE(sliced->IsAnalysing());
    // Until the last slice has run, the tree is a single row with an ellipsis and shows no partial
    // result.
    EXPECT_EQ(Tree(*sliced), (std::vector<std::string>{"0|\u2026|||-1"}));
    // Six objects two at a time.
    EXPECT_EQ(RunSlices(*sliced), 3);
    EXPECT_FALSE(sliced->IsAnalysing());
    EXPECT_EQ(Tree(*sliced), expected);
    EXPECT_EQ(Qvlogic_ns::DumpTable().size(), records);

    // A refresh analyses afresh.
    sliced->SetContext(&Project, true, nullptr);
    // The finished result is not reused: the same project is queued again and takes its three
    // slices once more.
    EXPECT_TRUE(sliced->IsAnalysing());
    EXPECT_EQ(RunSlices(*sliced), 3);
    EXPECT_EQ(Tree(*sliced), expected);
}

TEST_F(SlicedValidationTest, ClosingTheProjectStopsTheAnalysis)
{
    (void)AddFader(1);
    (void)AddFader(2);
    (void)AddFader(3);
    auto sliced = MakeSliced(1);
    // One of the three slices runs, so the context is cleared in the middle of the analysis and
    // not before it.
    ASSERT_TRUE(Platform::MainThread::RunQueuedNow(sliced.get()));
    sliced->SetContext(nullptr, true, nullptr);
    EXPECT_FALSE(sliced->IsAnalysing());
    EXPECT_FALSE(Platform::MainThread::RunQueuedNow(sliced.get())) << "nothing left queued";
    EXPECT_TRUE(Tree(*sliced).empty());
}

TEST_F(SlicedValidationTest, AnObjectDeletedDuringTheAnalysisIsPassedOver)
{
    (void)AddFader(1);
    (void)AddFader(2);
    auto sliced = MakeSliced(1);
    // Removes the second fader after it was queued for the analysis but before its slice has run.
    Objects.pop_back();
    // The removed fader still takes its slice, so two run although only one finds an object.
    EXPECT_EQ(RunSlices(*sliced), 2);
    // Only the first fader leaves a variant.
    EXPECT_EQ(Level(*sliced, '2').size(), 1u);
}

}  // namespace
}  // namespace Testing
