/*
 * Checks the two forms of an ident that names a unit's port or item: a plain value of device, unit
 * and item, and an object that packs these with a kind into 64 bits and may refer to a project
 * object. The tests go from packing and predicates through setters, description text and
 * references to assignment, cloning and the idents of real units. Descriptions contain addresses
 * that differ between runs, so they are compared after masking. Tests of the object form run with
 * the project's classes registered, and the last one uses a device with a unit.
 */
#include "PortsFixture.h"

#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Core/EditObjectDummy.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Objects/QVObject.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

using namespace Qvd_ns;
using Platform::UString;

// Converts one code unit at a time, which is right for ASCII, as in the labels used here; other
// characters would be changed.
std::string Narrow(const UString& text)
{
    return std::string(text.begin(), text.end());
}

// The description with its addresses blanked, so a test matches the rest of the line.
std::string Masked(const TBUnitItemIdent& ident)
{
    std::string text = Narrow(ident.GetLabelValue()->GetText());
    // Replaces each address with its prefix by one sign and goes on behind it: "TBUID(0x1f3a)
    // RefCnt(0)" becomes "TBUID(@) RefCnt(0)". The scan stops at the first character that is no
    // hex digit, here the bracket.
    for (std::size_t at = text.find("0x"); at != std::string::npos; at = text.find("0x", at)) {
        std::size_t end = at + 2;
        // The cast is needed because isxdigit is undefined for negative values, which a plain char
        // may have.
        while (end < text.size() && std::isxdigit(static_cast<unsigned char>(text[end])))
            ++end;
        text.replace(at, end - at, "@");
        ++at;
    }
    return text;
}

// A project object standing for the place, with a label of its own.
class TPlace : public TQVObject
{
public:
    explicit TPlace(Platform::UStringView label)
        : TQVObject(nullptr, 4, false, 0)
    {
        (void)GetLabelValue()->SetText(label);
    }
};

TEST(UnitItemIdentPlainTest, ItemAndUnitShareOneWordAndTheDeviceCountsForEquality)
{
    const TUnitItemIdent ident(3, 0x0102, 7);
    // The unit fills the upper 16 bits and the item the lower: 0x0102 and 7 give 0x01020007. The
    // device is not in the word, so an ident made from a word has device 0.
    EXPECT_EQ(ident.Word(), 0x01020007u);
    EXPECT_EQ(TUnitItemIdent(0x01020007u), TUnitItemIdent(0, 0x0102, 7));
    // The lower half is signed: 0xFFFE reads as -2, and the sign does not spill into the unit,
    // which stays 3.
    EXPECT_EQ(TUnitItemIdent(0x0003FFFEu).Item, -2);
    EXPECT_EQ(TUnitItemIdent(0x0003FFFEu).Unit, 3);
    EXPECT_FALSE(ident == TUnitItemIdent(4, 0x0102, 7));
    EXPECT_FALSE(ident == TUnitItemIdent(3, 0x0102, 8));
    EXPECT_EQ(ident, TUnitItemIdent(3, 0x0102, 7));

    TUnitItemIdent a(1, 2, 3);
    TUnitItemIdent b(4, 5, -6);
    a.Swap(b);
    EXPECT_EQ(a, TUnitItemIdent(4, 5, -6));
    EXPECT_EQ(b, TUnitItemIdent(1, 2, 3));
}

class UnitItemIdentTest : public Testing::TQXMDataTest
{
protected:
    // Registration is paired with the destructor, so the classes are known for the length of one
    // test. Cloning through the class broker builds on it.
    UnitItemIdentTest() { RegisterQVTypes(); }
    ~UnitItemIdentTest() override { UnregisterQVTypes(); }
};

