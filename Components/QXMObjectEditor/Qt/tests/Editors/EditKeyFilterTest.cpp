/*
 * Checks the key filter at two levels: TypedCharacter() as a table of key, Ctrl state and text
 * against a character code, and WatchEditKeys() on a real line edit. There the first callback sees
 * characters and may change them, while the second sees virtual key codes.
 */
#include <Components/QXMObjectEditor/Qt/Editors/EditKeyFilter.h>

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <vector>

namespace {

using Qxm_ctrls::TypedCharacter;

TEST(EditKeyFilterTest, KeysTypeTheCharactersTheEditorsExpect)
{
    struct TCase
    {
        int Key;
        bool Ctrl;
        const char16_t* Text;
        char16_t Expected;
    };
    // Ctrl with V, X or C gives the letter's place in the alphabet, 22, 24 and 3, even when the
    // text is empty. Keys without a character for the editors, and a null text, give 0.
    const TCase cases[] = {
        {Qt::Key_Return, false, u"\r", 13},
        {Qt::Key_Enter, false, u"\r", 13},
        {Qt::Key_Backspace, false, u"\b", 8},
        {Qt::Key_Escape, false, u"\x1b", 27},
        {Qt::Key_V, true, u"\x16", 22},
        {Qt::Key_X, true, u"", 24},
        {Qt::Key_C, true, u"", 3},
        {Qt::Key_A, false, u"a", u'a'},
        {Qt::Key_Period, false, u".", 46},
        {Qt::Key_1, true, u"1", 0},
        {Qt::Key_Tab, false, u"\t", 0},
        {Qt::Key_Left, false, u"", 0},
        {Qt::Key_A, false, nullptr, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Key);
        EXPECT_EQ(TypedCharacter(c.Key, c.Ctrl, c.Text), c.Expected);
    }
}

TEST(EditKeyFilterTest, ASwallowedCharacterNeverReachesTheField)
{
    QLineEdit field;
    std::vector<char16_t> typed;
    std::vector<int> down;
    QObject* watch = Qxm_ctrls::WatchEditKeys(
        &field, {[&](char16_t& key) {
                     typed.push_back(key);
                     // The key comes by reference; setting it to 0 swallows it, after it was
                     // recorded.
                     if (key == u'x')
                         key = 0;
                 },
                 [&](int virtualKey) { down.push_back(virtualKey); }, nullptr, nullptr});
    ASSERT_NE(watch, nullptr);
    QTest::keyClicks(&field, QStringLiteral("axb"));
    EXPECT_EQ(field.text(), QStringLiteral("ab"));
    EXPECT_EQ(typed, (std::vector<char16_t>{u'a', u'x', u'b'}));
    // With the cursor at 0, Delete removes the "a", and the later "x" lands before the "b".
    field.home(false);
    QTest::keyClick(&field, Qt::Key_Delete);
    EXPECT_EQ(down, std::vector<int>{46});
    EXPECT_EQ(field.text(), QStringLiteral("b"));
    // The watch ends when its owner deletes it.
    delete watch;
    QTest::keyClicks(&field, QStringLiteral("x"));
    EXPECT_EQ(field.text(), QStringLiteral("xb"));
    EXPECT_EQ(typed.size(), 3u);
}

}  // namespace
