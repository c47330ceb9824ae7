/*
 * These tests drive the panel units of a device and the virtual mixer that groups them, looking
 * mainly at which controls a fader module owns and which it borrows from a default unit shared
 * with other modules. A request on a module is answered from its own controls first, then from the
 * default unit that the mixer makes on first demand. Making a control independent puts one on the
 * module, and removing it uncovers the shared one again. Later tests cover texts, list-based
 * relatives, audio demand, unique labels, the encoder bus and the mixer's faders. A module needs a
 * mixer before the shared route works, so most tests build units through helpers that set one.
 */
#include "UnitControlsFixture.h"

#include <QXMQVData/Mixers/Fader.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using namespace UnitControls;

// The relatives, texts, label rules and mixer properties of a unit work on the same units.
using IOUnitRelationsTest = IOUnitControlsTest;

// A unit's role comes from two inputs: its id decides whether it is a default unit, and its part
// type together with PFader decides its kind. The kind in turn decides whether it has a default
// unit to share.
TEST_F(IOUnitControlsTest, RolesFollowTheUnitIdAndTheFaderMode)
{
    // The pairs sit on the borders of the default-unit id range: 0xFEFF is just below it, 0xFF00
    // and 0xFFFF are its ends.
    for (const auto& [id, isDefault] : {std::pair{0xFEFFu, false}, std::pair{0xFF00u, true},
                                        std::pair{0xFF80u, true}, std::pair{0xFFFFu, true}}) {
        EXPECT_EQ(NewUnit(ControlsPlainType, id).IsDefaultUnit(), isDefault) << std::hex << id;
    }
    // 0x10000 has zero low 16 bits and lies just above the range, so the upper border is tested on
    // the full 32-bit id.
    EXPECT_FALSE(NewUnit(ControlsPlainType, 0x10000).IsDefaultUnit());

    // PFader can change the kind only between panel and fader class. Both part types switch to the
    // fader class with ControlsMaster, while ControlsNoOwnFader still leaves a panel.
    const struct
    {
        std::uint32_t Type;
        std::uint8_t PFader;
        std::int32_t Kind;
    } rows[] = {
        {ControlsFaderType, ControlsStrip, IIOUnit::PanelClass},
        {ControlsFaderType, ControlsNoOwnFader, IIOUnit::PanelClass},
        {ControlsFaderType, ControlsMaster, IIOUnit::FaderClass},
        {ControlsClassTwoType, ControlsStrip, IIOUnit::PanelClass},
        {ControlsClassTwoType, ControlsMaster, IIOUnit::FaderClass},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.Type << " PFader " << int{row.PFader});
        TIOUnit& unit = MixerUnit(row.Type, row.PFader);
        EXPECT_EQ(unit.GetUnitKind(), row.Kind);
        // Having a default unit follows from the kind alone: panel class has one, fader class does
        // not.
        EXPECT_EQ(unit.HasDefaultUnit(), row.Kind == IIOUnit::PanelClass);
    }
    TIOUnit& plain = NewUnit(ControlsPlainType);
    (void)plain.SetPropValue(u"PFader", ControlsMaster);
    EXPECT_EQ(plain.GetUnitKind(), 0) << "a part of another class keeps its class";
    EXPECT_FALSE(plain.HasDefaultUnit());
    // A default unit is of a fader type too, yet it must report no default of its own, or lookups
    // that fall back to the default unit would have no end point.
    EXPECT_FALSE(DefaultOf(FaderModule()).HasDefaultUnit());
}

// GetDefaultUnit makes the unit on the first request and finds it again afterwards. The match is
// on part type and mixer together, and ids are handed out downwards from ControlsDefaultID.
TEST_F(IOUnitControlsTest, AFaderModuleSharesTheDefaultUnitOfItsTypeAndMixer)
{
    TIOUnit& first = NewUnit(ControlsFaderType);
    (void)first.SetMixerID(ControlsMixer);
    // Putting the module into a mixer must not create the default unit yet; only the request below
    // does.
    ASSERT_EQ(Device->GetIOUnit(ControlsDefaultID), nullptr);
    // Clearing the log here lets the later line counts stand for creations made from this point
    // on.
    Log.Clear();
    TIOUnit* shared = first.GetDefaultUnit();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->GetID(), ControlsDefaultID);
    EXPECT_TRUE(shared->IsDefaultUnit());
    EXPECT_EQ(shared->GetTypeID(), ControlsFaderType);
    EXPECT_EQ(shared->GetMixerID(), ControlsMixer);
    // Both sides record the id: the default unit names itself in DefaultUnitId, and the module
    // that asked names the shared unit.
    EXPECT_EQ(shared->GetPropValue<std::uint32_t>(u"DefaultUnitId", false), ControlsDefaultID);
    EXPECT_EQ(first.GetPropValue<std::uint32_t>(u"DefaultUnitId", false), ControlsDefaultID);
    EXPECT_EQ(Log.LinesWith(u"TVirtualMixer::GetDefaultUnit Default Unit ffff created for type 21")
                  .size(),
              1u);
    EXPECT_EQ(shared->GetDefaultUnit(), shared) << "a default unit is its own";

    const std::uint32_t units = Device->GetIOUnits().Size();
    EXPECT_EQ(first.GetDefaultUnit(), shared);
    EXPECT_EQ(FaderModule().GetDefaultUnit(), shared);
    // FaderModule() adds one unit and its request adds none. Had a second default unit been made,
    // the count would be units + 2.
    EXPECT_EQ(Device->GetIOUnits().Size(), units + 1) << "only the second module was added";
    EXPECT_EQ(Log.LinesWith(u"Default Unit").size(), 1u);

    // Another type, or the same type in another mixer, has a default unit of its own at the
    // highest free id.
    TIOUnit* other = FaderModule(ControlsOneStripType).GetDefaultUnit();
    ASSERT_NE(other, nullptr);
    // The highest id is taken by the first default unit, so the next one gets 0xFFFE.
    EXPECT_EQ(other->GetID(), ControlsDefaultID - 1);
    ASSERT_NE(Device->AddVirtualMixer(), nullptr);
    TIOUnit* second = MixerUnit(ControlsFaderType, ControlsStrip, 1).GetDefaultUnit();
    ASSERT_NE(second, nullptr);
    // Ids are unique across the whole device, not per mixer: with 0xFFFF and 0xFFFE in use, the
    // second mixer's default unit gets 0xFFFD although it is the first one there.
    EXPECT_EQ(second->GetID(), ControlsDefaultID - 2);
    EXPECT_EQ(second->GetMixerID(), 1u);

    TIOUnit& outside = NewUnit(ControlsFaderType);
    EXPECT_EQ(outside.GetMixerID(), IIOUnit::NoMixer);
    // Two outcomes must be kept apart. A panel without a mixer gets null and stores no id, whereas
    // a master or a plain unit, which shares nothing, gets itself back. Callers therefore have to
    // check for null on modules that may be outside a mixer.
    EXPECT_EQ(outside.GetDefaultUnit(), nullptr);
    EXPECT_EQ(outside.GetPropValue<std::uint32_t>(u"DefaultUnitId", false), 0u);
    TIOUnit& master = MixerUnit(ControlsFaderType, ControlsMaster);
    EXPECT_EQ(master.GetDefaultUnit(), &master);
    TIOUnit& plain = NewUnit(ControlsPlainType);
    EXPECT_EQ(plain.GetDefaultUnit(), &plain);
}

