/*
 * Returns at once; SETUP then only redraws the desktop and leaves.
 */
#include "applets/config_manager.h"

void runConfigurationManager() {}
