#include "ProgramFile.h"

#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

TProgramFileCheck CheckProgramFile(const UString& path)
{
    if (path.empty() || path[0] != u'/')
        return TProgramFileCheck::NotAbsolute;
    struct stat info
    {};
    if (::stat(UStringToUtf8(path).c_str(), &info) != 0)
        return TProgramFileCheck::Missing;
    if (!S_ISREG(info.st_mode))
        return TProgramFileCheck::NotRegularFile;
    if (info.st_uid != ::getuid() && info.st_uid != 0)
        return TProgramFileCheck::ForeignOwner;
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return TProgramFileCheck::WritableByOthers;
    return TProgramFileCheck::Trusted;
}

const char16_t* ProgramFileCheckText(TProgramFileCheck check)
{
    switch (check) {
    case TProgramFileCheck::Trusted:
        return u"trusted";
    case TProgramFileCheck::NotAbsolute:
        return u"not an absolute path";
    case TProgramFileCheck::Missing:
        return u"no such file";
    case TProgramFileCheck::NotRegularFile:
        return u"not a regular file";
    case TProgramFileCheck::ForeignOwner:
        return u"owned by another user";
    case TProgramFileCheck::WritableByOthers:
        return u"writable by group or others";
    }
    return u"unknown";
}

}  // namespace Platform
