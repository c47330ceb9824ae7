/*
 * Gives drawer tests fakes whose public fields are the test's controls: a test sets a field, and
 * the drawer reads it back through the overridden interface methods. Controls live in the view,
 * while the surface and the drag refer to them by raw pointer and compare by address, so a control
 * must outlive its entry in either. Nothing here repaints when a field changes; the test has to
 * draw a new frame to see the effect.
 */
#pragma once

// A view of test controls, a surface that answers selection and drag as a test sets them, and
// the drawer over a recording renderer.

#include "RasterTestView.h"
#include "RecordingTFTRenderer.h"

#include <Components/Controls/BaseControl/BaseControl.h>
#include <Components/Controls/BaseControl/BaseControlRenderer.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestElements.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTControlGLDrawer.h>
#include <Components/QXMQVControls/QXMTFTGui/TFTDrawerSurface.h>
#include <Platform/Base/Exception.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/TestSupport/TestTFTControl.h>
#include <QXMQVData/TestSupport/TestTFTView.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace TFTDrawerTests {

/// A test control with a caption, a stacking number and a fault on request.
class TDrawnControl : public Testing::TTestTFTControl
{
public:
    using TTestTFTControl::TTestTFTControl;
    // Has the signature of a control class's factory, so a test can register it and have views
    // create this type instead of the plain test control.
    static std::unique_ptr<Bo_ns::IQXMClass> Create(Bo_ns::IBlockObject* parent,
                                                    Bo_ns::TQXMClassInfo**)
    {
        return std::make_unique<TDrawnControl>(parent);
    }
    Platform::UString GetLabel() const override
    {
        // The fault is raised on reading the caption, so it surfaces inside whatever code asks for
        // the label, not where the test sets the flag.
        if (Throws)
            throw Platform::Exception(u"broken caption");
        return Label;
    }
    std::int32_t GetStackIndex() override { return Stack; }
    std::int32_t GetColorIndex(Platform::UStringView name) override
    {
        const auto it = ColorCodes.find(Platform::UString(name));
        // A name without an entry gives code 1, so a test lists just the colours it wants to
        // differ.
        return it == ColorCodes.end() ? 1 : it->second;
    }
    Qvd_ns::IKey* GetKey() override { return Key; }

    /// Adds a property of the type in the group "Main" and sets it.
    template <class T>
    void AddProp(const char16_t* name, Bo_ns::ttyp& type, T value)
    {
        // The group gets its index before a property is added under its name. Both checks are
        // non-fatal, so a failed add still goes on to the set and reports there too.
        SetGroupIndex(u"Main", 1);
        Bo_ns::TQXMPropertyInfoTypesEx info(name, type, Bo_ns::tstorProperty(),
                                            Bo_ns::taccReadWrite(), Bo_ns::tpresDefault());
        EXPECT_NE(AddProperty(info, u"Main"), nullptr);
        EXPECT_GE(SetPropValue(name, value), 0);
    }

    Platform::UString Label;
    std::map<Platform::UString, std::int32_t> ColorCodes;
    Qvd_ns::IKey* Key = nullptr;
    std::int32_t Stack = 0;
    bool Throws = false;
};

/// A view of 250 x 250 cells whose controls' stacking numbers follow their places.
class TDrawnView : public Testing::TRasterTestView
{
public:
    TDrawnView()
        : TRasterTestView(250, 250)
    {}

    /// Type 0 by default: the unknown control's layout.
    TDrawnControl* Add(Qvd_ns::TTFTRect rect, std::uint32_t type = 0, std::uint32_t id = 0)
    {
        // The cast gives null when the base view made a control of another class; callers then get
        // null, yet the renumbering below still runs.
        auto* control = dynamic_cast<TDrawnControl*>(TRasterTestView::Add(rect, id));
        if (control)
            control->ElemType = type;
        Qvd_ns::TQVObjectVec& controls = GetControls();
        // Every addition renumbers the whole view in falling order: with three controls the first
        // gets 3, the second 2 and the third 1. A test that wants its own Stack values must set
        // them after its last Add.
        for (std::uint32_t i = 0; i < controls.Size(); ++i)
            if (auto* c = dynamic_cast<TDrawnControl*>(controls.GetByIndex(i)))
                c->Stack = static_cast<std::int32_t>(controls.Size() - i);
        return control;
    }
};