// The mixer deletes a default unit only when no other module of its mixer shares it, with
// its undo step; with every default-unit id taken it makes none outside the range.
TEST_F(IOUnitControlsTest, TheMixerKeepsADefaultUnitThatIsSharedAndMakesNoneWithoutAFreeID)
{
    ASSERT_NE(Mixer, nullptr);
    TIOUnit& first = FaderModule();
    TIOUnit& second = FaderModule();
    TIOUnit& shared = DefaultOf(first);
    ASSERT_EQ(&DefaultOf(second), &shared);
    const std::uint32_t units = Device->GetIOUnits().Size();
    // DeleteDefaultUnit takes a module, not the default unit itself. With a second module sharing
    // the unit the call changes nothing, so the edit yields no undo label.
    EXPECT_TRUE(Edit([&] { Mixer->DeleteDefaultUnit(&first); }).empty());
    EXPECT_EQ(Device->GetIOUnit(ControlsDefaultID), &shared);

    TIOUnit& alone = FaderModule(ControlsOneStripType);
    ASSERT_EQ(DefaultOf(alone).GetID(), ControlsDefaultID - 1);
    const std::vector<std::string> labels = Edit([&] { Mixer->DeleteDefaultUnit(&alone); });
    EXPECT_TRUE(HasLabel(labels, "Delete DefaultUnit")) << labels.size();
    EXPECT_EQ(Device->GetIOUnit(ControlsDefaultID - 1), nullptr);
    // Since the count was taken, the one-strip module and its default unit were added and that
    // default unit was removed again, which leaves units + 1.
    EXPECT_EQ(Device->GetIOUnits().Size(), units + 1);

    // The loop fills the gaps from 0xFF01 up to the id below ControlsDefaultID, which the shared
    // unit still holds. It leaves out 0xFF00, so the mixer must report that no id is free without
    // handing that one out, although IsDefaultUnit accepts it.
    for (std::uint32_t id = 0xFF01; id < ControlsDefaultID; ++id)
        if (!Device->GetIOUnit(id))
            (void)NewUnit(ControlsPlainType, id);
    const std::uint32_t full = Device->GetIOUnits().Size();
    Log.Clear();
    EXPECT_EQ(Mixer->GetDefaultUnit(ControlsOneStripType), nullptr);
    // A failed request must leave no half-made unit in the device; the null result and the single
    // log line are its only traces.
    EXPECT_EQ(Device->GetIOUnits().Size(), full);
    EXPECT_EQ(Log.LinesWith(u"no free Default Unit id for type 23").size(), 1u);
}

