#pragma once
#include "engine/core/ref.h"
#include "platform/device.h"
