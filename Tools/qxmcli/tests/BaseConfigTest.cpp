/*
 * Tests the base configurations that the program carries for the wizard modes, and how devices
 * take parts of them over. The fixture starts a manager with a new project over the compiled-in
 * hardware database, and its static helpers read or spoil pots, plug-ins and labels so that states
 * can be compared before and after. Some tests open a base directly as a sub-project and look
 * inside it. Others add a device, damage it, give it an older version number and let
 * CheckWizardMode repair it. A walking filter at the end counts which tree the id references lead
 * to, which shows that an open base and the active project stay apart.
 */
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Filters/Walks/BlockFilterDataValidator.h>
#include <QXMData/Ids/ItemID.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Audio/Audio.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Logic/OFCondition.h>
#include <QXMQVData/Logic/OutputFct.h>
#include <QXMQVData/Manager/BaseConfigSource.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/Layer.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/Tft/TFTControl.h>
#include <QXMQVData/Tft/TFTView.h>
#include <QXMQVData/Wizard/WizardData.h>
#include <QXMQVData/Wizard/WizardsConfigHelper.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <vector>

namespace {

// The base configurations this program carries, over the compiled-in database they were made
// from.
class BaseConfigTest : public Testing::TQXMDataTest
{
protected:
    // Manager is built by its member initialiser before this body runs, so only NewProject comes
    // after the type registration and the database. The checks are EXPECT because the ASSERT
    // macros need to return from a void function and do not compile in a constructor.
    BaseConfigTest()
    {
        Qvd_ns::RegisterQVTypes();
        // The argument is a bit mask of sources; with this one bit set, the database comes from
        // the compiled-in data alone.
        EXPECT_NE(Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u""), nullptr);
        Manager->SetFileVersion(0x08020000);
        (void)Manager->NewProject(0);
    }
    // Tears down in the reverse order of use.
    ~BaseConfigTest() override
    {
        // The explicit reset is needed: left to itself, the member would be destroyed after this
        // body, when the database is released and the types are unregistered while its projects
        // still exist.
        Manager.reset();
        (void)Hwinfo_ns::ReleaseHWDB();
        Qvd_ns::UnregisterQVTypes();
    }

    std::unique_ptr<Qvd_ns::TQVProjectManager> Manager =
        std::make_unique<Qvd_ns::TQVProjectManager>(false);

    /// The mode's base configuration, opened as a sub-project of the manager.
    Qvd_ns::IQVProject* OpenBase(std::int32_t mode)
    {
        // An empty span means that there is no base for the mode. EXPECT only records this, since
        // a function that returns a pointer cannot use ASSERT, so callers test the result for
        // null.
        const std::span<const std::byte> bytes = Source.Find(mode);
        EXPECT_FALSE(bytes.empty());
        Platform::TMemoryStream stream;
        (void)stream.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        // Writing leaves the position at the end of the data, so without this step the read would
        // find nothing.
        stream.SetPosition(0);
        // The stream is local and gone after the return. The project belongs to the manager, and
        // the tests give it back with DiscardOpenSubProject.
        return Manager->OpenSubProjectFromStream(&stream, {});
    }

    const Qvd_ns::TResourceBaseConfigSource Source;

    /// The pots of the output function's conditions, in order.
    static std::vector<std::uint32_t> PotsOf(Qvd_ns::IOutputFct* function)
    {
        // A null function gives an empty list. A condition of another type, or one without a pot,
        // adds 0, so each position in the list still matches its condition's index.
        std::vector<std::uint32_t> pots;
        Bo_ns::IBOBaseVector* conditions = function ? function->GetConditions() : nullptr;
        for (std::uint32_t index = 0; conditions && index < conditions->Size(); ++index) {
            auto* condition = dynamic_cast<Qvd_ns::TOFCondition*>(conditions->GetByIndex(index));
            Qvd_ns::TPotID* pot =
                condition ? condition->GetPropValue<Qvd_ns::TPotID>(Qvd_ns::TOFCondition::Pot1Name)
                          : nullptr;
            pots.push_back(pot ? pot->GetValue() : 0);
        }
        return pots;
    }

