/*
 * Checks how assignment texts such as "$Gain:5" write into an object's properties, what they
 * answer and what they log. A text is parsed and evaluated against a test node, and the node is
 * then read back. Answer and effect are checked apart, because an assignment that sets nothing can
 * still answer true. Where the answer does not tell a failure, the captured log does.
 */
#include "ParserTestObjects.h"

#include <QXMData/Expressions/Parser.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Qxmparser;
using namespace ParserTesting;

namespace {

class ParserAssignmentTest : public Testing::TQXMDataTest
{};

// Parses the text and prints the parsed form again, so equality with the input shows that nothing
// was lost on the way. The result goes into a string of its own before the local parser is
// destroyed.
UString PrintedBack(UStringView text, Bo_ns::IQXMClass* object)
{
    TQXMParser parser(text, 0);
    return UString(parser.ToText(object, u"", 0));
}

}  // namespace

TEST_F(ParserAssignmentTest, AssignmentListsSetProperties)
{
    TPropertyNode node(u"Node");
    node.AddNumber(u"Gain", 0);
    node.AddNumber(u"Mode", 0);
    node.AddText(u"Label", u"");

    EXPECT_TRUE(ParseAndEvaluateText(u"$Gain:5", &node));
    EXPECT_EQ(node.GetPropValue<int>(u"Gain", false), 5);
    // Gain changes from 5 to 7, so the check cannot pass on the value the line before left behind.
    EXPECT_TRUE(ParseAndEvaluateText(u"$Gain:7,$Mode:2", &node));
    EXPECT_EQ(node.GetPropValue<int>(u"Gain", false), 7);
    EXPECT_EQ(node.GetPropValue<int>(u"Mode", false), 2);
    // The right side is evaluated in text mode: its leading blank stays.
    EXPECT_TRUE(ParseAndEvaluateText(u"$Label: Fader 1", &node));
    EXPECT_EQ(node.GetPropertyText(u"Label", nullptr, u""), u" Fader 1");
    // A right side that is an expression of its own.
    EXPECT_TRUE(ParseAndEvaluateText(u"$Gain:(2*3)", &node));
    // The brackets are computed before the value is stored: 2*3 gives 6, and the property receives
    // the number, not the text.
    EXPECT_EQ(node.GetPropValue<int>(u"Gain", false), 6);

    // The same texts print back as written.
    for (const char16_t* text : {u"$Gain:5", u"$Gain:5,$Mode:2", u"$Label: Fader 1"}) {
        SCOPED_TRACE(Narrow(text));
        EXPECT_EQ(PrintedBack(text, &node), text);
    }
}

TEST_F(ParserAssignmentTest, FailuresAreLoggedAndTheListGoesOn)
{
    TCapturedFormatter log{u"-debug:0x08002006"};
    TPropertyNode node(u"Node");
    // The order in which the fields are added is the order in which the error text lists them, in
    // capitals.
    node.AddNumber(u"Gain", 0);
    node.AddReadOnly(u"Fixed");
    node.AddField(u"Bits");

    // Every assignment answers 1, so a missing property does not stop the list.
    EXPECT_TRUE(ParseAndEvaluateText(u"$Volume:3,$Gain:4", &node));
    EXPECT_EQ(node.GetPropValue<int>(u"Gain", false), 4);
    // True means only that the assignment was carried through. The value is out of range here and
    // the next property is read only, and the failures show in the log alone.
    EXPECT_TRUE(ParseAndEvaluateText(u"$Bits:9", &node));
    EXPECT_TRUE(ParseAndEvaluateText(u"$Fixed:1", &node));
    EXPECT_EQ(log.TailsFrom("Error: "),
              (std::vector<std::string>{
                  "Error: 'Volume' is not a field of 'Node'. Fields are: GAIN, FIXED, BITS",
                  "Error: 9 is out of range for 'Bits' in 'Node'",
                  "Error: Cannot assign (1) to (Node.Fixed). Property is read only!",
              }));
    // Four attempts give four lines although three of them failed: the line reports the value on
    // its way to the property, not a success.
    EXPECT_EQ(log.TailsFrom("Set: "), (std::vector<std::string>{
                                          "Set: Value = 3 (0x00000003) (Identifier: Volume)",
                                          "Set: Value = 4 (0x00000004) (Identifier: Gain)",
                                          "Set: Value = 9 (0x00000009) (Identifier: Bits)",
                                          "Set: Value = 1 (0x00000001) (Identifier: Fixed)",
                                      }));
    // The error lines go under 0x2004, the "Set:" lines under 0x08000000 at level 6.
    EXPECT_EQ(log.LinesWith(u"INFO   Error: ").size(), 3u);
    EXPECT_EQ(log.LinesWith(u"DEBUG  Set: ").size(), 4u);
}

