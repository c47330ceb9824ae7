#pragma once

#include <Platform/Text/UString.h>

#include <vector>

namespace Qvd_ns {
class TQVFrameClass;
}  // namespace Qvd_ns

namespace Quorvel_ns {

/// One tab of a sub-frame manager: the class of its sub-frame and the tab's caption.
struct TSubFrameEntry
{
    const Qvd_ns::TQVFrameClass* FrameClass = nullptr;
    Platform::UString Caption;
};

/// The tabs of a sub-frame manager as the owning frame lists them, in tab order. Frame classes
/// are no block objects, so they do not travel in an objects list.
class TSubFrameList
{
public:
    explicit TSubFrameList(Platform::UStringView name)
        : FName(name)
    {}

    const Platform::UString& GetName() const { return FName; }
    void Add(const Qvd_ns::TQVFrameClass& frameClass, Platform::UStringView caption)
    {
        FEntries.push_back({&frameClass, Platform::UString(caption)});
    }
    int Count() const { return static_cast<int>(FEntries.size()); }
    const TSubFrameEntry& At(int index) const
    {
        return FEntries.at(static_cast<std::size_t>(index));
    }

private:
    Platform::UString FName;
    std::vector<TSubFrameEntry> FEntries;
};

}  // namespace Quorvel_ns
