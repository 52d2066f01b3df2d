#pragma once
// A backend header that reaches the object model through a header of its own: the include check
// must find it two steps away.
#include "tests/include_check/model/frame.hpp"