    // Gives all conditions of the function the same pot. Unlike PotsOf it needs a function that is
    // not null. A failed ASSERT leaves only this helper and the calling test runs on, though it is
    // marked as failed.
    static void SetPots(Qvd_ns::IOutputFct* function, std::uint32_t value)
    {
        Bo_ns::IBOBaseVector* conditions = function->GetConditions();
        for (std::uint32_t index = 0; index < conditions->Size(); ++index) {
            auto* condition = dynamic_cast<Qvd_ns::TOFCondition*>(conditions->GetByIndex(index));
            ASSERT_NE(condition, nullptr);
            ASSERT_TRUE(condition->GetPropValue<Qvd_ns::TPotID>(Qvd_ns::TOFCondition::Pot1Name)
                            ->SetValue(value));
        }
    }

    /// The plug-in ids of every layer of every fader, in order.
    static std::vector<std::vector<std::uint32_t>> PluginsOf(Qvd_ns::IAudio* audio)
    {
        // The result is flat, with one entry for each layer: two faders with three layers each
        // give six entries, and the first belongs to the first fader's first layer. A layer
        // without plug-ins adds an empty list, so the size is the number of layers.
        std::vector<std::vector<std::uint32_t>> all;
        Bo_ns::TBOBaseVector* faders = audio->GetFaders()->AsVector();
        for (std::uint32_t f = 0; f < faders->Size(); ++f) {
            auto* fader = dynamic_cast<Qvd_ns::IFader*>(faders->GetByIndex(f));
            Bo_ns::TBOBaseVector* layers = fader ? fader->GetLayers()->AsVector() : nullptr;
            for (std::uint32_t l = 0; layers && l < layers->Size(); ++l) {
                auto* layer = dynamic_cast<Qvd_ns::TLayer*>(layers->GetByIndex(l));
                std::vector<std::uint32_t> ids;
                for (const auto& id : layer->GetDSPPluginIDs())
                    ids.push_back(id.GetValue());
                all.push_back(ids);
            }
        }
        return all;
    }

    // Empties the lists but keeps the layers, so PluginsOf has the same number of entries before
    // and after. The casts are used without a test, so each fader and layer must be of the
    // expected type.
    static void ClearPlugins(Qvd_ns::IAudio* audio)
    {
        Bo_ns::TBOBaseVector* faders = audio->GetFaders()->AsVector();
        for (std::uint32_t f = 0; f < faders->Size(); ++f) {
            Bo_ns::TBOBaseVector* layers =
                dynamic_cast<Qvd_ns::IFader*>(faders->GetByIndex(f))->GetLayers()->AsVector();
            for (std::uint32_t l = 0; l < layers->Size(); ++l)
                dynamic_cast<Qvd_ns::TLayer*>(layers->GetByIndex(l))->GetDSPPluginIDs().Clear();
        }
    }

    static std::vector<Platform::UString> LabelsOf(Bo_ns::TBOBaseVector& vector)
    {
        std::vector<Platform::UString> labels;
        for (std::uint32_t index = 0; index < vector.Size(); ++index) {
            auto* object = dynamic_cast<Qvd_ns::TQVObject*>(vector.GetByIndex(index));
            // The placeholder keeps the number of entries equal to the vector's size, so a
            // comparison also notices an object of the wrong type.
            labels.push_back(object ? object->GetLabel() : Platform::UString(u"(none)"));
        }
        return labels;
    }

    // Follows the path from the view over its first control to the key, and gives null as soon as
    // one step is missing. Callers assert the result before they use it.
    static Qvd_ns::TKey* View32Key(Qvd_ns::IBaseDevice* device)
    {
        auto* view = dynamic_cast<Qvd_ns::ITFTView*>(device->GetTFTView(32));
        auto* button =
            view ? dynamic_cast<Qvd_ns::ITFTControl*>(view->GetControls().GetByIndex(0)) : nullptr;
        return button ? dynamic_cast<Qvd_ns::TKey*>(button->GetKey()) : nullptr;
    }
};

