#pragma once

#include "StringParserInternal.h"

#include <Platform/Text/UString.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Bo_ns {
class IQXMClass;
}  // namespace Bo_ns

namespace Hwinfo_ns::StringParserDetail {

/// "$OBJECTID" followed at once by another function is no function when the scan meets it,
/// since its name runs on into the other's. Once the other is replaced, a later scan of the
/// text finds "$OBJECTID" alone and replaces it, and so one more of a run "$OBJECTID$OBJECTID…"
/// with each scan, from the right. A level's text is scanned again after each of its groups and
/// at the start of each part that an operator splits off; the runs remember how many of their
/// links such scans have replaced, and their texts are written out when a part is read.
class TObjectIDRuns
{
public:
    explicit TObjectIDRuns(Bo_ns::IQXMClass* object);

    bool Empty() const { return FRuns.empty(); }

    /// Notes the run of links that ends at the function the expression has at the position,
    /// if there is one, before the function is replaced.
    void Add(Platform::UStringView text, std::size_t function, const TLevelText& level);
    /// One scan of the level's text from begin to end: each run there with a link left
    /// replaces one.
    void Scan(std::size_t begin, std::size_t end);
    /// The part from begin to end of the level's text as the scans have left it.
    Platform::UStringView Read(Platform::UStringView text, std::size_t begin, std::size_t end);

private:
    struct TRun
    {
        std::size_t Head;
        std::size_t Links;
        std::size_t Replaced;
    };

    // The first run that begins at or behind the position.
    std::size_t FirstFrom(std::size_t position) const;
    // The first run at or behind i that has a link left.
    std::size_t Live(std::size_t i);

    Bo_ns::IQXMClass* FObject;
    std::vector<TRun> FRuns;
    // Per run, a run at or behind it with a link left; the last entry stands for the end.
    std::vector<std::size_t> FNextLive{0};
    Platform::UString FRead;
};

/// A text without groups, as EvaluateOperators, whose runs of "$OBJECTID" change as its parts
/// are scanned: the split of the whole text is built first, then walked from the left, each
/// part scanned when it is entered and read when its value is needed.
std::int32_t EvaluateWithRuns(Bo_ns::IQXMClass* object,
                              Platform::UStringView text,
                              TObjectIDRuns& runs,
                              Platform::UStringView contextName,
                              std::uint32_t flags);

}  // namespace Hwinfo_ns::StringParserDetail
