/*
 * Holds the one set of colours the toolkit's drawing code shares.
 */
#include "toolkit/scheme.h"

ToolkitScheme toolkitScheme;