// A default unit stores the controls of one strip and folds larger numbers onto them. With three
// keys per strip, key n is stored as (n - 1) % 3 + 1.
TEST_F(IOUnitControlsTest, ADefaultUnitServesEveryStripWithTheControlsOfOne)
{
    TIOUnit& shared = DefaultOf(FaderModule());
    TKey* keys[3] = {};
    for (std::uint32_t number = 1; number <= 3; ++number) {
        keys[number - 1] = shared.InsertUnitKey(number, false);
        ASSERT_NE(keys[number - 1], nullptr);
        EXPECT_EQ(keys[number - 1]->GetID(), number);
    }
    EXPECT_EQ(shared.GetKeyCount(), 3);
    // Key 4 folds to (4 - 1) % 3 + 1 = 1, key 8 to 2 and key 24 to 3, so the first key of the
    // second strip is the same object as the first key of the first.
    for (const auto& [number, index] : {std::pair{1u, 0}, std::pair{3u, 2}, std::pair{4u, 0},
                                        std::pair{7u, 0}, std::pair{8u, 1}, std::pair{24u, 2}}) {
        EXPECT_EQ(shared.GetKey(number), keys[index]) << number;
    }
    // Inserting finds the folded key before making a new one: 5 becomes (5 - 1) % 3 + 1 = 2, so
    // the existing key 2 comes back and the count stays at 3.
    EXPECT_EQ(shared.InsertUnitKey(5, false), keys[1]) << "strip 2's key 2 is the default's key 2";
    EXPECT_EQ(shared.GetKeyCount(), 3);
    // Key numbers start at 1; zero belongs to no strip and must not be folded onto one.
    EXPECT_EQ(shared.GetKey(0), nullptr);

    // Encoders are those of the device on the default unit's bus: 2 per strip.
    EXPECT_EQ(shared.GetFaderEncoder(1), nullptr) << "bus 0";
    ASSERT_GE(shared.SetPropValue(u"FEBInternal", static_cast<unsigned char>(10)), 0);
    // The device encoder is number % 2 plus the bus value 10, so 1 and 3 give encoder 11 while 2
    // and 16 give encoder 10. Odd numbers thus land on the higher one.
    for (const std::uint32_t number : {1u, 2u, 3u, 16u}) {
        IFaderEncoder* encoder = shared.GetFaderEncoder(number);
        ASSERT_NE(encoder, nullptr) << number;
        EXPECT_EQ(encoder, Device->GetFaderEncoder(static_cast<std::int32_t>(number % 2 + 10)))
            << number;
    }

    // A part without strips has no controls per strip: nothing is divided by zero.
    TIOUnit& stripless = DefaultOf(FaderModule(ControlsStriplessType));
    // The bus is set here as well, so the null encoder further down comes from the missing strips
    // and not from bus 0.
    ASSERT_GE(stripless.SetPropValue(u"FEBInternal", static_cast<unsigned char>(10)), 0);
    EXPECT_EQ(stripless.GetKey(1), nullptr);
    EXPECT_EQ(stripless.InsertUnitKey(1, false), nullptr);
    EXPECT_EQ(stripless.GetDisplay(1), nullptr);
    EXPECT_EQ(stripless.GetFaderEncoder(1), nullptr);
}

// A key inserted without force goes to the default unit, where the other strips and modules see it
// too. An independent key belongs to the module, keeps its unfolded number and hides the shared
// one for that number only.
TEST_F(IOUnitControlsTest, AFaderModuleUsesTheDefaultKeyUntilItHasItsOwn)
{
    TIOUnit& module = FaderModule();
    TIOUnit& shared = DefaultOf(module);
    TKey* made = nullptr;
    std::vector<std::string> labels = Edit([&] { made = module.InsertUnitKey(5, false); });
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(shared.HasKey(made));
    EXPECT_EQ(shared.GetKey(5), made);
    EXPECT_EQ(module.GetKeyCount(), 0);
    EXPECT_TRUE(HasLabel(labels, "Insert UnitKey"));
    EXPECT_EQ(module.GetKey(5), made);
    // Key 5 was stored as key 2 of the default unit, so asking for 2 and for 5 reaches the same
    // object.
    EXPECT_EQ(module.GetKey(2), made) << "the default unit has one key 2 for every strip";
    // The value marks the shared key, so that the independent key made next can be recognised as a
    // copy of it rather than a blank one.
    ASSERT_GE(made->SetPropValue(u"AuthGroups", 3u), 0);

    labels = Edit([&] { EXPECT_TRUE(module.InsertIndependentUnitKey(5)); });
    EXPECT_TRUE(HasLabel(labels, "Insert independent UnitKey"));
    TKey* own = module.GetKey(5);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, made);
    EXPECT_TRUE(module.HasKey(own));
    // On the module the key keeps the requested number 5, not the folded 2; otherwise it would
    // hide the key of another strip.
    EXPECT_EQ(own->GetID(), 5u);
    EXPECT_EQ(own->GetPropValue<std::uint32_t>(u"AuthGroups", false), 3u);
    EXPECT_EQ(module.GetKey(2), made) << "only key 5 became the module's own";
    EXPECT_FALSE(module.InsertIndependentUnitKey(5)) << "it has one already";
    EXPECT_FALSE(module.InsertIndependentUnitKey(0));
    EXPECT_EQ(module.GetKeyCount(), 1);

    labels = Edit([&] { EXPECT_TRUE(module.DeleteIndependentUnitKey(5)); });
    EXPECT_TRUE(HasLabel(labels, "Delete independent UnitKey"));
    // The shared key was never removed, so deleting the copy is enough for the lookup to fall back
    // to it.
    EXPECT_EQ(module.GetKey(5), made);
    EXPECT_EQ(module.GetKeyCount(), 0);
    EXPECT_FALSE(module.DeleteIndependentUnitKey(5));
    EXPECT_FALSE(shared.DeleteIndependentUnitKey(2)) << "a default unit's keys are no copies";

    // With true the key is made on the module itself, without an independent copy being asked for
    // first.
    TKey* forced = module.InsertUnitKey(6, true);
    ASSERT_NE(forced, nullptr);
    EXPECT_TRUE(module.HasKey(forced));
    EXPECT_EQ(forced->GetID(), 6u);
    EXPECT_EQ(module.GetKeyCount(), 1);
    EXPECT_EQ(module.InsertUnitKey(6, false), forced) << "its own key is found first";
    EXPECT_EQ(module.GetKey(6), forced);
    // 6 and 3 both fold to the default unit's key 3, so the two lookups must agree, even when
    // neither finds a key.
    EXPECT_EQ(shared.GetKey(6), shared.GetKey(3));
}

