#pragma once

/// Gives a class the name the system prints for it ("Bo_ns::TBlockMsg"): an explicit text,
/// never the compiler's type name, so logs and error texts read the same on every build.
#define QXM_CLASS_NAME(name)                                                                       \
    static constexpr const char* StaticClassName()                                                 \
    {                                                                                              \
        return name;                                                                               \
    }

/// QXM_CLASS_NAME for block objects: also answers GetQualifiedClassName.
#define QXM_BLOCK_CLASS_NAME(name)                                                                 \
    QXM_CLASS_NAME(name)                                                                           \
    const char* GetQualifiedClassName() const override                                             \
    {                                                                                              \
        return name;                                                                               \
    }
