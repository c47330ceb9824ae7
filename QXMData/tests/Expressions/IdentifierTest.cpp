/*
 * Runs identifier expressions through the parser against small context objects and checks three
 * things: the returned code, the value with its variant type, and the "Get:" lines written to the
 * captured log. Most tests go through one helper that parses the text, evaluates it once and hands
 * back code and value together. Code 1 stands for an answer and 255 for none. The later tests look
 * at the parsed tree itself, at the choice of the context object, and at whether identifiers and
 * literals give equal results.
 */
#include "ParserTestObjects.h"

#include <QXMData/Expressions/Expression.h>
#include <QXMData/Expressions/Identifier.h>
#include <QXMData/Expressions/Parser.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace Qxmparser;
using namespace ParserTesting;
using Bo_ns::IQXMClass;
using Bo_ns::TQXMPropertyData;

namespace {

// Value is what the parser wrote and Code what it returned; a test needs both, because $OBJECTID
// on a part answers 1 although the value is NoValue.
struct TIdentifierValue
{
    TQXMPropertyData Value;
    std::int32_t Code;
};

// Parses at depth 0 and evaluates once. Code starts at 0, so a 1 or 255 seen by a test can only
// come from the parser. The object may be null; objectText and flags default to no text and number
// mode.
TIdentifierValue
Evaluate(UStringView text, IQXMClass* object, UStringView objectText = u"", std::uint32_t flags = 0)
{
    const TQXMParser parser(text, 0);
    TIdentifierValue result{TQXMPropertyData(), 0};
    result.Code = parser.Evaluate(result.Value, object, objectText, flags);
    return result;
}

// A null text becomes a visible marker, because a string can't be built from a null pointer and
// the marker shows up readably in a failed comparison.
UString TextOf(const TQXMPropertyData& value)
{
    const char16_t* text = value.AsWideText();
    return text ? UString(text) : UString(u"<no text>");
}

// Takes the first child of the root that is an identifier. The cast relies on the kind mask
// letting only identifier nodes through. The reference points into the parser's tree, so the
// parser must outlive it.
const TIdentifier& FirstIdentifier(const TQXMParser& parser)
{
    const IQXMParserBase* node = parser.GetTree()->GetChild(0, KindBit(TNodeKind::Identifier));
    EXPECT_NE(node, nullptr);
    return *static_cast<const TIdentifier*>(node);
}

// Each "Get:" line from its text on.
std::vector<std::string> GetLines(const TCapturedFormatter& log)
{
    return log.TailsFrom("Get: ");
}

class ParserIdentifierTest : public Testing::TQXMDataTest
{};

}  // namespace

TEST_F(ParserIdentifierTest, ObjectIdAndExistence)
{
    // The capture has to exist before the first evaluation: the checks compare the complete list
    // of "Get:" lines, so a line lost or added fails the test.
    TCapturedFormatter log{u"-debug:0x08000006"};
    TPropertyNode node(u"Node", 0x1234);
    TIdentifierValue id = Evaluate(u"$OBJECTID", &node);
    EXPECT_EQ(id.Code, 1);
    EXPECT_EQ(id.Value.GetVarType(), Platform::VT_UI4);
    EXPECT_EQ(id.Value.AsUInt(), 0x1234u);
    TIdentifierValue exists = Evaluate(u"$OBJECTEXISTS", &node);
    EXPECT_EQ(exists.Code, 1);
    EXPECT_EQ(exists.Value.GetVarType(), Platform::VT_UI4);
    EXPECT_EQ(exists.Value.AsUInt(), 1u);
    EXPECT_EQ(GetLines(log), (std::vector<std::string>{
                                 "Get: ObjectID = 4660 (0x00001234)",
                                 "Get: ObjectExists = 1  (Object: )",
                             }));

    // Without this the two lines from above would still be in the list compared next.
    log.Clear();
    // A null object leaves $OBJECTID without an answer and without a log line, while $OBJECTEXISTS
    // still answers 1 with the value 0. That is why the list below holds a single line for two
    // evaluations.
    TIdentifierValue noId = Evaluate(u"$OBJECTID", nullptr);
    EXPECT_EQ(noId.Code, 255);
    EXPECT_EQ(noId.Value.AsInt(), NoValue);
    TIdentifierValue missing = Evaluate(u"$OBJECTEXISTS", nullptr, u"Sub");
    EXPECT_EQ(missing.Code, 1);
    EXPECT_EQ(missing.Value.AsUInt(), 0u);
    EXPECT_EQ(GetLines(log), (std::vector<std::string>{"Get: ObjectExists = 0  (Object: Sub)"}));

    // On an object that is no block object there is no id, but the answer is still 1.
    TPartNode part;
    TIdentifierValue partId = Evaluate(u"$OBJECTID", &part);
    EXPECT_EQ(partId.Code, 1);
    // The type differs from the VT_UI4 of a real id, so a caller can't take the type for granted
    // when the code is 1.
    EXPECT_EQ(partId.Value.GetVarType(), Platform::VT_I4);
    EXPECT_EQ(partId.Value.AsInt(), NoValue);
}

