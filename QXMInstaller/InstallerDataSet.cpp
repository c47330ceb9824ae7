/*
 * Reads and writes the root block of a container and finds, adds and clears the items beneath it.
 * One routine serves both directions, with the filter's state deciding which way the data goes.
 * Lookup and insertion both go through FindItem, so an id already present is reused and not added
 * again.
 */
#include "InstallerDataSet.h"

#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Values/BaseTypes.h>

namespace Inst_ns {

using namespace Bo_ns;

TQXMInstallerDataSet::TQXMInstallerDataSet(IBlockObject* parent)
    : TBlockObject(parent, 0, false, 0)
    , FDescription(this, DescriptionMaxLength, u"", vsoBigSize, nullptr)
    , FItems(this, ItemsID, u"QXM InstallDB DataSet", 0)
{}

TQXMInstallerDataSet::~TQXMInstallerDataSet() = default;

void TQXMInstallerDataSet::DoIOObject(TBlockFilter*& filter)
{
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
        (void)filter->DoIO(u"Description", FDescription, nullptr);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    // An empty set is still written as a block with id 2 and size 0.
    if (filter->GetIOState() == ioWrite && FItems.Size() == 0) {
        // The filter leaves empty containers out; the container's readers expect the block.
        const TBlockIOScope files(*this, filter, u"&Files", ItemsID, 0);
        return;
    }
    IBlockObject* items = &FItems;
    (void)filter->DoIONamedBO(u"&Files", items, ItemsID);
}

TQXMInstallItem* TQXMInstallerDataSet::FindItem(std::uint32_t id) const
{
    // Id 0 counts as absent, and the list isn't asked for it.
    return id == 0 ? nullptr : FItems.GetByID(id);
}

TQXMInstallItem& TQXMInstallerDataSet::GetOrCreateItem(std::uint32_t id)
{
    if (TQXMInstallItem* found = FindItem(id))
        return *found;
    auto* created = dynamic_cast<TQXMInstallItem*>(FItems.Insert(FItems.Size()));
    (void)created->SetID(id, sidQuiet);
    return *created;
}

void TQXMInstallerDataSet::ClearAll()
{
    // Deleting from the end leaves the positions of the remaining items unchanged.
    while (FItems.Size() > 0)
        FItems.Delete(FItems.Size() - 1);
    (void)FDescription.SetText(u"");
}

void TQXMInstallerDataSet::SetDescription(Platform::UStringView description)
{
    (void)FDescription.SetText(description.substr(0, DescriptionMaxLength));
}

}  // namespace Inst_ns