class TTestDrag : public Qxmtftgui::ITFTDrawerDrag
{
public:
    bool IsTFTControlDrag() const override { return TFTDrag; }
    std::int32_t GetDragState() const override { return State; }
    std::uint32_t ObjectCount() const override
    {
        // A key function counts as one object even when Controls is empty, and hides the size of
        // Controls when it is not.
        return KeyFunction ? 1u : static_cast<std::uint32_t>(Controls.size());
    }
    bool HoldsControl(const Qvd_ns::ITFTControl* control) const override
    {
        return std::find(Controls.begin(), Controls.end(), control) != Controls.end();
    }
    Qxmtftgui::TTFTDropRect GetDropRect() const override { return Drop; }
    std::optional<std::uint32_t> GetElemType() const override { return ElemType; }
    Qvd_ns::ITFTControl* GetDragElem() const override { return nullptr; }
    bool IsSingleKeyFunction() const override { return KeyFunction; }
    Qvd_ns::TTFTPoint GetPosition() const override { return Position; }

    bool TFTDrag = true;
    std::int32_t State = 0;
    std::vector<const Qvd_ns::ITFTControl*> Controls;
    Qxmtftgui::TTFTDropRect Drop;
    std::optional<std::uint32_t> ElemType;
    bool KeyFunction = false;
    Qvd_ns::TTFTPoint Position;
};

class TTestSurface : public Qxmtftgui::ITFTDrawerSurface
{
public:
    bool IsSelected(const Qvd_ns::ITFTControl* control) override
    {
        return Selected.count(control) != 0;
    }
    Qxmtftgui::ITFTDrawerDrag* GetCurrentDragObject() override { return Drag; }
    bool IsControlTypeDefined(Qvd_ns::ITFTView&, std::uint32_t type) override
    {
        // Type 2 is the single type that can be defined, and ButtonDefined switches it; the view
        // plays no part in the answer.
        return type == 2 && ButtonDefined;
    }

    bool ButtonDefined = true;
    // Holds addresses without owning them; a test may insert controls between two frames to change
    // the selection.
    std::set<const Qvd_ns::ITFTControl*> Selected;
    Qxmtftgui::ITFTDrawerDrag* Drag = nullptr;
};

/// A control without a window, enough for a renderer's flags.
class TWindowlessControl : public Basecontrol::IQXMBaseControl
{
public:
    virtual ~TWindowlessControl() = default;
    std::int32_t QueryInterface(const Platform::TGUID&, void**) override { return -1; }
    // No references are counted, so the object lives exactly as long as its C++ owner keeps it.
    std::int32_t AddRef() override { return -1; }
    std::int32_t Release() override { return -1; }
    Platform::UString GetControlID() override { return u"TFTDRAWERTEST"; }
    Basecontrol::IQXMBaseControlRender* CreateRenderer() override { return nullptr; }
    bool DestroyRenderer(Basecontrol::IQXMBaseControlRender*&) override { return false; }
    Basecontrol::IQXMBaseControlRender* GetRenderer() override { return nullptr; }
    void DoRepaint() override {}
    void Render(Basecontrol::IQXMBaseControlRender*) override {}
    void PrepareRender() override {}
    void RenderFinished() override {}
    void GetControlSize(int& width, int& height) override
    {
        // The same 250 x 250 as TDrawnView, so at zoom 1 a test can use a control's coordinates
        // directly as pixels.
        width = 250;
        height = 250;
    }
    void SetControlSize(int&, int&) override {}
};

}  // namespace TFTDrawerTests
