// The node classes of the product controls: their registration, and how parts-tree nodes and
// unit browse rows compare, copy and clone.

#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/TaggableObjectIntf.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVLogic/QVControls/CtrlHWPartData.h>
#include <QXMQVLogic/QVControls/CtrlIOUnitBrowseData.h>
#include <QXMQVLogic/QVControls/CtrlPortNodeData.h>
#include <QXMQVLogic/QVControls/ProductControlClasses.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ProductControlClassesTests {

using Qvlogic_ns::TCtrlHWPartData;
using Qvlogic_ns::TCtrlIOUnitBrowseData;

class ProductControlClasses : public Testing::TQXMDataTest
{
protected:
    ProductControlClasses() { Qvlogic_ns::RegisterProductControlClasses(); }

    static Bo_ns::TQXMClassBroker& Broker() { return Bo_ns::TQXMClassBroker::GetInstance(); }

    /// Stands for a part definition; only its address is compared.
    static Hwinfo_ns::IHWPartInfo* FakePart(std::uintptr_t n)
    {
        return reinterpret_cast<Hwinfo_ns::IHWPartInfo*>(n * 16);
    }

    static void Fill(TCtrlHWPartData& node,
                     const char16_t* caption,
                     const char16_t* term,
                     std::uint32_t key,
                     Hwinfo_ns::IHWPartInfo* part = nullptr,
                     std::uint32_t mode = 0,
                     std::uint32_t status = 0)
    {
        node.SetCaption(caption);
        node.SetTermName(term);
        node.SetNodeKey(key);
        node.SetPartDefinition(part);
        node.SetPartTypeID(part ? 11 : 0);
        node.SetMode(mode);
        node.SetItemStatus(status);
    }
};

TEST_F(ProductControlClasses, EachClassIsRegisteredOnceUnderItsName)
{
    struct TRow
    {
        const Bo_ns::TQXMClassID* ID;
        std::string Name;
    };
    const TRow rows[] = {
        {&Qvlogic_ns::ClassID_TCtrlHWPartData, "Qv_ctrls::TCtrlHWPartData"},
        {&Qvlogic_ns::ClassID_TCtrlIOUnitBrowseData, "Qv_ctrls::TCtrlIOUnitBrowseData"},
        {&Qvlogic_ns::ClassID_TCtrlPortNodeData, "Qv_ctrls::TCtrlPortNodeData"},
    };
    // A second registration finds every id taken and leaves it.
    Qvlogic_ns::RegisterProductControlClasses();
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Name);
        ASSERT_TRUE(Broker().IsClassRegistered(row.ID));
        EXPECT_EQ(std::string(Broker().GetClassName(row.ID)), row.Name);
        const std::unique_ptr<Bo_ns::IQXMClass> made =
            Broker().CreateObject(row.ID, nullptr, nullptr);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(*made->GetClassInfo()->GetClassID(), *row.ID);
    }
    EXPECT_EQ(Qvlogic_ns::ClassID_TCtrlHWPartData,
              (Bo_ns::TQXMClassID{
                  0x401E3105, 0x36B3, 0x4E19, {0xA6, 0xE3, 0x9A, 0x7C, 0xCF, 0x8C, 0x0B, 0x22}}));
}

std::unique_ptr<Bo_ns::IQXMClass> CreateNothing(Bo_ns::IBlockObject*, Bo_ns::TQXMClassInfo**)
{
    return nullptr;
}

TEST_F(ProductControlClasses, AnIdTakenAlreadyKeepsItsClass)
{
    ASSERT_TRUE(Broker().UnregisterClass(&Qvlogic_ns::ClassID_TCtrlPortNodeData));
    Broker().RegisterClass(&Qvlogic_ns::ClassID_TCtrlPortNodeData, &CreateNothing, "Other");
    Qvlogic_ns::RegisterProductControlClasses();
    EXPECT_EQ(std::string(Broker().GetClassName(&Qvlogic_ns::ClassID_TCtrlPortNodeData)), "Other");
}

