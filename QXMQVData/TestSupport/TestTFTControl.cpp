/*
 * Stands in for the TFT element on views, with a plain rectangle that the position and size calls
 * really change and scaling calls that only count and give preset answers. A scope object swaps it
 * into the class broker under the TFT element's class id, so code that creates elements through
 * the broker gets this one until the scope ends.
 */
#include "TestTFTControl.h"

#include <QXMData/Class/VarParam.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVClassRegistry.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/Tft/TFTImportExportControl.h>
#include <QXMQVData/Tft/TFTView.h>

namespace Testing {

TTestTFTControl::TTestTFTControl(Bo_ns::IBlockObject* parent)
    : TQVObject(parent, 0, false, 0)
{
    SetClassID(&Qvd_ns::ClassID_TTFTControl, Bo_ns::TQXMVarParam());
    SetElemName(u"TFTCONTROL");
    // The property is stored directly in the ElemType member, so property access, GetElemType and
    // DoIOObject all work on the same value.
    Bo_ns::TQXMPropertyInfoTypesEx info(u"ElemType", Bo_ns::ttypUInt32(),
                                        Bo_ns::tstor(&ElemType, 0, 32), Bo_ns::taccReadWrite(),
                                        Bo_ns::tpresDefault());
    (void)AddProperty(info, FixedGroupName);
}

std::unique_ptr<Bo_ns::IQXMClass> TTestTFTControl::Create(Bo_ns::IBlockObject* parent,
                                                          Bo_ns::TQXMClassInfo** /*info*/)
{
    return std::make_unique<TTestTFTControl>(parent);
}

void TTestTFTControl::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    // The scope has to stay open until the last value has passed through the filter.
    const Bo_ns::TBlockIOScope values(*this, filter, Bo_ns::ValuesElemName, 1, 0);
    (void)filter->DoIO(u"ElemType", ElemType);
    (void)filter->DoIO(u"Left", Rect.Left);
    (void)filter->DoIO(u"Top", Rect.Top);
    (void)filter->DoIO(u"Right", Rect.Right);
    (void)filter->DoIO(u"Bottom", Rect.Bottom);
}

void TTestTFTControl::AssignEditObject(const Bo_ns::IQXMEditObject& source)
{
    // A source of another type changes nothing. ElemType, the call counters and the recorded
    // imports are not taken over.
    if (const auto* other = dynamic_cast<const TTestTFTControl*>(&source)) {
        Rect = other->Rect;
        ScaleAnswer = other->ScaleAnswer;
    }
}

void TTestTFTControl::ImportFrom(Qvd_ns::ITFTControl& source,
                                 Qvd_ns::ITFTImportExportControl& control)
{
    Qvd_ns::IQVProject* project = GetProject();
    const Bo_ns::TItemRegister* items = project ? project->AsIR() : nullptr;
    // The phase and the check state are noted as they are during the call. Without a project or
    // its register, NoIDCheck is recorded as false.
    Imports.push_back({&source, control.GetPhase(), items && items->IsNoIDCheck()});
}

Qvd_ns::ITFTView* TTestTFTControl::GetView()
{
    // The view is the grandparent, as the direct parent is the container of the controls. A
    // missing parent or a grandparent of another type gives null.
    return dynamic_cast<Qvd_ns::ITFTView*>(GetParent() ? GetParent()->GetParent() : nullptr);
}

bool TTestTFTControl::IntersectsRect(const Qvd_ns::TTFTRect& rect) const
{
    // Edges that merely touch do not count: spans 0 to 10 and 10 to 20 fail on 10 < 10, while 0 to
    // 10 and 9 to 20 overlap.
    return Rect.Left < rect.Right && rect.Left < Rect.Right && Rect.Top < rect.Bottom
           && rect.Top < Rect.Bottom;
}

bool TTestTFTControl::SetPosition(std::int32_t left, std::int32_t top)
{
    const Qvd_ns::TTFTRect before = Rect;
    // Width and height are read from the old rectangle before the assignment, so the size is kept:
    // 10, 20, 40, 60 moved to 0, 0 becomes 0, 0, 30, 40. The answer is whether anything changed.
    Rect = {left, top, left + Rect.Width(), top + Rect.Height()};
    return !(Rect == before);
}

bool TTestTFTControl::SetSize(std::int32_t width, std::int32_t height)
{
    const Qvd_ns::TTFTRect before = Rect;
    // The top left corner stays put and only the far edges follow the new size.
    Rect.Right = Rect.Left + width;
    Rect.Bottom = Rect.Top + height;
    return !(Rect == before);
}

bool TTestTFTControl::CanScale(std::int32_t /*oldWidth*/,
                               std::int32_t /*newWidth*/,
                               std::int32_t /*oldHeight*/,
                               std::int32_t /*newHeight*/,
                               bool& fits,
                               bool& /*sizeValid*/)
{
    ++CanScaleCalls;
    // The flag is only ever cleared here, so a false left by an earlier control survives;
    // sizeValid is left alone.
    if (ClearsFits)
        fits = false;
    return ScaleAnswer;
}

bool TTestTFTControl::ScaleRect(std::int32_t /*oldWidth*/,
                                std::int32_t /*newWidth*/,
                                std::int32_t /*oldHeight*/,
                                std::int32_t /*newHeight*/,
                                bool /*always*/,
                                bool /*scaleFarEdges*/)
{
    // The rectangle is not scaled, whatever the answer says.
    ++ScaleRectCalls;
    return ScaleRectAnswer;
}

TTestTFTControlClass::TTestTFTControlClass(Bo_ns::TQXMCreateFunction create)
{
    Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
    // The old entry is removed before the new one takes the same id, and the result tells the
    // destructor whether there is something to put back.
    FReplaced = broker.UnregisterClass(&Qvd_ns::ClassID_TTFTControl);
    broker.RegisterClass(&Qvd_ns::ClassID_TTFTControl, create, "Testing::TTestTFTControl");
}

TTestTFTControlClass::~TTestTFTControlClass()
{
    Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
    (void)broker.UnregisterClass(&Qvd_ns::ClassID_TTFTControl);
    if (!FReplaced)
        return;
    // The entry comes back from the class table, not from a copy of what was registered before the
    // scope.
    for (const Qvd_ns::TQVClassRow& row : Qvd_ns::QVClassTable())
        if (row.ClassID == &Qvd_ns::ClassID_TTFTControl)
            broker.RegisterClass(row.ClassID, row.Create, row.Name, row.ClassFunction);
}

}  // namespace Testing
