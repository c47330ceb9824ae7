/*
 * Gives containers their class identity, their place in the object tree and their element name. A
 * container is built either from direct arguments or from a class info whose parameters supply the
 * same values, and from then on both kinds behave alike.
 */
#include "BlockContainer.h"

#include <Platform/Text/Format.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

namespace Bo_ns {

const TQXMClassID ClassID_TBBaseContainer{
    0x776A23A8, 0xA2C0, 0x4DD2, {0xCA, 0xB0, 0x74, 0x4A, 0x19, 0x2A, 0xF4, 0x00}};

namespace {

std::uint8_t OptionsOf(const TQXMClassInfo* classInfo)
{
    // The parameter is a yes or no, not a set of option bits: 1 and 4 both give booUnlisted.
    return classInfo->GetParams()[1].AsUInt() != 0 ? booUnlisted : 0;
}

}  // namespace

TBBaseContainer::TBBaseContainer(IBlockObject* parent,
                                 std::uint32_t id,
                                 const char16_t* elemName,
                                 std::uint8_t options)
    : IQXMClass(&ClassID_TBBaseContainer)
    , TBlockObject(parent, id, false, options)
    , FElemName(elemName)
{}

// The class info is read while the bases are built, so it must not be null. The node starts
// without a parent.
TBBaseContainer::TBBaseContainer(TQXMClassInfo* classInfo)
    : IQXMClass(classInfo)
    , TBlockObject(nullptr, classInfo->GetParams()[0].AsUInt(), false, OptionsOf(classInfo))
    , FElemName(classInfo->GetParams()[2].AsWideText())
{}

TBBaseContainer::~TBBaseContainer() = default;

Platform::UString TBBaseContainer::GetClassName() const
{
    // The qualified call names the base version; an unqualified one would call this function again
    // without end.
    return Platform::Format(u"%s/%s", TBlockObject::GetClassName(), FElemName ? FElemName : u"");
}

void TBBaseContainer::LogIndexOutOfRange() const
{
    // GetClassName is virtual, so the entry names the actual container, such as a TBVSet. This
    // only logs: the caller decides whether to give up or fall back.
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelCritical,
                           u"Index out of range while accessing %s (Class: %s)",
                           GetFullUniqueName(), GetClassName());
}

}  // namespace Bo_ns