TEST_F(ParserIdentifierTest, PropertiesInNumberAndTextMode)
{
    TCapturedFormatter log{u"-debug:0x08000006"};
    TPropertyNode node(u"Node");
    node.AddNumber(u"Gain", -6);
    node.AddText(u"Label", u"Mic 1");
    node.AddPassword(u"Secret", u"open sesame");

    TIdentifierValue gain = Evaluate(u"$Gain", &node);
    EXPECT_EQ(gain.Code, 1);
    EXPECT_EQ(gain.Value.GetVarType(), Platform::VT_I4);
    EXPECT_EQ(gain.Value.AsInt(), -6);
    // The lower-case spelling still finds Gain, and the log names it GAIN in both cases. With
    // pfTextMode the same number arrives as the wide text "-6" instead of a VT_I4.
    TIdentifierValue gainText = Evaluate(u"$gain", &node, u"", pfTextMode);
    EXPECT_EQ(gainText.Code, 1);
    EXPECT_EQ(gainText.Value.GetVarType(), Platform::VT_LPWSTR);
    EXPECT_EQ(TextOf(gainText.Value), u"-6");
    TIdentifierValue label = Evaluate(u"$Label", &node, u"", pfTextMode);
    EXPECT_EQ(TextOf(label.Value), u"Mic 1");
    // A password shows as its mask, in the result and in the line.
    TIdentifierValue secret = Evaluate(u"$Secret", &node, u"", pfTextMode);
    EXPECT_EQ(secret.Code, 1);
    // The look of the mask is not fixed here. The test asks that it doesn't contain the secret,
    // and then that the log line shows the same mask as the result.
    const UString mask = TextOf(secret.Value);
    EXPECT_EQ(mask.find(u"open sesame"), UString::npos);
    EXPECT_EQ(GetLines(log), (std::vector<std::string>{
                                 "Get: Property Value = -6 (0xfffffffa) (Property: GAIN)",
                                 "Get: Property Value = '-6' (Property: GAIN)",
                                 "Get: Property Value = 'Mic 1' (Property: LABEL)",
                                 "Get: Property Value = '" + Narrow(mask) + "' (Property: SECRET)",
                             }));

    // $Obj.Gain looks for Gain first, then for the path Obj.Gain through the manager.
    TPropertyNode sub(u"Sub");
    // This 9 differs from the node's own -6, so the value of $Obj.Gain tells which of the two
    // properties was found.
    sub.AddNumber(u"Gain", 9);
    sub.AddNumber(u"Level", 4);
    // Neither Level nor Obj exists on the node yet, so both lookups fail and the code is 255. Once
    // the reference is added, the same text follows the path and gives 4.
    TIdentifierValue whole = Evaluate(u"$Obj.Level", &node);
    EXPECT_EQ(whole.Code, 255);
    node.AddReference(u"Obj", &sub);
    whole = Evaluate(u"$Obj.Level", &node);
    EXPECT_EQ(whole.Code, 1);
    EXPECT_EQ(whole.Value.AsInt(), 4);
    // The node has a Gain of its own, which wins over the path: the result is -6, not the 9 of the
    // referenced object.
    TIdentifierValue path = Evaluate(u"$Obj.Gain", &node);
    EXPECT_EQ(path.Value.AsInt(), -6);

    TIdentifierValue unknown = Evaluate(u"$Volume", &node);
    EXPECT_EQ(unknown.Code, 255);
    EXPECT_EQ(unknown.Value.AsInt(), NoValue);
}

