/*
 * Resolves key-cap picture names to shared bitmaps through the metafiles of the database's active
 * data set. FilesOf is asked again on each acquire and release, so no pointer into the data set is
 * kept between calls. A size recorded with SetImageSize has to be there before the acquire that
 * first draws the name, since it travels with that request.
 */
#include "UPKeyImages.h"

#include <HWDB/XMLParser/Database/HWInfoRootIntf.h>
#include <HWDB/XMLParser/Drawing/HWMetafile.h>
#include <Platform/Ui/ImageFactory.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>

namespace Qvd_ns {

namespace {

/// The layout resolution the database draws pictures for.
class TKeyImageReference final : public Platform::Ui::IReferenceGraphics
{
public:
    bool IsOk() const override { return true; }
    double GetDpiX() const override { return 96.0; }
};

Hwinfo_ns::IHWMetafiles* FilesOf(Bo_ns::IHWInfoDB* db)
{
    Hwinfo_ns::IHWInfoRoot* dataSet = db ? db->GetActiveDataSet() : nullptr;
    return dataSet ? dataSet->GetMetafiles() : nullptr;
}

}  // namespace

void TUPKeyImages::SetImageSize(Platform::UStringView name, std::int32_t width, std::int32_t height)
{
    FSizes.insert_or_assign(Platform::UString(name), TSize{width, height});
}

std::shared_ptr<Platform::Ui::IBitmap> TUPKeyImages::AcquireImage(Platform::UStringView name)
{
    Hwinfo_ns::IHWMetafiles* files = FilesOf(FDataBase);
    if (!files)
        return nullptr;
    static const TKeyImageReference reference;
    const auto size = FSizes.find(name);
    // A name without a recorded size is requested at 1 by 1, the defaults of TSize.
    const TSize measures = size != FSizes.end() ? size->second : TSize{};
    return files->GetFileImage(name, &reference, measures.Width, measures.Height, true);
}

void TUPKeyImages::ReleaseImage(Platform::UStringView name)
{
    if (Hwinfo_ns::IHWMetafiles* files = FilesOf(FDataBase))
        (void)files->ReleaseCachedImage(name);
}

}  // namespace Qvd_ns
