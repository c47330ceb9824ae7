/*
 * Streams a tree of block objects to and from length-prefixed big-endian blocks. A top-level
 * filter owns the byte buffers, and the child filters made for nested blocks refer to the same
 * ones. Read loads the stream into memory first and Write sends its bytes at the end; between
 * those steps Walk enters the top object through DoIONamedBO, which brackets each object's own
 * streaming with BeginBlock and EndBlock. Values go through Number or the IBlockValue overload,
 * which check the block's bounds when reading. Results steer the walk: an error stops further
 * values, while end codes tell callers that a block or list has run out.
 */
#include "TestFilter.h"

#include <Platform/Io/Stream.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Filters/BlockMsg.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/Values/BlockValue.h>
#include <QXMData/Values/VarString2.h>
#include <QXMUtil/Sync/AutoLock.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

using namespace Bo_ns;

namespace Testing {

namespace {

// A big-endian number over the four bytes at the position.
void PutU32At(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value)
{
    // The four bytes must already exist, as nothing is appended here. A body size of 300
    // (0x0000012C) is stored as 00 00 01 2C.
    out[at] = static_cast<std::uint8_t>(value >> 24);
    out[at + 1] = static_cast<std::uint8_t>(value >> 16);
    out[at + 2] = static_cast<std::uint8_t>(value >> 8);
    out[at + 3] = static_cast<std::uint8_t>(value);
}

// The caller checks that four bytes remain from the position. The bytes are widened before
// shifting, so a top byte of 0x80 or more does not run into a sign bit.
std::uint32_t GetU32(const std::vector<std::uint8_t>& in, std::size_t at)
{
    return static_cast<std::uint32_t>(in[at]) << 24 | static_cast<std::uint32_t>(in[at + 1]) << 16
           | static_cast<std::uint32_t>(in[at + 2]) << 8 | in[at + 3];
}

}  // namespace

// FBytes and FOut are bound to this filter's own vectors, which makes it the owner of the data for
// every filter below it.
TTestFilter::TTestFilter(Platform::TStream& stream,
                         std::uint16_t flags,
                         const TBlockFilterVersion* version)
    : TBlockFilterBase(&stream, flags, version)
    , FBytes(FData)
    , FWithHeader(version && (flags & bffNoHeader) == 0)
    , FOut(FWritten)
{}

TTestFilter::TTestFilter(const Platform::UString& fileName,
                         std::uint16_t flags,
                         const TBlockFilterVersion* version)
    : TBlockFilterBase(fileName, flags, version)
    , FBytes(FData)
    , FWithHeader(version && (flags & bffNoHeader) == 0)
    , FOut(FWritten)
{}

// The references are passed on from the parent, so at any depth they lead to the top-level
// filter's vectors, and this filter's own FData and FWritten stay empty. FOrigin is copied so that
// offsets mean the same in parent and child. FWithHeader keeps its default of false, as only the
// top level deals with a file header.
TTestFilter::TTestFilter(TTestFilter* parent, const char16_t* name)
    : TBlockFilterBase(*parent)
    , FBytes(parent->FBytes)
    , FOrigin(parent->FOrigin)
    , FFullContexts(parent->FFullContexts)
    , FBlockCopies(parent->FBlockCopies)
    , FOut(parent->FOut)
{
    SetBlockName(name);
}

TTestFilter::~TTestFilter() = default;

// With an origin of 20 and a stream position of 32 this gives 12, an index into FBytes. The value
// bytes come from FBytes, yet the position is held by the stream, so whatever moves the stream
// also moves the reading.
std::size_t TTestFilter::Pos() const
{
    return static_cast<std::size_t>(GetStream()->GetPosition() - FOrigin);
}

void TTestFilter::SetPos(std::size_t pos)
{
    GetStream()->SetPosition(FOrigin + static_cast<std::int64_t>(pos));
}

// Shared by Read and Write. The message count is taken before the header, so header messages count
// towards the answer but those of an earlier walk do not. If the header leaves a failing result,
// the object is not touched.
TFilterResult TTestFilter::Walk(Platform::UStringView name, IBlockObject* object)
{
    SetListPending(false);
    // The walk's answer is the worst message it recorded, not the top block's result.
    const std::uint32_t messagesBefore = GetMessageCount();
    (void)GetFileID().SetText(name);
    if (FWithHeader)
        (void)DoFileHeader();
    if (IsFilterSuccess(GetResult())) {
        // ID 0 means that no particular ID is asked for: reading accepts the one found, and
        // writing takes the object's own.
        FTopName = FFullContexts ? Platform::UString(name) : Platform::UString();
        IBlockObject* top = object;
        (void)DoIONamedBO(FTopName.c_str(), top, 0);
    }
    return GetHighestMessageCode(messagesBefore);
}

TFilterResult TTestFilter::Read(Platform::UStringView name, IBlockObject* object)
{
    if (!BeginWalk(ioRead))
        return GetResult();
    Platform::TStream& stream = *GetStream();
    // A stream of 100 bytes standing at 20 gives 80 bytes of data, and offset 0 then means stream
    // position 20.
    FOrigin = stream.GetPosition();
    FData.resize(static_cast<std::size_t>(stream.GetSize() - FOrigin));
    if (!FData.empty())
        stream.ReadBuffer(FData.data(), static_cast<std::int64_t>(FData.size()));
    // Loading the bytes moved the stream to its end, so it has to go back before the walk takes
    // its first value.
    SetPos(0);
    FStart = 0;
    FEnd = FData.size();
    const TFilterResult result = Walk(name, object);
    // FinishRead gets the walk's result and runs before EndWalk closes the walk.
    FinishRead(name, object, result);
    EndWalk();
    return result;
}

TFilterResult TTestFilter::Write(Platform::UStringView name, IBlockObject* object)
{
    if (!BeginWalk(ioWrite))
        return GetResult();
    // The buffer survives between calls, so without this a second Write would send the first one's
    // bytes again.
    FOut.clear();
    const TFilterResult result = Walk(name, object);
    // The stream gets everything in one piece after the walk, because block headers are still
    // being filled in until then. An empty result writes nothing.
    if (!FOut.empty())
        GetStream()->WriteBuffer(FOut.data(), static_cast<std::int64_t>(FOut.size()));
    EndWalk();
    return result;
}

// Carries every fixed-width number in both directions. The variable passed in is assigned only
// after a complete read, so at the end of a block or on an error it keeps what it held before,
// which lets members missing from the data keep their defaults.
template <class T>
TFilterResult TTestFilter::Number(T& value)
{
    if (GetResult() >= frError)
        return GetResult();
    if (GetIOState() == ioWrite) {
        unsigned char raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        // Turns the host's little-endian bytes around: the short 0x0102 lies in memory as 02 01
        // and goes out as 01 02.
        std::reverse(raw, raw + sizeof(T));
        FOut.insert(FOut.end(), raw, raw + sizeof(T));
        return GetResult();
    }
    if (GetResult() == frBlockTooShort)
        return GetResult();  // every further value of an ended block is skipped
    if (Pos() >= FEnd) {
        // Exactly at the end there is no damage, only no more data. A pending list takes it as its
        // regular end, and the flag is cleared so that the next shortage counts as a short block.
        SetResult(IsListPending() ? frEndOfList : frBlockTooShort);
        SetListPending(false);
        return GetResult();
    }
    // Some bytes are left but too few: an int at offset 8 of a block ending at 10 would need 12.
    // The position stays where it is.
    if (Pos() + sizeof(T) > FEnd) {
        SetResult(frValuePastBlock);
        return GetResult();
    }
    unsigned char raw[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i)
        raw[sizeof(T) - 1 - i] = FBytes[Pos() + i];
    std::memcpy(&value, raw, sizeof(T));
    SetPos(Pos() + sizeof(T));
    return GetResult();
}

// Streams a value through the binary image it supplies. Once GetBinary has been called, every way
// out passes through SetBinary, so the value can finish with the image; the early returns
// therefore stand before GetBinary.
TFilterResult TTestFilter::DoIO(const char16_t* name, IBlockValue& value, const void*)
{
    const TValueNameScope named(*this, FFullContexts ? name : nullptr);
    if (GetResult() >= frError)
        return GetResult();
    const bool reading = GetIOState() != ioWrite;
    if (reading && GetResult() == frBlockTooShort)
        return GetResult();  // every further value of an ended block is skipped
    const bool wide = (GetFlags() & bffWideStrings) != 0;
    std::uint8_t byte = 0;
    std::uint8_t buffer[65535];
    std::uint8_t* image = value.GetBinary(this, wide, byte, buffer, sizeof(buffer));
    // A negative size marks a value that carries its own length in front, in one byte or in two
    // big-endian bytes. The count includes that field: a two-byte prefix of 00 05 gives 2 + 5 = 7
    // bytes.
    const std::int32_t size = value.GetSize(this, wide);
    const std::size_t lengthField = size >= 0 ? 0 : (value.HasWordLength() ? 2 : 1);
    if (!reading) {
        std::size_t count = static_cast<std::size_t>(size);
        if (size < 0)
            count = lengthField + (lengthField == 2 ? (image[0] << 8 | image[1]) : image[0]);
        FOut.insert(FOut.end(), image, image + count);
    } else if (Pos() >= FEnd) {
        SetResult(IsListPending() ? frEndOfList : frBlockTooShort);
        SetListPending(false);
    } else {
        std::size_t count = static_cast<std::size_t>(size);
        if (size < 0) {
            // The length field must itself lie within the block before it can be read; the check
            // further down then covers the field and the content together.
            if (Pos() + lengthField > FEnd) {
                SetResult(frValuePastBlock);
                value.SetBinary(this, wide, byte, false, image);
                return GetResult();
            }
            count = lengthField
                    + (lengthField == 2 ? (FBytes[Pos()] << 8 | FBytes[Pos() + 1]) : FBytes[Pos()]);
        }
        if (Pos() + count > FEnd) {
            SetResult(frValuePastBlock);
            value.SetBinary(this, wide, byte, false, image);
            return GetResult();
        }
        std::memcpy(image, FBytes.data() + Pos(), count);
        SetPos(Pos() + count);
    }
    value.SetBinary(this, wide, byte, reading, image);
    return GetResult();
}

// The name scope is opened before Number, so a result set there falls within it. With full
// contexts off it gets a null name. The overloads below follow the same pattern.
TFilterResult TTestFilter::DoIO(const char16_t* name, unsigned char& value)
{
    const TValueNameScope named(*this, FFullContexts ? name : nullptr);
    return Number(value);
}

TFilterResult TTestFilter::DoIO(const char16_t* name, unsigned short& value)
{
    const TValueNameScope named(*this, FFullContexts ? name : nullptr);
    return Number(value);
}

TFilterResult TTestFilter::DoIO(const char16_t* name, unsigned int& value)
{
    const TValueNameScope named(*this, FFullContexts ? name : nullptr);
    return Number(value);
}

TFilterResult TTestFilter::DoIO(const char16_t* name, char& value)
{
    const TValueNameScope named(*this, FFullContexts ? name : nullptr);
    return Number(value);
}

TFilterResult TTestFilter::DoIO(const char16_t* name, char16_t& value)
{
    const TValueNameScope named(*this, FFullContexts ? name : nullptr);
    return Number(value);
}

TFilterResult TTestFilter::DoIO(const char16_t* name, short& value)
{
    const TValueNameScope named(*this, FFullContexts ? name : nullptr);
    return Number(value);
}

TFilterResult TTestFilter::DoIO(const char16_t* name, int& value)
{
    const TValueNameScope named(*this, FFullContexts ? name : nullptr);
    return Number(value);
}

TFilterResult TTestFilter::DoIO(const char16_t* name, std::int64_t& value)
{
    const TValueNameScope named(*this, FFullContexts ? name : nullptr);
    return Number(value);
}

TFilterResult TTestFilter::DoIO(const char16_t* name, double& value)
{
    const TValueNameScope named(*this, FFullContexts ? name : nullptr);
    return Number(value);
}

TFilterResult TTestFilter::DoIO(const char16_t* name, bool& value)
{
    const TValueNameScope named(*this, FFullContexts ? name : nullptr);
    // A bool takes one byte. Any non-zero byte reads as true, and if nothing is read the byte
    // still holds the old value, so the assignment below changes nothing.
    unsigned char byte = value ? 1 : 0;
    const TFilterResult result = Number(byte);
    value = byte != 0;
    return result;
}

// No length is stored with the content, so reading takes everything up to the end of the block. A
// value written after it in the same block could not be found again. An empty remainder sets no
// end code here.
TFilterResult TTestFilter::DoIO(const char16_t* name, Platform::TStream& stream)
{
    const TValueNameScope named(*this, FFullContexts ? name : nullptr);
    if (GetResult() >= frError)
        return GetResult();
    if (GetIOState() == ioWrite) {
        // The whole content goes into the block, whatever the stream's position.
        const std::int64_t size = stream.GetSize();
        const std::size_t start = FOut.size();
        FOut.resize(start + static_cast<std::size_t>(size));
        stream.SetPosition(0);
        if (size > 0)
            stream.ReadBuffer(FOut.data() + start, size);
        return GetResult();
    }
    // Reading appends what remains of the block at the stream's position.
    if (Pos() < FEnd)
        stream.WriteBuffer(FBytes.data() + Pos(), static_cast<std::int64_t>(FEnd - Pos()));
    SetPos(FEnd);
    return GetResult();
}

// Writing a null object leaves no trace in the data. Reading with a null object still opens and
// closes the block, so the position moves past it.
TFilterResult
TTestFilter::DoIONamedBO(const char16_t* name, IBlockObject*& object, std::uint32_t id)
{
    const bool writing = GetIOState() == ioWrite;
    if (writing && !object)
        return GetResult();
    if (object)
        object->BeforeIO(*this);
    std::uint32_t blockID = id;
    if (writing && id == 0)
        blockID = object->GetID();
    std::uint32_t option = object ? object->GetBlockOptionRef() : 0;
    TBlockFilter* child = this;
    // When reading, blockID and option come back with what the block's header holds. From here on
    // child is the filter of the new block, and a non-zero ID asks for exactly that block.
    BeginBlock(child, name, blockID, option, id != 0, object ? object->GetFixedBlockSize() : -1,
               object && object->IsBigBlock());
    const TFilterResult childResult = child->GetResult();
    if (GetResult() != frOk || (childResult != frOk && childResult != frEndOfBlock)) {
        // The block is absent or cannot be used, so an object being read is emptied rather than
        // left with content from before.
        if (!writing && object)
            object->ClearWithoutNotify();
    } else if (object) {
        // The header holds 32 bits, but the object gets the low eight: 0x105 arrives as 5.
        const auto blockOption = static_cast<std::uint8_t>(option);
        object->SetBlockOption(blockOption);
        if (!writing && (object->GetOptions() & booKeepID) == 0)
            object->SetID(blockID, sidQuiet);
        child->SetCurrentObject(object);
        // The lock covers the object's streaming and is released at the end of this branch, before
        // the block is closed. Its flag is true when reading, the direction that changes the
        // object.
        const Qxmutil_ns::TBAutoLock lock(LockOf(object), !writing, QXM_LOCATION);
        AddProcessedCount(1);
        object->DoIOObject(child);
    }
    // Runs after a failed BeginBlock too, since a child filter was made in any case and its result
    // has to be merged into the parent.
    EndBlock(child, option);
    return GetResult();
}

void TTestFilter::BeginBlock(TBlockFilter*& current,
                             const char16_t* name,
                             std::uint32_t& id,
                             std::uint32_t& option,
                             bool checkID,
                             std::int32_t /*fixedSize*/,
                             bool /*big*/)
{
    auto* parent = static_cast<TTestFilter*>(current);
    if (TTestFilter* ended = parent->FOpenChild.get()) {
        // The filter of the block that ended before this one is made again in its place, and
        // keeps the one it made below: a walk asks the heap for a filter only as deep as its
        // blocks nest.
        std::unique_ptr<TTestFilter> below = std::move(ended->FOpenChild);
        // The deeper filter was moved out first, as this destructor would otherwise free it. From
        // here until the new object stands, the memory holds no living filter.
        ended->~TTestFilter();
        try {
            ::new (ended) TTestFilter(parent, name);
        } catch (...) {
            ::operator delete(parent->FOpenChild.release());
            // The memory was given back raw just before: had the pointer kept it, a destructor
            // would later run a second time on the destroyed filter.
            throw;
        }
        ended->FOpenChild = std::move(below);
    } else {
        parent->FOpenChild.reset(new TTestFilter(parent, name));
    }
    TTestFilter* child = parent->FOpenChild.get();
    child->FBlockID = id;
    current = child;
    // Offsets are kept rather than pointers, because FOut may move its storage as it grows.
    if (parent->GetIOState() == ioWrite) {
        // Room for the header, which the end of the block fills in.
        child->FHeaderAt = FOut.size();
        FOut.resize(FOut.size() + HeaderSize);
        child->FBodyStart = FOut.size();
    }
    if (parent->GetIOState() == ioWrite || parent->GetResult() >= frError)
        return;
    // EndBlock sets frEndOfBlock when a nested block finished exactly at the parent's end. A
    // further block asked for by ID leaves that code in place, one asked for without an ID turns
    // it into frBlockTooShort, and a pending list ends with frEndOfList.
    if (parent->Pos() >= parent->FEnd || parent->GetResult() == frEndOfBlock) {
        if (parent->IsListPending()) {
            parent->SetResult(frEndOfList);
            parent->SetListPending(false);
        } else {
            parent->SetResult(checkID ? frEndOfBlock : frBlockTooShort);
        }
        return;
    }
    if (parent->GetResult() != frOk)
        return;
    if (parent->Pos() + HeaderSize > parent->FEnd) {
        parent->SetResult(frStreamTooShort);
        return;
    }
    const std::uint32_t readID = GetU32(FBytes, parent->Pos());
    const std::uint32_t readOption = GetU32(FBytes, parent->Pos() + 4);
    const std::uint32_t size = GetU32(FBytes, parent->Pos() + 8);
    // The body must fit into the parent: at offset 0 with the parent ending at 20, a size of 8
    // fits (12 + 8 = 20) and 9 does not.
    if (parent->Pos() + HeaderSize + size > parent->FEnd) {
        parent->SetResult(frStreamTooShort);
        return;
    }
    // FHeaderRead stays false on this path, which is how EndBlock knows not to move the parent's
    // position. The parent's own result is not set here.
    if (checkID && readID != id) {
        child->ResetResult(frOtherBlockID);  // the block stays for the following members
        return;
    }
    child->FHeaderRead = true;
    child->FStart = parent->Pos() + HeaderSize;
    child->SetPos(child->FStart);
    child->FEnd = child->Pos() + size;
    id = readID;
    option = readOption;
}

// Closes the block that BeginBlock opened and makes the parent current again. If no header was
// accepted in reading, the position stays and the size is 0.
std::int32_t TTestFilter::EndBlock(TBlockFilter*& current, std::uint32_t option)
{
    auto* child = static_cast<TTestFilter*>(current);
    TTestFilter* parent = child->Parent();
    std::int32_t size = 0;
    if (parent->GetIOState() == ioWrite) {
        // Everything appended since the header belongs to this block, nested blocks and their
        // headers included. A header at 0 followed by one int leaves FOut at 16 bytes, so the body
        // is 16 - 12 = 4.
        const std::size_t body = FOut.size() - child->FBodyStart;
        if (parent->GetResult() < frError) {
            PutU32At(FOut, child->FHeaderAt, child->FBlockID);
            PutU32At(FOut, child->FHeaderAt + 4, option);
            PutU32At(FOut, child->FHeaderAt + 8, static_cast<std::uint32_t>(body));
        } else {
            FOut.resize(child->FHeaderAt);  // the block is dropped
        }
        size = static_cast<std::int32_t>(body);
    } else if (child->FHeaderRead) {
        // Unread bytes give a code of their own, unless an error already explains them.
        if (child->Pos() < child->FEnd && child->GetResult() < frError)
            child->SetResult(frBlockTooLong);
        // The parent continues after the block however much of it was read, so members left unread
        // do not shift what follows.
        parent->SetPos(child->FEnd);
        size = static_cast<std::int32_t>(child->FEnd - child->FStart);
        if (parent->Pos() == parent->FEnd)
            parent->SetResult(frEndOfBlock);
    }
    parent->MergeChild(*child);
    current = parent;
    // The child stays, ended, for the next block of its parent; it holds nothing the walk
    // needs any more.
    return size;
}

// When writing this is the size so far and grows with each value; when reading it is the size
// given in the header, or all the loaded data for the top-level filter.
std::int32_t TTestFilter::GetBlockSize() const
{
    return static_cast<std::int32_t>(GetIOState() == ioWrite ? FOut.size() - FBodyStart
                                                             : FEnd - FStart);
}

std::int64_t TTestFilter::GetBlockBytesLeft() const
{
    return GetIOState() == ioWrite ? -1 : static_cast<std::int64_t>(FEnd - Pos());
}

// Leaves the position alone. The answer 0 means that no whole header can be read here, but a block
// whose ID is 0 gives the same.
std::uint32_t TTestFilter::PeekBlockID()
{
    if (GetIOState() != ioRead || GetResult() >= frError || Pos() + HeaderSize > FEnd)
        return 0;
    return GetU32(FBytes, Pos());
}

void TTestFilter::SkipBlock(std::uint32_t id, bool onlyThatID)
{
    if (GetIOState() != ioRead || GetResult() >= frError || Pos() + HeaderSize > FEnd)
        return;
    if (onlyThatID && GetU32(FBytes, Pos()) != id)
        return;
    // The end is held to this block: a size of 30 at offset 0 gives 42, which becomes 40 if the
    // block ends there. No result is set; a following BeginBlock notices the end by the position.
    const std::size_t end = Pos() + HeaderSize + GetU32(FBytes, Pos() + 8);
    SetPos(end > FEnd ? FEnd : end);
}

template <class T>
TFilterResult TTestFilter::PropertyNumber(TQXMPropertyData& value, Platform::VARTYPE type)
{
    T number{};
    if (GetIOState() == ioWrite) {
        if constexpr (std::is_same_v<T, double>)
            number = value.AsDouble();
        else
            number = static_cast<T>(value.GetPayloadBits());
    }
    // A moved position is the sign that a number was really read. Without it the property keeps
    // its value and type.
    const std::size_t before = Pos();
    const TFilterResult result = Number(number);
    if (GetIOState() != ioRead || Pos() == before)
        return result;
    if constexpr (std::is_same_v<T, double>) {
        // A float travels as an eight-byte double and is narrowed again, so the property keeps its
        // float type.
        if (type == Platform::VT_R4)
            value = TQXMPropertyData(static_cast<float>(number));
        else
            value = TQXMPropertyData(number);
    } else {
        // Going through the unsigned type of the same width keeps the sign from spreading: a short
        // of -1 is stored as 0xFFFF, without set bits above it.
        value.SetPayloadBits(static_cast<std::make_unsigned_t<T>>(number));
        value.SetVarType(type);
    }
    return result;
}

// Streams only what the property itself holds; other storage kinds are passed over. Without a
// declared type, the type of the cached value decides.
TFilterResult TTestFilter::DoIOProperty(IQXMProperty& property)
{
    const TQXMPropertyInfoTypesEx& info = property.GetInfo();
    const tstor* storage = info.GetStorage();
    if (storage && storage->Kind != tskNone && storage->Kind != tskProperty)
        return GetResult();
    const ttyp* type = info.GetType();
    const Platform::VARTYPE code =
        type ? type->GetTypeCode() : property.GetCachedValue().GetVarType();
    if (code == Platform::VT_USERDEFINED) {
        IQXMClass* object = property.GetCachedValue().AsObject();
        if (auto* value = dynamic_cast<IBlockValue*>(object))
            return DoIO(info.GetName().c_str(), *value, value);
        if (auto* blockObject = dynamic_cast<IBlockObject*>(object)) {
            // DoIONamedBO takes the pointer by reference, so it gets a local copy. A null object
            // fails both casts and streams nothing.
            IBlockObject* member = blockObject;
            return DoIONamedBO(info.GetName().c_str(), member, 0);
        }
        return GetResult();
    }
    return OwnNumber(property.GetCachedValue(), code);
}

// Picks the width by type, for example two bytes for VT_I2. The choice is the same in both
// directions, so a type passed over in writing is not looked for in reading either.
TFilterResult TTestFilter::OwnNumber(TQXMPropertyData& value, Platform::VARTYPE type)
{
    switch (type) {
    case Platform::VT_I1:
        return PropertyNumber<char>(value, type);
    case Platform::VT_UI1:
        return PropertyNumber<unsigned char>(value, type);
    case Platform::VT_I2:
        return PropertyNumber<short>(value, type);
    case Platform::VT_UI2:
        return PropertyNumber<unsigned short>(value, type);
    case Platform::VT_I4:
        return PropertyNumber<int>(value, type);
    case Platform::VT_UI4:
        return PropertyNumber<unsigned int>(value, type);
    case Platform::VT_R4:
    case Platform::VT_R8:
        return PropertyNumber<double>(value, type);
    default:
        return GetResult();
    }
}

// An unset text is neither written nor read. Numbers are loaded from the word, streamed and stored
// back; if nothing was read, the value stored is the one just loaded.
TFilterResult TTestFilter::DoIOField(const TQXMPropertyInfoTypesEx& shape, const tstor& storage)
{
    if (TFieldText* slot = storage.GetText()) {
        // As the property's own string value.
        if (!slot->has_value())
            return GetResult();
        return DoIO(shape.GetName().c_str(), **slot, &**slot);
    }
    if (storage.Kind != tskValueWord || !shape.GetType())
        return GetResult();
    const Platform::VARTYPE code = shape.GetType()->GetTypeCode();
    TQXMPropertyData value = storage.LoadWord(code);
    const TFilterResult result = OwnNumber(value, code);
    storage.StoreWord(value);
    return result;
}

bool TTestFilter::GetCurrentBOStream(Platform::TStream& stream,
                                     std::int32_t filterKind,
                                     bool withHeader)
{
    if (!FBlockCopies || filterKind != fkBinaryFilter32 || GetIOState() != ioRead || !FHeaderRead)
        return false;
    // For a body from 12 to 40 this copies 28 bytes, or 40 with the header. They are the bytes as
    // loaded, nested blocks included, and the reading position does not move.
    const std::size_t from = withHeader ? FStart - HeaderSize : FStart;
    stream.WriteBuffer(FBytes.data() + from, static_cast<std::int64_t>(FEnd - from));
    return true;
}

TBlockFilterFactory TestFilterFactory()
{
    // The requested type is ignored. Filters made here start with full contexts and block copies
    // off.
    return [](TFilterType, Platform::TStream& stream, std::uint16_t flags,
              const TBlockFilterVersion* version) {
        return std::make_unique<TTestFilter>(stream, flags, version);
    };
}

}  // namespace Testing
