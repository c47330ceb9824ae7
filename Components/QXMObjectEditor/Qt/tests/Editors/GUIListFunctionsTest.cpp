#include <Components/Controls/RadioGroup/RadioGroup.h>
#include <Components/QXMObjectEditor/Core/Actions/ParamTypes.h>
#include <Components/QXMObjectEditor/Core/TestSupport/CallLog.h>
#include <Components/QXMObjectEditor/Core/TestSupport/ParamProperties.h>
#include <Components/QXMObjectEditor/Core/TestSupport/RecordingEditorContainerProvider.h>
#include <Components/QXMObjectEditor/Qt/Editors/GCStrings.h>
#include <Components/QXMObjectEditor/Qt/Editors/GUIListFunctions.h>
#include <Platform/Ui/SystemMetrics.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Core/EditObjectDummy.h>
#include <QXMData/HWInfo/LanguageProviderIntf.h>
#include <QXMData/Ids/ItemIDDef.h>
#include <QXMData/Ids/ItemIDStartup.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMData/Ids/ObjectIDFilter.h>
#include <QXMData/Ids/ObjectIDSchema.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestItemIDs.h>

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QWidget>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Qxm_ctrls;
using Platform::UString;
using Testing::TTestItemID;
using Testing::TTestProvider;

const Bo_ns::TQXMClassID GCOwnerClassID{
    0x6C0F11A1, 0x3B27, 0x4D52, {0x8E, 0x14, 0x27, 0x90, 0xA3, 0x5C, 0x61, 0x0B}};
constexpr char16_t GCPropertyName[] = u"Mixer";
// An entry's own data beside text and object, by which a test sees that the entry stayed.
constexpr int GCMarkRole = Qt::UserRole + 7;

/// A property set that is a class object, as data objects are: the context the register's
/// filters are asked about.
class TGCOwner : public Bo_ns::IQXMClass, public Bo_ns::TQXMPropertyManager
{
public:
    TGCOwner()
        : Bo_ns::IQXMClass(&GCOwnerClassID)
        , Bo_ns::TQXMPropertyManager(nullptr)
    {}
};

/// Translates the texts it knows; records each part it was handed.
class TGCLanguage : public Bo_ns::IQXMLanguageProvider
{
public:
    UString TranslateWithWildcard(Platform::UStringView text, Platform::UStringView part) override
    {
        Parts.insert(UString(part));
        const auto found = Translations.find(UString(text));
        return found == Translations.end() ? UString(text) : found->second;
    }

    std::map<UString, UString> Translations;
    std::set<UString> Parts;
};

/// Refuses the providers of some IDs and remembers the owner it was asked about.
class TGCRefuseIDs final : public Bo_ns::TObjectIDFilter
{
public:
    bool Accept(const Bo_ns::IQXMClass* owner,
                const Bo_ns::IItemIDProvider* provider,
                const Bo_ns::TObjectIDSchema& /*schema*/) const override
    {
        SeenOwner = owner;
        return Refused.count(provider->GetIDValue()) == 0;
    }
    UString GetDescription() const override { return u"refuses some IDs"; }

    std::set<std::uint32_t> Refused;
    mutable const Bo_ns::IQXMClass* SeenOwner = nullptr;
};

/// The entries as a list function leaves them, and each change it made, in order.
class TRecordingGCStrings final : public TGCStrings
{
public:
    struct TEntry
    {
        QString Text;
        Bo_ns::IQXMClass* Object;
    };

