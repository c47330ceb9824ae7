/*
 * Builds a range as the child of its own providers vector; that node is the first base, so it
 * exists before TQVObject takes it as parent.
 */
#include <QXMQVData/TestSupport/TestAudioRange.h>

namespace Testing {

TTestAudioRange::TTestAudioRange(Bo_ns::IBlockObject* providing,
                                 std::uint32_t dataAddr,
                                 std::uint32_t dataInfo)
    : TTestProvidersNode(providing)
    , TQVObject(&Providers, 1, false, 0)
    , Words{dataAddr, dataInfo}
{}

}  // namespace Testing
