#pragma once

#include <Platform/Text/UString.h>
#include <QXMData/Class/ClassName.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Values/VarString2.h>
#include <QXMInstaller/InstallItem.h>

#include <cstdint>

namespace Inst_ns {

/// The support files of a container; item ids are the element ids.
using TQXMInstallItems = Bo_ns::TBOVector<TQXMInstallItem>;

class IQXMInstallerDataSet
{
public:
    virtual ~IQXMInstallerDataSet() = default;
    virtual TQXMInstallItems& GetItems() = 0;
};

/// The root of a container: its description and its support files.
class TQXMInstallerDataSet : public Bo_ns::TBlockObject, public IQXMInstallerDataSet
{
public:
    QXM_BLOCK_CLASS_NAME("Inst_ns::TQXMInstallerDataSet")

    static constexpr std::uint16_t DescriptionMaxLength = 1024;
    static constexpr std::uint32_t ItemsID = 2;

    explicit TQXMInstallerDataSet(Bo_ns::IBlockObject* parent);
    ~TQXMInstallerDataSet() override;

    /// "Values" with "Description", then the items as "&Files" unless the filter writes
    /// values only.
    void DoIOObject(Bo_ns::TBlockFilter*& filter) override;

    TQXMInstallItems& GetItems() override { return FItems; }
    /// The item of the id, added with that id when there is none.
    TQXMInstallItem& GetOrCreateItem(std::uint32_t id);
    /// The item of the id; null when there is none.
    TQXMInstallItem* FindItem(std::uint32_t id) const;
    /// Removes every item and empties the description.
    void ClearAll();

    Platform::UString GetDescription() const { return FDescription.GetText(); }
    void SetDescription(Platform::UStringView description);

private:
    Bo_ns::TBVarString2 FDescription;
    TQXMInstallItems FItems;
};

}  // namespace Inst_ns
