/*
 * Checks how editor options are declared, read, and assigned from a text such as
 * "$LabelSize:120;$UDMin:3". An initialisation clears the option group, runs the declaring
 * functions in order, parses the text, and hands the assigned names to a callback. The fixture's
 * Init runs this with the base options followed by two options of a test class, and records both
 * the declaring order and the names handed on. Tests then read values back with typed readers,
 * whose fallback applies when an option is not declared.
 */
#include <Components/QXMObjectEditor/Core/Editors/ControlOptions.h>
#include <Platform/Base/VarType.h>
#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassID.h>
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Expressions/ParserMsgs.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace Qxm_ctrls;
using Platform::UString;
using Platform::UStringView;

namespace {

class ControlOptions : public Testing::TQXMDataTest
{
protected:
    /// The editor's initialisation with the base options and the options of a test class.
    void Init(UStringView text, std::uint32_t uniqueID = 42)
    {
        // Emptied first so that, afterwards, no value means the callback did not run, while an
        // empty list would mean it ran without names.
        Assigned.reset();
        const TDeclareOptions own = [this](TControlOptions& options) {
            Declared.push_back(u"class");
            (void)options.DeclareSigned(u"UDMin");
            (void)options.DeclareText(u"Units");
        };
        const TDeclareOptions base = [this](TControlOptions& options) {
            Declared.push_back(u"base");
            DeclareBaseOptions(options);
        };
        // The base declarations are listed ahead of the class's own and run in that order, which
        // the Declared record makes visible.
        InitControlOptions(Options, {base, own}, text, uniqueID,
                           [this](const Bo_ns::TObjectsList& assigned) {
                               // Engages the optional even if the list turns out to be empty.
                               Assigned.emplace();
                               for (const Bo_ns::TListObject& entry : assigned)
                                   Assigned->push_back(entry.GetCaption());
                           });
    }

    TControlOptions Options;
    std::vector<UString> Declared;
    std::optional<std::vector<UString>> Assigned;
};

std::vector<UString> GroupNames(TControlOptions& options)
{
    std::vector<UString> names;
    // There is no count to loop to: the walk ends at the first index for which the group has no
    // property, so an empty or absent group gives an empty list.
    for (std::int32_t i = 0;; ++i) {
        Bo_ns::IQXMProperty* property = options.GetPropertyAt(i, CtrlOptionsGroup);
        if (!property)
            return names;
        names.push_back(property->GetInfo().GetName());
    }
}

}  // namespace

TEST_F(ControlOptions, AnEmptySetHasNothingSet)
{
    EXPECT_EQ(Options.CountOptions(), 0);
    EXPECT_FALSE(Options.ReadTruth(u"ForceVisible"));
    EXPECT_FALSE(Options.HasOption(u"LabelSize"));
    // Nothing is declared yet, so the readers return the caller's fallback, or false and an empty
    // text where none is given.
    EXPECT_EQ(Options.ReadSigned(u"LabelSize", -1), -1);
    EXPECT_EQ(Options.ReadText(u"UseLabelData"), u"");
    EXPECT_EQ(Options.GetGroupIndex(CtrlOptionsGroup), -1);
    EXPECT_EQ(*Options.GetClassInfo()->GetClassID(), Bo_ns::EmptyClassID);
}

TEST_F(ControlOptions, BaseOptionsInOrderWithTheirTypesAndDefaults)
{
    DeclareBaseOptions(Options);
    EXPECT_EQ(Options.GetGroupIndex(CtrlOptionsGroup), 1000);
    // Upper-cased, as every property name is stored.
    EXPECT_EQ(GroupNames(Options), (std::vector<UString>{u"FORCEVISIBLE", u"MSGID", u"PICKPROPERTY",
                                                         u"LABELSIZE", u"USELABELDATA"}));
    struct TRow
    {
        const char16_t* Name;
        Platform::VARTYPE Code;
    };
    // Names are looked up in mixed case although they are stored upper-cased, so the lookup has to
    // ignore case.
    for (const TRow& row :
         {TRow{u"ForceVisible", Platform::VT_UI1}, TRow{u"MSGID", Platform::VT_UI4},
          TRow{u"PickProperty", Platform::VT_UI4}, TRow{u"LabelSize", Platform::VT_I4}}) {
        SCOPED_TRACE(Platform::UStringToUtf8(row.Name));
        Bo_ns::IQXMProperty* property = Options.FindProperty(row.Name, false);
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(property->GetInfo().GetType()->GetTypeCode(), row.Code);
    }
    // The fallback true differs from the declared default on purpose: reading false proves that
    // the default of a declared option wins. The 9 and "none" below serve the same end.
    EXPECT_FALSE(Options.ReadTruth(u"ForceVisible", true));
    EXPECT_EQ(Options.ReadUnsigned(u"MSGID", 9), 0u);
    EXPECT_EQ(Options.ReadUnsigned(u"PickProperty"), 0xFFFFFFFFu);
    EXPECT_EQ(Options.ReadSigned(u"LabelSize"), -1);
    EXPECT_EQ(Options.ReadText(u"UseLabelData", u"none"), u"");
    // A second declaration of a name keeps the first.
    EXPECT_FALSE(Options.DeclareSigned(u"labelsize"));
    // Still the five base options: the refused "labelsize" is the same name as LabelSize and added
    // nothing.
    EXPECT_EQ(Options.CountOptions(), 5);
}

