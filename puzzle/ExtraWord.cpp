/*
 * Logs the extra word at debug level and leaves extraWords untouched.
 */
#include "puzzle/ExtraWord.h"

#include "engine/io/Log.h"

void ExtraWord::ProcessWorld(const GameLevel& level, const std::string& word) {
    engine::log::Debug("extra word {} of level {} (the collector is not built yet)", word,
                       level.level);
}
