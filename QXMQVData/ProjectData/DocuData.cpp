/*
 * Owns a project's tag manager and streams it as a named child block after an empty values
 * section. The manager is created with the object and lives as long as it does, so pointers handed
 * out must not outlive it.
 */
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Undo/ObjectTagManager.h>
#include <QXMQVData/ProjectData/DocuData.h>

namespace Qvd_ns {

using namespace Bo_ns;

TDocuData::TDocuData(IBlockObject* parent, std::uint32_t id, IUndoManager& undoManager)
    : TQVObject(parent, id, false, 0)
    , FTagManager(std::make_unique<TObjectTagManager>(this, TagManagerID, undoManager))
{}

TDocuData::~TDocuData() = default;

void TDocuData::DoIOObject(TBlockFilter*& filter)
{
    {
        const TBlockIOScope values(*this, filter, ValuesElemName, 1, 0);
    }
    if ((filter->GetFlags() & bffValuesOnly) != 0)
        return;
    IBlockObject* tags = FTagManager.get();
    (void)filter->DoIONamedBO(u"TagManager", tags, 0);
}

IObjectTagManager* TDocuData::GetTagManager()
{
    return FTagManager.get();
}

}  // namespace Qvd_ns