TEST_F(ParserIdentifierTest, HardwareResources)
{
    TCapturedFormatter log{u"-debug:0x08000006"};
    TTestHWInfoDB database;
    // MAX_PORTS is a define, so its value is looked up under the bare name. MAX_LEN is none, so
    // its name gets a prefix first: the object text if there is one, otherwise RESOURCE.
    database.Defines.insert(u"MAX_PORTS");
    // The key must come from GetStringHash, which folds case; this is how $Title below reaches the
    // text stored for TITLE.
    database.Strings[database.GetStringHash(u"TITLE")] = u"Core unit";
    THWNode node(database);
    node.SetResource(u"MAX_PORTS", 16);
    node.SetResource(u"RESOURCE.MAX_LEN", 40);
    node.SetResource(u"PORT.MAX_LEN", 8);

    TIdentifierValue define = Evaluate(u"$MAX_PORTS", &node);
    EXPECT_EQ(define.Code, 1);
    EXPECT_EQ(define.Value.AsInt(), 16);
    TIdentifierValue resource = Evaluate(u"$MAX_LEN", &node);
    EXPECT_EQ(resource.Code, 1);
    EXPECT_EQ(resource.Value.AsInt(), 40);
    // The object text PORT takes the place of RESOURCE, so PORT.MAX_LEN with 8 is read instead of
    // RESOURCE.MAX_LEN with 40.
    TIdentifierValue withText = Evaluate(u"$MAX_LEN", &node, u"PORT");
    EXPECT_EQ(withText.Code, 1);
    EXPECT_EQ(withText.Value.AsInt(), 8);
    // The object path stands for the object text when none is given.
    TIdentifierValue withPath = Evaluate(u"$PORT.MAX_LEN", &node);
    EXPECT_EQ(withPath.Value.AsInt(), 8);
    // A language string leaves no "Get:" line, so six evaluations give only five lines below.
    TIdentifierValue title = Evaluate(u"$Title", &node, u"", pfTextMode);
    EXPECT_EQ(title.Code, 1);
    EXPECT_EQ(TextOf(title.Value), u"Core unit");
    // The failed lookup is still logged, with 2147483647 as its value, although the code is 255.
    TIdentifierValue notDefined = Evaluate(u"$MIN_LEN", &node);
    EXPECT_EQ(notDefined.Code, 255);
    EXPECT_EQ(notDefined.Value.AsInt(), NoValue);
    EXPECT_EQ(GetLines(log),
              (std::vector<std::string>{
                  "Get: Object Resource = 16 (0x00000010) (Resource: MAX_PORTS)",
                  "Get: Object Resource = 40 (0x00000028) (Resource: RESOURCE.MAX_LEN)",
                  "Get: Object Resource = 8 (0x00000008) (Resource: PORT.MAX_LEN)",
                  "Get: Object Resource = 8 (0x00000008) (Resource: PORT.MAX_LEN)",
                  "Get: Object Resource = 2147483647 (0x7fffffff) (Resource: RESOURCE.MIN_LEN)",
              }));
}

