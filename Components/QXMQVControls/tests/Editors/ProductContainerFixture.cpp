/*
 * Sets up a project with real palettes, an item register and the compiled-in database, and runs a
 * property-editor container over it. The database scope is a member declared ahead of the provider
 * that takes its pointer, so it is created earlier and released later. A test fills its objects,
 * then calls ShowFirst.
 */
#include "ProductContainerFixture.h"

#include <Components/QXMObjectEditor/Core/Controller/IndexSet.h>
#include <Components/QXMQVControls/Editors/ProductEditors.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>

#include <gtest/gtest.h>

namespace Testing {

TPaletteGlobalData::TPaletteGlobalData(Bo_ns::IBlockObject* parent)
    : Palettes(parent)
{
    Palettes.EnsureDefaultPalette();
}

TProductDatabaseScope::TProductDatabaseScope()
{
    Hwinfo_ns::RegisterHWInfoTypes();
    (void)Hwinfo_ns::ReleaseHWDB();
    // The shift turns the source's number into a mask with that single bit set. The pointer does
    // not own the database; the destructor frees it through ReleaseHWDB.
    Database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(
        Hwinfo_ns::CreateHWDB(1u << Hwinfo_ns::hsrcCompiledIn, u"HWInfo.qhi"));
    EXPECT_NE(Database, nullptr);
}

TProductDatabaseScope::~TProductDatabaseScope()
{
    (void)Hwinfo_ns::ReleaseHWDB();
}

ProductContainerFixture::ProductContainerFixture()
{
    Qxm_ctrls::RegisterProductEditors();
    Project.Devices[1] = &Device;
    // The colour codes find the register as they are made.
    Project.Register = &Register;
    Global = std::make_unique<TPaletteGlobalData>(&Device);
    Project.GlobalData = Global.get();
    Window.setObjectName(u"PanelRight");
    Window.resize(520, 420);
    Window.show();
}

ProductContainerFixture::~ProductContainerFixture()
{
    Container.reset();
    // Project belongs to the base fixture and outlives these members, so its pointers are cleared
    // before their targets go.
    Project.GlobalData = nullptr;
    Global.reset();
    Project.Register = nullptr;
}

void ProductContainerFixture::ShowFirst(Qxm_ctrls::TQXMEditControllerBase& controller)
{
    Container = std::make_unique<Qxm_ctrls::TQXMEditorContainer>(
        TFakeControllerFactory::PropertyViewType, &Window, &controller, &Provider);
    ASSERT_TRUE(Container->SetActive(true));
    Qxm_ctrls::TECIndexSet set;
    set.insert(0u);
    // The first element may already be selected; either way it is the only one.
    (void)controller.SelectIndices(set, true, false);
    // Fails for a controller without elements, so its context must be set beforehand.
    ASSERT_EQ(controller.GetSelectedCount(), 1u);
}

}  // namespace Testing
