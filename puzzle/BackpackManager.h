// The player's counted items. So far only the item kinds, which are also the
// bonus kind of a board cell and, through it, of the saved crossing states.
#pragma once

class BackpackManager {
public:
    enum class ItemType { None = 0, GoldFlower = 1, SilverKey = 2, Coins = 4, Finger = 5 };
};
