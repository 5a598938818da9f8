# Packs the game's setup: run by the tumbleweave_setup target as
#   cmake -DMFS3=... -DSETUP=... -DUNINSTALL=... -DGAME_DIR=... -DLANGUAGE_LIST=... -DSCRIPT=...
#         -DWORK=... -DOUT=... -P Make_Package.cmake
# The payload is the game program and its three data folders, named as they lie in the game
# folder (\tumbleweave, \GAMEGFX\...); anything else there (build stamps, files a test run of the
# game left) stays out. The setup-time files are the language list, the script and Uninstall.

foreach(input MFS3 SETUP UNINSTALL GAME_DIR LANGUAGE_LIST SCRIPT WORK OUT)
  if(NOT DEFINED ${input})
    message(FATAL_ERROR "Make_Package.cmake needs -D${input}=...")
  endif()
endforeach()

set(shipped_items tumbleweave GAMEGFX GameSfx GameMUSIC)

# The installer reads a line break after the last language as one more, empty, language, and then
# asks the user to choose between the two.
file(READ ${LANGUAGE_LIST} language_list)
if(language_list MATCHES "[\r\n]$")
  message(FATAL_ERROR "tumbleweave-setup: ${LANGUAGE_LIST} must not end with a line break")
endif()

# The archive order matters to Uninstall: it goes through the log newest line first, that is from
# the last archive entry back to the first, and each file's lines try to remove only its folder and
# the folder above. Folders emptied bottom-up need every folder's own files before its sub-folders
# in the archive, so each folder's files get a staging folder of their own (links to the files,
# under the folder's name) and the staging folders are packed in that order.
set(payload ${WORK}/payload)
file(REMOVE_RECURSE ${payload})
set(stages "")
set(payload_files "")

function(stage_folder relative)
  set(source ${GAME_DIR}/${relative})
  file(GLOB entries LIST_DIRECTORIES true ${source}/*)
  list(SORT entries)
  set(files "")
  set(folders "")
  foreach(entry IN LISTS entries)
    if(IS_DIRECTORY ${entry})
      list(APPEND folders ${entry})
    else()
      list(APPEND files ${entry})
    endif()
  endforeach()
  if(files)
    list(LENGTH stages number)
    set(stage ${payload}/${number})
    foreach(file IN LISTS files)
      get_filename_component(name ${file} NAME)
      file(MAKE_DIRECTORY ${stage}/${relative})
      file(CREATE_LINK ${file} ${stage}/${relative}/${name} SYMBOLIC)
    endforeach()
    list(APPEND stages ${stage})
    list(APPEND payload_files ${files})
  endif()
  foreach(folder IN LISTS folders)
    get_filename_component(name ${folder} NAME)
    stage_folder(${relative}/${name})
  endforeach()
  set(stages ${stages} PARENT_SCOPE)
  set(payload_files ${payload_files} PARENT_SCOPE)
endfunction()

# The program first, then each data folder.
foreach(item IN LISTS shipped_items)
  if(IS_DIRECTORY ${GAME_DIR}/${item})
    stage_folder(${item})
  elseif(EXISTS ${GAME_DIR}/${item})
    file(MAKE_DIRECTORY ${payload}/program)
    file(CREATE_LINK ${GAME_DIR}/${item} ${payload}/program/${item} SYMBOLIC)
    list(PREPEND stages ${payload}/program)
    list(PREPEND payload_files ${GAME_DIR}/${item})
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
  COMMAND ${MFS3} create --quiet ${archive} --setup ${LANGUAGE_LIST} ${SCRIPT} ${UNINSTALL} --payload ${stages}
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
