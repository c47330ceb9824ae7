#pragma once

#include <Components/Controls/Graphics/UpdatesOff.h>

#include <QString>

#include <optional>

class QComboBox;
class QListWidget;

namespace Bo_ns {
class IQXMClass;
}  // namespace Bo_ns

namespace Controls {
class TRadioGroup;
}  // namespace Controls

namespace Qxm_ctrls {

/// The entries of a list control as the list functions fill them: a text and an object per
/// entry, changed in place, with an update bracket around a run of changes. The object is not
/// owned; the control keeps it with the entry.
class TGCStrings
{
public:
    virtual ~TGCStrings() = default;

    virtual int Count() const = 0;
    virtual QString GetText(int index) const = 0;
    virtual Bo_ns::IQXMClass* GetObject(int index) const = 0;
    /// The entry keeps its place (and what the control holds for it besides text and object).
    virtual void Put(int index, const QString& text, Bo_ns::IQXMClass* object) = 0;
    virtual void Add(const QString& text, Bo_ns::IQXMClass* object) = 0;
    virtual void Insert(int index, const QString& text, Bo_ns::IQXMClass* object) = 0;
    virtual void Delete(int index) = 0;
    /// The control is repainted once the bracket closes.
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;

    /// The first entry holding the object, -1 when none does.
    int IndexOfObject(const Bo_ns::IQXMClass* object) const;
};

/// The items of a combo box; the object is the item's data. Changing the items chooses no
/// item: adding to a combo box without a current item keeps it without one, and deleting the
/// current item leaves none current.
class TGCComboStrings final : public TGCStrings
{
public:
    explicit TGCComboStrings(QComboBox& combo);

    int Count() const override;
    QString GetText(int index) const override;
    Bo_ns::IQXMClass* GetObject(int index) const override;
    void Put(int index, const QString& text, Bo_ns::IQXMClass* object) override;
    void Add(const QString& text, Bo_ns::IQXMClass* object) override;
    void Insert(int index, const QString& text, Bo_ns::IQXMClass* object) override;
    void Delete(int index) override;
    void BeginUpdate() override;
    void EndUpdate() override;

private:
    QComboBox& FCombo;
    std::optional<Controls::TUpdatesOff> FUpdatesOff;
};

/// The buttons of a radio group.
class TGCRadioGroupStrings final : public TGCStrings
{
public:
    explicit TGCRadioGroupStrings(Controls::TRadioGroup& group);

    int Count() const override;
    QString GetText(int index) const override;
    Bo_ns::IQXMClass* GetObject(int index) const override;
    void Put(int index, const QString& text, Bo_ns::IQXMClass* object) override;
    void Add(const QString& text, Bo_ns::IQXMClass* object) override;
    void Insert(int index, const QString& text, Bo_ns::IQXMClass* object) override;
    void Delete(int index) override;
    void BeginUpdate() override;
    void EndUpdate() override;

private:
    Controls::TRadioGroup& FGroup;
};

/// The rows of a plain list; the object is the row's data.
class TGCListStrings final : public TGCStrings
{
public:
    explicit TGCListStrings(QListWidget& list);

    int Count() const override;
    QString GetText(int index) const override;
    Bo_ns::IQXMClass* GetObject(int index) const override;
    void Put(int index, const QString& text, Bo_ns::IQXMClass* object) override;
    void Add(const QString& text, Bo_ns::IQXMClass* object) override;
    void Insert(int index, const QString& text, Bo_ns::IQXMClass* object) override;
    void Delete(int index) override;
    void BeginUpdate() override;
    void EndUpdate() override;

private:
    QListWidget& FList;
    std::optional<Controls::TUpdatesOff> FUpdatesOff;
};

}  // namespace Qxm_ctrls
