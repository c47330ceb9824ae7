/*
 * Checks how TQVXMLObject takes its properties from an XML class that a hardware data set defines
 * under a name. The fixture adds one data set, the tests put classes into it with DefineXMLClass,
 * and the objects are then built either directly or through the class broker with a parameter
 * list. The class is defined before the object is made, because construction already binds to it.
 * Later tests follow the object through a value change, a block reset, condition texts and a move
 * to newer data sets.
 */
#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVXMLObject.h>
#include <QXMQVData/TestSupport/IDProvidersFixture.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Qvd_ns;

constexpr std::uint32_t ClassDataSetVersion = 0x07400000;

class QVXMLObjectTest : public Testing::IDProvidersFixture
{
protected:
    // EXPECT is used here because GoogleTest's fatal ASSERT macros cannot be used in a
    // constructor. The tests that define a class dereference DataSet.
    QVXMLObjectTest()
    {
        DataSet = AddDataSet(ClassDataSetVersion, {});
        EXPECT_NE(DataSet, nullptr);
    }

    /// An object made by the registry with the parameters.
    std::unique_ptr<TQVXMLObject> Create(const Bo_ns::TQXMVarParam& params)
    {
        auto* info = new Bo_ns::TQXMClassInfo(&ClassID_TQVXMLObject, params, 0);
        auto object = Bo_ns::TQXMClassBroker::GetInstance().CreateObject(&ClassID_TQVXMLObject,
                                                                         &Project, &info);
        auto* xmlObject = dynamic_cast<TQVXMLObject*>(object.get());
        EXPECT_NE(xmlObject, nullptr);
        // Ownership moves only after the cast has succeeded. On a failed cast the broker's pointer
        // still owns the object when the method returns null, and the caller's ASSERT then ends
        // the test.
        if (!xmlObject)
            return nullptr;
        (void)object.release();
        return std::unique_ptr<TQVXMLObject>(xmlObject);
    }

    Hwinfo_ns::THWInfoRoot* DataSet = nullptr;
    // Reaches the broker as an untyped address, so it is a fixture member that lives through the
    // whole test rather than a temporary in the call.
    const TQXMXMLObjectDef Definition{u"TEST.MIXER", u"{8E4C1C0E-3E35-4A55-9C2D-5A7D8C1B2F01}"};
};

TEST_F(QVXMLObjectTest, AMissingClassKeepsTheObjectAsItWas)
{
    // The name matches no class, so there is no class definition and nothing to clone, yet the
    // object keeps the name it was given and still answers as its own property manager.
    TQVXMLObject object(&Project, 3, false, 0, u"NO.SUCH.CLASS");
    EXPECT_EQ(object.GetBlockOptionRef(), 0u);
    EXPECT_EQ(object.GetClassDef(), nullptr);
    EXPECT_EQ(object.GetXMLClassName(), u"NO.SUCH.CLASS");
    EXPECT_LE(object.CountProperties(std::uint16_t{1}), 0);
    EXPECT_EQ(object.GetXMLDefinitionProvider() != nullptr, true);
    EXPECT_EQ(object.GetPropertyManager(), object.AsPropertyManager());
    EXPECT_EQ(object.GetItemRegister(), &Register);
    EXPECT_EQ(object.Clone(), nullptr);
    EXPECT_FALSE(object.CanClone());

    TQVXMLObject unnamed(nullptr, 4, false, 0, u"");
    EXPECT_EQ(unnamed.GetXMLClassName(), unnamed.TBlockObject::GetClassName());
    // Without a parent project there is no item register to reach, whereas the object above finds
    // the project's.
    EXPECT_EQ(unnamed.GetItemRegister(), nullptr);
}

TEST_F(QVXMLObjectTest, AClassGivesItsProperties)
{
    // The class has to exist and carry its flags before the object is built: the 0x24 set on the
    // definition must come back from GetBlockOptionRef, both for the directly built object and for
    // the one from the broker.
    DefineXMLClass(*DataSet, u"TEST.MIXER", u"LEVEL", 1);
    (*DataSet->GetXMLClassDefs())[u"TEST.MIXER"].BlockFilterFlags = 0x24;
    TQVXMLObject object(&Project, 3, false, TQVXMLObject::OptionClassElemName, u"TEST.MIXER");
    EXPECT_NE(object.GetClassDef(), nullptr);
    EXPECT_TRUE(object.HasProperty(u"LEVEL", false));
    EXPECT_EQ(object.GetXMLClassName(), u"TEST.MIXER");
    EXPECT_EQ(object.GetBlockOptionRef(), 0x24u);
    EXPECT_NE(object.GetUniqueName().find(u"TEST.MIXER"), Platform::UString::npos);
    std::unique_ptr<TQVXMLObject> made =
        Create(Bo_ns::TQXMVarParam(Bo_ns::TQXMPropertyData(static_cast<const void*>(&Definition))));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetBlockOptionRef(), 0x24u);
}

