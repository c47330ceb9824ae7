#include "FileTypesFixture.h"
