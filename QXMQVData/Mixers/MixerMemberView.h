#pragma once

#include <QXMQVData/Objects/QVRedirector.h>

#include <cstdint>
#include <vector>

namespace Bo_ns {
class TBOBaseVector;
}

namespace Qvd_ns {

/// What every redirector does with the elements of its vector that belong to its mixer. The
/// elements are filtered again on every call, so elements added or removed since the last
/// call are seen.
class TMixerMemberView : public IQVRedirector
{
public:
    bool Move(std::uint32_t from, std::uint32_t to, std::uint32_t count) override;
    /// A selection sort over the shown positions through Move, with an ordinal comparison of
    /// the elements' texts; the other mixers' elements keep their places among themselves.
    void Sort(int kind) override;
    std::uint32_t Count() const override;
    Bo_ns::IQXMEditObject* GetElement(std::uint32_t index) const override;
    std::uint32_t IndexOf(const Bo_ns::IQXMEditObject* object) const override;
    void FillList(Bo_ns::TObjectsList* list) const override;
    std::uint32_t TargetIndex(std::uint32_t index) const override;

protected:
    /// The vector whose members are shown; null when the target is none.
    virtual Bo_ns::TBOBaseVector* GetShownVector() const = 0;
    /// The mixer whose members are shown.
    virtual std::uint8_t GetShownMixerID() const = 0;

private:
    /// The target positions of the shown elements in their order.
    std::vector<std::uint32_t> ShownPositions() const;
};

}  // namespace Qvd_ns
