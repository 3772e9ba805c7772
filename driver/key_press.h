// The platform half of waitForKey.

#ifndef DRIVER_KEY_PRESS_H_
#define DRIVER_KEY_PRESS_H_

// Waits for one key press when standard input is an interactive console
// and returns at once otherwise.
void waitForKeyPress();

#endif  // DRIVER_KEY_PRESS_H_
