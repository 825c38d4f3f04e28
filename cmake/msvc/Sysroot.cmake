# The libraries that an MSVC installation has and this machine does not, made at configure time
# into CONDUIT_MSVC_SYSROOT/lib, under MSVC's names so that the compiler's and the C++ library's
# default-library directives find them:
# - import libraries of wine's DLLs (vcruntime140, ucrtbase, msvcp140, kernel32), generated with
#   llvm-dlltool from a .def of each DLL's exports: wine's own import libraries are built for
#   MinGW and do not fit;
# - oldnames.lib, the POSIX names of the C runtime (open for _open), as aliases into ucrtbase;
# - msvcrt.lib, the start-up code of crt/ (entry points, initialisers, at-exit tables, operator
#   new, the security cookie...), which names the runtime import libraries it needs;
# - msvcprt.lib, the import library of msvcp140 with the parts of the C++ library that MSVC links
#   statically or that wine's msvcp140 lacks (cpplib/).
# Made again when a source here changes or a DLL is newer than its import library.
set(lib ${CONDUIT_MSVC_SYSROOT}/lib)
set(work ${CONDUIT_MSVC_SYSROOT}/work)
file(MAKE_DIRECTORY ${lib} ${work})

foreach(tool readobj:llvm-readobj-14 nm:llvm-nm-14 dlltool:llvm-dlltool-14 librarian:${CMAKE_AR}
             compiler:${CMAKE_CXX_COMPILER})
  string(REPLACE ":" ";" tool ${tool})
  list(GET tool 0 name)
  list(GET tool 1 program)
  find_program(CONDUIT_MSVC_${name} ${program})
  if(NOT CONDUIT_MSVC_${name})
    message(FATAL_ERROR "${program} not found: run scripts/install-deps.sh msvc")
  endif()
endforeach()

# conduit_msvc_run(<command...>): runs the command; stops the configure with its output when it
# fails.
function(conduit_msvc_run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "failed (${result}): ${ARGN}\n${output}")
  endif()
  set(output "${output}" PARENT_SCOPE)
endfunction()

# conduit_msvc_def(<dll> <def>): a .def of the DLL's exports. An export whose address lies in a
# section that holds no code is data (DATA: only its __imp_ pointer is imported); one that lies
# in the export table itself forwards to another DLL and is called like code. Wine's DLLs name
# the functions that wine does not implement (__wine_stub_...), which end the process when
# called: those are left out, so that a program that needs one fails to link rather than at run
# time, and the ones this build needs are stood in for (cpplib/). <def>.stubs lists them.
function(conduit_msvc_def dll def)
  conduit_msvc_run(${CONDUIT_MSVC_readobj} --file-headers --sections ${dll})
  string(REGEX MATCH "ImageBase: (0x[0-9A-F]+)" _ "${output}")
  set(base ${CMAKE_MATCH_1})
  string(REGEX MATCHALL "Name: [^ \n]+[^\n]*\n +VirtualSize: 0x[0-9A-F]+\n +VirtualAddress: 0x[0-9A-F]+\n[^[]*Characteristics \\[ \\(0x[0-9A-F]+\\)"
         sections "${output}")
  set(data_ranges)
  foreach(section IN LISTS sections)
    string(REGEX MATCH "Name: ([^ \n]+).*VirtualSize: (0x[0-9A-F]+).*VirtualAddress: (0x[0-9A-F]+).*\\((0x[0-9A-F]+)\\)"
           _ "${section}")
    math(EXPR code "(${CMAKE_MATCH_4} >> 29) & 1")
    if(NOT code AND NOT CMAKE_MATCH_1 STREQUAL ".edata")
      math(EXPR start "${CMAKE_MATCH_3}")
      math(EXPR end "${CMAKE_MATCH_3} + ${CMAKE_MATCH_2}")
      list(APPEND data_ranges "${start}:${end}")
    endif()
  endforeach()
  conduit_msvc_run(${CONDUIT_MSVC_nm} ${dll})
  string(REGEX MATCHALL "[0-9a-f]+ [Tt] __wine_stub_" stub_symbols "${output}")
  set(stubs)
  foreach(stub IN LISTS stub_symbols)
    string(REGEX MATCH "^[0-9a-f]+" address "${stub}")
    math(EXPR address "0x${address} - ${base}")
    list(APPEND stubs ${address})
  endforeach()
  conduit_msvc_run(${CONDUIT_MSVC_readobj} --coff-exports ${dll})
  string(REGEX MATCHALL "Name: [^\n]+\n +RVA: 0x[0-9A-F]+" exports "${output}")
  get_filename_component(name ${dll} NAME)
  set(text "LIBRARY ${name}\nEXPORTS\n")
  set(left_out "")
  foreach(export IN LISTS exports)
    string(REGEX MATCH "Name: ([^\n]+)\n +RVA: (0x[0-9A-F]+)" _ "${export}")
    set(symbol "${CMAKE_MATCH_1}")
    math(EXPR address "${CMAKE_MATCH_2}")
    if(address IN_LIST stubs)
      string(APPEND left_out "${symbol}\n")
      continue()
    endif()
    set(kind "")
    foreach(range IN LISTS data_ranges)
      string(REPLACE ":" ";" range ${range})
      list(GET range 0 start)
      list(GET range 1 end)
      if(address GREATER_EQUAL start AND address LESS end)
        set(kind " DATA")
      endif()
    endforeach()
    string(APPEND text "  ${symbol}${kind}\n")
  endforeach()
  file(WRITE ${def} "${text}")
  file(WRITE ${def}.stubs "${left_out}")