TEST_F(UnitItemIdentTest, PackedLayoutByFieldAndByHalves)
{
    const TBUnitItemIdent fields(0x0102, 7, 2, nullptr, 3);
    // From the top, 16 bits each: port 0x0007, unit 0x0102, kind 0x0002; then the reserved byte
    // 0x00 and the device byte 0x03. The constructor takes unit, port, kind, object and device,
    // while PackIdent takes device, kind, unit and port, so arguments cannot be carried over in
    // order.
    EXPECT_EQ(fields.GetIdent(), 0x0007010200020003u);
    EXPECT_EQ(static_cast<std::uint32_t>(fields.GetIdent()), 0x00020003u);
    EXPECT_EQ(static_cast<std::uint32_t>(fields.GetIdent() >> 32), 0x00070102u);
    EXPECT_EQ(fields.GetDevice(), 3);
    EXPECT_EQ(fields.GetKind(), 2);
    EXPECT_EQ(fields.GetUnit(), 0x0102);
    EXPECT_EQ(fields.GetPort(), 7);

    // The lower half comes first: kind and device, then port and unit.
    const TBUnitItemIdent halves(0x00020003u, 0x00070102u);
    EXPECT_EQ(halves.GetIdent(), fields.GetIdent());
    EXPECT_TRUE(halves.IsSame(&fields));

    // Byte 1 is kept as given, and makes the ident another place.
    const TBUnitItemIdent reserved(0x00025503u, 0x00070102u);
    EXPECT_EQ(reserved.GetIdent(), 0x0007010200025503u);
    EXPECT_EQ(reserved.GetDevice(), 3);
    EXPECT_EQ(reserved.GetKind(), 2);
    EXPECT_FALSE(reserved.IsSame(&fields));

    // Port and item share the same 16 bits. 0xFFFE is -2 as an item and stays 0xFFFE as a port.
    const TBUnitItemIdent item(0x0102, 0xFFFE, 8, nullptr, 0);
    EXPECT_EQ(item.GetItem(), -2);
    EXPECT_EQ(item.GetPort(), 0xFFFE);

    const TUnitItemIdent plain = ToUnitItemIdent(fields);
    EXPECT_EQ(plain, TUnitItemIdent(3, 0x0102, 7));
    // The plain form has no kind, so it is lost on the way there and must be given again on the
    // way back.
    const TBUnitItemIdent fromPlain(plain, 2, nullptr);
    EXPECT_EQ(fromPlain.GetIdent(), fields.GetIdent());
    EXPECT_EQ(TBUnitItemIdent::PackIdent(3, 2, 0x0102, 7), fields.GetIdent());
}

TEST_F(UnitItemIdentTest, PredicatesByKindUnitAndPort)
{
    // The rows fix these rules. A unit needs kind 1 and a unit number; a valid port also needs a
    // port number. An item needs both numbers and a kind with bit 2, 4 or 8, so 0x12 is an item.
    // Kind 1 is compared whole, so 0x11 is neither a port nor a unit.
    const struct
    {
        std::uint16_t Kind;
        std::uint16_t Unit;
        std::uint16_t Port;
        bool ValidPort;
        bool HasUnit;
        bool Item;
    } cases[] = {
        {0, 0, 0, false, false, false},    {0, 5, 3, false, false, false},
        {1, 0, 0, false, false, false},    {1, 5, 0, false, true, false},
        {1, 0, 3, false, false, false},    {1, 5, 3, true, true, false},
        {2, 5, 3, false, false, true},     {2, 5, 0, false, false, false},
        {2, 0, 3, false, false, false},    {4, 5, 3, false, false, true},
        {8, 5, 3, false, false, true},     {8, 5, 0, false, false, false},
        {0x12, 5, 3, false, false, true},  {0x11, 5, 3, false, false, false},
        {0x10, 5, 3, false, false, false},
    };
    for (const auto& c : cases) {
        // The table lists the kind first, but the constructor takes it third.
        const TBUnitItemIdent ident(c.Unit, c.Port, c.Kind, nullptr, 1);
        SCOPED_TRACE(testing::Message()
                     << "kind " << c.Kind << " unit " << c.Unit << " port " << c.Port);
        EXPECT_EQ(ident.IsValidPort(), c.ValidPort);
        EXPECT_EQ(ident.HasUnit(), c.HasUnit);
        EXPECT_EQ(ident.IsItem(), c.Item);
    }
}

