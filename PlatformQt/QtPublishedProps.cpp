/*
 * Gives access by name to the properties of a Qt object, as numbers or as enumeration names. Each
 * call looks the name up afresh, first among the object's meta properties and, where numbers are
 * concerned, then among the integer properties added by hand. A meta property hides an added one
 * of the same name, even when its own type is unsupported. Failures are reported by return value:
 * Missing, 0, an empty name or false.
 */
#include <Platform/Text/CaseMapping.h>
#include <PlatformQt/QtPublishedProps.h>

#include <QMetaEnum>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

namespace PlatformQt {

using Platform::UString;
using Platform::UStringView;
using Platform::Ui::TPropKind;

namespace {

bool IsBool(const QMetaProperty& p)
{
    return p.metaType().id() == QMetaType::Bool;
}

bool IsInteger(const QMetaProperty& p)
{
    switch (p.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Keeps a reference only, so the object must outlive this adapter.
TQtPublishedProps::TQtPublishedProps(QObject& object)
    : FObject(object)
{}

void TQtPublishedProps::AddInteger(UStringView name,
                                   std::function<std::int64_t()> get,
                                   std::function<void(std::int64_t)> set)
{
    // The name is copied, but what the callbacks capture must stay valid as long as they are held.
    // Duplicate names are not rejected; the one added first is found. An empty get reads as 0, and
    // an empty set makes writing fail.
    FExtras.push_back({UString(name), std::move(get), std::move(set)});
}

int TQtPublishedProps::MetaIndex(UStringView name) const
{
    const QMetaObject* meta = FObject.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QString propName = QString::fromLatin1(meta->property(i).name());
        if (Platform::CompareTextIgnoreCase(propName.toStdU16String(), name) == 0)
            return i;
    }
    return -1;
}

// The pointer refers into FExtras and is good only until the next AddInteger, which may move the
// elements.
const TQtPublishedProps::TExtra* TQtPublishedProps::Extra(UStringView name) const
{
    for (const TExtra& extra : FExtras)
        if (Platform::CompareTextIgnoreCase(extra.Name, name) == 0)
            return &extra;
    return nullptr;
}

TPropKind TQtPublishedProps::Find(UStringView name) const
{
    const int index = MetaIndex(name);
    if (index >= 0) {
        const QMetaProperty p = FObject.metaObject()->property(index);
        if (IsBool(p) || p.isEnumType())
            return TPropKind::Enumeration;
        if (IsInteger(p))
            return TPropKind::Integer;
        // Stops here without trying the added properties, so a string property, for example,
        // counts as missing.
        return TPropKind::Missing;
    }
    return Extra(name) ? TPropKind::Integer : TPropKind::Missing;
}

std::int64_t TQtPublishedProps::GetOrd(UStringView name) const
{
    const int index = MetaIndex(name);
    if (index >= 0) {
        const QMetaProperty p = FObject.metaObject()->property(index);
        if (!IsBool(p) && !p.isEnumType() && !IsInteger(p))
            return 0;
        // A boolean reads as 0 or 1, an enumeration as its numeric value.
        return p.read(&FObject).toLongLong();
    }
    const TExtra* extra = Extra(name);
    return extra && extra->Get ? extra->Get() : 0;
}

UString TQtPublishedProps::GetEnumName(UStringView name) const
{
    const int index = MetaIndex(name);
    if (index < 0)
        return {};
    const QMetaProperty p = FObject.metaObject()->property(index);
    if (IsBool(p))
        return p.read(&FObject).toBool() ? u"True" : u"False";
    // A value that matches no key gives a null key and so an empty name.
    if (p.isEnumType())
        return QString::fromLatin1(p.enumerator().valueToKey(p.read(&FObject).toInt()))
            .toStdU16String();
    return {};
}

bool TQtPublishedProps::SetOrd(UStringView name, std::int64_t value)
{
    const int index = MetaIndex(name);
    if (index >= 0) {
        QMetaProperty p = FObject.metaObject()->property(index);
        if (!p.isWritable())
            return false;
        // Any nonzero number counts as true.
        if (IsBool(p))
            return p.write(&FObject, QVariant(value != 0));
        // Passed as a 64-bit number; write converts it to the property's own type and answers
        // false when it can't.
        if (p.isEnumType() || IsInteger(p))
            return p.write(&FObject, QVariant(static_cast<qlonglong>(value)));
        return false;
    }
    const TExtra* extra = Extra(name);
    if (!extra || !extra->Set)
        return false;
    extra->Set(value);
    return true;
}

// Handles booleans and enumerations only. Added properties are integers without names, so they
// answer false here.
bool TQtPublishedProps::SetEnumName(UStringView name, UStringView value)
{
    const int index = MetaIndex(name);
    if (index < 0)
        return false;
    QMetaProperty p = FObject.metaObject()->property(index);
    if (IsBool(p)) {
        if (Platform::CompareTextIgnoreCase(value, u"True") == 0)
            return p.write(&FObject, QVariant(true));
        if (Platform::CompareTextIgnoreCase(value, u"False") == 0)
            return p.write(&FObject, QVariant(false));
        return false;
    }
    if (!p.isEnumType())
        return false;
    const QMetaEnum e = p.enumerator();
    // Keys are compared one at a time, ignoring case, so a combination of flags such as "A|B"
    // matches none.
    for (int i = 0; i < e.keyCount(); ++i) {
        const QString key = QString::fromLatin1(e.key(i));
        if (Platform::CompareTextIgnoreCase(key.toStdU16String(), value) == 0)
            return p.write(&FObject, QVariant(e.value(i)));
    }
    return false;
}

}  // namespace PlatformQt
