#pragma once

#include <Components/Controls/Graphics/DIBHelper.h>

#include <QImage>

#include <cstdint>

namespace Qxmpaint_ns {

/// One off-screen layer of an owner-drawn control.
struct TPaintBufferInfo
{
    std::int32_t Id = 0;
    /// Kept for the layer's users; the renderers leave them alone.
    std::int32_t Reserved[4] = {-1, -1, -1, -1};
    QImage Image;
    Controls::TDIBINFOS DIBInfos;
};

}  // namespace Qxmpaint_ns
