#pragma once
#include "engine/core/engine.h"
#include "platform/drive_input.h"
#include "level/game_manager.h"
