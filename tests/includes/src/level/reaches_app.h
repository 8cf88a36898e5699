#pragma once
#include <string>
#include "platform/device.h"
#include "app/options.h"
