/*
 * Decodes the icon resource into the caller's image, which is blanked first so that a failed
 * lookup or decode still leaves a valid picture.
 */
#include "LinkIcon.h"

#include <Platform/Resources/Resources.h>

#include <QImage>

namespace Qxm_ctrls {

namespace {

constexpr int LinkIconSize = 16;

}  // namespace

bool LoadLinkIcon(QImage* graphic)
{
    if (!graphic)
        return false;
    *graphic = QImage(LinkIconSize, LinkIconSize, QImage::Format_ARGB32);
    // A QImage built from a size starts with uninitialised pixels, so the two failing exits below
    // depend on this fill.
    graphic->fill(Qt::transparent);
    const auto bytes = Platform::Resources::Find(LinkIconResourceType, LinkIconResourceName);
    if (bytes.empty())
        return false;
    QImage icon;
    if (!icon.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                           static_cast<int>(bytes.size()), "ICO"))
        return false;
    // The mask of the icon becomes the alpha channel.
    icon = icon.convertToFormat(QImage::Format_ARGB32);
    if (icon.size() != graphic->size())
        icon = icon.scaled(LinkIconSize, LinkIconSize);
    *graphic = icon;
    return true;
}

}  // namespace Qxm_ctrls
