#include <PlatformQt/QtPublishedProps.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

namespace {

using Platform::Ui::TPropKind;
using PlatformQt::TQtPublishedProps;

TEST(QtPublishedPropsTest, KindsOfMetaProperties)
{
    QLineEdit edit;
    TQtPublishedProps props(edit);
    struct TCase
    {
        const char16_t* Name;
        TPropKind Kind;
    };
    const TCase cases[] = {
        {u"enabled", TPropKind::Enumeration}, {u"READONLY", TPropKind::Enumeration},
        {u"maxLength", TPropKind::Integer},   {u"echoMode", TPropKind::Enumeration},
        {u"text", TPropKind::Missing},        {u"NoSuchProperty", TPropKind::Missing}};
    for (const TCase& c : cases)
        EXPECT_EQ(props.Find(c.Name), c.Kind) << std::string(c.Name, c.Name + 4);
}

TEST(QtPublishedPropsTest, ReadsAndWritesByName)
{
    QLineEdit edit;
    TQtPublishedProps props(edit);
    EXPECT_TRUE(props.SetOrd(u"MaxLength", 12));
    EXPECT_EQ(edit.maxLength(), 12);
    EXPECT_EQ(props.GetOrd(u"maxlength"), 12);
    EXPECT_TRUE(props.SetEnumName(u"ReadOnly", u"TRUE"));
    EXPECT_TRUE(edit.isReadOnly());
    EXPECT_EQ(props.GetEnumName(u"readOnly"), u"True");
    EXPECT_FALSE(props.SetEnumName(u"ReadOnly", u"Maybe"));
    EXPECT_TRUE(props.SetEnumName(u"EchoMode", u"password"));
    EXPECT_EQ(edit.echoMode(), QLineEdit::Password);
    EXPECT_EQ(props.GetEnumName(u"EchoMode"), u"Password");
    EXPECT_FALSE(props.SetOrd(u"Missing", 1));
    EXPECT_EQ(props.GetOrd(u"Missing"), 0);
    EXPECT_EQ(props.GetEnumName(u"MaxLength"), u"");
}

TEST(QtPublishedPropsTest, AddedIntegersComeAfterTheMetaProperties)
{
    QComboBox combo;
    TQtPublishedProps props(combo);
    int value = 4;
    props.AddInteger(
        u"Value", [&] { return value; }, [&](std::int64_t v) { value = static_cast<int>(v); });
    EXPECT_EQ(props.Find(u"VALUE"), TPropKind::Integer);
    EXPECT_EQ(props.GetOrd(u"value"), 4);
    EXPECT_TRUE(props.SetOrd(u"Value", 9));
    EXPECT_EQ(value, 9);
}

}  // namespace
