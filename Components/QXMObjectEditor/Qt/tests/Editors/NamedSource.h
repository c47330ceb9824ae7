#pragma once

#include "EditorDefinition.h"

#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestController.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestElements.h>

#include <gtest/gtest.h>

namespace EditorTests {

/// A selected element whose properties are texts and numbers a test sets.
class TNamedElement : public Testing::TTestElement, public TEditorDefinition
{};

/// A data source with one element selected, whose property set is the named element.
class TNamedSource : public Testing::TTestController
{
public:
    TNamedSource()
        : TTestController(nullptr, nullptr, "names")
    {
        ListEditObjects = true;
        SetModeDirectly(Qxm_ctrls::TQXMControllerMode::cmEdit);
        (void)Elements.Add(u"a");
        SetContext(&Elements, false, nullptr);
        (void)SelectIndex(0);
        EXPECT_EQ(GetSelectedCount(), 1u);
    }
    Bo_ns::IBlockObject* GetElementOfListObject(Bo_ns::TListObject* /*listObject*/) override
    {
        return &Element;
    }
    Bo_ns::IQXMEditObject* GetFirstSelected() override { return &Element; }
    TNamedElement Element;
};

}  // namespace EditorTests