    int Count() const override { return static_cast<int>(Entries.size()); }
    QString GetText(int index) const override { return Entries.at(index).Text; }
    Bo_ns::IQXMClass* GetObject(int index) const override { return Entries.at(index).Object; }
    void Put(int index, const QString& text, Bo_ns::IQXMClass* object) override
    {
        Calls.push_back("Put " + std::to_string(index));
        Entries.at(index) = {text, object};
    }
    void Add(const QString& text, Bo_ns::IQXMClass* object) override
    {
        Calls.push_back("Add");
        Entries.push_back({text, object});
    }
    void Insert(int index, const QString& text, Bo_ns::IQXMClass* object) override
    {
        Calls.push_back("Insert " + std::to_string(index));
        Entries.insert(Entries.begin() + index, {text, object});
    }
    void Delete(int index) override
    {
        Calls.push_back("Delete " + std::to_string(index));
        Entries.erase(Entries.begin() + index);
    }
    void BeginUpdate() override { Calls.push_back("Begin"); }
    void EndUpdate() override { Calls.push_back("End"); }

    std::vector<TEntry> Entries;
    std::vector<std::string> Calls;
};

class GUIListFunctionsTest : public Testing::TQXMDataTest
{
protected:
    GUIListFunctionsTest()
    {
        InitParamTypeInfos();
        FProvider.ItemRegister = &FRegister;
        FProvider.LanguageProvider = &FLanguage;
        FLanguage.Translations = {{u"Mixer 1", u"Mischer 1"}, {u"Mixer 9", u"Mischer 9"}};
        for (std::uint32_t id : {3u, 1u, 2u, 9u}) {
            const UString text = u"Mixer " + UString(1, static_cast<char16_t>(u'0' + id));
            FItems[id] = std::make_unique<TTestProvider>(FRegister, FSchema, id, text);
        }
        FFilter.Refused = {9};
    }
    ~GUIListFunctionsTest() override { DeinitParamTypeInfos(); }

    /// The owner's item-ID property, made on the first call, referring to the ID.
    TTestItemID& Refer(std::uint32_t id)
    {
        if (FReference) {
            FReference->SetID(id);
            return *FReference;
        }
        FReference = std::make_unique<TTestItemID>(FRegister, FDef, id);
        Testing::AddObjectProperty(FOwner, GCPropertyName, FReference.get());
        return *FReference;
    }
    Bo_ns::IQXMClass* Item(std::uint32_t id) { return FItems.at(id).get(); }

    static void FillCombo(QComboBox& combo, int count)
    {
        for (int i = 0; i < count; ++i) {
            combo.addItem(QStringLiteral("old %1").arg(i));
            combo.setItemData(i, i, GCMarkRole);
        }
    }
    static std::vector<QString> ComboTexts(const QComboBox& combo)
    {
        std::vector<QString> texts;
        for (int i = 0; i < combo.count(); ++i)
            texts.push_back(combo.itemText(i));
        return texts;
    }

    Bo_ns::TItemRegister FRegister;
    const Bo_ns::TObjectIDSchema FSchema{
        u"Mixer", 0x4D, 1, 0xFE, 0, u"(None)", 0xFF, Bo_ns::oikNone, Bo_ns::ByteConverter()};
    TGCRefuseIDs FFilter;
    const Bo_ns::TQXMItemIDDef FDef{&FSchema, &FFilter, 0};
    std::map<std::uint32_t, std::unique_ptr<TTestProvider>> FItems;
    std::unique_ptr<TTestItemID> FReference;
    TGCOwner FOwner;
    TGCLanguage FLanguage;
    Testing::TCallLog FLog;
    Testing::TRecordingEditorContainerProvider FProvider{FLog};
};

