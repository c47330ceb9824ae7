#include "QVBOBaseFixture.h"

#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Undo/UndoStep.h>
#include <QXMData/Values/VarString2.h>

namespace Testing {

TGainItem::TGainItem(Bo_ns::IBlockObject* parent)
    : Qvd_ns::TQVObject(parent, 0, false, 0)
{
    SetGroupIndex(u"Main", 1);
    Bo_ns::TQXMPropertyInfoTypesEx info(u"Gain", Bo_ns::ttypString127(), Bo_ns::tstorProperty(),
                                        Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
    (void)AddProperty(info, u"Main");
}

// One routine describes the image, so the label comes first and the property list follows
// whichever filter is passed. The cast is to a reference, so a label value of another type throws
// std::bad_cast instead of being skipped.
void TGainItem::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    // The scope needs its name: an unnamed temporary would end on this line, before the label and
    // properties have gone through the filter.
    const Bo_ns::TBlockIOScope values(*this, filter, u"Values", 1, 0);
    (void)filter->DoIO(u"Label", *dynamic_cast<Bo_ns::TBVarString2*>(GetLabelValue()), nullptr);
    (void)filter->DoIOPropertyList(*this);
}

QVBOBaseFixture::QVBOBaseFixture()
{
    Qxm_ctrls::InitParamTypeInfos();
    App.Root = &Project;
    App.FakeQVBase.ActiveProject = &Project;
}

QVBOBaseFixture::~QVBOBaseFixture()
{
    Qxm_ctrls::DeinitParamTypeInfos();
}

TGainItem& QVBOBaseFixture::AddItem(const char16_t* label, const char16_t* gain)
{
    // Items are appended and take their position as ID: the first gets 0, the second 1, because
    // Size() already counts the new one.
    auto* item = dynamic_cast<TGainItem*>(Items.Insert(Bo_ns::END));
    EXPECT_NE(item, nullptr);
    (void)item->SetID(Items.Size() - 1, 0);
    (void)item->SetLabel(label);
    (void)item->SetPropertyValue(u"Gain", Bo_ns::TQXMPropertyData(Platform::UString(gain)));
    return *item;
}

std::unique_ptr<Qvlogic_ns::TEditControllerQVBOBase> QVBOBaseFixture::MakeController()
{
    auto controller = std::make_unique<Qvlogic_ns::TEditControllerQVBOBase>(nullptr, nullptr);
    controller->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
    controller->SetContext(&Items, true, nullptr);
    return controller;
}

Qxm_ctrls::TQXMEditCtrlDragObject*
QVBOBaseFixture::Params(Qvlogic_ns::TEditControllerQVBOBase& controller,
                        Qxm_ctrls::TQXMEditControllerAction actionID,
                        const std::vector<TGainItem*>& items)
{
    Qxm_ctrls::TQXMEditCtrlDragObject* params =
        controller.CreateActionParams(actionID, Platform::Ui::TControlHandle(), false, false);
    EXPECT_NE(params, nullptr);
    for (TGainItem* item : items)
        params->AddSrcObject(item, false);
    return params;
}

std::string QVBOBaseFixture::LastStepText()
{
    auto* step = dynamic_cast<Bo_ns::TUndoStep*>(Project.Undo.GetLastStep());
    // A null step, or one that is not a TUndoStep, reads as empty text.
    return step ? Platform::UStringToUtf8(step->Text) : std::string();
}

std::string QVBOBaseFixture::GainOf(TGainItem& item)
{
    return Platform::UStringToUtf8(item.GetPropertyText(u"Gain", nullptr, u""));
}

}  // namespace Testing
