# Runs the scrambling tool as the asset build does: SCRAMBLE is the program, WORK a scratch folder, SWAPS
# the build's swap count (an input needs 2 * SWAPS + 1 bytes).
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")

string(REPEAT "reef " 40 text)
file(WRITE "${WORK}/input.bin" "${text}")
file(SIZE "${WORK}/input.bin" input_size)

foreach(run a b)
  execute_process(COMMAND "${SCRAMBLE}" "${WORK}/input.bin" "${WORK}/out_${run}.bin" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "scrambling a ${input_size}-byte file failed: ${rc}")
  endif()
endforeach()

file(SIZE "${WORK}/out_a.bin" output_size)
math(EXPR expected "${input_size} + 48")
if(NOT output_size EQUAL expected)
  message(FATAL_ERROR "scrambled size ${output_size}, expected ${expected}")
endif()
file(SHA256 "${WORK}/out_a.bin" first)
file(SHA256 "${WORK}/out_b.bin" second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two runs on the same input wrote different files")
endif()

math(EXPR short_size "2 * ${SWAPS}")
string(REPEAT "x" ${short_size} short_text)
file(WRITE "${WORK}/short.bin" "${short_text}")
execute_process(COMMAND "${SCRAMBLE}" "${WORK}/short.bin" "${WORK}/short_out.bin"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT err MATCHES "short.bin is ${short_size} bytes long")
  message(FATAL_ERROR "a ${short_size}-byte input gave exit code ${rc} and message '${err}'")
endif()
if(EXISTS "${WORK}/short_out.bin")
  message(FATAL_ERROR "a rejected input still wrote an output")
endif()
