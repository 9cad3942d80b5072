/*
 * Returns at once whatever the argument, touching neither screen nor mode.
 */
#include "applets/about_screen.h"

void showAboutScreen(int) {}
