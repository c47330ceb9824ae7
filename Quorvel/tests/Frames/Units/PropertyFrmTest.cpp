#include <Components/Controls/ConfigControls/QXMConfigControls.h>
#include <HWDB/XMLParser/Parts/HWProperty.h>
#include <QXMData/Containers/BVVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVLogic/TestSupport/ControllerFixture.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Quorvel/Frames/Units/PropertyFrm.h>
#include <Testing/Qt/GoldenImage.h>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QTest>

#include <memory>
#include <vector>

namespace Testing {

using Hwinfo_ns::THWProperty;
using Quorvel_ns::TPropertyFrm;

/// Bit-field properties made by hand, shown on a frame of their own.
class PropertyFrmTest : public TControllerFixture
{
protected:
    struct TField
    {
        const char16_t* Group;
        std::uint32_t Type, DWIndex, BitOfs, BitSize;
        const char16_t* Text = u"";
        const char16_t* GroupText = u"";
        const char16_t* Link = u"";
    };

    PropertyFrmTest()
        : Frame(dynamic_cast<TPropertyFrm*>(Quorvel_ns::FrameClass_TPropertyFrm.Create(nullptr)))
    {
        Frame->resize(300, 300);
    }

    Bo_ns::IHWInfo* Add(const TField& field)
    {
        auto& property = Properties.emplace_back(std::make_unique<THWProperty>(nullptr));
        (void)property->SetPropValue(u"GroupName", Platform::UString(field.Group));
        (void)property->SetPropValue(u"GroupText", Platform::UString(field.GroupText));
        (void)property->SetPropValue(u"PropText", Platform::UString(field.Text));
        (void)property->SetPropValue(u"LinkCaName", Platform::UString(field.Link));
        (void)property->SetPropValue(u"Type", field.Type);
        (void)property->SetPropValue(u"DWIndex", field.DWIndex);
        (void)property->SetPropValue(u"BitOfs", field.BitOfs);
        (void)property->SetPropValue(u"BitSize", field.BitSize);
        List.Add(Bo_ns::TListObject(static_cast<Bo_ns::IHWInfo*>(property.get()), 0,
                                    property->GetName(), 0));
        return property.get();
    }

    std::unique_ptr<TPropertyFrm> Frame;
    Bo_ns::TBVVector<std::uint32_t> Words{nullptr, 0, u"Word", 0};
    std::vector<std::unique_ptr<THWProperty>> Properties;
    Bo_ns::TObjectsList List;
};

TEST_F(PropertyFrmTest, OneGroupNameIsOneBoxThatGrowsPerControl)
{
    Words.Resize(1, 0u);
    (void)Add({u"Look", 1, 0, 0, 1, u"Bright", u""});
    (void)Add({u"Look", 1, 0, 1, 1, u"Dim", u"Appearance"});
    (void)Add({u"Look", 7, 0, 2, 1, u"None"});
    Frame->SetObject(&Words, &List);
    ASSERT_EQ(Frame->GetGroups().size(), 1u);
    const Quorvel_ns::TGUIPropGroup& group = Frame->GetGroups().begin()->second;
    EXPECT_EQ(group.Box->height(), 20 + 35 + 35);
    EXPECT_EQ(group.Box->title(), QStringLiteral("Appearance"));
    ASSERT_EQ(group.Props.size(), 3u);
    // A property of another kind joins the group without controls.
    EXPECT_TRUE(group.Props[2].Controls.empty());
    EXPECT_EQ(Frame->GetContentHeight(), 10 + 90);

    // None keeps the height of the last build and shows nothing.
    Frame->SetObject(&Words, nullptr);
    EXPECT_TRUE(Frame->GetGroups().empty());
    EXPECT_EQ(Frame->GetContentHeight(), 100);
}

TEST_F(PropertyFrmTest, AWordBeyondTheVectorEnlargesItWithZeros)
{
    Words.Resize(2, 0xFFFFFFFFu);
    (void)Add({u"G", 1, 5, 0, 1});
    Frame->SetObject(&Words, &List);
    ASSERT_EQ(Words.Size(), 6u);
    EXPECT_EQ(Words[1], 0xFFFFFFFFu);
    for (std::uint32_t i = 2; i < 6; ++i)
        EXPECT_EQ(Words[i], 0u) << i;
}

TEST_F(PropertyFrmTest, ACheckBoxReadsAndWritesOnlyItsBit)
{
    Words.Resize(1, 0xF0u | 0x08u);
    (void)Add({u"G", 1, 0, 3, 1, u"Night"});
    Frame->SetObject(&Words, &List);
    Frame->show();
    auto* check = Frame->findChild<QCheckBox*>();
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(check->text(), QStringLiteral("Night"));
    check->click();
    EXPECT_EQ(Words[0], 0xF0u);
    check->click();
    EXPECT_EQ(Words[0], 0xF8u);
}

TEST_F(PropertyFrmTest, AValueIsCutToItsFieldAndTheNeighboursStay)
{
    const struct
    {
        std::uint32_t Before, Offset, Width, Value, After;
    } cases[] = {
        {0xFFFFFFFFu, 4, 3, 9, 0xFFFFFF9Fu},  // 9 is 1 in three bits
        {0x00000000u, 4, 3, 5, 0x00000050u},
        {0x12345678u, 0, 32, 7, 0x00000007u},
        {0x80000001u, 28, 4, 0, 0x00000001u},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Offset << "/" << c.Width << "=" << c.Value);
        Words.Resize(0, 0u);
        Words.Resize(1, c.Before);
        Bo_ns::IHWInfo* property = Add({u"G", 2, 0, c.Offset, c.Width});
        Frame->SetObject(&Words, &List);
        Frame->SetPropertyValue(property, c.Value);
        EXPECT_EQ(Words[0], c.After);
        const std::uint32_t mask = c.Width >= 32 ? ~0u : (1u << c.Width) - 1u;
        EXPECT_EQ(Frame->GetPropertyValue(property), c.Value & mask);
    }
}