TEST_F(GUIListFunctionsTest, FillReusesEntriesInPlaceAndDeletesTheRestFromTheEnd)
{
    struct TCase
    {
        const char* Name;
        int Before;
        std::vector<std::string> Calls;
    };
    const TCase cases[] = {
        {"five entries", 5, {"Begin", "Put 0", "Put 1", "Put 2", "Delete 4", "Delete 3", "End"}},
        {"three entries", 3, {"Begin", "Put 0", "Put 1", "Put 2", "End"}},
        {"one entry", 1, {"Begin", "Put 0", "Add", "Add", "End"}},
        {"empty", 0, {"Begin", "Add", "Add", "Add", "End"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRecordingGCStrings items;
        items.Entries.assign(c.Before, {QStringLiteral("old"), nullptr});
        FillGC_Items(items, &FOwner, &FProvider, &FDef);
        EXPECT_EQ(items.Calls, c.Calls);
        ASSERT_EQ(items.Count(), 3);
        // In the register's order, translated where the language knows the text.
        EXPECT_EQ(items.GetText(0), "Mischer 1");
        EXPECT_EQ(items.GetText(1), "Mixer 2");
        EXPECT_EQ(items.GetText(2), "Mixer 3");
        EXPECT_EQ(items.GetObject(0), Item(1));
        EXPECT_EQ(items.GetObject(2), Item(3));
    }
    EXPECT_EQ(FFilter.SeenOwner, &FOwner) << "the items are listed for the owner";
    EXPECT_EQ(FLanguage.Parts, (std::set<UString>{u""})) << "translated without a part";
}

TEST_F(GUIListFunctionsTest, AComboBoxOfFiveEntriesRefilledWithThreeKeepsThreeItemsInPlace)
{
    (void)Refer(2);
    QComboBox combo;
    FillCombo(combo, 5);
    auto* model = qobject_cast<QStandardItemModel*>(combo.model());
    ASSERT_NE(model, nullptr);
    const std::vector<QStandardItem*> before = {model->item(0), model->item(1), model->item(2)};

    FillGC_ComboBox(&combo, &FOwner, &FProvider, GCPropertyName);

    EXPECT_EQ(ComboTexts(combo), (std::vector<QString>{"Mischer 1", "Mixer 2", "Mixer 3"}));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(model->item(i), before[i]) << "the same item, not a new one";
        EXPECT_EQ(combo.itemData(i, GCMarkRole).toInt(), i) << "its own data stays";
        EXPECT_EQ(combo.itemData(i).value<void*>(), static_cast<void*>(Item(i + 1)));
    }
    EXPECT_EQ(combo.currentIndex(), 1) << "the entry of the current item";
    EXPECT_TRUE(combo.updatesEnabled());
}

TEST_F(GUIListFunctionsTest, ACurrentItemThatIsNotListedComesFirstAndSelected)
{
    struct TCase
    {
        const char* Name;
        std::uint32_t ID;
        QString Text;
        bool HasObject;
    };
    const TCase cases[] = {
        {"an item the filter refuses", 9, "Mischer 9", true},
        {"an ID no item has", 0x20, "", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TTestItemID& reference = Refer(c.ID);
        QComboBox combo;
        FillGC_ComboBox(&combo, &FOwner, &FProvider, GCPropertyName);
        ASSERT_EQ(combo.count(), 4);
        EXPECT_EQ(combo.currentIndex(), 0);
        void* expected = c.HasObject ? static_cast<void*>(Item(c.ID)) : nullptr;
        EXPECT_EQ(combo.itemData(0).value<void*>(), expected)
            << "choosing it writes the same value again";
        if (c.HasObject)
            EXPECT_EQ(combo.itemText(0), c.Text);
        else
            EXPECT_EQ(combo.itemText(0), PlatformQt::ToQString(reference.GetAsText(false)))
                << "the reference's own text";
        EXPECT_EQ(combo.itemText(1), "Mischer 1");
    }
}

TEST_F(GUIListFunctionsTest, WithoutAReferenceTheInvalidTypeIsListedAndTheSelectionStays)
{
    QComboBox combo;
    FillCombo(combo, 2);
    combo.setCurrentIndex(1);
    Bo_ns::TQXMClassBroker& broker = Bo_ns::TQXMClassBroker::GetInstance();
    ASSERT_EQ(broker.GetDataTypeDef(u"INVALID"), nullptr);

    FillGC_ComboBox(&combo, &FOwner, &FProvider, GCPropertyName);
    EXPECT_EQ(combo.count(), 0) << "no type registered: nothing listed";

    // A type under the name lists its items, and the selection is not touched.
    const Bo_ns::TObjectIDSchema invalid{
        u"Invalid", 0x4E, 1, 0xFE, 0, u"(None)", 0xFF, Bo_ns::oikNone, Bo_ns::ByteConverter()};
    auto definition = std::make_unique<Bo_ns::TQXMItemIDDef>(&invalid, Bo_ns::NoFilter(), 0);
    const Bo_ns::TQXMItemIDDef* registered = definition.get();
    ASSERT_TRUE(broker.RegisterDataTypeDef(u"INVALID", std::move(definition)));
    {
        TTestProvider first(FRegister, invalid, 1, u"Nothing 1");
        TTestProvider second(FRegister, invalid, 2, u"Nothing 2");
        FillCombo(combo, 2);
        combo.setCurrentIndex(1);
        FillGC_ComboBox(&combo, &FOwner, &FProvider, u"NoSuchProperty");
        EXPECT_EQ(ComboTexts(combo), (std::vector<QString>{"Nothing 1", "Nothing 2"}));
        EXPECT_EQ(combo.currentIndex(), 1);

        // A property that holds no reference is no reference either.
        Testing::AddObjectProperty(FOwner, u"Other", &FOwner);
        FillGC_ComboBox(&combo, &FOwner, &FProvider, u"Other");
        EXPECT_EQ(combo.count(), 2);
        EXPECT_EQ(combo.currentIndex(), 1);
    }
    EXPECT_TRUE(broker.UnregisterDataTypeDef(u"INVALID", registered));
}

TEST(GUIListComboStringsTest, ChangingTheEntriesChoosesNoItem)
{
    QComboBox combo;
    TGCComboStrings items(combo);
    items.Add("A", nullptr);
    items.Insert(0, "B", nullptr);
    EXPECT_EQ(combo.currentIndex(), -1) << "the first item is not made current";
    items.Add("C", nullptr);
    combo.setCurrentIndex(2);
    items.Delete(0);
    EXPECT_EQ(combo.currentIndex(), 1) << "the current item keeps being current";
    items.Delete(1);
    EXPECT_EQ(combo.currentIndex(), -1) << "no neighbour takes the place of the current item";
    EXPECT_EQ(combo.count(), 1);
    items.BeginUpdate();
    EXPECT_FALSE(combo.updatesEnabled());
    items.EndUpdate();
    EXPECT_TRUE(combo.updatesEnabled());
}

TEST_F(GUIListFunctionsTest, WithoutARegisterTheListEndsUpEmpty)
{
    (void)Refer(1);
    FProvider.ItemRegister = nullptr;
    QComboBox combo;
    FillCombo(combo, 3);
    FillGC_ComboBox(&combo, &FOwner, &FProvider, GCPropertyName);
    // The current item is still shown, as the one entry.
    ASSERT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.itemText(0), "Mischer 1");
    EXPECT_EQ(combo.currentIndex(), 0);
}

TEST_F(GUIListFunctionsTest, TheDropDownFitsTheWidestTextAndAScrollBarWhenNeeded)
{
    (void)Refer(1);
    QComboBox combo;
    combo.resize(30, 21);
    const QString longest = "Mischer 1";
    const int widest = QFontMetrics(combo.font()).horizontalAdvance(longest);
    ASSERT_GT(widest, 30) << "the texts are wider than the combo box";

    combo.setMaxVisibleItems(3);
    FillGC_ComboBox(&combo, &FOwner, &FProvider, GCPropertyName);
    ASSERT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.view()->minimumWidth(), widest + 5);

    combo.setMaxVisibleItems(2);
    AdjustGC_DropWidth(&combo);
    EXPECT_EQ(Platform::Ui::GetSystemMetrics(Platform::Ui::SM_CXVSCROLL), 17);
    EXPECT_EQ(combo.view()->minimumWidth(), widest + 5 + 17) << "wider by the scroll bar";

    combo.resize(200, 21);
    AdjustGC_DropWidth(&combo);
    EXPECT_EQ(combo.view()->minimumWidth(), 200 + 5 + 17) << "never narrower than the combo";
}

