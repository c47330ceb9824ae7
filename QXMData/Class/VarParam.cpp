/*
 * Holds the values in one vector that Add alone checks against the cap, as the constructors enter
 * four at most. Moves empty their source explicitly, and a read past the end is answered with one
 * static value instead of failing.
 */
#include "VarParam.h"

#include <utility>

namespace Bo_ns {

TQXMVarParam::TQXMVarParam(TQXMPropertyData first)
{
    FItems.push_back(std::move(first));
}

TQXMVarParam::TQXMVarParam(TQXMPropertyData first, TQXMPropertyData second)
{
    FItems.reserve(2);
    FItems.push_back(std::move(first));
    FItems.push_back(std::move(second));
}

TQXMVarParam::TQXMVarParam(TQXMPropertyData first, TQXMPropertyData second, TQXMPropertyData third)
{
    FItems.reserve(3);
    FItems.push_back(std::move(first));
    FItems.push_back(std::move(second));
    FItems.push_back(std::move(third));
}

TQXMVarParam::TQXMVarParam(TQXMPropertyData first,
                           TQXMPropertyData second,
                           TQXMPropertyData third,
                           TQXMPropertyData fourth)
{
    FItems.reserve(4);
    FItems.push_back(std::move(first));
    FItems.push_back(std::move(second));
    FItems.push_back(std::move(third));
    FItems.push_back(std::move(fourth));
}

TQXMVarParam::TQXMVarParam(const TQXMVarParam& other)
    : FItems(other.FItems)
{}

TQXMVarParam::TQXMVarParam(TQXMVarParam&& other) noexcept
    : FItems(std::move(other.FItems))
{
    other.FItems.clear();
}

TQXMVarParam::~TQXMVarParam() = default;

TQXMVarParam& TQXMVarParam::operator=(const TQXMVarParam& other)
{
    if (this != &other)
        FItems = other.FItems;
    return *this;
}

TQXMVarParam& TQXMVarParam::operator=(TQXMVarParam&& other) noexcept
{
    Take(other);
    return *this;
}

void TQXMVarParam::Take(TQXMVarParam& other)
{
    // Without this test the clear below would wipe a list moved onto itself.
    if (this == &other)
        return;
    FItems = std::move(other.FItems);
    // Assignment may leave a moved-from vector in any valid state; the clear guarantees an empty
    // one.
    other.FItems.clear();
}

void TQXMVarParam::Clear()
{
    FItems.clear();
}

bool TQXMVarParam::Add(TQXMPropertyData value)
{
    // Count casts the size to eight bits: a 256th value would make it report 0.
    if (FItems.size() >= MaxCount)
        return false;
    FItems.push_back(std::move(value));
    return true;
}

const TQXMPropertyData& TQXMVarParam::GetItem(std::size_t index) const
{
    return index < FItems.size() ? FItems[index] : EmptyPropertyData();
}

const TQXMPropertyData& EmptyPropertyData()
{
    // Built on the first call and kept until the program ends, so references handed out by GetItem
    // stay valid.
    static const TQXMPropertyData empty;
    return empty;
}

}  // namespace Bo_ns
