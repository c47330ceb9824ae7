#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMQVData/Dsp/DSPFrame.h>
#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvd_ns {

namespace {

constexpr const char16_t* SyncPropertyNames[] = {u"SyncSlot1", u"SyncSource1", u"SyncSlot2",
                                                 u"SyncSource2"};

}  // namespace

TDSPFrame::TDSPFrame(Bo_ns::IBlockObject* parent)
    : TQVObject(parent, ChildID, false, 0)
{
    SetClassID(&ClassID_TDSPFrame, Bo_ns::TQXMVarParam());
    SetElemName(u"DSPFrame");
    for (const char16_t* name : SyncPropertyNames) {
        Bo_ns::TQXMPropertyInfoTypesEx info(name, Bo_ns::ttypUInt8(), Bo_ns::tstorProperty(),
                                            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        (void)AddProperty(info, FixedGroupName);
    }
}

TDSPFrame::~TDSPFrame() = default;

void TDSPFrame::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    const Bo_ns::TBlockIOScope values(*this, filter, Bo_ns::ValuesElemName, 1, 0);
    (void)filter->DoIO(u"DSPFrameType", FFrameType);
    for (const char16_t* name : SyncPropertyNames) {
        if (Bo_ns::IQXMProperty* property = FindProperty(name, false))
            (void)filter->DoIOProperty(*property);
    }
}

}  // namespace Qvd_ns
