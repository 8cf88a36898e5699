#pragma once
#include "level/object_ops.h"
#include "frontend/music_manager.h"