TEST_F(ProductControlClasses, GroupsWithTheSameKeyAndTermAreTheSameWhateverTheirCaptions)
{
    TCtrlHWPartData a;
    TCtrlHWPartData b;
    Fill(a, u"Modules", u"HWTREE_MODULES", 7);
    Fill(b, u"Module cards", u"HWTREE_MODULES", 7);
    EXPECT_TRUE(a.IsSame(&b));
    Fill(b, u"Modules", u"HWTREE_PANELS", 7);
    EXPECT_FALSE(a.IsSame(&b));
    Fill(b, u"Modules", u"HWTREE_MODULES", 8);
    EXPECT_FALSE(a.IsSame(&b));
}

TEST_F(ProductControlClasses, PartsCompareByDefinitionModeAndItemStatus)
{
    struct TRow
    {
        const char* Case;
        std::uintptr_t Part;
        std::uint32_t Mode;
        std::uint32_t Status;
        bool Same;
    };
    const TRow rows[] = {
        {"all equal", 1, 3, 0, true},
        {"other item status", 1, 3, 1, false},
        {"other mode", 1, 4, 0, false},
        {"other definition", 2, 3, 0, false},
    };
    TCtrlHWPartData origin;
    Fill(origin, u"Card", u"PARTTYPE.TESTIO", 5, FakePart(1), 3, 0);
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.Case);
        TCtrlHWPartData other;
        // Term and caption do not count for parts.
        Fill(other, u"Other", u"PARTTYPE.OTHER", 5, FakePart(row.Part), row.Mode, row.Status);
        EXPECT_EQ(other.IsSame(&origin), row.Same);
    }
    TCtrlIOUnitBrowseData row;
    EXPECT_FALSE(origin.IsSame(&row));
}

TEST_F(ProductControlClasses, APartKeepsItsCaptionAndAValueOfAtMost255Characters)
{
    TCtrlHWPartData node;
    Fill(node, u"Card", u"PARTTYPE.TESTIO", 5, FakePart(1));
    EXPECT_FALSE(node.SetLabel(u"Renamed"));
    EXPECT_EQ(node.GetLabel(), u"Card");
    EXPECT_EQ(node.GetName(), u"Card");
    node.SetValueText(Platform::UString(300, u'x'));
    EXPECT_EQ(node.GetValueText().size(), 255u);
    ASSERT_NE(node.GetLabelValue(), nullptr);
    EXPECT_EQ(node.GetLabelValue()->GetText(), node.GetValueText());
}

TEST_F(ProductControlClasses, ACloneIsTheSameAsItsOriginAndCopiesEveryField)
{
    TCtrlHWPartData origin;
    Fill(origin, u"Card", u"PARTTYPE.TESTIO", 5, FakePart(1), 3, 2);
    origin.SetValueText(u"value");
    const std::unique_ptr<Bo_ns::IQXMClass> made = origin.Clone();
    auto* clone = dynamic_cast<TCtrlHWPartData*>(made.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->IsSame(&origin));
    EXPECT_EQ(clone->GetCaption(), u"Card");
    EXPECT_EQ(clone->GetTermName(), u"PARTTYPE.TESTIO");
    EXPECT_EQ(clone->GetValueText(), u"value");
    EXPECT_EQ(clone->GetPartTypeID(), 11u);
    EXPECT_EQ(clone->GetMode(), 3u);
    EXPECT_EQ(clone->GetItemStatus(), 2u);
    EXPECT_EQ(clone->GetNodeKey(), 5u);
    EXPECT_TRUE(clone->IsValid());

    // Another class is refused and changes nothing.
    TCtrlIOUnitBrowseData row;
    EXPECT_FALSE(clone->Assign(row));
    EXPECT_EQ(clone->GetCaption(), u"Card");
}

