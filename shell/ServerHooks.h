// Connects the server client's answers to the parts of the game above it:
// the user's ad plan and the ad configuration to the ad scheduler, fresh
// level sets to the level library (on the screen manager's object), the ad
// unit table to the configuration, and the player's highest level and
// language index to the requests that send them.
//
//   ServerHooks::Connect();   // at start-up, before the screen manager wakes
//
// Calling it again changes nothing. Main thread only.
#pragma once

namespace ServerHooks {

void Connect();

}  // namespace ServerHooks