// Opens each base directly, without adding a device, and checks that it agrees with itself: the
// mode, the version and the wizard's own validation.
TEST_F(BaseConfigTest, EachModelsBaseOpensAsAValidWizardDeviceOfItsModeAndVersion)
{
    struct TCase
    {
        std::int32_t Mode;
        std::uint32_t Version;
    };
    // Mode 5 shares the PV configuration.
    EXPECT_EQ(Source.Find(5).data(), Source.Find(4).data());
    for (const TCase& c : {TCase{4, 14021}, TCase{6, 11}, TCase{7, 19}}) {
        // Adds the mode to each failure message, as the same lines run three times.
        SCOPED_TRACE(c.Mode);
        Qvd_ns::IQVProject* base = OpenBase(c.Mode);
        ASSERT_NE(base, nullptr);
        // The read keeps every unit: none is dropped as unmounted or of no mixer.
        EXPECT_EQ(base->GetAfterLoadMessage(), u"");
        auto* device = dynamic_cast<Qvd_ns::TBaseDevice*>(base->GetDevice(64));
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(Qvd_ns::WizModeOf(device), c.Mode);
        EXPECT_EQ(device->GetWizardsConfigVersion(), c.Version);
        // The Vazeravire base's first fader's first layer carries the plug-ins every fader
        // takes over.
        if (c.Mode == Qvd_ns::VazeravireMode) {
            // The first entry belongs to the first fader's first layer, and the exact order of the
            // ids counts as well.
            const std::vector<std::vector<std::uint32_t>> plugins = PluginsOf(device->GetAudio());
            ASSERT_FALSE(plugins.empty());
            EXPECT_EQ(plugins.front(), (std::vector<std::uint32_t>{3, 5}));
        }
        Qvd_ns::TWizardData* data = device->MakeWizardData();
        Qvd_ns::TWizardsConfigHelper* helper = device->GetWizardsConfigHelper();
        // The search comes first because the mode read from the wizard data and the validation
        // below are checked on its result.
        ASSERT_TRUE(helper->InitWizardGlobalConfig(c.Version));
        EXPECT_EQ(data->GetWizMode(), c.Mode);
        EXPECT_TRUE(helper->ValidateWizardConfig(*data, c.Version));
        // Nothing of a newer base is left to take over.
        EXPECT_TRUE(helper->CheckWizardMode(c.Version, static_cast<std::uint8_t>(c.Mode)));
        EXPECT_EQ(device->GetWizardsConfigVersion(), c.Version);
        // Closed within the loop, so the next base opens without this one still beside it.
        Manager->DiscardOpenSubProject(base);
    }
    // A mode without a base answers with an empty span, the case OpenBase reports as a failure.
    EXPECT_TRUE(Source.Find(3).empty());
}

