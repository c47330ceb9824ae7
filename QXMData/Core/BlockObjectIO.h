#pragma once

namespace Platform {
class TMemoryStream;
namespace Com {
class TVariant;
}  // namespace Com
}  // namespace Platform

namespace Bo_ns {

class IBlockObject;
struct TBlockFilterVersion;

/// Writes the object as one image without file header in the 32-bit block form into the
/// memory stream: what image comparisons compare and undo records restore. Texts are 8-bit
/// unless wide (a restore needs them wide: the 8-bit form turns every character outside code
/// page 1252 into "?"). False when no filter is installed or the write fails.
[[nodiscard]] bool WriteBlockImage(IBlockObject* object,
                                   Platform::TMemoryStream& image,
                                   const TBlockFilterVersion* version,
                                   bool wide);

/// Reads an image of WriteBlockImage, written with the same wide flag, back into the object.
/// A read that fails leaves the object as it was (restored from an image taken first) and
/// answers false.
[[nodiscard]] bool ReadBlockImage(IBlockObject* object,
                                  Platform::TMemoryStream& image,
                                  const TBlockFilterVersion* version,
                                  bool wide);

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