// Losing the mixer does not remove a module's own keys, but it closes the routes that find, list,
// make or delete them. Only the count and HasKey still see them.
TEST_F(IOUnitControlsTest, WithoutAMixerKeysAreNeitherFoundNorMade)
{
    TIOUnit& module = FaderModule();
    ASSERT_TRUE(module.InsertIndependentUnitKey(2));
    // The pointer has to be fetched before the mixer is reset, because GetKey returns null
    // afterwards.
    TKey* own = module.GetKey(2);
    ASSERT_NE(own, nullptr);
    module.ResetMixerID();
    ASSERT_EQ(module.GetMixerID(), IIOUnit::NoMixer);

    EXPECT_EQ(module.GetKeyCount(), 1);
    EXPECT_TRUE(module.HasKey(own));
    EXPECT_EQ(module.GetKey(2), nullptr);
    EXPECT_EQ(module.GetKeyByIndex(0), nullptr);
    // Nor through the carrier's view of the keys.
    EXPECT_EQ(module.GetKeyByNumber(2), nullptr);
    EXPECT_EQ(module.GetKeyAt(0), nullptr);
    EXPECT_EQ(module.InsertKey(3, true), nullptr);
    EXPECT_EQ(module.InsertUnitKey(3, false), nullptr);
    EXPECT_EQ(module.InsertUnitKey(3, true), nullptr);
    EXPECT_FALSE(module.InsertIndependentUnitKey(3));
    EXPECT_FALSE(module.DeleteIndependentUnitKey(2));
    EXPECT_FALSE(module.CanDeleteUnitKey(own));
    IKey* reference = own;
    EXPECT_EQ(module.DeleteUnitKey(reference), 0);
    // DeleteUnitKey takes the pointer by reference and clears it when it deletes. An unchanged
    // pointer is therefore the sign of a refusal.
    EXPECT_EQ(reference, own);
    std::vector<TKey*> listed;
    // Listing yields nothing although GetKeyCount is still 1, so the count must not be used to
    // predict how many keys a loop will get.
    EXPECT_EQ(module.ListKeys(listed), 0u);
    EXPECT_TRUE(listed.empty());
    EXPECT_EQ(module.GetKeyCount(), 1);

    EXPECT_TRUE(module.IsKeyFunctionAllowed(2, 0));
    EXPECT_TRUE(module.IsKeyFunctionAllowed(40, 0));
    // The answer depends on both arguments. Key 2 is accepted with function 0 but not with 0x9800,
    // and key number 0 is refused whatever the mixer.
    EXPECT_FALSE(module.IsKeyFunctionAllowed(2, 0x9800));
    EXPECT_FALSE(module.IsKeyFunctionAllowed(0, 0));
    EXPECT_FALSE(FaderModule().IsKeyFunctionAllowed(0, 0)) << "nor in a mixer";
}

// A key may go only if it has no label, function or authorisation groups and is not a module's
// independent copy. The rows share units and all use key 1, so each row has to remove its key
// before the next begins.
TEST_F(IOUnitControlsTest, OnlyABlankKeyThatIsNoIndependentKeyMayBeDeleted)
{
    TIOUnit& module = FaderModule();
    TIOUnit& shared = DefaultOf(module);
    TIOUnit& master = MixerUnit(ControlsFaderType, ControlsMaster);
    enum TMark
    {
        Blank,
        Labelled,
        WithFunction,
        WithGroups
    };
    const struct
    {
        const char* What;
        // Asked receives the calls and Holder is the unit that owns the key. They differ when a
        // module is asked for a key that ends up on its default unit.
        TIOUnit& Asked;
        TIOUnit& Holder;
        bool Independent;
        TMark Mark;
        bool Deleted;
    } rows[] = {
        {"a blank shared key", module, shared, false, Blank, true},
        {"a blank key asked of the default unit", shared, shared, false, Blank, true},
        {"a labelled shared key", module, shared, false, Labelled, false},
        {"a shared key with a function", module, shared, false, WithFunction, false},
        {"a shared key with authorisation groups", module, shared, false, WithGroups, false},
        {"a blank independent key", module, module, true, Blank, false},
        {"a blank key of a master module", master, master, false, Blank, true},
        {"a labelled key of a master module", master, master, false, Labelled, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.What);
        TKey* key = row.Independent
                        ? (row.Asked.InsertIndependentUnitKey(1) ? row.Asked.GetKey(1) : nullptr)
                        : row.Asked.InsertUnitKey(1, false);
        ASSERT_NE(key, nullptr);
        ASSERT_TRUE(row.Holder.HasKey(key));
        if (row.Mark == Labelled) {
            ASSERT_TRUE(key->SetLabel(u"Talk"));
        }
        if (row.Mark == WithFunction)
            (void)key->SetClassName(u"KeyFunction.Talk");
        if (row.Mark == WithGroups) {
            ASSERT_GE(key->SetPropValue(u"AuthGroups", 1u), 0);
        }
        // This pins down that the mark alone makes a key non-blank. The independent key passes
        // here as blank, so its refusal below can only come from being independent.
        ASSERT_EQ(key->IsBlank(), row.Mark == Blank);
        const std::int32_t keys = row.Holder.GetKeyCount();

        EXPECT_EQ(row.Asked.CanDeleteUnitKey(key), row.Deleted);
        IKey* reference = key;
        // The return value is 0 whether or not the key was deleted, so the result has to be read
        // from the pointer and the holder's key count.
        EXPECT_EQ(row.Asked.DeleteUnitKey(reference), 0);
        EXPECT_EQ(reference, row.Deleted ? nullptr : key);
        EXPECT_EQ(row.Holder.GetKeyCount(), row.Deleted ? keys - 1 : keys);
        if (row.Deleted)
            continue;
        // Blank again, a shared key may go; the next row starts without it.
        if (row.Independent) {
            // DeleteUnitKey refuses an independent key even when blank; this call is the route
            // that removes it.
            ASSERT_TRUE(row.Asked.DeleteIndependentUnitKey(1));
            continue;
        }
        (void)key->SetLabel(u"");
        (void)key->SetClassName(u"KeyFunction.NoFct");
        (void)key->SetPropValue(u"AuthGroups", 0u);
        reference = key;
        (void)row.Asked.DeleteUnitKey(reference);
        // A null pointer proves the key is gone. If it stayed, the next row's InsertUnitKey would
        // return this old key instead of a new one.
        ASSERT_EQ(reference, nullptr);
    }
    EXPECT_FALSE(module.CanDeleteUnitKey(nullptr));
}

