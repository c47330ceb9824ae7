/*
 * Checks the colour reference, a single byte whose low seven bits are the colour index and whose
 * top bit is the flash flag. The tests make references with an optional parameter text, then set,
 * write, read, clone and assign them, and look at the byte and at the properties drawn from it.
 * Two small owner classes help: one passes a reference through a filter as its sub-block, the
 * other records the notices it gets when a property of its child changes.
 */
#include "ColorFixture.h"

#include <QXMData/Class/ClassInfo.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/ProjectData/ColorRef.h>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

using namespace Qvd_ns;
using Testing::NumberOf;

class ColorRefTest : public Testing::ColorFixture
{
protected:
    /// A colour reference of the owner, made by the broker as a property of the database
    /// makes it: parameter 1 the type's "Value" text when one is given.
    std::unique_ptr<TColorRef> MakeRef(std::optional<Platform::UString> value)
    {
        // The reference adopts its class info.
        auto info = std::make_unique<Bo_ns::TQXMClassInfo>(
            &ClassID_TColorRef,
            value
                ? Bo_ns::TQXMVarParam(Bo_ns::TQXMPropertyData(static_cast<const void*>(nullptr)),
                                      Bo_ns::TQXMPropertyData(*value), Bo_ns::TQXMPropertyData(u""))
                : Bo_ns::TQXMVarParam(),
            0);
        Bo_ns::TQXMClassInfo* given = info.get();
        std::unique_ptr<Bo_ns::IQXMClass> made = Bo_ns::TQXMClassBroker::GetInstance().CreateObject(
            &ClassID_TColorRef, &Owner, &given, false);
        auto* reference = dynamic_cast<TColorRef*>(made.get());
        EXPECT_NE(reference, nullptr);
        if (!reference)
            return nullptr;
        // If the reference took this very class info, the unique_ptr must let go of it, or it
        // would be deleted twice. If the reference holds another one, info keeps the ownership and
        // frees it on return.
        if (reference->GetClassInfo() == info.get())
            (void)info.release();
        (void)made.release();
        // The object was released just above, so the pointer found by the cast becomes its only
        // owner.
        return std::unique_ptr<TColorRef>(reference);
    }

    // Initialised while the fixture object is built, before SetUp runs, so the base class must
    // have set Project in its construction. References made by MakeRef point to this member and
    // must not outlive it.
    TQVObject Owner{Project.get(), 9, false, 0};
};

TEST_F(ColorRefTest, TheClassParameterSetsTheByte)
{
    struct TCase
    {
        // No value and an empty text are separate cases: the first makes a class info without
        // parameters, the second one with parameters whose text is empty.
        std::optional<Platform::UString> Value;
        std::uint32_t Data;
    };
    // The starting byte is 15, index 15 without flash, and it stays wherever the text yields
    // nothing. Setting only the flash bit therefore gives 0x80 + 0x0F = 0x8F, the same byte as
    // 143.
    const TCase cases[] = {
        {std::nullopt, 15},                  // no parameters
        {u"", 15},                           // an empty text
        {u"143", 143},                       // index 15, flashing
        {u"$__color_idx:2,$flash:1", 0x82},  // property assignments
        {u"$flash:1", 0x8F},                 // only the flash bit
        {u"258", 2},                         // the low byte of a larger value
        {u"ABC", 15},                        // texts the evaluator cannot read
        {u"1 / 0", 15},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Value ? testing::PrintToString(*c.Value) : std::string("none"));
        const std::unique_ptr<TColorRef> reference = MakeRef(c.Value);
        ASSERT_NE(reference, nullptr);
        EXPECT_EQ(reference->GetData(), c.Data);
        EXPECT_EQ(NumberOf(*reference, u"__color_data"), c.Data);
        // For 143 the mask gives index 15 and the shift below gives flash 1.
        EXPECT_EQ(NumberOf(*reference, u"__color_idx"), c.Data & 0x7F);
        EXPECT_EQ(NumberOf(*reference, u"flash"), c.Data >> 7);
    }
}

TEST_F(ColorRefTest, IndexAndFlashKeepTheOtherBits)
{
    // Starts with both parts non-zero, so that a setter that wiped the other part would be
    // noticed.
    const std::unique_ptr<TColorRef> reference = MakeRef(u"143");
    ASSERT_NE(reference, nullptr);
    EXPECT_GE(reference->SetPropValue(u"flash", 0u), 0);
    EXPECT_EQ(reference->GetData(), 15u);
    EXPECT_GE(reference->SetPropValue(u"flash", 1u), 0);
    EXPECT_GE(reference->SetPropValue(u"__color_idx", 20u), 0);
    EXPECT_EQ(reference->GetData(), 0x80u | 20u);
    // Writing the whole byte replaces both parts: 3 has the top bit clear, so the flash set before
    // is gone.
    EXPECT_GE(reference->SetPropValue(u"__color_data", 3u), 0);
    EXPECT_EQ(NumberOf(*reference, u"__color_idx"), 3u);
    EXPECT_EQ(NumberOf(*reference, u"flash"), 0u);
}