TEST_F(UnitItemIdentTest, SettersReportChangesAndKeepTheKindRule)
{
    // A port set on a key ident turns it into a port even when the number stays.
    TBUnitItemIdent ident(5, 5, 2, nullptr, 0);
    // The number is 5 already, but the kind goes from 2 to 1, which counts as a change. The second
    // call finds both in place and answers false.
    EXPECT_TRUE(ident.SetPort(5));
    EXPECT_EQ(ident.GetKind(), 1);
    EXPECT_FALSE(ident.SetPort(5));

    const UString before = ident.GetLabelValue()->GetText();
    // Setting the same unit reports no change and leaves the text as it was.
    EXPECT_FALSE(ident.SetUnit(5));
    EXPECT_EQ(ident.GetLabelValue()->GetText(), before);
    EXPECT_TRUE(ident.SetUnit(6));
    EXPECT_EQ(Masked(ident), "U(6) P(5) TBUID(@) RefCnt(0) parent(<NO Parent>)");

    // Kind 0 means that the current kind is kept: the number goes from 5 to 7 while the kind stays
    // 1. With kind 4 the same number is a change again, and a later kind 0 does not undo the 4.
    EXPECT_TRUE(ident.SetItem(7, 0));
    EXPECT_EQ(ident.GetKind(), 1);
    EXPECT_EQ(ident.GetItem(), 7);
    EXPECT_TRUE(ident.SetItem(7, 4));
    EXPECT_EQ(ident.GetKind(), 4);
    EXPECT_FALSE(ident.SetItem(7, 4));
    EXPECT_FALSE(ident.SetItem(7, 0));
    EXPECT_EQ(Masked(ident), "U(6) I(7) T(4) TBUID(@) RefCnt(0) parent(<NO Parent>)");

    EXPECT_TRUE(ident.SetDevice(9));
    EXPECT_FALSE(ident.SetDevice(9));
    EXPECT_TRUE(ident.SetKind(8));
    EXPECT_FALSE(ident.SetKind(8));
    EXPECT_EQ(ident.GetIdent(), TBUnitItemIdent::PackIdent(9, 8, 6, 7));

    // The plain form brings device, unit and item; kind and description stay.
    const UString described = ident.GetLabelValue()->GetText();
    ident.SetFromPortAddress(TUnitItemIdent(2, 3, 4));
    EXPECT_EQ(ident.GetIdent(), TBUnitItemIdent::PackIdent(2, 8, 3, 4));
    EXPECT_EQ(ident.GetLabelValue()->GetText(), described);
}

TEST_F(UnitItemIdentTest, SetIdentDropsTheReference)
{
    TPlace place(u"Stage box");
    TBUnitItemIdent ident(5, 1, 1, &place, 2);
    ASSERT_EQ(ident.GetObject(), place.AsEditObject());
    // Port 1 becomes 2, and the reference goes with the old place. The text is rebuilt without it,
    // and ClearObject then answers false because nothing is left to clear.
    ident.SetIdent(TBUnitItemIdent::PackIdent(2, 1, 5, 2));
    EXPECT_EQ(ident.GetObject(), nullptr);
    EXPECT_EQ(ident.GetPort(), 2);
    EXPECT_EQ(Masked(ident), "U(5) P(2) Dev(2) TBUID(@) RefCnt(0) parent(<NO Parent>)");
    EXPECT_FALSE(ident.ClearObject());
}