// Works in three parts: record what a new device has from the base, spoil or delete some of it,
// then run the update and compare with the record. The recorded values are the yardstick, so
// changed ids in a base need no change here, except for the few literals.
TEST_F(BaseConfigTest, AnOlderVazeravireDeviceTakesBothStepsFromOurBase)
{
    auto* device = dynamic_cast<Qvd_ns::TBaseDevice*>(Manager->AddDevice(13));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetWizardsConfigVersion(), 19u);
    Qvd_ns::IAudio* audio = device->GetAudio();
    ASSERT_NE(audio, nullptr);
    // Our base: each function's conditions carry a pot of their own, view 32's key is
    // "UserDefined".
    std::map<std::uint32_t, std::uint32_t> basePots;
    std::map<std::uint32_t, Platform::UString> baseLabels;
    std::map<std::uint32_t, std::uint32_t> baseConditions;
    // Each of the four functions must have one pot, not zero, shared by all its conditions. That
    // lets a single number stand for the function in the comparisons further down.
    for (const std::uint32_t id : {4u, 5u, 8u, 9u}) {
        ASSERT_NE(audio->GetOutputFct(id), nullptr) << id;
        const std::vector<std::uint32_t> pots = PotsOf(audio->GetOutputFct(id));
        ASSERT_FALSE(pots.empty()) << id;
        EXPECT_NE(pots.front(), 0u) << id;
        for (const std::uint32_t pot : pots)
            EXPECT_EQ(pot, pots.front()) << id;
        basePots[id] = pots.front();
        baseLabels[id] = dynamic_cast<Qvd_ns::TQVObject*>(audio->GetOutputFct(id))->GetLabel();
        baseConditions[id] = audio->GetOutputFct(id)->GetConditions()->Size();
    }
    // A set drops duplicates, so size 4 proves that the four pots differ. Only then does a wrong
    // pot after the update show up as wrong.
    EXPECT_EQ(std::set<std::uint32_t>({basePots[4], basePots[5], basePots[8], basePots[9]}).size(),
              4u);
    ASSERT_NE(View32Key(device), nullptr);
    EXPECT_EQ(View32Key(device)->GetFunctionID(), 0x0401);
    // The count is taken before the plug-ins are cleared and later gives the length of the
    // expected list.
    const std::size_t layers = PluginsOf(audio).size();
    ASSERT_GT(layers, 0u);
    // A new device carries the base's plug-ins on its first fader's first layer.
    EXPECT_EQ(PluginsOf(audio).front(), (std::vector<std::uint32_t>{3, 5}));
    // Without function 4's pots, the key's function and every plug-in.
    SetPots(audio->GetOutputFct(4), basePots[9]);
    ASSERT_TRUE(View32Key(device)->SetFunctionID(0x0501));
    ClearPlugins(audio);
    // As a device of an older program: without two of the functions and the meter release.
    Bo_ns::TBOBaseVector* functions = audio->GetOutputFcts()->AsVector();
    // Deletes 5 and 9, while 4 has wrong pots and 8 stays as it was. The update thus meets a
    // missing, a spoiled and an untouched function in one run.
    for (const std::uint32_t id : {5u, 9u})
        functions->DeleteElem(dynamic_cast<Bo_ns::IBlockObject*>(audio->GetOutputFct(id)));
    (void)device->SetPropValue(u"InputMeterTimeRelease", std::uint8_t{0});
    // View 32 carries a button with its key; moved, it comes back to the base's place.
    auto* view = dynamic_cast<Qvd_ns::ITFTView*>(device->GetTFTView(32));
    ASSERT_NE(view, nullptr);
    auto* button = dynamic_cast<Qvd_ns::ITFTControl*>(view->GetControls().GetByIndex(0));
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->GetKey(), nullptr);
    // The place is copied as a value before the move, so it can be compared after the update.
    const Qvd_ns::TTFTRect place = button->GetRect(2);
    ASSERT_TRUE(button->SetRect(Qvd_ns::TTFTRect{20, 0, 30, 5}));
    // Unit 7's general-purpose outputs as the base has them; the older device lacks the last
    // and names the first otherwise.
    Qvd_ns::IIOUnit* gpoUnit = device->GetIOUnit(7);
    ASSERT_NE(gpoUnit, nullptr);
    Bo_ns::TBOBaseVector* gpos = gpoUnit->GetGPOs()->AsVector();
    const std::vector<Platform::UString> baseGPOs = LabelsOf(*gpos);
    // Two outputs are the least that work here: one is deleted, and another must remain to be
    // renamed.
    ASSERT_GE(baseGPOs.size(), 2u);
    gpos->DeleteElem(gpos->GetByIndex(gpos->Size() - 1));
    ASSERT_TRUE(dynamic_cast<Qvd_ns::TQVObject*>(gpos->GetByIndex(0))->SetLabel(u"Older"));
    // Set last, after the damage is done. The number is what marks the device as older than the
    // base, whose version is 19.
    device->SetWizardsConfigVersion(16);

    (void)device->MakeWizardData();
    // One call has to undo all the changes above and raise the version from 16 to 19.
    EXPECT_TRUE(device->GetWizardsConfigHelper()->CheckWizardMode(16, Qvd_ns::VazeravireMode));
    EXPECT_EQ(device->GetWizardsConfigVersion(), 19u);
    // Was set to 0 above, so 20 can only come from the update.
    EXPECT_EQ(device->GetPropValue<std::uint8_t>(u"InputMeterTimeRelease", false), 20);
    for (const std::uint32_t id : {4u, 5u, 8u, 9u})
        EXPECT_NE(audio->GetOutputFct(id), nullptr) << id;
    // View, control and key are looked up again, because the update may have replaced the objects
    // behind the earlier pointers.
    view = dynamic_cast<Qvd_ns::ITFTView*>(device->GetTFTView(32));
    ASSERT_NE(view, nullptr);
    button = dynamic_cast<Qvd_ns::ITFTControl*>(view->GetControls().GetByIndex(0));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetRect(2), place);
    ASSERT_NE(View32Key(device), nullptr);
    EXPECT_EQ(View32Key(device)->GetFunctionID(), 0x0401);
    // Covers all three cases: function 4 has its own pot back, 8 has kept its pot, and 5 and 9
    // were made anew with the recorded ones.
    for (const std::uint32_t id : {4u, 5u, 8u, 9u})
        for (const std::uint32_t pot : PotsOf(audio->GetOutputFct(id)))
            EXPECT_EQ(pot, basePots[id]) << id;
    // The functions the device lacked come with the base's labels and conditions, but
    // without the base's sources.
    for (const std::uint32_t id : {5u, 9u}) {
        auto* made = dynamic_cast<Qvd_ns::TQVObject*>(audio->GetOutputFct(id));
        ASSERT_NE(made, nullptr) << id;
        EXPECT_EQ(made->GetLabel(), baseLabels[id]) << id;
        Bo_ns::IBOBaseVector* conditions = audio->GetOutputFct(id)->GetConditions();
        // ASSERT, because the loop below would pass without checking anything if the conditions
        // were missing.
        ASSERT_EQ(conditions->Size(), baseConditions[id]) << id;
        for (std::uint32_t index = 0; index < conditions->Size(); ++index) {
            auto* condition = dynamic_cast<Qvd_ns::TOFCondition*>(conditions->GetByIndex(index));
            ASSERT_NE(condition, nullptr) << id;
            // An id of 0 in both sources shows that the copied conditions do not point to audio
            // sources of the base.
            for (const char16_t* name :
                 {Qvd_ns::TOFCondition::Source1Name, Qvd_ns::TOFCondition::Source2Name})
                EXPECT_EQ(condition->GetPropValue<Qvd_ns::TAudioID>(name)->GetValue(), 0u) << id;
        }
    }
    // One comparison of the whole list proves that the deleted last output is back, the first has
    // its old label and no output was added twice.
    EXPECT_EQ(LabelsOf(*device->GetIOUnit(7)->GetGPOs()->AsVector()), baseGPOs);
    // Every layer of every fader carries the base's first layer's plug-ins.
    EXPECT_EQ(PluginsOf(audio),
              std::vector<std::vector<std::uint32_t>>(layers, std::vector<std::uint32_t>{3, 5}));
    // The base opened for the update must be closed again when the update is over.
    EXPECT_EQ(Manager->GetTempProject(), nullptr);
}

