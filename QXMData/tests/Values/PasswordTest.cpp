/*
 * Checks a value that stores a 64-bit hash in place of a password's text. Set hashes a text and
 * keeps the result, Check hashes another text and compares, and Assign and Clone hand on the hash,
 * so a copy accepts the same text without having seen it.
 */
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/Values/Password.h>

#include <gtest/gtest.h>

#include <memory>

using namespace Bo_ns;

namespace {

class PasswordTest : public Testing::TQXMDataTest
{};

}  // namespace

TEST_F(PasswordTest, TheFoldOfTheDigest)
{
    // Worked out apart from the code: the RFC 1321 digests, their words xored pairwise.
    struct TCase
    {
        const char16_t* Text;
        std::uint64_t Fold;
    };
    // The digest is taken as four 32-bit words, low byte first. First xor third gives the lower
    // half, second xor fourth the upper: for abc, 98500190 xor 7D3F96D6 is E56F9746.
    const TCase cases[] = {
        {u"", 0x7AF0F86341859D3Dull},
        {u"abc", 0xC2303314E56F9746ull},
        // A character code page 1252 lacks hashes as "?".
        {u"\u4E2Dx", 0x40AA21D1653103C3ull},
        {u"?x", 0x40AA21D1653103C3ull},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Text));
        EXPECT_EQ(TPassword::Hash(c.Text), c.Fold);
    }
}

TEST_F(PasswordTest, SetCheckAndTheStoredForm)
{
    TPassword password;
    EXPECT_FALSE(password.Check(u""));  // 0 is no text's hash
    password.Set(u"abc");
    EXPECT_TRUE(password.Check(u"abc"));
    EXPECT_FALSE(password.Check(u"abd"));
    EXPECT_FALSE(password.Check(u""));
    // The text form shows the hash in hexadecimal, not the text that was set.
    EXPECT_EQ(password.GetText(), u"0xC2303314E56F9746");
    EXPECT_EQ(password.GetKind(), 7);
    EXPECT_EQ(password.GetTypeName(), u"__int64");

    TPassword empty;
    empty.Set(u"");
    EXPECT_TRUE(empty.Check(u""));
    EXPECT_FALSE(empty.Check(u"abc"));
}

TEST_F(PasswordTest, AssignAndClone)
{
    TPassword password;
    password.Set(u"secret");
    TPassword other;
    EXPECT_TRUE(other.Assign(password));
    EXPECT_TRUE(other.Check(u"secret"));
    EXPECT_FALSE(other.Assign(password));  // unchanged

    // A number that is also an IQXMClass, so Assign can be called with it but must refuse it and
    // keep the old hash.
    class TNumberClass : public IQXMClass, public THexUint
    {
    public:
        TNumberClass()
            : IQXMClass(&EmptyClassID)
        {}
    } notPassword;
    EXPECT_FALSE(other.Assign(notPassword));
    EXPECT_TRUE(other.Check(u"secret"));

    EXPECT_TRUE(password.CanClone());
    const std::unique_ptr<IQXMClass> clone = password.Clone();
    const auto* copy = dynamic_cast<const TPassword*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->Check(u"secret"));

    const auto created =
        TQXMClassBroker::GetInstance().CreateObject(&ClassID_TPassword, nullptr, nullptr);
    // Ends the test if the broker made another class, before the next line uses the pointer.
    ASSERT_NE(dynamic_cast<TPassword*>(created.get()), nullptr);
    EXPECT_EQ(dynamic_cast<TPassword*>(created.get())->GetValue(), 0);
}
