#pragma once

// One file of a file database as the data framework sees it, so that libraries which do not
// link the project model (the editors among them) can read a file's bytes.

#include <QXMData/Class/ClassName.h>

namespace Bo_ns {
class IBlockObject;
class TBlockStream;
}  // namespace Bo_ns

namespace Filedb {

/// One file of a file database: its block part and the stream of its content.
class IQXMFileDBItem
{
public:
    QXM_CLASS_NAME("Filedb::IQXMFileDBItem")

    virtual ~IQXMFileDBItem() = default;

    virtual Bo_ns::IBlockObject* GetBlockObject() = 0;
    /// The file's bytes; null while the item has none.
    virtual Bo_ns::TBlockStream* GetStream() = 0;
};

}  // namespace Filedb
