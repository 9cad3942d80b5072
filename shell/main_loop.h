#pragma once
// The desktop's main loop; returns when a restart of the start-up is asked for.

void runMainLoop();
// Polls the keyboard until a key comes; the key is dropped.
void waitForAnyKey();
