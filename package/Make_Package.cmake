# Packs the game's setup: run by the tumbleweave_setup target as
#   cmake -DMFS3=... -DSETUP=... -DUNINSTALL=... -DGAME_DIR=... -DLANGUAGE_LIST=... -DSCRIPT=...
#         -DWORK=... -DOUT=... -DOBJCOPY=... -DSTRIP=... -P Make_Package.cmake
# The payload is the game program, the programs' icons and its three data folders, named as they lie in the game
# folder (\tumbleweave, \GAMEGFX\...); anything else there (build stamps, files a test run of the
# game left) stays out. The setup-time files are the language list, the script and Uninstall.
# The three programs go in stripped; their debug information stays in WORK (NAME.debug, which
# the stripped program names, so a debugger finds it there). WORK/stage holds the payload as
# shipped, WORK/Uninstall the Uninstall.

foreach(input MFS3 SETUP UNINSTALL GAME_DIR LANGUAGE_LIST SCRIPT WORK OUT OBJCOPY STRIP ICON)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "Make_Package.cmake needs -D${input}=...")
  endif()
endforeach()

# The programs' icon goes beside each program, where their desktop entries find it.
set(shipped_items tumbleweave tumbleweave.png Uninstall.png GAMEGFX GameSfx GameMUSIC)
foreach(program tumbleweave Uninstall)
  configure_file(${ICON} ${GAME_DIR}/${program}.png COPYONLY)
endforeach()

# The installer reads a line break after the last language as one more, empty, language, and then
# asks the user to choose between the two.
file(READ ${LANGUAGE_LIST} language_list)
if(language_list MATCHES "[\r\n]$")
  message(FATAL_ERROR "tumbleweave-setup: ${LANGUAGE_LIST} must not end with a line break")
endif()

# Writes a stripped copy of PROGRAM to STRIPPED, and its debug information beside it.
function(strip_program program stripped)
  get_filename_component(name ${stripped} NAME)
  set(debug ${WORK}/${name}.debug)
  execute_process(COMMAND ${OBJCOPY} --only-keep-debug ${program} ${debug} RESULT_VARIABLE status)
  if(status EQUAL 0)
    execute_process(COMMAND ${STRIP} --strip-all -o ${stripped} ${program} RESULT_VARIABLE status)
  endif()
  if(status EQUAL 0)
    execute_process(COMMAND ${OBJCOPY} --add-gnu-debuglink=${debug} ${stripped} WORKING_DIRECTORY ${WORK}
                    RESULT_VARIABLE status)
  endif()
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "tumbleweave-setup: cannot strip ${program} (${status})")
  endif()
endfunction()

# The payload is packed from a stage: the stripped game beside copies of the data folders (what
# the package ships, for the package tests to compare with).
set(stage ${WORK}/stage)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage})
foreach(item IN LISTS shipped_items)
  if(item STREQUAL "tumbleweave" AND EXISTS ${GAME_DIR}/${item})
    strip_program(${GAME_DIR}/${item} ${stage}/${item})
  elseif(EXISTS ${GAME_DIR}/${item})
    file(COPY ${GAME_DIR}/${item} DESTINATION ${stage})
  endif()
endforeach()
strip_program(${UNINSTALL} ${WORK}/Uninstall)
strip_program(${SETUP} ${WORK}/setup)

# mfs3 orders each folder's files so that Uninstall, going through the log newest line first,
# empties and removes the data folders bottom-up; the program comes first.
set(items "")
set(payload_files "")
foreach(item IN LISTS shipped_items)
  if(IS_DIRECTORY ${GAME_DIR}/${item})
    file(GLOB_RECURSE files FOLLOW_SYMLINKS ${GAME_DIR}/${item}/*)
    list(APPEND payload_files ${files})
    list(APPEND items ${item})
  elseif(EXISTS ${GAME_DIR}/${item})
    list(APPEND payload_files ${GAME_DIR}/${item})
    list(APPEND items ${item})
  else()
    message(WARNING "tumbleweave-setup: ${GAME_DIR}/${item} does not exist; the package goes without it")
  endif()
endforeach()
if(NOT payload_files)
  message(FATAL_ERROR "tumbleweave-setup: nothing to pack in ${GAME_DIR}")
endif()

# The script's Need must cover what lands in the installation folder.
file(SIZE ${WORK}/Uninstall installed_bytes)
foreach(file IN LISTS payload_files)
  string(REPLACE "${GAME_DIR}/" "${stage}/" file ${file})
  file(SIZE ${file} bytes)
  math(EXPR installed_bytes "${installed_bytes} + ${bytes}")
endforeach()
file(STRINGS ${SCRIPT} need_lines REGEX "^[ \t]*Need[ \t]*=[ \t]*[0-9]+[ \t]*;")
string(REGEX MATCH "[0-9]+" need "${need_lines}")
if(NOT need OR need LESS installed_bytes)
  message(WARNING "tumbleweave-setup: the installation takes ${installed_bytes} bytes, but Need in "
                  "${SCRIPT} is '${need}': raise it")
endif()

set(archive ${WORK}/tumbleweave.mfs)
execute_process(
  COMMAND ${MFS3} create --quiet ${archive} --setup ${LANGUAGE_LIST} ${SCRIPT} ${WORK}/Uninstall
          --payload --from ${stage} ${items}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${archive})
  message(FATAL_ERROR "tumbleweave-setup: mfs3 create failed (${status})")
endif()
execute_process(COMMAND ${MFS3} append --quiet ${WORK}/setup ${archive} ${OUT} RESULT_VARIABLE status)
file(REMOVE ${archive})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "tumbleweave-setup: mfs3 append failed (${status})")
endif()
file(CHMOD ${OUT} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
list(LENGTH payload_files file_count)
file(SIZE ${OUT} package_bytes)
message(STATUS "tumbleweave-setup: ${file_count} files (${installed_bytes} bytes installed with Uninstall) "
               "in ${package_bytes} bytes")
