/*
 * Takes typed commands until EXIT, SETUP or REBOOT ends the loop.
 */
#pragma once
void runCommandLine();
