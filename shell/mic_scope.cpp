/*
 * Defines a global runMicScope whose body is empty, so calls return at once.
 */
#include "shell/mic_scope.h"

void runMicScope() {}
