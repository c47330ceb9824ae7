#pragma once

// Small data classes for the tests of the filter walk: values, an optional sub-object, a
// list without count and an empty object vector.

#include <Platform/Io/MemoryStream.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/UIDAuto.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Testing {

/// An auto-updating reference without path or object that counts the times a walk resolved
/// it, and throws std::logic_error from its resolution when told to.
class TReferenceNode : public Bo_ns::TBlockObject, public Bo_ns::IUIDAuto
{
public:
    explicit TReferenceNode(Bo_ns::IBlockObject* parent, std::uint32_t id = 9)
        : TBlockObject(parent, id, false, 0)
    {}
    void DoIOObject(Bo_ns::TBlockFilter*& /*filter*/) override {}
    using TBlockObject::GetUID;
    Bo_ns::IUID* GetUID() override { return nullptr; }
    bool SetUID(Bo_ns::IUID* /*uid*/) override { return false; }
    Bo_ns::TObjectsList* GetObjects() override { return nullptr; }
    void Clear() override {}
    Bo_ns::IBlockObject* GetObject() override { return nullptr; }
    void SetObject(Bo_ns::IDataID* /*object*/) override {}
    void Resolve() override;
    void Unregister() override {}

    int Resolutions = 0;
    bool Fails = false;
};

/// One word in its "Values" block; counts the resets it is given.
class TWordNode : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TWordNode")

    explicit TWordNode(Bo_ns::IBlockObject* parent, std::uint32_t id = 0);

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    void Reset() override { ++ResetCount; }

    unsigned short FWord = 0;
    int ResetCount = 0;
};

/// Values, and an optional sub-object with block id 2.
class TValueNode : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TValueNode")

    explicit TValueNode(Bo_ns::IBlockObject* parent = nullptr, std::uint32_t id = 0);
    ~TValueNode() override;

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    /// Gives the node its sub-object, which it owns.
    void AddSub();
    /// Sets every value (the flag true, -2, 'A', the number) and adds the sub-object with
    /// the word; the defaults are the values the hand-written byte tables show.
    void Fill(unsigned int number = 0x01020304, unsigned short word = 0xBEEF);

    unsigned int FNumber = 0;
    bool FFlag = false;
    std::int64_t FBig = 0;
    char16_t FChar = 0;
    std::unique_ptr<TWordNode> FSubOwner;
    Bo_ns::IBlockObject* FSub = nullptr;
};

/// A word in a block of fixed size 2 without a "Values" block.
class TFixedNode : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TFixedNode")

    TFixedNode();

    std::int32_t GetFixedBlockSize() const override { return 2; }
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    unsigned short Word = 0;
};

/// Its block body is one raw stream value.
class TRawNode : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TRawNode")

    explicit TRawNode(std::uint32_t id = 3, std::uint8_t option = 0);

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    Platform::TMemoryStream Data;
};

/// A chain of nodes, each with a word and the next one as its member; reading creates the
/// members the stream holds.
class TChainNode : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TChainNode")

    explicit TChainNode(Bo_ns::IBlockObject* parent = nullptr, std::uint32_t id = 1);
    ~TChainNode() override;

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;
    /// Adds links below this one, each word its depth from here.
    void Grow(std::size_t links);
    /// The number of links below this one.
    std::size_t Length() const;

    unsigned short FWord = 0;
    std::unique_ptr<TChainNode> FNext;
};

/// A list without count: elements are read until the block ends.
class TListNode : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TListNode")

    TListNode();
    ~TListNode() override;

    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    std::vector<std::unique_ptr<TWordNode>> FItems;
    std::vector<Bo_ns::TFilterResult> FResults;  // of the element reads of the last read
};

/// An object vector with an element name that creates no elements and lists no members.
class TObjectVector : public Bo_ns::TBOBaseVector
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TObjectVector")

    TObjectVector(Bo_ns::IBlockObject* parent, const char16_t* elemName);

    void DoIOObject(Bo_ns::TBlockFilter*& /*filter*/) override {}
    Bo_ns::IBlockObject* CreateElement() override { return nullptr; }
};

}  // namespace Testing
