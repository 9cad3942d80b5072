#pragma once
// Everything a program may use of the PC.
#include "platform/base/ascii_case.h"
#include "platform/base/failure.h"
#include "platform/clock/clock.h"
#include "platform/devices/keyboard.h"
#include "platform/devices/mouse.h"
#include "platform/devices/ports.h"
#include "platform/devices/sound.h"
#include "platform/dos/system.h"
#include "platform/files/files.h"
#include "platform/screen/screen.h"
#include "platform/text/input.h"
#include "platform/text/output.h"
