#include "Testing/CommaLocale.h"

#include <clocale>

namespace Testing {

namespace {

struct TCommaPoint : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
};

}  // namespace

TCommaLocale::TCommaLocale()
    : PreviousC(std::setlocale(LC_ALL, nullptr))
{
    std::locale::global(std::locale(std::locale::classic(), new TCommaPoint));
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE", "nl_NL.UTF-8"}) {
        if (std::setlocale(LC_ALL, name))
            break;
    }
}

TCommaLocale::~TCommaLocale()
{
    // A named global locale sets the C locale to its own name: the C locale comes last.
    std::locale::global(PreviousGlobal);
    std::setlocale(LC_ALL, PreviousC.c_str());
}

}  // namespace Testing