// Looks up in the opened base the objects that the wizard data hands out, then checks that a new
// device gets the same talkback values.
TEST_F(BaseConfigTest, ThePVBaseCarriesTheObjectsTheWizardReaches)
{
    Qvd_ns::IQVProject* base = OpenBase(4);
    ASSERT_NE(base, nullptr);
    auto* device = dynamic_cast<Qvd_ns::TBaseDevice*>(base->GetDevice(64));
    ASSERT_NE(device, nullptr);
    Qvd_ns::TWizardData* data = device->MakeWizardData();
    // The getters below depend on this search, so it is asserted and not just expected.
    ASSERT_TRUE(device->GetWizardsConfigHelper()->InitWizardGlobalConfig(14021));
    ASSERT_NE(data->GetDSPUnit(), nullptr);
    EXPECT_EQ(data->GetDSPUnit()->AsIOUnitObject()->GetID(), 14u);
    // The main view with its state control and meter.
    Qvd_ns::ITFTView* main = data->GetMainTFTView();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->AsQVO()->AsBO()->GetID(), 1u);
    ASSERT_NE(data->GetMainViewFirstControl(), nullptr);
    ASSERT_NE(data->GetMainViewPPMControl(), nullptr);
    // Both exist by now; that they differ shows that one control was not returned for both roles.
    EXPECT_NE(data->GetMainViewPPMControl(), data->GetMainViewFirstControl());
    // The TX view's on-air and off-air elements.
    const auto labelOf = [](Bo_ns::IBlockObject* element) {
        auto* object = dynamic_cast<Qvd_ns::TQVObject*>(element);
        return object ? object->GetLabel() : Platform::UString(u"(none)");
    };
    EXPECT_EQ(labelOf(data->GetOnAirElement()), u"ON AIR");
    EXPECT_EQ(labelOf(data->GetOffAirElement()), u"OFF AIR");
    // The on-air switch's outputs and the cue-split pot.
    Qvd_ns::IAudio* audio = device->GetAudio();
    ASSERT_NE(audio->GetOutputFct(1), nullptr);
    ASSERT_NE(audio->GetOutputFct(2), nullptr);
    // The key terms name them below the device.
    const auto pathOf = [device](Qvd_ns::IOutputFct* function) {
        auto* object = dynamic_cast<Bo_ns::IBlockObject*>(function);
        Platform::UString path = object ? object->GetFullUniqueName() : Platform::UString();
        const Platform::UString prefix = device->GetFullUniqueName();
        // The dot belongs to the comparison, so only a whole name is cut off. With the prefix
        // "A.B" the path "A.B.C" becomes "C", while "A.BX.C" stays as it is.
        if (!prefix.empty() && path.compare(0, prefix.size() + 1, prefix + u".") == 0)
            path.erase(0, prefix.size() + 1);
        return path;
    };
    const auto termOf = [](const char16_t* keyword) {
        Bo_ns::TObjectsList terms;
        (void)Hwinfo_ns::GlobalHWInfoDB()->GetKeyTerms(keyword, terms, nullptr);
        // Takes the caption of the first term; a keyword without terms gives an empty text.
        return terms.Count() > 0 ? terms[0].GetCaption() : Platform::UString();
    };
    EXPECT_EQ(termOf(u"WIZARD_ONAIRSWITCH_OF_SOURCE_LEFT"), pathOf(audio->GetOutputFct(1)));
    EXPECT_EQ(termOf(u"WIZARD_ONAIRSWITCH_OF_SOURCE_RIGHT"), pathOf(audio->GetOutputFct(2)));
    ASSERT_NE(data->GetCueSplitPot(), nullptr);
    EXPECT_TRUE(data->SetPropValue(u"CUESPLIT_POT_VALUE", 7) > 0);
    // Reads back the 7 just written, so the property must reach a pot that really stores the
    // value.
    EXPECT_EQ(data->GetPropValue<std::int32_t>(u"CUESPLIT_POT_VALUE", false), 7);
    // Keys 1 and 2 of the first fader module switch the programme bus.
    const auto programBus =
        static_cast<std::uint16_t>(device->GetConst(u"KeyFunction.OOProgramBus", device, 0xFFFF));
    // 0xFFFF was passed to GetConst as the fallback. Ruling it out makes sure the keys are
    // compared with a real constant.
    EXPECT_NE(programBus, 0xFFFF);
    Qvd_ns::IIOUnit* module = device->GetIOUnit(6);
    // A missing unit leads to a null carrier, so the single ASSERT below covers both steps.
    Qvd_ns::IKeyCarrier* keys = module ? module->AsKeyCarrier() : nullptr;
    ASSERT_NE(keys, nullptr);
    for (const std::uint32_t number : {1u, 2u}) {
        auto* key = dynamic_cast<Qvd_ns::TKey*>(keys->GetKeyByNumber(number));
        ASSERT_NE(key, nullptr) << number;
        EXPECT_EQ(key->GetFunctionID(), programBus) << number;
    }
    // Mixer 0 talks back from two sources of its own.
    Bo_ns::IQXMPropertyManager* mixer = device->GetVirtualMixer(0)->AsQVO()->AsPropertyManager();
    auto* talk1 = mixer->GetPropValue<Qvd_ns::TAudioID>(u"TalkSource1");
    auto* talk2 = mixer->GetPropValue<Qvd_ns::TAudioID>(u"TalkSource2");
    ASSERT_TRUE(talk1 && talk2);
    EXPECT_NE(talk1->GetValue(), 0u);
    EXPECT_NE(talk2->GetValue(), 0u);
    EXPECT_NE(talk1->GetValue(), talk2->GetValue());
    EXPECT_EQ(mixer->GetPropValue<std::uint8_t>(u"TalkAttenuation", false), 6);
    // The ids are copied as numbers because talk1 and talk2 point into the base, which is
    // discarded next.
    const std::uint32_t baseTalk1 = talk1->GetValue();
    const std::uint32_t baseTalk2 = talk2->GetValue();
    Manager->DiscardOpenSubProject(base);

    // A new PV device takes the talkback of the base.
    auto* made = dynamic_cast<Qvd_ns::TBaseDevice*>(Manager->AddDevice(8));
    ASSERT_NE(made, nullptr);
    // The pointers are assigned anew for the added device; those of the discarded base must not be
    // used any more.
    mixer = made->GetVirtualMixer(0)->AsQVO()->AsPropertyManager();
    EXPECT_EQ(mixer->GetPropValue<std::uint8_t>(u"TalkAttenuation", false), 6);
    talk1 = mixer->GetPropValue<Qvd_ns::TAudioID>(u"TalkSource1");
    talk2 = mixer->GetPropValue<Qvd_ns::TAudioID>(u"TalkSource2");
    ASSERT_TRUE(talk1 && talk2);
    EXPECT_EQ(talk1->GetValue(), baseTalk1);
    EXPECT_EQ(talk2->GetValue(), baseTalk2);
}

