/*
 * Checks that an engine can be constructed and starts without objects.
 */
#include <gtest/gtest.h>
#include "engine/core/engine.h"
TEST(Smoke, Builds) { gw::Engine e; EXPECT_EQ(e.objects().size(), 0u); }
