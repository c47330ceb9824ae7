#pragma once

#include "VSTFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/TestSupport/TestApplication.h>

#include <QApplication>
#include <QFocusEvent>

#include <stdexcept>
#include <string>
#include <vector>

namespace ListViewTests {

/// A view controller that can be told to announce its focused object and to fail on one
/// element.
class TListViewController : public VSTTests::TViewController
{
public:
    using VSTTests::TViewController::TViewController;

    void NotifyOnFocus(bool on) { FNotifyAppOnFocus = on; }
    Bo_ns::IQXMEditObject* GetElementObject(Bo_ns::IQXMEditObject* parent,
                                            std::int32_t index) override
    {
        if (index == FailAt)
            throw std::runtime_error("element fails");
        return VSTTests::TViewController::GetElementObject(parent, index);
    }

    /// The index whose element cannot be read; -1 for none.
    std::int32_t FailAt = -1;
};

/// A control of the kind bound to a list-view controller through the test factory.
template <class TControl, class TController = TListViewController>
class ListViewFixture : public Testing::TQXMDataTest
{
protected:
    ListViewFixture() { Controller = std::make_unique<TController>(&Init); }

    /// Adds "Mixer 1" to "Mixer <count>" and lists them.
    void ListMixers(int count)
    {
        for (int i = 1; i <= count; ++i)
            (void)Controller->Elements.Add(u"Mixer " + Platform::Utf8ToUString(std::to_string(i)));
        Controller->Rebuild();
    }
    Testing::TTestElement* Element(std::size_t index)
    {
        return Controller->Elements[static_cast<std::uint32_t>(index)];
    }
    void SendFocusIn(QWidget& widget)
    {
        QFocusEvent focusIn(QEvent::FocusIn);
        QApplication::sendEvent(&widget, &focusIn);
    }
    static std::vector<Platform::TMessage> FocusedMessages(const Testing::TTestApplication& app)
    {
        std::vector<Platform::TMessage> found;
        for (const Platform::TMessage& message : app.Received) {
            if (message.Msg == Qxm_ctrls::QXM_WM_EC_FOCUSED_OBJECT)
                found.push_back(message);
        }
        return found;
    }

    Testing::TTestVisualizerFactoryScope Factory;
    TControl Control;
    Bo_ns::TQXMEditCtrlBaseInit Init{PlatformQt::ToControlHandle(&Control)};
    std::unique_ptr<TController> Controller;
};

}  // namespace ListViewTests
