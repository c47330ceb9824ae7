#include "ValueEditorFixture.h"
