#pragma once

// The project of the controller fixture with named authorisation groups and an empty user
// list, and the users and group controllers of the user frame.

#include <QXMData/Ids/ItemIDBits.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Project/QVProject.h>
#include <QXMQVData/ProjectData/Administration.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVLogic/ProjectData/EditControllerAuthGroup.h>
#include <QXMQVLogic/ProjectData/EditControllerUser.h>
#include <QXMQVLogic/tests/Snapshots/SnapshotsFixture.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Testing {

/// The group list, whose refresh state a test can set.
class TTestAuthGroups : public Qvlogic_ns::TEditControllerAuthGroup
{
public:
    using TEditControllerAuthGroup::TEditControllerAuthGroup;

    void SetRefreshing(bool on) { FGUIUpdating = on; }
};

class UsersFixture : public SnapshotsFixture
{
protected:
    static constexpr std::uint32_t FirstUserID = 0x8001;

    UsersFixture()
    {
        Administration().UpdateAuthGroupLabels();
        if (Bo_ns::IUndoManager* undo = Project->GetUndoManager())
            undo->ClearHistory();
    }

    Qvd_ns::IAdministration& Administration()
    {
        return *Project->GetGlobalData()->GetAdministration();
    }
    Qvd_ns::TQVObjectVec& Users() { return Administration().GetDeviceUsers(); }
    Bo_ns::IBlockObject& AddUser(const char16_t* label)
    {
        Bo_ns::IBlockObject* user = Users().Insert(Bo_ns::END);
        if (!user)
            throw std::runtime_error("no user");
        (void)dynamic_cast<Bo_ns::IQXMEditObject*>(user)->SetLabel(label);
        // Each user its own id, as the list's add gives it: the undo finds users by id.
        (void)user->SetID(FirstUserID + Users().Size() - 1, 0);
        return *user;
    }
    std::unique_ptr<Qvlogic_ns::TEditControllerUser> MakeUsers()
    {
        return Make<Qvlogic_ns::TEditControllerUser>(nullptr);
    }
    /// The group list under the master, with check boxes or not.
    std::unique_ptr<TTestAuthGroups> MakeGroups(Qxm_ctrls::TQXMEditControllerBase* master,
                                                bool boxes)
    {
        auto groups = std::make_unique<TTestAuthGroups>(&Owner, &Init);
        if (boxes) {
            Qxm_ctrls::TQXMECActionSet options = *groups->GetOptions();
            options.Include(Qvlogic_ns::TEditControllerAuthGroup::CheckBoxOption);
            groups->SetOptions(options);
        }
        groups->SetEditMode(Qxm_ctrls::TQXMControllerMode::cmEdit);
        groups->UpdateContext(nullptr);
        if (master)
            groups->SetECSelect(master);
        return groups;
    }
    /// The ids of the groups whose boxes are ticked.
    static std::vector<std::uint32_t> Ticked(Qvlogic_ns::TEditControllerAuthGroup& groups)
    {
        std::vector<std::uint32_t> ids;
        for (std::int32_t row = 0; row < Rows(groups); ++row) {
            Bo_ns::IQXMEditObject* object = groups.GetElementObject(nullptr, row);
            if (groups.GetCheckState(object) == 2)
                ids.push_back(dynamic_cast<Bo_ns::IBlockObject*>(object)->GetID());
        }
        return ids;
    }
    /// The group ids in the object's "AuthGroup" set.
    static std::vector<std::uint32_t> GroupsOf(Bo_ns::IBlockObject& object)
    {
        auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(&object);
        auto* bits =
            properties ? properties->GetPropValue<Bo_ns::IItemIDBits>(u"AuthGroup") : nullptr;
        std::vector<std::uint32_t> ids;
        for (std::uint32_t id = 0; bits && id < 8; ++id) {
            if (bits->HasID(&id))
                ids.push_back(id);
        }
        return ids;
    }
    static void Give(Bo_ns::IBlockObject& object, std::initializer_list<std::uint32_t> ids)
    {
        auto* properties = dynamic_cast<Bo_ns::IQXMPropertyManager*>(&object);
        auto* bits =
            properties ? properties->GetPropValue<Bo_ns::IItemIDBits>(u"AuthGroup") : nullptr;
        ASSERT_NE(bits, nullptr);
        for (std::uint32_t id : ids)
            bits->AddID(&id);
    }
    /// Selects the group row and ticks (state 2) or unticks (0) it.
    static bool Tick(TTestAuthGroups& groups, std::int32_t row, std::int32_t state)
    {
        SelectOnly(groups, {row});
        return groups.SetElementCheckState(state);
    }
};

}  // namespace Testing
