/*
 * Runs the address book until Esc or S returns to the desktop.
 */
#pragma once
void runAddressBook();
