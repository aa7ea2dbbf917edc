# The game's floors, lowest first, and the folders of each. A folder may
# include its own files, the engine, and any folder of a lower floor; between
# two folders of one floor only the pairs listed below. Each floor builds as
# one static library, hexmarch_<floor>, that links the floor below it.
# Read by the build and by the include check (cmake/CheckIncludes.cmake).

set(HEXMARCH_FLOORS base transport tuning realm_model realm_rules battle_sim shared shell client view)

set(HEXMARCH_FLOOR_base        base)
set(HEXMARCH_FLOOR_transport   net text)
set(HEXMARCH_FLOOR_tuning      tuning)
set(HEXMARCH_FLOOR_realm_model realm/model)
set(HEXMARCH_FLOOR_realm_rules realm/rules)
set(HEXMARCH_FLOOR_battle_sim  battle/sim)
set(HEXMARCH_FLOOR_shared      quests/shared tutorial/shared)
set(HEXMARCH_FLOOR_shell       shell account ui/framework)
set(HEXMARCH_FLOOR_client      realm/client quests/client tutorial/client)
set(HEXMARCH_FLOOR_view        render/terrain render/scene realm/display ui/realm ui/panels
                               battle/client battle/view audio)

# Includes allowed between two folders of the same floor, "from -> to".
set(HEXMARCH_SAME_FLOOR_INCLUDES
  "ui/framework -> shell"
  "realm/client -> quests/client"
  "realm/client -> tutorial/client"
  "tutorial/client -> quests/client"
  # The account clients use the shell's settings, texts and stored
  # preferences; the stored preferences encrypt user names with the
  # account's stored-value encryption.
  "account -> shell"
  "shell -> account"
  # The legal panels (terms of service, accept conditions) are panels of the
  # framework; the base panel manager makes the terms panel every scene
  # with panels offers.
  "account -> ui/framework"
  "ui/framework -> account"
)

# The executable's folder sits above every floor; the engine below them all
# and includes nothing of the game.
set(HEXMARCH_TOP_FOLDERS app)
