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
# battle/setup: the battle's settings records and the view's hook, read by the battle scene and its view.
set(HEXMARCH_FLOOR_client      realm/client quests/client tutorial/client battle/setup)
set(HEXMARCH_FLOOR_view        render/terrain render/scene realm/display ui/realm ui/panels
                               battle/client battle/view audio)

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
  # The realm renderer draws the client grid's cells in sections that hang
  # under the client regions; the regions' open-area outline is built with
  # the renderer's polygon utilities.
  "render/scene -> realm/display"
  "realm/display -> render/scene"
  # The realm renderer's terrain member is the terrain's renderer; the
  # terrain's triangles use the realm renderer's polygon utilities' tangents.
  "render/scene -> render/terrain"
  "render/terrain -> render/scene"
  # The terrain model fills the client grid's terrain hook and builds the
  # section meshes from the client cells.
  "render/terrain -> realm/display"
  # The structure displays draw the models of the on-demand catalogue and
  # loaders, and the display factory makes those loaders (see also above).
  # The legal panels (terms of service, accept conditions) are panels of the
  # framework; the base panel manager makes the terms panel every scene
  # with panels offers.
  "account -> ui/framework"
  "ui/framework -> account"
  # The realm interface builds on the realm's panel manager and its dialogs,
  # plays its interface sounds, and places popups over the displayed cells.
  "ui/realm -> ui/panels"
  "ui/realm -> audio"
  "ui/realm -> realm/display"
  # The battlefield view steps the gusting wind of the vegetation shaders.
  "battle/view -> render/scene"
  # The battlefield's water surfaces reflect through the terrain's shared
  # reflection levels.
  "battle/view -> render/terrain"
  # The battle phase turns touches into orders by picking the view's troops,
  # the battle cameras frame, follow and stage the view's units, and the
  # battle panels and the battle tutorial show and point at the view's
  # armies, units and artillery pieces.
  "battle/client -> battle/view"
  # The realm sound driver reads the client cells' world positions and water
  # pool levels and picks the cell under the view with the client grid.
  "audio -> realm/display"
  # The battle sound driver hears the battlefield view's armies, soldiers,
  # volleys and loaded clips.
  "audio -> battle/view"
)

# The executable's folder sits above every floor; the engine below them all
# and includes nothing of the game.
set(HEXMARCH_TOP_FOLDERS app)