TEST_F(ControlOptions, OptionTypesKeepTheirRanges)
{
    const TOptionDecl table[] = {{u"Byte", TOptionType::otByteFlag},
                                 {u"Truth", TOptionType::otTruth},
                                 {u"Count", TOptionType::otUnsigned},
                                 {u"Offset", TOptionType::otSigned}};
    // Returns how many options were declared. The initialisation below can declare the same table
    // again because it removes the group first.
    EXPECT_EQ(Options.DeclareOptions(table), 4);
    InitControlOptions(Options, {[&](TControlOptions& options) { options.DeclareOptions(table); }},
                       u"$Byte:255;$Truth:7;$Count:4000000000;$Offset:-2147483648", 1, nullptr);
    // The values sit at or near the edges: 255 is the largest byte, 7 reads as true because it is
    // not 0, and 4000000000 is above the signed 32-bit maximum of 2147483647.
    EXPECT_EQ(Options.ReadByte(u"Byte"), 255);
    EXPECT_TRUE(Options.ReadTruth(u"Truth"));
    EXPECT_EQ(Options.ReadUnsigned(u"Count"), 4000000000u);
    // Written as a subtraction because 2147483648 does not fit a 32-bit int as a literal.
    EXPECT_EQ(Options.ReadSigned(u"Offset"), -2147483647 - 1);
    // Out of the byte's range: refused, the value stays.
    InitControlOptions(Options, {[&](TControlOptions& options) { options.DeclareOptions(table); }},
                       u"$Byte:256", 1, nullptr);
    // The 0 is the default from the fresh declaration. The earlier 255 went with the old group,
    // and a missing option would have given the fallback 9.
    EXPECT_EQ(Options.ReadByte(u"Byte", 9), 0);
}

TEST_F(ControlOptions, OptionsTextsAssignDeclaredOptions)
{
    struct TCase
    {
        const char16_t* Text;
        std::int32_t LabelSize;
        std::uint32_t PickProperty;
        // Names appear as spelled in the text, not upper-cased. UDMax is listed although Init does
        // not declare it, because the list reports what the text assigns and not what took effect.
        std::vector<UString> Assigned;
    };
    const TCase cases[] = {
        {u"$LabelSize:120", 120, 0xFFFFFFFF, {u"LabelSize"}},
        // Negative widths are kept; the editor takes them for its standard width.
        {u"$LabelSize:-5", -5, 0xFFFFFFFF, {u"LabelSize"}},
        {u"$PickProperty:0", -1, 0, {u"PickProperty"}},
        {u"$labelsize:77;$PICKPROPERTY:7", 77, 7, {u"labelsize", u"PICKPROPERTY"}},
        {u"$UDMin:1;$UDMax:10000", -1, 0xFFFFFFFF, {u"UDMin", u"UDMax"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Text));
        // Starts again from the declarations for each case, so an option not named in the text
        // shows its default, -1 or 0xFFFFFFFF, and not a value left by the case before.
        Init(c.Text);
        EXPECT_EQ(Options.ReadSigned(u"LabelSize"), c.LabelSize);
        EXPECT_EQ(Options.ReadUnsigned(u"PickProperty"), c.PickProperty);
        ASSERT_TRUE(Assigned.has_value());
        EXPECT_EQ(*Assigned, c.Assigned);
    }
}