// Both moves take the display pointer by reference: on success it is switched to the display now
// in use, on failure it is left as it was. Code holding the old pointer has to go on with the new
// one.
TEST_F(IOUnitControlsTest, DisplaysMoveBetweenTheDefaultUnitAndTheModule)
{
    TIOUnit& module = FaderModule();
    TIOUnit& shared = DefaultOf(module);
    // A default unit without a fader of its own keeps the displays of one strip.
    ASSERT_GE(shared.SetPropValue(u"PFader", ControlsNoOwnFader), 0);
    Bo_ns::IBlockObject* sharedDisplay = module.GetDisplay(3);
    ASSERT_NE(sharedDisplay, nullptr);
    EXPECT_TRUE(shared.HasDisplay(sharedDisplay));
    EXPECT_FALSE(module.HasDisplay(sharedDisplay));

    Bo_ns::IBlockObject* display = sharedDisplay;
    // The display belongs to the default unit, so neither move applies: the default unit has
    // nothing to be independent from, and the module cannot give up a display it does not hold.
    EXPECT_FALSE(shared.MakeDisplayIndependent(display, 3)) << "a default unit has no default";
    EXPECT_FALSE(module.MakeDisplayDefault(display)) << "not the module's own";
    EXPECT_EQ(display, sharedDisplay);

    ASSERT_TRUE(module.MakeDisplayIndependent(display, 3));
    ASSERT_NE(display, sharedDisplay);
    EXPECT_TRUE(module.HasDisplay(display));
    EXPECT_EQ(display->GetID(), 3u);
    EXPECT_EQ(module.GetDisplay(3), display);
    // Displays 3 and 4 shared one object before. Only number 3 moved to the module, so 4 still
    // resolves to the default unit.
    EXPECT_EQ(module.GetDisplay(4), sharedDisplay);
    EXPECT_TRUE(shared.HasDisplay(sharedDisplay)) << "the default unit keeps its display";
    Bo_ns::IBlockObject* own = display;
    EXPECT_FALSE(module.MakeDisplayIndependent(display, 5)) << "already the module's own";
    EXPECT_EQ(display, own);

    ASSERT_TRUE(module.MakeDisplayDefault(display));
    EXPECT_EQ(display, sharedDisplay);
    EXPECT_EQ(module.GetDisplay(3), sharedDisplay);
    // Going back to the default drops the module's display rather than keeping it hidden behind
    // the shared one.
    EXPECT_FALSE(module.HasDisplay(own));

    Bo_ns::IBlockObject* none = nullptr;
    EXPECT_FALSE(module.MakeDisplayIndependent(none, 3));
    EXPECT_FALSE(module.MakeDisplayDefault(none));
}

// Shared encoders live in the device and are reached through the default unit's bus; an
// independent one sits on the module under its own number.
TEST_F(IOUnitControlsTest, AFaderModuleMakesFaderEncodersOfItsOwn)
{
    TIOUnit& module = FaderModule();
    TIOUnit& shared = DefaultOf(module);
    // The bus must be set on the default unit first, since with bus 0 no encoder is found.
    ASSERT_GE(shared.SetPropValue(u"FEBInternal", static_cast<unsigned char>(10)), 0);
    IFaderEncoder* deviceEncoder = module.GetFaderEncoder(3);
    ASSERT_NE(deviceEncoder, nullptr);
    // Encoder 3 on bus value 10 is 3 % 2 + 10 = 11. Encoder 5 gives the same 11, which is why it
    // can show below that only number 3 was replaced.
    EXPECT_EQ(deviceEncoder, Device->GetFaderEncoder(11));

    EXPECT_TRUE(module.InsertIndependentFaderEncoder(3));
    EXPECT_TRUE(module.HasFaderEncoder(3));
    IFaderEncoder* own = module.GetFaderEncoder(3);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, deviceEncoder);
    EXPECT_EQ(own->AsBO()->GetID(), 3u);
    EXPECT_EQ(module.GetFaderEncoder(5), deviceEncoder) << "encoder 5 is still shared";
    EXPECT_FALSE(module.InsertIndependentFaderEncoder(3));

    EXPECT_TRUE(module.DeleteIndependentFaderEncoder(3));
    EXPECT_FALSE(module.HasFaderEncoder(3));
    EXPECT_EQ(module.GetFaderEncoder(3), deviceEncoder);
    EXPECT_FALSE(module.DeleteIndependentFaderEncoder(3));

    // Units without a default unit have no encoders to make their own.
    TIOUnit& master = MixerUnit(ControlsFaderType, ControlsMaster);
    // The shared unit has its bus set to 10 and could reach encoders, so its refusal comes from
    // having no default unit and not from a missing bus.
    for (TIOUnit* unit : {&shared, &master}) {
        EXPECT_FALSE(unit->InsertIndependentFaderEncoder(3)) << unit->GetID();
        EXPECT_FALSE(unit->HasFaderEncoder(3)) << unit->GetID();
    }
}

