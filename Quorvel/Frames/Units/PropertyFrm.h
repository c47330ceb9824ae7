#pragma once

#include <Quorvel/Frames/BaseFrame.h>

#include <cstdint>
#include <map>
#include <vector>

class QGroupBox;
class QScrollArea;

namespace Bo_ns {
template <class T>
class TBVVector;
class IHWInfo;
class TObjectsList;
}  // namespace Bo_ns

namespace Quorvel_ns {

/// One option of the part and the controls made for it.
struct TGUIProp
{
    std::uint32_t ID = 0;
    std::vector<QWidget*> Controls;
};

/// The group box of one "GroupName" and its options in the order they came.
struct TGUIPropGroup
{
    QGroupBox* Box = nullptr;
    std::vector<TGUIProp> Props;
};

using TGUIPropGroups = std::map<Platform::UString, TGUIPropGroup>;

/// The bit-field options of a hardware part as check boxes and drop-down lists under group
/// boxes; every choice goes straight into the option words of the shown object, which the
/// frame does not own and keeps no copy of.
///
/// Main thread only.
class TPropertyFrm : public TBaseFrame
{
public:
    /// A broken part definition must not grow the words without limit.
    static constexpr std::uint32_t MaxWords = 255;

    explicit TPropertyFrm(QWidget* owner);
    ~TPropertyFrm() override;

    void InitFrame() override {}
    void ExitFrame() override {}

    /// Rebuilds every group for the property list; none leaves the frame empty and the
    /// content height as it was.
    void SetObject(Bo_ns::TBVVector<std::uint32_t>* words, const Bo_ns::TObjectsList* list);
    /// The value limited to the property's width into its bits of its word; the other bits
    /// stay.
    void SetPropertyValue(Bo_ns::IHWInfo* property, std::uint32_t value);
    /// The property's bits of its word, shifted down.
    std::uint32_t GetPropertyValue(Bo_ns::IHWInfo* property) const;

    /// 10 plus the heights of the group boxes of the last build.
    std::int32_t GetContentHeight() const { return FContentHeight; }
    const TGUIPropGroups& GetGroups() const { return FGroups; }
    Bo_ns::TBVVector<std::uint32_t>* GetWords() const { return FWords; }

private:
    void ClearGroups();
    void AddProperty(Bo_ns::IHWInfo* property);
    void AddPropertyControl(Bo_ns::IHWInfo* property, TGUIPropGroup& group);

    Bo_ns::TBVVector<std::uint32_t>* FWords = nullptr;
    TGUIPropGroups FGroups;
    std::int32_t FContentHeight = 0;
    QScrollArea* FScroll = nullptr;
    QWidget* FContent = nullptr;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TPropertyFrm;

}  // namespace Quorvel_ns
