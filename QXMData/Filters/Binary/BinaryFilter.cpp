/*
 * Runs the read or write of an object tree over one binary stream and supplies the filters for its
 * blocks. DoRead and DoWrite handle the file header and CRC trailer around a single DoIONamedBO
 * call for the top object. Each block below borrows a child filter from OpenChildFilter and
 * returns it through CloseChildFilter; one child is kept and made ready again from its parent's
 * state. The inflate budget is held once per walk and found through the parent links.
 */
#include "BinaryFilter.h"

#include <Platform/Io/MemoryStream.h>
#include <Platform/Io/Stream.h>
#include <QXMData/Filters/Binary/CompressedBody.h>
#include <QXMData/Filters/Binary/StreamHeader.h>

#include <algorithm>
#include <typeinfo>

namespace Bo_ns {

namespace {

constexpr std::int64_t FileHeaderSize = 20;

constexpr TFilterResult frCrcFailed{1007};

}  // namespace

TBinaryFilter::TBinaryFilter(Platform::TStream* stream,
                             std::uint16_t flags,
                             const TBlockFilterVersion* version)
    : TBinaryFilter(stream, flags, version, fkBinaryFilter)
{}

TBinaryFilter::TBinaryFilter(const Platform::UString& fileName,
                             std::uint16_t flags,
                             const TBlockFilterVersion* version)
    : TBinaryFilter(fileName, flags, version, fkBinaryFilter)
{}

TBinaryFilter::TBinaryFilter(Platform::TStream* stream,
                             std::uint16_t flags,
                             const TBlockFilterVersion* version,
                             std::int32_t kind)
    : TBlockFilterBase(stream, flags, version)
{
    SetFilterKind(kind);
}

TBinaryFilter::TBinaryFilter(const Platform::UString& fileName,
                             std::uint16_t flags,
                             const TBlockFilterVersion* version,
                             std::int32_t kind)
    : TBlockFilterBase(fileName, flags, version)
{
    SetFilterKind(kind);
}

TBinaryFilter::TBinaryFilter(TBinaryFilter& parent)
    : TBlockFilterBase(parent)
{
    TakeParentBlockState();
}

// Serves new and reused children alike, so both start a block in the same state. The base class
// part must already be set, since the parent is looked up through it. A per-block field that is
// not reset here would carry the previous block's value into the next one.
void TBinaryFilter::TakeParentBlockState()
{
    const TBinaryFilter& parent = *GetParentBinaryFilter();
    SetFilterKind(parent.GetFilterKind());
    FBlockSize = 0;
    FDataEnd = parent.FDataEnd;
    FBlockStart = 0;
    FSizePosition = 0;
    FBig = false;
    FHeaderLength = 0;
    FStreamedMark = 0;
    // Whatever is still open below this filter was left by a block that did not end: it is
    // no part of the new block. The kept child stays kept.
    FKeptChildOpen = false;
    FOpenChildren.clear();
    // The body filter goes before the stream it works on.
    FBodyFilter.reset();
    FBody.reset();
    // The scratch buffer stays: it is the walk's top-level filter's, through the same parents.
    FInflateBudget = -1;
    FDrawnBudget = nullptr;
    FLayout = parent.FLayout;
    FLayoutBlock = -1;
    FLayoutStream = parent.FLayoutStream;
    FMemory = parent.FMemory;
    FFinalCRCDone = false;
    FIsBody = false;
}

TBinaryFilter* TBinaryFilter::OpenChildFilter()
{
    // Blocks that follow one another share the kept child. A block opened while that child is
    // still in use gets a filter of its own in FOpenChildren.
    if (FKeptChild && !FKeptChildOpen) {
        TBinaryFilter* child = FKeptChild.get();
        child->TakeParentState();
        child->TakeParentBlockState();
        FKeptChildOpen = true;
        return child;
    }
    if (!FKeptChild) {
        FKeptChild = NewChildFilter();
        FKeptChildOpen = true;
        return FKeptChild.get();
    }
    FOpenChildren.push_back(NewChildFilter());
    return FOpenChildren.back().get();
}

void TBinaryFilter::CloseChildFilter(TBinaryFilter* child)
{
    // Only the flag changes: the object stays for the next OpenChildFilter call, which resets it.
    if (FKeptChild.get() == child) {
        FKeptChildOpen = false;
        return;
    }
    const auto it = std::find_if(FOpenChildren.begin(), FOpenChildren.end(),
                                 [child](const auto& filter) { return filter.get() == child; });
    if (it != FOpenChildren.end())
        FOpenChildren.erase(it);
}

void TBinaryFilter::ReleaseKeptChild()
{
    if (!FKeptChildOpen)
        FKeptChild.reset();
}

TBinaryFilter::TBinaryFilter(TBinaryFilter& parent, Platform::TStream& stream, std::uint16_t flags)
    : TBlockFilterBase(parent, stream, flags)
    , FLayout(parent.FLayout)
    , FMemory(PlainMemory(&stream))
{
    SetFilterKind(parent.GetFilterKind());
    // The body's stream starts at 0 and carries no trailer, so block size and data end are the
    // same: both 500 for 500 inflated bytes.
    FBlockSize = stream.GetSize();
    FDataEnd = FBlockSize;
    FBlockStart = 0;
    FIsBody = true;
}

TBinaryFilter::~TBinaryFilter()
{
    // An exception leaving a destructor would end the program.
    try {
        AppendFinalCRC();
    } catch (...) {
        // A destructor reports nothing: the stream stays without its trailer.
    }
}

void TBinaryFilter::AppendFinalCRC()
{
    // Every child filter passes here as it ends: it answers at its first look.
    if (FFinalCRCDone || TBlockFilterBase::GetParentFilter())
        return;
    Platform::TStream* stream = GetStream();
    // Both flags are needed: without bffManyObjects, DoWrite has already appended the trailer
    // itself.
    const std::uint16_t crcOnce = bffCrcTrailer | bffManyObjects;
    if (GetIOState() != ioWrite || !stream || (GetFlags() & crcOnce) != crcOnce)
        return;
    // Set before the writing, so that a failed attempt is not repeated.
    FFinalCRCDone = true;
    stream->SetPosition(0);
    AppendStreamCRC(*stream);
}

Platform::TMemoryStream* TBinaryFilter::PlainMemory(Platform::TStream* stream)
{
    return stream && typeid(*stream) == typeid(Platform::TMemoryStream)
               ? static_cast<Platform::TMemoryStream*>(stream)
               : nullptr;
}

TBinaryFilter* TBinaryFilter::GetParentBinaryFilter() const
{
    // The cast is unchecked and relies on a binary filter's parent being binary too, as the
    // constructors that take a parent require.
    return static_cast<TBinaryFilter*>(GetParentFilter());
}

TBinaryFilter& TBinaryFilter::GetTopBinaryFilter()
{
    TBinaryFilter* top = this;
    while (TBinaryFilter* parent = top->GetParentBinaryFilter())
        top = parent;
    return *top;
}

std::int64_t& TBinaryFilter::InflateBudget()
{
    // Returned by reference, so that what one body uses up is gone for all the others. A negative
    // value means not yet taken, while 0 is a real budget with nothing left.
    TBinaryFilter& top = GetTopBinaryFilter();
    if (top.FDrawnBudget)
        return *top.FDrawnBudget;
    if (top.FInflateBudget < 0)
        top.FInflateBudget = ReadInflateBudget(top.GetStream() ? top.GetStream()->GetSize() : 0);
    return top.FInflateBudget;
}

void TBinaryFilter::DrawInflateBudgetFrom(TBlockFilter& outer)
{
    // InflateBudget resolves the outer filter's own drawn budget, so a chain of nested streams
    // ends at one number. The pointer is looked at only on a top-level filter, so this has to be
    // called on one.
    if (auto* binary = dynamic_cast<TBinaryFilter*>(&outer))
        FDrawnBudget = &binary->InflateBudget();
}

TBinaryFilter::TChildFilter TBinaryFilter::NewChildFilter()
{
    return {new TBinaryFilter(*this), [](TBinaryFilter* filter) { delete filter; }};
}

std::unique_ptr<TBinaryFilter> TBinaryFilter::NewBodyFilter(Platform::TStream& stream,
                                                            std::uint16_t flags)
{
    return std::make_unique<TBinaryFilter>(*this, stream, flags);
}

// ---- Top-level walks ----------------------------------------------------------------------

TFilterResult TBinaryFilter::Read(Platform::UStringView name, IBlockObject* object)
{
    const TFilterResult result = DoRead(name, object);
    FinishRead(name, object, result);
    return result;
}

TFilterResult TBinaryFilter::Write(Platform::UStringView name, IBlockObject* object)
{
    return DoWrite(name, object);
}

TFilterResult TBinaryFilter::DoRead(Platform::UStringView name, IBlockObject* object)
{
    // Marks the first object of a stream, or any object when the stream holds just one. The
    // checksum is verified and the budget renewed only then.
    const bool fresh = (GetFlags() & bffManyObjects) == 0 || IsFirstRun();
    const bool crc = (GetFlags() & bffCrcTrailer) != 0;
    if (BeginWalk(ioRead)) {
        FMemory = PlainMemory(GetStream());
        Platform::TStream& stream = *GetStream();
        const std::int64_t start = stream.GetPosition();
        if (fresh && crc && !CheckStreamCRC(stream, 0))
            SetResult(frCrcFailed);
        // Several objects read from one stream share one budget, as they share the file.
        if (fresh)
            FInflateBudget = -1;
        // The checksum pass moves the stream, so the header must be sought again.
        stream.SetPosition(start);
        if (GetResult() < frError) {
            // With a trailer, 1000 bytes from position 0 end at 996. The maximum keeps the end
            // from falling before the start when the stream is shorter than the trailer.
            FDataEnd = std::max(start, stream.GetSize() - (crc ? CrcTrailerSize : 0));
            FBlockStart = start;
            FBlockSize = 0;
            if ((GetFlags() & bffNoHeader) == 0) {
                // The file header is read as a block of its own length.
                FBlockSize = FileHeaderSize;
                (void)GetFileID().SetText(name);
                (void)DoFileHeader();
            }
        }
        if (GetResult() == frOk) {
            // A view need not end in a terminator, so the name is copied for c_str().
            const Platform::UString text(name);
            IBlockObject* top = object;
            (void)DoIONamedBO(text.c_str(), top, 0);
            // Reaching the end of the block is the normal finish for the top object, so it does
            // not remain as the result.
            if (GetResult() == frEndOfBlock)
                ResetResult();
        }
    }
    // Done even when BeginWalk refused, as is EndWalk.
    ReleaseKeptChild();
    EndWalk();
    return GetHighestMessageCode();
}

TFilterResult TBinaryFilter::DoWrite(Platform::UStringView name, IBlockObject* object)
{
    if (BeginWalk(ioWrite)) {
        FMemory = PlainMemory(GetStream());
        const Platform::UString text(name);
        if ((GetFlags() & bffNoHeader) == 0) {
            (void)GetFileID().SetText(name);
            (void)DoFileHeader();
        }
        IBlockObject* top = object;
        (void)DoIONamedBO(text.c_str(), top, 0);
        // With several objects the trailer must wait for the last one, so AppendFinalCRC adds it
        // when the filter is destroyed.
        if ((GetFlags() & bffCrcTrailer) != 0 && (GetFlags() & bffManyObjects) == 0) {
            // AppendStreamCRC sums from the current position, so going to 0 takes in the file
            // header as well.
            GetStream()->SetPosition(0);
            AppendStreamCRC(*GetStream());
        }
    }
    ReleaseKeptChild();
    EndWalk();
    return GetHighestMessageCode();
}

}  // namespace Bo_ns
