#pragma once

#include <QXMData/Filters/BlockFilterBase.h>

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace Testing {

/// What a tape filter records of one DoIO: the overload by a letter (c char, C unsigned char,
/// s short, S unsigned short, i int, I unsigned int, w char16_t, l 64-bit, b bool, d double,
/// v block value, o sub-object with its id as number), the name and the value.
struct TTapeEntry
{
    std::u16string Name;
    char Kind = 0;
    std::int64_t Number = 0;
    double Real = 0;
    std::u16string Text;

    friend bool operator==(const TTapeEntry&, const TTapeEntry&) = default;
};

void PrintTo(const TTapeEntry& entry, std::ostream* out);

using TTape = std::vector<TTapeEntry>;

TTapeEntry TapeNumber(std::u16string name, char kind, std::int64_t number);
TTapeEntry TapeReal(std::u16string name, double real);

/// A filter without blocks on the base, for what the base does with the values of one
/// block: writing appends each value to the tape, reading takes them in order, expects the
/// same overload and ends the block with result 2 after the last one, as the binary filters
/// do; a value asked for past the end gives 100. Blocks and sub-objects are not walked.
class TTapeFilter final : public Bo_ns::TBlockFilterBase
{
public:
    /// A top-level filter in the IO state, without stream or header.
    explicit TTapeFilter(int ioState);
    /// A child filter of the parent, with an empty tape of its own.
    explicit TTapeFilter(TTapeFilter& parent);

    Platform::UString GetFilterName() const override { return u"TTapeFilter"; }
    /// The flags a walk is asked with, bffValuesOnly among them.
    using Bo_ns::TBlockFilterBase::SetFlags;
    Bo_ns::TFilterResult Read(Platform::UStringView name, Bo_ns::IBlockObject* object) override;
    Bo_ns::TFilterResult Write(Platform::UStringView name, Bo_ns::IBlockObject* object) override;

    Bo_ns::TFilterResult
    DoIO(const char16_t* name, Bo_ns::IBlockValue& value, const void* key) override;
    Bo_ns::TFilterResult DoIO(const char16_t* name, unsigned char& value) override;
    Bo_ns::TFilterResult DoIO(const char16_t* name, unsigned short& value) override;
    Bo_ns::TFilterResult DoIO(const char16_t* name, unsigned int& value) override;
    Bo_ns::TFilterResult DoIO(const char16_t* name, char& value) override;
    Bo_ns::TFilterResult DoIO(const char16_t* name, char16_t& value) override;
    Bo_ns::TFilterResult DoIO(const char16_t* name, short& value) override;
    Bo_ns::TFilterResult DoIO(const char16_t* name, int& value) override;
    Bo_ns::TFilterResult DoIO(const char16_t* name, std::int64_t& value) override;
    Bo_ns::TFilterResult DoIO(const char16_t* name, double& value) override;
    Bo_ns::TFilterResult DoIO(const char16_t* name, bool& value) override;
    Bo_ns::TFilterResult DoIO(const char16_t* name, Platform::TStream& stream) override;
    Bo_ns::TFilterResult
    DoIONamedBO(const char16_t* name, Bo_ns::IBlockObject*& object, std::uint32_t id) override;
    void BeginBlock(Bo_ns::TBlockFilter*& current,
                    const char16_t* name,
                    std::uint32_t& id,
                    std::uint32_t& option,
                    bool checkID,
                    std::int32_t fixedSize,
                    bool big) override;
    std::int32_t EndBlock(Bo_ns::TBlockFilter*& current, std::uint32_t option) override;
    void BeginCompressedBlock(Bo_ns::TBlockFilter*& /*current*/) override {}
    void EndCompressedBlock(Bo_ns::TBlockFilter*& /*current*/) override {}

    TTape Tape;

private:
    const TTapeEntry* Take(char kind);
    template <class T>
    Bo_ns::TFilterResult Value(const char16_t* name, char kind, T& value);

    std::size_t FNext = 0;
};

}  // namespace Testing