TEST_F(ProductControlClasses, BrowseRowsCopyEveryFieldAndRefuseOtherClasses)
{
    TCtrlIOUnitBrowseData source;
    EXPECT_EQ(*source.GetClassInfo()->GetClassID(), Qvlogic_ns::ClassID_TCtrlIOUnitBrowseData);
    EXPECT_EQ(source.GetRowKind(), 0u);
    EXPECT_FALSE(source.GetTextsValid());
    source.SetIdent(Qvd_ns::TBUnitItemIdent::PackIdent(1, Qvd_ns::TBUnitItemIdent::KindUnit, 4, 2));
    source.SetRowKind(4);
    source.IDRecord().ID = 0x1234;
    for (std::size_t i = 0; i < TCtrlIOUnitBrowseData::DataSize; ++i)
        source.Data()[i] = static_cast<std::uint8_t>(i * 7 + 1);
    for (std::size_t i = 0; i < TCtrlIOUnitBrowseData::TextCount; ++i)
        source.SetText(i, Platform::UString(u"text ") + static_cast<char16_t>(u'0' + i));
    TCtrlHWPartData linked;
    source.SetLinkedObject(&linked);
    source.SetTextsValid(true);

    TCtrlIOUnitBrowseData copy;
    ASSERT_TRUE(copy.Assign(source));
    EXPECT_EQ(copy.GetIdent(), source.GetIdent());
    EXPECT_EQ(copy.GetRowKind(), 4u);
    EXPECT_EQ(copy.IDRecord(), source.IDRecord());
    EXPECT_EQ(copy.Data(), source.Data());
    for (std::size_t i = 0; i < TCtrlIOUnitBrowseData::TextCount; ++i)
        EXPECT_EQ(copy.GetText(i), source.GetText(i));
    EXPECT_EQ(copy.GetText(TCtrlIOUnitBrowseData::TextCount), u"");
    EXPECT_EQ(copy.GetLinkedObject(), &linked);
    EXPECT_TRUE(copy.GetTextsValid());

    TCtrlIOUnitBrowseData untouched;
    EXPECT_FALSE(untouched.Assign(linked));
    EXPECT_FALSE(untouched.Assign(Qvd_ns::TBUnitItemIdent()));
    EXPECT_EQ(untouched.GetRowKind(), 0u);
    EXPECT_EQ(untouched.GetIdent(), 0u);

    const std::unique_ptr<Bo_ns::IQXMClass> clone = source.Clone();
    auto* cloned = dynamic_cast<TCtrlIOUnitBrowseData*>(clone.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->Data(), source.Data());
}

namespace {

using Qvd_ns::TBUnitItemIdent;

/// A row's referenced object with a text, and a tag when it is taggable.
class TReferenced : public Bo_ns::TQXMEditObject
{
public:
    explicit TReferenced(const char16_t* text)
        : FText(text)
    {}
    Platform::UString GetLabel() const override { return FText; }
    bool SetLabel(Platform::UStringView /*label*/) override { return false; }
    void AssignEditObject(const Bo_ns::IQXMEditObject& /*source*/) override {}

private:
    Platform::UString FText;
};

/// Stands for a project object's tag; only its address is handed on.
Bo_ns::IObjectTag* FakeTag()
{
    return reinterpret_cast<Bo_ns::IObjectTag*>(std::uintptr_t{0x40});
}

class TTaggableReferenced : public TReferenced, public Bo_ns::IQXMTaggableObject
{
public:
    TTaggableReferenced()
        : TReferenced(u"Tagged")
    {}
    Bo_ns::IObjectTag* GetObjectTag(bool create) override
    {
        Calls.push_back(create ? "get+create" : "get");
        return FakeTag();
    }
    bool RemoveEmptyObjectTag() override
    {
        Calls.push_back("remove empty");
        return true;
    }
    bool IsTaggable() const override { return true; }
    bool HasObjectTag() override
    {
        Calls.push_back("has");
        return true;
    }
    bool DeleteObjectTag() override
    {
        Calls.push_back("delete");
        return true;
    }
    std::vector<std::string> Calls;
};

void Place(TCtrlIOUnitBrowseData& row,
           std::uint32_t rowKind,
           std::uint16_t kind,
           std::uint16_t unit,
           std::uint16_t port,
           std::uint8_t device = 1)
{
    row.SetIdent(TBUnitItemIdent::PackIdent(device, kind, unit, port));
    row.SetRowKind(rowKind);
}

}  // namespace

