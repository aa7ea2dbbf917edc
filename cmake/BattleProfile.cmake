# Profile-guided optimisation of the battle model (HEXMARCH_BATTLE_PGO, on in
# the release preset). The step is branchy integer code whose hot paths only a
# run shows, and laying it out by measured counts makes it markedly faster.
# The library is built twice:
#   1. hexmarch_battle_sim_training: the same sources, instrumented, linked
#      into hexmarch-battle-training, which plays battles of its own and
#      leaves its counts in battle-profile/;
#   2. hexmarch_battle_sim itself, compiled with those counts.
# The two copies' objects lie in different folders, so nothing may tie the
# counts to an object's path: -fprofile-prefix-path names each count file
# after its source's path below the target's object folder, and
# profile-func-internal-id keys the functions of internal linkage by their
# place in the file instead of by a digest that holds the object's path
# (without it, every such function would go without its counts). The counts
# steer only code layout, inlining and unrolling: the simulation computes bit
# for bit the same.
#
# Every object of the library force-includes battle-profile.h, an empty file
# the training run touches, so the objects are rebuilt whenever the counts
# change. (The compiler cache does not take these options: both copies are
# always compiled.)
#
# Without the option the trainer is built on the plain library, and the suite
# runs it, so that it keeps building and playing.

set(battle_floors_below)
foreach(floor IN LISTS HEXMARCH_FLOORS)
  if(floor STREQUAL "battle_sim")
    break()
  endif()
  list(PREPEND battle_floors_below hexmarch_${floor})
endforeach()
add_executable(hexmarch-battle-training tools/battle_training/main.cpp)
set_target_properties(hexmarch-battle-training PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/tools")

if(NOT HEXMARCH_BATTLE_PGO)
  hexmarch_link_whole(hexmarch-battle-training hexmarch_battle_sim ${battle_floors_below} ${HEXMARCH_ENGINE_LIBS})
  if(HEXMARCH_BUILD_TESTS)
    add_test(NAME battle.training_plays COMMAND hexmarch-battle-training)
  endif()
  return()
endif()

set(battle_profile_dir "${CMAKE_BINARY_DIR}/battle-profile")
set(battle_profile_header "${CMAKE_BINARY_DIR}/battle-profile.h")
set(battle_objects "${CMAKE_BINARY_DIR}/CMakeFiles")

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR CMAKE_CXX_COMPILER_VERSION VERSION_LESS 11)
  message(FATAL_ERROR "HEXMARCH_BATTLE_PGO needs GCC 11 or later (-fprofile-prefix-path)")
endif()

get_target_property(battle_sources hexmarch_battle_sim SOURCES)
get_target_property(battle_links hexmarch_battle_sim LINK_LIBRARIES)
get_target_property(battle_ipo hexmarch_battle_sim INTERPROCEDURAL_OPTIMIZATION_RELEASE)
add_library(hexmarch_battle_sim_training STATIC ${battle_sources})
target_include_directories(hexmarch_battle_sim_training PUBLIC "${CMAKE_SOURCE_DIR}" "${CMAKE_BINARY_DIR}/generated")
target_link_libraries(hexmarch_battle_sim_training PUBLIC ${battle_links})
set_property(TARGET hexmarch_battle_sim_training PROPERTY INTERPROCEDURAL_OPTIMIZATION_RELEASE ${battle_ipo})
# One thread runs the training, so the counters need no atomic updates.
target_compile_options(hexmarch_battle_sim_training PRIVATE
  "-fprofile-generate=${battle_profile_dir}" -fprofile-update=single --param=profile-func-internal-id=1
  "-fprofile-prefix-path=${battle_objects}/hexmarch_battle_sim_training.dir")
target_link_options(hexmarch_battle_sim_training INTERFACE -fprofile-generate)

# Whole archives: every object of the library writes its counts, even one the
# training never calls into, so that no object is left without a profile.
hexmarch_link_whole(hexmarch-battle-training hexmarch_battle_sim_training ${battle_floors_below} ${HEXMARCH_ENGINE_LIBS})

# Old counts would be merged into the new ones: the run starts from none.
add_custom_command(OUTPUT "${battle_profile_header}"
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${battle_profile_dir}"
  COMMAND hexmarch-battle-training
  COMMAND "${CMAKE_COMMAND}" -E touch "${battle_profile_header}"
  DEPENDS hexmarch-battle-training
  COMMENT "Training the battle model's profile"
  VERBATIM)
add_custom_target(battle_profile DEPENDS "${battle_profile_header}")
add_dependencies(hexmarch_battle_sim battle_profile)
target_compile_options(hexmarch_battle_sim PRIVATE
  "-fprofile-use=${battle_profile_dir}" -fprofile-partial-training --param=profile-func-internal-id=1
  "-fprofile-prefix-path=${battle_objects}/hexmarch_battle_sim.dir"
  -include "${battle_profile_header}")