TEST_F(ParserIdentifierTest, PartConstants)
{
    TCapturedFormatter log{u"-debug:0x08000006"};
    TPartNode part;
    // The part answers with the length of the name it is asked for: "Slots" gives 5, and
    // "Frame.Slots" gives 5 + 1 + 5 = 11. The value thus shows whether the object text was put in
    // front.
    TIdentifierValue constant = Evaluate(u"$Slots", &part);
    EXPECT_EQ(constant.Code, 1);
    EXPECT_EQ(constant.Value.AsInt(), 5);
    TIdentifierValue qualified = Evaluate(u"$Slots", &part, u"Frame");
    EXPECT_EQ(qualified.Value.AsInt(), 11);
    // The names reach the part as written, with no change to upper case as in the property lines.
    EXPECT_EQ(part.Asked, (std::vector<UString>{u"Slots", u"Frame.Slots"}));
    EXPECT_EQ(part.AskedObject, &part);
    // The field starts at 99, so a 0 proves that the parser passed it.
    EXPECT_EQ(part.AskedOptions, 0u);
    EXPECT_EQ(GetLines(log), (std::vector<std::string>{
                                 "Get: PartInfo Const = 5 (0x00000005) (Resource: Slots)",
                                 "Get: PartInfo Const = 11 (0x0000000b) (Resource: Frame.Slots)",
                             }));
    // Nothing to resolve on: 255 and the value of no value.
    TIdentifierValue none = Evaluate(u"$Slots", nullptr);
    EXPECT_EQ(none.Code, 255);
    EXPECT_EQ(none.Value.AsInt(), NoValue);
}

TEST_F(ParserIdentifierTest, NamesAndPaths)
{
    // Token is the text after the "$", Path the part before the last dot and Name the part after
    // it; braces are the exception.
    struct TCase
    {
        const char16_t* Text;
        UStringView Token;
        UStringView Path;
        UStringView Name;
    };
    // $A.B.C splits at its last dot into A.B and C. In braces the path still ends at the dot and
    // keeps the opening brace, "{A", while the name is everything between the braces, "A.B". The
    // blank inside List(a b) doesn't end the identifier.
    const TCase cases[] = {
        {u"$Gain", u"Gain", u"", u"Gain"},
        {u"$Obj.Gain", u"Obj.Gain", u"Obj", u"Gain"},
        {u"$A.B.C", u"A.B.C", u"A.B", u"C"},
        {u"${A.B}", u"{A.B}", u"{A", u"A.B"},
        {u"$Port[2].Gain", u"Port[2].Gain", u"Port[2]", u"Gain"},
        {u"$List(a b).X", u"List(a b).X", u"List(a b)", u"X"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Narrow(c.Text));
        // Kept in a named variable because the identifier below refers into its tree.
        const TQXMParser parser(c.Text, 0);
        const TIdentifier& identifier = FirstIdentifier(parser);
        EXPECT_EQ(identifier.GetToken(), c.Token);
        EXPECT_EQ(identifier.GetObjectPath(), c.Path);
        EXPECT_EQ(identifier.GetName(), c.Name);
    }
    // Brace mode ends at its closing brace.
    const TQXMParser braces(u"${A.B}C", 0);
    EXPECT_EQ(FirstIdentifier(braces).GetToken(), u"{A.B}");
}