TEST_F(GUIListFunctionsTest, AnItemsPictureWidensTheDropDownByItsWidthAndMargins)
{
    QComboBox combo;
    combo.resize(30, 21);
    combo.setIconSize(QSize(16, 16));
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    const QString longest = "KEYCOLORCODE.MAG";
    combo.addItem(QIcon(picture), longest);
    combo.addItem("KEYCOLORCODE.MAGEN");
    const QFontMetrics metrics(combo.font());
    const int pictured = metrics.horizontalAdvance(longest) + 16 + 20;
    // The longer text without a picture is the narrower item.
    ASSERT_GT(pictured, metrics.horizontalAdvance("KEYCOLORCODE.MAGEN"));
    ASSERT_LT(metrics.horizontalAdvance(longest), metrics.horizontalAdvance("KEYCOLORCODE.MAGEN"));
    AdjustGC_DropWidth(&combo);
    EXPECT_EQ(combo.view()->minimumWidth(), pictured + 5);
}

TEST_F(GUIListFunctionsTest, ARadioGroupChecksTheCurrentItemOrNone)
{
    struct TCase
    {
        const char* Name;
        std::uint32_t ID;
        int Expected;
    };
    const TCase cases[] = {
        {"a listed item", 3, 2},
        {"an item the filter refuses", 9, -1},
        {"an ID no item has", 0x20, -1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        (void)Refer(c.ID);
        Controls::TRadioGroup group;
        group.AddItem("old");
        group.SetItemIndex(0);
        FillGC_RadioGroup(&group, &FOwner, &FProvider, GCPropertyName);
        ASSERT_EQ(group.Count(), 3) << "nothing is inserted";
        EXPECT_EQ(group.ItemText(0), "Mischer 1");
        EXPECT_EQ(group.ItemObject(1), static_cast<void*>(Item(2)));
        EXPECT_EQ(group.GetItemIndex(), c.Expected);
    }
    Controls::TRadioGroup untouched;
    for (int i = 0; i < 3; ++i)
        untouched.AddItem("old");
    untouched.SetItemIndex(2);
    FillGC_RadioGroup(&untouched, &FOwner, &FProvider, u"NoSuchProperty");
    EXPECT_EQ(untouched.Count(), 0);
    EXPECT_EQ(untouched.GetItemIndex(), -1);
}

TEST_F(GUIListFunctionsTest, APlainListIsFilledInPlace)
{
    QListWidget list;
    for (int i = 0; i < 4; ++i)
        list.addItem(QStringLiteral("old %1").arg(i));
    QListWidgetItem* first = list.item(0);
    TGCListStrings rows(list);
    FillGC_Items(rows, &FOwner, &FProvider, &FDef);
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.item(0), first);
    EXPECT_EQ(rows.GetText(0), "Mischer 1");
    EXPECT_EQ(rows.GetObject(1), Item(2));
    EXPECT_EQ(rows.IndexOfObject(Item(3)), 2);
    EXPECT_EQ(rows.IndexOfObject(Item(9)), -1);
    EXPECT_TRUE(list.updatesEnabled());
}