// The version is only one below the current one, 14020 against 14021, so this runs just the last
// step of the update: moved controls go back to their places.
TEST_F(BaseConfigTest, AnOlderPVDeviceTakesItsControlPlacesFromOurBase)
{
    auto* device = dynamic_cast<Qvd_ns::TBaseDevice*>(Manager->AddDevice(8));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetWizardsConfigVersion(), 14021u);
    // The meter of the main view and the off-air element of the TX view, moved.
    struct TMoved
    {
        // View and control are remembered by id and index, not by pointer, so that they can be
        // looked up afresh after the update.
        std::uint32_t View;
        std::uint32_t Index;
        Qvd_ns::TTFTRect Place;
    };
    std::vector<TMoved> moved;
    for (const std::uint32_t view : {1u, 2u}) {
        auto* tft = dynamic_cast<Qvd_ns::ITFTView*>(device->GetTFTView(view));
        ASSERT_NE(tft, nullptr) << view;
        auto* control = dynamic_cast<Qvd_ns::ITFTControl*>(tft->GetControls().GetByIndex(1));
        ASSERT_NE(control, nullptr) << view;
        moved.push_back({view, 1, control->GetRect(2)});
        ASSERT_TRUE(control->SetRect(Qvd_ns::TTFTRect{0, 20, 10, 30}));
        // Makes sure the new place differs from the old one. If a control already stood there, the
        // comparison at the end would pass without any repair.
        ASSERT_NE(control->GetRect(2), moved.back().Place);
    }
    device->SetWizardsConfigVersion(14020);

    (void)device->MakeWizardData();
    EXPECT_TRUE(device->GetWizardsConfigHelper()->CheckWizardMode(14020, 4));
    EXPECT_EQ(device->GetWizardsConfigVersion(), 14021u);
    for (const TMoved& m : moved) {
        auto* tft = dynamic_cast<Qvd_ns::ITFTView*>(device->GetTFTView(m.View));
        ASSERT_NE(tft, nullptr) << m.View;
        auto* control = dynamic_cast<Qvd_ns::ITFTControl*>(tft->GetControls().GetByIndex(m.Index));
        ASSERT_NE(control, nullptr) << m.View;
        // The saved place came from the new device before the move, so equality means the control
        // went back exactly.
        EXPECT_EQ(control->GetRect(2), m.Place) << m.View;
    }
    EXPECT_EQ(Manager->GetTempProject(), nullptr);
}