TEST_F(IOUnitRelationsTest, TextsNameTheStripsAModuleTakes)
{
    // PFader counts strips from 0 and the text from 1: a PFader of 0 on an eight-strip module
    // gives #F1..8. A module starting at strip 5 ends at 5 + 8 - 1 = 12, and one with a single
    // strip shows no range.
    const struct
    {
        const char* What;
        std::uint32_t Type;
        std::uint8_t PFader;
        const char16_t* Expected;
    } rows[] = {
        {"a fader module", ControlsFaderType, ControlsStrip, u"#F5..12"},
        {"a fader module without fader", ControlsNoFaderType, ControlsStrip, u"#F5..12OB"},
        {"a module of one strip", ControlsOneStripType, ControlsStrip, u"#F5"},
        {"a module at the first strip", ControlsFaderType, 0, u"#F1..8"},
        {"a master module", ControlsFaderType, ControlsMaster, u"#C"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.What);
        TIOUnit& unit = MixerUnit(row.Type, row.PFader);
        (void)unit.SetLabel(u"Desk");
        EXPECT_EQ(unit.GetMixerText(), row.Expected);
        EXPECT_EQ(unit.GetNameText(), u"Desk " + Platform::UString(row.Expected));
    }
    TIOUnit& outside = NewUnit(ControlsFaderType);
    (void)outside.SetLabel(u"Spare");
    // A fader module outside a mixer says so in its text, while a plain unit, which takes no
    // strips, gives an empty one.
    EXPECT_EQ(outside.GetMixerText(), u"(no mixer)");
    EXPECT_EQ(outside.GetNameText(), u"Spare (no mixer)");
    EXPECT_EQ(NewUnit(ControlsPlainType).GetMixerText(), u"");

    TIOUnit& module = FaderModule();
    EXPECT_EQ(module.GetTypeText(), u"Module");
    Bo_ns::TObjectsList list;
    // The entry put in beforehand shows that GetSearchProperties appends to the caller's list and
    // does not clear it.
    list.Add(Bo_ns::TListObject(0, u"Label", 0));
    EXPECT_TRUE(module.GetSearchProperties(list));
    std::vector<Platform::UString> names;
    for (const Bo_ns::TListObject& entry : list)
        names.push_back(entry.GetCaption());
    EXPECT_EQ(names, (std::vector<Platform::UString>{u"Label", u"Type", u"LocationID"}));

    TIOUnit& shared = DefaultOf(module);
    (void)shared.SetLabel(u"Shared");
    EXPECT_EQ(shared.GetMixerText(), u"");
    // Even with a label set, a default unit gives no name text, and it adds no search properties,
    // so it does not show up as a unit of its own.
    EXPECT_EQ(shared.GetNameText(), u"");
    Bo_ns::TObjectsList none;
    EXPECT_FALSE(shared.GetSearchProperties(none));
    EXPECT_EQ(none.Count(), 0u);
}

// Parent and component owner are found by searching the lists of other units, so they are
// independent of each other: a unit may have both, one or neither.
TEST_F(IOUnitRelationsTest, RelativesAreFoundThroughTheirOwnersLists)
{
    TIOUnit& host = NewUnit(ControlsPlainType);
    TIOUnit& package = NewUnit(ControlsPlainType);
    TIOUnit& sub = NewUnit(ControlsPlainType);
    TIOUnit& component = NewUnit(ControlsPlainType);
    TIOUnit& both = NewUnit(ControlsPlainType);
    TIOUnit& alone = NewUnit(ControlsPlainType);
    (void)host.GetSubunits()->Insert(0, sub.GetID());
    (void)host.GetSubunits()->Insert(1, both.GetID());
    // Sub-units have their child numbers, as a file gives them.
    (void)sub.SetPropValue(u"ChildId", static_cast<unsigned short>(1));
    (void)both.SetPropValue(u"ChildId", static_cast<unsigned short>(2));
    (void)Components(package).Insert(0, component.GetID());
    (void)Components(package).Insert(1, both.GetID());

    const struct
    {
        const char* What;
        TIOUnit& Unit;
        TIOUnit* Parent;
        TIOUnit* Owner;
        // The master is a reference because there is one in each case: the parent if there is one,
        // else the component owner, else the unit itself. The unit in both lists therefore has the
        // host as its master, not the package.
        const TIOUnit& Master;
    } rows[] = {
        {"a sub-unit", sub, &host, nullptr, host},
        {"a component", component, nullptr, &package, package},
        {"a sub-unit that is also a component", both, &host, &package, host},
        {"a unit in no list", alone, nullptr, nullptr, alone},
        {"a unit whose list holds others", host, nullptr, nullptr, host},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.What);
        EXPECT_EQ(row.Unit.GetParentUnit(), row.Parent);
        EXPECT_EQ(row.Unit.GetParentUnitID(), row.Parent ? row.Parent->GetID() : 0u);
        EXPECT_EQ(row.Unit.GetHostUnitID(), row.Unit.GetParentUnitID());
        EXPECT_EQ(row.Unit.GetComponentOwner(), row.Owner);
        EXPECT_EQ(row.Unit.GetComponentOwnerID(), row.Owner ? row.Owner->GetID() : 0u);
        EXPECT_EQ(&row.Unit.GetMasterUnit(), &row.Master);
    }

    // These units are in no list, so the differing answers come from the two properties alone: a
    // nonzero ChildId or ComponentID is enough to end standalone.
    for (const auto& [child, componentID, standalone] :
         {std::tuple{0, 0, true}, std::tuple{2, 0, false}, std::tuple{0, 3, false}}) {
        TIOUnit& unit = NewUnit(ControlsPlainType);
        (void)unit.SetPropValue(u"ChildId", static_cast<unsigned short>(child));
        (void)unit.SetPropValue(u"ComponentID", static_cast<unsigned short>(componentID));
        EXPECT_EQ(unit.IsStandalone(), standalone) << child << " " << componentID;
    }
}

