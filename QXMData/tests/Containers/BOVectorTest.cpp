#include <Platform/Diag/DebugOutput.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/ValuesBlockScope.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Bo_ns;
using Testing::ReadBytes;
using Testing::TBytes;
using Testing::WriteBytes;

namespace {

const TQXMClassID CaptionedID{0x5EED0001, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};

class TElem : public TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TElem")

    explicit TElem(IBlockObject* parent, std::uint32_t id = 0)
        : TBlockObject(parent, id, false, 0)
    {}

    void DoIOObject(TBlockFilter*& filter) override
    {
        const Testing::TValuesBlockScope values(filter);
        (void)filter->DoIO(u"FValue", Value);
    }

    unsigned int Value = 0;
};

class TCaptioned : public IQXMClass, public TBlockObject, public TQXMEditObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TCaptioned")

    explicit TCaptioned(IBlockObject* parent)
        : IQXMClass(&CaptionedID)
        , TBlockObject(parent, 0, false, 0)
    {}

    static std::unique_ptr<IQXMClass> Create(IBlockObject* parent, TQXMClassInfo** /*info*/)
    {
        return std::make_unique<TCaptioned>(parent);
    }

    void DoIOObject(TBlockFilter*& filter) override
    {
        {
            const Testing::TValuesBlockScope values(filter);
            (void)filter->DoIO(u"FCaption", Letter);
        }
        // A sort asked for while the list is read must wait for the read to end.
        if (SortWhileRead && filter->GetIOState() == ioRead) {
            if (auto* vector = dynamic_cast<ISortableContainer*>(GetParent()))
                vector->Sort(2);
        }
    }
    Platform::UString GetCaption() const override { return Platform::UString(1, Letter); }
    bool SetCaption(Platform::UStringView /*caption*/) override { return false; }
    void AssignValue(const IQXMEditObject& /*source*/) override {}

    char16_t Letter = u'?';
    static inline bool SortWhileRead = false;
};

using TElemVector = TBOVector<TElem>;

class BOVectorTest : public Testing::TQXMDataTest
{
protected:
    BOVectorTest()
    {
        TQXMClassBroker::GetInstance().RegisterClass(&CaptionedID, &TCaptioned::Create,
                                                     TCaptioned::StaticClassName());
    }
};

}  // namespace