TEST_F(UnitItemIdentTest, DescriptionsInTheirFourForms)
{
    TPlace place(u"Stage box");
    TPlace parent(u"Console");
    const struct
    {
        std::uint16_t Unit;
        std::uint16_t Port;
        std::uint16_t Kind;
        std::uint8_t Device;
        bool Referenced;
        bool WithParent;
        const char* Expected;
    } cases[] = {
        {0, 0, 0, 0, false, false, "U(0) P/I(0) T(0) TBUID(@) RefCnt(0) parent(<NO Parent>)"},
        {5, 3, 1, 0, false, false, "U(5) P(3) TBUID(@) RefCnt(0) parent(<NO Parent>)"},
        {5, 3, 1, 2, false, true, "U(5) P(3) Dev(2) TBUID(@) RefCnt(0) parent(Console)"},
        {5, 0, 1, 2, true, false,
         "U(5) Dev(2) TBUID(@) RefCnt(0) RefTBO/Cnt(@/0 - Stage box) parent(<NO Parent>)"},
        {5, 7, 2, 0, false, true, "U(5) I(7) T(2) TBUID(@) RefCnt(0) parent(Console)"},
        {5, 7, 8, 1, true, true,
         "U(5) I(7) T(8) Dev(1) TBUID(@) RefCnt(0) RefTBO/Cnt(@/0 - Stage box) parent(Console)"},
        {0, 7, 2, 0, false, false, "U(0) P/I(7) T(2) TBUID(@) RefCnt(0) parent(<NO Parent>)"},
        {5, 0, 4, 3, true, true,
         "U(5) P/I(0) T(4) Dev(3) TBUID(@) RefCnt(0) RefTBO/Cnt(@/0 - Stage box) "
         "parent(Console)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Expected);
        TBUnitItemIdent ident(c.Unit, c.Port, c.Kind, c.Referenced ? &place : nullptr, c.Device);
        // The parent is handed in for this text alone; with null it reads "<NO Parent>".
        ident.UpdateDescription(c.WithParent ? parent.AsEditObject() : nullptr);
        EXPECT_EQ(Masked(ident), c.Expected);
    }

    // A holder's notice rebuilds the description naming it, and is not counted.
    TBUnitItemIdent ident(5, 3, 1, nullptr, 0);
    // The holder passed in becomes the parent in the text, but the answer is false and the count
    // stays 0. Releasing with null takes the name out again.
    EXPECT_FALSE(ident.AddReference(parent.AsEditObject()));
    EXPECT_EQ(Masked(ident), "U(5) P(3) TBUID(@) RefCnt(0) parent(Console)");
    EXPECT_FALSE(ident.ReleaseReference(nullptr));
    EXPECT_EQ(Masked(ident), "U(5) P(3) TBUID(@) RefCnt(0) parent(<NO Parent>)");
    EXPECT_EQ(ident.GetReferenceCount(), 0);
}

TEST_F(UnitItemIdentTest, TextJoinsDescriptionCaptionAndTheObjectsText)
{
    TPlace place(u"Stage box");
    TBUnitItemIdent ident(5, 3, 1, nullptr, 0);
    const UString description = ident.GetLabelValue()->GetText();
    // Without a reference, label and name are the bare description. SetLabel is refused, as the
    // text is derived from the ident.
    EXPECT_EQ(ident.GetLabel(), description);
    EXPECT_EQ(ident.GetName(), description);
    EXPECT_FALSE(ident.SetLabel(u"Other"));
    EXPECT_EQ(ident.GetLabel(), description);

    Bo_ns::TListObject element(static_cast<Bo_ns::IQXMEditObject*>(place.AsEditObject()), 4, u"Box",
                               9);
    // The description is not rebuilt here: the label still begins with the text fetched earlier,
    // followed by a slash, the entry's caption, an arrow and the object's own label.
    ident.AssignReference(element);
    EXPECT_EQ(ident.GetObject(), place.AsEditObject());
    EXPECT_EQ(ident.GetReference().GetID(), 4);
    EXPECT_EQ(ident.GetReference().GetData(), 9);
    EXPECT_EQ(ident.GetLabel(), description + u"/Box -> Stage box");

    // Held as another interface, the reference answers no object.
    Bo_ns::TListObject asBlock(place.AsBO(), 4, u"Box", 9);
    ident.AssignReference(asBlock);
    EXPECT_EQ(ident.GetObject(), nullptr);
    EXPECT_EQ(ident.GetLabel(), description);

    // Takes the object directly, without a list entry. Null removes the reference, so ClearObject
    // has nothing to do.
    ident.SetReferencedObject(&place);
    EXPECT_EQ(ident.GetObject(), place.AsEditObject());
    ident.SetReferencedObject(nullptr);
    EXPECT_EQ(ident.GetObject(), nullptr);
    EXPECT_FALSE(ident.ClearObject());
}

TEST_F(UnitItemIdentTest, AnObjectThatGoesFirstCountsAsNoReference)
{
    auto place = std::make_unique<TPlace>(u"Stage box");
    TBUnitItemIdent ident(5, 3, 1, place.get(), 0);
    TBUnitItemIdent copy;
    copy = ident;
    ASSERT_NE(ident.GetObject(), nullptr);
    // The ident does not own the object. Destroying it must reach the ident, which from then on
    // answers null and leaves the object out of label and description.
    place.reset();

    EXPECT_EQ(ident.GetObject(), nullptr);
    EXPECT_EQ(ident.GetLabel(), ident.GetLabelValue()->GetText());
    ident.UpdateDescription(nullptr);
    EXPECT_EQ(Masked(ident), "U(5) P(3) TBUID(@) RefCnt(0) parent(<NO Parent>)");
    // A copy made while the object lived learns of its end too.
    EXPECT_EQ(copy.GetObject(), nullptr);
    TBUnitItemIdent late;
    // Assigning from an ident whose object has gone brings no dead reference along, and the text
    // has no Ref part.
    late.AssignEditObject(copy);
    EXPECT_EQ(Masked(late), "U(5) P(3) TBUID(@) RefCnt(0) parent(<NO Parent>)");
    // True even though GetObject is already null: the reference was never cleared by a call,
    // unlike in the tests where the answer is false.
    EXPECT_TRUE(ident.ClearObject());
}

TEST_F(UnitItemIdentTest, SamenessAndAssignmentLookAtIdentsOnly)
{
    TPlace first(u"First");
    TPlace second(u"Second");
    TBUnitItemIdent a(5, 3, 1, &first, 2);
    const TBUnitItemIdent b(5, 3, 1, &second, 2);
    // Both name device 2, unit 5 and port 3, so they are the same although they refer to different
    // objects. Null and an object of another class are never the same.
    EXPECT_TRUE(a.IsSame(&b));
    EXPECT_FALSE(a.IsSame(nullptr));
    const Bo_ns::TQXMEditObjectDummy dummy(u"U(5)", 5, 3);
    EXPECT_FALSE(a.IsSame(&dummy));

    // Another class changes nothing, and Assign still answers true.
    const std::uint64_t before = a.GetIdent();
    a.AssignEditObject(dummy);
    EXPECT_EQ(a.GetIdent(), before);
    EXPECT_TRUE(a.Assign(dummy));
    EXPECT_EQ(a.GetObject(), first.AsEditObject());

    // Made from an owner alone, the ident is zero in all fields. Assigning it passes on the owner
    // and overwrites unit 7 with 0.
    TBUnitItemIdent owned(first.AsBO());
    EXPECT_EQ(owned.GetOwner(), first.AsBO());
    EXPECT_EQ(owned.GetIdent(), 0u);
    TBUnitItemIdent target(7, 1, 1, nullptr, 0);
    target.AssignEditObject(owned);
    EXPECT_EQ(target.GetOwner(), first.AsBO());
    EXPECT_EQ(target.GetIdent(), 0u);
    // The assignment operator brings the reference along with the packed value.
    target = b;
    EXPECT_EQ(target.GetIdent(), b.GetIdent());
    EXPECT_EQ(target.GetObject(), second.AsEditObject());
    // The pointer form copies the packed ident only.
    const TBUnitItemIdent packedOnly(&b);
    EXPECT_EQ(packedOnly.GetIdent(), b.GetIdent());
    EXPECT_EQ(packedOnly.GetObject(), nullptr);
}

TEST_F(UnitItemIdentTest, ClonesThroughTheClassBroker)
{
    TPlace place(u"Stage box");
    const TBUnitItemIdent ident(5, 7, 2, &place, 3);
    ASSERT_TRUE(ident.CanClone());
    // The clone arrives as the general class interface and stays owned by this pointer; the cast
    // below just borrows it. It carries the packed ident and the reference to the same object, not
    // a copy of that object.
    std::unique_ptr<Bo_ns::IQXMClass> clone = ident.Clone();
    auto* copy = dynamic_cast<TBUnitItemIdent*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &ident);
    EXPECT_EQ(copy->GetIdent(), ident.GetIdent());
    EXPECT_EQ(copy->GetObject(), place.AsEditObject());
    EXPECT_TRUE(copy->IsSame(&ident));
    // GetClassID hands out a pointer, so the IDs are compared byte by byte; 0 means equal.
    EXPECT_EQ(std::memcmp(copy->GetClassInfo()->GetClassID(), &ClassID_TBUnitItemIdent,
                          sizeof(Bo_ns::TQXMClassID)),
              0);
}

