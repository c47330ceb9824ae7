#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Core/EditCtrlBaseInit.h>

#include <cstdint>
#include <vector>

namespace Qvlogic_ns {

/// What the item-ID provider view is built with: the name its item-ID definition is
/// registered under and the property names of its columns, column 0 first. Only the first
/// ColumnCount names are columns.
struct TQXMEditCtrlInitItemIDProvider : public Bo_ns::TQXMEditCtrlBaseInit
{
    Platform::UString DefinitionName;
    std::vector<Platform::UString> ColumnNames;
    std::int32_t ColumnCount = 0;

    TQXMEditCtrlInitItemIDProvider() = default;
    TQXMEditCtrlInitItemIDProvider(Platform::Ui::TControlHandle control,
                                   Platform::UString definitionName,
                                   std::vector<Platform::UString> columnNames)
        : Bo_ns::TQXMEditCtrlBaseInit(control)
        , DefinitionName(std::move(definitionName))
        , ColumnNames(std::move(columnNames))
        , ColumnCount(static_cast<std::int32_t>(ColumnNames.size()))
    {}
};

}  // namespace Qvlogic_ns