TEST_F(ParserIdentifierTest, ContextObjectText)
{
    TPropertyNode node(u"Node");
    const TQXMParser parser(u"$A.OBJECTEXISTS", 0);
    // For this node, which is a block object, a text starting with $CONTEXT resolves to null,
    // while "Sub" or an empty text gives the node itself.
    EXPECT_EQ(parser.ResolveObject(&node, u"$CONTEXT"), nullptr);
    EXPECT_EQ(parser.ResolveObject(&node, u"$CONTEXT.Sub"), nullptr);
    EXPECT_EQ(parser.ResolveObject(&node, u"Sub"), &node);
    EXPECT_EQ(parser.ResolveObject(&node, u""), &node);
    // The same choice seen through evaluation: with $CONTEXT the object is null and existence is
    // 0, with an empty text it is the node and existence is 1.
    EXPECT_EQ(parser.EvaluateInt(&node, u"$CONTEXT", 0), 0);
    EXPECT_EQ(parser.EvaluateInt(&node, u"", 0), 1);
    // An object that is no block object stays the context.
    TPartNode part;
    EXPECT_EQ(parser.ResolveObject(&part, u"$CONTEXT"), &part);
    EXPECT_EQ(parser.EvaluateInt(&part, u"$CONTEXT", 0), 1);
    // A parser that was given no text resolves to null even when a valid object is passed.
    TQXMParser empty;
    EXPECT_EQ(empty.ResolveObject(&node, u""), nullptr);
}

// Arithmetic on literals is evaluated as plain numbers, arithmetic on identifiers through
// the result value: both give the same values and codes.
TEST_F(ParserIdentifierTest, IdentifiersAndLiteralsCombineAlike)
{
    TPropertyNode node(u"Node");
    // Each number used in the literal column needs a property here with the same value, or the two
    // columns of a row stop matching.
    node.AddNumber(u"Zero", 0);
    node.AddNumber(u"One", 1);
    node.AddNumber(u"Two", 2);
    node.AddNumber(u"Seven", 7);
    // Each row holds one expression twice, with the same operators in both columns. No result is
    // written down: a row passes when both sides agree. Several rows divide by zero, alone or
    // behind AND and OR, so that failing operands are compared as well.
    const std::pair<UStringView, UStringView> cases[] = {
        {u"1 + 2 * 7 - 7 / 2 MOD 2", u"$One + $Two * $Seven - $Seven / $Two MOD $Two"},
        {u"0 AND 1 / 0", u"$Zero AND $One / $Zero"},
        {u"1 AND 1 / 0", u"$One AND $One / $Zero"},
        {u"1 OR 1 / 0", u"$One OR $One / $Zero"},
        {u"0 OR 7 / 0 + 1", u"$Zero OR $Seven / $Zero + $One"},
        {u"7 / 0 + 1", u"$Seven / $Zero + $One"},
        {u"2 + 7 / 0", u"$Two + $Seven / $Zero"},
        {u"(1 + 2) * (7 - 1) MAX 7 ALIGNUP 7",
         u"($One + $Two) * ($Seven - $One) MAX $Seven ALIGNUP $Seven"},
        {u"7 ALIGNDOWN 0 - 1", u"$Seven ALIGNDOWN $Zero - $One"},
        {u"-7 MIN -2 BOR 1", u"-$Seven MIN -$Two BOR $One"},
        {u"(2) (7)", u"($Two) ($Seven)"},
    };
    for (const auto& [literals, identifiers] : cases) {
        SCOPED_TRACE(Narrow(identifiers));
        const TQXMParser plain(literals, 0);
        const TQXMParser general(identifiers, 0);
        // The two trees must differ in purity, otherwise both sides could be evaluated the same
        // way and their agreement would prove nothing.
        ASSERT_TRUE(plain.GetTree()->IsPure());
        ASSERT_FALSE(general.GetTree()->IsPure());
        TIdentifierValue a{TQXMPropertyData(), 0};
        TIdentifierValue b{TQXMPropertyData(), 0};
        a.Code = plain.Evaluate(a.Value, &node, u"", 0);
        b.Code = general.Evaluate(b.Value, &node, u"", 0);
        EXPECT_EQ(a.Code, b.Code);
        EXPECT_EQ(a.Value.AsInt(), b.Value.AsInt());
        // Equal integers aren't enough; the variant type must match too.
        EXPECT_EQ(a.Value.GetVarType(), b.Value.GetVarType());
    }
}