// An object whose block reset gives back what it holds, as the project's classes do.
class TReleasingObject : public TQVXMLObject
{
public:
    using TQVXMLObject::TQVXMLObject;
    // Counts before delegating, so a call is recorded whatever the base reset does. The count
    // separates a full block reset from an internal rebuild of the property set.
    void Reset() override
    {
        ++Releases;
        TQVXMLObject::Reset();
    }
    int Releases = 0;
};

TEST_F(QVXMLObjectTest, AValueChangeRebuildsTheSetWithoutTheBlockReset)
{
    DefineXMLClass(*DataSet, u"TEST.MIXER", u"LEVEL", 1);
    TReleasingObject object(&Project, 3, false, 0, u"TEST.MIXER");
    ASSERT_TRUE(object.HasProperty(u"LEVEL", false));
    ASSERT_GE(object.SetPropValue(u"LEVEL", 7), 0);
    EXPECT_EQ(object.GetPropValue<int>(u"LEVEL", false), 7);
    // Setting LEVEL must not pass through the virtual Reset, because an overriding class would
    // then give back what it holds on a plain value change.
    EXPECT_EQ(object.Releases, 0);
    // Deletion still reaches it.
    static_cast<Bo_ns::IBlockObject&>(object).Reset();
    EXPECT_EQ(object.Releases, 1);
    // The block reset leaves the object bound to its class, so LEVEL is still there afterwards.
    EXPECT_TRUE(object.HasProperty(u"LEVEL", false));
}

TEST_F(QVXMLObjectTest, RegistryFormWithThreeParameters)
{
    DefineXMLClass(*DataSet, u"TEST.MIXER", u"LEVEL", 1);
    // A second call with the same class name adds a property to that class, so the objects below
    // have both LEVEL and PROPGROUP_1.
    DefineXMLClass(*DataSet, u"TEST.MIXER", u"PROPGROUP_1", 2);
    struct TCase
    {
        const char* What;
        const char16_t* Init;
        std::uint32_t Level;
        std::uint32_t Group;
    };
    // The second parameter comes in two forms. Text of the form $NAME:value sets each named
    // property, here LEVEL to 5 and PROPGROUP_1 to 2. A bare expression is evaluated and goes to
    // PROPGROUP_1, so 2 + 3 gives 5 there and LEVEL keeps its default.
    const TCase cases[] = {
        {"assignments", u"$LEVEL:5,$PROPGROUP_1:2", 5, 2},
        // The class's default of "LEVEL" is 4.
        {"an expression", u"2 + 3", 4, 5},
    };
    for (const TCase& c : cases) {
        std::unique_ptr<TQVXMLObject> object = Create(
            Bo_ns::TQXMVarParam(Bo_ns::TQXMPropertyData(static_cast<const void*>(&Definition)),
                                Bo_ns::TQXMPropertyData(c.Init), Bo_ns::TQXMPropertyData(u"17")));
        ASSERT_NE(object, nullptr) << c.What;
        // The third parameter is the id as text: "17" becomes the number 17.
        EXPECT_EQ(object->GetID(), 17u) << c.What;
        EXPECT_EQ(object->GetXMLClassName(), u"TEST.MIXER") << c.What;
        EXPECT_EQ(object->GetPropValue<std::uint32_t>(u"LEVEL", false), c.Level) << c.What;
        EXPECT_EQ(object->GetPropValue<std::uint32_t>(u"PROPGROUP_1", false), c.Group) << c.What;
    }
}

