#pragma once

#include <QXMData/Core/BlockObject.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>

namespace Bo_ns {

/// A block object that stands for a hardware database: the root a parts tree shows the parts
/// of. Owned by the window that shows the tree; it is no member of any data tree.
class THWInfoDBLinkBO : public TBlockObject, public IHWInfoDBLinkBO
{
public:
    explicit THWInfoDBLinkBO(IHWInfoDB* database = nullptr);

    IHWInfoDB* GetHWInfoDB() override { return FDatabase; }
    bool SetHWInfoDB(IHWInfoDB* database) override;
    IBlockObject* AsBO() override { return this; }
    /// The link lives for one run: nothing of it is stored.
    void DoIOObject(TBlockFilter*& filter) override;

private:
    IHWInfoDB* FDatabase;
};

}  // namespace Bo_ns
