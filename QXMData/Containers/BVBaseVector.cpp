#include "BVBaseVector.h"

#include "BVBaseVectorImpl.h"

namespace Bo_ns {

template class TBVBaseVector<std::uint8_t>;
template class TBVBaseVector<std::uint16_t>;
template class TBVBaseVector<std::uint32_t>;
template class TBVBaseVector<THexUint>;
template class TBVBaseVector<THexWord>;
template class TBVBaseVector<TIBString<unsigned short, 16>>;
template class TBVBaseVector<TIBString<unsigned int, 16>>;
template class TBVBaseVector<TIBString<unsigned int, 32>>;
template class TBVBaseVector<TBVarString2>;

}  // namespace Bo_ns
