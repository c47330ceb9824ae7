#include "CtrlPortNodeData.h"

namespace Qvlogic_ns {

const Bo_ns::TQXMClassID ClassID_TCtrlPortNodeData{
    0x907B2004, 0xAE83, 0x43DD, {0x8F, 0x53, 0x93, 0x96, 0x83, 0xFD, 0x69, 0xD6}};

TCtrlPortNodeData::TCtrlPortNodeData()
    : IQXMClass(&ClassID_TCtrlPortNodeData)
{}

TCtrlPortNodeData::~TCtrlPortNodeData() = default;

std::unique_ptr<Bo_ns::IQXMClass> TCtrlPortNodeData::Create(Bo_ns::IBlockObject* /*parent*/,
                                                            Bo_ns::TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TCtrlPortNodeData>();
}

bool TCtrlPortNodeData::SetLabel(Platform::UStringView label)
{
    if (label == FCaption)
        return false;
    FCaption = Platform::UString(label);
    return true;
}

void TCtrlPortNodeData::AssignEditObject(const Bo_ns::IQXMEditObject& source)
{
    if (const auto* other = dynamic_cast<const TCtrlPortNodeData*>(&source))
        FCaption = other->FCaption;
}

}  // namespace Qvlogic_ns
