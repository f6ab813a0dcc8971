// Registers the play screen and the popups of play with ScreenClasses, once
// at start-up, before the start-up screen loads them.
//
//   RegisterPlayScreens();
//
// Main thread only.
#pragma once

void RegisterPlayScreens();
