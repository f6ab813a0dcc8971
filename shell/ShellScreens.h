// Registers the screen classes of the shell with ScreenClasses, once at
// start-up, before the start-up screen loads them.
//
//   RegisterShellScreens();
//
// Main thread only.
#pragma once

void RegisterShellScreens();
