# cmake -DSOURCE=DIR -DDEST=DIR -DGAME=NAME -DCLI=PROGRAM -P pack_example.cmake
#
# Makes the example game folder DEST afresh from the source folder SOURCE, so
# that nothing a run left in an earlier copy (backup copies, listings, a
# changed save) goes along: DEST is emptied, the sources copied, the demo game
# named GAME in the memory programs, and the programs put into their stored
# form by the Linux kirimine-cli CLI. GAME is the name the player's system
# lists the game by: kirimine-demo-game on Linux, kirimine-demo-game.exe on
# Windows, since a program's target name must match exactly.
foreach(arg SOURCE DEST GAME CLI)
  if(NOT DEFINED ${arg})
    message(FATAL_ERROR "pack_example.cmake: ${arg} is not given")
  endif()
endforeach()

# The packer runs inside DEST: a path given relative to here is made whole.
get_filename_component(CLI "${CLI}" ABSOLUTE)

file(REMOVE_RECURSE "${DEST}")
file(MAKE_DIRECTORY "${DEST}")
file(COPY "${SOURCE}/" DESTINATION "${DEST}")

# The programs are Shift-JIS; the name is ASCII and replaced byte for byte.
file(GLOB programs "${DEST}/def/*.def")
foreach(program IN LISTS programs)
  file(READ "${program}" text)
  string(REPLACE "prc kirimine-demo-game\n" "prc ${GAME}\n" named "${text}")
  if(NOT named STREQUAL text)
    file(WRITE "${program}" "${named}")
  endif()
endforeach()

execute_process(COMMAND "${CLI}" --no-backup pack ${programs}
                WORKING_DIRECTORY "${DEST}" RESULT_VARIABLE packed)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "pack_example.cmake: kirimine-cli pack failed in ${DEST}")
endif()