TEST_F(BOVectorTest, ListsAreBlocksPerElementWithoutCount)
{
    TElemVector vector(nullptr, 0, u"Elem", 0);
    for (std::uint32_t id : {1u, 2u, 3u}) {
        auto* element = new TElem(&vector, id);
        element->Value = 0x100 * id;
        vector.InsertElem(END, element, false);
    }
    const TBytes bytes = WriteBytes(vector);
    // The vector's block holds three element blocks of 12 + 12 + 4 bytes each.
    ASSERT_EQ(bytes.size(), 12u + 3 * 28u);
    const TBytes firstElement = {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 16, 0, 0,
                                 0, 1, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0,  1, 0};
    EXPECT_EQ(TBytes(bytes.begin() + 12, bytes.begin() + 40), firstElement);

    TElemVector copy(nullptr, 0, u"Elem", 0);
    for (int i = 0; i < 5; ++i)
        copy.Insert(END);
    EXPECT_EQ(ReadBytes(bytes, copy), frOk);
    ASSERT_EQ(copy.Size(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(copy[i]->GetID(), i + 1);
        EXPECT_EQ(copy[i]->Value, 0x100 * (i + 1));
    }
    EXPECT_EQ(copy.GetByID(2), copy[1]);
}

TEST_F(BOVectorTest, AnEmptyBlockGivesAnEmptyVector)
{
    TElemVector empty(nullptr, 0, u"Elem", 0);
    const TBytes bytes = WriteBytes(empty);
    EXPECT_EQ(bytes.size(), 12u);
    TElemVector copy(nullptr, 0, u"Elem", 0);
    copy.Insert(END);
    const std::uint32_t before = IBlockObject::GetInstancesCount();
    EXPECT_EQ(ReadBytes(bytes, copy), frOk);
    EXPECT_EQ(copy.Size(), 0u);
    EXPECT_EQ(IBlockObject::GetInstancesCount(), before - 1);  // the attempt left nothing
}

TEST_F(BOVectorTest, IdLookUpFollowsIdChanges)
{
    TElemVector vector(nullptr, 0, u"Elem", 0);
    auto* a = new TElem(&vector, 0);
    auto* b = new TElem(&vector, 0);
    vector.InsertElem(END, a, false);
    vector.InsertElem(END, b, false);
    EXPECT_EQ(vector.GetByID(0), a);  // id 0 walks the list
    a->SetID(4, 0);
    b->SetID(7, 0);
    EXPECT_EQ(vector.GetByID(4), a);
    a->SetID(9, 0);
    EXPECT_EQ(vector.GetByID(9), a);
    EXPECT_EQ(vector.GetByID(4), nullptr);

    b->SetID(9, 0);  // two elements with one id: the one indexed last answers
    EXPECT_EQ(vector.GetByID(9), b);
    EXPECT_EQ(vector.GetByID(5), nullptr);  // the walk finds nothing either
    EXPECT_EQ(vector[vector.Size()], nullptr);
}

TEST_F(BOVectorTest, ClassIdsAndCreationThroughTheBroker)
{
    TElemVector plain(nullptr, 0, u"Elem", 0);
    {
        // A template vector has no class id: asking is reported as an assertion, nothing more.
        Platform::TDebugOutputCapture capture;
        EXPECT_EQ(plain.GetClassID(), nullptr);
        ASSERT_FALSE(capture.Lines().empty());
        const Platform::UString text = capture.Lines()[0];
        EXPECT_EQ(text.rfind(u"\n\nAssertion failed:\n\nMessage: Should NOT be used with "
                             u"template-vectors!\n\nFile: ",
                             0),
                  0u);
        EXPECT_NE(text.find(u"Function: TBOVector<T,ID_T,Sorted>::GetClassID\nLine: "),
                  Platform::UString::npos);
        EXPECT_NE(text.find(u"Condition: 1\n\n"), Platform::UString::npos);
    }

    TBaseObjectVector<TBlockObject> objects(&CaptionedID, nullptr, 0, u"Caption", 0);
    EXPECT_EQ(objects.GetClassID(), &CaptionedID);
    for (char16_t letter : {u'b', u'A', u'a'})
        static_cast<TCaptioned*>(objects.Insert(END))->Letter = letter;
    const TBytes bytes = WriteBytes(objects);

    TBaseObjectVector<TBlockObject> copy(&CaptionedID, nullptr, 0, u"Caption", 0);
    EXPECT_EQ(ReadBytes(bytes, copy), frOk);
    ASSERT_EQ(copy.Size(), 3u);
    EXPECT_NE(dynamic_cast<TCaptioned*>(copy[0]), nullptr);
    EXPECT_EQ(copy[0]->GetParent(), &copy);

    const auto captions = [](TBaseObjectVector<TBlockObject>& vector) {
        std::string text;
        for (std::uint32_t i = 0; i < vector.Size(); ++i)
            text += static_cast<char>(static_cast<TCaptioned*>(vector[i])->Letter);
        return text;
    };
    EXPECT_EQ(captions(copy), "bAa");
    TCaptioned::SortWhileRead = true;
    TBaseObjectVector<TBlockObject> sortedWhileRead(&CaptionedID, nullptr, 0, u"Caption", 0);
    EXPECT_EQ(ReadBytes(bytes, sortedWhileRead), frOk);
    TCaptioned::SortWhileRead = false;
    EXPECT_EQ(captions(sortedWhileRead), "bAa");  // no sort during the read

    copy.Sort(2);
    EXPECT_EQ(captions(copy), "Aab");
    copy.Sort(3);
    EXPECT_EQ(captions(copy), "baA");

    TObjectsList list;
    copy.FillObjectsList(&list);
    ASSERT_EQ(list.Count(), 3u);
    EXPECT_NE(list[0].GetEditObject(), nullptr);
    EXPECT_FALSE(copy.AddToObjectsList(&list, 3));
}

TEST_F(BOVectorTest, RecalcIdsKeepsTheIndex)
{
    TElemVector vector(nullptr, 0, u"Elem", 0);
    for (std::uint32_t id : {7u, 7u, 3u})
        vector.InsertElem(END, new TElem(&vector, id), false);
    vector.RecalcIDs(1);
    EXPECT_EQ(vector.GetByID(1), vector[0]);
    EXPECT_EQ(vector.GetByID(3), vector[2]);
    EXPECT_EQ(vector.GetByID(7), nullptr);
    EXPECT_FALSE(vector.IsLoading());
}
