#pragma once

// A project for the coverage view: objects of two data classes with properties of every
// kind the analysis tells apart, below a device of the project.

#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Ids/LogicID.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/TestSupport/TestDevice.h>
#include <QXMQVLogic/TestSupport/FakeQV5App.h>
#include <QXMQVLogic/Views/EditControllerValidation.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Testing {

/// An element of the faders' child vector.
class TCoverageChild : public Qvd_ns::TQVObject
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TCoverageChild")
    explicit TCoverageChild(Bo_ns::IBlockObject* parent)
        : TQVObject(parent, 0, false, 0)
    {}
};

/// A data class of the list ("TFader"): a number, a float, a text value, a date (a type the
/// analysis passes over), the three kinds of ID, a string value, and a child vector.
class TCoverageFader : public Qvd_ns::TQVObject
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TFader")

    explicit TCoverageFader(Bo_ns::IBlockObject* parent);
    ~TCoverageFader() override;

    /// The names the test lists (as the property descriptions hold them, upper-cased),
    /// counting the calls.
    bool GetSearchProperties(Bo_ns::TObjectsList& list) override;

    Platform::UString Search = u"LEVEL, MODE, NAME, STAMP, AUDIO, LOGIC, POT, TEXT";
    std::int32_t SearchCalls = 0;
    Qvd_ns::TAudioID Audio{this, static_cast<Bo_ns::TValueRegister*>(nullptr)};
    Qvd_ns::TLogicID Logic{this};
    Qvd_ns::TPotID Pot{this, static_cast<Bo_ns::TValueRegister*>(nullptr)};
    Bo_ns::TBOVector<TCoverageChild> Children{this, 9, u"Children", 0};
};

/// Another data class of the list ("TSumBus") with nothing to tell its objects apart.
class TCoverageBus : public Qvd_ns::TQVObject
{
public:
    QXM_BLOCK_CLASS_NAME("Testing::TSumBus")
    explicit TCoverageBus(Bo_ns::IBlockObject* parent)
        : TQVObject(parent, 0, false, 0)
    {}
    bool GetSearchProperties(Bo_ns::TObjectsList& /*list*/) override { return true; }
};

class CoverageFixture : public TQXMDataTest
{
protected:
    CoverageFixture();
    ~CoverageFixture() override;

    /// A fader below the device with the level and mode.
    TCoverageFader& AddFader(unsigned char level, float mode = 0.5F);
    TCoverageBus& AddBus();
    /// A controller switched on, on the project, with details when asked.
    std::unique_ptr<Qvlogic_ns::TEditControllerValidation> MakeCoverage(bool details);
    /// Every listed element as "<level>|<key>|<value>|<coverage>|<image>", in tree order.
    static std::vector<std::string> Tree(Qvlogic_ns::TEditControllerValidation& controller);
    /// The rows of the tree whose key column starts with the text.
    static std::vector<std::string>
    RowsStartingWith(Qvlogic_ns::TEditControllerValidation& controller, const std::string& level);

    struct TClasses
    {
        TClasses();
        ~TClasses();
        TClasses(const TClasses&) = delete;
        TClasses& operator=(const TClasses&) = delete;
    };
    TClasses Classes;
    TFakeQV5App App;
    TTestProject Project;
    TTestDevice Device{1, Qvd_ns::IBaseDevice::KindFamily, &Project};
    std::vector<std::unique_ptr<Qvd_ns::TQVObject>> Objects;
};

}  // namespace Testing