class UnitItemIdentOfObjectsTest : public Testing::PortsFixture
{};

TEST_F(UnitItemIdentOfObjectsTest, AUnitNamesItselfAndOtherObjectsNoPlace)
{
    TIOUnit& box = Unit(BoxType);
    const auto device = static_cast<std::uint8_t>(Device->AsQVO()->AsBO()->GetID());
    // With device 0 the next check could not tell an ident that carries the device from one that
    // leaves it out.
    ASSERT_NE(device, 0);
    // A unit names itself with kind 1 and port 0, the case in which HasUnit holds but IsValidPort
    // does not.
    EXPECT_EQ(box.GetUnitItemIdent(),
              TBUnitItemIdent::PackIdent(device, 1, static_cast<std::uint16_t>(box.GetID()), 0));
    TPlace loose(u"Loose");
    EXPECT_EQ(loose.GetUnitItemIdent(), 0u);
    // Unpacked, the unit's ident names the unit itself.
    const std::uint64_t packed = box.GetUnitItemIdent();
    // The cast keeps the lower 32 bits, and the shift brings down the upper ones, in the order the
    // constructor takes them.
    const TBUnitItemIdent ident(static_cast<std::uint32_t>(packed),
                                static_cast<std::uint32_t>(packed >> 32));
    EXPECT_TRUE(ident.HasUnit());
    // The project finds the unit by the plain form, so the device and unit numbers are enough and
    // the kind is not needed. The cast gives both sides the same pointer type.
    EXPECT_EQ(Project->FindUnit(ToUnitItemIdent(ident)), static_cast<IIOUnit*>(&box));
}

}  // namespace
