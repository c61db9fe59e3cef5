#include "tests/engine/EngineFixture.h"