TEST_F(ProductControlClasses, BrowseRowsAreTheSameAtOnePlaceWhenTheOtherKindIsUnsetOrEqual)
{
    struct TCase
    {
        const char* Name;
        std::uint32_t OtherRowKind;
        std::uint16_t OtherKind;
        std::uint16_t OtherUnit;
        std::uint16_t OtherPort;
        std::uint8_t OtherDevice;
        bool Same;
    };
    // This row: a port row, unit 4, port 2, device 1, a unit/port reference.
    const TCase cases[] = {
        {"the same row", TCtrlIOUnitBrowseData::RowPort, TBUnitItemIdent::KindUnit, 4, 2, 1, true},
        {"an unset row kind", TCtrlIOUnitBrowseData::RowPlaceholder, TBUnitItemIdent::KindUnit, 4,
         2, 1, true},
        {"an unset ident kind", TCtrlIOUnitBrowseData::RowPort, 0, 4, 2, 1, true},
        {"another row kind", TCtrlIOUnitBrowseData::RowUnit, TBUnitItemIdent::KindUnit, 4, 2, 1,
         false},
        {"another port", TCtrlIOUnitBrowseData::RowPort, TBUnitItemIdent::KindUnit, 4, 3, 1, false},
        {"another unit", TCtrlIOUnitBrowseData::RowPort, TBUnitItemIdent::KindUnit, 5, 2, 1, false},
        {"another device", TCtrlIOUnitBrowseData::RowPort, TBUnitItemIdent::KindUnit, 4, 2, 2,
         false},
        // A key of the same number is another item, not this port.
        {"another item kind", TCtrlIOUnitBrowseData::RowPort, TBUnitItemIdent::KindKey, 4, 2, 1,
         false},
    };
    TCtrlIOUnitBrowseData row;
    Place(row, TCtrlIOUnitBrowseData::RowPort, TBUnitItemIdent::KindUnit, 4, 2);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCtrlIOUnitBrowseData other;
        Place(other, c.OtherRowKind, c.OtherKind, c.OtherUnit, c.OtherPort, c.OtherDevice);
        EXPECT_EQ(row.IsSame(&other), c.Same);
    }
    // The far end and the texts do not count.
    TCtrlIOUnitBrowseData twin;
    Place(twin, TCtrlIOUnitBrowseData::RowPort, TBUnitItemIdent::KindUnit, 4, 2);
    twin.SetFarEnd(Qvd_ns::TUnitItemIdent(1, 9, 1), u"Far", u"In 1", u"");
    twin.SetText(3, u"other");
    EXPECT_TRUE(row.IsSame(&twin));
    EXPECT_FALSE(row.IsSame(nullptr));
}

