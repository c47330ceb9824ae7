/*
 * Turns icon resources and images into 16 x 16 pixmaps whose key-coloured pixels are transparent,
 * and hands them out by position. A resource is looked up and decoded first and then takes the
 * same path as a plain image. Positions stay valid until the list is cleared, since entries are
 * only appended.
 */
#include "ColorListIcons.h"

#include <Platform/Resources/Resources.h>

#include <QImage>

namespace Qxm_ctrls {

int TColorImageList::AddMasked(const QImage& image)
{
    if (image.isNull())
        return -1;
    QImage picture = image.convertToFormat(QImage::Format_ARGB32);
    // The default fast scaling picks existing pixels instead of blending them, so the key colour
    // still matches exactly in the loop below.
    if (picture.width() != ImageSize || picture.height() != ImageSize)
        picture = picture.scaled(ImageSize, ImageSize);
    const QRgb key = qRgb((TransparentKeyColor >> 16) & 0xFF, (TransparentKeyColor >> 8) & 0xFF,
                          TransparentKeyColor & 0xFF);
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        // The comparison leaves alpha out: an opaque key pixel 0xFFFF00FF matches as 0xFF00FF and
        // becomes 0, fully transparent.
        for (int x = 0; x < picture.width(); ++x)
            if ((line[x] & 0x00FFFFFF) == (key & 0x00FFFFFF))
                line[x] = 0;
    }
    FImages.push_back(QPixmap::fromImage(picture));
    return static_cast<int>(FImages.size()) - 1;
}

int TColorImageList::AddResource(std::string_view name)
{
    const auto bytes = Platform::Resources::Find("BITMAP", name);
    if (bytes.empty())
        return -1;
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                            static_cast<int>(bytes.size())))
        return -1;
    return AddMasked(image);
}

const QPixmap* TColorImageList::Get(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    // The pointer goes into the vector, so a later add or Clear can invalidate it.
    return &FImages[static_cast<std::size_t>(index)];
}

TSelectionImages AddSelectionImages(TColorImageList& images)
{
    TSelectionImages added;
    added.NoSelection = images.AddResource(ColorIconNoSel);
    added.DropDown = images.AddResource(IconDropDown);
    added.Selected = images.AddResource(ColorIconSelected);
    return added;
}

TBlinkImages AddBlinkImages(TColorImageList& images)
{
    TBlinkImages added;
    added.Off = images.AddResource(ColorIconBlinkOff);
    added.On = images.AddResource(ColorIconBlinkOn);
    return added;
}

}  // namespace Qxm_ctrls
