#pragma once
// The desktop's main loop; returns when a restart of the start-up is asked for.

void runMainLoop();
