# The game's layers, bottom first. A folder may include only itself and the
# folders listed before it; scripts/check_layers.py enforces this in ./test.
#   engine        our own engine: objects, time, routines, tweens, ui model, io
#   art           the game's sprites and sounds, made into the engine's catalogues
#   localisation  string tables and language switching
#   services      configuration, server client, analytics, notifications
#   ads           ad networks' façade and the ad unit table
#   puzzle        the game's model: levels, session, progress, wallet, daily
#   rewards       spin-wheel prize table and draw
#   screens       the screen framework: UIManager, BaseUI, coin flights
#   board         the play screen and its parts
#   shell         start-up, main screen, level select, popups, script, bot
#   app           the executables (the only game code that may include engine/sdl)
set(WORDGAME_LAYERS engine art localisation services ads puzzle rewards screens board shell app)
