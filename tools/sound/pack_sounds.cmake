# Renders the effects and packs them into sounds.dat.  Called by the build as
#   cmake -DSYNTH=... -DDAT=... -DSOURCE=... -DINFO=... -DWORK=... -DOUT=...
#         -DWAVS=a.wav;b.wav;... -P pack_sounds.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(run)
  execute_process(COMMAND ${ARGN} WORKING_DIRECTORY ${WORK}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(APPEND ${WORK}/pack.log "${out}${err}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN} failed (${rc}):\n${out}${err}")
  endif()
endfunction()

run(${SYNTH} ${SOURCE} ${WORK})
file(COPY_FILE ${INFO} ${WORK}/s21_info.txt)
# -s1 strips the file names and dates dat would record, so the output only
# depends on the sources.  Only one object type can be added per run.
run(${DAT} -c0 -s1 sounds.dat -t SAMP -a ${WAVS})
run(${DAT} -c0 -s1 sounds.dat -t DATA -a s21_info.txt)
file(COPY_FILE ${WORK}/sounds.dat ${OUT})
