#include <QXMData/Class/VarParam.h>
#include <QXMQVData/Keys/FaderEncoder.h>
#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvd_ns {

TFaderEncoder::TFaderEncoder(Bo_ns::IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
{
    SetClassID(&ClassID_TFaderEncoder, Bo_ns::TQXMVarParam());
}

std::unique_ptr<Bo_ns::IQXMClass> TFaderEncoder::Create(Bo_ns::IBlockObject* parent,
                                                        Bo_ns::TQXMClassInfo** /*info*/)
{
    return std::make_unique<TFaderEncoder>(parent);
}

}  // namespace Qvd_ns