// The sign gives the side: an input module offers a positive 32, other units report the channels
// of their ranges as a negative number.
TEST_F(IOUnitRelationsTest, AnInputModuleOffersItsInputsAndOtherUnitsAskForTheirs)
{
    TIOUnit& inputs = NewUnit(ControlsInputModuleType);
    EXPECT_EQ(inputs.GetAudioDemand(0), 32);
    EXPECT_EQ(inputs.GetAudioDemand(1), 0);

    TIOUnit& unit = NewUnit(ControlsPlainType);
    EXPECT_EQ(unit.GetAudioDemand(0), 0);
    const TAudioIDCreationInfo ranges[] = {TAudioIDCreationInfo(1, 0, 8, false),
                                           TAudioIDCreationInfo(1, 0, 4, true)};
    unit.GetProviderList().Update(ranges, Device);
    ASSERT_EQ(unit.GetProviderCount(), 2u);
    // Index 0 sums the ranges flagged false and index 1 those flagged true, so the 8 and 4
    // channels become -8 and -4.
    EXPECT_EQ(unit.GetAudioDemand(0), -8);
    EXPECT_EQ(unit.GetAudioDemand(1), -4);
}

// A label in use by another unit is refused: the presenter gets a request and the old label stays.
// The test judges by name and request count and ignores the results of the refused writes.
TEST_F(IOUnitRelationsTest, ALabelIsUniqueAmongTheDevicesUnits)
{
    Testing::TScriptedPresenter presenter;
    TIOUnit& first = NewUnit(ControlsPlainType);
    TIOUnit& second = NewUnit(ControlsPlainType);
    ASSERT_GE(first.SetPropValue(u"Label", Platform::UString(u"Stage")), 0);
    ASSERT_EQ(first.GetUnitName(false), u"Stage");

    (void)second.SetPropValue(u"Label", Platform::UString(u"Hall"));
    ASSERT_GE(second.SetPropValue(u"Label", Platform::UString(u"Box")), 0);
    EXPECT_EQ(second.GetUnitName(false), u"Box");
    EXPECT_TRUE(presenter.Requests().empty()) << "a rename without stream channels asks nothing";
    // The answer has to be scripted before the write that collides, because the request is raised
    // inside SetPropValue.
    presenter.Expect(ControlsLabelInUse, 1);
    (void)second.SetPropValue(u"Label", Platform::UString(u"Stage"));
    ASSERT_EQ(presenter.Requests().size(), 1u);
    EXPECT_EQ(presenter.Requests()[0].Id, ControlsLabelInUse);
    EXPECT_EQ(presenter.Requests()[0].Letters, u"O");
    EXPECT_EQ(second.GetUnitName(false), u"Box");

    // Written as plain text, the label meets the same rule.
    (void)second.SetPropValue(u"Label", u"Stage");
    EXPECT_EQ(presenter.Requests().size(), 2u);
    EXPECT_EQ(second.GetUnitName(false), u"Box");

    (void)first.SetPropValue(u"Label", Platform::UString(u""));
    (void)second.SetPropValue(u"Label", Platform::UString(u""));
    EXPECT_EQ(second.GetUnitName(false), u"") << "an empty label never collides";
    // Clearing the first unit's label released the name, so taking it again collides with nothing
    // and the request count stays at 2.
    ASSERT_GE(first.SetPropValue(u"Label", Platform::UString(u"Stage")), 0);
    EXPECT_EQ(first.GetUnitName(false), u"Stage") << "renamed, the old label is free";
    EXPECT_EQ(presenter.Requests().size(), 2u);
}

