#include "TapeFilter.h"

#include <QXMData/Values/BlockValue.h>

#include <gtest/gtest.h>

#include <ostream>

using namespace Bo_ns;

namespace Testing {

void PrintTo(const TTapeEntry& entry, std::ostream* out)
{
    *out << '{';
    for (const char16_t c : entry.Name)
        *out << static_cast<char>(c < 0x80 ? c : '?');
    *out << ' ' << entry.Kind << ' ' << entry.Number << ' ' << entry.Real << '}';
}

TTapeEntry TapeNumber(std::u16string name, char kind, std::int64_t number)
{
    return {std::move(name), kind, number, 0, {}};
}

TTapeEntry TapeReal(std::u16string name, double real)
{
    return {std::move(name), 'd', 0, real, {}};
}

TTapeFilter::TTapeFilter(int ioState)
    : TBlockFilterBase(static_cast<Platform::TStream*>(nullptr), bffNoHeader, nullptr)
{
    SetIOState(ioState);
}

TTapeFilter::TTapeFilter(TTapeFilter& parent)
    : TBlockFilterBase(parent)
{}

TFilterResult TTapeFilter::Read(Platform::UStringView /*name*/, IBlockObject* /*object*/)
{
    return GetResult();
}

TFilterResult TTapeFilter::Write(Platform::UStringView /*name*/, IBlockObject* /*object*/)
{
    return GetResult();
}

const TTapeEntry* TTapeFilter::Take(char kind)
{
    if (FNext >= Tape.size()) {
        SetResult(frBlockTooShort);
        return nullptr;
    }
    const TTapeEntry& entry = Tape[FNext++];
    EXPECT_EQ(entry.Kind, kind) << "value " << FNext;
    if (FNext == Tape.size())
        SetResult(frEndOfBlock);
    return &entry;
}

template <class T>
TFilterResult TTapeFilter::Value(const char16_t* name, char kind, T& value)
{
    if (GetIOState() == ioWrite) {
        Tape.push_back(TapeNumber(name, kind, static_cast<std::int64_t>(value)));
        return GetResult();
    }
    if (const TTapeEntry* entry = Take(kind))
        value = static_cast<T>(entry->Number);
    return GetResult();
}

TFilterResult TTapeFilter::DoIO(const char16_t* name, IBlockValue& value, const void* /*key*/)
{
    if (GetIOState() == ioWrite) {
        Tape.push_back({name, 'v', 0, 0, value.GetAsText(false)});
        return GetResult();
    }
    if (const TTapeEntry* entry = Take('v'))
        (void)value.SetFromText(entry->Text);
    return GetResult();
}

TFilterResult TTapeFilter::DoIO(const char16_t* name, unsigned char& value)
{
    return Value(name, 'C', value);
}

TFilterResult TTapeFilter::DoIO(const char16_t* name, unsigned short& value)
{
    return Value(name, 'S', value);
}

TFilterResult TTapeFilter::DoIO(const char16_t* name, unsigned int& value)
{
    return Value(name, 'I', value);
}

TFilterResult TTapeFilter::DoIO(const char16_t* name, char& value)
{
    return Value(name, 'c', value);
}

TFilterResult TTapeFilter::DoIO(const char16_t* name, char16_t& value)
{
    return Value(name, 'w', value);
}

TFilterResult TTapeFilter::DoIO(const char16_t* name, short& value)
{
    return Value(name, 's', value);
}

TFilterResult TTapeFilter::DoIO(const char16_t* name, int& value)
{
    return Value(name, 'i', value);
}

TFilterResult TTapeFilter::DoIO(const char16_t* name, std::int64_t& value)
{
    return Value(name, 'l', value);
}

TFilterResult TTapeFilter::DoIO(const char16_t* name, bool& value)
{
    return Value(name, 'b', value);
}

TFilterResult TTapeFilter::DoIO(const char16_t* name, double& value)
{
    if (GetIOState() == ioWrite) {
        Tape.push_back(TapeReal(name, value));
        return GetResult();
    }
    if (const TTapeEntry* entry = Take('d'))
        value = entry->Real;
    return GetResult();
}

TFilterResult TTapeFilter::DoIO(const char16_t* /*name*/, Platform::TStream& /*stream*/)
{
    return GetResult();
}

TFilterResult
TTapeFilter::DoIONamedBO(const char16_t* name, IBlockObject*& /*object*/, std::uint32_t id)
{
    Tape.push_back(TapeNumber(name, 'o', id));
    return GetResult();
}

void TTapeFilter::BeginBlock(TBlockFilter*& /*current*/,
                             const char16_t* /*name*/,
                             std::uint32_t& /*id*/,
                             std::uint32_t& /*option*/,
                             bool /*checkID*/,
                             std::int32_t /*fixedSize*/,
                             bool /*big*/)
{}

std::int32_t TTapeFilter::EndBlock(TBlockFilter*& /*current*/, std::uint32_t /*option*/)
{
    return 0;
}

}  // namespace Testing
