#pragma once

#include <QXMData/Containers/BVVector.h>

#include <cstdint>

namespace Bo_ns {

/// A value vector of 32-bit ids whose stream form carries 16 bits per id, in order, under
/// its element name.
class TIDsVector : public TBVVector<std::uint32_t>
{
public:
    TIDsVector(IBlockObject* parent, std::uint32_t id, const char16_t* elemName);
    ~TIDsVector() override;

    /// Writing cuts every id to its low 16 bits and logs an id that loses bits. Reading takes
    /// the ids under the element name, and only when none is found there under "BVVector",
    /// the name older readers asked for; resetting leaves the vector empty.
    void DoIOObject(TBlockFilter*& filter) override;

protected:
    /// Names the vector in the line that logs an id cut while written.
    virtual Platform::UString DescribeForLog() const;
};

}  // namespace Bo_ns
