/*
 * Decides which encoders a reference may offer, by pot type and device. Each filter's Accept hands
 * its own list of type numbers to one shared test; the potentiometer filter alone lets the
 * scheme's default entry through before that test.
 */
#include "PotFilters.h"

#include "ObjectFilterTests.h"

#include <QXMQVData/Ids/Encoder.h>

#include <algorithm>
#include <initializer_list>

namespace Qvd_ns {

using namespace Bo_ns;

namespace {

/// Whether the candidate is an encoder of the context's device of one of the pot types.
bool IsEncoderOfTypes(const IQXMClass* context,
                      const IItemIDProvider* candidate,
                      std::initializer_list<std::uint32_t> types)
{
    // Null when the candidate's owner is not an encoder; testing it first keeps GetEncoderType off
    // a null pointer.
    const auto* encoder = OwnerAs<IEncoder>(candidate);
    if (!encoder || !IsSameDevice(context, candidate))
        return false;
    return std::find(types.begin(), types.end(), encoder->GetEncoderType()) != types.end();
}

}  // namespace

bool TFilterPotentiometer::Accept(const IQXMClass* context,
                                  const IItemIDProvider* candidate,
                                  const TObjectIDSchema& schema) const
{
    // The default entry passes without the encoder test, so it needs neither a listed type nor a
    // matching device.
    return IsDefaultID(context, candidate, schema)
           || IsEncoderOfTypes(context, candidate, {1, 2, 3, 6, 25});
}

bool TFilterEncoderMain::Accept(const IQXMClass* context,
                                const IItemIDProvider* candidate,
                                const TObjectIDSchema& /*schema*/) const
{
    return IsEncoderOfTypes(context, candidate, {20, 23});
}

bool TFilterEncoderOverbridge::Accept(const IQXMClass* context,
                                      const IItemIDProvider* candidate,
                                      const TObjectIDSchema& /*schema*/) const
{
    return IsEncoderOfTypes(context, candidate, {21});
}

}  // namespace Qvd_ns
