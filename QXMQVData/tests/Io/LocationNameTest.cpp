/*
 * Checks the location names of a project: how a new one gets its id and label, what is stored of
 * it, and what happens to units that refer to it when it is deleted. Locations live in a vector of
 * the project, while a unit holds only an id reference in its "LocationID" property. The tests
 * therefore look at both sides, the vector element and the text or id that the unit shows.
 */
#include "../Project/ProjectFixture.h"

#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Ids/ItemIDRefBase.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/QXMProperty.h>
#include <QXMData/TestSupport/TapeFilter.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Io/IOUnit.h>
#include <QXMQVData/Io/LocationName.h>
#include <QXMQVData/Objects/QVObjectVec.h>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace Qvd_ns;
using Platform::UString;

class LocationNameTest : public Testing::ProjectFixture
{
protected:
    // Appends a location and throws if the vector yields none or one of another class, so callers
    // can use the reference without a check.
    static TLocationName& AddLocation(TQVProject& project)
    {
        auto* location =
            dynamic_cast<TLocationName*>(project.GetLocationNames()->Insert(Bo_ns::END));
        if (!location)
            throw std::runtime_error("no location");
        return *location;
    }

    // Returns the reference object held inside the unit's property value, not a copy, so SetID on
    // it changes the unit. Null means that the property is missing or holds something else.
    static Bo_ns::IItemIDRefBase* LocationOf(TIOUnit& unit)
    {
        Bo_ns::IQXMProperty* property = unit.FindProperty(u"LocationID", false);
        if (!property)
            return nullptr;
        return dynamic_cast<Bo_ns::IItemIDRefBase*>(property->GetCachedValue().AsObject());
    }

    std::unique_ptr<TQVProject> Project = NewProject();
};

TEST_F(LocationNameTest, ANewLocationTakesAFreeIDAndShowsItsType)
{
    TLocationName& first = AddLocation(*Project);
    TLocationName& second = AddLocation(*Project);
    for (TLocationName* location : {&first, &second}) {
        // The id must lie in 1 to 65533. 0 is left out because a unit's reference reads 0 when it
        // has no location.
        const std::uint32_t id = location->GetID();
        EXPECT_GE(id, 1u);
        EXPECT_LE(id, 65533u);
        Bo_ns::IItemIDProvider* provider = location->AsItemIDProviding()->GetItemIDProvider();
        ASSERT_NE(provider, nullptr);
        EXPECT_EQ(provider->GetIDValue(), id);
        // A location's id stands on its own, with no device or other provider above it.
        EXPECT_EQ(provider->GetParent(), nullptr);
        // The location vector counts its elements by their ids.
        EXPECT_EQ(location->GetLabel(), u"(LOC " + Platform::Format(u"%u", id) + u")");
    }
    EXPECT_NE(first.GetID(), second.GetID());
    EXPECT_EQ(first.GetTypeText(), u"LOC");
    ASSERT_GE(first.SetPropValue(u"Label", UString(u"Studio")), 0);
    EXPECT_EQ(first.GetLabel(), u"Studio") << "the property is the label";
}

TEST_F(LocationNameTest, TheStoredFormIsTheLabelAlone)
{
    TLocationName& location = AddLocation(*Project);
    (void)location.SetPropValue(u"Label", UString(u"Foyer"));
    Testing::TTapeFilter tape(Bo_ns::ioWrite);
    Bo_ns::TBlockFilter* filter = &tape;
    location.DoIOObject(filter);
    ASSERT_EQ(tape.Tape.size(), 1u);
    EXPECT_EQ(tape.Tape[0].Name, u"LABEL");

    std::unique_ptr<TQVProject> copy = NewProject(2);
    ASSERT_EQ(Read(Write(*Project), *copy), Bo_ns::frOk);
    // The tape showed no id among the location's own values, yet the copy is found under the same
    // id, so the project's stored form must carry it outside them.
    auto* read = dynamic_cast<TLocationName*>(copy->GetLocationNames()->GetByID(location.GetID()));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetLabel(), u"Foyer");
}

TEST_F(LocationNameTest, DeletingALocationLeavesTheUnitsThatNameItWithout)
{
    auto* device = dynamic_cast<IBaseDevice*>(Project->GetNetDevices()->Insert(Bo_ns::END));
    ASSERT_NE(device, nullptr);
    TLocationName& hall = AddLocation(*Project);
    TLocationName& studio = AddLocation(*Project);
    (void)hall.SetPropValue(u"Label", UString(u"Hall"));
    (void)studio.SetPropValue(u"Label", UString(u"Studio"));
    std::vector<TIOUnit*> units;
    for (int i = 0; i < 3; ++i) {
        auto* unit = dynamic_cast<TIOUnit*>(device->GetIOUnits().Insert(Bo_ns::END));
        ASSERT_NE(unit, nullptr);
        ASSERT_NE(LocationOf(*unit), nullptr);
        units.push_back(unit);
    }
    // Two units share one location and the third has another, so the deletion must clear more than
    // one reference and still spare the unrelated one.
    for (TIOUnit* unit : {units[0], units[1]})
        ASSERT_TRUE(LocationOf(*unit)->SetID(hall.GetID(), true));
    ASSERT_TRUE(LocationOf(*units[2])->SetID(studio.GetID(), true));
    EXPECT_EQ(units[0]->GetPropertyText(u"LocationID", nullptr, u""), u"Hall");

    // From here on "hall" must not be used, as its element has left the vector; the checks go
    // through the units only.
    Project->GetLocationNames()->DeleteElem(&hall);
    for (TIOUnit* unit : {units[0], units[1]}) {
        // The id goes back to 0, and so the text becomes "(unassigned)" instead of showing the old
        // name or number.
        EXPECT_EQ(LocationOf(*unit)->GetID(), 0u);
        EXPECT_EQ(unit->GetPropertyText(u"LocationID", nullptr, u""), u"(unassigned)");
    }
    EXPECT_EQ(units[2]->GetPropertyText(u"LocationID", nullptr, u""), u"Studio");
}

}  // namespace
