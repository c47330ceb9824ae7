#include "QVBOBaseFixture.h"
