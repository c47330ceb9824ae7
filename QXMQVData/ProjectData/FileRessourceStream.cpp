/*
 * Keeps one resource file's bytes in FBlockStream, with a remembered CRC and an optional adapter
 * over the same bytes. Both loads read into a temporary stream first, then detach the adapter,
 * forget the hash and swap the new bytes in. Because the adapter is shared with callers, it is cut
 * off before the bytes under it change or go.
 */
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/ProjectData/FileContentAdapter.h>
#include <QXMQVData/ProjectData/FileRessourceInfo.h>
#include <QXMQVData/ProjectData/FileRessourceStream.h>

#include <exception>

namespace Qvd_ns {

using namespace Bo_ns;

TQVFileRessourceStream::TQVFileRessourceStream(IBlockObject* parent)
    : IQXMClass(&ClassID_TQVFileRessourceStream)
    , TBlockObject(parent, 0, false, 0)
    , FBlockStream(this, BlockStreamID, 0)
{}

// Callers may still hold the shared adapter, so it must let go of FBlockStream before that member
// is destroyed.
TQVFileRessourceStream::~TQVFileRessourceStream()
{
    DetachAdapter();
}

std::unique_ptr<IQXMClass> TQVFileRessourceStream::Create(IBlockObject* parent,
                                                          TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TQVFileRessourceStream>(parent);
}

void TQVFileRessourceStream::DoIOObject(TBlockFilter*& filter)
{
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* bytes = &FBlockStream;
    (void)filter->DoIONamedBO(u"FileStream", bytes, BlockStreamID);
}

std::uint32_t TQVFileRessourceStream::GetHash()
{
    // 0 stands for "not computed", so content whose CRC really is 0 is simply computed again on
    // each call.
    if (FHash == 0)
        FHash = StreamCrc32(FBlockStream.GetStream());
    return FHash;
}

bool TQVFileRessourceStream::LoadFromFile(const Platform::UString& path)
{
    // Read whole before anything changes, so a file that fails halfway leaves the old bytes.
    Platform::TMemoryStream loaded;
    loaded.LoadFromFile(path);
    // The adapter goes before the swap, since it was built on the stream whose bytes are about to
    // change.
    DetachAdapter();
    FHash = 0;
    FBlockStream.GetStream().Swap(loaded);
    FBlockStream.GetStream().SetPosition(0);
    return true;
}

// Unlike LoadFromFile, which lets the exception through, a failed read is answered with false
// here.
bool TQVFileRessourceStream::LoadFromStream(Platform::TStream& stream)
{
    Platform::TMemoryStream loaded;
    try {
        loaded.LoadFromStream(stream);
    } catch (const std::exception&) {
        // A stream that fails, or bytes that find no room, leave the content as it was.
        return false;
    }
    DetachAdapter();
    FHash = 0;
    // After the swap the temporary holds the old bytes and frees them on return.
    FBlockStream.GetStream().Swap(loaded);
    FBlockStream.GetStream().SetPosition(0);
    return true;
}

void TQVFileRessourceStream::ClearBytes()
{
    DetachAdapter();
    FBlockStream.GetStream().Clear();
}

// Callers share one adapter until DetachAdapter drops it; the next request then builds a new one
// over the current bytes.
std::shared_ptr<TFileContentAdapter> TQVFileRessourceStream::GetAdapter()
{
    if (!FAdapter)
        FAdapter = std::make_shared<TFileContentAdapter>(FBlockStream.GetStream());
    return FAdapter;
}

void TQVFileRessourceStream::DetachAdapter()
{
    if (FAdapter) {
        FAdapter->Detach();
        FAdapter.reset();
    }
}

}  // namespace Qvd_ns
