#pragma once

#include "KeyDrawer.h"

#include <Platform/Text/UString.h>

#include <cstdint>
#include <map>
#include <memory>

namespace Bo_ns {
class IHWInfoDB;
}  // namespace Bo_ns

namespace Qvd_ns {

/// The key caps' named images, drawn from the picture files of the database's active data
/// set: each name gives the file's one cached bitmap, counted per holder.
class TUPKeyImages final : public IKeyBitmapProvider
{
public:
    /// The database is not owned; null gives no images.
    void SetDataBase(Bo_ns::IHWInfoDB* db) { FDataBase = db; }
    /// The size a file's bitmap is made at when it is first drawn.
    void SetImageSize(Platform::UStringView name, std::int32_t width, std::int32_t height);

    /// Null while the database does not store the file or cannot draw it.
    std::shared_ptr<Platform::Ui::IBitmap> AcquireImage(Platform::UStringView name) override;
    void ReleaseImage(Platform::UStringView name) override;

private:
    struct TSize
    {
        std::int32_t Width = 1;
        std::int32_t Height = 1;
    };

    Bo_ns::IHWInfoDB* FDataBase = nullptr;
    std::map<Platform::UString, TSize, std::less<>> FSizes;
};

}  // namespace Qvd_ns
