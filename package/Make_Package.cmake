# Packs the game's setup: run by the tumbleweave_setup target as
#   cmake -DMFS3=... -DSETUP=... -DUNINSTALL=... -DGAME_DIR=... -DLANGUAGE_LIST=... -DSCRIPT=...
#         -DWORK=... -DOUT=... -P Make_Package.cmake
# The payload is the game program, the programs' icons and its three data folders, named as they lie in the game
# folder (\tumbleweave, \GAMEGFX\...); anything else there (build stamps, files a test run of the
# game left) stays out. The setup-time files are the language list, the script and Uninstall.

foreach(input MFS3 SETUP UNINSTALL GAME_DIR LANGUAGE_LIST SCRIPT WORK OUT ICON)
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
file(SIZE ${UNINSTALL} installed_bytes)
foreach(file IN LISTS payload_files)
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
  COMMAND ${MFS3} create --quiet ${archive} --setup ${LANGUAGE_LIST} ${SCRIPT} ${UNINSTALL}
          --payload --from ${GAME_DIR} ${items}
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE ${archive})
  message(FATAL_ERROR "tumbleweave-setup: mfs3 create failed (${status})")
endif()
execute_process(COMMAND ${MFS3} append --quiet ${SETUP} ${archive} ${OUT} RESULT_VARIABLE status)
file(REMOVE ${archive})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "tumbleweave-setup: mfs3 append failed (${status})")
endif()
file(CHMOD ${OUT} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
list(LENGTH payload_files file_count)
file(SIZE ${OUT} package_bytes)
message(STATUS "tumbleweave-setup: ${file_count} files (${installed_bytes} bytes installed with Uninstall) "
               "in ${package_bytes} bytes")