/// Holds a colour reference as its one sub-block.
class TColorHolder : public TQVObject
{
public:
    // Keeps a bare pointer without owning it, so the reference has to outlive the holder.
    TColorHolder(Bo_ns::IBlockObject* parent, Bo_ns::IBlockObject* reference)
        : TQVObject(parent, 4, false, 0)
        , Reference(reference)
    {}
    // Serves both directions: the filter passed in decides whether the sub-block is written or
    // read.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override
    {
        (void)filter->DoIONamedBO(u"Color", Reference, 0);
    }

    Bo_ns::IBlockObject* Reference;
};

TEST_F(ColorRefTest, TheBlockHoldsTheByteWithoutASize)
{
    const std::unique_ptr<TColorRef> reference = MakeRef(u"$__color_idx:2,$flash:1");
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->GetFixedBlockSize(), 1);
    TColorHolder holder(Project.get(), reference.get());
    const Testing::TBytes bytes = Write(holder, Bo_ns::bffNoHeader);
    // Its block option 1 makes the block inline: after the holder's block header only the
    // one byte "Data" follows, with neither id nor size.
    EXPECT_EQ(reference->GetBlockOptionRef(), 1u);
    const Testing::TBytes expected = {0x82};
    // 12 bytes of block header and 1 of data, 13 in all. Any id or size written for the sub-block
    // would make it longer.
    ASSERT_EQ(bytes.size(), 12 + expected.size());
    EXPECT_EQ(Testing::TBytes(bytes.begin() + 12, bytes.end()), expected);

    // Starts at the default byte 15, so the 0x82 found after the read can only come from the
    // bytes.
    const std::unique_ptr<TColorRef> read = MakeRef(std::nullopt);
    ASSERT_NE(read, nullptr);
    TColorHolder reader(Project.get(), read.get());
    ASSERT_EQ(Read(bytes, reader, Bo_ns::bffNoHeader), Bo_ns::frOk);
    EXPECT_EQ(read->GetData(), 0x82u);
    EXPECT_EQ(NumberOf(*read, u"__color_idx"), 2u);
}

/// An owner whose property set asks to hear of the changes of its children's properties.
class TListeningOwner : public TQVObject
{
public:
    explicit TListeningOwner(Bo_ns::IBlockObject* parent)
        : TQVObject(parent, 6, false, 0)
    {}
    // While this answers false, ChildPropertyChanged must not be called for the change.
    bool WantsChildPropertyChange(Bo_ns::IQXMProperty* /*property*/) override { return Wants; }
    void ChildPropertyChanged(Bo_ns::IQXMProperty* property, std::int32_t phase) override
    {
        Heard.emplace_back(property, phase);
    }

    bool Wants = true;
    // The notices in order of arrival. The property pointers are borrowed from the reference and
    // serve only for comparison.
    std::vector<std::pair<Bo_ns::IQXMProperty*, std::int32_t>> Heard;
};

TEST_F(ColorRefTest, AnIndexChangeRefreshesTheOwnersProperty)
{
    TListeningOwner owner(Project.get());
    const std::unique_ptr<Bo_ns::IQXMClass> made = TColorRef::Create(&owner, nullptr);
    auto& reference = dynamic_cast<TColorRef&>(*made);
    ASSERT_GE(reference.SetPropValue(u"__color_idx", 20u), 0);
    ASSERT_EQ(owner.Heard.size(), 1u);
    EXPECT_EQ(owner.Heard[0].first, reference.FindProperty(u"__color_idx", false));
    EXPECT_EQ(owner.Heard[0].second, 1);
    // The flash bit has no such event, and an owner that does not ask hears nothing.
    (void)reference.SetPropValue(u"flash", 1u);
    // The owner is asked at each change and not just once when the reference is made, so switching
    // this midway takes effect.
    owner.Wants = false;
    (void)reference.SetPropValue(u"__color_idx", 21u);
    EXPECT_EQ(owner.Heard.size(), 1u);
    // The last two changes went unheard but were still carried out: the flash bit is set and the
    // index is 21.
    EXPECT_EQ(reference.GetData(), 0x80u | 21u);
}

TEST_F(ColorRefTest, CloneAndAssignCopyTheByte)
{
    const std::unique_ptr<TColorRef> reference = MakeRef(u"$__color_idx:2,$flash:1");
    ASSERT_NE(reference, nullptr);
    EXPECT_TRUE(reference->CanClone());
    std::unique_ptr<Bo_ns::IQXMClass> clone = reference->Clone();
    auto* copy = dynamic_cast<TColorRef*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetData(), 0x82u);
    EXPECT_EQ(copy->GetParent(), &Owner);
    // Parameter 0 is the null pointer MakeRef puts first, so the text is at index 1. The clone
    // carries over the class parameters as well as the byte and the parent.
    EXPECT_EQ(copy->GetClassInfo()->GetParams()[1].ToString(), u"$__color_idx:2,$flash:1");

    // Made with a different byte, so that the assignment has something to change.
    const std::unique_ptr<TColorRef> other = MakeRef(u"7");
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->Assign(*reference));
    EXPECT_EQ(other->GetData(), 0x82u);
    // Anything but a colour reference leaves the colour.
    EXPECT_TRUE(other->Assign(Owner));
    EXPECT_EQ(other->GetData(), 0x82u);
    EXPECT_EQ(ColorRefOwner(*other), &Owner);

    Bo_ns::TObjectsList search;
    EXPECT_TRUE(other->GetSearchProperties(search));
    ASSERT_EQ(search.Count(), 2u);
}

}  // namespace
