#include "IDsVector.h"

#include <Platform/Text/Format.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Sync/AutoLock.h>

namespace Bo_ns {

TIDsVector::TIDsVector(IBlockObject* parent, std::uint32_t id, const char16_t* elemName)
    : TBVVector<std::uint32_t>(parent, id, elemName, 0)
{}

TIDsVector::~TIDsVector() = default;

Platform::UString TIDsVector::DescribeForLog() const
{
    return GetFullUniqueName();
}

void TIDsVector::DoIOObject(TBlockFilter*& filter)
{
    const char16_t* name = GetContainerElemName();
    if (filter->GetIOState() == ioWrite) {
        TBVVector<std::uint16_t> words(nullptr, 0, name, 0);
        bool cut = false;
        {
            const Qxmutil_ns::TBAutoLock lock(this, false, QXM_LOCATION);
            for (const std::uint32_t id : Values()) {
                cut = cut || id > 0xFFFF;
                words.Insert(END, static_cast<std::uint16_t>(id));
            }
        }
        // Read back, such a path addresses another object.
        if (cut)
            Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelWarning,
                                   u"%s: an id above 0xFFFF is written cut to its low 16 bits: %s",
                                   GetClassName(), DescribeForLog());
        words.DoIOObject(filter);
        return;
    }
    TBVVector<std::uint16_t> words(nullptr, 0, name, 0);
    words.DoIOObject(filter);
    TBVVector<std::uint16_t> older(nullptr, 0, u"BVVector", 0);
    if (words.Size() == 0 && filter->GetIOState() == ioRead)
        older.DoIOObject(filter);
    const TBVVector<std::uint16_t>& read = words.Size() > 0 ? words : older;
    const Qxmutil_ns::TBAutoLock lock(this, true, QXM_LOCATION);
    auto& values = Values();
    values.clear();
    for (const std::uint16_t word : read)
        values.push_back(word);
}

}  // namespace Bo_ns