endfunction()

foreach(dll vcruntime140 ucrtbase msvcp140 kernel32)
  set(source ${CONDUIT_WINE_DLLS}/${dll}.dll)
  if(NOT EXISTS ${source})
    message(FATAL_ERROR "${source} not found: install wine64 and libwine-dev")
  endif()
  if(NOT EXISTS ${work}/${dll}.lib OR ${source} IS_NEWER_THAN ${work}/${dll}.lib OR
     ${CMAKE_CURRENT_LIST_FILE} IS_NEWER_THAN ${work}/${dll}.lib)
    conduit_msvc_def(${source} ${work}/${dll}.def)
    conduit_msvc_run(${CONDUIT_MSVC_dlltool} -m i386:x86-64 -d ${work}/${dll}.def -l ${work}/${dll}.lib)
  endif()
endforeach()
foreach(dll vcruntime140 ucrtbase kernel32)
  file(COPY_FILE ${work}/${dll}.lib ${lib}/${dll}.lib ONLY_IF_DIFFERENT)
endforeach()

# The POSIX names that ucrtbase has only with an underscore.
set(posix_names
    access chdir chmod chsize close creat cwait dup dup2 ecvt eof execl execle execlp execlpe
    execv execve execvp execvpe fcloseall fcvt fdopen fgetchar filelength fileno fputchar gcvt
    getch getche getcwd getpid getw isatty itoa kbhit lfind lsearch lseek ltoa memccpy memicmp
    mkdir mktemp open putch putenv putw read rmdir rmtmp searchenv setmode sopen spawnl spawnle
    spawnlp spawnlpe spawnv spawnve spawnvp spawnvpe strcmpi strdup stricmp strlwr strnicmp
    strnset strrev strset strupr swab tell tempnam tzset ultoa umask ungetch unlink utime wcsdup
    wcsicmp wcsicoll wcslwr wcsnicmp wcsnset wcsrev wcsset wcsupr write j0 j1 jn y0 y1 yn)
if(NOT EXISTS ${lib}/oldnames.lib OR ${work}/ucrtbase.def IS_NEWER_THAN ${lib}/oldnames.lib)
  file(STRINGS ${work}/ucrtbase.def ucrtbase_exports)
  list(TRANSFORM ucrtbase_exports STRIP)
  set(text "LIBRARY ucrtbase.dll\nEXPORTS\n")
  foreach(name IN LISTS posix_names)
    if("_${name}" IN_LIST ucrtbase_exports AND NOT name IN_LIST ucrtbase_exports)
      string(APPEND text "  ${name}=_${name}\n")
    endif()
  endforeach()
  file(WRITE ${work}/oldnames.def "${text}")
  conduit_msvc_run(${CONDUIT_MSVC_dlltool} -m i386:x86-64 -d ${work}/oldnames.def -l ${lib}/oldnames.lib)
endif()

# conduit_msvc_static_library(<name> <folder> [<libraries to merge>...]): compiles every source
# of <folder> into <name>.lib, with the members of the given libraries, when it is older than one
# of them or than a header of the layer. Warnings are errors: the code is ours. Without /GS
# checks: the entry points choose the cookie that the checks compare with.
file(GLOB layer_headers ${CMAKE_CURRENT_LIST_DIR}/include/*.h)
function(conduit_msvc_static_library name folder)
  file(GLOB sources ${folder}/*.cpp)
  file(GLOB headers ${folder}/*.h)
  set(target ${lib}/${name}.lib)
  set(stale FALSE)
  foreach(input ${sources} ${headers} ${layer_headers} ${ARGN} ${CMAKE_CURRENT_FUNCTION_LIST_FILE})
    if(NOT EXISTS ${target} OR ${input} IS_NEWER_THAN ${target})
      set(stale TRUE)
    endif()
  endforeach()
  # The folders too: a source added changes its folder.
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${folder} ${sources} ${headers} ${layer_headers})
  if(NOT stale)
    return()
  endif()
  message(STATUS "Building ${target}")
  set(objects ${work}/${name})
  file(REMOVE_RECURSE ${objects})
  file(MAKE_DIRECTORY ${objects})
  separate_arguments(flags NATIVE_COMMAND "${CMAKE_CXX_FLAGS_INIT}")
  conduit_msvc_run(${CONDUIT_MSVC_compiler} /nologo /c /std:c++20 /EHsc /MD /O1 /GS- /Zl /W4 /WX
                   ${flags} /Fo${objects}/ -- ${sources})
  file(GLOB objects ${objects}/*.obj)
  conduit_msvc_run(${CONDUIT_MSVC_librarian} /nologo /out:${target} ${ARGN} ${objects})
endfunction()

conduit_msvc_static_library(msvcrt ${CMAKE_CURRENT_LIST_DIR}/crt)
conduit_msvc_static_library(msvcprt ${CMAKE_CURRENT_LIST_DIR}/cpplib ${work}/msvcp140.lib)
