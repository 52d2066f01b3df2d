#pragma once
// Part of the include check's fixture: a model header that knows the object model.
#include "engine/core/world.hpp"
