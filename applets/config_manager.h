/*
 * Changes settings by number; a failed save on Esc reopens the dialog.
 */
#pragma once
void runConfigurationManager();
