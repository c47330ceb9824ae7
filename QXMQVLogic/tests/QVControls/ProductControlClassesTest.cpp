// The node classes of the product controls: their registration, and how parts-tree nodes and
// unit browse rows compare, copy and clone.

#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVLogic/QVControls/CtrlHWPartData.h>
#include <QXMQVLogic/QVControls/CtrlIOUnitBrowseData.h>
#include <QXMQVLogic/QVControls/CtrlPortNodeData.h>
#include <QXMQVLogic/QVControls/ProductControlClasses.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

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

}  // namespace ProductControlClassesTests
