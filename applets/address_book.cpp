/*
 * Returns at once, so LEDRA just leads to the next pass.
 */
#include "applets/address_book.h"

void runAddressBook() {}
