#pragma once

#include <Platform/Text/UString.h>

#include <utility>
#include <vector>

namespace Platform::Ui {

/// The data of a drag that comes from outside the program, as a control hands it on: the
/// files it carries, by path. Only the names travel; nothing here opens or reads the files,
/// so whoever takes the drop decides what to do with names it did not make.
class TDragDataObject
{
public:
    TDragDataObject() = default;
    explicit TDragDataObject(std::vector<UString> files)
        : FFiles(std::move(files))
    {}

    const std::vector<UString>& Files() const { return FFiles; }
    bool HasFiles() const { return !FFiles.empty(); }

private:
    std::vector<UString> FFiles;
};

}  // namespace Platform::Ui
