#pragma once

// Small data classes for the tests of the filter walk: values, an optional sub-object and a
// list without count.

#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Class/ClassName.h>

#include <functional>
#include <memory>
#include <vector>

namespace Testing {

using Bo_ns::IBlockObject;
using Bo_ns::TBlockFilter;
using Bo_ns::TFilterResult;

inline void ValuesBlock(TBlockFilter*& filter, const std::function<void()>& values)
{
    std::uint32_t id = 1;
    std::uint32_t option = 0;
    filter->BeginBlock(filter, u"Values", id, option, false, -1, false);
    values();
    filter->EndBlock(filter, option);
}

class TWordNode : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TWordNode")

    explicit TWordNode(IBlockObject* parent, std::uint32_t id = 0)
        : Bo_ns::TBlockObject(parent, id, false, 0)
    {
    }

    void DoIOObject(TBlockFilter*& filter) override
    {
        ValuesBlock(filter, [&] { filter->DoIO(u"FWord", FWord); });
    }
    void Reset() override { ++ResetCount; }

    unsigned short FWord = 0;
    int ResetCount = 0;
};

// Values, and an optional sub-object with block id 2.
class TValueNode : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TValueNode")

    explicit TValueNode(IBlockObject* parent = nullptr, std::uint32_t id = 0)
        : Bo_ns::TBlockObject(parent, id, false, 0)
    {
    }

    void DoIOObject(TBlockFilter*& filter) override
    {
        ValuesBlock(filter, [&] {
            filter->DoIO(u"FNumber", FNumber);
            filter->DoIO(u"FFlag", FFlag);
            filter->DoIO(u"FBig", FBig);
            filter->DoIO(u"FChar", FChar);
        });
        filter->DoIONamedBO(u"&FSub", FSub, 2);
    }

    void AddSub()
    {
        FSubOwner = std::make_unique<TWordNode>(this);
        FSub = FSubOwner.get();
    }

    unsigned int FNumber = 0;
    bool FFlag = false;
    std::int64_t FBig = 0;
    char16_t FChar = 0;
    std::unique_ptr<TWordNode> FSubOwner;
    IBlockObject* FSub = nullptr;
};

// A list without count: elements are read until the block ends.
class TListNode : public Bo_ns::TBlockObject
{
public:
    QXM_BLOCK_CLASS_NAME("Test_ns::TListNode")

    TListNode()
        : Bo_ns::TBlockObject(nullptr, 0, false, 0)
    {
    }

    void DoIOObject(TBlockFilter*& filter) override
    {
        filter->BeginList();
        if (filter->GetIOState() == Bo_ns::ioWrite) {
            for (auto& item : FItems) {
                IBlockObject* element = item.get();
                filter->DoIONamedBO(u"Item", element, 0);
            }
            return;
        }
        FItems.clear();
        while (true) {
            FItems.push_back(std::make_unique<TWordNode>(this));
            IBlockObject* element = FItems.back().get();
            const TFilterResult result = filter->DoIONamedBO(u"Item", element, 0);
            if (result < Bo_ns::frEndOfBlock)
                continue;
            if (result > Bo_ns::frEndOfBlock)
                FItems.pop_back();
            return;
        }
    }

    std::vector<std::unique_ptr<TWordNode>> FItems;
};

}  // namespace Testing