TEST_F(ParserAssignmentTest, AValueTextStartingWithABlankIsRefusedForANumber)
{
    TCapturedFormatter log{u"-debug:0x2004"};
    TPropertyNode node(u"Node");
    node.AddNumber(u"Gain", 3);
    node.AddNumber(u"Mode", 0);
    // The blank after the colon belongs to the value, and " 7" is not taken as a number. Unlike a
    // missing or read-only property, this refusal makes the answer false, and Gain keeps its 3.
    EXPECT_FALSE(ParseAndEvaluateText(u"$Gain: 7", &node));
    EXPECT_EQ(node.GetPropValue<int>(u"Gain", false), 3);
    // The assignments after the refused one are still made.
    EXPECT_FALSE(ParseAndEvaluateText(u"$Gain: 7,$Mode:2", &node));
    EXPECT_EQ(node.GetPropValue<int>(u"Gain", false), 3);
    EXPECT_EQ(node.GetPropValue<int>(u"Mode", false), 2);
    EXPECT_EQ(log.TailsFrom("Error: "),
              (std::vector<std::string>{
                  "Error: Cannot assign ' 7' to (Node.Gain). Property takes no such value!",
                  "Error: Cannot assign ' 7' to (Node.Gain). Property takes no such value!",
              }));
    EXPECT_EQ(log.LinesWith(u"INFO   Error: ").size(), 2u);
}

TEST_F(ParserAssignmentTest, NothingIsSetWithoutManagerIdentifierOrValue)
{
    TPartNode part;
    // With no property manager, or with no object at all, there is nowhere to write to, and the
    // answer is still true.
    EXPECT_TRUE(ParseAndEvaluateText(u"$Gain:5", &part));
    EXPECT_TRUE(ParseAndEvaluateText(u"$Gain:5", nullptr));
    TPropertyNode node(u"Node");
    node.AddNumber(u"Gain", 1);
    // The left side is a number and then, in the next line, empty. Neither names a property, so
    // nothing is set.
    EXPECT_TRUE(ParseAndEvaluateText(u"3:5", &node));
    EXPECT_TRUE(ParseAndEvaluateText(u":5", &node));
    // A right side that fails sets nothing.
    EXPECT_TRUE(ParseAndEvaluateText(u"$Gain:$Missing", &node));
    EXPECT_EQ(node.GetPropValue<int>(u"Gain", false), 1);
    // The owner is the label of the resolved object; none without one.
    TCapturedFormatter log{u"-debug:0x2004"};
    // The message names the property with its full path, "Sub.Volume", and not just the last part.
    EXPECT_TRUE(ParseAndEvaluateText(u"$Sub.Volume:3", &node));
    TQXMParser parser(u"$Volume:3", 0);
    Bo_ns::TQXMPropertyData value;
    // The same node is searched, as the listed field shows, but evaluated this way the message has
    // no owner label and says "(noname)".
    EXPECT_EQ(parser.Evaluate(value, &node, u"$CONTEXT", 0), 1);
    EXPECT_EQ(log.TailsFrom("Error: "),
              (std::vector<std::string>{
                  "Error: 'Sub.Volume' is not a field of 'Node'. Fields are: GAIN",
                  "Error: 'Volume' is not a field of '(noname)'. Fields are: GAIN",
              }));
}

TEST_F(ParserAssignmentTest, ConfigurationControlActionsTakeTheirFields)
{
    TCapturedFormatter log{u"-debug:0x08002006"};
    TActionNode action(u"Action");
    action.AddNumber(u"Gain", 0);
    EXPECT_TRUE(ParseAndEvaluateText(u"$Level:12,$Gain:3", &action));
    // The node records its calls as name and number, so this checks the order of the assignments
    // as well as their values.
    EXPECT_EQ(action.Calls,
              (std::vector<std::pair<UString, std::int32_t>>{{u"Level", 12}, {u"Gain", 3}}));
    // The property manager is not asked.
    EXPECT_EQ(action.GetPropValue<int>(u"Gain", false), 0);
    // The node now answers -2 to a call, which is reported as a value out of range; the assignment
    // as a whole still answers true.
    action.Answer = -2;
    EXPECT_TRUE(ParseAndEvaluateText(u"$Level:300", &action));
    EXPECT_EQ(log.TailsFrom("Error: "),
              (std::vector<std::string>{"Error: 300 is out of range for 'Level' in 'Action'"}));
    // A text reaches the action as the number it spells.
    action.Calls.clear();
    // Back to the accepting answer, with the record emptied, so that only the next two calls are
    // compared.
    action.Answer = 1;
    // 'x' spells no number and arrives as 0. The leading blank in " 4" does no harm here, whereas
    // a number property refuses such a text.
    EXPECT_TRUE(ParseAndEvaluateText(u"$Level:'x',$Mode: 4", &action));
    EXPECT_EQ(action.Calls,
              (std::vector<std::pair<UString, std::int32_t>>{{u"Level", 0}, {u"Mode", 4}}));
}
