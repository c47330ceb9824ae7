/*
 * Sets up a vector of TFontInfo elements named "Font" under the given parent.
 */
#include "FontList.h"

#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvd_ns {

TFontList::TFontList(Bo_ns::IBlockObject* parent, std::uint32_t id)
    : TQVObjectVec(&ClassID_TFontInfo, parent, id, u"Font", 0)
{}

TFontList::~TFontList() = default;

}  // namespace Qvd_ns
