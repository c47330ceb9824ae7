/*
 * Swaps itself in as the image factory on construction and restores the previous one on
 * destruction, so nested instances must end in reverse order.
 */
#include "RecordingImageFactory.h"

namespace Testing {

TRecordingImageFactory::TRecordingImageFactory()
    : FPrevious(Platform::Ui::GetImageFactory())
{
    Platform::Ui::SetImageFactory(this);
}

TRecordingImageFactory::~TRecordingImageFactory()
{
    Platform::Ui::SetImageFactory(FPrevious);
}

std::shared_ptr<Platform::Ui::IBitmap>
TRecordingImageFactory::Decode(std::span<const std::uint8_t> bytes,
                               Platform::Ui::TImageKind kind,
                               std::int32_t width,
                               std::int32_t height)
{
    // Copies the bytes, as a span does not own them, and records before testing Fail so that
    // failed requests count too.
    Calls.push_back({std::vector<std::uint8_t>(bytes.begin(), bytes.end()), kind, width, height});
    if (Fail)
        return nullptr;
    return std::make_shared<TFakeBitmap>(width, height);
}

}  // namespace Testing
