#include "FlexKeyPosButtonInfoNode.h"

namespace Qvlogic_ns {

const Bo_ns::TQXMClassID ClassID_TFlexKeyPosButtonInfoNode{
    0xEFCFB00B, 0x0898, 0x416E, {0xB1, 0xB4, 0x1C, 0x73, 0x99, 0x06, 0xCE, 0x06}};

TFlexKeyPosButtonInfoNode::TFlexKeyPosButtonInfoNode(Bo_ns::IBlockObject* /*owner*/)
    : Bo_ns::IQXMClass(&ClassID_TFlexKeyPosButtonInfoNode)
{}

std::unique_ptr<Bo_ns::IQXMClass>
TFlexKeyPosButtonInfoNode::Create(Bo_ns::IBlockObject* owner, Bo_ns::TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TFlexKeyPosButtonInfoNode>(owner);
}

}  // namespace Qvlogic_ns