// Where the assigned item-id references of a tree lead: the number of them whose provider's
// owner lies in each tree, by the tree's root; those that find no provider under null.
class TReferenceRoots : public Bo_ns::TBlockFilterDataValidator
{
public:
    // The whole walk happens in this constructor, so Roots is complete once the object exists and
    // a temporary is enough to get the map. The overrides below already take part, as this is the
    // constructor of the class that defines them.
    explicit TReferenceRoots(Bo_ns::IBlockObject& top)
        : TBlockFilterDataValidator(Bo_ns::ioWrite)
    {
        (void)Write(u"Project", &top);
    }

    using TBlockFilterDataValidator::DoIO;
    // Sees the values that lie directly in the tree. The cast gives null for those that are not
    // item ids, and Note skips them.
    Bo_ns::TFilterResult
    DoIO(const char16_t* /*name*/, Bo_ns::IBlockValue& value, const void* /*key*/) override
    {
        Note(dynamic_cast<Bo_ns::TItemID*>(&value));
        return GetResult();
    }

    std::map<const Bo_ns::IBlockObject*, std::size_t> Roots;

protected:
    // Sees the objects that a property only refers to, so ids reached in this way are counted too.
    Bo_ns::TFilterResult DoIOReferencedValue(Bo_ns::IQXMProperty& /*property*/,
                                             Bo_ns::IQXMClass& object) override
    {
        Note(dynamic_cast<Bo_ns::TItemID*>(&object));
        return GetResult();
    }

private:
    // Counts one reference under the root of the tree where its provider's owner lies. Three
    // references into the project and one without a provider give the project 3 and null 1.
    void Note(Bo_ns::TItemID* reference)
    {
        // The order matters: null is tested first, and an unassigned id is left out before it gets
        // into FSeen. insert() reports false for a reference met before, so one reached on two
        // ways counts once.
        if (!reference || !reference->IsAssigned() || !FSeen.insert(reference).second)
            return;
        const Bo_ns::IItemIDProvider* provider = reference->GetProvider(nullptr);
        const Bo_ns::IBlockObject* root = provider ? provider->GetOwner() : nullptr;
        // Climbs to the object without a parent. Without a provider or an owner root is already
        // null and the loop does not start.
        while (root && root->GetParent())
            root = root->GetParent();
        ++Roots[root];
    }

