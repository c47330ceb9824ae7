/*
 * Fills a string list from an object list and checks the captions, the numbers stored in the
 * object slots and the change notifications. The fixture makes a bracketing database the global
 * one, so a translated caption can be told from a plain one by its brackets. It holds two entries,
 * numbered 3 and 7, and a change counter hooked to the string list. The tests read the result back
 * as pairs of caption and number.
 */
#include <Components/QXMQVControls/Visualizers/ObjectListStrings.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <Platform/Text/StringList.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/TestSupport/NullHWInfoDB.h>
#include <QXMData/TestSupport/QXMDataTest.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ObjectListStringsTests {

using Platform::UString;

/// A database whose current language writes every text in capitals and brackets.
class TBracketingDB : public Testing::TNullHWInfoDB
{
public:
    UString Translate(Platform::UStringView text) override { return u"[" + UString(text) + u"]"; }
};

class FillStringsFromObjectListTest : public Testing::TQXMDataTest
{
protected:
    FillStringsFromObjectListTest()
        : FPrevious(Hwinfo_ns::GlobalHWInfoDB())
    {
        // The global pointer now refers to a member of this fixture, so the destructor has to put
        // the previous one back before the member goes.
        Hwinfo_ns::SetGlobalHWInfoDB(&Database);
        List.Add(Bo_ns::TListObject(3, u"Alpha", 0));
        List.Add(Bo_ns::TListObject(7, u"Beta", 0));
        Strings.SetOnChange([this] { ++Changes; });
    }
    ~FillStringsFromObjectListTest() override { Hwinfo_ns::SetGlobalHWInfoDB(FPrevious); }

    std::vector<std::pair<UString, std::int32_t>> Lines() const
    {
        std::vector<std::pair<UString, std::int32_t>> lines;
        for (std::size_t i = 0; i < Strings.Count(); ++i)
            lines.emplace_back(Strings.Strings(i),
                               Qxm_ctrls::NumberOfStringObject(Strings.Objects(i)));
        return lines;
    }

    TBracketingDB Database;
    Bo_ns::TObjectsList List;
    Platform::TStringList Strings;
    int Changes = 0;

private:
    Bo_ns::IHWInfoDB* FPrevious;
};

TEST_F(FillStringsFromObjectListTest, AnEmptyFirstTextAddsOnlyTheEntriesWithTheirNumbersOffset)
{
    (void)Strings.Add(u"stale");
    // The stale line is set up before the count starts, so the count covers the fill alone.
    Changes = 0;
    Qxm_ctrls::FillStringsFromObjectList(Strings, List, 100, u"", nullptr);
    // The offset is added to the entry's number: 3 + 100 = 103 and 7 + 100 = 107. The stale line
    // is gone.
    const std::vector<std::pair<UString, std::int32_t>> expected{{u"[Alpha]", 103},
                                                                 {u"[Beta]", 107}};
    EXPECT_EQ(Lines(), expected);
    // Replacing the old line and adding two new ones is reported as a single change, and no update
    // stays open afterwards.
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Strings.GetUpdateCount(), 0);
}

TEST_F(FillStringsFromObjectListTest, AFirstTextComesFirstWithItsOwnObject)
{
    int marker = 0;
    Qxm_ctrls::FillStringsFromObjectList(Strings, List, 0, u"<none>", &marker);
    ASSERT_EQ(Strings.Count(), 3u);
    EXPECT_EQ(Strings.Strings(0), u"<none>");
    // The first line carries the caller's pointer itself, not a number, and moves the entries down
    // by one, so Beta is at index 2.
    EXPECT_EQ(Strings.Objects(0), &marker);
    EXPECT_EQ(Strings.Strings(1), u"[Alpha]");
    EXPECT_EQ(Qxm_ctrls::NumberOfStringObject(Strings.Objects(2)), 7);
}

TEST_F(FillStringsFromObjectListTest, WithoutADatabaseTheCaptionsStayAsTheyAre)
{
    Hwinfo_ns::SetGlobalHWInfoDB(nullptr);
    Qxm_ctrls::FillStringsFromObjectList(Strings, List, -3, u"", nullptr);
    // A negative offset works too: 3 - 3 = 0 and 7 - 3 = 4.
    const std::vector<std::pair<UString, std::int32_t>> expected{{u"Alpha", 0}, {u"Beta", 4}};
    EXPECT_EQ(Lines(), expected);
}

TEST_F(FillStringsFromObjectListTest, AnEmptyListLeavesOnlyTheFirstText)
{
    (void)Strings.Add(u"stale");
    const Bo_ns::TObjectsList empty;
    Qxm_ctrls::FillStringsFromObjectList(Strings, empty, 0, u"", nullptr);
    EXPECT_EQ(Strings.Count(), 0u);
}

}  // namespace ObjectListStringsTests
