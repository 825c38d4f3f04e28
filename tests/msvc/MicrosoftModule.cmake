# The module as the Microsoft toolchain builds it, read from its file with llvm-readobj: it
# exports GetPlugIn alone; it imports from nothing but the Microsoft runtime's DLLs, the host's
# library and kernel32; and it calls the host's library by Microsoft-decorated C++ names, which
# a module of the Itanium ABI would not find there.
#   cmake -DREADOBJ=<llvm-readobj> -DMODULE=<conduit.dll> -P MicrosoftModule.cmake
execute_process(COMMAND ${READOBJ} --coff-exports --coff-imports ${MODULE}
                RESULT_VARIABLE result OUTPUT_VARIABLE dump ERROR_VARIABLE dump)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cannot read ${MODULE}:\n${dump}")
endif()

string(REGEX MATCHALL "Export {[^}]*Name: [^\n]+" exports "${dump}")
list(TRANSFORM exports REPLACE ".*Name: " "")
if(NOT exports STREQUAL "GetPlugIn")
  message(FATAL_ERROR "${MODULE} exports \"${exports}\", not GetPlugIn alone")
endif()

string(REGEX MATCHALL "Import {\n  Name: [^\n]+[^}]*" imports "${dump}")
set(runtime "^(msvcp140(_[0-9a-z_]+)?|vcruntime140(_1)?|ucrtbase|api-ms-win-crt-[a-z0-9-]+)\\.dll$")
set(from_runtime FALSE)
set(from_host FALSE)
foreach(import IN LISTS imports)
  string(REGEX MATCH "Name: ([^\n]+)" _ "${import}")
  string(TOLOWER "${CMAKE_MATCH_1}" dll)
  if(dll MATCHES "${runtime}")
    set(from_runtime TRUE)
  elseif(dll STREQUAL "host.dll")
    set(from_host TRUE)
    string(REGEX MATCHALL "Symbol: [^ \n]+" names "${import}")
    list(TRANSFORM names REPLACE "^Symbol: " "")
    list(FILTER names EXCLUDE REGEX "^\\?")
    if(names)
      message(FATAL_ERROR "${MODULE} imports from host.dll names that the Microsoft ABI does not "
                          "decorate so: ${names}")
    endif()
  elseif(NOT dll STREQUAL "kernel32.dll")
    message(FATAL_ERROR "${MODULE} imports from ${dll}, which is neither the Microsoft runtime, "
                        "the host's library nor kernel32")
  endif()
endforeach()
if(NOT from_runtime OR NOT from_host)
  message(FATAL_ERROR "${MODULE} does not import from both the Microsoft runtime and host.dll:\n"
                      "${imports}")
endif()
message(STATUS "${MODULE}: exports GetPlugIn alone; imports from the Microsoft runtime, host.dll "
               "(decorated names only) and kernel32")