TEST_F(GUIListFunctionsTest, ANullControlDoesNothing)
{
    (void)Refer(1);
    FLog.Calls.clear();
    FillGC_ComboBox(nullptr, &FOwner, &FProvider, GCPropertyName);
    FillGC_RadioGroup(nullptr, &FOwner, &FProvider, GCPropertyName);
    AdjustGC_DropWidth(nullptr);
    const Bo_ns::TQXMEditObjectDummy source(u"Mixer 1", 0, 0);
    SetGC_Text(nullptr, &source, true);
    EXPECT_TRUE(FLog.Calls.empty()) << "the provider is not even asked";
    EXPECT_EQ(GetGC_ItemIDRef(nullptr, GCPropertyName), nullptr);
    EXPECT_EQ(GetGC_ItemIDRefBase(nullptr, GCPropertyName), nullptr);
}

TEST_F(GUIListFunctionsTest, TheReferenceIsReadFromTheNamedObjectProperty)
{
    TTestItemID& reference = Refer(2);
    EXPECT_EQ(GetGC_ItemIDRef(&FOwner, GCPropertyName), &reference);
    EXPECT_EQ(GetGC_ItemIDRef(&FOwner, u"mixer"), &reference) << "names ignore case";
    EXPECT_EQ(GetGC_ItemIDRef(&FOwner, u"Missing"), nullptr);
    EXPECT_EQ(GetGC_ItemIDRefBase(&FOwner, GCPropertyName), nullptr)
        << "the test reference is no TItemIDRefBase";
}

