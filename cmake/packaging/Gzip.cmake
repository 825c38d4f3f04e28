# cmake -DIN=<file> -DOUT=<file.gz> -P Gzip.cmake
# Compresses as Debian wants man pages and changelogs: at the highest level, with neither name
# nor time in the header, so that a rebuild gives the same bytes.
execute_process(COMMAND gzip -9nc INPUT_FILE ${IN} OUTPUT_FILE ${OUT} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE ${OUT})
  message(FATAL_ERROR "gzip ${IN} failed: ${result}")
endif()
