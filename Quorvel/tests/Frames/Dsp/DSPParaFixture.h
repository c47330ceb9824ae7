/*
 * Sets up a fixed-processing function from raw parameter words and opens the parameter dialog on
 * it, for the tests of the dialog and its panels. Open makes the pair, Control finds a widget by
 * object name, and Move plays the user. Word reads the dialog's working copy, while Stored reads
 * the function's parameters, so a test can tell an edit from what OK wrote back.
 */
#pragma once

#include <Components/Controls/QXMPotCtrl/QXMPotCtrl.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMQVData/Audio/FixedProcFct.h>
#include <Quorvel/Frames/Dsp/DSPParaFrm.h>

#include <gtest/gtest.h>

#include <QString>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace Testing {

/// A fixed-processing function outside a device, of one kind with the given words, and the
/// dialog on it.
class DSPParaFixture : public ::testing::Test
{
protected:
    using TWords = std::vector<std::uint32_t>;

    Quorvel_ns::TDSPParaFrm& Open(std::uint8_t kind, const TWords& words)
    {
        // The old dialog was built on a raw pointer to the old function, so it must go before that
        // function is replaced.
        Dialog.reset();
        Function = std::make_unique<Qvd_ns::TFixedProcFct>(nullptr, 1);
        (void)Function->SetPropertyValue(Qvd_ns::TFixedProcFct::TypeName,
                                         Bo_ns::TQXMPropertyData(kind));
        Function->GetParams()->Clear();
        for (std::uint32_t word : words)
            (void)Function->GetParams()->Insert(Function->GetParams()->Size(), word);
        Dialog = std::make_unique<Quorvel_ns::TDSPParaFrm>(nullptr, Function.get());
        Dialog->show();
        return *Dialog;
    }

    template <class T = Qxmpotctrl::TQXMPotCtrl>
    T& Control(const char* name)
    {
        // A misspelt or missing name throws with that name, so the test fails there instead of
        // using a null pointer.
        T* control = Dialog->findChild<T*>(QString::fromLatin1(name));
        if (!control)
            throw std::runtime_error(name);
        return *control;
    }

    /// What a user's move of the pot does: its position, then its change.
    static void Move(Qxmpotctrl::TQXMPotCtrl& pot, int position)
    {
        pot.SetPosition(position);
        if (!pot.ChangeImmediate())
            pot.FireChange(true);
    }

    static QString Text(Qxmpotctrl::TQXMPotCtrl& pot)
    {
        return PlatformQt::ToQString(pot.ValueText());
    }

    std::uint32_t Word(std::size_t index) const { return Dialog->GetWords()[index]; }

    TWords Stored() const
    {
        TWords words;
        for (std::uint32_t i = 0; i < Function->GetParams()->Size(); ++i)
            words.push_back((*Function->GetParams())[i]);
        return words;
    }

    // Declared before Dialog so that it is destroyed after it.
    std::unique_ptr<Qvd_ns::TFixedProcFct> Function;
    std::unique_ptr<Quorvel_ns::TDSPParaFrm> Dialog;
};

}  // namespace Testing