TEST_F(GUIListFunctionsTest, CaptionsAreShownAsTheyAre)
{
    FItems[1] = std::make_unique<TTestProvider>(FRegister, FSchema, 1, u"%s <b>50%</b> &A");
    (void)Refer(1);
    QComboBox combo;
    FillGC_ComboBox(&combo, &FOwner, &FProvider, GCPropertyName);
    EXPECT_EQ(combo.itemText(0), "%s <b>50%</b> &A");
}

TEST(GUIListSetTextTest, TheSourcesLabelGoesIntoEachKindOfControl)
{
    const Bo_ns::TQXMEditObjectDummy source(u"<b>Mixer</b> %s", 0, 0);
    const QString text = "<b>Mixer</b> %s";

    QLineEdit edit;
    SetGC_Text(&edit, &source, false);
    EXPECT_EQ(edit.text(), text);
    SetGC_Text(&edit, nullptr, false);
    EXPECT_EQ(edit.text(), "");

    QComboBox editable;
    editable.setEditable(true);
    SetGC_Text(&editable, &source, false);
    EXPECT_EQ(editable.currentText(), text);

    QComboBox fixed;
    fixed.addItems({"Other", text});
    SetGC_Text(&fixed, &source, false);
    EXPECT_EQ(fixed.currentIndex(), 1) << "the item of that text";
    SetGC_Text(&fixed, nullptr, false);
    EXPECT_EQ(fixed.currentIndex(), -1);

    QLabel label;
    SetGC_Text(&label, &source, false);
    EXPECT_EQ(label.text(), text);
    EXPECT_EQ(label.textFormat(), Qt::PlainText) << "shown as text, not as markup";
}

TEST(GUIListSetTextTest, AnEmptyShowingControlTakesTheFocusWhenAsked)
{
    struct TCase
    {
        const char* Name;
        bool WithSource;
        bool Focus;
        bool Enabled;
        bool Expected;
    };
    const TCase cases[] = {
        {"empty, asked", false, true, true, true},
        {"empty, not asked", false, false, true, false},
        {"with text", true, true, true, false},
        {"disabled", false, true, false, false},
    };
    const Bo_ns::TQXMEditObjectDummy source(u"Mixer 1", 0, 0);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* other = new QLineEdit(&window);
        auto* edit = new QLineEdit(&window);
        layout->addWidget(other);
        layout->addWidget(edit);
        edit->setEnabled(c.Enabled);
        window.show();
        other->setFocus();
        SetGC_Text(edit, c.WithSource ? &source : nullptr, c.Focus);
        EXPECT_EQ(window.focusWidget() == edit, c.Expected);
    }
    QLineEdit hidden;
    SetGC_Text(&hidden, nullptr, true);
    EXPECT_EQ(hidden.focusWidget(), nullptr) << "a control that is not showing";
}

}  // namespace