    // Holds bare pointers, used only to recognise a reference during the walk and never followed
    // afterwards.
    std::set<const Bo_ns::TItemID*> FSeen;
};

// A base and a device made from it hold objects with the same ids, so a lookup that strayed into
// the other tree would still find something. Counting by root reveals that, where a test for
// missing providers alone would not.
TEST_F(BaseConfigTest, ABaseOpenedAsASubProjectIsValidAndItsReferencesStayInside)
{
    // A device made from the PV base: the active project has the base's mixers, channels and
    // their ids.
    ASSERT_NE(Manager->AddDevice(8), nullptr);
    Qvd_ns::IQVProject& active = *Manager->GetActiveProject();
    Bo_ns::IBlockObject* activeRoot = active.AsQVO()->AsBO();
    const std::map<const Bo_ns::IBlockObject*, std::size_t> activeRoots =
        TReferenceRoots(*activeRoot).Roots;
    // At least one reference must lead to the root, otherwise the zero counts would prove nothing.
    ASSERT_GT(activeRoots.count(activeRoot), 0u);
    EXPECT_EQ(activeRoots.count(nullptr), 0u);
    EXPECT_TRUE(active.AsQVO()->ValidData());
    // Taken after the device exists and before a base is opened, so it is the number to which each
    // pass of the loop must return.
    const std::uint32_t objects = Bo_ns::IBlockObject::GetInstancesCount();
    for (const std::int32_t mode : {4, 6, 7}) {
        SCOPED_TRACE(mode);
        Qvd_ns::IQVProject* base = OpenBase(mode);
        ASSERT_NE(base, nullptr);
        Bo_ns::IBlockObject* baseRoot = base->AsQVO()->AsBO();
        EXPECT_TRUE(base->AsQVO()->ValidData());
        const std::map<const Bo_ns::IBlockObject*, std::size_t> baseRoots =
            TReferenceRoots(*baseRoot).Roots;
        EXPECT_GT(baseRoots.count(baseRoot), 0u);
        // The decisive check: no reference of the base resolves to an object of the active
        // project.
        EXPECT_EQ(baseRoots.count(activeRoot), 0u);
        EXPECT_EQ(baseRoots.count(nullptr), 0u);
        Manager->DiscardOpenSubProject(base);
        // An equal count shows that discarding the base freed all its block objects.
        EXPECT_EQ(Bo_ns::IBlockObject::GetInstancesCount(), objects);
        // Compares the full map, root addresses and numbers, so a reference of the active project
        // that was drawn into the base or lost its provider would show.
        EXPECT_EQ(TReferenceRoots(*activeRoot).Roots, activeRoots);
        EXPECT_TRUE(active.AsQVO()->ValidData());
    }
}

}  // namespace
