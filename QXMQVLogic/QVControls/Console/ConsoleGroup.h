#pragma once

#include <QXMData/Core/ObjectsList.h>

#include <cstdint>
#include <deque>

namespace Qvlogic_ns {

/// The console part types of one console group that a console could become: entries with the
/// type id as id, the mode id as data and the part definition.
class TConsoleGroup : public Bo_ns::TObjectsList
{
public:
    explicit TConsoleGroup(std::uint32_t groupID)
        : TObjectsList(u"CONSGRP_CONS", nullptr)
        , FGroupID(groupID)
    {}
    TConsoleGroup(const TConsoleGroup& other)
        : TObjectsList(other)
        , FGroupID(other.FGroupID)
    {}
    TConsoleGroup& operator=(const TConsoleGroup& other)
    {
        Assign(other);
        FGroupID = other.FGroupID;
        return *this;
    }

    std::uint32_t GetGroupID() const { return FGroupID; }

private:
    std::uint32_t FGroupID;
};

/// The groups in the order they were found.
class TConsoleGroups : public std::deque<TConsoleGroup>
{
public:
    /// The first group of the id; null when none has it.
    const TConsoleGroup* FindGroup(std::uint32_t groupID) const
    {
        for (const TConsoleGroup& group : *this)
            if (group.GetGroupID() == groupID)
                return &group;
        return nullptr;
    }
};

}  // namespace Qvlogic_ns