TEST_F(QVXMLObjectTest, AnExpressionWithoutThePropertyIsIgnored)
{
    DefineXMLClass(*DataSet, u"TEST.MIXER", u"LEVEL", 1);
    std::unique_ptr<TQVXMLObject> object =
        Create(Bo_ns::TQXMVarParam(Bo_ns::TQXMPropertyData(static_cast<const void*>(&Definition)),
                                   Bo_ns::TQXMPropertyData(u"4"), Bo_ns::TQXMPropertyData(u"2")));
    ASSERT_NE(object, nullptr);
    // The class defines no PROPGROUP_1, and the expression must not create one to have somewhere
    // to go.
    EXPECT_FALSE(object->HasProperty(u"PROPGROUP_1", false));
    EXPECT_EQ(object->GetPropValue<std::uint32_t>(u"LEVEL", false), 4u);
}

TEST_F(QVXMLObjectTest, RegistryFormWithOneParameterOnlyBinds)
{
    DefineXMLClass(*DataSet, u"TEST.MIXER", u"LEVEL", 1);
    std::unique_ptr<TQVXMLObject> object =
        Create(Bo_ns::TQXMVarParam(Bo_ns::TQXMPropertyData(static_cast<const void*>(&Definition))));
    ASSERT_NE(object, nullptr);
    // With the definition alone there is no id text and no initial value, so the id stays 0 and
    // LEVEL has the class's default.
    EXPECT_EQ(object->GetID(), 0u);
    EXPECT_TRUE(object->HasProperty(u"LEVEL", false));
    EXPECT_EQ(object->GetPropValue<std::uint32_t>(u"LEVEL", false), 4u);
    EXPECT_EQ(Definition.GetTypeCode(), 29);
    EXPECT_EQ(Definition.GetName(), u"TEST.MIXER");
    // Data1 is the first group of the GUID text in Definition, read as a hexadecimal number.
    EXPECT_EQ(Definition.GetClassID()->Data1, 0x8E4C1C0Eu);
}

TEST_F(QVXMLObjectTest, OnlyTheResultOneHolds)
{
    TQVXMLObject object(&Project, 3, false, 0, u"NO.SUCH.CLASS");
    struct TCase
    {
        const char16_t* Text;
        bool Holds;
    };
    // A condition is not a test for non-zero: 1 + 1 evaluates to 2 and does not hold, while 3 GT 2
    // evaluates to 1 and does.
    const TCase cases[] = {
        {u"", true},       {u"0", false},     {u"1", true},    {u"2", false},
        {u"1 + 1", false}, {u"3 GT 2", true}, {u"ABC", false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(object.EvaluateCondition(c.Text), c.Holds) << Platform::UStringToUtf8(c.Text);
}

TEST_F(QVXMLObjectTest, AnUpgradeBringsInWhatTheClassGained)
{
    DefineXMLClass(*DataSet, u"TEST.MIXER", u"LEVEL", 1);
    TQVXMLObject object(&Project, 3, false, 0, u"TEST.MIXER");
    EXPECT_FALSE(object.HasProperty(u"MODE", false));
    // A newer data set whose class has one property more.
    Hwinfo_ns::THWInfoRoot* newer = AddDataSet(ClassDataSetVersion + 0x10000, {});
    ASSERT_NE(newer, nullptr);
    DefineXMLClass(*newer, u"TEST.MIXER", u"LEVEL", 1);
    DefineXMLClass(*newer, u"TEST.MIXER", u"MODE", 2);
    // Adding a data set does not touch a living object: it keeps the property set it was built
    // with until the upgrade call below.
    EXPECT_TRUE(object.HasProperty(u"LEVEL", false));
    EXPECT_FALSE(object.HasProperty(u"MODE", false));
    // More than a query: the call also rebinds the object to the class in the newly added data
    // set, which is how MODE appears while LEVEL stays.
    EXPECT_TRUE(object.CanUpgradeDataVersion(0x07000000, 0x08000000));
    EXPECT_TRUE(object.HasProperty(u"MODE", false));
    EXPECT_TRUE(object.HasProperty(u"LEVEL", false));
    // A data set without the class takes its properties along.
    ASSERT_NE(AddDataSet(ClassDataSetVersion + 0x20000, {}), nullptr);
    // The data set added last has no TEST.MIXER, so rebinding leaves the object without the
    // property it gained before.
    EXPECT_TRUE(object.CanUpgradeDataVersion(0x07000000, 0x08000000));
    EXPECT_FALSE(object.HasProperty(u"MODE", false));
}

}  // namespace
