# The game's floors, lowest first, and the folders of each. A folder may
# include its own files, the engine, and any folder of a lower floor; between
# two folders of one floor only the pairs listed below. Each floor builds as
# one static library, hexmarch_<floor>, that links the floor below it.
# Read by the build and by the include check (cmake/CheckIncludes.cmake).

set(HEXMARCH_FLOORS base transport tuning realm_model realm_rules battle_sim shared shell client scene presentation)

set(HEXMARCH_FLOOR_base        base)
set(HEXMARCH_FLOOR_transport   net text)
set(HEXMARCH_FLOOR_tuning      tuning)
set(HEXMARCH_FLOOR_realm_model realm/model)
set(HEXMARCH_FLOOR_realm_rules realm/rules)
set(HEXMARCH_FLOOR_battle_sim  battle/sim)
set(HEXMARCH_FLOOR_shared      quests/shared tutorial/shared)
set(HEXMARCH_FLOOR_shell       shell account ui/framework)
# battle/setup: the battle's settings records and the view's hook, read by the battle scene and its view.
set(HEXMARCH_FLOOR_client      realm/client quests/client tutorial/client battle/setup)
# The top of the house in two: the scene (the client grid and cells, the
# renderer core, terrain and water) below its presentation (the displays and
# ambient life on the cells, the realm interface and panels, the battle scene
# and its view, audio).
set(HEXMARCH_FLOOR_scene        realm/grid render/scene render/terrain)
set(HEXMARCH_FLOOR_presentation realm/display ui/realm ui/panels battle/client battle/view audio)

# Includes allowed between two folders of the same floor, "from -> to".
set(HEXMARCH_SAME_FLOOR_INCLUDES
  "ui/framework -> shell"
  "realm/client -> quests/client"
  # The realm state keeps the tutorial's position and the contextual advisor;
  # its tutorial runner, which carries the commands out on the realm state,
  # lives beside it in realm/client.
  "realm/client -> tutorial/client"
  "tutorial/client -> quests/client"
  # The account clients use the shell's settings, texts, stored preferences
  # and the preferences' encryption.
  "account -> shell"
  # The renderer core draws the client grid's cells in sections under its
  # regions, with the grid's polygon utilities.
  "render/scene -> realm/grid"
  # The terrain and water draw the client cells and fill the grid's terrain
  # hook; the terrain's renderer is a member of the realm renderer, drawn in
  # its sections with its camera and reference positions.
  "render/terrain -> realm/grid"
  "render/terrain -> render/scene"
  # The legal panels (terms of service, accept conditions) are panels of the
  # framework; the framework finds the terms panel through the shared panel
  # factory that account/ implements.
  "account -> ui/framework"
  # The realm interface builds on the realm's panel manager and its dialogs,
  # plays its interface sounds, and shows the structures, herds and icons
  # of the cells it points at.
  "ui/realm -> ui/panels"
  "ui/realm -> audio"
  "ui/realm -> realm/display"
)

# The executable's folder sits above every floor; the engine below them all
# and includes nothing of the game.
set(HEXMARCH_TOP_FOLDERS app)