TEST_F(ControlOptions, EveryInitialisationStartsFromTheDeclarations)
{
    Init(u"$LabelSize:120;$UDMin:3");
    // One initialisation runs each declaring function once, base first.
    EXPECT_EQ(Declared, (std::vector<UString>{u"base", u"class"}));
    EXPECT_EQ(Options.ReadSigned(u"UDMin"), 3);
    // Without a text the defaults are back and nothing is handed on.
    Init(u"");
    EXPECT_EQ(Options.ReadSigned(u"LabelSize"), -1);
    EXPECT_EQ(Options.ReadSigned(u"UDMin"), 0);
    EXPECT_FALSE(Assigned.has_value());
    // The group is removed first, so options of a previous class are gone.
    Options.DeclareByteFlag(u"Columns");
    // With the base function alone, the count falls to five: Columns is gone, and so are UDMin and
    // Units from the earlier runs.
    InitControlOptions(Options, {DeclareBaseOptions}, u"", 1, nullptr);
    EXPECT_FALSE(Options.HasOption(u"Columns"));
    EXPECT_EQ(Options.CountOptions(), 5);
}

TEST_F(ControlOptions, AnUndeclaredOptionHasNoEffect)
{
    Init(u"$Columns:3;$LabelSize:50");
    EXPECT_FALSE(Options.HasOption(u"Columns"));
    // Five base options plus UDMin and Units; the unknown Columns was not created by being
    // assigned.
    EXPECT_EQ(Options.CountOptions(), 7);
    EXPECT_EQ(Options.ReadSigned(u"LabelSize"), 50);
    ASSERT_TRUE(Assigned.has_value());
    EXPECT_TRUE(std::find(Assigned->begin(), Assigned->end(), u"Columns") != Assigned->end());
}

TEST_F(ControlOptions, AssignedNamesIgnoreCase)
{
    Bo_ns::TObjectsList assigned;
    assigned.Add(Bo_ns::TListObject(u"LabelSize"));
    EXPECT_TRUE(IsOptionAssigned(assigned, u"LABELSIZE"));
    EXPECT_TRUE(IsOptionAssigned(assigned, u"labelsize"));
    // A leading part of a name is no match; the whole name has to agree apart from case.
    EXPECT_FALSE(IsOptionAssigned(assigned, u"LabelSiz"));
    EXPECT_FALSE(IsOptionAssigned(assigned, u"MSGID"));
}

TEST_F(ControlOptions, ATextThatDoesNotParseKeepsTheDefaultsAndIsLoggedOnce)
{
    TCapturedFormatter log{u"-debug:0x2003"};
    Testing::TScriptedPresenter presenter;
    (void)Qxmparser::RegisterParserMessages();
    // Announced before the text is parsed, since the parser reports the unclosed bracket while
    // Init runs.
    presenter.Expect(Qxmparser::QXM_MSG_PARSER_BRACKET_NEVER_CLOSED, 1);
    Init(u"$LabelSize:(120;$PickProperty:0", 0x1234);
    EXPECT_EQ(Options.ReadSigned(u"LabelSize"), -1);
    // The second assignment is well formed by itself but has no effect either: a text that fails
    // to parse assigns nothing at all, and the callback is not run.
    EXPECT_EQ(Options.ReadUnsigned(u"PickProperty"), 0xFFFFFFFFu);
    EXPECT_FALSE(Assigned.has_value());
    const std::vector<std::string> lines = log.TailsFrom("Options of definition");
    ASSERT_EQ(lines.size(), 1u);
    // The log line carries the definition's ID in decimal: 0x1234 is 4096 + 512 + 48 + 4 = 4660.
    EXPECT_NE(lines[0].find("4660"), std::string::npos);
}

TEST_F(ControlOptions, TextOptionsLongerThanTheLimitAreCut)
{
    // The parser gives the leading text run of a right side that goes on with a number.
    Init(u"$Units:Fader 1");
    EXPECT_EQ(Options.ReadText(u"Units"), u"Fader");
    // Exactly at the limit, so this text must come through whole; the later case with "yz" is two
    // characters over and must give the same result.
    const UString longest(MaxOptionTextLength, u'x');
    Init(u"$Units:" + longest + u" 1");
    EXPECT_EQ(Options.ReadText(u"Units"), longest);
    // Characters beyond the limit are dropped; the other assignments still count.
    Init(u"$Units:" + longest + u"yz 1;$LabelSize:10");
    EXPECT_EQ(Options.ReadText(u"Units"), longest);
    EXPECT_EQ(Options.ReadSigned(u"LabelSize"), 10);
}
