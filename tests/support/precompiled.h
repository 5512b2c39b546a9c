// The test programs' precompiled header (cmake/precompiled.cmake): the
// library set and GoogleTest.
#pragma once

#include "cmake/precompiled.h"

#include <gtest/gtest.h>