// FaderEncoderBus is a view that a module reads and writes through its default unit, while
// FEBInternal is the value stored on each unit. A change through one module is thus seen by the
// others that share the unit.
TEST_F(IOUnitRelationsTest, AFaderModulesEncoderBusIsItsDefaultUnits)
{
    TIOUnit& module = FaderModule();
    TIOUnit& other = FaderModule();
    TIOUnit& shared = DefaultOf(module);
    ASSERT_GE(module.SetPropValue(u"FaderEncoderBus", static_cast<unsigned char>(7)), 0);
    EXPECT_EQ(shared.GetPropValue<std::uint32_t>(u"FEBInternal", false), 7u);
    // The module's own stored value stays 0, so there is no second copy that could drift from the
    // shared 7.
    EXPECT_EQ(module.GetPropValue<std::uint32_t>(u"FEBInternal", false), 0u);
    for (TIOUnit* unit : {&module, &other, &shared})
        EXPECT_EQ(unit->GetPropValue<std::uint32_t>(u"FaderEncoderBus", false), 7u)
            << unit->GetID();

    TIOUnit& sub = FaderModule();
    (void)sub.SetPropValue(u"ChildId", static_cast<unsigned short>(2));
    // A result of 0 would also pass the checks for successful writes, so the proof of the refusal
    // is the unchanged 7 on the next line.
    EXPECT_LE(sub.SetPropValue(u"FaderEncoderBus", static_cast<unsigned char>(9)), 0);
    EXPECT_EQ(shared.GetPropValue<std::uint32_t>(u"FEBInternal", false), 7u);

    TIOUnit& master = MixerUnit(ControlsFaderType, ControlsMaster);
    ASSERT_GE(master.SetPropValue(u"FaderEncoderBus", static_cast<unsigned char>(5)), 0);
    // A master module shares no default unit, so its bus is stored on itself and the shared 7 is
    // left alone.
    EXPECT_EQ(master.GetPropValue<std::uint32_t>(u"FEBInternal", false), 5u);
    EXPECT_EQ(master.GetPropValue<std::uint32_t>(u"FaderEncoderBus", false), 5u);
    EXPECT_EQ(shared.GetPropValue<std::uint32_t>(u"FEBInternal", false), 7u);
}

// The faders of all mixers sit in one device list, so inserting and deleting must go by each
// fader's mixer id and not by position alone.
TEST_F(IOUnitRelationsTest, TheMixerAddsAndTakesTheFadersOfItsModules)
{
    const std::uint32_t before = Faders().Size();
    IFader* first = Mixer->InsertFaders(3);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(Faders().Size(), before + 3);
    for (std::uint32_t index = before; index < Faders().Size(); ++index) {
        auto* fader = dynamic_cast<IVirtualMixerVirtualChild*>(Faders().GetByIndex(index));
        ASSERT_NE(fader, nullptr);
        EXPECT_EQ(fader->GetMixerID(), ControlsMixer);
    }
    EXPECT_EQ(dynamic_cast<IFader*>(Faders().GetByIndex(before)), first);

    // Eight strips cannot be taken from three faders.
    TIOUnit& module = NewUnit(ControlsFaderType);
    (void)module.SetMixerID(ControlsMixer);
    // The result is 3 here, although nothing was removed, and again after the successful deletion
    // below. It matches the inserted faders left to this mixer, so the list size has to show
    // whether any went.
    EXPECT_EQ(Mixer->DeleteFaders(&module), 3u);
    EXPECT_EQ(Faders().Size(), before + 3);
    // Another mixer's faders are not this mixer's to take.
    IVirtualMixer* other = Device->AddVirtualMixer();
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other->InsertFaders(8), nullptr);
    // The list now holds 3 + 8 = 11 new faders, enough for eight strips by number alone, but only
    // three belong to this mixer, so the request is still refused.
    EXPECT_EQ(Mixer->DeleteFaders(&module), 3u);
    ASSERT_EQ(Faders().Size(), before + 11);

    ASSERT_NE(Mixer->InsertFaders(8), nullptr);
    ASSERT_EQ(Faders().Size(), before + 19);
    // Counted from before, positions 0 to 2 are this mixer's first faders, 3 to 10 the other
    // mixer's and 11 to 18 the newest. Removing eight from the end takes 11 to 18 and leaves the
    // fader at position 2 in place.
    const Bo_ns::IBlockObject* kept = Faders().GetByIndex(before + 2);
    EXPECT_EQ(Mixer->DeleteFaders(&module), 3u);
    ASSERT_EQ(Faders().Size(), before + 11);
    EXPECT_EQ(Faders().GetByIndex(before + 2), kept) << "the mixer's last faders go";
    // The size alone would not show whose faders went, so the survivors are counted by mixer id:
    // all eight of the other mixer must remain.
    std::uint32_t others = 0;
    for (std::uint32_t index = before; index < Faders().Size(); ++index) {
        auto* fader = dynamic_cast<IVirtualMixerVirtualChild*>(Faders().GetByIndex(index));
        others += fader && fader->GetMixerID() == other->AsBO()->GetID() ? 1 : 0;
    }
    EXPECT_EQ(others, 8u);
}

TEST_F(IOUnitRelationsTest, TheMixerKeepsADefaultUnitWhileAModuleSharesIt)
{
    TIOUnit& first = FaderModule();
    TIOUnit& second = FaderModule();
    TIOUnit& other = FaderModule(ControlsOneStripType);
    // Ids are kept instead of references because the units may be deleted below, and looking up an
    // id gives null for one that is gone.
    const std::uint32_t sharedID = DefaultOf(first).GetID();
    ASSERT_EQ(&DefaultOf(second), &DefaultOf(first));
    const std::uint32_t otherID = DefaultOf(other).GetID();

    Mixer->DeleteDefaultUnit(&first);
    EXPECT_NE(Device->GetIOUnit(sharedID), nullptr) << "the second module shares it";
    // Leaving the mixer ends the sharing but does not delete the default unit; that takes the next
    // call. The module passed in does not count as a sharer, so the unit goes although first is
    // still in the mixer.
    second.ResetMixerID();
    Mixer->DeleteDefaultUnit(&first);
    EXPECT_EQ(Device->GetIOUnit(sharedID), nullptr);
    EXPECT_NE(Device->GetIOUnit(otherID), nullptr) << "the other type's stays";
}

}  // namespace