TEST_F(PropertyFrmTest, AComboValueGoesIntoTheFieldCut)
{
    Words.Resize(1, 0xFFFFFFFFu);
    (void)Add({u"G", 2, 0, 4, 3, u"Pattern", u"", u"NOSUCHLINK"});
    Frame->SetObject(&Words, &List);
    auto* combo = dynamic_cast<Qxmconfigctrls::TQXMComboBox*>(Frame->findChild<QComboBox*>());
    ASSERT_NE(combo, nullptr);
    combo->addItem(QStringLiteral("9"));
    combo->setCurrentIndex(0);
    combo->Change();
    EXPECT_EQ(Words[0], 0xFFFFFF9Fu);
}

TEST_F(PropertyFrmTest, AnUnlinkedComboStaysEmptyAndTheDatabaseSaysSo)
{
    TCapturedFormatter log{u"-debug:0x20005"};
    Words.Resize(1, 0u);
    (void)Add({u"G", 2, 0, 0, 4, u"Pattern", u"", u"NOSUCHLINK"});
    Frame->SetObject(&Words, &List);
    auto* combo = dynamic_cast<Qxmconfigctrls::TQXMComboBox*>(Frame->findChild<QComboBox*>());
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 0);
    EXPECT_EQ(combo->GetActionLinkName(), u"NOSUCHLINK");
    EXPECT_EQ(combo->GetActionProperty(), u"Pattern");
    EXPECT_EQ(combo->GetControlOwner(), nullptr);
    EXPECT_EQ(log.LinesWith(u"Can't link, because no config control found!)").size(), 1u);
}

TEST_F(PropertyFrmTest, TheOptionsLookAsDesigned)
{
    Words.Resize(1, 0x18u);
    (void)Add({u"Look", 1, 0, 3, 1, u"Night mode", u"Appearance"});
    (void)Add({u"Look", 1, 0, 4, 1, u"Dimmed keys"});
    (void)Add({u"Level", 2, 0, 8, 4, u"Pattern", u"Level", u"NOSUCHLINK"});
    Frame->SetObject(&Words, &List);
    Frame->resize(240, 200);
    ExpectMatchesGolden(*Frame, "property_frm");
}

}  // namespace Testing
