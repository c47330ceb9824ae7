#pragma once

namespace Platform::Com {
class TVariant;
}  // namespace Platform::Com

namespace Bo_ns {

class IBlockObject;
struct TBlockFilterVersion;

/// The destination takes the values of the source through one binary image.
void CopyBlockObject(IBlockObject* destination,
                     IBlockObject* source,
                     const TBlockFilterVersion* version);

/// The object's binary image as a byte array; false (out untouched) when it cannot be written.
[[nodiscard]] bool BlockObjectToVariant(IBlockObject* object,
                                        Platform::Com::TVariant& out,
                                        const TBlockFilterVersion* version);

/// Reads the object from a byte array, which the variant gives up (it is cleared). False for a
/// variant of another type, which is left alone, and for an image that cannot be read.
[[nodiscard]] bool BlockObjectFromVariant(IBlockObject* object,
                                          Platform::Com::TVariant& in,
                                          const TBlockFilterVersion* version);

}  // namespace Bo_ns
