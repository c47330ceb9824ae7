#include "TestNodes.h"

#include <QXMData/TestSupport/ValuesBlockScope.h>

#include <stdexcept>

namespace Testing {

void TReferenceNode::Resolve()
{
    ++Resolutions;
    if (Fails)
        throw std::logic_error("the reference could not be resolved");
}

TWordNode::TWordNode(Bo_ns::IBlockObject* parent, std::uint32_t id)
    : Bo_ns::TBlockObject(parent, id, false, 0)
{}

void TWordNode::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    const TValuesBlockScope values(filter);
    (void)filter->DoIO(u"FWord", FWord);
}

TValueNode::TValueNode(Bo_ns::IBlockObject* parent, std::uint32_t id)
    : Bo_ns::TBlockObject(parent, id, false, 0)
{}

TValueNode::~TValueNode() = default;

void TValueNode::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    {
        const TValuesBlockScope values(filter);
        (void)filter->DoIO(u"FNumber", FNumber);
        (void)filter->DoIO(u"FFlag", FFlag);
        (void)filter->DoIO(u"FBig", FBig);
        (void)filter->DoIO(u"FChar", FChar);
    }
    (void)filter->DoIONamedBO(u"&FSub", FSub, 2);
}

void TValueNode::AddSub()
{
    FSubOwner = std::make_unique<TWordNode>(this);
    FSub = FSubOwner.get();
}

void TValueNode::Fill(unsigned int number, unsigned short word)
{
    FNumber = number;
    FFlag = true;
    FBig = -2;
    FChar = u'A';
    AddSub();
    FSubOwner->FWord = word;
}

TFixedNode::TFixedNode()
    : Bo_ns::TBlockObject(nullptr, 9, false, 0)
{}

void TFixedNode::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    (void)filter->DoIO(u"Word", Word);
}

TRawNode::TRawNode(std::uint32_t id, std::uint8_t option)
    : Bo_ns::TBlockObject(nullptr, id, false, 0)
{
    SetBlockOption(option);
}

void TRawNode::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    if (filter->GetIOState() != Bo_ns::ioWrite)
        Data.Clear();
    Data.SetPosition(0);
    (void)filter->DoIO(u"*Data", Data);
}

TChainNode::TChainNode(Bo_ns::IBlockObject* parent, std::uint32_t id)
    : Bo_ns::TBlockObject(parent, id, false, 0)
{}

TChainNode::~TChainNode() = default;

void TChainNode::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    {
        const TValuesBlockScope values(filter);
        (void)filter->DoIO(u"FWord", FWord);
    }
    if (filter->GetIOState() == Bo_ns::ioRead) {
        // The values ended the block: the stream holds no next link.
        if (filter->GetResult() != Bo_ns::frOk) {
            FNext.reset();
            return;
        }
        if (!FNext)
            FNext = std::make_unique<TChainNode>(this, 2);
    }
    Bo_ns::IBlockObject* next = FNext.get();
    (void)filter->DoIONamedBO(u"&FNext", next, 2);
}

void TChainNode::Grow(std::size_t links)
{
    TChainNode* link = this;
    for (std::size_t depth = 1; depth <= links; ++depth) {
        link->FNext = std::make_unique<TChainNode>(link, 2);
        link = link->FNext.get();
        link->FWord = static_cast<unsigned short>(depth);
    }
}

std::size_t TChainNode::Length() const
{
    std::size_t length = 0;
    for (const TChainNode* link = FNext.get(); link; link = link->FNext.get())
        ++length;
    return length;
}

TListNode::TListNode()
    : Bo_ns::TBlockObject(nullptr, 0, false, 0)
{}

TListNode::~TListNode() = default;

void TListNode::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    filter->BeginList();
    if (filter->GetIOState() == Bo_ns::ioWrite) {
        for (auto& item : FItems) {
            Bo_ns::IBlockObject* element = item.get();
            (void)filter->DoIONamedBO(u"Item", element, 0);
        }
        return;
    }
    FItems.clear();
    FResults.clear();
    while (true) {
        FItems.push_back(std::make_unique<TWordNode>(this));
        Bo_ns::IBlockObject* element = FItems.back().get();
        const Bo_ns::TFilterResult result = filter->DoIONamedBO(u"Item", element, 0);
        FResults.push_back(result);
        if (result < Bo_ns::frEndOfBlock)
            continue;
        // The element the end of the list was met with holds nothing.
        if (result > Bo_ns::frEndOfBlock)
            FItems.pop_back();
        return;
    }
}

TObjectVector::TObjectVector(Bo_ns::IBlockObject* parent, const char16_t* elemName)
    : Bo_ns::TBOBaseVector(parent, 0, elemName, 0)
{}

}  // namespace Testing