TEST_F(ProductControlClasses, APlainIdentNamingAUnitOrPortIsNeverASignalRow)
{
    struct TCase
    {
        const char* Name;
        std::uint32_t RowKind;
        std::uint16_t IdentKind;
        std::uint16_t IdentPort;
        bool Same;
    };
    const TCase cases[] = {
        {"a port row", TCtrlIOUnitBrowseData::RowPort, TBUnitItemIdent::KindUnit, 2, true},
        {"a signal row, unit/port ident", TCtrlIOUnitBrowseData::RowSignal,
         TBUnitItemIdent::KindUnit, 2, false},
        {"a signal row, ident of no kind", TCtrlIOUnitBrowseData::RowSignal, 0, 2, true},
        {"a port row, display ident", TCtrlIOUnitBrowseData::RowPort, TBUnitItemIdent::KindDisplay,
         2, false},
        {"a port row, another port", TCtrlIOUnitBrowseData::RowPort, TBUnitItemIdent::KindUnit, 3,
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCtrlIOUnitBrowseData row;
        Place(row, c.RowKind,
              c.RowKind == TCtrlIOUnitBrowseData::RowSignal ? 0 : TBUnitItemIdent::KindUnit, 4, 2);
        const TBUnitItemIdent ident(
            TBUnitItemIdent::PackIdent(1, c.IdentKind, 4, c.IdentPort) & 0xFFFFFFFF,
            TBUnitItemIdent::PackIdent(1, c.IdentKind, 4, c.IdentPort) >> 32);
        EXPECT_EQ(row.IsSame(&ident), c.Same);
        EXPECT_EQ(row.IsSameIdent(ident), c.Same);
    }
}

TEST_F(ProductControlClasses, SignalRowsOfOnePortStandingForOtherObjectsStayApart)
{
    TReferenced first(u"Mic 1");
    TReferenced second(u"Mic 2");
    TCtrlIOUnitBrowseData a;
    TCtrlIOUnitBrowseData b;
    for (TCtrlIOUnitBrowseData* row : {&a, &b})
        Place(*row, TCtrlIOUnitBrowseData::RowSignal, TBUnitItemIdent::KindUnit, 4, 2);
    a.AssignReference(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(&first)));
    b.AssignReference(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(&second)));
    EXPECT_FALSE(a.IsSame(&b));
    b.AssignReference(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(&first)));
    EXPECT_TRUE(a.IsSame(&b));
    // A row without an object is found by its place alone.
    TCtrlIOUnitBrowseData placeOnly;
    Place(placeOnly, TCtrlIOUnitBrowseData::RowSignal, TBUnitItemIdent::KindUnit, 4, 2);
    EXPECT_TRUE(a.IsSame(&placeOnly));
}

TEST_F(ProductControlClasses, ARowNamesAPortsFarEndWithTheDescriptionWhenThereIsOne)
{
    TCtrlIOUnitBrowseData row;
    EXPECT_EQ(row.GetFarEnd().Word(), 0u);
    EXPECT_EQ(row.GetFarEndText(), u"");
    row.SetFarEnd(Qvd_ns::TUnitItemIdent(1, 9, 3), u"Stagebox", u"MADI 1", u"Studio A");
    EXPECT_EQ(row.GetFarEnd().Word(), (9u << 16) | 3u);
    EXPECT_EQ(row.GetFarEndText(), u"Stagebox.MADI 1 (Studio A)");
    EXPECT_EQ(row.GetText(TCtrlIOUnitBrowseData::FarEndTextIndex), row.GetFarEndText());
    row.SetFarEnd(Qvd_ns::TUnitItemIdent(1, 9, 3), u"Stagebox", u"MADI 1", u"");
    EXPECT_EQ(row.GetFarEndText(), u"Stagebox.MADI 1");

    TCtrlIOUnitBrowseData copy;
    ASSERT_TRUE(copy.Assign(row));
    EXPECT_EQ(copy.GetFarEnd(), row.GetFarEnd());
}

TEST_F(ProductControlClasses, ARowsTagIsTheTagOfATaggableObjectItRefersTo)
{
    TCtrlIOUnitBrowseData row;
    EXPECT_FALSE(row.IsTaggable());
    EXPECT_EQ(row.GetObjectTag(true), nullptr);
    EXPECT_FALSE(row.HasObjectTag());

    TReferenced plain(u"Plain");
    row.AssignReference(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(&plain)));
    EXPECT_FALSE(row.IsTaggable());
    EXPECT_EQ(row.GetObjectTag(true), nullptr);
    EXPECT_FALSE(row.RemoveEmptyObjectTag());
    EXPECT_FALSE(row.DeleteObjectTag());

    TTaggableReferenced tagged;
    row.AssignReference(Bo_ns::TListObject(static_cast<Bo_ns::IQXMEditObject*>(&tagged)));
    EXPECT_TRUE(row.IsTaggable());
    EXPECT_EQ(row.GetObjectTag(false), FakeTag());
    EXPECT_EQ(row.GetObjectTag(true), FakeTag());
    EXPECT_TRUE(row.HasObjectTag());
    EXPECT_TRUE(row.RemoveEmptyObjectTag());
    EXPECT_TRUE(row.DeleteObjectTag());
    EXPECT_EQ(tagged.Calls,
              (std::vector<std::string>{"get", "get+create", "has", "remove empty", "delete"}));
}

}  // namespace ProductControlClassesTests
