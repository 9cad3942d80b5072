/*
 * The single instance shared by key dispatch and the main loop.
 */
#include "shell/handover.h"

HandOver handOver;
